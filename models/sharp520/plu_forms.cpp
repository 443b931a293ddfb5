/*
 * Supplies the starting values and the edit screens for the 520's item table: a grid, a one-item
 * form, a defaults dialog and two sale lists. The free functions in sharp520 hold the field rules;
 * the grid hands them on through its overrides, and the item form reaches PluNewRow through a
 * one-argument wrapper. The Type text ties the parts together: it decides which rows can get a
 * check digit, how long the number box is and whether Record Delete shows. The item form builds
 * its editors first, then looks them up by column, and applies the Type rules again each time a
 * row is shown. registerSharp520PluForms has to run before a form can be made by its class name.
 */
#include "models/sharp520/plu_forms.h"

#include "core/model/tecr_fnct.h"
#include "core/settings/upc.h"
#include "editing/zelkor_edit.h"
#include "models/common/item_number.h"
#include "models/common/table_form_fields.h"
#include "models/sharp520/plu_tables.h"
#include "models/common/date_stamps.h"
#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kPluNum520 = QStringLiteral("PLU Num");
const QString kType520 = QStringLiteral("Type");
const QString kIndex520 = QStringLiteral("Index");
const QString kPage520Main = QStringLiteral("PLU");
const QString kPage520Prices = QStringLiteral("Prices");
const QString kPage520More = QStringLiteral("Options");
const QString kPage520Flags = QStringLiteral("Flags");
// A UPC-A number before its check digit has at most eleven digits.
constexpr qint64 kUpcALimit = 100000000000;
// The box's length for a number of no known type: fourteen digits.
constexpr int kAnyTypeLength520 = 14;

// "PLU" has to stay first, because applyType takes index 0 of the combo to mean it. The texts are
// also the stored values: btnAddCheckDigitClick compares the cell with "UPC_A" literally.
const QStringList& pluTypes520()
{
    static const QStringList kTypes = {QStringLiteral("PLU"), QStringLiteral("EAN_13"), QStringLiteral("EAN_8"),
                                       QStringLiteral("UPC_A"), QStringLiteral("UPC_E")};
    return kTypes;
}

// A new row of the record form: the grid's with the register's defaults.
void newPluRow520(db::Table& table)
{
    // The form's constructor takes a function of the table alone, so the flag is fixed here at
    // true and the row keeps its register defaults.
    sharp520::PluNewRow(table, true);
}

} // namespace

