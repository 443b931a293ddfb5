// A 750 receives its file allocation, Z counters and system parameters from the simulated
// register through a whole session: queued events, the session controller, the log-on, the
// real link on "Direct to COM1".
#include "tests/models/sharp750/session_750.h"

#include "platform/db/table.h"

#include <gtest/gtest.h>

namespace {

using session750::kCom1;
using session750::kMachine;

class Session750 : public session750::Session750Test
{
protected:
    void queueReceive(const char* className) { queueProgram<tActnPrgRec>(className, QStringLiteral("Save a Prog")); }

    // The machine's program table as stored, read through a fresh copy of the machine.
    template <class Read> void readTable(const char* className, Read read)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(kMachine);
        ASSERT_NE(machine, nullptr);
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        read(prg->OpenTable());
        prg->CloseTable();
    }
};

TEST_F(Session750, ReceivesAllocationZCountersAndSystemParametersInOneSession)
{
    m_tables.setPlus({{1, 1, 150, "COLA"}, {2, 1, 275, "TEA"}});
    m_tables.setFile({0x0A, 1, 40, {1, 1, 4, 5, 12}});
    m_tables.setZCounters({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 41});
    QByteArray parameters = sim::Sharp750Tables::clearedSystemParameters();
    // An in-line register that broadcasts nothing itself, with PBLU entry in place of GLU.
    parameters.replace(4, 2, "10");
    parameters.replace(72, 2, "20");
    parameters.replace(78, 2, "40");
    m_tables.setSystemParameters(parameters);
    m_tables.installInto(m_reg);

    queueReceive("tEcrPrgSharp750FileAlloc");
    queueReceive("tEcrPrgSharp750ZCounts");
    queueReceive("tEcrPrgSharp750Srv");
    EnsureGlobalHistory().StartPort(kCom1);
    ASSERT_TRUE(waitIdle(20000));

    // One session, one log-on, the three receives in the order queued.
    EXPECT_EQ(slotsStarted, std::vector<int>{1});
    EXPECT_EQ(results, (std::vector<int>{2, 2, 2}));
    QByteArrayList commands;
    for (const auto& command : m_reg.commands())
        commands << command.cmd + '-' + command.params.value(0);
    EXPECT_EQ(commands, (QByteArrayList{"99-", "90-", "20-C8", "20-C1"}));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    const auto events = historyEvents(kMachine);
    ASSERT_EQ(events.size(), 3u);
    for (const auto& event : events)
        EXPECT_EQ(event->Success, THistoryStatus::Successful);

    readTable("tEcrPrgSharp750FileAlloc", [](db::Table& alloc) {
        EXPECT_EQ(alloc.recordCount(), 4); // departments, PLUs, mix and match, PLU menus
        ASSERT_TRUE(alloc.findKey({0x0A}));
        EXPECT_EQ(alloc.value(QStringLiteral("Records")).toInt(), 40);
        ASSERT_TRUE(alloc.findKey({0x11}));
        EXPECT_EQ(alloc.value(QStringLiteral("Records")).toInt(), 2);
        EXPECT_EQ(alloc.value(QStringLiteral("Field 01")).toInt(), 36);
        EXPECT_EQ(alloc.value(QStringLiteral("Field 04")).toInt(), 16);
    });
    readTable("tEcrPrgSharp750ZCounts", [](db::Table& counts) {
        ASSERT_EQ(counts.recordCount(), 1);
        EXPECT_EQ(counts.value(QStringLiteral("Transaction Z1")).toInt(), 5);
        EXPECT_EQ(counts.value(QStringLiteral("Department Z2")).toInt(), 41);
    });
    readTable("tEcrPrgSharp750Srv", [](db::Table& srv) {
        ASSERT_EQ(srv.recordCount(), 1);
        EXPECT_TRUE(srv.value(QStringLiteral("InLine System")).toBool());
        EXPECT_EQ(srv.value(QStringLiteral("Broadcast Comm")).toInt(), 1);
        EXPECT_EQ(srv.value(QStringLiteral("GLU PBLU System")).toInt(), 0);
        EXPECT_FALSE(srv.value(QStringLiteral("GLU PBLU Code Entry Compu")).toBool());
    });
}

} // namespace
