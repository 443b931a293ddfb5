/*
 * Builds the form for one 550 department and registers it together with the grid. Captions,
 * columns and limits come from the department program's layout and price range, so the form
 * follows the record. After the fields are set, the three choice lists get object names, and combo
 * finds them by those names.
 */
#include "models/sharp550/dept_forms.h"

#include "models/common/table_form_fields.h"
#include "models/sharp550/dept_tables.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

#include <QComboBox>

namespace {

// The order of the items matters, since an item's position is the number stored in the record.
QStringList deptItems550(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromLatin1(item);
    return list;
}

} // namespace

TfrmEcrPrgSharp550Dept::TfrmEcrPrgSharp550Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                               ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Department"));
    const tEcrPrgSharp550Dept dept;
    const sharp::FormFields f(dept.RecordFields(), *dtsToUse());
    // value() throws if the program has no range for "Price", so the form cannot be built without
    // one.
    const tEcrFieldRange price = dept.GetFieldRange(QStringLiteral("Price")).value();
    std::vector<ui::FieldDescriptor> fields = {
        f.number(QStringLiteral("Group Number"), QStringLiteral("Group Num")),
        f.number(QStringLiteral("HALO"), QStringLiteral("Halo")),
        f.number(QStringLiteral("Print Station"), QStringLiteral("Print")),
        f.number(QStringLiteral("Tare Table"), QStringLiteral("Tare Tbl Num")),
        f.number(QStringLiteral("Price"), QStringLiteral("Price"), price.low, price.high, price.places),
        f.text(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 16),
    };
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.check(QStringLiteral("Tax %1").arg(n), QStringLiteral("Taxable %1").arg(n)));
    fields.push_back(f.check(QStringLiteral("Food Stampable"), QStringLiteral("Food Stampable")));
    fields.push_back(f.check(QStringLiteral("Sign Is Negative"), QStringLiteral("Sign")));
    fields.push_back(f.check(QStringLiteral("Scale Entry Allowed"), QStringLiteral("Scale Entry")));
    fields.push_back(f.check(QStringLiteral("Item VP Compulsory"), QStringLiteral("Item VP")));
    // Normal is stored as 0, SICS as 1 and SIF as 2. The field has two bits and can also hold 3,
    // which has no item here.
    fields.push_back(f.list(QString(), QStringLiteral("SIF"), deptItems550({"Normal", "SICS", "SIF"})));
    fields.push_back(
        f.list(QStringLiteral("Dept Type"), QStringLiteral("Dept Type"), deptItems550({"Normal", "HASH", "Bottle Return"})));
    // These four items use up the two bits, from Inhibit as 0 to Open And Preset as 3, so
    // reordering them would change the meaning of stored departments.
    fields.push_back(f.list(QStringLiteral("Amount Type"), QStringLiteral("Amt Type"),
                            deptItems550({"Inhibit", "Open", "Preset", "Open And Preset"})));
    // The editors are looked up below, so the fields have to be set first; the vector is moved
    // from and not used again.
    setFields(std::move(fields));
    const std::pair<const char*, const char*> lists[] = {
        {"SIF", "rgp1"}, {"Dept Type", "rgpType"}, {"Amt Type", "rgpAmount"}};
    for (const auto& [field, name] : lists)
        fieldForm()->editor(f.column(QString::fromLatin1(field)))->setObjectName(QString::fromLatin1(name));
}

QComboBox* TfrmEcrPrgSharp550Dept::combo(const QString& name) const
{
    // The result is null when no list has that name, or when it is asked for before the
    // constructor has named them.
    return findChild<QComboBox*>(name);
}

void registerSharp550DeptForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp550DeptGrd>(QStringLiteral("TFrmEcrPrgSharp550DeptGrd"));
    registerMaintenanceForm<TfrmEcrPrgSharp550Dept>(QStringLiteral("TfrmEcrPrgSharp550Dept"));
}
