/*
 * Runs the grid in which PLU records are edited, and builds the printed listing of the same table.
 * The grid's buttons share one pattern: the row being edited is posted through PostRow first, and
 * a refusal there ends the action before the table is read or filled. Wording, field names,
 * defaults and export layouts come from virtual hooks, so a derived grid changes those while the
 * click handlers keep the order of steps. The number and name boxes mirror the current row and are
 * refreshed from the model's signals. DateStamps holds a callback that gives new rows their
 * starting values.
 */
#include "models/sharp750/plu_grid_form.h"

#include "core/settings/settings_file.h"
#include "editing/zelkor_edit.h"
#include "models/common/date_stamps.h"
#include "models/common/plu_fill.h"
#include "models/sharp750/plu_fill_forms.h"
#include "models/common/plu_files.h"
#include "models/common/record_layout.h"
#include "models/common/table_form_fields.h"
#include "platform/base/codepage.h"
#include "platform/base/decimal.h"
#include "platform/base/locale_profile.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/report/report.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>

namespace {

const QString kPluNum = QStringLiteral("PLU Num");
const QString kName = QStringLiteral("Price Name 1");
const QString kSharpExport = QStringLiteral("SharpExport");

// The fields Verify wants filled, in the order it tests them.
QStringList verifiedFields()
{
    // The order matters to the user, because Verify stops at the first blank field and names it.
    // The number field is not in the list, since Verify tests it separately for being at least 1.
    QStringList fields = {kName, QStringLiteral("Price 1"), QStringLiteral("Department"), QStringLiteral("Amt Entry Type")};
    for (int i = 1; i <= 4; ++i)
        fields << QStringLiteral("Taxable%1").arg(i);
    fields << QStringLiteral("Commission") << QStringLiteral("Scale") << QStringLiteral("Tare Tbl Num");
    for (int i = 1; i <= 9; ++i)
        fields << QStringLiteral("Enabled Item%1").arg(i);
    fields << QStringLiteral("Enabled Item Percent") << QStringLiteral("Sign") << QStringLiteral("Price Shift")
           << QStringLiteral("Coupon PLU") << QStringLiteral("Condiment Type") << QStringLiteral("Condiment Entry")
           << QStringLiteral("Condiment Tbl Num") << QStringLiteral("Menu Type") << QStringLiteral("Set Link Tbl Num")
           << QStringLiteral("Mix Match Tbl Num") << QStringLiteral("Base Qty");
    for (int i = 1; i <= 5; ++i)
        fields << QStringLiteral("Recipe Tbl %1").arg(i);
    for (int i = 1; i <= 3; ++i)
        fields << QStringLiteral("Hourly Grp %1").arg(i);
    for (int i = 1; i <= 3; ++i)
        fields << QStringLiteral("Group %1").arg(i);
    fields << QStringLiteral("Priority Grp") << QStringLiteral("Modified Output") << QStringLiteral("CHIT Receipt")
           << QStringLiteral("Output KP Num 1") << QStringLiteral("Output KP Num 2") << QStringLiteral("CVM CTRL CHAR");
    // Starts at 2 because "Price 1" is already in the opening list.
    for (int i = 2; i <= 5; ++i)
        fields << QStringLiteral("Price %1").arg(i);
    fields << QStringLiteral("Minimum Stock") << QStringLiteral("Stock");
    return fields;
}

// The setting is looked up on each call, and the grid calls this once per new row, so no value is
// held in the form between rows.
bool registerDefaultsForNewPlus()
{
    return settings::OpenSettingsFile(kSharpExport)
        ->readBool(QStringLiteral("Default"), settings::kRegisterDefaultsForNewItems);
}

} // namespace

namespace sharp750 {

// Works in layers: the base form's new-record values come first, then the PLU values over them,
// and last, when the register's defaults are not wanted, a sweep that blanks a range of fields
// again. The base values outside that range therefore survive in both cases.
void PluGridNewRow(db::Table& table, bool registerDefaults)
{
    TFrmEcrPrgMnt::tblToUseNewRecord(table);
    // The name is derived from the number already in the row, so the number has to be set before
    // this line. A null number counts as 0.
    table.setValue(kName, sharp::RegisterPluName(table.value(kPluNum).toLongLong()));
    table.setValue(QStringLiteral("Department"), 1);
    table.setValue(QStringLiteral("Amt Entry Type"), 2);
    for (int i = 1; i <= 9; ++i)
        table.setValue(QStringLiteral("Enabled Item%1").arg(i), true);
    table.setValue(QStringLiteral("Enabled Item Percent"), true);
    if (registerDefaults)
        return;
    const db::TableDef& def = table.def();
    // The sweep goes by field position, from the name field to "Stock", both included. A field
    // moved into or out of that stretch of the table definition changes what a new row keeps.
    const int stock = table.fieldIndex(QStringLiteral("Stock"));
    // The test for i >= 0 means a negative index for the name field blanks nothing instead of
    // indexing outside the field list.
    for (int i = table.fieldIndex(kName); i >= 0 && i <= stock; ++i)
        table.setValue(def.fields[size_t(i)].name, QVariant());
}

} // namespace sharp750

