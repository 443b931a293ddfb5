#include "models/other_makers.h"

#include "core/model/polls/consolidation.h"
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

    // The CRS 3000's financial report comes as six polls; the sales part's stem is held by the
    // sales-and-labour report too, which stands on its own.
    pollexport::registerSixPartFinancialParts({
        {s("Financial"), {s("tEcrRptCrs3000Financial"), s("tEcrRptCrs3000Fncl")}, {}},
        {s("Sales"), {s("tEcrRptCrs3000Sales")}, s("tEcrRptCrs3000SalesLabor")},
        {s("Receipts"), {s("tEcrRptCrs3000Receipts"), s("tEcrRptCrs3000Rcpts")}, {}},
        {s("Memo"), {s("tEcrRptCrs3000Memo")}, {}},
        {s("System Balancing"), {s("tEcrRptCrs3000SysBal")}, {}},
        {s("Table Service"), {s("tEcrRptCrs3000TblSrvc")}, {}},
    });

    // The reports of these makers' registers that are never consolidated, on the register
    // classes holding the maker's stem. "Tec" is matched with its case: without it, every
    // "tEcr" class holds it.
    const struct
    {
        const char* model;
        const char* report;
        StemMatch match;
        Qt::CaseSensitivity modelCase = Qt::CaseInsensitive;
    } unconsolidated[] = {
        {"CRS", "tEcrRptCrs3000Ej", StemMatch::WholeName},
        {"CRS", "tEcrRptCrs3000Invt", StemMatch::WholeName},
        {"CRS", "tEcrRptCrs3000ProductMix", StemMatch::WholeName},
        {"CRS", "tEcrRptCrs3000ClkPnchs", StemMatch::WholeName},
        {"CRS", "OpnOrdTrk", StemMatch::PartOfName},
        {"Sam", "OpnTbl", StemMatch::PartOfName},
        {"Sam", "tEcrRptSam1000EJ", StemMatch::WholeName},
        {"Sam", "tEcrRptSam1000PrdMixGrp", StemMatch::WholeName},
        {"Tec", "ClkDaily", StemMatch::PartOfName, Qt::CaseSensitive},
        {"Tec", "ClkWkly", StemMatch::PartOfName, Qt::CaseSensitive},
        {"Tec", "ClkPrdc", StemMatch::PartOfName, Qt::CaseSensitive},
        {"Tec", "InDrawer", StemMatch::PartOfName, Qt::CaseSensitive},
    };
    for (const auto& entry : unconsolidated)
        registerUnconsolidatedStem(s(entry.model), s(entry.report), entry.match, entry.modelCase);
    // A Tec report of one name is laid out by its register.
    registerPerRegisterClassStem(s("Tec"));

    // The 1650's PLU file, which the 1595 import program reads in its own layout.
    editing::registerLayout1595Model(s("1650"));
}
