/*
 * Runs one session's serial line from opening to closing: over a direct port or a modem, past an
 * optional port switch, to the link object that talks to the register. Connect opens the line;
 * StartComm, called at once for a direct port or after a settling pause for a modem, selects the
 * switch, creates the link and logs on. Outcomes found here go back as session messages through
 * post(). The progress lines are shared state: they are shown to the user, watched for a stall,
 * and written to the error file and log row by EndComm, which acts once. Shutdown order matters,
 * because the link and the modem both use the port and must go before it.
 */
#include "comm/session/session_line.h"

#include "comm/link/tdm_comm_base.h"
#include "comm/queue/action_select_form.h"
#include "comm/queue/history.h"
#include "comm/session/com_ctrl.h"
#include "comm/session/comm_log.h"
#include "core/machines/machine.h"
#include "core/model/forms/save_progress.h"
#include "core/model/forms/selection_forms.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/settings/settings_file.h"
#include "platform/base/clock.h"
#include "platform/base/locale_profile.h"
#include "platform/base/codepage.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/serial/line.h"
#include "platform/serial/modem.h"
#include "platform/serial/port_map.h"
#include "platform/serial/timer_policy.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

EAlreadyOpen::EAlreadyOpen(const QString& device)
    : std::runtime_error(QStringLiteral("Device %1 is already open").arg(device).toStdString())
{
}

// One set for the whole process, holding modem names as the port settings spell them, not device
// paths. connectModem adds a name and releaseModem takes it out; direct ports are not entered
// here.
std::set<QString>& DevicesInUse()
{
    static std::set<QString> devices;
    return devices;
}

namespace {

// The time at the head of a progress line, in the long time format the link uses as well.
QString progressTime()
{
    return base::localeProfile().timeText(base::clock().now().time());
}

bool settingBool(const QString& section, const QString& key)
{
    // An unreadable settings file and a missing key both give false, so a caller has to pick the
    // meaning of its key so that false is the ordinary case.
    try {
        return settings::OpenSettingsFile(section)->readBool(key, false);
    } catch (const std::exception&) {
        return false;
    }
}

// The line as the session opens it; the link sets what the machine needs.
serial::LineSettings sessionLineSettings()
{
    // These are only the values for opening. SelectSwitch changes data bits and parity for a while
    // and then puts back whatever was in force before.
    serial::LineSettings settings;
    settings.baudRate = 9600;
    settings.dataBits = 7;
    settings.parity = serial::Parity::Odd;
    settings.handshake = serial::Handshake::RtsCts;
    return settings;
}

// A line fault as the status line names it: the number and text of the old UART error codes.
struct CommErrorText
{
    int number;
    const char* text;
};

// Number 0 means that no old code fits; handleLineError then prints the fault's own text instead.
// For example, WriteTimeout gives 8 and "Xmit Queue full", while Other gives 0.
CommErrorText commErrorOf(serial::LineError error)
{
    switch (error) {
    case serial::LineError::WriteFailed:
    case serial::LineError::WriteTimeout:
        return {8, "Xmit Queue full"};
    case serial::LineError::DeviceGone:
        return {6, "DSR"};
    case serial::LineError::OpenFailed:
    case serial::LineError::Other:
        break;
    }
    return {0, ""};
}

} // namespace

// The state of one line, kept across the tries of its session. Objects created with the
// SessionLine as parent are held by plain pointers; machine and lineSignals belong to someone else
// and must stay valid while they are set.
struct SessionLine::Impl
{
    // Turns null by itself when the controller is destroyed, so it is tested before each use.
    QPointer<TfmComCtrl> controller;
    int slot = 0;
    tMachine* machine = nullptr;
    quint8 kind = kSessionKind;

    // The last modem text shown; an identical response straight after it is not shown again.
    QString lastTapiText;
    // Set once a modem try has been reported as failed. Later responses and failures of that try
    // are then ignored, until connectModem clears it.
    bool tapiFailReported = false;
    // Set when a dial command has really gone out. A failure before that, while the modem is still
    // being set up, is not redialled.
    bool tapiFirstSeen = false;

    // Last line and line count as the no-activity watch saw them at its previous expiry; a stall
    // is both being unchanged.
    QString lastLine;
    int lastLineCount = 0;
    bool stallPhase2 = false;
    // Reason for the failure of the current try. TakeFailureNote empties it, so one try's reason
    // does not show up in the next.
    QString failureNote;
    // Why every try fails once the line's device went away under the session.
    QString goneNote;

