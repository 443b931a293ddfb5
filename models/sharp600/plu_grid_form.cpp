/*
 * Gives the PLU grid its starting values, its lists of defaults and tested fields, its search and
 * its two long operations, Verify and Print Barcodes. New rows and both lists come from free
 * functions in sharp600, which the form's overrides pass on to the base grid. Verify and Print
 * Barcodes both post the row in hand first and then walk the rows by moving the model's current
 * row, since the fields are read from the table at that row. The mouse filter shares one flag with
 * Print Barcodes, which tells a row the user picked from one that is merely current.
 */
#include "models/sharp600/plu_grid_form.h"

#include "core/settings/settings_file.h"
#include "models/common/plu_files.h"
#include "models/common/date_stamps.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QMouseEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>

#include <algorithm>
#include <set>
#include <utility>

namespace {

const QString kPluNum600 = QStringLiteral("PLU Num");
const QString kType600 = QStringLiteral("Type");
const QString kIndex600 = QStringLiteral("Index");

// The five kinds of item and the first number too long for each.
struct ItemKind600
{
    const char* type;
    // An exclusive bound: a PLU of 99999 passes and 100000 does not. Only the size is bounded, so
    // a number with fewer digits than its kind usually has still passes.
    qint64 tooLong;
};
constexpr ItemKind600 kItemKinds600[] = {{"PLU", 100000LL},
                                         {"EAN_13", 10000000000000LL},
                                         {"EAN_8", 100000000LL},
                                         {"UPC_A", 1000000000000LL},
                                         {"UPC_E", 1000000LL}};

// Null and empty text both count as blank. A stored 0 or false does not, because its text is "0"
// or "false", so a field filled with a zero default passes Verify.
bool isBlank600(const db::Table& table, const QString& field)
{
    const QVariant value = table.value(field);
    return value.isNull() || value.toString().isEmpty();
}

// What Verify says of a blank field; two of the messages name their field in the register's
// own older words.
QString blankMessage600(const QString& field)
{
    if (field == QLatin1String("Key Data"))
        return QStringLiteral("Field Key Date is blank");
    if (field == QLatin1String("Minimum Stock"))
        return QStringLiteral("Field MinimumStock is blank");
    return QStringLiteral("Field %1 is blank").arg(field);
}

QString typeMismatch600(const char* type)
{
    const QString name = QString::fromLatin1(type);
    return QStringLiteral("This file will not send correctly because there is a %1 type mismatch.  Please check the "
                          "type with the %1 number before sending!")
        .arg(name);
}

} // namespace

