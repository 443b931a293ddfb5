/*
 * Builds the 770's record-editing forms, which show a table row through captioned controls. A
 * typical constructor lets the base take the table and source, makes a FormFields helper from the
 * record's fields, collects descriptors and hands them to setFields(), which creates the editors.
 * The grand-total and Z-counter forms pass their data to a shared base instead. Where a particular
 * combo box must be reachable from outside, the constructor gives its editor an object name after
 * setFields(), and an accessor finds it by that name.
 */
#include "models/sharp770/table_record_forms.h"

#include "models/common/table_form_fields.h"
#include "models/sharp770/combo_ingredient_tables.h"
#include "models/sharp770/server_tables.h"
#include "models/sharp770/small_tables.h"
#include "models/sharp770/staff_tables.h"
#include "platform/ui/table_model.h"

#include <QComboBox>

namespace {

// A two-way list over a logical field: the first item false, the second true.
ui::FieldDescriptor twoWay(const sharp::FormFields& f, const QString& label, const QString& field,
                           const QString& no, const QString& yes)
{
    // column() turns the record's field name into the key of the editor, which is why the
    // constructors use the same call when they fetch an editor again. The texts pair with the
    // stored values by position.
    return ui::comboField(label, f.column(field), {no, yes}, {false, true});
}

QString twoDigits(int n)
{
    // Pads with zeros to two places: 7 gives "07" and 12 stays "12". The width is a minimum, so
    // 100 would come out uncut.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// --- Combo meal ----------------------------------------------------------------------------------

TFrmEcrPrgSharp770Combo::TFrmEcrPrgSharp770Combo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                 ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Combo Meal"));
    // The table object is a throwaway, made just to read its field descriptions; the data source
    // comes from dtsToUse(). That pointer is dereferenced, so it must be set by the time the
    // constructor body runs.
    const sharp::FormFields f(tEcrPrgSharp770ComboMealTbl().RecordFields(), *dtsToUse());
    const QString kp = QStringLiteral("Output KP");
    const QString plus = QStringLiteral("PLU");
    // A descriptor pairs a caption with the name of a record field, and the two often differ: "CVM
    // CTRL Char" edits "IRC Cntrl Char". In this first batch just the three KP numbers go to the
    // "Output KP" page; the rest, the KP text included, name no page.
    std::vector<ui::FieldDescriptor> fields{
        f.text(QStringLiteral("Combo Title"), QStringLiteral("Text"), 16),
        f.number(QStringLiteral("Condiment Tbl Num"), QStringLiteral("Cond. Tbl Num")),
        twoWay(f, QStringLiteral("Condiment Entry"), QStringLiteral("Cond. Entry To Menu Item"),
               QStringLiteral("Non-Compulsory"), QStringLiteral("Compulsory")),
        f.text(QStringLiteral("KP Text"), QStringLiteral("KP Text"), 12),
        f.number(QStringLiteral("No1"), QStringLiteral("Kp. No 1")).onPage(kp),
        f.number(QStringLiteral("No2"), QStringLiteral("Kp. No 2")).onPage(kp),
        f.number(QStringLiteral("No3"), QStringLiteral("Kp. No 3")).onPage(kp),
        twoWay(f, QStringLiteral("Modified Output"), QStringLiteral("Modified"), QStringLiteral("No"),
               QStringLiteral("Yes")),
        f.number(QStringLiteral("Priority Group"), QStringLiteral("Priority Group")),
        f.number(QStringLiteral("CVM CTRL Char"), QStringLiteral("IRC Cntrl Char")),
        twoWay(f, QStringLiteral("Chit Receipt"), QStringLiteral("Chit Receipt"), QStringLiteral("No"),
               QStringLiteral("Yes")),
    };
    // A pass adds a PLU and then its price, which keeps each pair together. The field names are
    // padded but the price caption is not: pass 3 adds "PLU#03" over "PLU 03" and "Price#3" over
    // "Price 03". The limit comes from the table class, so a changed count carries over to the
    // form.
    for (int n = 1; n <= tEcrPrgSharp770ComboMealTbl::kPlus; ++n) {
        fields.push_back(f.number(QStringLiteral("PLU#") + twoDigits(n), QStringLiteral("PLU ") + twoDigits(n)).onPage(plus));
        fields.push_back(
            f.number(QStringLiteral("Price#%1").arg(n), QStringLiteral("Price ") + twoDigits(n)).onPage(plus));
    }
    // The vector is moved, so it must not be read after this call. The editors exist from here on,
    // which is why the naming below cannot come earlier.
    setFields(std::move(fields));
    fieldForm()->editor(f.column(QStringLiteral("Cond. Entry To Menu Item")))->setObjectName(QStringLiteral("cbCondEntry"));
    fieldForm()->editor(f.column(QStringLiteral("Modified")))->setObjectName(QStringLiteral("cbModOut"));
    fieldForm()->editor(f.column(QStringLiteral("Chit Receipt")))->setObjectName(QStringLiteral("cbChitReceipt"));
}

QComboBox* TFrmEcrPrgSharp770Combo::cbCondEntry() const
{
    // Depends on the object name set in the constructor. The two spellings must agree: findChild()
    // returns null when no combo box of that name exists.
    return findChild<QComboBox*>(QStringLiteral("cbCondEntry"));
}

QComboBox* TFrmEcrPrgSharp770Combo::cbModOut() const
{
    // Finds the editor of "Modified", which the constructor named for this purpose.
    return findChild<QComboBox*>(QStringLiteral("cbModOut"));
}

QComboBox* TFrmEcrPrgSharp770Combo::cbChitReceipt() const
{
    return findChild<QComboBox*>(QStringLiteral("cbChitReceipt"));
}

// --- Server --------------------------------------------------------------------------------------

TFrmEcrPrgSharp770Server::TFrmEcrPrgSharp770Server(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Server"));
    // Server Append inherits the layout and names this form too, so the fields here serve both
    // programs.
    const sharp::FormFields f(tEcrPrgSharp770Server().RecordFields(), *dtsToUse());
    // "IRC" is part of the record but gets no control, so this form does not edit it. The name
    // editor stops at 8 characters, the size of its column. The compulsory list takes its captions
    // from the table class, where their order follows the stored numbers.
    std::vector<ui::FieldDescriptor> fields{
        f.number(QStringLiteral("Server Number"), QStringLiteral("Server Code")),
        f.text(QStringLiteral("Server Name"), QStringLiteral("Server Name"), 8),
        f.number(QStringLiteral("Secret Code"), QStringLiteral("Secret Code")),
        f.number(QStringLiteral("Drawer Number"), QStringLiteral("Drawer Num")),
        f.number(QStringLiteral("Net Sales % Rate"), QStringLiteral("Net Sales")),
        f.number(QStringLiteral("Start Code(GLU)"), QStringLiteral("GLU Start")),
        f.number(QStringLiteral("End Code(GLU)"), QStringLiteral("GLU End")),
        f.number(QStringLiteral("Start Code (DT)"), QStringLiteral("Drive Start")),
        f.number(QStringLiteral("End Code (DT)"), QStringLiteral("Drive End")),
        f.number(QStringLiteral("Terminal Num"), QStringLiteral("Terminal Num")),
        f.list(QStringLiteral("Entry Compulsory "), QStringLiteral("Compulsory"),
               tEcrPrgSharp770Server::CompulsoryItems()),
        f.check(QStringLiteral("Register"), QStringLiteral("Reg")),
        f.check(QStringLiteral("Ind Clk Z1"), QStringLiteral("Ind Clk Z1")),
    };
    const QString codes = QStringLiteral("GLU Codes");
    // The record's repeated "GLU#" field gives the columns "GLU1" to "GLU50", captioned with the
    // bare number since they have a page to themselves. kGluCodes also sets the repeat in the
    // layout, so form and record keep the same count.
    for (int n = 1; n <= tEcrPrgSharp770Server::kGluCodes; ++n)
        fields.push_back(f.number(QString::number(n), QStringLiteral("GLU%1").arg(n)).onPage(codes));
    setFields(std::move(fields));
    // Has to follow setFields(), which creates the editor; cbxEnterCompulsory() searches for
    // exactly this name.
    fieldForm()->editor(f.column(QStringLiteral("Compulsory")))->setObjectName(QStringLiteral("cbxEnterCompulsory"));
}

QComboBox* TFrmEcrPrgSharp770Server::cbxEnterCompulsory() const
{
    return findChild<QComboBox*>(QStringLiteral("cbxEnterCompulsory"));
}

// --- Grand totals and Z counters -----------------------------------------------------------------

TfrmEcrPrgSharp770GT::TfrmEcrPrgSharp770GT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TfrmEcrPrgSharp750GT(AOwner, Prg, Table, Source, GrandTotals(4), true)
{
}

namespace {

// Caption first, record field second. The thirteen counters of the layout appear once each, but in
// display order, with Z1 and Z2 side by side, while in the record "Transaction Z2" comes eight
// places after "Transaction Z1". The field names must keep the layout's spelling: the counter
// captioned "Server Z1/Z2" is the field "Server".
constexpr sharp::CounterCaption kZCounts770[] = {
    {"Transaction Z1", "Transaction Z1"}, {"Transaction Z2", "Transaction Z2"}, {"Cons Trans Z1", "Cons Trans Z1"},
    {"Cons Trans Z2", "Cons Trans Z2"},   {"Department Z1", "Department Z1"},   {"Department Z2", "Department Z2"},
    {"Server Z1/Z2", "Server"},           {"Manager Z1/Z2", "Manager"},         {"PLU Z1/Z2", "PLU"},
    {"Hourly Z1", "Hourly"},              {"GLU Z1", "GLU"},                    {"Drive Thru Z1", "Drive Thru"},
    {"Daily Net Z2", "Daily"},
};

} // namespace

// The temporary table lives until the base constructor returns, so its fields can be read there.
// The body stays empty because the base builds the controls from the fields and captions it is
// given.
TFrmEcrPrgSharp770ZCounts::TFrmEcrPrgSharp770ZCounts(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgSharpZCounts(AOwner, Prg, Table, Source, tEcrPrgSharp770ZCounts().RecordFields(), kZCounts770)
{
}

// --- Employee, job location, linked PLUs ---------------------------------------------------------

TFrmEcrPrgSharp770Employee::TFrmEcrPrgSharp770Employee(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Employee"));
    const sharp::FormFields f(tEcrPrgSharp770Employee().RecordFields(), *dtsToUse());
    // Some captions shorten the field name, as "Daily OT Hours" does for "Daily Overtime". The
    // second argument has to stay as the layout spells it, because the column is found by it.
    std::vector<ui::FieldDescriptor> fields{
        f.number(QStringLiteral("Employee Code"), QStringLiteral("Employee Code")),
        f.number(QStringLiteral("Secret Code"), QStringLiteral("Secret Code")),
        // The register keeps eight characters of the name.
        f.text(QStringLiteral("Name"), QStringLiteral("Name"), 8),
        f.number(QStringLiteral("Server Code"), QStringLiteral("Server Code")),
        f.number(QStringLiteral("Manager Code"), QStringLiteral("Manager Code")),
        f.number(QStringLiteral("Daily STD Hours"), QStringLiteral("Daily STD Hours")),
        f.number(QStringLiteral("Daily OT Hours"), QStringLiteral("Daily Overtime")),
        f.number(QStringLiteral("Weekly STD Hours"), QStringLiteral("Weekly STD Hours")),
        f.number(QStringLiteral("Weekly OT Hours"), QStringLiteral("Weekly Overtime")),
        f.number(QStringLiteral("HALO"), QStringLiteral("Halo")),
    };
    // Seven is the repeat count of "Location #" in the employee layout, written out in both
    // places, so change them together. The columns are "Location 1" to "Location 7", with a space
    // and no padding.
    for (int n = 1; n <= 7; ++n)
        fields.push_back(f.number(QStringLiteral("Location#%1").arg(n), QStringLiteral("Location %1").arg(n)));
    setFields(std::move(fields));
}

TFrmEcrPrgSharp770JobLocTbl::TFrmEcrPrgSharp770JobLocTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Job Location Table"));
    const sharp::FormFields f(tEcrPrgSharp770JobLocTbl().RecordFields(), *dtsToUse());
    // With no repeated fields to add in a loop, the descriptors are passed straight in. The text's
    // limit of 8 is the column size given in the layout.
    setFields({
        f.number(QStringLiteral("Job Location Table Number"), QStringLiteral("Tbl Num")),
        f.text(QStringLiteral("Text"), QStringLiteral("Text"), 8),
        f.number(QStringLiteral("Salary Amount"), QStringLiteral("Salary Amount")),
        f.number(QStringLiteral("Over-Time Rate 1"), QStringLiteral("Overtime Rate 1")),
        f.number(QStringLiteral("Over-Time Rate 2"), QStringLiteral("Overtime Rate 2")),
    });
}

TFrmEcrPrgSharp750LnkPLUTbl::TFrmEcrPrgSharp750LnkPLUTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Linked PLU Table"));
    // The class name says 750, but the fields are those of the 770's link table, whose spec asks
    // for its detail form by that name.
    const sharp::FormFields f(tEcrPrgSharp770LnkPLUTbl().RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields{
        f.number(QStringLiteral("Linked PLU Table Number"), QStringLiteral("Link Tbl Num")),
    };
    // Captions are padded and field names are not: pass 1 adds "Linked PLU#01" over "Linked PLU
    // 1". Five is the repeat count in the link table's layout.
    for (int n = 1; n <= 5; ++n)
        fields.push_back(
            f.number(QStringLiteral("Linked PLU#") + twoDigits(n), QStringLiteral("Linked PLU %1").arg(n)));
    setFields(std::move(fields));
}

void registerSharp770RecordForms()
{
    // These texts must equal the form or detail names in the table specs character for character,
    // since the compiler does not compare them: "TFrmEcrPrgSharp770ZCounts" is the form of the
    // Z-counter spec, "TFrmEcrPrgSharp770JobLocTbl" the detail form of the job-location spec.
    registerMaintenanceForm<TFrmEcrPrgSharp770Combo>(QStringLiteral("TFrmEcrPrgSharp770Combo"));
    registerMaintenanceForm<TFrmEcrPrgSharp770Server>(QStringLiteral("TFrmEcrPrgSharp770Server"));
    registerMaintenanceForm<TfrmEcrPrgSharp770GT>(QStringLiteral("TfrmEcrPrgSharp770GT"));
    registerMaintenanceForm<TFrmEcrPrgSharp770ZCounts>(QStringLiteral("TFrmEcrPrgSharp770ZCounts"));
    registerMaintenanceForm<TFrmEcrPrgSharp770Employee>(QStringLiteral("TFrmEcrPrgSharp770Employee"));
    registerMaintenanceForm<TFrmEcrPrgSharp770JobLocTbl>(QStringLiteral("TFrmEcrPrgSharp770JobLocTbl"));
    registerMaintenanceForm<TFrmEcrPrgSharp750LnkPLUTbl>(QStringLiteral("TFrmEcrPrgSharp750LnkPLUTbl"));
}
