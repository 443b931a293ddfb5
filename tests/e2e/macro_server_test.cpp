// Outside programs asking the local server, from a process of their own, for what a real
// session stored: a 750's PLU table received from the simulated register and a Department
// report polled from it. Hostile and malformed requests are refused and change nothing.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/session/com_ctrl.h"
#include "core/machines/machine_file.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ipc/macro_server.h"
#include "shell/macro_answerer.h"
#include "tests/models/sharp750/session_750.h"
#include "tests/sim/wait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using session750::kCom1;
using session750::kMachine;
constexpr int kSessionLimitMs = 300'000;
// Longer than the client's own 30 second wait to connect and 60 second wait for a reply together,
// so a client that gets no answer gives up by itself first.
constexpr int kClientLimitMs = 120'000;

// Two upper-case hex digits, so 8 becomes "08". Padding does not shorten, so a value above 255
// would give more than two digits and shift what follows.
QByteArray hex2(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

// The register's Department report: the allocation header, then one block of two departments,
// MILK (25.00) and BREAD (-1.00).
std::vector<QByteArray> departmentBlocks()
{
    QByteArray header = "/HDR1/" "01" "01" "0000" "000000" "01" "01";
    // Appends 48 pairs of digits, 96 characters: 01 at index 0, 08 at index 4 and 00 elsewhere.
    for (int k = 0; k < 48; ++k)
        header += hex2(k == 0 ? 1 : k == 4 ? 8 : 0);
    return {header, QByteArray("0000" "02" "01") + "014D494C4B0000000000000250000001500C"
                        + "0242529F4541440000000000100D0000000D"};
}

// The server under test runs in this process, and its clients are separate processes started by
// ask(). A test queues events, runs the session that fills the stores, then sends macros and
// compares the replies with the written files or the stored rows.
class MacroServerEndToEnd : public session750::Session750Test
{
protected:
    void SetUp() override
    {
        Session750Test::SetUp();
        m_tables.setPlus({{3, 1, 129, "EGGS"}, {7, 2, 2599, "CHEESE"}, {12, 1, 5, "GUM"}});
        m_tables.installInto(m_reg);
        m_reg.setReport(1, departmentBlocks());
        m_socket = m_scratch.filePath(QStringLiteral("kervale.ddeQBServer"));
        m_server = std::make_unique<ipc::MacroServer>(
            [this](const QByteArray& line) { return m_answerer.Answer(line); });
        // One second. The request sent without a line feed never completes, so this limit has to
        // end it, well inside the 60 seconds the client waits for a reply.
        m_server->setRequestTimeout(1000);
        // A fatal failure in SetUp keeps the test body from running, so no client is started
        // without a listening server.
        ASSERT_TRUE(m_server->listen(m_socket)) << m_server->errorString().toStdString();
    }

    // Starts the port, then waits for two things: at least the given number of results, and no
    // session left open. Returns false when the time runs out. More results than asked for also
    // end the wait, so the tests compare the whole list afterwards.
    bool runSession(std::size_t events)
    {
        EnsureGlobalHistory().StartPort(kCom1);
        return sim::waitUntil([&] { return results.size() >= events && ctrl->SessionCount() == 0; },
                              kSessionLimitMs);
    }

    // Leaves the poll pending until runSession starts the port. The result is stored as a number
    // in the same list the other queued events report to.
    void queueDepartmentPoll()
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kMachine);
        auto actn = tActn::Create<tActnRpt>(machine.get(), *machine->Ecr());
        actn->SetRpt(machine->Ecr()->FindRptByClass("tEcrRptSharp750Dept"));
        ASSERT_NE(actn->Rpt(), nullptr);
        const tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Report"), kMachine, kCom1, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
    }

    // The reply of a client in another process.
    QByteArray ask(const char* mode, const QByteArray& macro = {})
    {
        QProcess client;
        client.start(QStringLiteral(KERVALE_MACRO_CLIENT), {m_socket, QString::fromLatin1(mode), QString::fromLatin1(macro)});
        EXPECT_TRUE(client.waitForStarted(kClientLimitMs));
        // QProcess::waitForFinished would block this thread without running its event loop, and
        // the server that has to answer was set up on this thread.
        EXPECT_TRUE(sim::waitUntil([&] { return client.state() == QProcess::NotRunning; }, kClientLimitMs));
        // The client exits with 0 only when the server closed the connection, so this holds
        // refused requests to the same rule as answered ones.
        EXPECT_EQ(client.exitCode(), 0);
        return client.readAllStandardOutput();
    }

    QString outFile(const char* name) const { return m_scratch.filePath(QString::fromLatin1(name)); }
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        // The marker tells a file that was never written from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // What the stores hold: machines, poll index, report rows, PLU rows.
    QStringList storeDigest()
    {
        QStringList digest = ReadMachineIds(OpenMachineFile()).ids;
        db::Database& data = *OpenDataDatabase();
        for (const char* table : {"AllPolls", "tEcrRptSharp750Dept"}) {
            db::Query query(data);
            query.prepare(QStringLiteral("select * from %1").arg(db::Query::quoteIdentifier(QString::fromLatin1(table))));
            query.exec();
            while (query.next()) {
                QStringList row;
                for (int c = 0; c < query.columnCount(); ++c)
                    row << query.value(c).toString();
                // Joins the cells of a row into one string, so a changed value, an added row or a
                // lost row makes two digests differ.
                digest << row.join(u'|');
            }
        }
        const std::unique_ptr<tMachine> machine = FindMachine(kMachine);
        db::Table& plu = machine->Ecr()->FindPrgByClass("tEcrPrgSharp750PLU002")->OpenTable();
        // PLU rows are counted, not read, so the digest notices added or removed rows here but not
        // a changed price.
        digest << QString::number(plu.recordCount());
        machine->Ecr()->FindPrgByClass("tEcrPrgSharp750PLU002")->CloseTable();
        return digest;
    }

    QTemporaryDir m_scratch;
    QString m_socket;
    shell::MacroAnswerer m_answerer;
    // Declared after the answerer its callback uses, so it is destroyed first and cannot call an
    // answerer that is gone.
    std::unique_ptr<ipc::MacroServer> m_server;
};