namespace sharp520 {

// Fills the row in two passes: the register's values are set first, then, when registerDefaults is
// false, nearly everything is blanked again. With 41 rows in the table the new one starts with
// Index 42.
void PluNewRow(db::Table& table, bool registerDefaults)
{
    // Counted before the new record is begun, so that the row being made cannot be part of the
    // count.
    const qint64 rows = table.recordCount();
    TFrmEcrPrgMnt::tblToUseNewRecord(table);
    table.setValue(kIndex520, rows + 1);
    table.setValue(kType520, QStringLiteral("PLU"));
    // The number is read back from the record, so this has to follow tblToUseNewRecord. The same
    // short text then serves as the first price name and as the six KP texts.
    const QString name = sharp::ShortPluName(table.value(kPluNum520).toLongLong());
    table.setValue(QStringLiteral("Price Name 1"), name);
    for (int i = 1; i <= 6; ++i)
        table.setValue(QStringLiteral("KP Text %1").arg(i), name);
    table.setValue(QStringLiteral("Department"), 1);
    table.setValue(QStringLiteral("Amt Entry Type"), 2);
    if (registerDefaults)
        return;
    // This pass also clears the Index, Type, names, department and entry type set above. What
    // remains is the number and whatever the date stamp fields hold, so a field added to the table
    // is blanked here without further work.
    const QStringList& dates = sharp::DateStamps::Fields();
    for (const db::FieldDef& field : table.def().fields)
        if (field.name != kPluNum520 && !dates.contains(field.name))
            table.setValue(field.name, QVariant());
}

// Builds the list in the order the fields are to be filled. An entry either carries a fixed value
// or an empty one with a Name kind, which tells the filler how to work the value out for the row.
std::vector<sharp::PluFillDefault> RegisterPluDefaults()
{
    using sharp::PluFillDefault;
    // The number first: the Type and names after it use it.
    std::vector<PluFillDefault> defaults = {{kPluNum520, QVariant(), PluFillDefault::Name::NextNumber},
                                            {kType520, QVariant(), PluFillDefault::Name::ItemType},
                                            {kIndex520, 0},
                                            {QStringLiteral("Price Name 1"), QVariant(), PluFillDefault::Name::ItemName}};
    // The two helpers differ in the type of the value: zero() stores the integer 0 for number
    // fields, off() stores the boolean false for yes/no fields. A field has to go into the list
    // that matches its kind.
    auto zero = [&](const QString& field) { defaults.push_back({field, 0}); };
    auto off = [&](const QString& field) { defaults.push_back({field, false}); };
    for (int i = 1; i <= 6; ++i)
        zero(QStringLiteral("Price %1").arg(i));
    defaults.push_back({QStringLiteral("Department"), 1});
    defaults.push_back({QStringLiteral("Amt Entry Type"), 2});
    for (const char* field : {"Record Delete", "Taxable1", "Taxable2", "Taxable3", "Taxable4", "FS", "Sign",
                              "Condiment Type", "Condiment Entry", "Link PLU", "Set PLU", "KP1", "KP2", "Chit"})
        off(QString::fromLatin1(field));
    for (const char* field : {"Commission", "Scale", "Tare Tbl Num", "Price Shift", "Condiment Tbl Num",
                              "Mix Match Tbl Num", "Base Qty", "Group 1", "Group 2", "Group 3", "Age Limit", "Stock",
                              "CVM Character"})
        zero(QString::fromLatin1(field));
    // These are worked out from the number too, so they may not move ahead of the first entry. The
    // prices have fixed values and could stand anywhere.
    for (int i = 1; i <= 6; ++i)
        defaults.push_back({QStringLiteral("KP Text %1").arg(i), QVariant(), PluFillDefault::Name::ShortName});
    return defaults;
}

// The order is part of the result: the number, Index, first name and first price come before the
// rest. Type, the KP texts and the names of levels 2 to 6 are not in the list, so an item may lack
// them without being reported through it.
QStringList VerifiedPluFields()
{
    QStringList fields = {kPluNum520, kIndex520, QStringLiteral("Price Name 1"), QStringLiteral("Price 1")};
    for (const char* field : {"Department", "Amt Entry Type", "Link PLU", "Set PLU", "Record Delete", "Condiment Type",
                              "Condiment Entry", "Price Shift", "Base Qty", "Scale", "Tare Tbl Num", "Taxable1",
                              "Taxable2", "Taxable3", "Taxable4", "FS", "Sign", "Commission", "Age Limit",
                              "Mix Match Tbl Num", "KP1", "KP2", "Chit", "Group 1", "Group 2", "Group 3",
                              "Condiment Tbl Num", "Price 2", "Price 3", "Price 4", "Price 5", "Price 6", "Stock",
                              "CVM Character"})
        fields << QString::fromLatin1(field);
    return fields;
}

} // namespace sharp520

// --- Defaults form -------------------------------------------------------------------------------

TfrmEcrPrgSharp520FillPLU::TfrmEcrPrgSharp520FillPLU(const tEcrPrg* prg, QWidget* parent)
    : TfrmEcrPrgSharp750FillPLU(parent, prg, PluFields::Sharp520)
{
    setWindowTitle(QStringLiteral("User Defined Defaults"));
}

// --- Grid ----------------------------------------------------------------------------------------

TfrmEcrPrgSharp520PluGrd::TfrmEcrPrgSharp520PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TfrmEcrPrgSharp600PluGrd(AOwner, Prg, Table, Source)
{
    m_btnAddCheckDigit =
        addPanelButton(PnlCtrl(), QStringLiteral("btnAddCheckDigit"), QStringLiteral("Add C Digit"));
    connect(m_btnAddCheckDigit, &QPushButton::clicked, this, &TfrmEcrPrgSharp520PluGrd::btnAddCheckDigitClick);
}

