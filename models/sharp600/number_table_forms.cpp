/*
 * Gives the 600 its editing forms for the GLU range, mix-and-match and scale tables, and the
 * column sets of the listings for its number tables. The GLU form sets up its own two editors,
 * while the other two pass one extra field to the 750's constructor and then name the editor that
 * comes of it. The program specs refer to forms and listings by class-name strings, so
 * registerSharp600NumberTableForms() has to run before such a name can be resolved.
 */
#include "models/sharp600/number_table_forms.h"

#include "models/common/listing_columns.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

#include <QWidget>

using sharp::Column;
using sharp::Listing;
using sharp::run;

namespace numforms600 {
namespace {

// The descriptor the 600 adds to a 750 form, as "edtDescriptor".
std::vector<sharp::LabelledField> descriptorEditor()
{
    return {{QStringLiteral("Descriptor"), QStringLiteral("Descriptor")}};
}

// Called from the constructor bodies, after the base has built the editors, because it finds the
// editor by its column.
void nameDescriptor(TFrmEcrPrgMntCtrl& form)
{
    form.fieldForm()
        ->editor(form.dtsToUse()->column(QStringLiteral("Descriptor")))
        ->setObjectName(QStringLiteral("edtDescriptor"));
}

// Each entry is heading, table field and width. The field must be spelled as in the record layout:
// "Linked PLU 1" is what the repeated "Linked PLU #" gives for number 1.
constexpr Column kLnkPlu[] = {{"Table Number", "Link Tbl Num", 60}, {"Link PLU #1", "Linked PLU 1", 80},
                              {"Link PLU #2", "Linked PLU 2", 80},  {"Link PLU #3", "Linked PLU 3", 80},
                              {"Link PLU #4", "Linked PLU 4", 80},  {"Link PLU #5", "Linked PLU 5", 80},
                              {"Descriptor", "Descriptor", 150}};
// The 750's columns, and the descriptor at the right.
constexpr Column kMixMatch[] = {{"Number", "Tbl Num", 60},
                                {"Price", "Price", 80},
                                {"Base Qty", "Base Qty", 60},
                                {"Descriptor", "Descriptor", 150}};
// The key field is "Table Number" here but "Tbl Num" in mix and match.
constexpr Column kScale[] = {
    {"Number", "Table Number", 60}, {"Weight", "Weight", 80}, {"Descriptor", "Descriptor", 150}};
constexpr Column kPositive[] = {{"Customer", "Customer", 120}};
constexpr Column kNegative[] = {{"Customer", "Customer", 120}, {"Inhibit", "Inhibit", 50}};

// The class names match the listing strings of the program specs, where both TFrm and Tfrm occur.
// The GLU table has no entry, as its spec names a 3300 listing.
constexpr Listing kListings[] = {
    {"TFrmEcrPrgSharp600LnkPLUTblQr", "Linked PLU Table", kLnkPlu},
    {"TfrmEcrPrgSharp600MixMatchQr", nullptr, kMixMatch},
    {"TfrmEcrPrgSharp600ScaleQr", nullptr, kScale},
    {"TFrmEcrPrgSharp600PositiveQr", "Positive", kPositive},
    {"TFrmEcrPrgSharp600NegativeQr", "Negative", kNegative},
};

} // namespace
} // namespace numforms600

TFrmEcrPrgSharp600Glu::TFrmEcrPrgSharp600Glu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                             ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("GLU Table"));
    setFields(sharp::editorsFor<tEcrPrgSharp750>(*this, {{QStringLiteral("Start Code"), QStringLiteral("GLU Start Code")},
                                           {QStringLiteral("End Code"), QStringLiteral("GLU End Code")}}));
    // Needs setFields() first. The column is found by field name, so the order of the editors does
    // not matter.
    fieldForm()
        ->editor(dtsToUse()->column(QStringLiteral("GLU Start Code")))
        ->setObjectName(QStringLiteral("edtStartCode"));
    fieldForm()
        ->editor(dtsToUse()->column(QStringLiteral("GLU End Code")))
        ->setObjectName(QStringLiteral("edtEndCode"));
}

TFrmEcrPrgSharp600MixandMtchTbl::TFrmEcrPrgSharp600MixandMtchTbl(QWidget* AOwner, tEcrPrg* Prg,
                                                                 db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp750MixandMtchTbl(AOwner, Prg, Table, Source, numforms600::descriptorEditor())
{
    numforms600::nameDescriptor(*this);
}

TFrmEcrPrgSharp600ScaleTbl::TFrmEcrPrgSharp600ScaleTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgSharp750ScaleTbl(AOwner, Prg, Table, Source, numforms600::descriptorEditor())
{
    numforms600::nameDescriptor(*this);
}

void registerSharp600NumberTableForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp600Glu>(QStringLiteral("TFrmEcrPrgSharp600Glu"));
    registerMaintenanceForm<TFrmEcrPrgSharp600MixandMtchTbl>(
        QStringLiteral("TFrmEcrPrgSharp600MixandMtchTbl"));
    registerMaintenanceForm<TFrmEcrPrgSharp600ScaleTbl>(QStringLiteral("TFrmEcrPrgSharp600ScaleTbl"));
    // The array has static storage, so a factory may refer to its entry after this returns.
    for (const Listing& listing : numforms600::kListings)
        registerGridListing(QString::fromLatin1(listing.className), sharp::factoryOf(listing));
}
