/*
 * Builds the entry form for one department from a list of field descriptors, then gives some of
 * the editors object names. The constructor asks IsFor770 once, and the answer decides whether the
 * third printer or the key colour gets an editor, a name and, for the colour, a panel. The
 * accessors find the editors by those object names, so a name that is not set makes its accessor
 * return null.
 */
#include "models/sharp3300/dept_forms.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/sharp3300/dept_table.h"
#include "models/sharp3300/key_colors.h"
#include "models/common/dept_lists.h"
#include "models/common/table_form_fields.h"
#include "platform/ui/form_builder.h"

#include <QComboBox>

namespace {

// Runs parallel to comboFields in the constructor: name i goes to the editor of field i, and the
// accessors use the same indexes. Reordering one list alone would make cbxScale, say, return
// another field's editor.
const char* const kDeptCombos[] = {"cbxDepartment", "cbxScale", "cbxAmtEntryType", "cbxSign", "chkTareTableNum"};
const char* const kKitchenPrinter3 = "edtOutputKPNo3";
const char* const kDeptKeyColor = "cbKeyColor";

QString deptFormText(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

// A null program or owner counts as not a 770, so the form then takes the key colour branch.
bool TfrmEcrPrgSharp3300Dept::IsFor770(const tEcrPrg* Prg)
{
    return Prg != nullptr && Prg->Owner() != nullptr && Prg->Owner()->GetModelName() == QStringLiteral("770");
}

TfrmEcrPrgSharp3300Dept::TfrmEcrPrgSharp3300Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                 ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Department"));
    const sharp::FormFields f(tEcrPrgSharp3300Dept().RecordFields(), *dtsToUse());
    // Ten items, 0 to 9, so an item's index equals the table number it shows.
    QStringList tares;
    for (int n = 0; n <= 9; ++n)
        tares << QString::number(n);
    const bool is770 = IsFor770(Prg);
    // Sign has explicit values because its column is a single bit, while the other lists work by
    // item number.
    std::vector<ui::FieldDescriptor> fields = {
        f.number(deptFormText("Department Number"), deptFormText("Dept Num")),
        f.text(deptFormText("Descriptor"), deptFormText("Descriptor"), 16),
        f.number(deptFormText("Price"), deptFormText("Price")),
        ui::comboField(deptFormText("Sign"), f.column(deptFormText("Sign")), sharp::DeptSignItems(), {false, true}),
        f.list(deptFormText("Tare Table No."), deptFormText("Tare Table Num"), tares),
        f.list(deptFormText("Scale"), deptFormText("Scale Entry"), sharp::DeptScaleItems()),
        f.list(deptFormText("Department Type"), deptFormText("Dept Type"), sharp::DeptTypeItems()),
        f.list(deptFormText("Amount Entry Type"), deptFormText("Amt Entry Type"), sharp::DeptAmtEntryItems()),
        f.check(deptFormText("Modified Output"), deptFormText("Modified Output")),
        f.check(deptFormText("CHIT Receipt"), deptFormText("CHIT Receipt")),
        f.number(deptFormText("Output KP 1"), deptFormText("Output KP Num 1")),
        f.number(deptFormText("Output KP 2"), deptFormText("Output KP Num 2")),
    };
    if (is770)
        fields.push_back(f.number(deptFormText("Output KP 3"), deptFormText("Output KP Num 3")));
    // Label and column name are given separately because they can differ: "Group Num" edits the
    // column "Group".
    for (const auto& [label, field] : {std::pair{"CVM Ctrl Char", "CVM CTRL CHAR"}, {"HALO", "HALO"}, {"LALO", "LALO"},
                                       {"Server Grp Num", "Server Grp Num"}, {"Group Num", "Group"}})
        fields.push_back(f.number(deptFormText(label), deptFormText(field)));
    fields.push_back(f.check(deptFormText("Item VP"), deptFormText("Item VP")));
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(n), QStringLiteral("Taxable%1").arg(n)));
    fields.push_back(f.text(deptFormText("Key Text"), deptFormText("Key Text"), 16));
    const QString modelName = Prg != nullptr && Prg->Owner() != nullptr ? Prg->Owner()->GetModelName() : QString();
    const int keyAttribute = f.column(deptFormText("Key Attribute"));
    if (!is770)
        fields.push_back(sharp3300::keyColorField(deptFormText("Color"), keyAttribute, modelName));
    // The editors are looked up only after the fields are set, so naming them and adding the panel
    // must stay below this call.
    setFields(std::move(fields));
    const QStringList comboFields = {deptFormText("Dept Type"), deptFormText("Scale Entry"), deptFormText("Amt Entry Type"), deptFormText("Sign"),
                                     deptFormText("Tare Table Num")};
    for (int i = 0; i < comboFields.size(); ++i)
        fieldForm()->editor(f.column(comboFields.at(i)))->setObjectName(deptFormText(kDeptCombos[i]));
    // Must test the same condition as the field list above, since only one of these two editors
    // was asked for.
    if (is770) {
        fieldForm()->editor(f.column(deptFormText("Output KP Num 3")))->setObjectName(deptFormText(kKitchenPrinter3));
    } else {
        fieldForm()->editor(keyAttribute)->setObjectName(deptFormText(kDeptKeyColor));
        m_colorPanel = sharp3300::addKeyColorPanel(*fieldForm(), keyAttribute, modelName);
    }
}

QComboBox* TfrmEcrPrgSharp3300Dept::cbxDepartment() const
{
    return findChild<QComboBox*>(deptFormText(kDeptCombos[0]));
}
QComboBox* TfrmEcrPrgSharp3300Dept::cbxScale() const
{
    return findChild<QComboBox*>(deptFormText(kDeptCombos[1]));
}
QComboBox* TfrmEcrPrgSharp3300Dept::cbxAmtEntryType() const
{
    return findChild<QComboBox*>(deptFormText(kDeptCombos[2]));
}
QComboBox* TfrmEcrPrgSharp3300Dept::cbxSign() const
{
    return findChild<QComboBox*>(deptFormText(kDeptCombos[3]));
}
QComboBox* TfrmEcrPrgSharp3300Dept::chkTareTableNum() const
{
    return findChild<QComboBox*>(deptFormText(kDeptCombos[4]));
}
QComboBox* TfrmEcrPrgSharp3300Dept::cbKeyColor() const
{
    return findChild<QComboBox*>(deptFormText(kDeptKeyColor));
}
QWidget* TfrmEcrPrgSharp3300Dept::edtOutputKPNo3() const
{
    return findChild<QWidget*>(deptFormText(kKitchenPrinter3));
}

void registerSharp3300DeptForms()
{
    // These strings equal the form and detail names in the department programs' specs, down to the
    // differing case of TFrm and Tfrm, so a change here needs one there.
    registerMaintenanceForm<TFrmEcrPrgSharp3300DeptGrd>(QStringLiteral("TFrmEcrPrgSharp3300DeptGrd"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300Dept>(QStringLiteral("TfrmEcrPrgSharp3300Dept"));
}