namespace sharp600 {

// Expects a table ready to take a new record. The values are set in two steps: the full set first,
// then, when the register's defaults are not wanted, most of it is blanked again.
void PluNewRow(db::Table& table, bool registerDefaults)
{
    // Counted before the new record is begun, so the pending row cannot affect "Index": 12 rows
    // give 13.
    const qint64 rows = table.recordCount();
    TFrmEcrPrgMnt::tblToUseNewRecord(table);
    table.setValue(kIndex600, rows + 1);
    table.setValue(kType600, QStringLiteral("PLU"));
    // Read back from the row, so the number must be in place before the name is made. The same
    // text then serves the first price name and the six kitchen-printer texts.
    const QString name = sharp::ShortPluName(table.value(kPluNum600).toLongLong());
    table.setValue(QStringLiteral("Price Name 1"), name);
    for (int i = 1; i <= 6; ++i)
        table.setValue(QStringLiteral("KP Text %1").arg(i), name);
    table.setValue(QStringLiteral("Department"), 1);
    table.setValue(QStringLiteral("Amt Entry Type"), 2);
    table.setValue(QStringLiteral("Zero Price 1"), true);
    if (registerDefaults)
        return;
    // Wipes what was set above as well, "Type", "Index" and the names included. The number and the
    // date stamps are skipped, so they keep what they held when the record was begun.
    const QStringList& dates = sharp::DateStamps::Fields();
    for (const db::FieldDef& field : table.def().fields)
        if (field.name != kPluNum600 && !dates.contains(field.name))
            table.setValue(field.name, QVariant());
}

// An entry either carries a fixed value or, with an empty value, names a way to work the value out
// for each row. The order of the list therefore matters for the worked-out entries.
std::vector<sharp::PluFillDefault> RegisterPluDefaults()
{
    using sharp::PluFillDefault;
    // The number first: the Type and names after it use it.
    std::vector<PluFillDefault> defaults = {{kPluNum600, QVariant(), PluFillDefault::Name::NextNumber},
                                            {kType600, QVariant(), PluFillDefault::Name::ItemType},
                                            {kIndex600, 0},
                                            {QStringLiteral("Price Name 1"), QVariant(), PluFillDefault::Name::ItemName}};
    // Both 0 and false are real values to isBlank600, so these entries leave nothing for Verify to
    // report in the fields they fill.
    auto zero = [&](const QString& field) { defaults.push_back({field, 0}); };
    auto off = [&](const QString& field) { defaults.push_back({field, false}); };
    for (int i = 1; i <= 6; ++i)
        zero(QStringLiteral("Price %1").arg(i));
    for (const char* field : {"Commission", "Scale", "Tare Tbl Num", "Price Shift", "Coupon PLU", "Condiment Tbl Num",
                              "Link PLU", "Set Link Tbl Num", "Mix Match Tbl Num", "Base Qty", "Priority Grp",
                              "Age Limit", "Key Data", "Last Modified", "Minimum Stock", "Stock", "CVM Character"})
        zero(QString::fromLatin1(field));
    for (int i = 1; i <= 3; ++i) {
        zero(QStringLiteral("Group %1").arg(i));
        zero(QStringLiteral("Output KP Num %1").arg(i));
        off(QStringLiteral("Grp Disc%1").arg(i));
    }
    defaults.push_back({QStringLiteral("Department"), 1});
    defaults.push_back({QStringLiteral("Amt Entry Type"), 2});
    // Only the first price level allows a zero price; the loop below switches levels 2 to 6 off.
    defaults.push_back({QStringLiteral("Zero Price 1"), true});
    for (int i = 2; i <= 6; ++i)
        off(QStringLiteral("Zero Price %1").arg(i));
    for (int i = 1; i <= 4; ++i)
        off(QStringLiteral("Taxable%1").arg(i));
    for (const char* field : {"Repeat Round", "Record Delete", "FS", "Sign", "Condiment Type", "Condiment Entry",
                              "Modified Output", "Print Receipt"})
        off(QString::fromLatin1(field));
    for (int i = 1; i <= 6; ++i)
        defaults.push_back({QStringLiteral("KP Text %1").arg(i), QVariant(), PluFillDefault::Name::ShortName});
    return defaults;
}

// The order decides which message the user sees, as Verify stops at the first blank field other
// than "Price 1". "Type" is absent because verifyItems has already refused a blank one, and the
// kitchen-printer texts and price names 2 to 6 may stay blank. A name added here must be a field
// of the table.
QStringList VerifiedPluFields()
{
    QStringList fields = {kPluNum600, kIndex600, QStringLiteral("Price Name 1"), QStringLiteral("Price 1"),
                          QStringLiteral("Department"), QStringLiteral("Amt Entry Type"), QStringLiteral("Repeat Round")};
    for (int i = 1; i <= 4; ++i)
        fields << QStringLiteral("Taxable%1").arg(i);
    for (const char* field : {"FS", "Sign", "Commission", "Scale", "Tare Tbl Num", "Price Shift", "Coupon PLU",
                              "Condiment Type", "Condiment Entry", "Condiment Tbl Num", "Link PLU"})
        fields << QString::fromLatin1(field);
    for (int i = 1; i <= 6; ++i)
        fields << QStringLiteral("Zero Price %1").arg(i);
    fields << QStringLiteral("Set Link Tbl Num") << QStringLiteral("Mix Match Tbl Num") << QStringLiteral("Base Qty");
    for (int i = 1; i <= 3; ++i)
        fields << QStringLiteral("Group %1").arg(i);
    fields << QStringLiteral("Priority Grp") << QStringLiteral("Modified Output") << QStringLiteral("Print Receipt");
    for (int i = 1; i <= 3; ++i)
        fields << QStringLiteral("Output KP Num %1").arg(i);
    for (int i = 1; i <= 3; ++i)
        fields << QStringLiteral("Grp Disc%1").arg(i);
    fields << QStringLiteral("Age Limit") << QStringLiteral("Key Data");
    for (int i = 2; i <= 6; ++i)
        fields << QStringLiteral("Price %1").arg(i);
    fields << QStringLiteral("Minimum Stock") << QStringLiteral("Stock") << QStringLiteral("CVM Character");
    return fields;
}

} // namespace sharp600

// --- Defaults form -------------------------------------------------------------------------------

