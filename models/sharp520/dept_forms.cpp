/*
 * Builds the windows that edit the 520's departments and linked PLUs. Each record form makes a
 * temporary program object just to read its record fields, binds them to the columns of the table
 * model through FormFields, and passes the resulting descriptors to setFields. Editors are looked
 * up and given object names only after that call, because it is what creates them. The linked PLU
 * form also checks its row before it is accepted. The registration at the end ties each class to a
 * name; two of these names are the form and detail entries in the department specs.
 */
#include "models/sharp520/dept_forms.h"

#include "core/model/tecr_fnct.h"
#include "models/common/dept_lists.h"
#include "models/common/item_number.h"
#include "models/common/table_form_fields.h"
#include "models/sharp520/dept_tables.h"
#include "models/sharp520/link_tables.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QComboBox>

TFrmEcrPrgSharp520DeptGrd::TFrmEcrPrgSharp520DeptGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgSharp750DeptGrd(AOwner, Prg, Table, Source)
{
}

namespace {

// The 520's department types: the 750's three and the gas department.
const QStringList& deptTypes520()
{
    // The table stores the position in this list, so GAS has to stay last: after the three shared
    // types it is number 3, the highest value the two bits of "Dept Type" can hold.
    static const QStringList kTypes = sharp::DeptTypeItems() + QStringList{QStringLiteral("GAS")};
    return kTypes;
}

// This one list gives the Type box both its items and its stored values, so the table keeps the
// text itself and not a position. CheckRow passes the same text to ItemNumberDigits, so a changed
// spelling affects saved rows and the check alike.
const QStringList& linkTypes520()
{
    static const QStringList kTypes = {QStringLiteral("PLU"), QStringLiteral("EAN_13"), QStringLiteral("EAN_8"),
                                       QStringLiteral("UPC_A"), QStringLiteral("UPC_E")};
    return kTypes;
}

} // namespace

TfrmEcrPrgSharp520Dept::TfrmEcrPrgSharp520Dept(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                               ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Department"));
    const sharp::FormFields f(tEcrPrgSharp520Dept().RecordFields(), *dtsToUse());
    // The position of each entry equals its text, so the stored index is the tare table number
    // itself: choosing "7" stores 7.
    QStringList tares;
    for (int n = 0; n <= 9; ++n)
        tares << QString::number(n);
    // Each entry pairs the label on screen with a column name, which must match the department
    // layout exactly. The descriptor's limit of 16 is the size of its column there, so the two
    // change together.
    std::vector<ui::FieldDescriptor> fields = {
        f.number(QStringLiteral("Department Number"), QStringLiteral("Dept Num")),
        f.text(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 16),
        f.number(QStringLiteral("Price"), QStringLiteral("Price")),
        ui::comboField(QStringLiteral("Sign"), f.column(QStringLiteral("Sign")), sharp::DeptSignItems(), {false, true}),
        f.list(QStringLiteral("Tare Table No."), QStringLiteral("Tare Table Num"), tares),
        f.list(QStringLiteral("Scale"), QStringLiteral("Scale Entry"), sharp::DeptScaleItems()),
        f.list(QStringLiteral("Department Type"), QStringLiteral("Dept Type"), deptTypes520()),
        f.list(QStringLiteral("Amount Entry Type"), QStringLiteral("Amt Entry Type"), sharp::DeptAmtEntryItems()),
        f.list(QStringLiteral("SIF"), QStringLiteral("SIF"),
               {QStringLiteral("Normal"), QStringLiteral("SICS"), QStringLiteral("SIF")}),
        f.check(QStringLiteral("Item VP"), QStringLiteral("Item VP")),
        f.number(QStringLiteral("HALO"), QStringLiteral("HALO")),
        f.number(QStringLiteral("Group Num"), QStringLiteral("Group")),
    };
    // The label has a space and the column has none: n = 3 gives "Taxable 3" over the column
    // "Taxable3".
    for (int n = 1; n <= 4; ++n)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(n), QStringLiteral("Taxable%1").arg(n)));
    fields.push_back(f.check(QStringLiteral("Food Stamp"), QStringLiteral("FS")));
    fields.push_back(f.number(QStringLiteral("Age Limit"), QStringLiteral("Age Limit")));
    fields.push_back(f.number(QStringLiteral("Commission"), QStringLiteral("Commission")));
    fields.push_back(f.check(QStringLiteral("KP1 Print"), QStringLiteral("KP1")));
    fields.push_back(f.check(QStringLiteral("KP2 Print"), QStringLiteral("KP2")));
    fields.push_back(f.check(QStringLiteral("Chit Receipt"), QStringLiteral("Chit")));
    setFields(std::move(fields));
    // These are the names combo() searches for. The entry that begins with "chk" is a list like
    // the others.
    const std::pair<const char*, const char*> combos[] = {
        {"cbxSign", "Sign"},       {"chkTareTableNum", "Tare Table Num"}, {"cbxScale", "Scale Entry"},
        {"cbxDepartment", "Dept Type"}, {"cbxAmtEntryType", "Amt Entry Type"}, {"cbxSIF", "SIF"},
    };
    for (const auto& [name, field] : combos)
        fieldForm()->editor(f.column(QString::fromLatin1(field)))->setObjectName(QString::fromLatin1(name));
}