// --- TfrmEcrPrgSharp750PluGrd ------------------------------------------------------------------------

TfrmEcrPrgSharp750PluGrd::TfrmEcrPrgSharp750PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TfrmEcrPrgSharp750PluGrd(AOwner, Prg, Table, Source, sharp::DateStamps::Deleted::Now)
{
}

// The callback given to DateStamps calls NewPluRow virtually, so a derived grid's override is used
// once that grid is fully constructed. It captures this, which holds because the form owns
// m_stamps. As the last member declared, m_stamps is also the first one destroyed, while m_fields
// and the pointers still exist.
TfrmEcrPrgSharp750PluGrd::TfrmEcrPrgSharp750PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source, sharp::DateStamps::Deleted deleted,
                                                   const ItemFields& fields)
    : TFrmEcrPrgMntGrd(AOwner, Prg, Table, Source)
    , m_fields(fields)
    , m_stamps(std::make_unique<sharp::DateStamps>(
          Table, *dtsToUse(), [this](db::Table& table) { NewPluRow(table, registerDefaultsForNewPlus()); }, deleted))
{
    m_btnInvtExp = addPanelButton(PnlCtrl(), QStringLiteral("btnInvtExp"), QStringLiteral("Listing Export"));
    m_btnVerify = addPanelButton(PnlCtrl(), QStringLiteral("btnVerify"), QStringLiteral("Verify"));
    m_btnVerify->setToolTip(QStringLiteral("This button checks for incorrect PLU Fields"));
    m_btnFillBlanks = addPanelButton(PnlCtrl(), QStringLiteral("btnFillBlanks"), QStringLiteral("Fill Blanks"));
    m_btnFillBlanks->setToolTip(QStringLiteral("This button fills in blank PLU Fields with default values"));

    // The strip's labels are the field names themselves, taken from m_fields, so a grid over
    // differently named items is labelled to match without further code.
    auto* plu = new QFrame(this);
    auto* row = new QHBoxLayout(plu);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(m_fields.number, plu));
    m_edtPLU = new TZelkorEdit(plu);
    m_edtPLU->setObjectName(QStringLiteral("edtPLU"));
    m_edtPLU->SetDataType(TZelkorEdit::TDataType::DTInteger);
    m_edtPLU->SetEditMask(QStringLiteral("000000"));
    m_edtPLU->SetRangeLow(QStringLiteral("0"));
    m_edtPLU->SetRangeHigh(QStringLiteral("999999"));
    m_edtPLU->setMaxLength(7);
    // A display of the current number, as the form defines it.
    m_edtPLU->setEnabled(false);
    row->addWidget(m_edtPLU);
    row->addWidget(new QLabel(m_fields.name, plu));
    m_edtDescriptor = new QLineEdit(plu);
    m_edtDescriptor->setObjectName(QStringLiteral("edtDescriptor"));
    m_edtDescriptor->setEnabled(false);
    row->addWidget(m_edtDescriptor);
    row->addStretch();
    layout()->addWidget(plu);

    connect(m_btnInvtExp, &QPushButton::clicked, this, &TfrmEcrPrgSharp750PluGrd::btnInvtExpClick);
    connect(m_btnVerify, &QPushButton::clicked, this, &TfrmEcrPrgSharp750PluGrd::btnVerifyClick);
    connect(m_btnFillBlanks, &QPushButton::clicked, this, &TfrmEcrPrgSharp750PluGrd::btnFillBlanksClick);
    connect(m_edtPLU, &TZelkorEdit::exited, this, &TfrmEcrPrgSharp750PluGrd::edtPLUExit);
    // Three signals lead to the same refresh: a move to another row, a change of data within a
    // row, and a reset of the whole model. Qt lets the slot take no arguments, so the refresh
    // rereads the current row whatever changed.
    ui::TableModel* model = dtsToUse();
    connect(model, &ui::TableModel::currentRowChanged, this, &TfrmEcrPrgSharp750PluGrd::dtsToUseDataChange);
    connect(model, &QAbstractItemModel::dataChanged, this, &TfrmEcrPrgSharp750PluGrd::dtsToUseDataChange);
    connect(model, &QAbstractItemModel::modelReset, this, &TfrmEcrPrgSharp750PluGrd::dtsToUseDataChange);
}

