#include "models/sharp3300/combo_meal_form.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/sharp3300/combo_meal_table.h"
#include "models/sharp3300/key_colors.h"
#include "models/common/table_form_fields.h"
#include "platform/ui/table_model.h"

#include <QComboBox>

namespace comboform3300 {

const QString kKeyAttribute = QStringLiteral("Key Attribute");

// A two-way option over a logical field: the first item false, the second true.
ui::FieldDescriptor option(const sharp::FormFields& f, const QString& label, const QString& field,
                           const QString& no, const QString& yes)
{
    return ui::comboField(label, f.column(field), {no, yes}, {false, true});
}

} // namespace comboform3300

TFrmEcrPrgSharp3300Combo::TFrmEcrPrgSharp3300Combo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Combo Meal"));
    const QString modelName =
        Prg != nullptr && Prg->Owner() != nullptr ? Prg->Owner()->ModelName() : QStringLiteral("3300");
    const sharp::FormFields f(tEcrPrgSharp3300ComboMealTbl().RecordFields(), *dtsToUse());
    const QString key = QStringLiteral("Key");
    const QString plus = QStringLiteral("PLU");
    std::vector<ui::FieldDescriptor> fields{
        f.text(QStringLiteral("Combo Title"), QStringLiteral("Text"), 16),
        f.number(QStringLiteral("Condiment Tbl Num"), QStringLiteral("Cond. Tbl Num")),
        comboform3300::option(f, QStringLiteral("Condiment Entry"), QStringLiteral("Cond. Entry To Menu Item"),
               QStringLiteral("Non-Compulsory"), QStringLiteral("Compulsory")),
        f.number(QStringLiteral("Output KP No1"), QStringLiteral("Kp. No 1")),
        f.number(QStringLiteral("Output KP No2"), QStringLiteral("Kp. No 2")),
        f.text(QStringLiteral("Text"), QStringLiteral("Key Text"), 16).onPage(key),
        sharp3300::keyColorField(QStringLiteral("Color"), f.column(comboform3300::kKeyAttribute), modelName).onPage(key),
        comboform3300::option(f, QStringLiteral("Modified Output"), QStringLiteral("Modified"), QStringLiteral("No"),
               QStringLiteral("Yes")).onPage(key),
        comboform3300::option(f, QStringLiteral("Chit Receipt"), QStringLiteral("Chit Receipt"), QStringLiteral("No"),
               QStringLiteral("Yes")).onPage(key),
        f.number(QStringLiteral("CVM CTRL Char"), QStringLiteral("IRC Cntrl Char")).onPage(key),
        f.number(QStringLiteral("Priority Group"), QStringLiteral("Priority Group")).onPage(key),
    };
    for (int n = 1; n <= tEcrPrgSharp3300ComboMealTbl::kPlus; ++n) {
        const QString two = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        fields.push_back(f.number(QStringLiteral("PLU#") + two, QStringLiteral("PLU ") + two).onPage(plus));
        fields.push_back(
            f.number(QStringLiteral("Price#%1").arg(n), QStringLiteral("Price ") + two).onPage(plus));
    }
    setFields(std::move(fields));

    const auto name = [this, &f](const QString& field, const char* objectName) {
        QWidget* editor = fieldForm()->editor(f.column(field));
        editor->setObjectName(QString::fromLatin1(objectName));
        return editor;
    };
    name(QStringLiteral("Text"), "edtComboTitle");
    name(QStringLiteral("Cond. Tbl Num"), "edtCondTableNum");
    m_condEntry = qobject_cast<QComboBox*>(name(QStringLiteral("Cond. Entry To Menu Item"), "cbCondEntry"));
    name(QStringLiteral("Kp. No 1"), "edOutKp1");
    name(QStringLiteral("Kp. No 2"), "edOutKP2");
    name(QStringLiteral("Key Text"), "DBEdit1");
    m_keyColor = qobject_cast<QComboBox*>(name(comboform3300::kKeyAttribute, "cbKeyColor"));
    m_modOut = qobject_cast<QComboBox*>(name(QStringLiteral("Modified"), "cbModOut"));
    m_chitReceipt = qobject_cast<QComboBox*>(name(QStringLiteral("Chit Receipt"), "cbChitReceipt"));
    name(QStringLiteral("IRC Cntrl Char"), "edCVMCTRL");
    name(QStringLiteral("Priority Group"), "edPriorGr");
    for (int n = 1; n <= tEcrPrgSharp3300ComboMealTbl::kPlus; ++n) {
        const QString two = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        fieldForm()->editor(f.column(QStringLiteral("PLU ") + two))->setObjectName(QStringLiteral("edtPLU%1").arg(n));
        fieldForm()->editor(f.column(QStringLiteral("Price ") + two))->setObjectName(QStringLiteral("edtPrice%1").arg(n));
    }
    m_colorPanel = sharp3300::addKeyColorPanel(*fieldForm(), f.column(comboform3300::kKeyAttribute), modelName);
}

void registerSharp3300ComboForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp3300Combo>(QStringLiteral("TFrmEcrPrgSharp3300Combo"));
}
