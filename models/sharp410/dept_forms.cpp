/*
 * Builds the record form of a department and the printed listing, and registers both, with the
 * grid, by class name. One constructor serves the two ROMs: a flag picks the record fields and
 * adds the controls that only an RCC2A has. The controls are set first, then six of them get
 * object names, and the price check finds its edit by such a name, so that order matters. The
 * check runs when the price is left and again before a row is accepted.
 */
#include "models/sharp410/dept_forms.h"

#include "models/common/block_listing.h"
#include "models/common/table_form_fields.h"
#include "models/sharp410/dept_tables.h"
#include "models/sharp410/price_check.h"
#include "models/common/date_stamps.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

QStringList deptItems410(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromLatin1(item);
    return list;
}

// "Department": the value of every field but the kitchen and chit flags under its name, a block
// a department in three columns.
sharp::BlockListing deptListing410()
{
    // Each column ends with nullptr, which stops the loop below, so a row of seven holds six names
    // at most.
    const char* const columns[][7] = {
        {"Dept Code", "Descriptor", "Price", "Group Num", "HALO", "Tare Table Num", nullptr},
        {"Amount Entry Type", "Sign", "Scale Entry", "Registration Type", "Department Type", "Item VP",
         nullptr},
        {"Taxable 1", "Taxable 2", "Taxable 3", "Taxable 4", "Food Stamp", "Commission Group", nullptr},
    };
    sharp::BlockListing listing{QStringLiteral("Department"), {}, true};
    qreal x = 0;
    for (const auto& column : columns) {
        for (int line = 0; column[line] != nullptr; ++line) {
            const QString field = QString::fromLatin1(column[line]);
            listing.cells.push_back({line, x, field, 100, field, 100});
        }
        // The three columns start at 0, 240 and 480.
        x += 240;
    }
    return listing;
}

} // namespace

TfrmEcrPrgSharp410Dept::TfrmEcrPrgSharp410Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                               ui::TableModel* Source)
    : TfrmEcrPrgSharp410Dept(AOwner, Prg, Table, Source, false)
{
}