    TdmCommBase* link = nullptr; // child of the line object
    QString portName;
    serial::Line* port = nullptr; // child of the line object
    serial::Modem* modem = nullptr;
    QString modemName;
    QByteArray dialString;
    // Dials still allowed, counted down in dialModem before each dial.
    int dialAttemptsLeft = 0;
    bool portLogOn = true;
    QList<QByteArray> portLog;
    // Signals supplied from outside; while set they take precedence over portSignals, which reads
    // the open port.
    const serial::LineSignals* lineSignals = nullptr;
    std::unique_ptr<serial::LineSignals> portSignals;

    // Stays 0 when no row could be added; EndComm then has no row to complete.
    qint64 logRowId = 0;
    QDateTime startTime;
    // The duration in the log row is the difference of two elapsedMs readings, not of the start
    // and end times of day.
    qint64 startElapsedMs = 0;
    // Set at the start of EndComm. It makes a second EndComm do nothing and turns away late modem
    // results and redials.
    bool ended = false;
    bool destroying = false;

    QStringList lines;
    int ownLinesFrom = 0; // the lines before it are the try before this one's
    QTimer* busyTimer = nullptr;
    QTimer* noActivityTimer = nullptr;
    QTimer* switchTimer = nullptr;
    QTimer* settleTimer = nullptr;
    QTimer* redialTimer = nullptr;
    qint64 noActivityIntervalMs = kNoActivityIntervalMs;
};

SessionLine::SessionLine(TfmComCtrl* controller, int slot, tMachine& machine, quint8 kind, QObject* parent)
    : QObject(parent), m(std::make_unique<Impl>())
{
    m->controller = controller;
    m->slot = slot;
    m->machine = &machine;
    m->kind = kind;

    m->busyTimer = new QTimer(this);
    connect(m->busyTimer, &QTimer::timeout, this, &SessionLine::BusyTimerTimer);
    m->noActivityTimer = new QTimer(this);
    connect(m->noActivityTimer, &QTimer::timeout, this, [this] {
        // One timer serves both stages of the watch, and the stage is looked up at expiry.
        // NoActivityTimerTimer sets the flag after reporting a stall, and NoActivityTimerTimer2
        // clears it when lines move again.
        if (m->stallPhase2)
            NoActivityTimerTimer2();
        else
            NoActivityTimerTimer();
    });
    // No slot is connected here: SelectSwitch connects one for each selection, since the bytes to
    // send differ.
    m->switchTimer = new QTimer(this);
    m->switchTimer->setSingleShot(true);
    m->settleTimer = new QTimer(this);
    m->settleTimer->setSingleShot(true);
    connect(m->settleTimer, &QTimer::timeout, this, [this] {
        try {
            StartComm();
        } catch (const std::exception& error) {
            // Nothing to hand the error to: the no-activity watch ends the session.
            AddStatusLine(QString::fromUtf8(error.what()));
        }
    });
    m->redialTimer = new QTimer(this);
    m->redialTimer->setSingleShot(true);
    connect(m->redialTimer, &QTimer::timeout, this, &SessionLine::dialModem);

    // With a count of 0 the first expiry cannot look like a stall, as a stall needs more than two
    // lines. It just takes the first real snapshot.
    m->lastLine = QStringLiteral("variable is initialized");
    m->lastLineCount = 0;
    m->noActivityIntervalMs = kNoActivityIntervalMs;
    serial::timerPolicy().start(*m->noActivityTimer, m->noActivityIntervalMs);
    // The row is added before any connecting, so a session whose line never opens is logged as
    // well.
    openLogRow();
}

SessionLine::~SessionLine()
{
    // Must come first: taking down the link, the modem and the port may still raise signals, and
    // post() and the modem handlers drop them once this is set.
    m->destroying = true;
    // The link and the modem use the line: they go first.
    delete m->link;
    m->link = nullptr;
    releaseModem();
    // The port is closed here but deleted later, by QObject's destructor as a child. By then m is
    // gone, and with it portSignals, which was built on the port.
    if (m->port)
        m->port->close();
}

