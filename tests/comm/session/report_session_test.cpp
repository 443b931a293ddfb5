#include "comm/link/tdm_comm_sharp.h"
#include "comm/queue/history.h"
#include "comm/queue/history_status.h"
#include "comm/queue/history_window.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_sharp.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "tests/comm/link/report_test_model.h"
#include "tests/comm/session/session_rig.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

namespace sessiontest {

// A Sharp register model whose link is the real Sharp link, with the link tests' sales report:
// a report poll runs from the queue through log-on, report read and import.
class tEcrSessionSharp : public tEcrSharp
{
    KV_OBJECT(tEcrSessionSharp, tEcrSharp)
public:
    QString GetModelName() const override { return QStringLiteral("S2"); }
    qint16 GetBlkMaxBytes() const override { return 60; }
    qint16 GetPtrnStrLen() const override { return 8; }
    std::vector<const TClass*> ReportClasses() const override { return {&tEcrRptSharpLinkSales::StaticClass()}; }
    QObject* CreateCommDm(QObject* owner) const override { return new TdmCommSharp(owner); }
};

KV_DEFINE_OBJECT(tEcrSessionSharp)

namespace {

void registerSharpSessionClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerEcrRptClass<tEcrRptSharpLinkSales>();
    registerEcrClass<tEcrSessionSharp>();
    // Polls learn their machine through the model's owner.
    registerMachineClasses();
}

void addSharpMachine(const QString& id, const QString& port, int machineNumber)
{
    registerSharpSessionClasses();
    tMachine machine;
    machine.SetMachineId(id);
    machine.SetCommPort(port);
    machine.SetMachineNumber(machineNumber);
    machine.SetStoreNumber(7);
    machine.SetBaudRate(9600);
    machine.SetEcr(tEcr::CreateModel<tEcrSessionSharp>());
    AddMachine(OpenMachineFile(), machine);
    DropCachedMachine();
}

using testsupport::kCom1;

const std::vector<linktest::SaleRow> kSales = {{1, 2500}, {2, -100}, {4, 75}};

// A register behind "Direct to COM1" that holds the sales report.
struct SalesRegister
{
    SalesRegister()
    {
        sim.setResponder(&reg);
        mapCom(1, sim.devicePath());
        reg.setReport(tEcrRptSharpLinkSales::kCode, linktest::saleBlockTexts(kSales));
    }
    sim::SimPort sim;
    sim::SharpRegisterResponder reg;
};

struct PollIndexRow
{
    QString type;
    QString area;
    qint64 zCounter;
    QString machineId;
    qint64 store;
    qint64 machineNumber;
    QString reportClass;
};

std::vector<PollIndexRow> pollIndex()
{
    std::vector<PollIndexRow> rows;
    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    db::Table& table = index.tblAllPolls();
    for (bool more = table.first(); more; more = table.next()) {
        const auto text = [&](const char* f) { return table.field(QString::fromLatin1(f)).asString(); };
        const auto number = [&](const char* f) { return table.field(QString::fromLatin1(f)).asInteger(); };
        rows.push_back({text(allpolls::kPollType), text(allpolls::kPolledArea), number(allpolls::kZCounter),
                        text(allpolls::kMachineId), number(allpolls::kStoreNumber), number(allpolls::kMachineNumber),
                        text(allpolls::kEcrRptClass)});
    }
    index.CloseAllPolls();
    return rows;
}

using ReportSessionTest = SessionTest;

struct EndToEndRow
{
    const char* name;
    int mode;
    const char* type;
    int resets;
};

class ReportSessionEndToEnd : public SessionTest, public testing::WithParamInterface<EndToEndRow>
{
};

TEST_P(ReportSessionEndToEnd, QueuedEventEndsAsAPollWithItsRows)
{
    const EndToEndRow& row = GetParam();
    SalesRegister reg;
    addSharpMachine(QStringLiteral("SH1"), kCom1, 1);
    queueReport(QStringLiteral("SH1"), QStringLiteral("Script"), row.mode);

    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(waitIdle(20000));

    EXPECT_EQ(results, (std::vector<int>{2}));
    const auto events = historyEvents(QStringLiteral("SH1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::Successful);

    const std::vector<PollIndexRow> polls = pollIndex();
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(polls[0].type, QString::fromLatin1(row.type));
    EXPECT_EQ(polls[0].area, QStringLiteral("AREA 1"));
    EXPECT_EQ(polls[0].zCounter, 0);
    EXPECT_EQ(polls[0].machineId, QStringLiteral("SH1"));
    EXPECT_EQ(polls[0].store, 7);
    EXPECT_EQ(polls[0].machineNumber, 1);
    EXPECT_EQ(polls[0].reportClass, QStringLiteral("tEcrRptSharpLinkSales"));
    // The log-on's status, the report, its job, the closing status.
    QByteArrayList names;
    for (const auto& command : reg.reg.commands())
        names << command.cmd;
    EXPECT_EQ(names, (QByteArrayList{"99", "20", "32", "99"}));
    EXPECT_EQ(reg.reg.resets(), row.resets);
}

INSTANTIATE_TEST_SUITE_P(Reads, ReportSessionEndToEnd,
                         testing::Values(EndToEndRow{"X", 0, "X", 0}, EndToEndRow{"Z", 1, "Z", 1}),
                         [](const testing::TestParamInfo<EndToEndRow>& info) { return std::string(info.param.name); });

// A resetting read that fails once its data are in must not run again, and its session says
// where the data are: kept in "Failed", or stored with the register not reset, or stored with
// only the closing status check failed.
struct NoRetryRow
{
    const char* name;
    void (*fault)(SalesRegister&);
    const char* endLine;
    std::size_t polls;
    int keptFiles;
    int resets;
};

class ReportNoRetry : public SessionTest, public testing::WithParamInterface<NoRetryRow>
{
};

TEST_P(ReportNoRetry, EventFailsOnceAndSaysWhereTheReportIs)
{
    const NoRetryRow& row = GetParam();
    SalesRegister reg;
    row.fault(reg);
    // Retries allowed: the read must still not run again.
    setHistorySetting(QStringLiteral("InitRetry"), QStringLiteral("3"));
    setHistorySetting(QStringLiteral("DefRetry"), QStringLiteral("3"));
    addSharpMachine(QStringLiteral("SH1"), kCom1, 1);
    queueReport(QStringLiteral("SH1"), QStringLiteral("Script"), 1);

    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(waitIdle(30000));

    const auto events = historyEvents(QStringLiteral("SH1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::Failed);
    EXPECT_TRUE(EnsureGlobalHistory().PendingList().isEmpty()) << "no deferred retry";
    EXPECT_EQ(slotsStarted.size(), 1u) << "no second session";
    EXPECT_EQ(pollIndex().size(), row.polls);
    const QStringList kept = QDir(base::paths().failed()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), row.keptFiles) << kept.join(' ').toStdString();
    if (row.keptFiles > 0) {
        EXPECT_TRUE(kept[0].contains(QStringLiteral("SH1-tEcrRptSharpLinkSales")));
    }
    EXPECT_EQ(reg.reg.resets(), row.resets);
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].logEntry.count(QString::fromLatin1(row.endLine)), 1) << rows[0].logEntry.toStdString();
    EXPECT_EQ(rows[0].logEntry.count(QStringLiteral("Not retried")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ReportNoRetry,
    testing::Values(
        // The report's header arrives, then the register goes quiet.
        NoRetryRow{"LostOnTheLine",
                   [](SalesRegister& r) {
                       r.reg.setFault(sim::SharpRegisterResponder::Fault::SilentTransfer,
                                      sim::SharpRegisterResponder::kAlways, 1);
                   },
                   "Not retried: the data read are kept in \"Failed\"", 0, 2, 0},
        // The report is stored; the register refuses the job that resets it.
        NoRetryRow{"ResetJobRefused",
                   [](SalesRegister& r) {
                       r.reg.setCommandHook([&r](const sim::SharpRegisterResponder::Command& command) {
                           if (command.cmd == "32")
                               r.reg.setFault(sim::SharpRegisterResponder::Fault::EotForCommand);
                       });
                   },
                   "Not retried: the report was stored but the register was not reset; polling it again "
                   "stores the same totals again",
                   1, 0, 0},
        // The report is stored and the register reset; the status check after it is refused.
        NoRetryRow{"ClosingCheckRefused",
                   [](SalesRegister& r) {
                       r.reg.setCommandHook([&r, jobSeen = false](const sim::SharpRegisterResponder::Command& command) mutable {
                           if (command.cmd == "32")
                               jobSeen = true;
                           else if (jobSeen && command.cmd == "99")
                               r.reg.setFault(sim::SharpRegisterResponder::Fault::EotForCommand);
                       });
                   },
                   "Not retried: the report was stored; the closing status check failed", 1, 0, 1}),
    [](const testing::TestParamInfo<NoRetryRow>& info) { return std::string(info.param.name); });

// The line's device goes away while the report is read: the job fails then, saying why, and no try
// after it waits on a line that is gone.
TEST_F(ReportSessionTest, ALineGoneMidSessionFailsTheJobAtOnceWithTheCause)
{
    SalesRegister reg;
    reg.reg.setCommandHook([&reg](const sim::SharpRegisterResponder::Command& command) {
        if (command.cmd == "20")
            QTimer::singleShot(0, &reg.sim, [&reg] { reg.sim.unplug(); });
    });
    setHistorySetting(QStringLiteral("InitRetry"), QStringLiteral("1"));
    setHistorySetting(QStringLiteral("DefRetry"), QStringLiteral("0"));
    addSharpMachine(QStringLiteral("SH1"), kCom1, 1);
    queueReport(QStringLiteral("SH1"));

    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(waitIdle(30000));

    const auto events = historyEvents(QStringLiteral("SH1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::Failed);
    // The cause as the device shows it, never the system's last error of something else.
    EXPECT_TRUE(events[0]->Reason.startsWith(
        QStringLiteral("Direct to COM1: the line's device went away (no such device)")))
        << events[0]->Reason.toStdString();
    EXPECT_TRUE(pollIndex().empty());
    for (const auto& row : logRows()) {
        EXPECT_FALSE(row.logEntry.contains(QStringLiteral("No Activity. Closing")))
            << row.logEntry.toStdString();
        EXPECT_TRUE(row.logEntry.contains(QStringLiteral("the line's device went away")));
    }
}

// Another connection takes the data file for a write when the register is asked for the report,
// so that the poll's import fails after a short wait, and lets go at the next turn of the event
// loop once the import has begun, before the session goes on.
class WriterAtTheImport
{
public:
    explicit WriterAtTheImport(sim::SharpRegisterResponder& reg)
    {
        reg.setCommandHook([this](const sim::SharpRegisterResponder::Command& command) {
            if (command.cmd == "20" && m_other == nullptr)
                take();
        });
        m_previous = SetPollMachineLookup([this](const tEcr& model) {
            if (m_other != nullptr && !m_letGoPosted && !ImportWorkFile().isEmpty()) {
                m_letGoPosted = true;
                QMetaObject::invokeMethod(
                    qApp, [this] { letGo(); }, Qt::QueuedConnection);
            }
            return m_previous(model);
        });
    }
    ~WriterAtTheImport()
    {
        SetPollMachineLookup(std::move(m_previous));
        letGo();
    }
    WriterAtTheImport(const WriterAtTheImport&) = delete;
    WriterAtTheImport& operator=(const WriterAtTheImport&) = delete;

    // The other connection held the file while the poll was being stored.
    bool held() const { return m_letGoPosted; }

private:
    void take()
    {
        db::Database* data = OpenDataDatabase();
        data->setBusyTimeout(20);
        m_other = std::make_unique<db::Database>(data->path());
        m_holding = std::make_unique<db::Transaction>(*m_other);
        m_other->createTable(db::TableDef{
            QStringLiteral("Held"), {db::FieldDef{QStringLiteral("N"), db::FieldKind::LongInt}}, {}});
    }

    void letGo()
    {
        m_holding.reset();
        m_other.reset();
    }

    PollMachineLookup m_previous;
    bool m_letGoPosted = false;
    std::unique_ptr<db::Database> m_other;
    std::unique_ptr<db::Transaction> m_holding;
};

QDateTime pollDateOf(qint64 pollId)
{
    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    QDateTime date;
    if (index.FindPoll(qint32(pollId)))
        date = index.tblAllPolls().field(QString::fromLatin1(allpolls::kPollDate)).asDateTime();
    index.CloseAllPolls();
    return date;
}

// A Z whose import fails (another connection holds the database) is kept in "Failed", the
// register is not reset, and the event's reason names the copy; "Import Kept" on its row in
// History stores it once, dated when it was read, and refuses a second time, naming it.
TEST_F(ReportSessionTest, AKeptZComesBackFromHistoryOnceOnTheDayItWasRead)
{
    SalesRegister reg;
    addSharpMachine(QStringLiteral("SH1"), kCom1, 1);
    queueReport(QStringLiteral("SH1"), QStringLiteral("Script"), 1);
    QDateTime readAt;
    {
        const WriterAtTheImport writer(reg.reg);
        EnsureGlobalHistory().StartPort(kCom1);
        ASSERT_TRUE(waitIdle(30000));
        ASSERT_TRUE(writer.held());
        readAt = time.now();
    }
    const auto events = historyEvents(QStringLiteral("SH1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::Failed);
    EXPECT_EQ(reg.reg.resets(), 0);
    EXPECT_TRUE(pollIndex().empty());
    const QString kept = KeptFileOfReason(events[0]->Reason);
    ASSERT_FALSE(kept.isEmpty()) << events[0]->Reason.toStdString();
    EXPECT_TRUE(events[0]->Reason.contains(QStringLiteral("\"Import Kept\"")))
        << "the failure says how it comes back";
    EXPECT_TRUE(QFileInfo::exists(QDir(base::paths().failed()).filePath(kept)));
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].logEntry.contains(QStringLiteral("Table is busy"))) << rows[0].logEntry.toStdString();

    // The next day.
    const testsupport::FakeClock nextDay(readAt.addSecs(26 * 3600));
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, ui::Button::Ok)
        .expect(ui::MessageKind::Error, ui::Button::Ok);
    QPointer<TfmHistoryMaint> window =
        new TfmHistoryMaint(QString::fromLatin1(TfmHistoryMaint::kHistoryName));
    window->selectRows({0});
    window->button(QStringLiteral("Import Kept"))->click();
    window->button(QStringLiteral("Import Kept"))->click();
    delete window.data();

    const std::vector<PollIndexRow> polls = pollIndex();
    ASSERT_EQ(polls.size(), 1u) << prompter.texts().join(u'|').toStdString();
    EXPECT_EQ(polls[0].type, QStringLiteral("Z"));
    EXPECT_EQ(polls[0].machineId, QStringLiteral("SH1"));
    const QStringList texts = prompter.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("%1 is imported from \"Failed\" as poll 1").arg(kept));
    EXPECT_EQ(texts[1], QStringLiteral("%1 was not imported: %1 was imported already, as poll 1").arg(kept));
    EXPECT_EQ(pollDateOf(1).date(), readAt.date());
    EXPECT_LE(pollDateOf(1), readAt);
    EXPECT_EQ(reg.reg.resets(), 0) << "an import from History never goes to the register";
}

// When "Failed" cannot be written either, the Z's failure says its figures could not be kept,
// and the register is not reset; History has nothing to import for it.
TEST_F(ReportSessionTest, WhenFailedCannotBeWrittenTheZSaysItsFiguresAreNotKept)
{
    SalesRegister reg;
    addSharpMachine(QStringLiteral("SH1"), kCom1, 1);
    queueReport(QStringLiteral("SH1"), QStringLiteral("Script"), 1);
    const QString failed = base::paths().failed();
    QDir(failed).removeRecursively();
    QFile blocker(failed); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        const WriterAtTheImport writer(reg.reg);
        EnsureGlobalHistory().StartPort(kCom1);
        ASSERT_TRUE(waitIdle(30000));
        ASSERT_TRUE(writer.held());
    }
    const auto events = historyEvents(QStringLiteral("SH1"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Success, THistoryStatus::Failed);
    EXPECT_TRUE(events[0]->Reason.contains(QStringLiteral("the figures read could not be kept")))
        << events[0]->Reason.toStdString();
    EXPECT_FALSE(events[0]->Reason.contains(QStringLiteral("are kept in")));
    EXPECT_EQ(reg.reg.resets(), 0);
    EXPECT_TRUE(pollIndex().empty());

    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information,
                    QStringLiteral("Event %1 has no report kept in \"Failed\"").arg(events[0]->HisEvId),
                    ui::Button::Ok);
    QPointer<TfmHistoryMaint> window =
        new TfmHistoryMaint(QString::fromLatin1(TfmHistoryMaint::kHistoryName));
    window->selectRows({0});
    window->button(QStringLiteral("Import Kept"))->click();
    delete window.data();
    QFile::remove(failed);
}

} // namespace
} // namespace sessiontest
