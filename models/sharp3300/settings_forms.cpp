/*
 * Fills the 3300's settings forms from their tables and writes the edited secret codes back. The
 * system-parameter and preset forms only hand a list of entries to the 750's form, which does the
 * rest. The secret-code form has a path of its own: FormActivate turns the rows into fixed-width
 * text lines, a double click splits a line into the two boxes, the update button joins them into a
 * line again, and AcceptRow cuts the codes out of the lines and stores them. Between those two
 * ends the list's text alone holds the changes, so the line format has to be the same for writing
 * and reading.
 */
#include "models/sharp3300/settings_forms.h"

#include "core/model/tecr_prg.h"
#include "models/common/secret_code_jobs.h"
#include "models/sharp3300/setting_tables.h"
#include "models/sharp3300/srv_table.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/choice_list.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using sharp::PresetEntry;

constexpr const char* kPresetPage1 = "Funciton Prohibit/Print Select/Report Skip";
constexpr const char* kPresetPage2 = "Function Select/Other";

// Check entries all belong to the first page, so the page is no parameter; the members after the
// caption keep their defaults.
constexpr PresetEntry check(const char* field, const char* caption)
{
    return {field, kPresetPage1, caption};
}
// The list's items come as one string with "|" between them: "Auto|Manual" gives two choices.
constexpr PresetEntry choice(const char* field, const char* page, const char* caption, const char* items)
{
    return {field, page, caption, items};
}
// Null items together with the true flag set a typed value apart from a check entry, which leaves
// both at their defaults.
constexpr PresetEntry edit(const char* field, const char* caption)
{
    return {field, kPresetPage2, caption, nullptr, true};
}

// The first string of an entry is a field name and must be spelled as in the table's layout; the
// caption is free, so "Save Secret Code" is shown as "Screen Save Code". The hourly memory type is
// written out in full because its field is a number with three choices, which needs the last flag
// instead of the two-way form that choice() builds.
constexpr PresetEntry kPreset[] = {
    check("Zero Skip Server", "Server"),
    check("Zero Skip Trans", "Transaction"),
    check("Zero Skip Dept", "Department"),
    check("Zero Skip PLU", "PLU"),
    check("Zero Skip Hourly", "Hourly"),
    check("Zero Skip Daily", "Daily Net"),
    check("Print Num Of Purchases", "Print Number Of Purchase"),
    check("Time Print", "Time Print"),
    check("Print GLU On Roll", "Item On Bill"),
    check("Share Print Int Dept", "Share %"),
    check("OP XZ Report", "Server Report In OP X Z"),
    check("PO Operation In REG", "PO Entry In REG Mode"),
    check("Refund Return In REG", "Refund/Return Key In REG Mode"),
    check("First Last Item Void", "First Last Item Void"),
    check("Direct Void In REG", "Direct Void In REG Mode"),
    check("Indirect Void In REG", "Indirect Void In REG Mode"),
    check("Subtotal Void In REG", "Subtotal Void In REG Mode"),
    check("Void Mode In REG", "Void Mode In REG Mode"),
    check("Disc Entry In REG", "(-) Entry In REG Mode"),
    check("No Sale In REG", "No Sale In REG Mode"),
    check("Final In REG Zero Subttl", "Pay When Subtotal = 0"),
    check("Tip Paid In REG", "Tip Paid In REG Mode"),
    check("Trans In Out In REG", "TR In/Out In REG Mode"),
    check("Indirect Void At GLU", "Indirect Void In GLU"),
    choice("Journal Select", kPresetPage1, "Journal Select", "Full Print|Journal Select"),
    choice("Journal Letters", kPresetPage1, "Journal Letter", "Small letters|Normal letters"),
    choice("PLU Level Shift Type", kPresetPage2, "Method", "Auto|Manual"),
    choice("PLU Level Shift Mode", kPresetPage2, "In Mode", "Mgr & Reg|Mgr"),
    choice("PLU Price Shift Type", kPresetPage2, "Method", "Auto|Manual"),
    choice("PLU Price Shift Mode", kPresetPage2, "In Mode", "Mgr & Reg|Mgr"),
    choice("Level Returns To One", kPresetPage2, "Return To Level 1", "By One Item|By One Receipt"),
    choice("Return Timing", kPresetPage2, "Return To Price 1", "By One Item|By One Receipt"),
    choice("Person Number Entry", kPresetPage2, "Person Number", "Inhibit|Compulsory"),
    choice("Cover Count Entry", kPresetPage2, "Cover Count", "Non compulsory|Compulsory"),
    choice("Table Number Entry", kPresetPage2, "Table Number", "Inhibit|Compulsory"),
    choice("Tip Entry Method", kPresetPage2, "Tip Entry Method", "Amount entry|Fix-rate"),
    choice("Server Drawer Assignment", kPresetPage2, "Server Drawer Assign", "Inhibit|Compulsory"),
    choice("Shift Key Action", kPresetPage2, "Shift Key Action", "Shift|Caps Lock"),
    choice("Employee Sales", kPresetPage2, "Employee Sale", "Charge Amount|Detail"),
    choice("Auto Hourly Report", kPresetPage2, "Auto Hourly Report", "Enable|Disable"),
    choice("Drive Screen", kPresetPage2, "Drive Screen", "Auto|Manual"),
    choice("Compuls Condmt Cancel", kPresetPage2, "Compulsory Condiment Cancel", "Mgr & Reg|Mgr"),
    {"Hourly Rept Memory Type", kPresetPage2, "Hourly Memory Type", "30 Min|15 Min|60 Min", false, true},
    edit("Till Timer", "Till Timer"),
    edit("Save Secret Code", "Screen Save Code"),
    edit("Hourly Report Start Time", "Hourly Report Start Time"),
};