void SessionLine::openLogRow()
{
    m->startTime = base::clock().now();
    m->startElapsedMs = base::clock().elapsedMs();
    // A failure here does not stop the session. The user is told, logRowId stays 0 and the session
    // runs without a row.
    try {
        db::Database* database = OpenDataDatabase();
        if (database == nullptr)
            return; // the user was told
        commlog::RowStart start;
        start.startTime = m->startTime;
        start.commType = CommTypeText(m->kind);
        start.storeNumber = m->machine->StoreNumber();
        start.machineNumber = m->machine->MachineNumber();
        start.machineId = m->machine->MachineId();
        m->logRowId = commlog::AppendRow(*database, start);
    } catch (const std::exception& error) {
        ui::prompter().error(QString::fromUtf8(error.what()));
    }
}

int SessionLine::Slot() const
{
    return m->slot;
}

QString SessionLine::PortName() const
{
    return m->portName;
}

TdmCommBase* SessionLine::Link() const
{
    return m->link;
}

serial::Line* SessionLine::Port() const
{
    return m->port;
}

qint64 SessionLine::LogRowId() const
{
    return m->logRowId;
}

// --- Progress lines -------------------------------------------------------------------------------

void SessionLine::AddStatusLine(const QString& text, bool blank)
{
    addProgressLine(progressTime() + u' ' + text);
    if (blank)
        addProgressLine(QString());
}

void SessionLine::ShowStatusMsg(const QString& text)
{
    appendToLastLine(text);
}

QStringList SessionLine::ProgressLines() const
{
    return m->lines;
}

// Everything up to and including the closing blank line counts as the earlier try. On an empty
// list, three old lines make five entries (heading, three indented lines, blank), so ownLinesFrom
// becomes 5 and OwnProgressLines starts with the sixth.
void SessionLine::ShowPreviousTry(const QStringList& lines)
{
    AddStatusLine(QStringLiteral("The try before this one:"));
    for (const QString& line : lines)
        addProgressLine(QStringLiteral("    ") + line);
    addProgressLine(QString());
    m->ownLinesFrom = int(m->lines.size());
}

QStringList SessionLine::OwnProgressLines() const
{
    return m->lines.mid(m->ownLinesFrom);
}

void SessionLine::addProgressLine(const QString& line)
{
    m->lines << line;
    emit lineAdded(line);
}

// Only the added text is signalled, so a viewer has to extend its last line, not add one. The
// watch compares the last line's text, so an append counts as activity too.
void SessionLine::appendToLastLine(const QString& text)
{
    if (m->lines.isEmpty()) {
        addProgressLine(text);
        return;
    }
    m->lines.last() += text;
    emit textAppended(text);
}

void SessionLine::addToPortLog(const QByteArray& marker)
{
    if (m->port && m->port->isOpen() && m->portLogOn)
        m->portLog << marker;
}

void SessionLine::monitorLineStates()
{
    updateLights();
}

// The pointer is not owned, and null goes back to the port's own signals. A modem or link takes
// the pointer when it is created; this call does not hand a new one to those that already exist.
void SessionLine::setLineSignals(const serial::LineSignals* lineSignals)
{
    m->lineSignals = lineSignals;
    updateLights();
}

serial::LineSignalState SessionLine::LineStates() const
{
    const serial::LineSignals* source = m->lineSignals ? m->lineSignals : m->portSignals.get();
    // Before a port has been opened there is no source, and a default state is reported.
    return source ? source->read() : serial::LineSignalState{};
}

void SessionLine::updateLights()
{
    emit lineStatesRead(LineStates());
}

// --- Connecting -----------------------------------------------------------------------------------

void SessionLine::Connect(const QString& commPort, const QString& dialStr)
{
    m->portName = commPort;
    AddStatusLine(QStringLiteral("Initiating Communications"));
    // The setting works in reverse: the port log is kept unless PORT reads as true, so it is also
    // kept when the setting is missing or unreadable.
    m->portLogOn = !settingBool(QStringLiteral("COMM_MONITOR"), QStringLiteral("PORT"));
    try {
        // The port's name alone decides between direct and modem. Both ways may throw, but a modem
        // that does not open is reported by a message instead, and Connect then returns normally.
        if (!commPort.contains(QLatin1String(serial::PortMap::kDirectPrefix)))
            connectModem(commPort, dialStr);
        else
            connectDirect(commPort);
    } catch (const EAlreadyOpen&) {
        throw; // the session says "Device Busy" and waits
    } catch (const std::exception& error) {
        // Whatever kept the line from coming up is read where the user watches the session.
        AddStatusLine(QString::fromUtf8(error.what()));
        throw;
    }
}

namespace {

std::unique_ptr<settings::SettingsFile> portSettings()
{
    return settings::OpenSettingsFile(QString::fromLatin1(serial::PortMap::kPortsSection));
}

} // namespace

