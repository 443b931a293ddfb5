/*
 * Builds the editing forms for PLU links and for mix and match, and registers the listing of the
 * links. The link form serves both ROMs: it reads the layout of the program it edits and limits
 * each edit to the digits that layout holds. Its edits are named by position, which is how edit()
 * finds them again.
 */
#include "models/sharp410/link_forms.h"

#include "models/common/listing_columns.h"
#include "models/common/table_form_fields.h"
#include "models/sharp410/link_tables.h"

#include <QLineEdit>

namespace {

// The order fixes the edit numbers: "Number" becomes DBEdit1 and "Link PLU 5" DBEdit7. Each name
// must exist in the layouts of both ROMs.
constexpr const char* kLink410Fields[] = {"Number",     "PLU Code",   "Link PLU 1", "Link PLU 2",
                                          "Link PLU 3", "Link PLU 4", "Link PLU 5"};

// Lists the same seven fields, in the same order, as the form's edits.
constexpr sharp::Column kLink410Columns[] = {{"Number", "Number", 45},         {"PLU Code", "PLU Code", 80},
                                             {"Link PLU 1", "Link PLU 1", 80}, {"Link PLU 2", "Link PLU 2", 80},
                                             {"Link PLU 3", "Link PLU 3", 80}, {"Link PLU 4", "Link PLU 4", 80},
                                             {"Link PLU 5", "Link PLU 5", 80}};
constexpr sharp::Listing kLink410Listing{"TFrmEcrPrgSharp410LinkPLUQr", "Link PLU", kLink410Columns};

// The record of the program the form edits; the RCC1A one for a form without a program.
const sharp::RecordLayout& link410Layout(tEcrPrg* Prg)
{
    // A dynamic_cast of a null pointer gives null, so a missing program and one of another family
    // both fall through to the RCC1A record.
    if (const auto* table = dynamic_cast<const tEcrPrgSharp750*>(Prg))
        return table->RecordFields();
    // Static because the caller keeps using the returned reference after this function ends.
    static const tEcrPrgSharp410LinkPLU rcc1A;
    return rcc1A.RecordFields();
}

} // namespace

TfrmEcrPrgSharp410LinkPLU::TfrmEcrPrgSharp410LinkPLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Link PLU"));
    const sharp::RecordLayout& layout = link410Layout(Prg);
    const sharp::FormFields f(layout, *dtsToUse());
    std::vector<ui::FieldDescriptor> fields;
    for (const char* name : kLink410Fields)
        fields.push_back(f.number(QString::fromLatin1(name), QString::fromLatin1(name)));
    // Must come before the loop, which looks up the editors that this call creates.
    setFields(std::move(fields));
    for (int n = 1; n <= int(std::size(kLink410Fields)); ++n) {
        const QString field = QString::fromLatin1(kLink410Fields[n - 1]);
        auto* line = qobject_cast<QLineEdit*>(fieldForm()->editor(f.column(field)));
        line->setObjectName(QStringLiteral("DBEdit%1").arg(n));
        // The width comes from the record: 2 digits for the number, and 6 for a code on an RCC1A
        // or 14 on an RCC2A.
        line->setMaxLength(layout.find(field)->spec.width);
    }
}

QLineEdit* TfrmEcrPrgSharp410LinkPLU::edit(int number) const
{
    // Valid numbers are 1 to 7, so edit(3) is "Link PLU 1"; findChild returns null for any other.
    return findChild<QLineEdit*>(QStringLiteral("DBEdit%1").arg(number));
}

TFrmEcrPrgSharp410MixMatchFm::TFrmEcrPrgSharp410MixMatchFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Mix And Match"));
    const tEcrPrgSharp410MixMatch mixMatch;
    const sharp::FormFields f(mixMatch.RecordFields(), *dtsToUse());
    // Labels and field names differ in the first entry: "Table Number" edits the field "Table
    // Num".
    setFields({
        f.number(QStringLiteral("Table Number"), QStringLiteral("Table Num")),
        f.number(QStringLiteral("Match Count"), QStringLiteral("Match Count")),
        f.number(QStringLiteral("Adjust Amount"), QStringLiteral("Adjust Amount")),
    });
}

void registerSharp410LinkForms()
{
    // Both form names and the listing's class name must match the detail and listing names in the
    // specs of the link tables.
    registerMaintenanceForm<TfrmEcrPrgSharp410LinkPLU>(QStringLiteral("TfrmEcrPrgSharp410LinkPLU"));
    registerMaintenanceForm<TFrmEcrPrgSharp410MixMatchFm>(QStringLiteral("TFrmEcrPrgSharp410MixMatchFm"));
    registerGridListing(QString::fromLatin1(kLink410Listing.className), sharp::factoryOf(kLink410Listing));
}