TfrmEcrPrgSharp750PluGrd::~TfrmEcrPrgSharp750PluGrd() = default;

void TfrmEcrPrgSharp750PluGrd::NewPluRow(db::Table& table, bool registerDefaults) const
{
    sharp750::PluGridNewRow(table, registerDefaults);
}

QStringList TfrmEcrPrgSharp750PluGrd::VerifiedFields() const
{
    return verifiedFields();
}

std::vector<sharp::PluFillDefault> TfrmEcrPrgSharp750PluGrd::RegisterFillDefaults() const
{
    return sharp::RegisterPluDefaults();
}

// An empty optional means the user cancelled, and btnFillBlanksClick then stops before posting or
// filling. It is distinct from an empty list of defaults, which would let the fill go ahead.
std::optional<std::vector<sharp::PluFillDefault>> TfrmEcrPrgSharp750PluGrd::UserFillDefaults()
{
    TfrmEcrPrgSharp750FillPLU form(EcrPrg(), this);
    if (!form.run())
        return std::nullopt;
    return form.Defaults();
}

void TfrmEcrPrgSharp750PluGrd::WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const
{
    sharp::WritePluListing(table, layout, headers, out);
}

// An empty optional accepts the layout. An override that returns text has it shown as an error and
// ends the export.
std::optional<QString> TfrmEcrPrgSharp750PluGrd::RefusedListingLayout(int /*layout*/) const
{
    return std::nullopt;
}

// The constructor connects the signals but does not fill the two boxes, so activation fills them
// itself, after the base class has done its part.
void TfrmEcrPrgSharp750PluGrd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    dtsToUseDataChange();
}

// Reads the table's current record. A null number shows as 0 and a null name as an empty text.
void TfrmEcrPrgSharp750PluGrd::dtsToUseDataChange()
{
    const db::Table& table = tblToUse();
    m_edtPLU->SetAsInteger(table.value(m_fields.number).toLongLong());
    m_edtDescriptor->setText(table.value(m_fields.name).toString());
}

// The order is file name, posting, settings, layout check, then writing. Every early return comes
// before the commit, so an export given up on the way leaves a file already at the target as it
// was.
void TfrmEcrPrgSharp750PluGrd::btnInvtExpClick()
{
    const std::optional<QString> path = ui::prompter().saveFileName(QStringLiteral("Listing Export"), QString(),
                                                                   QStringLiteral("Text File (*.txt);;All Files (*.*)"));
    if (!path.has_value())
        return;
    QString target = *path;
    if (!target.contains(QLatin1Char('.')))
        target += QStringLiteral(".txt");
    // The listing is read through a table object of its own, so changes still pending in the
    // grid's row have to be posted to be included.
    if (!PostRow())
        return;
    const std::unique_ptr<settings::SettingsFile> keys = settings::OpenSettingsFile(kSharpExport);
    const int layout = keys->readInteger(QStringLiteral("ListingIndex"), settings::kListingIndexDefault);
    const bool headers = keys->readBool(QStringLiteral("Headers"), settings::kListingHeadersDefault);
    // Asked before the output is opened, so a refused layout costs the user only the message.
    if (const std::optional<QString> refusal = RefusedListingLayout(layout)) {
        ui::prompter().error(*refusal);
        return;
    }
    // The lines go to a file beside the target, which takes its place only once whole.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        ui::prompter().error(QStringLiteral("Cannot create file %1: %2").arg(target, file.errorString()));
        return;
    }
    // A separate reader walks the records without moving the grid's current row. It takes over the
    // grid's index name, so the lines come in the order the grid is sorted by.
    db::Table reader(dtsToUse()->database(), tblToUse().name());
    reader.open();
    reader.setIndexName(tblToUse().indexName());
    WriteListing(reader, layout, headers, file);
    // commit also returns false when an earlier write to the file failed, so this one test covers
    // the whole of WriteListing. On failure the previous file at the target stays in place.
    if (!file.commit())
        ui::prompter().error(QStringLiteral("Cannot write file %1: %2").arg(target, file.errorString()));
}