void SessionLine::connectDirect(const QString& commPort)
{
    // The file is held in a local so that what ini() returns stays valid while the map is in use.
    const auto file = portSettings();
    const serial::PortMap map(file->ini());
    const QString device = map.deviceFor(commPort);
    AddStatusLine(QStringLiteral("Using ") + commPort, true);
    if (device.isEmpty())
        throw std::runtime_error(map.openFailureText(commPort, QString()).toStdString());
    // A later try reuses the port object. Connecting the signals only when it is created keeps
    // each fault from being handled twice.
    if (!m->port) {
        m->port = new serial::Line(this);
        connect(m->port, &serial::Line::lineError, this,
                [this](serial::LineError error, const QString& text) { handleLineError(int(error), text); });
        connect(m->port, &serial::Line::received, this, [this] { emit lightOn(Light::Rxd); });
        connect(m->port, &serial::Line::allWritten, this, [this] { emit lightOn(Light::Txd); });
    }
    if (!m->port->open(device, sessionLineSettings()))
        throw std::runtime_error(map.openFailureText(commPort, m->port->errorString()).toStdString());
    m->portSignals = std::make_unique<serial::PortLineSignals>(*m->port);
    const serial::LineSignalState state = LineStates();
    // These three go onto the blank line left after "Using ...", which ends up reading, for
    // example, "CTS: ON   DSR: ON   DCD: OFF".
    ShowStatusMsg(state.clearToSend ? QStringLiteral("CTS: ON ") : QStringLiteral("CTS: OFF"));
    ShowStatusMsg(state.dataSetReady ? QStringLiteral("  DSR: ON ") : QStringLiteral("  DSR: OFF"));
    ShowStatusMsg(state.carrierDetect ? QStringLiteral("  DCD: ON ") : QStringLiteral("  DCD: OFF"));
    // Called directly, so an exception from creating the link or logging on travels through
    // Connect to the session. After a modem connection the settle timer makes the same call and
    // only notes the error.
    StartComm();
}

void SessionLine::connectModem(const QString& commPort, const QString& dialStr)
{
    // Checked before anything is changed, so a refused session leaves the other one's reservation
    // alone.
    if (DevicesInUse().count(commPort) != 0)
        throw EAlreadyOpen(commPort);
    const auto file = portSettings();
    const serial::PortMap map(file->ini());
    const std::optional<serial::ModemEntry> entry = map.modem(commPort);
    const QString device = map.deviceFor(commPort);
    if (!entry || device.isEmpty())
        throw std::runtime_error(map.openFailureText(commPort, QString()).toStdString());
    // Reserved only after the entry has proved usable: the throw above leaves no name behind. From
    // here on releaseModem gives the name back.
    DevicesInUse().insert(commPort);
    m->modemName = commPort;
    m->tapiFailReported = false;
    m->tapiFirstSeen = false;

    if (!m->port) {
        m->port = new serial::Line(this);
        connect(m->port, &serial::Line::lineError, this,
                [this](serial::LineError error, const QString& text) { handleLineError(int(error), text); });
    }
    if (!m->port->open(device, sessionLineSettings())) {
        // A modem that cannot even be opened has made no progress: the session counts it as busy.
        AddStatusLine(map.openFailureText(commPort, m->port->errorString()));
        AddStatusLine(QStringLiteral("TAPIFAIL"));
        m->tapiFailReported = true;
        // Gives the name back before the session hears of the failure, so the modem is free for
        // whoever tries next.
        releaseModem();
        post(tMpMessage::MpmTapiBusy);
        return;
    }
    m->portSignals = std::make_unique<serial::PortLineSignals>(*m->port);
    m->modem = new serial::Modem(*m->port, m->lineSignals, this);
    m->modem->setInitString(base::toWin1252(entry->initString));
    connect(m->modem, &serial::Modem::connected, this, &SessionLine::handleModemConnected);
    connect(m->modem, &serial::Modem::failed, this,
            [this](serial::ModemResult result, const QString& text) { handleModemFailed(int(result), text); });
    connect(m->modem, &serial::Modem::carrierLost, this, &SessionLine::handleModemCarrierLost);
    connect(m->modem, &serial::Modem::commandSent, this, [this](const QByteArray& command) {
        // ATD is the dial command of the AT set; the modem's other commands are not shown to the
        // user.
        if (command.startsWith("ATD")) {
            m->tapiFirstSeen = true;
            m->lastTapiText = QStringLiteral("Dialing");
            AddStatusLine(QStringLiteral("Dialing ") + base::fromWin1252(m->dialString));
        }
    });
    connect(m->modem, &serial::Modem::responseReceived, this, [this](const QByteArray& response) {
        if (m->tapiFailReported)
            return;
        const QString text = base::fromWin1252(response).trimmed();
        if (text.isEmpty() || text == m->lastTapiText)
            return;
        m->lastTapiText = text;
        AddStatusLine(text);
    });

    const tHistory& history = EnsureGlobalHistory();
    // InitRetry counts repeats, so the first dial is added. With InitRetry at 3 there are 4 dials:
    // the counter goes 3, 2, 1, 0, and a failure at 0 is final.
    m->dialAttemptsLeft = history.InitRetry() + 1;
    m->dialString = base::toWin1252(dialStr);
    dialModem();
}

