/*
 * Builds the record form of one combo meal for the 600 on top of the 3300's form. The constructor
 * lists each editor's descriptor beside its control name, hands all the descriptors to the form at
 * once and only then gives out the names. Those names are what cbCondType later searches by, so
 * the two have to agree.
 */
#include "models/sharp600/combo_meal_form.h"

#include "models/common/table_form_fields.h"
#include "models/sharp600/combo_meal_table.h"
#include "platform/ui/table_model.h"

#include <QComboBox>

// The OwnEditors tag selects the base constructor for a form that supplies its own editors, as the
// body does here.
TFrmEcrPrgSharp600Combo::TFrmEcrPrgSharp600Combo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                 ui::TableModel* Source)
    : TFrmEcrPrgSharp3300Combo(AOwner, Prg, Table, Source, OwnEditors{})
{
    // The helper works from the 600's record fields and the dataset this form edits, so the
    // columns named below must exist in the 600's layout.
    const sharp::FormFields f(tEcrPrgSharp600ComboMealTbl().RecordFields(), *dtsToUse());
    const QString no = QStringLiteral("No");
    const QString yes = QStringLiteral("Yes");
    const QString plus = QStringLiteral("PLU");
    const QString secondPrices = QStringLiteral("Price2");
    // Each editor with its control name.
    std::vector<std::pair<ui::FieldDescriptor, QString>> editors{
        {f.text(QStringLiteral("Combo Title"), QStringLiteral("Text"), 16), QStringLiteral("edtComboTitle")},
        {f.number(QStringLiteral("Combo Meal Table No."), QStringLiteral("Table Number")), QStringLiteral("DBEdit2")},
        {f.number(QStringLiteral("Condiment Tbl Num"), QStringLiteral("Cond Tbl Num")),
         QStringLiteral("edtCondTableNum")},
        {TwoWayList(QStringLiteral("Condiment Entry"), f.column(QStringLiteral("Cond Entry")),
                    QStringLiteral("Non-Compulsory"), QStringLiteral("Compulsory")),
         QStringLiteral("cbCondEntry")},
        {TwoWayList(QStringLiteral("Condiment Type"), f.column(QStringLiteral("Cond Type")), no, yes),
         QStringLiteral("cbCondType")},
        {f.text(QStringLiteral("KP Text"), QStringLiteral("KP Text"), tEcrPrgSharp600ComboMealTbl::kPrinterTextChars / 2),
         QStringLiteral("DBEdit1")},
        {f.number(QStringLiteral("Output KP No1"), QStringLiteral("Kp. No 1")), QStringLiteral("edOutKp1")},
        {f.number(QStringLiteral("Output KP No2"), QStringLiteral("Kp. No 2")), QStringLiteral("edOutKP2")},
        {f.number(QStringLiteral("Output KP No3"), QStringLiteral("Kp. No 3")), QStringLiteral("edOutKP3")},
        {TwoWayList(QStringLiteral("Modified Output"), f.column(QStringLiteral("Modified")), no, yes),
         QStringLiteral("cbModOut")},
        {f.number(QStringLiteral("Attribute"), QStringLiteral("Attribute")), QStringLiteral("edtAttribute")},
        {f.number(QStringLiteral("CVM CTRL Char"), QStringLiteral("CVM")), QStringLiteral("edCVMCTRL")},
        {TwoWayList(QStringLiteral("Chit Receipt"), f.column(QStringLiteral("Chit Receipt")), no, yes),
         QStringLiteral("cbChitReceipt")},
        {f.number(QStringLiteral("Key Data Entry No."), QStringLiteral("Key Entry")), QStringLiteral("edtKeyEntry")},
    };
    // The label pads the number and the control name does not: n = 1 gives "PLU#01" and edtPLU1.
    // Each PLU is followed by its first price on the same page, while the second prices get a page
    // of their own in the next loop.
    for (int n = 1; n <= tEcrPrgSharp600ComboMealTbl::kPlus; ++n) {
        editors.push_back({f.number(QStringLiteral("PLU#%1").arg(n, 2, 10, QLatin1Char('0')),
                                    tEcrPrgSharp600ComboMealTbl::PluField(n))
                               .onPage(plus),
                           QStringLiteral("edtPLU%1").arg(n)});
        editors.push_back(
            {f.number(QStringLiteral("Price1 #%1").arg(n), tEcrPrgSharp600ComboMealTbl::PriceField(n)).onPage(plus),
             QStringLiteral("edtPrice%1").arg(n)});
    }
    // The second prices keep the control names DBEdit3 to DBEdit11.
    for (int n = 1; n <= tEcrPrgSharp600ComboMealTbl::kPlus; ++n)
        editors.push_back({f.number(QStringLiteral("Price2 #%1").arg(n), tEcrPrgSharp600ComboMealTbl::Price2Field(n))
                               .onPage(secondPrices),
                           QStringLiteral("DBEdit%1").arg(n + 2)});

    // The form takes descriptors alone, so they are copied out of the pairs; the list stays whole
    // for the naming pass.
    std::vector<ui::FieldDescriptor> fields;
    for (const auto& [descriptor, name] : editors)
        fields.push_back(descriptor);
    // Has to come before the naming: NameEditor reaches an editor by its column, and the editors
    // come from these fields.
    setFields(std::move(fields));
    for (const auto& [descriptor, name] : editors)
        NameEditor(descriptor.column, name);
}

QComboBox* TFrmEcrPrgSharp600Combo::cbCondType() const
{
    // Looks the list up by the name given in the constructor; a different name there would make
    // this nullptr.
    return findChild<QComboBox*>(QStringLiteral("cbCondType"));
}

void registerSharp600ComboForm()
{
    // The string has to equal the detail form name in the combo meal table's Spec, which refers to
    // this form by it.
    registerMaintenanceForm<TFrmEcrPrgSharp600Combo>(QStringLiteral("TFrmEcrPrgSharp600Combo"));
}