TEST_F(MacroServerEndToEnd, AnswersListsAndPollsOnTheSocketAndInTheFile)
{
    queue<tActnPrgRec>("tEcrPrgSharp750FileAlloc", QStringLiteral("Save a Prog"));
    queue<tActnPrgRec>("tEcrPrgSharp750PLU002", QStringLiteral("Save a Prog"));
    queueDepartmentPoll();
    // The number must match the events queued above: two programs and one report.
    ASSERT_TRUE(runSession(3));
    ASSERT_EQ(results, (std::vector<int>{2, 2, 2}));

    const QString machines = outFile("machines.txt");
    QByteArray reply = ask("line", "MachineList\t\t" + machines.toLocal8Bit() + '\t');
    EXPECT_EQ(reply, QByteArray("OK\r\nREG750\tSharp\t750\tRAC1A\r\n"));
    // Skips the four characters of "OK" and its line end: the file holds the reply without the
    // status line.
    EXPECT_EQ(fileBytes(machines), reply.mid(4));

    const QString plus = outFile("plus.txt");
    reply = ask("line", "PLUList\tREG750\t" + plus.toLocal8Bit() + '\t');
    // The first line after OK is the number of rows. Prices are set in cents, so 129 reads 1.29
    // and 5 reads 0.05.
    EXPECT_EQ(reply, QByteArray("OK\r\n3\r\n3\tEGGS\t1.29\r\n7\tCHEESE\t25.99\r\n12\tGUM\t0.05\r\n"));
    EXPECT_EQ(fileBytes(plus), reply.mid(4));

    const QString polls = outFile("polls.txt");
    reply = ask("line", "PollList\tREG750\t" + polls.toLocal8Bit() + "\t2");
    const QList<QByteArray> pollLines = reply.split('\n');
    // Checked before the lines are indexed. Splitting at the line feed leaves a carriage return on
    // each line, which the comparisons include and which is cut from the poll id before it is sent
    // back.
    ASSERT_GE(pollLines.size(), 6) << reply.toStdString();
    EXPECT_EQ(pollLines[0], "OK\r");
    EXPECT_EQ(pollLines[1], "1\r");
    const QByteArray pollId = pollLines[2].chopped(1);
    EXPECT_EQ(fileBytes(polls), reply.mid(4));

    const QString poll = outFile("poll.txt");
    reply = ask("line", "Poll\tREG750\t" + poll.toLocal8Bit() + '\t' + pollId + "\t2");
    // Two departments, then number and amount of each: 1 with 25 and 2 with -1, the amounts the
    // simulated register reported.
    EXPECT_EQ(reply, QByteArray("OK\r\n2\r\n1\r\n25\r\n2\r\n-1\r\n"));
    EXPECT_EQ(fileBytes(poll), reply.mid(4));
}

TEST_F(MacroServerEndToEnd, HostileAndMalformedRequestsGetErrAndChangeNothing)
{
    queueDepartmentPoll();
    ASSERT_TRUE(runSession(1));
    ASSERT_EQ(results, std::vector<int>{2});
    const QStringList before = storeDigest();
    const QByteArray out = outFile("out.txt").toLocal8Bit();

    struct Hostile
    {
        const char* mode;
        QByteArray macro;
    };
    // Conditions and a second statement placed inside the machine, poll and last fields, then an
    // overlong line, a line without its end and a macro with too few fields.
    const Hostile requests[] = {
        {"line", "PollList\tx\" or \"1\"=\"1\t" + out + "\t2"},
        {"line", "PLUList\tx\" or \"1\"=\"1\t" + out + '\t'},
        {"line", "Poll\tREG750\t" + out + "\t1 or 1\t2"},
        {"line", "Poll\tREG750\t" + out + "\t1\t2 or 1"},
        {"line", "PollList\tREG750\t" + out + "\t2; drop table AllPolls"},
        {"big", {}},
        {"nolf", "MachineList\t\t" + out + '\t'},
        {"line", "PLUList\tREG750"},
    };
    for (const Hostile& request : requests) {
        // The MachineList request at the end of the previous round wrote this file, so it must go
        // before its size can say anything about this request.
        QFile::remove(QString::fromLocal8Bit(out));
        const QByteArray reply = ask(request.mode, request.macro);
        EXPECT_TRUE(reply.startsWith("ERR ")) << request.macro.left(60).toStdString() << ": " << reply.toStdString();
        // A single line end means that no data lines follow the error.
        EXPECT_EQ(reply.count("\r\n"), 1) << reply.toStdString();
        // A refused request may leave no file or an empty one, but no content.
        if (QFile::exists(QString::fromLocal8Bit(out))) {
            EXPECT_EQ(QFile(QString::fromLocal8Bit(out)).size(), 0) << request.macro.left(60).toStdString();
        }
        EXPECT_EQ(storeDigest(), before);
        // The server must still answer a valid request after each refusal.
        EXPECT_TRUE(ask("line", "MachineList\t\t" + out + '\t').startsWith("OK\r\nREG750\t"));
    }
}

} // namespace