void SessionLine::dialModem()
{
    // Also runs from the redial timer, when the modem may have been released or the session ended
    // during the wait.
    if (!m->modem || m->ended)
        return;
    --m->dialAttemptsLeft;
    m->modem->dial(m->dialString);
}

void SessionLine::handleModemConnected(int speed)
{
    AddStatusLine(speed > 0 ? QStringLiteral("Connected at %1").arg(speed) : QStringLiteral("Connected"));
    // Let the modems settle before the first block.
    serial::timerPolicy().start(*m->settleTimer, kModemSettleMs);
}

void SessionLine::handleModemFailed(int result, const QString& text)
{
    if (m->destroying || m->tapiFailReported || m->ended)
        return;
    const auto kind = serial::ModemResult(result);
    // Only these three results are worth another dial, as they can change by waiting. Any other
    // result ends the try at once, even with dials left.
    const bool redial = kind == serial::ModemResult::Busy || kind == serial::ModemResult::NoAnswer ||
                        kind == serial::ModemResult::NoCarrier;
    if (redial && m->dialAttemptsLeft > 0 && m->tapiFirstSeen) {
        AddStatusLine(text.isEmpty() ? serial::modemResultText(kind) : text);
        const tHistory& history = EnsureGlobalHistory();
        AddStatusLine(QStringLiteral("Redialing in %1 seconds").arg(history.WaitTime()));
        // WaitTime is in seconds; widening it before the multiplication keeps a long wait from
        // overflowing int.
        serial::timerPolicy().start(*m->redialTimer, qint64(history.WaitTime()) * 1000);
        return;
    }
    AddStatusLine(QStringLiteral("Modem Connection Failed"));
    // The flag and the note are set before the message goes out: the session may ask for the
    // reason as soon as it is told, and a second failure must not be reported.
    m->tapiFailReported = true;
    m->failureNote = QStringLiteral("Modem Connection Failed");
    post(tMpMessage::MpmFailed);
}

void SessionLine::handleModemCarrierLost()
{
    if (m->destroying || m->ended)
        return;
    AddStatusLine(QStringLiteral("Modem Connection Lost"));
    DevicesInUse().erase(m->modemName);
    post(tMpMessage::MpmTapiClosed);
}

// Chooses the bytes that route the line to the register. "Distributed" sends the number as two hex
// digits, so 10 goes out as 0x13, "0A", 0x01. "4 Port" sends a letter, number + 64, so 2 becomes
// "B". Any other type, or a number out of range, goes straight to the log-on.
void SessionLine::StartComm()
{
    updateLights();
    const QString type = m->machine->SwitchType();
    const int number = m->machine->SwitchNumber();
    if (type == QLatin1String("Distributed") && number >= 1) {
        const QByteArray select = "\x13" + QByteArray::number(number & 0xFF, 16).toUpper().rightJustified(2, '0') + "\x01";
        SelectSwitch(QByteArray("\x13\x12\x12\x04", 4), select);
        return;
    }
    if (type == QLatin1String("4 Port") && number >= 1 && number <= 4) {
        QByteArray select("\x1b\x14", 2);
        select += char(number + 64);
        SelectSwitch(QByteArray("\x1b\x14\x04", 3), select);
        return;
    }
    continueStartComm();
}