// These must stay equal to the field names in the layout of tEcrPrgSharp3300SecretCode, since rows
// are read and written by name.
const QString kFieldNumber = QStringLiteral("Number");
const QString kFieldJobArea = QStringLiteral("Job Area");
const QString kFieldCode = QStringLiteral("Code");

} // namespace

// --- System parameters ---------------------------------------------------------------------------

TFrmEcrPrgSharp3300Srv::TFrmEcrPrgSharp3300Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp3300Srv(AOwner, Prg, Table, Source, tEcrPrgSharp3300Srv::FormEntries())
{
}

// Lets a derived form bring its own entries while keeping the title. A span owns nothing, so the
// entries must outlive at least this call; a static table meets that.
TFrmEcrPrgSharp3300Srv::TFrmEcrPrgSharp3300Srv(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                               std::span<const sharp::FormEntry> entries)
    : TFrmEcrPrgSharp750Srv(AOwner, Prg, Table, Source, entries, QStringLiteral("SRV Parameters"))
{
}

// --- Preset --------------------------------------------------------------------------------------

TfrmEcrPrgSharp3300Preset::TfrmEcrPrgSharp3300Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TfrmEcrPrgSharp750Preset(AOwner, Prg, Table, Source, kPreset, QStringLiteral("Preset"))
{
}

// --- Secret codes --------------------------------------------------------------------------------

