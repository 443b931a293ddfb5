// A 750 receives its file allocation, Z counters and system parameters from the simulated
// register through a whole session: queued events, the session controller, the log-on, the
// real link on "Direct to COM1".
#include "tests/models/sharp750/session_750.h"

#include "models/sharp750/plu_table.h"
#include "platform/base/clock.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"
#include "tests/sim/line_speed.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using session750::kCom1;
using session750::kMachine;

class Session750 : public session750::Session750Test
{
protected:
    void queueReceive(const char* className) { queue<tActnPrgRec>(className, QStringLiteral("Save a Prog")); }
    void queueSend(const char* className) { queue<tActnPrgSnd>(className, QStringLiteral("Send a Prog")); }
    // Runs what is queued in one session; whether every event of it succeeded.
    bool runQueued(int limitMs)
    {
        const std::vector<int> ended = startPort(limitMs);
        return !ended.empty() && std::all_of(ended.begin(), ended.end(), [](int result) {
            return result == int(EventResult::Succeeded);
        });
    }

    // The register behind a line at 9600 baud, for the tests that let the clock run with it.
    sim::LineSpeedResponder m_line{m_reg, 9600};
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

    withTable("tEcrPrgSharp750FileAlloc", [](db::Table& alloc) {
        EXPECT_EQ(alloc.recordCount(), 4); // departments, PLUs, mix and match, PLU menus
        ASSERT_TRUE(alloc.findKey({0x0A}));
        EXPECT_EQ(alloc.value(QStringLiteral("Records")).toInt(), 40);
        ASSERT_TRUE(alloc.findKey({0x11}));
        EXPECT_EQ(alloc.value(QStringLiteral("Records")).toInt(), 2);
        EXPECT_EQ(alloc.value(QStringLiteral("Field 01")).toInt(), 36);
        EXPECT_EQ(alloc.value(QStringLiteral("Field 04")).toInt(), 16);
    });
    withTable("tEcrPrgSharp750ZCounts", [](db::Table& counts) {
        ASSERT_EQ(counts.recordCount(), 1);
        EXPECT_EQ(counts.value(QStringLiteral("Transaction Z1")).toInt(), 5);
        EXPECT_EQ(counts.value(QStringLiteral("Department Z2")).toInt(), 41);
    });
    withTable("tEcrPrgSharp750Srv", [](db::Table& srv) {
        ASSERT_EQ(srv.recordCount(), 1);
        EXPECT_TRUE(srv.value(QStringLiteral("InLine System")).toBool());
        EXPECT_EQ(srv.value(QStringLiteral("Broadcast Comm")).toInt(), 1);
        EXPECT_EQ(srv.value(QStringLiteral("GLU PBLU System")).toInt(), 0);
        EXPECT_FALSE(srv.value(QStringLiteral("GLU PBLU Code Entry Compu")).toBool());
    });
}

TEST_F(Session750, ASalePriceSentAtLineSpeedGoesBackToTheRegularPriceAfterTheSale)
{
    std::vector<sim::Sharp750Tables::Plu> plus;
    for (int n = 1; n <= 2000; ++n)
        plus.push_back({n, 1 + n % 20, 100 + n, "ITEM " + QByteArray::number(n)});
    m_tables.setPlus(plus);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    queueReceive("tEcrPrgSharp750FileAlloc");
    queueReceive("tEcrPrgSharp750PLU002");
    ASSERT_TRUE(runQueued(120000));

    // PLU 42 on sale for the next hour.
    withTable("tEcrPrgSharp750PLUSale", [](db::Table& lists) {
        const QDateTime now = base::clock().now();
        lists.append();
        lists.setValue(QStringLiteral("List Num"), 1);
        lists.setValue(QStringLiteral("List Begin Date"), now.addSecs(-3600));
        lists.setValue(QStringLiteral("List End Date"), now.addSecs(3600));
        lists.setValue(QStringLiteral("List Items"),
                       sharp::SaleListText({{42, QStringLiteral("ITEM 42"), base::Decimal(142, 2),
                                                base::Decimal(99, 2)}}));
        lists.post();
    });

    // The whole table at 9600 baud, begun ten seconds before a minute turns: the five minutes
    // a sale price moves its PLU on, cut to the minute, end before the send does.
    m_sim.setResponder(&m_line);
    time.advance((110 - base::clock().now().time().second()) % 60 * 1000);
    const QDateTime start = base::clock().now();
    queueSend("tEcrPrgSharp750PLU002");
    ASSERT_TRUE(runQueued(180000));
    EXPECT_GT(start.secsTo(base::clock().now()), 4 * 60 + 10) << "the send outlasts the stamp of its encoding";
    std::vector<sim::Sharp750Tables::Plu> held = m_tables.plus();
    ASSERT_EQ(held.size(), plus.size());
    EXPECT_EQ(held[41].priceCents, 99);

    // Two hours on, the sale over: the first changes-only send gives PLU 42 its price back.
    time.advance(2 * 3600 * 1000);
    queueSend("tEcrPrgSharp750PluCO");
    ASSERT_TRUE(runQueued(60000));
    const std::optional<std::vector<sim::Sharp750Tables::Plu>> sent =
        sim::Sharp750Tables::plusInSend(m_reg.receivedTables().back());
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->size(), 1u);
    EXPECT_EQ(m_tables.plus(), plus);
}

} // namespace

// A script runs with nobody to ask: a send of a table with no rows (never made, or emptied) is
// passed by, as "Send All" passes it, and the register's own table stays.
TEST_F(Session750, AnUnattendedSendOfAnEmptyTableIsPassedBy)
{
    m_tables.setDepartments({{1, 100, "ONE"}});
    m_tables.installInto(m_reg);
    for (const bool made : {false, true}) {
        SCOPED_TRACE(made ? "emptied" : "never made");
        if (made)
            withTable("tEcrPrgSharp750Dept", [](db::Table& table) {
                while (table.first())
                    table.deleteRecord();
            });
        queue<tActnPrgSnd>("tEcrPrgSharp750Dept", QStringLiteral("Nightly"));
        ASSERT_TRUE(runQueued(20000));
        EXPECT_TRUE(m_reg.receivedTables().empty()) << "nothing went to the register";
        EXPECT_TRUE(logRows().back().logEntry.contains(QStringLiteral("Department: nothing to send")))
            << logRows().back().logEntry.toStdString();
    }
}