// Sends the wake bytes, waits kSwitchPauseMs, sends the select bytes, then restores the line
// settings and logs on. It returns right after the wake; the rest runs from the timer. Cancelling
// is off for the whole sequence and comes back on in continueStartComm.
void SessionLine::SelectSwitch(const QByteArray& wake, const QByteArray& select)
{
    // The switch listens at 8 data bits, no parity, whatever the register behind it speaks.
    emit cancelAllowed(false);
    const serial::LineSettings saved = m->port->settings();
    serial::LineSettings eightBits = saved;
    eightBits.dataBits = 8;
    eightBits.parity = serial::Parity::None;
    (void)m->port->applySettings(eightBits);
    (void)m->port->write(wake);
    // The timer is reused, so the slot of an earlier selection has to go; otherwise its old select
    // bytes would be sent as well.
    m->switchTimer->disconnect();
    connect(m->switchTimer, &QTimer::timeout, this, [this, select, saved] {
        (void)m->port->write(select);
        const auto restoreAndGo = [this, saved] {
            (void)m->port->applySettings(saved);
            // This runs from a timer or a port signal, where no caller could catch the exception.
            try {
                continueStartComm();
            } catch (const std::exception& error) {
                AddStatusLine(QString::fromUtf8(error.what()));
            }
        };
        // The settings may change only after the last select byte has left, or it would go out in
        // the wrong format. If nothing is waiting, allWritten may not come any more, so the log-on
        // starts at once.
        if (m->port->bytesToWrite() > 0) {
            // A throwaway object is the receiver, and deleting it ends the connection. Otherwise
            // each later write by the link would restore the settings and log on again.
            auto* once = new QObject(this);
            connect(m->port, &serial::Line::allWritten, once, [once, restoreAndGo] {
                once->deleteLater();
                restoreAndGo();
            });
        } else {
            restoreAndGo();
        }
    });
    serial::timerPolicy().start(*m->switchTimer, kSwitchPauseMs);
}

void SessionLine::continueStartComm()
{
    emit cancelAllowed(true);
    // The link has to exist before loggingOn is announced and LogOn is called. It throws when the
    // model has none, and then neither happens.
    CreateCommModule();
    emit loggingOn();
    m->link->LogOn();
}

void SessionLine::CreateCommModule()
{
    // Each start gets a fresh link. The pointer is cleared at once because the code below can
    // throw, and other methods test it.
    delete m->link;
    m->link = nullptr;
    const tEcr* model = m->machine->Ecr();
    QObject* made = model ? model->CreateCommDm(this) : nullptr;
    auto* link = qobject_cast<TdmCommBase*>(made);
    if (link == nullptr) {
        // The model may return an object of another type. It is no use as a link and is deleted
        // here, not left as a child until the line goes.
        delete made;
        throw std::runtime_error("The register model of this machine cannot communicate");
    }
    m->link = link;
    if (m->controller)
        link->CreateForSession(*this, *m->controller, m->slot, *m->port, *m->machine);
    if (m->lineSignals)
        link->setLineSignals(m->lineSignals);
}

// --- Line faults --------------------------------------------------------------------------------------

void SessionLine::handleLineError(int error, const QString& text)
{
    const auto kind = serial::LineError(error);
    if (kind == serial::LineError::OpenFailed)
        return; // said by Connect
    emit lightOn(Light::Error);
    const CommErrorText code = commErrorOf(kind);
    // Both branches also add a marker to the port log, for example "Error_6" for a device that is
    // gone. closeLine decides whether the log is written.
    if (code.number == 0) {
        AddStatusLine(QStringLiteral(" <UNDEFINED COMM ERROR> ") + text);
        m->portLog << "Undefined_Comm_Error";
    } else {
        AddStatusLine(QStringLiteral(" <Comm. Error %1 %2> ").arg(code.number).arg(QString::fromLatin1(code.text)));
        m->portLog << "Error_" + QByteArray::number(code.number);
    }
    if (kind == serial::LineError::DeviceGone) {
        // Nothing will come from a line whose device has gone: the job fails now, with the
        // cause, as it does when the line is missing before the session.
        m->goneNote = QStringLiteral("%1: the line's device went away (%2)").arg(m->portName, text);
        AddStatusLine(m->goneNote, true);
        if (m->link)
            m->link->LineGone();
        return;
    }
    // Other faults do not end the session here; the link is told and carries on from there.
    if (m->link)
        m->link->SendPollMsg(PollMsg::CommErr);
}

// --- Timers ---------------------------------------------------------------------------------------------

void SessionLine::startBusyTimer(qint64 ms)
{
    serial::timerPolicy().start(*m->busyTimer, ms);
}