// Works on the rows touched by the selection, whichever cells were picked, and writes through the
// model one row at a time. If UpcCheckDigit gives "2" for 3600029145, the number becomes
// 3600029145 * 10 + 2 = 36000291452.
void TfrmEcrPrgSharp520PluGrd::btnAddCheckDigitClick()
{
    // An edit still open in the grid is posted first, so that the numbers and types read below are
    // the ones the user sees. If it cannot be posted, nothing is changed.
    if (!PostRow())
        return;
    ui::TableModel* model = dtsToUse();
    // The selection lists cells, so a row with several selected cells turns up several times.
    // Without this test a ten-digit number would get one digit on the first pass and another on
    // the second. Sorting makes the work run from top to bottom.
    std::vector<int> rows;
    for (const QModelIndex& cell : DBGrid1()->selectionModel()->selectedIndexes())
        if (std::find(rows.begin(), rows.end(), cell.row()) == rows.end())
            rows.push_back(cell.row());
    std::sort(rows.begin(), rows.end());
    const int typeColumn = model->column(kType520);
    const int numberColumn = model->column(kPluNum520);
    for (int row : rows) {
        if (model->index(row, typeColumn).data().toString() != QLatin1String("UPC_A"))
            continue;
        // Read as a double because the column holds one; a double is exact for whole numbers up to
        // 2^53, well beyond fourteen digits. Of the values tested next, 99999999999 still gets a
        // digit and 100000000000 does not.
        const qint64 number = qint64(model->index(row, numberColumn).data().toDouble());
        // Eleven digits at most (leading zeros are no part of the number): a number of twelve
        // has its check digit already and is not given a second.
        if (number < 0 || number >= kUpcALimit)
            continue;
        const QString check = ::settings::UpcCheckDigit(QString::number(number));
        // PostRow takes no row number, so the row has to be made current before it is changed and
        // posted.
        model->setCurrentRow(row);
        model->setData(model->index(row, numberColumn), double(number * 10 + check.toLongLong()));
        // The run ends at the first row that will not post. Rows above it keep their new digits
        // and those below stay untouched.
        if (!PostRow())
            return;
    }
}

// Passes the flag on as it comes, so the grid can ask for a blank row as well as for one with
// register defaults. The record form has no such choice.
void TfrmEcrPrgSharp520PluGrd::NewPluRow(db::Table& table, bool registerDefaults) const
{
    sharp520::PluNewRow(table, registerDefaults);
}

QStringList TfrmEcrPrgSharp520PluGrd::VerifiedFields() const
{
    return sharp520::VerifiedPluFields();
}

std::vector<sharp::PluFillDefault> TfrmEcrPrgSharp520PluGrd::RegisterFillDefaults() const
{
    return sharp520::RegisterPluDefaults();
}

// An empty optional means the dialog was left without OK, which the caller can tell apart from a
// list of defaults. The list is taken before the dialog goes out of scope.
std::optional<std::vector<sharp::PluFillDefault>> TfrmEcrPrgSharp520PluGrd::UserFillDefaults()
{
    TfrmEcrPrgSharp520FillPLU form(EcrPrg(), this);
    if (!form.run())
        return std::nullopt;
    return form.Defaults();
}

// --- Record form ---------------------------------------------------------------------------------

