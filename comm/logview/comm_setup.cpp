/*
 * Edits the retry settings of the communication queue and, in a second dialog, the serial ports
 * and modems. TfmCommSetup takes its three numbers from the global history; OK checks them, writes
 * the retry file, updates the history and then stores them in the settings file. TfmModemSetup
 * copies ports and modems into two grids, where adding, removing and typing touch just the grids.
 * Its OK checks the rows and rewrites both sections in the settings object, and EditModemSettings
 * then saves that object to disk. Failures reach the user as error prompts, and a window whose OK
 * was refused stays open.
 */
#include "comm/logview/comm_setup.h"

#include "comm/queue/history.h"
#include "comm/queue/modal_runner.h"
#include "core/settings/databases.h"
#include "core/settings/settings_file.h"
#include "editing/zelkor_edit.h"
#include "platform/base/codepage.h"
#include "platform/ini/ini_file.h"
#include "platform/serial/port_map.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_placement.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

// The section in which btnAcceptClick stores the retry numbers.
const QString kHistorySection = QStringLiteral("History");
const QString kPortsSection = QString::fromLatin1(serial::PortMap::kPortsSection);
const QString kModemsSection = QString::fromLatin1(serial::PortMap::kModemsSection);

// A whole number of up to `digits` digits, 0 to all nines, that must be given: an emptied field
// is refused on OK rather than stored as 0 retries or no wait. Its range message names it
// `caption`.
TZelkorEdit* numberEdit(QWidget* parent, const QString& name, const QString& caption, int digits)
{
    auto* edit = new TZelkorEdit(parent);
    edit->SetBlankRefused(true);
    edit->setObjectName(name);
    edit->SetFieldName(caption);
    edit->SetEditMask(QString(digits, u'0'));
    edit->SetDataType(TZelkorEdit::TDataType::DTInteger);
    edit->SetRangeLow(QStringLiteral("0"));
    edit->SetRangeHigh(QString(digits, u'9'));
    edit->setFixedWidth(56);
    return edit;
}

// The fields allow 999 at most, so the narrowing to int loses nothing. Call it after CheckValues
// has accepted the field, as btnAcceptClick does.
int editValue(const TZelkorEdit* edit)
{
    return int(edit->AsInteger());
}

// A cell that never got an item reads as empty. Both check and Apply read the grids through this,
// so the trimmed text that was checked is the text that is stored.
QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text().trimmed() : QString();
}

// The row must have been inserted already, because QTableWidget does not grow to fit an item. The
// grid takes ownership of the items.
void setRow(QTableWidget* grid, int row, const QStringList& values)
{
    for (int column = 0; column < values.size(); ++column)
        grid->setItem(row, column, new QTableWidgetItem(values[column]));
}

// Rows a grid shows whole before it scrolls: the ports of a machine with a few serial cards, and
// a few modems, without the dialog growing past a small screen.
constexpr int kPortRowsShown = 8;
constexpr int kModemRowsShown = 3;

// Makes `grid` tall enough for its titles and `rows` rows (or its own rows, when fewer).
void showRows(QTableWidget* grid, int rows)
{
    // At least one row's height, so an empty grid still shows where entries go: with a limit of 8,
    // 0 rows count as 1, 5 as 5 and 12 as 8.
    const int shown = std::clamp(grid->rowCount(), 1, rows);
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           shown * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
}