void SessionLine::stopBusyTimer()
{
    m->busyTimer->stop();
}

bool SessionLine::isBusyTimerActive() const
{
    return m->busyTimer->isActive();
}

void SessionLine::setNoActivityEnabled(bool enabled)
{
    // Starts a full interval anew, at the current length, which a cancel may have changed.
    if (enabled)
        serial::timerPolicy().start(*m->noActivityTimer, m->noActivityIntervalMs);
    else
        m->noActivityTimer->stop();
}

bool SessionLine::isNoActivityActive() const
{
    return m->noActivityTimer->isActive();
}

void SessionLine::BusyTimerTimer()
{
    // One message per expiry: the session sets the timer again when it waits once more.
    m->busyTimer->stop();
    post(tMpMessage::MpmBusyTimeOut);
}

void SessionLine::NoActivityTimerTimer()
{
    const QString last = m->lines.isEmpty() ? QString() : m->lines.last();
    const int count = int(m->lines.size());
    // A stall is the same last line and the same count at two expiries running, with more than two
    // lines. Silence is therefore noticed between one and two intervals after the last change.
    if (!(last == m->lastLine && count > 2 && count == m->lastLineCount)) {
        m->lastLine = last;
        m->lastLineCount = count;
        return;
    }
    // Stalled. A chooser the session opened and nobody answers is closed first; an open
    // progress meter counts as activity.
    bool found = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        // Leaves the snapshot as it is, so the next expiry tests again whether the meter is still
        // open.
        if (qobject_cast<TfmSaveProgress*>(widget) != nullptr)
            return;
        if (qobject_cast<TfmEcrPrgSlct*>(widget) != nullptr ||
            qobject_cast<TfmEcrRptSlct*>(widget) != nullptr ||
            qobject_cast<TfmActnSelect*>(widget) != nullptr) {
            AddStatusLine(QStringLiteral("No Activity. Closing"), true);
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->reject();
            else
                widget->close();
            found = true;
        }
    }
    // The line just added differs from the snapshot, so the next expiry only records. That gives
    // the session time to go on after its chooser was closed.
    if (found)
        return;
    AddStatusLine(QStringLiteral("No Activity. Closing"), true);
    // Stopped so that the same stall is not reported again during the pause.
    m->noActivityTimer->stop();
    // Two pauses, then the session is told; if it does not end, its window is closed later.
    serial::timerPolicy().singleShot(2 * kStallStepMs, this, [this] {
        emit focusRequested();
        m->failureNote = QStringLiteral("No Activity");
        post(tMpMessage::MpmFailed);
        m->stallPhase2 = true;
        // The snapshot is taken after posting, so lines the message has already caused belong to
        // it. Only lines added later count as the session going on.
        m->lastLine = m->lines.isEmpty() ? QString() : m->lines.last();
        m->lastLineCount = int(m->lines.size());
        serial::timerPolicy().start(*m->noActivityTimer, kNoActivityCloseMs);
    });
}

void SessionLine::NoActivityTimerTimer2()
{
    const QString last = m->lines.isEmpty() ? QString() : m->lines.last();
    if (last != m->lastLine || int(m->lines.size()) != m->lastLineCount) {
        // The session went on after it was told (a retry that got through): the watch starts
        // over instead of closing a session that is working again.
        m->stallPhase2 = false;
        m->lastLine = last;
        m->lastLineCount = int(m->lines.size());
        serial::timerPolicy().start(*m->noActivityTimer, m->noActivityIntervalMs);
        return;
    }
    m->noActivityTimer->stop();
    // Only a request to close the window; the line and its log row are not ended here.
    emit closeRequested();
}

// --- Ending ---------------------------------------------------------------------------------------------

