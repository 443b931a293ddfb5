#include "comm/link/tdm_comm_sharp.h"
#include "comm/queue/history.h"
#include "comm/queue/history_status.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/sharp/tecr_sharp.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "tests/comm/link/report_test_model.h"
#include "tests/comm/session/session_rig.h"
#include "tests/support/names.h"

#include <QDir>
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
    EXPECT_TRUE(events[0]->Reason.contains(QStringLiteral("the line's device went away")))
        << events[0]->Reason.toStdString();
    EXPECT_TRUE(pollIndex().empty());
    for (const auto& row : logRows()) {
        EXPECT_FALSE(row.logEntry.contains(QStringLiteral("No Activity. Closing")))
            << row.logEntry.toStdString();
        EXPECT_TRUE(row.logEntry.contains(QStringLiteral("the line's device went away")));
    }
}

} // namespace
} // namespace sessiontest