TfrmEcrPrgSharp600FillPLU::TfrmEcrPrgSharp600FillPLU(const tEcrPrg* prg, QWidget* parent)
    : TfrmEcrPrgSharp750FillPLU(parent, prg, PluFields::Sharp600)
{
    setWindowTitle(QStringLiteral("User Defined Defaults"));
}

// --- Grid ----------------------------------------------------------------------------------------

TfrmEcrPrgSharp600PluGrd::TfrmEcrPrgSharp600PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TfrmEcrPrgSharp3300PluGrd(AOwner, Prg, Table, Source)
{
    m_btnPrintBarcodes = addPanelButton(PnlCtrl(), QStringLiteral("btnPrintBarcodes"), QStringLiteral("Print Barcodes"));
    connect(m_btnPrintBarcodes, &QPushButton::clicked, this, &TfrmEcrPrgSharp600PluGrd::btnPrintBarcodesClick);
    // After the base's copy, which carries the copied row's "Index".
    connect(btnCopy(), &QPushButton::clicked, this, &TfrmEcrPrgSharp600PluGrd::renumberCopy);
    // Ctrl-click adds a row, Shift-click the rows between in the grid's order: what Print
    // Barcodes writes.
    DBGrid1()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Qt delivers mouse presses in an item view to its viewport, so a filter on the grid itself
    // would not see the clicks.
    DBGrid1()->viewport()->installEventFilter(this);

    // The kinds are added in the order of kItemKinds600 and "PLU" comes first, so it is the kind
    // searched for until the user picks another.
    m_cbxType = new QComboBox(rgpSearchBy());
    m_cbxType->setObjectName(QStringLiteral("cbxType"));
    for (const ItemKind600& kind : kItemKinds600)
        m_cbxType->addItem(QString::fromLatin1(kind.type));
    rgpSearchBy()->layout()->addWidget(new QLabel(kType600, rgpSearchBy()));
    rgpSearchBy()->layout()->addWidget(m_cbxType);
}

// Notes the modifier keys of each press in the grid and passes the event on, so selection works as
// usual. A plain click after a Ctrl-click clears the flag again. Selecting by keyboard does not
// change it.
bool TfrmEcrPrgSharp600PluGrd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const Qt::KeyboardModifiers held = static_cast<QMouseEvent*>(event)->modifiers();
        m_rowsChosen = (held & (Qt::ControlModifier | Qt::ShiftModifier)) != 0;
    }
    return TfrmEcrPrgSharp3300PluGrd::eventFilter(watched, event);
}

void TfrmEcrPrgSharp600PluGrd::FormActivate()
{
    // Must be read before the base runs: an empty group is what marks the first activation. On
    // later ones the entries have already been adjusted.
    const bool first = searchItems()->buttons().isEmpty();
    TfrmEcrPrgSharp3300PluGrd::FormActivate();
    if (!first)
        return;
    const db::TableDef& def = tblToUse().def();
    // A button's id is the position of its index in the table definition, so button 0 stands for
    // the key only when the primary index is also at 0.
    if (QAbstractButton* key = searchItems()->button(0); key != nullptr && def.primaryIndex() == 0)
        key->setText(QStringLiteral("PLU NUM, Type"));
    for (QAbstractButton* item : searchItems()->buttons()) {
        if (item->text() == kIndex600) {
            // Taking a button out of the group leaves the ids of the others as they were, so
            // btnSearchClick can still use an id as a position in the index list. The loop ends
            // here because the entry has just been deleted.
            searchItems()->removeButton(item);
            delete item;
            break;
        }
    }
}