void SessionLine::EndComm(tMpMessage result)
{
    if (m->ended)
        return;
    // Set before any other work, so nothing that arrives while the files are written can redial or
    // report a failure.
    m->ended = true;
    const bool append = commlog::AppendToErrorFile();
    AddStatusLine(QStringLiteral("Terminating Communications"));
    const QString errorFile = commlog::ErrorFilePath();
    try {
        // Written before the log row, so a failure noted here still appears in the row's lines.
        commlog::WriteErrorFile(errorFile, m->lines, append);
    } catch (const std::exception& error) {
        // The log row and the port still have to be finished: the failure is only noted.
        AddStatusLine(QString::fromUtf8(error.what()));
    }

    if (m->logRowId > 0) {
        const QDateTime endTime = base::clock().now();
        const qint64 spent = base::clock().elapsedMs() - m->startElapsedMs;
        try {
            db::Database* database = OpenDataDatabase();
            if (database == nullptr ||
                !commlog::CompleteRow(*database, m->logRowId, endTime, commlog::FormatDuration(spent),
                                      CommResultText(result), m->lines))
                AddStatusLine(QStringLiteral("The communication log row could not be completed"));
        } catch (const std::exception& error) {
            AddStatusLine(QString::fromUtf8(error.what()));
        }
    }

    // A timer firing after this would dial, send or post for a session that is over.
    m->busyTimer->stop();
    m->noActivityTimer->stop();
    m->redialTimer->stop();
    m->settleTimer->stop();
    m->switchTimer->stop();
    if (m->link)
        m->link->ResetPackets();
    closeLine();
}

void SessionLine::closeLine()
{
    // Has to run while the port is still open, as this test would otherwise skip the log. Clearing
    // the markers keeps a second call from writing them again.
    if (m->port && m->port->isOpen() && m->portLogOn && !m->portLog.isEmpty()) {
        // The port log goes beside the session's work file, for whoever has to read the line.
        const QString folder = base::paths().workFolder(m->slot);
        QDir().mkpath(folder);
        QFile log(QDir(folder).filePath(QStringLiteral("APRO.LOG")));
        if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
            for (const QByteArray& marker : std::as_const(m->portLog))
                log.write(marker + "\r\n");
        }
        m->portLog.clear();
    }
    // The modem works on the port, so it is deleted before the port closes.
    releaseModem();
    // Closing drops DTR, which also hangs up a modem.
    if (m->port)
        m->port->close();
}

// May be called repeatedly. The handlers are disconnected first so that deleting the modem cannot
// call back into this object. The name is handled separately because it can be reserved with no
// modem made, as when the device would not open.
void SessionLine::releaseModem()
{
    if (m->modem) {
        m->modem->disconnect(this);
        delete m->modem;
        m->modem = nullptr;
    }
    if (!m->modemName.isEmpty()) {
        DevicesInUse().erase(m->modemName);
        m->modemName.clear();
    }
}

// --- The user's cancels ------------------------------------------------------------------------------

QString SessionLine::TakeFailureNote()
{
    // A line that went away stays gone for the session's every try.
    QString note = std::exchange(m->failureNote, QString());
    // The gone note outranks the try's own note and is not used up; the try's note has been
    // emptied either way.
    return m->goneNote.isEmpty() ? note : m->goneNote;
}

void SessionLine::Cancel()
{
    if (m->link)
        m->link->ClearHandler();
    m->busyTimer->stop();
    try {
        commlog::WriteErrorFile(commlog::ErrorFilePath(), m->lines, false);
    } catch (const std::exception& error) {
        AddStatusLine(QString::fromUtf8(error.what()));
    }
    // The session is told after the handler is cleared and the busy timer stopped, so no busy
    // timeout follows the cancel.
    post(tMpMessage::MpmUserCancel);
    m->noActivityIntervalMs = kNoActivityAfterCancelMs;
    // A running watch restarts with the new interval; a stopped one stays stopped and uses it when
    // it is next enabled.
    if (m->noActivityTimer->isActive())
        serial::timerPolicy().start(*m->noActivityTimer, m->noActivityIntervalMs);
}

// Returns false, with nothing changed, while the link is in PollGood. True means the cancel is
// under way: MpmUserCancelAll follows after a pause, not before this returns.
bool SessionLine::CancelAll()
{
    if (m->link && m->link->State() == PollState::PollGood)
        return false;
    if (m->link) {
        m->link->ResetPackets();
        m->link->ClearHandler();
    }
    m->busyTimer->stop();
    m->noActivityTimer->stop();
    m->noActivityIntervalMs = kNoActivityAfterCancelMs;
    // A pause for the register to finish what it was sending, then the session is told.
    serial::timerPolicy().singleShot(kCancelAllPauseMs, this, [this] { post(tMpMessage::MpmUserCancelAll); });
    return true;
}

// Every session message from the line passes here, to the controller by slot and to listeners by
// signal. During destruction both are held back, since the slot may soon belong to another
// session.
void SessionLine::post(tMpMessage message)
{
    if (m->destroying)
        return;
    if (m->controller)
        m->controller->PostPollSession(m->slot, message);
    emit sessionMessage(m->slot, message);
}