TFrmEcrPrgSharp520Plu::TFrmEcrPrgSharp520Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp750Plu(AOwner, Prg, Table, Source, &newPluRow520)
{
    // The number box comes from the base form and is only adjusted here. Its upper range is
    // fourteen nines, in step with kAnyTypeLength520; applyType sets the length again for the
    // item's Type whenever a row is shown.
    TZelkorEdit* number = edtPLUCode();
    number->setObjectName(QStringLiteral("edtPluNumber"));
    number->SetEditMask(QStringLiteral("00000000000000"));
    number->SetRangeLow(QStringLiteral("0"));
    number->SetRangeHigh(QStringLiteral("99999999999999"));
    number->setMaxLength(kAnyTypeLength520);

    // Made just for its list of record fields, from which f takes the limits and columns of the
    // editors below.
    const tEcrPrgSharp520PLU plu;
    const sharp::FormFields f(plu.RecordFields(), *dtsToUse());
    // The range is looked up under a name of its own, so the six prices can share the one of
    // "Price 1". value() has no fallback: rangeOf has to be a field for which PluSectionFieldRange
    // knows a range, or the constructor throws.
    auto ranged = [&](const QString& label, const QString& field, const QString& rangeOf) {
        const tEcrFieldRange range = sharp::PluSectionFieldRange(rangeOf).value();
        return f.number(label, field, range.low, range.high, range.places);
    };
    // These combos get no separate values, so an item's place in its list is what counts. Entry
    // type 2, the default for a new item, is "Preset". Items may not be reordered: Price Shift
    // begins with "Enable" while Scale begins with "Inhibit".
    auto listed = [&](const QString& label, const QString& field, const QStringList& items) {
        return ui::indexComboField(label, f.column(field), items).onPage(kPage520Main);
    };
    const QStringList& types = pluTypes520();
    // Type is given its texts as values too, so the table stores "UPC_A" and not a position. The
    // order of this vector is the order of the boxes on a page.
    std::vector<ui::FieldDescriptor> fields{
        ui::comboField(QStringLiteral("Type"), f.column(kType520), types, QVariantList(types.begin(), types.end()))
            .onPage(kPage520Main),
        f.number(QStringLiteral("Associated Dept"), QStringLiteral("Department")).onPage(kPage520Main),
        listed(QStringLiteral("Amt Entry Type"), QStringLiteral("Amt Entry Type"),
               {QStringLiteral("Inhibit"), QStringLiteral("Open"), QStringLiteral("Preset"),
                QStringLiteral("Open And Preset")}),
        listed(QStringLiteral("Price Shift"), QStringLiteral("Price Shift"),
               {QStringLiteral("Enable"), QStringLiteral("Inhibit"), QStringLiteral("Compulsory")}),
        listed(QStringLiteral("Scale"), QStringLiteral("Scale"),
               {QStringLiteral("Inhibit"), QStringLiteral("Enable"), QStringLiteral("Compulsory")}),
    };
    for (int i = 1; i <= 6; ++i) {
        // The leading space lets one string complete both the caption and the field name: "Name"
        // and "Price Name" become "Name 3" and "Price Name 3".
        const QString level = QStringLiteral(" %1").arg(i);
        fields.push_back(f.text(QStringLiteral("Name") + level, QStringLiteral("Price Name") + level, 16)
                             .onPage(kPage520Prices));
        fields.push_back(ranged(QStringLiteral("Price") + level, QStringLiteral("Price") + level, QStringLiteral("Price 1"))
                             .onPage(kPage520Prices));
        fields.push_back(f.text(QStringLiteral("KP Text") + level, QStringLiteral("KP Text") + level, 12)
                             .onPage(kPage520Prices));
    }
    // Caption first, field name second. The field name has to match the table exactly, since the
    // column is found by it; the caption can be changed freely.
    const std::pair<const char*, const char*> numbers[] = {
        {"Mix Match Tbl", "Mix Match Tbl Num"}, {"Tare Table Num", "Tare Tbl Num"}, {"Condiment Tbl", "Condiment Tbl Num"},
        {"Age Limit", "Age Limit"},             {"Commission", "Commission"},       {"Base Qty", "Base Qty"},
        {"Group 1", "Group 1"},                 {"Group 2", "Group 2"},             {"Group 3", "Group 3"},
    };
    for (const auto& [label, field] : numbers)
        fields.push_back(f.number(QString::fromLatin1(label), QString::fromLatin1(field)).onPage(kPage520More));
    fields.push_back(f.number(QStringLiteral("CVM Character"), QStringLiteral("CVM Character"), 0, 255).onPage(kPage520More));
    fields.push_back(ranged(QStringLiteral("Stock"), QStringLiteral("Stock"), QStringLiteral("Stock")).onPage(kPage520More));
    // The caption has a space before the digit and the field name has none: "Taxable 2" edits
    // "Taxable2".
    for (int i = 1; i <= 4; ++i)
        fields.push_back(f.check(QStringLiteral("Taxable %1").arg(i), QStringLiteral("Taxable%1").arg(i)).onPage(kPage520Flags));
    // Several captions differ from their fields: "Negative" edits Sign and "Food Stamp" edits FS.
    const std::pair<const char*, const char*> checks[] = {
        {"Food Stamp", "FS"},
        {"Record Delete", "Record Delete"},
        {"Negative", "Sign"},
        {"Condiment Type", "Condiment Type"},
        {"Condiment Entry Compulsory", "Condiment Entry"},
        {"Link PLU", "Link PLU"},
        {"Set PLU", "Set PLU"},
        {"KP1 Print", "KP1"},
        {"KP2 Print", "KP2"},
        {"Chit Receipt", "Chit"},
    };
    for (const auto& [label, field] : checks)
        fields.push_back(f.check(QString::fromLatin1(label), QString::fromLatin1(field)).onPage(kPage520Flags));
    // The editors are made from this list, so the lookups by column further down have to come
    // after it.
    setFields(std::move(fields));

    const std::pair<const char*, const char*> names[] = {
        {"cbxType", "Type"},      {"cbxAmtEntryType", "Amt Entry Type"}, {"cbxPriceShift", "Price Shift"},
        {"cbxScale", "Scale"},    {"chkSign", "Sign"},                   {"chkCondType", "Condiment Type"},
        {"chkCondEntry", "Condiment Entry"}, {"chkRecordDelete", "Record Delete"},
    };
    // Gives some of the editors fixed object names by which they can be found. Each field named
    // here must be among the descriptors above.
    for (const auto& [name, field] : names)
        fieldForm()->editor(f.column(QString::fromLatin1(field)))->setObjectName(QString::fromLatin1(name));
    // applyType and CheckRow use this pointer without a test. The cast gives null for any other
    // widget, so Type has to remain a combo box.
    m_cbxType = qobject_cast<QComboBox*>(fieldForm()->editor(f.column(kType520)));
    m_chkRecordDelete = fieldForm()->editor(f.column(QStringLiteral("Record Delete")));
    // activated is sent when the user picks an item, not when code sets the index. Showing another
    // row therefore does not reach applyType this way, and RowShown calls it directly.
    connect(m_cbxType, &QComboBox::activated, this, &TFrmEcrPrgSharp520Plu::applyType);
}

