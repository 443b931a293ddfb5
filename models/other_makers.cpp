#include "models/other_makers.h"

#include "core/model/polls/export_traits.h"
#include "editing/program_exports.h"

namespace {

using pollexport::FoodTrakLines;
using pollexport::LayoutTraits;

struct ClassTraits
{
    const char* rptClass;
    LayoutTraits traits;
};

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

LayoutTraits plu(const char* key, const char* count, FoodTrakLines foodTrak = FoodTrakLines::Plain)
{
    return {{s("PLU")}, {s(key), s(count)}, foodTrak};
}

} // namespace

void registerOtherMakersPolls()
{
    const ClassTraits layouts[] = {
        {"tEcrRptSam600Plu", plu("PLU Code", "Count", FoodTrakLines::Sam600)},
        {"tEcrRptSam600Plu024", plu("PLU Code", "Count", FoodTrakLines::Sam600)},
        {"tEcrRptSam650Plu", plu("PLU Code", "Count", FoodTrakLines::Sam600)},
        {"tEcrRptSam650Plu024", plu("PLU Code", "Count", FoodTrakLines::Sam600)},
        {"tEcrRptSam1000Plu", plu("PLU Code", "Count")},
        {"tEcrRptSam5100PLU", plu("PLU Number", "Count")},
        {"tEcrRptSam5200PLU", plu("PLU Code", "Count")},
        {"tEcrRptSam5200MPLU", plu("PLU Code", "Count")},
        {"tEcrRptSamPLU", plu("Number", "Count", FoodTrakLines::Sam)},
        {"tEcrRptTec1350PLU", plu("Code", "Item")},
        {"tEcrRptTecPLU", plu("Code", "GS Item")},
        {"tEcrRptTecMA1650PLU", plu("Code", "GS Item")},
        {"tEcrRptTecFs2600PLU", plu("Code", "GS Item1")},
        {"tEcrRptTecMa1535PLU", plu("PLU Code", "Price1 Count")},
        {"tEcrRptTecMa1535PLUAcc", {{s("PLU (Accumulative)")}, {s("PLU Code"), s("Price1 Count")}, {}}},
        {"tEcrRptCrs3000PLU", plu("PLUCode", "Count")},
    };
    for (const ClassTraits& entry : layouts)
        pollexport::registerLayoutTraits(s(entry.rptClass), entry.traits);

    pollexport::registerInventorySource(s("tEcrRptCrs3000PLU"),
                                        {s("tEcrRptCRS3000Plu"), s("Count"), s("Total"), s("Memory Number")});
    pollexport::registerInventorySource(s("tEcrRptSamPLU"),
                                        {s("tEcrRptSamPLU"), s("Count"), s("Amount"), s("Number")});

    for (const char* stem : {"tEcrRptCrs3000Financial", "tEcrRptCrs3000Fncl"})
        pollexport::registerSixPartFinancialStem(s(stem));

    // The 1650's PLU file, which the 1595 import program reads in its own layout.
    editing::registerLayout1595Model(s("1650"));
}