// Turns the chosen entry into fields and values for one locate call. The checked id is -1 when no
// entry is chosen, and then nothing is searched.
void TfrmEcrPrgSharp600PluGrd::btnSearchClick()
{
    const int item = searchItems()->checkedId();
    const std::vector<db::IndexDef>& indexes = tblToUse().def().indexes;
    if (item < 0 || item >= int(indexes.size()))
        return;
    // An index over two fields becomes one name joined by a semicolon, such as "PLU Num;Type", so
    // it matches neither of the single names tested below and falls to the number search.
    const QString entry = indexes[size_t(item)].fields.join(QLatin1Char(';'));
    const QString value = edtSearchValue()->text().trimmed();
    const QString type = m_cbxType->currentText();
    QStringList fields;
    QVariantList values;
    db::LocateOptions options;
    // A Type search takes its value from the list and ignores the text box; a name search takes
    // the text. Both match beginnings regardless of case, so "col" finds "Cola". An empty name is
    // not refused here.
    if (entry == kType600 || entry == QLatin1String("Price Name 1")) {
        fields = {entry};
        values = {entry == kType600 ? type : value};
        options = {.partial = true, .caseInsensitive = true};
    } else {
        const QString advice = QStringLiteral("\n\r\n\rYou must enter a valid PLU Num");
        if (value.isEmpty()) {
            ui::prompter().information(QStringLiteral("No Search Criteria!") + advice);
            return;
        }
        bool isNumber = false;
        const qint64 number = value.toLongLong(&isNumber);
        if (!isNumber) {
            ui::prompter().information(QStringLiteral("Invalid PLU Num!") + advice);
            return;
        }
        // The options stay at their defaults, so the number is not matched by its beginning. "PLU
        // Num" alone finds the number under whichever Type comes first; another entry adds the
        // Type shown in the list, which tells PLU 12345 from UPC_E 12345.
        fields = {kPluNum600};
        values = {number};
        if (entry != kPluNum600) {
            fields << kType600;
            values << type;
        }
    }
    try {
        if (!dtsToUse()->locate(fields, values, options))
            ui::prompter().information(QStringLiteral("Item not found"));
    } catch (const db::Error& e) {
        ui::prompter().error(e.text());
    }
}

void TfrmEcrPrgSharp600PluGrd::NewPluRow(db::Table& table, bool registerDefaults) const
{
    sharp600::PluNewRow(table, registerDefaults);
}

QStringList TfrmEcrPrgSharp600PluGrd::VerifiedFields() const
{
    return sharp600::VerifiedPluFields();
}

std::vector<sharp::PluFillDefault> TfrmEcrPrgSharp600PluGrd::RegisterFillDefaults() const
{
    return sharp600::RegisterPluDefaults();
}

std::optional<std::vector<sharp::PluFillDefault>> TfrmEcrPrgSharp600PluGrd::UserFillDefaults()
{
    TfrmEcrPrgSharp600FillPLU form(EcrPrg(), this);
    // No value means the dialog was not accepted, which the caller can tell apart from a list of
    // defaults.
    if (!form.run())
        return std::nullopt;
    return form.Defaults();
}

QString TfrmEcrPrgSharp600PluGrd::FillCompleteText() const
{
    return QStringLiteral("Fill Blanks operation complete.");
}

void TfrmEcrPrgSharp600PluGrd::WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const
{
    sharp::WritePluListing(table, layout, headers, out);
}

std::optional<QString> TfrmEcrPrgSharp600PluGrd::RefusedListingLayout(int layout) const
{
    // The layout counts from zero: 0 is "Item Listing 1" and 5 is "Item Listing 6".
    if (layout >= 0 && layout <= 5)
        return std::nullopt;
    return QStringLiteral("The listing layout %1 is unknown: choose one of Item Listing 1 to 6 in the preferences")
        .arg(layout);
}

// Runs after the base's handler for the same button, because Qt calls slots in the order they were
// connected. It acts only while a new row is being edited, so a copy that did not begin one leaves
// the current row's "Index" alone.
void TfrmEcrPrgSharp600PluGrd::renumberCopy()
{
    ui::TableModel* model = dtsToUse();
    if (!model->isEditing() || tblToUse().state() != db::RowState::Insert)
        return;
    model->setData(model->index(model->currentRow(), model->column(kIndex600)), tblToUse().recordCount() + 1);
}

// Needs every row fetched beforehand, since it walks only the rows the model holds. The tests run
// in a fixed order, Type, size, repeat, because the size limit depends on the Type found.
bool TfrmEcrPrgSharp600PluGrd::verifyItems()
{
    ui::TableModel* model = dtsToUse();
    // Every item of one number and Type, wherever it lies: neighbours alone let a third row of
    // another Type hide a repeat.
    std::set<std::pair<qint64, QString>> items;
    for (int row = 0; row < model->rowCount(); ++row) {
        // Moves the table to this row before its fields are read. It also leaves the grid on the
        // faulty row when a test below returns.
        model->setCurrentRow(row);
        const db::Table& table = tblToUse();
        const qint64 number = table.value(kPluNum600).toLongLong();
        const QString type = table.value(kType600).toString();
        const ItemKind600* kind = nullptr;
        // The match is exact and case counts, so a blank Type, or "ean_8" for "EAN_8", leaves kind
        // null.
        for (const ItemKind600& known : kItemKinds600)
            if (type == QLatin1String(known.type))
                kind = &known;
        if (kind == nullptr) {
            ui::prompter().information(
                QStringLiteral("This file will not send correctly because not all PLUs have a correct type.  Please "
                               "fill in all PLU types before sending!"));
            return false;
        }
        // An EAN_8 of 12345678 is below 100000000 and passes; 123456789 is refused.
        if (number >= kind->tooLong) {
            ui::prompter().information(typeMismatch600(kind->type));
            return false;
        }
        // The insert fails only when both number and Type are already there: 12345 as PLU and
        // 12345 as UPC_E are two items, while a second PLU 12345 is a repeat.
        if (!items.insert({number, type}).second) {
            ui::prompter().information(
                QStringLiteral("This file will not send correctly because There is a duplicate PLU/UPC.  Please "
                               "remove/change duplicate before sending!"));
            return false;
        }
    }
    return true;
}

