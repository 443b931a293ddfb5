/*
 * Builds the combo meal editing form from a list of field descriptors and gives its editors fixed
 * object names. The public constructor runs the protected one for the caption, describes the
 * fields, has setFields lay them out, names the editors and adds the colour panel last. The list
 * accessors later search by those names, so a renamed editor is no longer found.
 */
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

} // namespace comboform3300

// The empty OwnEditors argument only selects this overload. No fields are set here, so the list
// accessors return null until the derived form has laid out and named its editors.
TFrmEcrPrgSharp3300Combo::TFrmEcrPrgSharp3300Combo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source, OwnEditors)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Combo Meal"));
}

TFrmEcrPrgSharp3300Combo::TFrmEcrPrgSharp3300Combo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgSharp3300Combo(AOwner, Prg, Table, Source, OwnEditors{})
{
    // Without a program or an owner the colour list and panel fall back to the model name "3300".
    const QString modelName =
        Prg != nullptr && Prg->Owner() != nullptr ? Prg->Owner()->ModelName() : QStringLiteral("3300");
    // The field list comes from a combo meal table made on the spot, so this step does not depend
    // on Prg; the columns are those of the table source in use.
    const sharp::FormFields f(tEcrPrgSharp3300ComboMealTbl().RecordFields(), *dtsToUse());
    const QString key = QStringLiteral("Key");
    const QString plus = QStringLiteral("PLU");
    // The first text is the label and the second the table's field, and they cross over: the label
    // "Combo Title" edits "Text", while the label "Text" on the key page edits "Key Text".
    std::vector<ui::FieldDescriptor> fields{
        f.text(QStringLiteral("Combo Title"), QStringLiteral("Text"), 16),
        f.number(QStringLiteral("Condiment Tbl Num"), QStringLiteral("Cond. Tbl Num")),
        TwoWayList(QStringLiteral("Condiment Entry"), f.column(QStringLiteral("Cond. Entry To Menu Item")),
                   QStringLiteral("Non-Compulsory"), QStringLiteral("Compulsory")),
        f.number(QStringLiteral("Output KP No1"), QStringLiteral("Kp. No 1")),
        f.number(QStringLiteral("Output KP No2"), QStringLiteral("Kp. No 2")),
        f.text(QStringLiteral("Text"), QStringLiteral("Key Text"), 16).onPage(key),
        sharp3300::keyColorField(QStringLiteral("Color"), f.column(comboform3300::kKeyAttribute), modelName).onPage(key),
        TwoWayList(QStringLiteral("Modified Output"), f.column(QStringLiteral("Modified")), QStringLiteral("No"),
                   QStringLiteral("Yes"))
            .onPage(key),
        TwoWayList(QStringLiteral("Chit Receipt"), f.column(QStringLiteral("Chit Receipt")), QStringLiteral("No"),
                   QStringLiteral("Yes"))
            .onPage(key),
        f.number(QStringLiteral("CVM CTRL Char"), QStringLiteral("IRC Cntrl Char")).onPage(key),
        f.number(QStringLiteral("Priority Group"), QStringLiteral("Priority Group")).onPage(key),
    };
    // The field names carry two digits, "PLU 01" and "Price 01", so the number is padded to find
    // the column; the price label alone stays unpadded, "Price#1".
    for (int n = 1; n <= tEcrPrgSharp3300ComboMealTbl::kPlus; ++n) {
        const QString two = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        fields.push_back(f.number(QStringLiteral("PLU#") + two, QStringLiteral("PLU ") + two).onPage(plus));
        fields.push_back(
            f.number(QStringLiteral("Price#%1").arg(n), QStringLiteral("Price ") + two).onPage(plus));
    }
    // The editors are looked up by column from here on, so the fields have to be set before the
    // first one is named. The list is moved away and must not be used afterwards.
    setFields(std::move(fields));

    const auto name = [this, &f](const QString& field, const char* objectName) {
        return NameEditor(f.column(field), QString::fromLatin1(objectName));
    };
    name(QStringLiteral("Text"), "edtComboTitle");
    name(QStringLiteral("Cond. Tbl Num"), "edtCondTableNum");
    name(QStringLiteral("Cond. Entry To Menu Item"), "cbCondEntry");
    name(QStringLiteral("Kp. No 1"), "edOutKp1");
    name(QStringLiteral("Kp. No 2"), "edOutKP2");
    name(QStringLiteral("Key Text"), "DBEdit1");
    // Kept as a pointer for cbKeyColor, unlike the other lists, which are searched for by name;
    // the cast gives null if the editor is not a combo box.
    m_keyColor = qobject_cast<QComboBox*>(name(comboform3300::kKeyAttribute, "cbKeyColor"));
    name(QStringLiteral("Modified"), "cbModOut");
    name(QStringLiteral("Chit Receipt"), "cbChitReceipt");
    name(QStringLiteral("IRC Cntrl Char"), "edCVMCTRL");
    name(QStringLiteral("Priority Group"), "edPriorGr");
    // The object names take the plain number while the fields take the padded one: column "PLU 01"
    // becomes "edtPLU1".
    for (int n = 1; n <= tEcrPrgSharp3300ComboMealTbl::kPlus; ++n) {
        const QString two = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        NameEditor(f.column(QStringLiteral("PLU ") + two), QStringLiteral("edtPLU%1").arg(n));
        NameEditor(f.column(QStringLiteral("Price ") + two), QStringLiteral("edtPrice%1").arg(n));
    }
    // Uses the same column and model name as the colour list above, so that list and panel stay on
    // one field and one model's colours.
    m_colorPanel = sharp3300::addKeyColorPanel(*fieldForm(), f.column(comboform3300::kKeyAttribute), modelName);
}

ui::FieldDescriptor TFrmEcrPrgSharp3300Combo::TwoWayList(const QString& label, int column, const QString& no,
                                                         const QString& yes)
{
    // Texts and values pair up by position, so the text for false must come first; swapping only
    // one of the two lists would store the opposite of what is shown.
    return ui::comboField(label, column, {no, yes}, {false, true});
}

QWidget* TFrmEcrPrgSharp3300Combo::NameEditor(int column, const QString& objectName)
{
    // The column must already have an editor, since the result is used at once.
    QWidget* editor = fieldForm()->editor(column);
    editor->setObjectName(objectName);
    return editor;
}

QComboBox* TFrmEcrPrgSharp3300Combo::cbCondEntry() const
{
    // Searches the form's child widgets by type and name on each call, and gives null when no
    // combo box has that name.
    return findChild<QComboBox*>(QStringLiteral("cbCondEntry"));
}

QComboBox* TFrmEcrPrgSharp3300Combo::cbModOut() const
{
    return findChild<QComboBox*>(QStringLiteral("cbModOut"));
}

QComboBox* TFrmEcrPrgSharp3300Combo::cbChitReceipt() const
{
    return findChild<QComboBox*>(QStringLiteral("cbChitReceipt"));
}

void registerSharp3300ComboForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp3300Combo>(QStringLiteral("TFrmEcrPrgSharp3300Combo"));
}