// Reads the number out of a port name, ignoring case and surrounding blanks: "com07" gives 7.
// "COM0", "COM1000", an empty text and a device path give nothing, so the range is 1 to 999.
std::optional<int> comKey(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^COM(\\d{1,3})$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int n = match.captured(1).toInt();
    return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// Each caption serves as the row's label and as the field's name in its range message, so the two
// agree. The attempts take up to 99, the time up to 999 seconds. The edits are children of
// `parent`; the returned pointers do not own them.
RetryEdits addRetryRows(QWidget* parent, QFormLayout* form)
{
    const QString initial = QStringLiteral("Initial Retries");
    const QString deferred = QStringLiteral("Deferred Retries");
    const QString time = QStringLiteral("Time between Attempts");
    const RetryEdits edits{numberEdit(parent, QStringLiteral("edtInitRetry"), initial, 2),
                           numberEdit(parent, QStringLiteral("edtDefRetry"), deferred, 2),
                           numberEdit(parent, QStringLiteral("edtTime"), time, 3)};
    form->addRow(initial, edits.initRetry);
    form->addRow(deferred, edits.defRetry);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(edits.time);
    timeRow->addWidget(new QLabel(QStringLiteral("sec"), parent));
    timeRow->addStretch();
    form->addRow(time, timeRow);
    return edits;
}

// ---- the retry file ----

QString RetryFilePath()
{
    return QDir(settings::GetAliasDirectory(settings::GetDataAlias()))
        .filePath(QString::fromLatin1(TfmCommSetup::kRetryFileName));
}

// The lines carry no names, so a value is known by its position alone and the order must not
// change. With 3, 5 and 60 the file reads 3, 5, 60, 100, 0, 2, each on a line ended by CR LF; the
// last three are fixed. Throws std::runtime_error when the file cannot be written.
void WriteRetryFile(const QString& path, const QString& initRetry, const QString& defRetry,
                    const QString& waitTime)
{
    QByteArray bytes;
    for (const QString& line :
         {initRetry, defRetry, waitTime, QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("2")})
        bytes += base::toWin1252(line) + "\r\n";
    // The old file is replaced only by a successful commit, so a reader never finds one half
    // written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("Could not write \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
}

// ---- TfmCommSetup ----

TfmCommSetup::TfmCommSetup(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fmCommSetup"));
    setWindowTitle(QString::fromLatin1(kCaption));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const RetryEdits retries = addRetryRows(this, form);
    m_initRetry = retries.initRetry;
    m_defRetry = retries.defRetry;
    m_time = retries.time;
    layout->addLayout(form);

    auto* modem = new QHBoxLayout;
    modem->addWidget(new QLabel(QStringLiteral("Modem Setup"), this));
    m_modemSetup = new QPushButton(QStringLiteral("Properties"), this);
    m_modemSetup->setObjectName(QStringLiteral("btnModemSetup"));
    modem->addWidget(m_modemSetup);
    modem->addStretch();
    layout->addLayout(modem);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_accept = new QPushButton(QStringLiteral("OK"), this);
    m_accept->setObjectName(QStringLiteral("btnAccept"));
    m_accept->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    // Not a dialog, so Escape is given to Cancel by hand.
    m_cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_modemSetup, &QPushButton::clicked, this, &TfmCommSetup::btnModemSetupClick);
    // The result is for callers in code; after a click, the window closing or staying open tells
    // the user enough.
    connect(m_accept, &QPushButton::clicked, this, [this] { (void)btnAcceptClick(); });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);

    // The fields show the values in use in this run, not those read back from the retry file or
    // the settings file.
    const tHistory& history = EnsureGlobalHistory();
    m_initRetry->setText(QString::number(history.InitRetry()));
    m_defRetry->setText(QString::number(history.DefRetry()));
    m_time->setText(QString::number(history.WaitTime()));
    ui::keepCaptionWhole(*this);
    ui::centreOnFirstShow(*this);
}

TfmCommSetup::~TfmCommSetup() = default;