void TfrmEcrPrgSharp600PluGrd::btnVerifyClick()
{
    // A row still being edited is stored first, so the checks see its new values; if it cannot be
    // stored, nothing is checked.
    if (!PostRow())
        return;
    ui::TableModel* model = dtsToUse();
    // By number: the grid stays so ordered afterwards.
    model->setIndexName(kPluNum600);
    // Without this the row count could cover only the rows loaded so far, and later rows would go
    // unchecked.
    model->fetchAll();
    if (model->rowCount() == 0) {
        ui::prompter().information(QStringLiteral("No PLUs to verify"));
        return;
    }
    if (!verifyItems())
        return;
    const QStringList fields = VerifiedFields();
    // Keeps the closing message from claiming success after a missing first price. If row 3 lacks
    // "Price 1" and row 5 "Department", the user gets two messages and the check ends on row 5.
    bool reported = false;
    for (int row = 0; row < model->rowCount(); ++row) {
        model->setCurrentRow(row);
        for (const QString& field : fields) {
            if (!isBlank600(tblToUse(), field))
                continue;
            ui::prompter().information(blankMessage600(field));
            reported = true;
            // A missing first price is only reported: the register takes the item at 0.
            if (field != QLatin1String("Price 1"))
                return;
        }
    }
    if (!reported)
        ui::prompter().information(QStringLiteral("All fields are verified."));
}

void TfrmEcrPrgSharp600PluGrd::btnPrintBarcodesClick()
{
    if (!PostRow())
        return;
    const QString program = settings::GetBarcodeProgramPath();
    const QString target = sharp::BarcodeHandOffPath(program);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so leaving
    // before that keeps an earlier hand-off file whole.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        ui::prompter().error(QStringLiteral("Cannot create file %1: %2").arg(target, file.errorString()));
        return;
    }
    ui::TableModel* model = dtsToUse();
    // A plain click selects the row it makes current: one row is a choice only when picked
    // with Ctrl or Shift.
    std::vector<int> rows;
    // The selection lists cells, so a row selected across several columns appears several times;
    // each row number is kept once, or its label line would be written repeatedly.
    for (const QModelIndex& cell : DBGrid1()->selectionModel()->selectedIndexes())
        if (std::find(rows.begin(), rows.end(), cell.row()) == rows.end())
            rows.push_back(cell.row());
    if (rows.size() == 1 && !m_rowsChosen)
        rows.clear();
    if (rows.empty()) {
        // A second table object reads all the rows, so the grid's current row stays put. It takes
        // over the grid's index to write them in the order shown.
        db::Table reader(model->database(), tblToUse().name());
        reader.open();
        reader.setIndexName(tblToUse().indexName());
        sharp::WriteBarcodeHandOff(reader, file);
    } else {
        // The selection comes in no particular order, and sorting gives the order seen in the
        // grid. The row numbers were collected beforehand because the loop moves the current row,
        // which ends on the last one written.
        std::sort(rows.begin(), rows.end());
        for (int row : rows) {
            model->setCurrentRow(row);
            file.write(sharp::BarcodeLine(tblToUse()));
        }
    }
    // Must succeed before the label program starts, because only then does the target hold the new
    // lines.
    if (!file.commit()) {
        ui::prompter().error(QStringLiteral("Cannot write file %1: %2").arg(target, file.errorString()));
        return;
    }
    // The label program reports its own troubles.
    sharp::StartBarcodeProgram(program, target);
}

void registerSharp600PluGrid()
{
    registerMaintenanceForm<TfrmEcrPrgSharp600PluGrd>(QStringLiteral("TfrmEcrPrgSharp600PluGrd"));
}