// Finds a list by the object name the constructor gave it. The search includes nested widgets and
// yields a null pointer for a name that no combo box has.
QComboBox* TfrmEcrPrgSharp520Dept::combo(const char* name) const
{
    return findChild<QComboBox*>(QString::fromLatin1(name));
}

// --- Link PLU ---------------------------------------------------------------------------------------

TFrmEcrPrgSharp520LnkPLUTbl::TFrmEcrPrgSharp520LnkPLUTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Linked PLU Table"));
    const sharp::FormFields f(tEcrPrgSharp520LnkPLUTbl().RecordFields(), *dtsToUse());
    const QStringList& types = linkTypes520();
    // Fourteen nines, the longest item number; this bound is the same for every Type, and CheckRow
    // applies the narrower limit of the chosen one.
    const qint64 largest = 99999999999999;
    std::vector<ui::FieldDescriptor> fields = {
        f.number(QStringLiteral("Parent PLU Number"), QStringLiteral("Parent PLU"), 0, largest),
        ui::comboField(QStringLiteral("Type"), f.column(QStringLiteral("Type")), types,
                       QVariantList(types.begin(), types.end())),
    };
    // Only the label is padded to two digits: n = 3 shows "Linked PLU#03" over the column "Linked
    // PLU 3".
    for (int n = 1; n <= 5; ++n)
        fields.push_back(f.number(QStringLiteral("Linked PLU#%1").arg(n, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Linked PLU %1").arg(n)));
    setFields(std::move(fields));
    fieldForm()->editor(f.column(QStringLiteral("Parent PLU")))->setObjectName(QStringLiteral("edtLinkPLUTableNum"));
    // The cast gives null for any other kind of editor, and CheckRow uses the pointer directly, so
    // Type must remain a combo field.
    m_cbxType = qobject_cast<QComboBox*>(fieldForm()->editor(f.column(QStringLiteral("Type"))));
    m_cbxType->setObjectName(QStringLiteral("cbxType"));
}

// Returns false to refuse the row, after telling the user why. The Type is tested first because
// the number check needs its text; an index below zero means that nothing is chosen.
bool TFrmEcrPrgSharp520LnkPLUTbl::CheckRow()
{
    if (m_cbxType->currentIndex() < 0) {
        ui::prompter().information(QStringLiteral("You must have a Type"));
        return false;
    }
    // A parent number its Type cannot carry would link another item.
    ui::TableModel* model = dtsToUse();
    // The cell is read as a double, which holds whole numbers exactly up to about 9 x 10^15, so
    // fourteen digits lose nothing. An empty cell reads as 0.
    const qint64 parent =
        qint64(model->index(model->currentRow(), model->column(QStringLiteral("Parent PLU"))).data().toDouble());
    // The call is made only for its exception; the digits it returns are dropped, and the message
    // of the exception is what the user sees.
    try {
        (void)sharp::ItemNumberDigits(parent, m_cbxType->currentText());
    } catch (const EConvertError& e) {
        ui::prompter().information(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// The text is the key of each form, so a renamed class also needs its new name in the specs that
// refer to it.
void registerSharp520DeptForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp520DeptGrd>(QStringLiteral("TFrmEcrPrgSharp520DeptGrd"));
    registerMaintenanceForm<TfrmEcrPrgSharp520Dept>(QStringLiteral("TfrmEcrPrgSharp520Dept"));
    registerMaintenanceForm<TFrmEcrPrgSharp520LnkPLUTbl>(QStringLiteral("TFrmEcrPrgSharp520LnkPLUTbl"));
}
