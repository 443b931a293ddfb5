#include "models/sharp3300/dept_forms.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/sharp3300/dept_table.h"
#include "models/sharp3300/key_colors.h"
#include "models/sharp750/dept_table.h"
#include "models/sharp750/table_form_fields.h"
#include "platform/ui/form_builder.h"

#include <QComboBox>

namespace {

const char* const kCombos[] = {"cbxDepartment", "cbxScale", "cbxAmtEntryType", "cbxSign", "chkTareTableNum"};
const char* const kKitchenPrinter3 = "edtOutputKPNo3";
const char* const kKeyColor = "cbKeyColor";

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

bool TfrmEcrPrgSharp3300Dept::IsFor770(const tEcrPrg* Prg)
{
    return Prg != nullptr && Prg->Owner() != nullptr && Prg->Owner()->GetModelName() == QStringLiteral("770");
}

TfrmEcrPrgSharp3300Dept::TfrmEcrPrgSharp3300Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                 ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Department"));
    const sharp750::FormFields f(tEcrPrgSharp3300Dept().RecordFields(), *dtsToUse());
    QStringList tares;
    for (int n = 0; n <= 9; ++n)
        tares << QString::number(n);
    const bool is770 = IsFor770(Prg);
    std::vector<ui::FieldDescriptor> fields = {
        f.number(s("Department Number"), s("Dept Num")),
        f.text(s("Descriptor"), s("Descriptor"), 16),
        f.number(s("Price"), s("Price")),
        ui::comboField(s("Sign"), f.column(s("Sign")), tEcrPrgSharp750Dept::SignItems(), {false, true}),
        f.list(s("Tare Table No."), s("Tare Table Num"), tares),
        f.list(s("Scale"), s("Scale Entry"), tEcrPrgSharp750Dept::ScaleItems()),
        f.list(s("Department Type"), s("Dept Type"), tEcrPrgSharp750Dept::DeptTypeItems()),
        f.list(s("Amount Entry Type"), s("Amt Entry Type"), tEcrPrgSharp750Dept::AmtEntryTypeItems()),
        f.check(s("Modified Output"), s("Modified Output")),
        f.check(s("CHIT Receipt"), s("CHIT Receipt")),
        f.number(s("Output KP 1"), s("Output KP Num 1")),
        f.number(s("Output KP 2"), s("Output KP Num 2")),
    };
    if (is770)
        fields.push_back(f.number(s("Output KP 3"), s("Output KP Num 3")));
    for (const auto& [label, field] : {std::pair{"CVM Ctrl Char", "CVM CTRL CHAR"}, {"HALO", "HALO"}, {"LALO", "LALO"},
                                       {"Server Grp Num", "Server Grp Num"}, {"Group Num", "Group"}})
        fields.push_back(f.number(s(label), s(field)));
    fields.push_back(f.check(s("Item VP"), s("Item VP")));
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(n), QStringLiteral("Taxable%1").arg(n)));
    fields.push_back(f.text(s("Key Text"), s("Key Text"), 16));
    const QString modelName = Prg != nullptr && Prg->Owner() != nullptr ? Prg->Owner()->GetModelName() : QString();
    const int keyAttribute = f.column(s("Key Attribute"));
    if (!is770)
        fields.push_back(sharp3300::keyColorField(s("Color"), keyAttribute, modelName));
    setFields(std::move(fields));
    const QStringList comboFields = {s("Dept Type"), s("Scale Entry"), s("Amt Entry Type"), s("Sign"),
                                     s("Tare Table Num")};
    for (int i = 0; i < comboFields.size(); ++i)
        fieldForm()->editor(f.column(comboFields.at(i)))->setObjectName(s(kCombos[i]));
    if (is770) {
        fieldForm()->editor(f.column(s("Output KP Num 3")))->setObjectName(s(kKitchenPrinter3));
    } else {
        fieldForm()->editor(keyAttribute)->setObjectName(s(kKeyColor));
        m_colorPanel = sharp3300::addKeyColorPanel(*fieldForm(), keyAttribute, modelName);
    }
}

QComboBox* TfrmEcrPrgSharp3300Dept::cbxDepartment() const
{
    return findChild<QComboBox*>(s(kCombos[0]));
}
QComboBox* TfrmEcrPrgSharp3300Dept::cbxScale() const
{
    return findChild<QComboBox*>(s(kCombos[1]));
}
QComboBox* TfrmEcrPrgSharp3300Dept::cbxAmtEntryType() const
{
    return findChild<QComboBox*>(s(kCombos[2]));
}
QComboBox* TfrmEcrPrgSharp3300Dept::cbxSign() const
{
    return findChild<QComboBox*>(s(kCombos[3]));
}
QComboBox* TfrmEcrPrgSharp3300Dept::chkTareTableNum() const
{
    return findChild<QComboBox*>(s(kCombos[4]));
}
QComboBox* TfrmEcrPrgSharp3300Dept::cbKeyColor() const
{
    return findChild<QComboBox*>(s(kKeyColor));
}
QWidget* TfrmEcrPrgSharp3300Dept::edtOutputKPNo3() const
{
    return findChild<QWidget*>(s(kKitchenPrinter3));
}

void registerSharp3300DeptForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp3300DeptGrd>(QStringLiteral("TFrmEcrPrgSharp3300DeptGrd"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300Dept>(QStringLiteral("TfrmEcrPrgSharp3300Dept"));
}