// Walks the grid itself instead of a second table, so that returning at a problem leaves the user
// on the offending row. For each row RowRefusal is asked first, then the number is tested, then
// the fields in order. A table without rows passes.
void TfrmEcrPrgSharp750PluGrd::btnVerifyClick()
{
    if (!PostRow())
        return;
    ui::TableModel* model = dtsToUse();
    // The loop is bounded by rowCount, so all rows have to be loaded first; otherwise rows not yet
    // fetched would go unchecked and the table would still be reported as verified.
    model->fetchAll();
    const QStringList fields = VerifiedFields();
    for (int row = 0; row < model->rowCount(); ++row) {
        // This makes tblToUse deliver the row under test, and it is also what leaves the grid
        // standing there when a message ends the check.
        model->setCurrentRow(row);
        const db::Table& table = tblToUse();
        if (const std::optional<QString> refusal = RowRefusal(table)) {
            ui::prompter().information(*refusal);
            return;
        }
        // A null number converts to 0 and is therefore refused here as well.
        if (table.value(m_fields.number).toLongLong() < 1) {
            ui::prompter().information(QStringLiteral("Field ") + m_fields.number +
                                       QStringLiteral(" must be greater than 0"));
            return;
        }
        for (const QString& field : fields) {
            // Blank means null or empty text. A stored 0 gives the text "0" and a false gives
            // "false", so a zero price or an option switched off passes.
            if (table.value(field).toString().isEmpty()) {
                ui::prompter().information(QStringLiteral("Field ") + field + QStringLiteral(" is blank"));
                return;
            }
        }
    }
    ui::prompter().information(VerifiedText());
}

std::optional<QString> TfrmEcrPrgSharp750PluGrd::RowRefusal(const db::Table& /*table*/) const
{
    return std::nullopt;
}

QString TfrmEcrPrgSharp750PluGrd::VerifiedText() const
{
    return QStringLiteral("PLU Table Verified");
}

// Both questions come before PostRow, so cancelling either of them leaves the table and the row
// being edited untouched.
void TfrmEcrPrgSharp750PluGrd::btnFillBlanksClick()
{
    TEcrPrgSharp410PLUFillerOpt options(this);
    if (!options.run())
        return;
    std::vector<sharp::PluFillDefault> defaults;
    if (options.userDefined()) {
        std::optional<std::vector<sharp::PluFillDefault>> chosen = UserFillDefaults();
        if (!chosen.has_value())
            return;
        defaults = std::move(*chosen);
    } else {
        defaults = RegisterFillDefaults();
    }
    // The fill works on the database table, so the edited row is posted first and takes part with
    // its current values.
    if (!PostRow())
        return;
    try {
        sharp::FillPluBlanks(dtsToUse()->database(), tblToUse(), defaults, m_fields.number);
    } catch (const db::Error& e) {
        // The grid is reloaded after a failure too, so that it shows what the table now holds, and
        // this is done before the message appears. Only db::Error is handled here; other
        // exceptions pass on to the caller.
        dtsToUse()->reload();
        ui::prompter().error(e.text());
        return;
    }
    dtsToUse()->reload();
    ui::prompter().information(FillCompleteText());
}

QString TfrmEcrPrgSharp750PluGrd::FillCompleteText() const
{
    return QStringLiteral("Fill Blanks has completed.");
}

// Works in three steps: settle the row being edited, return to the unnamed index, then find the
// number or add a row for it. With 42 in the box and no such PLU, a row is appended and its number
// field set to 42; nothing here posts that row.
void TfrmEcrPrgSharp750PluGrd::edtPLUExit()
{
    ui::TableModel* model = dtsToUse();
    // An edited row with a number above 0 is worth keeping and is posted, and if that fails the
    // user stays on it. With a null, zero or negative number the edit is cancelled, which discards
    // what was typed.
    if (model->isEditing()) {
        if (tblToUse().value(m_fields.number).toLongLong() > 0) {
            if (!PostRow())
                return;
        } else {
            model->cancel();
        }
    }
    // The search choice is kept in step with the cleared index by checking the button with id 0.
    // The group may have no such button, hence the null test.
    if (!tblToUse().indexName().isEmpty()) {
        model->setIndexName({});
        if (QAbstractButton* first = searchItems()->button(0))
            first->setChecked(true);
    }
    const qint64 number = m_edtPLU->AsInteger();
    if (!model->locate({m_fields.number}, {number})) {
        model->appendRow();
        SetNewNumber(number);
    }
}