TfrmEcrPrgSharp410Dept::TfrmEcrPrgSharp410Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                               ui::TableModel* Source, bool rcc2A)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Department"));
    if (Source == nullptr)
        m_stamps = std::make_unique<sharp::DateStamps>(
            Table, *dtsToUse(), &TFrmEcrPrgMnt::tblToUseNewRecord, sharp::DateStamps::Deleted::Never);
    // Made only for their field lists: FormFields needs the fields of the ROM being edited, as the
    // kitchen and chit flags asked for below exist in the RCC2A list alone.
    const tEcrPrgSharp410Dept dept1A;
    const tEcrPrgSharp410Dept2A dept2A;
    const sharp::FormFields f(rcc2A ? dept2A.RecordFields() : dept1A.RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields = {
        f.number(QStringLiteral("Dept Code"), QStringLiteral("Dept Code")),
        f.number(QStringLiteral("HALO"), QStringLiteral("HALO")),
        f.text(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 16),
        f.number(QStringLiteral("Tare Table"), QStringLiteral("Tare Table Num")),
        f.number(QStringLiteral("Price"), QStringLiteral("Price")),
        f.number(QStringLiteral("Group"), QStringLiteral("Group Num")),
    };
    if (rcc2A)
        fields.push_back(f.number(QStringLiteral("Commission Group"), QStringLiteral("Commission Group")));
    fields.push_back(f.check(QStringLiteral("Item VP Compulsory"), QStringLiteral("Item VP")));
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(n), QStringLiteral("Taxable %1").arg(n)));
    fields.push_back(f.check(QStringLiteral("Food Stamp"), QStringLiteral("Food Stamp")));
    if (rcc2A) {
        fields.push_back(f.check(QStringLiteral("KP1 Print"), QStringLiteral("Kitchen1")));
        fields.push_back(f.check(QStringLiteral("KP2 Print"), QStringLiteral("Kitchen2")));
        fields.push_back(f.check(QStringLiteral("Chit Receipt"), QStringLiteral("Chit Receipt")));
    }
    // The item's place is what is stored, so the order is part of the data: "Preset", the third,
    // is stored as 2. The record keeps two bits for it, room for these four items and no fifth.
    fields.push_back(f.list(QStringLiteral("Amount Entry"), QStringLiteral("Amount Entry Type"),
                            deptItems410({"Inhibit", "Open", "Preset", "Open & Preset"})));
    // Sign is a single bit in the record, so this list stores a truth value: "Plus (+)" is False
    // and "Minus (-)" True.
    fields.push_back(ui::comboField(QStringLiteral("Sign"), f.column(QStringLiteral("Sign")),
                                    deptItems410({"Plus (+)", "Minus (-)"}), {false, true}));
    fields.push_back(f.list(QStringLiteral("Scale Entry"), QStringLiteral("Scale Entry"),
                            deptItems410({"Inhibited", "Allowed", "Compulsory"})));
    fields.push_back(f.list(QStringLiteral("Registration Type"), QStringLiteral("Registration Type"),
                            deptItems410({"Normal", "SICS", "SIF"})));
    fields.push_back(f.list(QStringLiteral("Department Type"), QStringLiteral("Department Type"),
                            deptItems410({"Normal", "HASH", "Bottle Return"})));
    setFields(std::move(fields));
    const std::pair<const char*, const char*> names[] = {{"Amount Entry Type", "cbxAmtEntry"},
                                                         {"Sign", "cbxSign"},
                                                         {"Scale Entry", "cbxScale"},
                                                         {"Registration Type", "cbxRegistrationType"},
                                                         {"Department Type", "cbxDepartmentType"},
                                                         {"Price", "DBEdit3"}};
    // Works on the editors of the fields just set; combo() and edtPrice() search by these names
    // and find nothing until this has run.
    for (const auto& [field, name] : names)
        fieldForm()->editor(f.column(QString::fromLatin1(field)))->setObjectName(QString::fromLatin1(name));
    // edtPrice() looks the edit up by the name given just above, so connecting earlier would pass
    // a null sender.
    connect(edtPrice(), &QLineEdit::editingFinished, this, &TfrmEcrPrgSharp410Dept::Validate);
}

// Defined here, where date_stamps.h is included, because the unique_ptr must see the whole of
// DateStamps to delete it.
TfrmEcrPrgSharp410Dept::~TfrmEcrPrgSharp410Dept() = default;

QComboBox* TfrmEcrPrgSharp410Dept::combo(const QString& name) const
{
    // Null when no list has that name.
    return findChild<QComboBox*>(name);
}

QLineEdit* TfrmEcrPrgSharp410Dept::edtPrice() const
{
    return findChild<QLineEdit*>(QStringLiteral("DBEdit3"));
}

bool TfrmEcrPrgSharp410Dept::Validate()
{
    // The check takes the edit itself and not a pointer, so "DBEdit3" must exist; the constructor
    // names it for both ROMs.
    return sharp410::CheckPriceEdit(*edtPrice());
}

bool TfrmEcrPrgSharp410Dept::AcceptRow()
{
    // A price typed and not left before OK gets the same check.
    return Validate() && TFrmEcrPrgMntCtrlDtl::AcceptRow();
}

TfrmEcrPrgSharp410Dept2A::TfrmEcrPrgSharp410Dept2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TfrmEcrPrgSharp410Dept(AOwner, Prg, Table, Source, true)
{
}

void registerSharp410DeptForms()
{
    registerMaintenanceForm<TfrmEcrPrgSharp410DeptGrd>(QStringLiteral("TfrmEcrPrgSharp410DeptGrd"));
    registerMaintenanceForm<TfrmEcrPrgSharp410Dept>(QStringLiteral("TfrmEcrPrgSharp410Dept"));
    registerMaintenanceForm<TfrmEcrPrgSharp410Dept2A>(QStringLiteral("TfrmEcrPrgSharp410Dept2A"));
    // Static, so the listing outlives this call and a factory that refers to it stays valid.
    static const sharp::BlockListing kListing = deptListing410();
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp410DeptQr"), sharp::factoryOf(kListing));
}