TfrmEcrPrgSharp3300SecretCode::TfrmEcrPrgSharp3300SecretCode(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source), m_lbxSecretCodes(new QListWidget(this)),
      m_edtJobArea(new QLineEdit(this)), m_edtSecretCode(new QLineEdit(this)),
      m_btnUpdateList(new QPushButton(QStringLiteral("&Update List"), this))
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Sharp 3301 Job Secret Code"));
    m_lbxSecretCodes->setObjectName(QStringLiteral("lbxSecretCodes"));
    m_edtJobArea->setObjectName(QStringLiteral("edtJobArea"));
    m_edtSecretCode->setObjectName(QStringLiteral("edtSecretCode"));
    m_btnUpdateList->setObjectName(QStringLiteral("btnUpdateList"));
    // The columns of the lines line up only in a fixed-pitch font.
    m_lbxSecretCodes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_lbxSecretCodes->setMinimumWidth(337);
    // The job area is for display: it names the line being edited and is not open to typing.
    m_edtJobArea->setEnabled(false);
    // Four characters are enough for 9999, but letters or a sign can still be typed, so AcceptRow
    // checks the value.
    m_edtSecretCode->setMaxLength(4);
    m_btnUpdateList->setEnabled(false);

    auto* grid = new QGridLayout;
    grid->addWidget(m_lbxSecretCodes, 0, 0, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Job Area"), this), 0, 1);
    grid->addWidget(m_edtJobArea, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Secret Code"), this), 2, 1);
    grid->addWidget(m_edtSecretCode, 3, 1);
    grid->addWidget(m_btnUpdateList, 4, 1, Qt::AlignTop);
    body()->addLayout(grid);

    // The handler ignores the index it is given, because lbxSecretCodesDblClick reads the list's
    // current item itself.
    ui::chooseFromList(*m_lbxSecretCodes, ui::ChooseBy::DoubleClick,
                       [this](const QModelIndex&) { lbxSecretCodesDblClick(); });
    // textEdited is emitted for the user's typing and not for setText, so loading a line into the
    // box does not by itself enable the button.
    connect(m_edtSecretCode, &QLineEdit::textEdited, this, [this] { m_btnUpdateList->setEnabled(true); });
    connect(m_btnUpdateList, &QPushButton::clicked, this, [this] { btnUpdateListClick(); });
}

// Pads the name on the left to 35 characters and sets the code after three spaces. A name of 10
// characters gets 25 spaces before it, and its code starts at position 38. An empty code adds
// nothing, so such a line ends with the name; GetSecretCode relies on that.
QString TfrmEcrPrgSharp3300SecretCode::FormatLineItem(const QString& JobArea, const QString& Code)
{
    QString line = JobArea.rightJustified(kJobAreaWidth, QLatin1Char(' '));
    if (!Code.isEmpty())
        line += QStringLiteral("   ") + Code;
    return line;
}

// Takes the first 35 characters and strips the padding on the left; a shorter line did not come
// from FormatLineItem and gives an empty name.
QString TfrmEcrPrgSharp3300SecretCode::GetJobArea(const QString& Line)
{
    if (Line.size() < kJobAreaWidth)
        return {};
    QString area = Line.left(kJobAreaWidth);
    while (area.startsWith(QLatin1Char(' ')))
        area.remove(0, 1);
    return area;
}

// A line of 35 characters or fewer has no code and gives an empty string. Otherwise the rest loses
// its leading spaces, so "   1234" after the name becomes "1234".
QString TfrmEcrPrgSharp3300SecretCode::GetSecretCode(const QString& Line)
{
    if (Line.size() <= kJobAreaWidth)
        return {};
    QString code = Line.mid(kJobAreaWidth);
    while (code.startsWith(QLatin1Char(' ')))
        code.remove(0, 1);
    return code;
}

// Used for an empty table only; being virtual, it lets a derived form list other job areas.
QStringList TfrmEcrPrgSharp3300SecretCode::GetList() const
{
    QStringList names;
    for (const char* name : sharp::SecretCodeJobAreas())
        names << QString::fromLatin1(name);
    return names;
}

void TfrmEcrPrgSharp3300SecretCode::FormActivate()
{
    // The base goes first because it opens the edit that is cancelled below; clearing the list
    // keeps a second activation from doubling the lines.
    TFrmEcrPrgMntCtrl::FormActivate();
    m_lbxSecretCodes->clear();
    db::Table& table = tblToUse();
    // The base's edit of an empty table is a new row: it is no job of the register.
    dtsToUse()->cancel();
    if (table.isEmpty()) {
        for (const QString& name : GetList())
            m_lbxSecretCodes->addItem(FormatLineItem(name, {}));
        return;
    }
    // Starts at job 1 where that row exists, since AcceptRow numbers the lines by their place in
    // the list.
    if (!table.findKey({1}))
        table.first();
    // The table has at least one row here, so the body may run before the first next().
    do {
        // A null code leaves the line without one, while a stored 0 shows as "0"; the two stay
        // distinct when the list is saved.
        const QVariant code = table.value(kFieldCode);
        m_lbxSecretCodes->addItem(
            FormatLineItem(table.value(kFieldJobArea).toString(), code.isNull() ? QString() : QString::number(code.toLongLong())));
    } while (table.next());
}

void TfrmEcrPrgSharp3300SecretCode::lbxSecretCodesDblClick()
{
    const QListWidgetItem* item = m_lbxSecretCodes->currentItem();
    if (item == nullptr)
        return;
    m_edtJobArea->setText(GetJobArea(item->text()));
    m_edtSecretCode->setText(GetSecretCode(item->text()));
}

void TfrmEcrPrgSharp3300SecretCode::btnUpdateListClick()
{
    QListWidgetItem* item = m_lbxSecretCodes->currentItem();
    // An empty job area means that no line has been loaded by a double click yet.
    if (m_edtJobArea->text().isEmpty() || item == nullptr) {
        ui::prompter().information(QStringLiteral("You must double click on an item to edit it."));
        return;
    }
    // The code goes into the line unchecked; a bad one is reported by AcceptRow.
    item->setText(FormatLineItem(m_edtJobArea->text(), m_edtSecretCode->text()));
    m_btnUpdateList->setEnabled(false);
}

bool TfrmEcrPrgSharp3300SecretCode::AcceptRow()
{
    // Every code first: a list with one bad code writes none.
    std::vector<QVariant> codes;
    for (int i = 0; i < m_lbxSecretCodes->count(); ++i) {
        const QString line = m_lbxSecretCodes->item(i)->text();
        const QString text = GetSecretCode(line);
        bool ok = true;
        // An empty text would make toInt fail, so it passes the check as 0 and is stored as null
        // further down.
        const int code = text.isEmpty() ? 0 : text.toInt(&ok);
        if (!ok || code < 0 || code > 9999) {
            ui::prompter().error(QStringLiteral("The secret code of %1 must be a number from 0 to 9999.")
                                     .arg(GetJobArea(line)));
            // Selects the refused line so that the user sees which one to correct; no row has been
            // touched at this point.
            m_lbxSecretCodes->setCurrentRow(i);
            return false;
        }
        codes.push_back(text.isEmpty() ? QVariant() : QVariant(code));
    }
    // Drops the edit still open from the base before this method moves through the table and edits
    // rows itself.
    dtsToUse()->cancel();
    db::Table& table = tblToUse();
    db::Database* database = tEcrPrg::ProgDatabase();
    if (database == nullptr)
        return false;
    try {
        db::Transaction transaction(*database);
        for (int i = 0; i < m_lbxSecretCodes->count(); ++i) {
            const int number = i + 1;
            if (table.findKey({number})) {
                // An existing row keeps its job area.
                table.edit();
            } else {
                table.append();
                table.setValue(kFieldNumber, number);
                table.setValue(kFieldJobArea, GetJobArea(m_lbxSecretCodes->item(i)->text()));
            }
            table.setValue(kFieldCode, codes[std::size_t(i)]);
            table.post();
        }
        // Reached only after each row was posted; an error on the way jumps to the handler without
        // committing, and false reports the failure.
        transaction.commit();
    } catch (const db::Error& e) {
        ui::prompter().error(e.text());
        return false;
    }
    // The rows were changed directly in the table, so the form's data source has to read them
    // again.
    dtsToUse()->reload();
    return true;
}

// Later calls return at once. The preset and secret-code strings equal the form names in their
// tables' Spec(), so a rename has to be made in both places.
void registerSharp3300Forms()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerMaintenanceForm<TFrmEcrPrgSharp3300Srv>(QStringLiteral("TFrmEcrPrgSharp3300Srv"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300Preset>(QStringLiteral("TfrmEcrPrgSharp3300Preset"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300SecretCode>(QStringLiteral("TfrmEcrPrgSharp3300SecretCode"));
}