// Writes to the model's current row, so edtPLUExit must call it straight after appendRow and
// before anything moves the row. The column is looked up by field name, not by a fixed position.
void TfrmEcrPrgSharp750PluGrd::SetNewNumber(qint64 number)
{
    ui::TableModel* model = dtsToUse();
    model->setData(model->index(model->currentRow(), model->column(m_fields.number)), number);
}

// --- Listing -----------------------------------------------------------------------------------------

TfrmEcrPrgSharp750PluQr::TfrmEcrPrgSharp750PluQr(db::Database& database, const QString& tableName,
                                                 const QString& indexName)
    : TFrmEcrPrgMntGrdQr(database, tableName, indexName)
{
    // The widths given below add up to 1900 over 46 columns, so each column added lengthens an
    // already wide line.
    QuickRep().setTitle(QStringLiteral("PLU Listing"));
    QuickRep().pageSetup().orientation = report::Orientation::Landscape;
    addColumn(QStringLiteral("PLU Num"), kPluNum, 44, Qt::AlignRight);
    // The first argument is the caption and the second the table's field name, which has to match
    // exactly: the column "Name 3" reads "Price Name 3".
    for (int i = 1; i <= 5; ++i)
        addColumn(QStringLiteral("Name %1").arg(i), QStringLiteral("Price Name %1").arg(i), 80);
    for (int i = 1; i <= 5; ++i)
        addColumn(QStringLiteral("Price %1").arg(i), QStringLiteral("Price %1").arg(i), 46, Qt::AlignRight);
    addColumn(QStringLiteral("Dept"), QStringLiteral("Department"), 30, Qt::AlignRight);
    addColumn(QStringLiteral("Entry"), QStringLiteral("Amt Entry Type"), 30, Qt::AlignRight);
    // The spacing of the field names differs between groups: "Taxable2" and "Enabled Item2" have
    // no space before the digit, while "Recipe Tbl 2" and "Group 2" do.
    for (int i = 1; i <= 4; ++i)
        addColumn(QStringLiteral("Tax %1").arg(i), QStringLiteral("Taxable%1").arg(i), 32);
    for (int i = 1; i <= 9; ++i)
        addColumn(QStringLiteral("Item %1").arg(i), QStringLiteral("Enabled Item%1").arg(i), 32);
    addColumn(QStringLiteral("Item %"), QStringLiteral("Enabled Item Percent"), 32);
    addColumn(QStringLiteral("Cond Type"), QStringLiteral("Condiment Type"), 40);
    addColumn(QStringLiteral("Cond Entry"), QStringLiteral("Condiment Entry"), 40);
    addColumn(QStringLiteral("Cond Tbl"), QStringLiteral("Condiment Tbl Num"), 36, Qt::AlignRight);
    for (int i = 1; i <= 5; ++i)
        addColumn(QStringLiteral("Recipe %1").arg(i), QStringLiteral("Recipe Tbl %1").arg(i), 38, Qt::AlignRight);
    for (int i = 1; i <= 3; ++i)
        addColumn(QStringLiteral("Hourly %1").arg(i), QStringLiteral("Hourly Grp %1").arg(i), 38, Qt::AlignRight);
    for (int i = 1; i <= 3; ++i)
        addColumn(QStringLiteral("Group %1").arg(i), QStringLiteral("Group %1").arg(i), 38, Qt::AlignRight);
    addColumn(QStringLiteral("KP 1"), QStringLiteral("Output KP Num 1"), 28, Qt::AlignRight);
    addColumn(QStringLiteral("KP 2"), QStringLiteral("Output KP Num 2"), 28, Qt::AlignRight);
    addColumn(QStringLiteral("CVM"), QStringLiteral("CVM CTRL CHAR"), 28, Qt::AlignRight);
    addColumn(QStringLiteral("Stock"), QStringLiteral("Stock"), 50, Qt::AlignRight);
    addColumn(QStringLiteral("Min Stock"), QStringLiteral("Minimum Stock"), 50, Qt::AlignRight);
}

// The strings are the keys under which the classes are found, so they must be the same as the
// names used to ask for them, and this has to run before the first such request.
void registerSharp750PluForms()
{
    registerMaintenanceForm<TfrmEcrPrgSharp750PluGrd>(QStringLiteral("TfrmEcrPrgSharp750PluGrd"));
    sharp::registerListingClass<TfrmEcrPrgSharp750PluQr>("TfrmEcrPrgSharp750PluQr");
}