void TfmCommSetup::keyPressEvent(QKeyEvent* event)
{
    // Not a dialog: the fields hand Return on to the window, which gives it to OK by hand. A
    // button with the focus keeps its own Return.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, so it is taken out before the test.
    // With Shift, Ctrl or Alt held the key goes to the base class instead.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && held == Qt::NoModifier && qobject_cast<QLineEdit*>(focusWidget()) != nullptr) {
        m_accept->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The ports and the modems are both edited in the settings file that holds the ports section.
// Nothing is saved unless the dialog was accepted, by which time its Apply has put the rows into
// file->ini().
void EditModemSettings(QWidget* parent)
{
    try {
        // Declared before the dialog, and so destroyed after it: the dialog works on this file's
        // settings as long as it lives.
        std::unique_ptr<settings::SettingsFile> file = settings::OpenSettingsFile(kPortsSection);
        TfmModemSetup dialog(file->ini(), parent);
        if (queue::runModal(dialog) != QDialog::Accepted)
            return;
        file->save();
    } catch (const std::exception& error) {
        ui::prompter().error(QString::fromUtf8(error.what()));
    }
}

void TfmCommSetup::btnModemSetupClick()
{
    EditModemSettings(this);
}

// Returns true once everything is stored and the window is closing. On a refused field or an error
// it returns false and the window stays open with what was typed.
bool TfmCommSetup::btnAcceptClick()
{
    if (!TZelkorEdit::CheckValues({m_initRetry, m_defRetry, m_time}))
        return false;
    const int initRetry = editValue(m_initRetry);
    const int defRetry = editValue(m_defRetry);
    const int waitTime = editValue(m_time);
    try {
        // First, because it throws on failure: the history and the settings file are then still
        // unchanged. The file gets the texts of the fields, the history the numbers.
        WriteRetryFile(RetryFilePath(), m_initRetry->text(), m_defRetry->text(), m_time->text());
        tHistory& history = EnsureGlobalHistory();
        history.SetInitRetry(initRetry);
        history.SetDefRetry(defRetry);
        history.SetWaitTime(waitTime);
        // Kept where the queue reads them at start, so they outlive this run.
        std::unique_ptr<settings::SettingsFile> file = settings::OpenSettingsFile(kHistorySection);
        file->writeInteger(QStringLiteral("InitRetry"), initRetry);
        file->writeInteger(QStringLiteral("DefRetry"), defRetry);
        file->writeInteger(QStringLiteral("WaitTime"), waitTime);
    } catch (const std::exception& error) {
        ui::prompter().error(QString::fromUtf8(error.what()));
        return false;
    }
    // WA_DeleteOnClose deletes through the event loop, so the object still exists when this
    // returns.
    close();
    return true;
}

// ---- TfmModemSetup ----

TfmModemSetup::TfmModemSetup(ini::IniFile& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("fmModemSetup"));
    setWindowTitle(QStringLiteral("Modem Setup"));
    auto* layout = new QVBoxLayout(this);

    auto makeGrid = [this](const QStringList& titles, const QString& name) {
        auto* grid = new QTableWidget(0, int(titles.size()), this);
        grid->setObjectName(name);
        grid->setHorizontalHeaderLabels(titles);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->verticalHeader()->hide();
        // Whole rows, one at a time, so the highlighted row is the current row that Remove takes
        // out.
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        return grid;
    };
    auto addButtons = [this](QBoxLayout* into, auto add, auto remove) {
        auto* row = new QHBoxLayout;
        auto* addButton = new QPushButton(QStringLiteral("Add"), this);
        auto* removeButton = new QPushButton(QStringLiteral("Remove"), this);
        connect(addButton, &QPushButton::clicked, this, add);
        connect(removeButton, &QPushButton::clicked, this, remove);
        row->addWidget(addButton);
        row->addWidget(removeButton);
        row->addStretch();
        into->addLayout(row);
    };

    auto* portsBox = new QGroupBox(QStringLiteral("Ports"), this);
    auto* portsLayout = new QVBoxLayout(portsBox);
    m_ports = makeGrid({QStringLiteral("Port"), QStringLiteral("Device")}, QStringLiteral("grdPorts"));
    portsLayout->addWidget(m_ports);
    addButtons(portsLayout, &TfmModemSetup::AddPortClick, &TfmModemSetup::RemovePortClick);
    // Listed once as a help for typing device names. AddPortClick asks again, so a device plugged
    // in later can still be offered there.
    const QStringList devices = serial::availableSerialDevices();
    auto* found = new QLabel(devices.isEmpty()
                                 ? QStringLiteral("No serial devices found.")
                                 : QStringLiteral("Serial devices: ") + devices.join(QStringLiteral(", ")),
                             portsBox);
    found->setWordWrap(true);
    portsLayout->addWidget(found);
    layout->addWidget(portsBox);

    auto* modemsBox = new QGroupBox(QStringLiteral("Modems"), this);
    auto* modemsLayout = new QVBoxLayout(modemsBox);
    m_modems = makeGrid({QStringLiteral("Name"), QStringLiteral("Device"), QStringLiteral("Init String")},
                        QStringLiteral("grdModems"));
    modemsLayout->addWidget(m_modems);
    addButtons(modemsLayout, &TfmModemSetup::AddModemClick, &TfmModemSetup::RemoveModemClick);
    layout->addWidget(modemsBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // accept is virtual, so this reaches TfmModemSetup::accept, and the rows are checked before
    // the dialog closes.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Must come before the fitting below, which measures the entries and counts the rows.
    fill();
    // Each column as wide as its longest entry, and never narrower than a typical one.
    const auto fitColumns = [](QTableWidget* grid, const QStringList& typical) {
        grid->resizeColumnsToContents();
        const QFontMetrics metrics(grid->font());
        // Goes only as far as the typical texts. The modems' "Init String" has none: as the last
        // column it stretches over the space left.
        for (int column = 0; column < typical.size(); ++column)
            grid->setColumnWidth(column, std::max(grid->columnWidth(column),
                                                  metrics.horizontalAdvance(typical[column]) + 16));
    };
    fitColumns(m_ports, {QStringLiteral("COM255"), QStringLiteral("/dev/ttyUSB10")});
    fitColumns(m_modems, {QStringLiteral("Back Office Modem"), QStringLiteral("/dev/ttyUSB10")});
    showRows(m_ports, kPortRowsShown);
    showRows(m_modems, kModemRowsShown);
    // At least 520 by 420, and larger when the minimum heights set by showRows need it.
    resize(minimumSizeHint().expandedTo(QSize(520, 420)));
}

TfmModemSetup::~TfmModemSetup() = default;

// Appends rows without clearing the grids, so it is meant for the empty grids of the constructor.
// Port names are rebuilt from their numbers, in the form "COM1".
void TfmModemSetup::fill()
{
    const serial::PortMap map(m_settings);
    for (int n : map.configuredComNumbers()) {
        const int row = m_ports->rowCount();
        m_ports->insertRow(row);
        setRow(m_ports, row, {QStringLiteral("COM%1").arg(n), map.deviceOfCom(n)});
    }
    for (const serial::ModemEntry& entry : map.modems()) {
        const int row = m_modems->rowCount();
        m_modems->insertRow(row);
        setRow(m_modems, row, {entry.name, entry.device, entry.initString});
    }
}

// Offers the lowest free port number with the first serial device not yet listed. The user can
// overwrite both, and nothing is stored until OK.
void TfmModemSetup::AddPortClick()
{
    QSet<int> used;
    QSet<QString> mapped;
    for (int row = 0; row < m_ports->rowCount(); ++row) {
        // A row whose port name cannot be read reserves no number, but its device still counts as
        // taken below.
        if (const auto n = comKey(cellText(m_ports, row, PortCom)))
            used.insert(*n);
        mapped.insert(cellText(m_ports, row, PortDevice));
    }
    // With COM1, COM2 and COM4 listed this stops at 3.
    int n = 1;
    while (used.contains(n))
        ++n;
    // Used when no unlisted device is found. Linux counts its serial ports from 0, so COM3 gets
    // "/dev/ttyS2".
    QString device = QStringLiteral("/dev/ttyS%1").arg(n - 1);
    for (const QString& candidate : serial::availableSerialDevices()) {
        if (!mapped.contains(candidate)) {
            device = candidate;
            break;
        }
    }
    const int row = m_ports->rowCount();
    m_ports->insertRow(row);
    setRow(m_ports, row, {QStringLiteral("COM%1").arg(n), device});
    // The number is already a free one, so the cursor goes to the device, the likelier thing to
    // change.
    m_ports->setCurrentCell(row, PortDevice);
}

// Name and device start empty, and check refuses the row until both are given. "ATZ" is the usual
// modem reset command; the user may change or empty it.
void TfmModemSetup::AddModemClick()
{
    const int row = m_modems->rowCount();
    m_modems->insertRow(row);
    setRow(m_modems, row, {QString(), QString(), QStringLiteral("ATZ")});
    m_modems->setCurrentCell(row, ModemName);
}

// currentRow is -1 when no row is current, and then nothing happens. The port's key stays in the
// settings until Apply rewrites the section.
void TfmModemSetup::RemovePortClick()
{
    if (m_ports->currentRow() >= 0)
        m_ports->removeRow(m_ports->currentRow());
}

void TfmModemSetup::RemoveModemClick()
{
    if (m_modems->currentRow() >= 0)
        m_modems->removeRow(m_modems->currentRow());
}

// Returns the first problem found, ports before modems, or an empty text when the rows can be
// stored. It changes nothing, and empty grids pass.
QString TfmModemSetup::check() const
{
    QSet<int> coms;
    for (int row = 0; row < m_ports->rowCount(); ++row) {
        const QString port = cellText(m_ports, row, PortCom);
        const auto n = comKey(port);
        if (!n)
            return QStringLiteral("\"%1\" is not a port name: write COM and its number, e.g. COM1.")
                .arg(port);
        // Compared by number, so "COM1" and "com01" count as the same port.
        if (coms.contains(*n))
            return QStringLiteral("COM%1 is listed twice.").arg(*n);
        coms.insert(*n);
        if (cellText(m_ports, row, PortDevice).isEmpty())
            return QStringLiteral("COM%1 needs a device.").arg(*n);
    }
    QSet<QString> names;
    for (int row = 0; row < m_modems->rowCount(); ++row) {
        const QString name = cellText(m_modems, row, ModemName);
        if (name.isEmpty())
            return QStringLiteral("Every modem needs a name.");
        // The name is a key of the settings file and is stored as a machine's port: it must read
        // back as itself and never as a direct port or a device path.
        if (name.startsWith(u';') || name.startsWith(u'[') || name.contains(u'=') || name.startsWith(u'/') ||
            serial::PortMap::comNumber(name).has_value())
            return QStringLiteral("\"%1\" cannot be used as a modem name.").arg(name);
        // Compared without regard to case: "Office" and "OFFICE" clash.
        if (names.contains(name.toCaseFolded()))
            return QStringLiteral("The modem \"%1\" is listed twice.").arg(name);
        names.insert(name.toCaseFolded());
        if (cellText(m_modems, row, ModemDevice).isEmpty())
            return QStringLiteral("The modem \"%1\" needs a device.").arg(name);
        // Apply joins device and init string with a comma, so one inside the device would blur
        // where the device ends. The init string comes last and may hold commas.
        if (cellText(m_modems, row, ModemDevice).contains(u','))
            return QStringLiteral("The device of the modem \"%1\" cannot hold a comma.").arg(name);
    }
    return {};
}

// Writes the grids into the settings object, or shows the problem and returns false. The check
// comes before the first change, so refused rows leave the settings as they were.
bool TfmModemSetup::Apply()
{
    const QString problem = check();
    if (!problem.isEmpty()) {
        ui::prompter().error(problem);
        return false;
    }
    // Old port keys go first, otherwise a removed or renumbered port would live on. Keys that are
    // not port names stay in the section.
    for (const QString& key : m_settings.keys(kPortsSection)) {
        if (comKey(key))
            m_settings.eraseKey(kPortsSection, key);
    }
    // The dereference relies on check having refused each row without a readable port number.
    for (int row = 0; row < m_ports->rowCount(); ++row)
        serial::PortMap::setComDevice(m_settings, *comKey(cellText(m_ports, row, PortCom)),
                                      cellText(m_ports, row, PortDevice));
    // Here the whole section is cleared, since a modem's key is a free name and a renamed one
    // would otherwise remain under its old name too.
    for (const QString& key : m_settings.keys(kModemsSection))
        m_settings.eraseKey(kModemsSection, key);
    for (int row = 0; row < m_modems->rowCount(); ++row) {
        const QString init = cellText(m_modems, row, ModemInit);
        // "/dev/ttyS1" with "ATZ" is stored as "/dev/ttyS1,ATZ"; without an init string it is the
        // device alone, with no comma.
        QString value = cellText(m_modems, row, ModemDevice);
        if (!init.isEmpty())
            value += u',' + init;
        m_settings.writeString(kModemsSection, cellText(m_modems, row, ModemName), value);
    }
    return true;
}

// After a refusal the base class is not called, so the dialog stays open with the rows as typed.
void TfmModemSetup::accept()
{
    if (Apply())
        QDialog::accept();
}

// Does not wait for the user. The form frees itself on close, so the pointer must not be used
// after that.
TfmCommSetup* ShowCommSetup(QWidget* parent)
{
    auto* form = new TfmCommSetup(parent);
    form->show();
    form->raise();
    return form;
}