// The base goes first: applyType reads the Type and the number from the editors, which must
// already show the new row.
void TFrmEcrPrgSharp520Plu::RowShown()
{
    TFrmEcrPrgSharp750Plu::RowShown();
    applyType();
}

void TFrmEcrPrgSharp520Plu::applyType()
{
    // A PLU is taken off the register otherwise; a code of the other types is deleted this way.
    m_chkRecordDelete->setVisible(m_cbxType->currentIndex() != 0);
    // An index of -1 means the row has no known Type. Record Delete is then visible, since -1 is
    // not 0, and an empty type text goes into the length lookup.
    const QString type = m_cbxType->currentIndex() < 0 ? QString() : m_cbxType->currentText();
    // A stored number longer than its type allows is shown whole (OK refuses it), never cut.
    const int length = std::max<int>(sharp::ItemTypeDigits(type).value_or(kAnyTypeLength520),
                                     int(edtPLUCode()->text().size()));
    // If the Type allows 8 digits and the box holds 12, the length is 12. It stays so while the
    // user shortens the number, until a Type is picked or a row is shown again.
    edtPLUCode()->setMaxLength(length);
}

// Returning false keeps the row from being accepted, after a message has said why. Type is tested
// first because the number can only be judged against one.
bool TFrmEcrPrgSharp520Plu::CheckRow()
{
    if (m_cbxType->currentIndex() < 0) {
        ui::prompter().information(QStringLiteral("You must have a Type"));
        return false;
    }
    // A number its Type cannot carry would reach the register as another item.
    try {
        (void)sharp::ItemNumberDigits(edtPLUCode()->AsInteger(), m_cbxType->currentText());
    } catch (const EConvertError& e) {
        ui::prompter().information(QString::fromUtf8(e.what()));
        return false;
    }
    // The digits made above are thrown away; the call is there for its EConvertError. Another kind
    // of exception is not caught and goes on to the caller.
    return true;
}

// --- Sale-list forms -------------------------------------------------------------------------------

TfrmEcrPrgSharp520PLUSale::TfrmEcrPrgSharp520PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TfrmEcrPrgSharp750PLUSale(AOwner, Prg, Table, Source, "tEcrPrgSharp520PLU", false, sharp::kSaleItemLines,
                                SaleSearch::PickerIndexes)
{
}

TfrmEcrPrgSharp520DynUPCSale::TfrmEcrPrgSharp520DynUPCSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TfrmEcrPrgSharp750PLUSale(AOwner, Prg, Table, Source, "tEcrPrgSharp520DynUpc", false, sharp::kSaleItemLines,
                                SaleSearch::PickerIndexes)
{
}

// The texts are the keys by which the forms are asked for, so they have to equal the class names.
// The defaults dialog is absent because UserFillDefaults makes it directly.
void registerSharp520PluForms()
{
    registerMaintenanceForm<TfrmEcrPrgSharp520PluGrd>(QStringLiteral("TfrmEcrPrgSharp520PluGrd"));
    registerMaintenanceForm<TFrmEcrPrgSharp520Plu>(QStringLiteral("TFrmEcrPrgSharp520Plu"));
    registerMaintenanceForm<TfrmEcrPrgSharp520PLUSale>(QStringLiteral("TfrmEcrPrgSharp520PLUSale"));
    registerMaintenanceForm<TfrmEcrPrgSharp520DynUPCSale>(QStringLiteral("TfrmEcrPrgSharp520DynUPCSale"));
}
