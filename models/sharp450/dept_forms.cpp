/*
 * Builds the edit form for one department and registers it together with the department grid. The
 * constructor describes each control as a caption tied to a table column, hands the whole list to
 * the base form, and then names the five list boxes so that combo can find them.
 */
#include "models/sharp450/dept_forms.h"

#include "models/common/table_form_fields.h"
#include "models/sharp450/dept_table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"

#include <QComboBox>

namespace {

// The order of the items matters: a list stores the position of the chosen item, counted from 0,
// so a new item in the middle would change the meaning of stored rows.
QStringList deptItems450(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromLatin1(item);
    return list;
}

} // namespace

TfrmEcrPrgSharp450Dept::TfrmEcrPrgSharp450Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                               ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Department"));
    // Takes the field descriptions from a department program, so the form and the register record
    // share one definition of the columns.
    const sharp::FormFields f(tEcrPrgSharp450Dept().RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields = {
        f.number(QStringLiteral("Dept Code"), QStringLiteral("Dept Code")),
        f.text(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 16),
        f.number(QStringLiteral("Price"), QStringLiteral("Price")),
        f.number(QStringLiteral("Group"), QStringLiteral("Group Num")),
        f.number(QStringLiteral("HALO"), QStringLiteral("HALO")),
        f.number(QStringLiteral("Tare Table"), QStringLiteral("Tare Table Num")),
        f.number(QStringLiteral("Age Limitation"), QStringLiteral("Age Limitation")),
    };
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(n), QStringLiteral("Taxable %1").arg(n)));
    fields.push_back(f.check(QStringLiteral("Food Stamp"), QStringLiteral("Food Stamp")));
    fields.push_back(f.check(QStringLiteral("Item VP Compulsory"), QStringLiteral("Item VP")));
    // The four choices store 0 to 3, which just fills the two bits the record gives this field;
    // "Preset", for example, stores 2.
    fields.push_back(f.list(QStringLiteral("Amount Entry"), QStringLiteral("Amount Entry Type"),
                            deptItems450({"Inhibited", "Open", "Preset", "Open & Preset"})));
    // The column is a single bit, so the items carry explicit values instead of positions: "+"
    // stores false and "-" stores true.
    fields.push_back(ui::comboField(QStringLiteral("Sign"), f.column(QStringLiteral("Sign")), deptItems450({"+", "-"}),
                                    {false, true}));
    fields.push_back(f.list(QStringLiteral("Scale Entry"), QStringLiteral("Scale Entry"),
                            deptItems450({"Inhibited", "Allowed", "Compulsory"})));
    fields.push_back(
        f.list(QStringLiteral("SICS Function"), QStringLiteral("SIF Type"), deptItems450({"Normal", "SICS", "SIF"})));
    fields.push_back(f.list(QStringLiteral("Dept Type"), QStringLiteral("HASH Type"),
                            deptItems450({"Normal", "HASH", "Bottle Return"})));
    setFields(std::move(fields));
    const std::pair<const char*, const char*> lists[] = {{"Amount Entry Type", "cbxAmtEntry"},
                                                         {"Sign", "cbxSign"},
                                                         {"Scale Entry", "cbxScale"},
                                                         {"SIF Type", "cbxSICS"},
                                                         {"HASH Type", "cbxDeptType"}};
    // Must come after setFields, which supplies the editors. They are looked up by column and not
    // by caption, hence "HASH Type" for the list shown as "Dept Type".
    for (const auto& [field, name] : lists)
        fieldForm()->editor(f.column(QString::fromLatin1(field)))->setObjectName(QString::fromLatin1(name));
}

QComboBox* TfrmEcrPrgSharp450Dept::combo(const QString& name) const
{
    // Gives null for a name that no combo box below this form carries.
    return findChild<QComboBox*>(name);
}

void registerSharp450DeptForms()
{
    // These names must equal the form and detail names in the department program's Spec, since
    // forms are registered under them.
    registerMaintenanceForm<TfrmEcrPrgSharp450DeptGrd>(QStringLiteral("TfrmEcrPrgSharp450DeptGrd"));
    registerMaintenanceForm<TfrmEcrPrgSharp450Dept>(QStringLiteral("TfrmEcrPrgSharp450Dept"));
}
