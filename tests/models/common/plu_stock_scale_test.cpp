// Every family whose PLU table holds stock scaled by the system parameters' "Fractional
// Quantity": a fresh machine receives the PLU table from a register that counts thousandths.
// When the register gives its system parameters, they are read and stored first, the stock is
// the register's and goes back to it exact; when it refuses them, the receive is refused, the
// table keeps its rows, and the session says why; the receive after the register gives them
// stores its stock.
#include "core/model/sharp/register_settings.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/storage/stream_registry.h"
#include "models/families.h"
#include "platform/db/table.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp3300_plus.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/sim/sharp520_plus.h"
#include "tests/sim/sharp600_plu.h"
#include "tests/sim/sharp770_plus.h"
#include "tests/support/open_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using testsupport::s;

// The PLU file's code on every one of these registers.
constexpr int kPluFile = 0x11;

// The register's tables (shared: deleted as the family's own class).
using Register = std::shared_ptr<sim::Sharp750Tables>;

// A setting record of the 750's generation with "Fractional Quantity" set: bit 0 of the byte at
// character 22.
QByteArray countingThousandths(QByteArray record)
{
    const int byte = record.mid(22, 2).toInt(nullptr, 16) | 0x01;
    record.replace(22, 2, QByteArray::number(byte, 16).toUpper().rightJustified(2, '0'));
    return record;
}

// Each register below holds a few PLUs with stock, and system parameters counting thousandths:
// a fresh machine's own table says whole units, so a stock read by it is a thousand times off.

Register plus750(sim::SharpRegisterResponder&)
{
    using T = sim::Sharp750Tables;
    auto tables = std::make_shared<T>();
    tables->setPlus({{1, 1, 150, "COLA"}, {2, 1, 275, "TEA"}, {3, 2, 99, "GUM"}});
    tables->setPluStocks({12, 24, 36});
    tables->setSystemParameters(countingThousandths(T::clearedSystemParameters()));
    return tables;
}

// A stock of 12 each.
Register plus3300Generation(sim::SharpRegisterResponder& reg, const QByteArray& systemParameters)
{
    using T = sim::Sharp3300Tables;
    auto tables = std::make_shared<T>();
    sim::setPlu3300File(*tables, reg, sim::plu3300Records(3));
    tables->setRecords(T::kSrvCode, {countingThousandths(systemParameters)});
    return tables;
}
Register plus3300(sim::SharpRegisterResponder& reg)
{
    return plus3300Generation(reg, sim::Sharp3300Tables::systemParameters3300());
}
Register plus3301(sim::SharpRegisterResponder& reg)
{
    return plus3300Generation(reg, sim::Sharp3300Tables::systemParameters3301());
}

// PLU n's stock is n.
Register plus770(sim::SharpRegisterResponder& reg)
{
    using T = sim::Sharp770Tables;
    auto tables = std::make_shared<T>();
    sim::setPlu770File(*tables, reg, sim::plu770Records(3));
    tables->setRecords(T::kSrvCode, {countingThousandths(T::systemParameters770())});
    return tables;
}

// A stock of 12 each; the 700's PLU table is the 600's, and a RAV3B keeps system parameters of
// its own.
Register plus600Generation(const QByteArray& systemParameters)
{
    using T = sim::Sharp600Tables;
    auto tables = std::make_shared<T>();
    sim::setPlu600File(*tables, sim::kPlu600Code, sim::plu600Records(3));
    tables->setRecords(T::kSrvCode, {countingThousandths(systemParameters)});
    return tables;
}
Register plus600(sim::SharpRegisterResponder&)
{
    return plus600Generation(sim::Sharp600Tables::systemParameters600());
}
Register plus600RAV3B(sim::SharpRegisterResponder&)
{
    return plus600Generation(sim::Sharp600Tables::systemParameters600_3B());
}

// Stocks 1234, 2468 and 3702; the helper's system parameters count thousandths.
Register plus410Generation(bool rcc2A)
{
    using T = sim::Sharp410Tables;
    auto tables = std::make_shared<T>();
    tables->setPlus410(T::pluRecords410(3, rcc2A), rcc2A);
    tables->setRecords(T::kSrvCode, {T::systemParameters410(rcc2A)});
    return tables;
}
Register plus410(sim::SharpRegisterResponder&)
{
    return plus410Generation(false);
}
Register plus410RCC2A(sim::SharpRegisterResponder&)
{
    return plus410Generation(true);
}

// Stocks -2 and -1; the helper's system parameters count thousandths.
Register plus520(sim::SharpRegisterResponder&)
{
    using T = sim::Sharp520Tables;
    auto tables = std::make_shared<T>();
    sim::setPlu520File(*tables, sim::kPlu520Code, sim::plu520Records(2));
    tables->setRecords(T::kSrvCode, {T::systemParameters520()});
    return tables;
}

struct StockedPlus
{
    std::string name;
    const char* model;
    const char* plu;   // the PLU program received
    const char* stock; // its stock field
    Register (*hold)(sim::SharpRegisterResponder&);
    std::vector<qint64> stocks; // the register's stock digits (thousandths), PLU by PLU
};

void PrintTo(const StockedPlus& row, std::ostream* os)
{
    *os << row.name;
}

// A fresh machine's PLU receive, and what the register was asked for.
class PluReceive : public SharpMachineSession
{
protected:
    PluReceive() : SharpMachineSession(QStringLiteral("NEWREG")) {}

    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharpFamilies();
    }

    tEcrPrg* srvOf(const tMachine& machine) const
    {
        return machine.Ecr()->FindPrgByClass(tEcrSharp::ProgramClassOf(machine.Ecr(), SharpProgram::Srv));
    }
    int srvCode() const
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        return srvOf(*machine)->GetPrgCode();
    }
    // The register answers the request for its system parameters with EOT, and its status then
    // says it has no such file (the status asked for next keeps it).
    void refuseSystemParameters()
    {
        const int srv = srvCode();
        m_reg.setCommandHook([this, srv](const sim::SharpRegisterResponder::Command& command) {
            if (command.cmd == "99")
                return;
            const bool asked = command.cmd == "20" && command.params.value(0).toInt(nullptr, 16) == srv;
            m_reg.setStatus(asked ? 4 : 0, asked ? 2 : 0);
        });
    }
    // "File Allocations" first, as a user saves a new register's tables (the 410's generation
    // keeps none that a PLU table needs).
    bool receiveAllocation()
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        const QByteArray allocation = objectCast<tEcrSharp>(machine->Ecr())->GetFileAllocPrgName();
        return allocation.isEmpty() || receive(allocation.constData());
    }
    // Where the register was first asked for the table of `code`; -1 when never.
    int firstRequest(int code) const
    {
        const auto& commands = m_reg.commands();
        for (std::size_t i = 0; i < commands.size(); ++i)
            if (commands[i].cmd == "20" && commands[i].params.value(0).toInt(nullptr, 16) == code)
                return int(i);
        return -1;
    }
    int requests(int code) const
    {
        int n = 0;
        for (const auto& command : m_reg.commands())
            n += command.cmd == "20" && command.params.value(0).toInt(nullptr, 16) == code ? 1 : 0;
        return n;
    }
};

class PluStockScale : public PluReceive, public ::testing::WithParamInterface<StockedPlus>
{
protected:
    const TClass& modelClass() const override { return *FindStreamableClass(GetParam().model); }

    // The register holds the row's PLUs, and its system parameters when `srvGiven`.
    void hold(bool srvGiven)
    {
        m_tables = GetParam().hold(m_reg);
        m_srvRecords = m_tables->records(srvCode());
        if (!srvGiven)
            m_tables->setRecords(srvCode(), {});
        m_tables->installInto(m_reg);
        m_tables->takeSendsOf(m_reg);
    }
    // The PLU table's stock in thousandths, in order.
    std::vector<qint64> storedStocks()
    {
        std::vector<qint64> stocks;
        withTable(GetParam().plu, [&](db::Table& table) {
            for (bool more = table.first(); more; more = table.next())
                stocks.push_back(qRound64(table.value(s(GetParam().stock)).toDouble() * 1000));
        });
        std::sort(stocks.begin(), stocks.end());
        return stocks;
    }
    std::vector<qint64> registerStocks() const
    {
        std::vector<qint64> expected = GetParam().stocks;
        std::sort(expected.begin(), expected.end());
        return expected;
    }
    std::vector<QVariantList> pluRows()
    {
        std::vector<QVariantList> rows;
        withTable(GetParam().plu, [&](db::Table& table) {
            for (bool more = table.first(); more; more = table.next()) {
                QVariantList row;
                for (const db::FieldDef& field : table.def().fields)
                    row << table.value(field.name);
                rows.push_back(row);
            }
        });
        return rows;
    }

    // The user's system parameters, set up here and not sent: whole units, where the register
    // counts thousandths, and the first other switch turned over.
    void setUpUnsentSystemParameters()
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        withTable(srvOf(*machine)->ClassName().constData(), [](db::Table& srv) {
            if (srv.first())
                srv.edit();
            else
                srv.append();
            srv.setValue(s("Fractional Quantity"), false);
            for (const db::FieldDef& field : srv.def().fields) {
                if (field.kind == db::FieldKind::Logical && field.name != s("Fractional Quantity")) {
                    srv.setValue(field.name, !srv.value(field.name).toBool());
                    break;
                }
            }
            srv.post();
        });
    }
    bool srvTableSaysWholeUnits()
    {
        bool whole = false;
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        withTable(srvOf(*machine)->ClassName().constData(), [&](db::Table& srv) {
            whole = srv.first() && !srv.value(s("Fractional Quantity")).isNull() &&
                    !srv.value(s("Fractional Quantity")).toBool();
        });
        return whole;
    }
    // Changes the price of the PLU table's first row, as the user does in its grid.
    void changeFirstPrice()
    {
        withTable(GetParam().plu, [](db::Table& table) {
            ASSERT_TRUE(table.first());
            table.edit();
            table.setValue(s("Price 1"), table.value(s("Price 1")).toDouble() + 0.2);
            table.post();
        });
    }
    // How many of the register's PLU records differ from `held`.
    int recordsChangedFrom(const std::vector<QByteArray>& held) const
    {
        const std::vector<QByteArray> now = m_tables->records(kPluFile);
        EXPECT_EQ(now.size(), held.size());
        int changed = 0;
        for (std::size_t i = 0; i < std::min(now.size(), held.size()); ++i)
            changed += now[i] != held[i] ? 1 : 0;
        return changed;
    }

    Register m_tables;
    // The register's system parameters, given or not.
    std::vector<QByteArray> m_srvRecords;
};

} // namespace

TEST_P(PluStockScale, GivenTheSystemParametersFirstTheStockIsTheRegistersAndGoesBackExact)
{
    hold(true);
    const std::vector<QByteArray> held = m_tables->records(kPluFile);
    ASSERT_TRUE(receiveAllocation());
    ASSERT_TRUE(receive(GetParam().plu));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // Read first, in the same session, and stored as the register's.
    const int srv = srvCode();
    EXPECT_GE(firstRequest(srv), 0);
    EXPECT_LT(firstRequest(srv), firstRequest(kPluFile));
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* srvPrg = srvOf(*machine);
        EXPECT_TRUE(srvPrg->LastSvd().isValid());
        db::Table& table = srvPrg->OpenTable();
        EXPECT_TRUE(table.first() && table.value(s("Fractional Quantity")).toBool());
        srvPrg->CloseTable();
    }
    EXPECT_EQ(storedStocks(), registerStocks());

    const std::size_t sends = m_reg.receivedTables().size();
    ASSERT_TRUE(send(GetParam().plu));
    EXPECT_GT(m_reg.receivedTables().size(), sends);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables->records(kPluFile), held);
}

TEST_P(PluStockScale, RefusedTheSystemParametersTheReceiveIsRefusedAndTheTableKeepsItsRows)
{
    hold(false);
    const int srv = srvCode();
    ASSERT_FALSE(m_reg.holdsTable(srv));
    refuseSystemParameters();
    ASSERT_TRUE(receiveAllocation());
    const std::vector<QVariantList> before = pluRows();

    EXPECT_FALSE(receive(GetParam().plu));
    EXPECT_TRUE(pluRows() == before);
    EXPECT_EQ(requests(srv), 1) << "a refusal is not tried again";
    EXPECT_EQ(requests(kPluFile), 0) << "the PLU file is not asked for";
    QString pluName;
    QString srvName;
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        EXPECT_FALSE(srvOf(*machine)->LastSvd().isValid());
        pluName = machine->Ecr()->FindPrgByClass(GetParam().plu)->PrgName();
        srvName = srvOf(*machine)->PrgName();
    }
    // The cause is said in the progress, in the history's reason and in the notice the user
    // meets after the session.
    const QString why =
        QStringLiteral("%1 was not saved from the register. Its quantities follow \"Fractional "
                       "Quantity\" of %2, which the register did not give: save %2 first. The table "
                       "keeps its rows.")
            .arg(pluName, srvName);
    const auto logs = logRows();
    ASSERT_FALSE(logs.empty());
    EXPECT_TRUE(logs.back().logEntry.contains(why)) << logs.back().logEntry.toStdString();
    const auto events = historyEvents(machineId());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()->Reason, why);
    const QList<QMessageBox*> notices = testsupport::openNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.front()->text().contains(why)) << notices.front()->text().toStdString();
    delete notices.front();

    // Once the register gives them, the next receive reads them first and stores the stock it holds.
    m_reg.setCommandHook({});
    m_reg.setStatus(0, 0);
    m_tables->setRecords(srv, m_srvRecords);
    m_tables->installInto(m_reg);
    ASSERT_TRUE(receive(GetParam().plu));
    EXPECT_EQ(requests(srv), 2);
    EXPECT_EQ(storedStocks(), registerStocks());
}

// The user set up the system parameters here and has not sent them: the PLU table is received,
// one price changed and sent back, and the register's stock is what it held, digit for digit; the
// user's settings are still there, waiting to be sent.
TEST_P(PluStockScale, TheUsersUnsentSystemParametersNeverScaleTheStockSentBack)
{
    hold(true);
    const std::vector<QByteArray> held = m_tables->records(kPluFile);
    ASSERT_TRUE(receiveAllocation());
    setUpUnsentSystemParameters();

    ASSERT_TRUE(receive(GetParam().plu));
    EXPECT_EQ(storedStocks(), registerStocks());
    EXPECT_TRUE(srvTableSaysWholeUnits()) << "the user's settings stay";
    changeFirstPrice();
    ASSERT_TRUE(send(GetParam().plu));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(recordsChangedFrom(held), 1) << "the price, and nothing else";
    EXPECT_TRUE(srvTableSaysWholeUnits());

    // Read back, the register's stock is the one it held.
    ASSERT_TRUE(receive(GetParam().plu));
    EXPECT_EQ(storedStocks(), registerStocks());
}

// A send on a machine that does not know how its register counts (the table kept from before,
// typed or imported here) reads the system parameters first and sends the stock in the register's
// scale; a register that will not give them is sent nothing, and the session says why.
TEST_P(PluStockScale, ASendReadsTheSystemParametersFirstOrIsRefused)
{
    hold(true);
    const std::vector<QByteArray> held = m_tables->records(kPluFile);
    ASSERT_TRUE(receiveAllocation());
    ASSERT_TRUE(receive(GetParam().plu));
    setUpUnsentSystemParameters();
    RegisterSettings::Forget(machineId());
    const int srv = srvCode();

    // Refused: nothing goes to the register.
    const std::size_t sends = m_reg.receivedTables().size();
    m_reg.setTable(srv, {});
    refuseSystemParameters();
    EXPECT_FALSE(send(GetParam().plu));
    EXPECT_EQ(m_reg.receivedTables().size(), sends);
    const auto events = historyEvents(machineId());
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.back()->Reason.contains(s("which the register did not give")))
        << events.back()->Reason.toStdString();
    for (QMessageBox* notice : testsupport::openNotices())
        delete notice;

    // Given, they are read first and the stock goes out as the register counts it.
    m_reg.setCommandHook({});
    m_reg.setStatus(0, 0);
    m_tables->setRecords(srv, m_srvRecords);
    m_tables->installInto(m_reg);
    const int readsBefore = requests(srv);
    ASSERT_TRUE(send(GetParam().plu));
    EXPECT_EQ(requests(srv), readsBefore + 1);
    EXPECT_EQ(m_tables->records(kPluFile), held);
    EXPECT_TRUE(srvTableSaysWholeUnits()) << "the user's settings stay";
}

INSTANTIATE_TEST_SUITE_P(
    Families, PluStockScale,
    ::testing::Values(
        StockedPlus{
            "Sharp750", "tEcrSharp750RAC1A", "tEcrPrgSharp750PLU002", "Stock", &plus750, {12, 24, 36}},
        StockedPlus{"Sharp3300", "tEcrSharp33002A", "tEcrPrgSharp3300PLU", "Stock", &plus3300, {12, 12, 12}},
        StockedPlus{"Sharp3301", "tEcrSharp3301_1E", "tEcrPrgSharp3301PLU", "Stock", &plus3301, {12, 12, 12}},
        StockedPlus{"Sharp770", "tEcrSharp770", "tEcrPrgSharp770PLU", "Stock", &plus770, {1, 2, 3}},
        StockedPlus{"Sharp600", "tEcrSharp600_1F", "tEcrPrgSharp600PLU", "Stock", &plus600, {12, 12, 12}},
        StockedPlus{"Sharp700", "tEcrSharp700_1F", "tEcrPrgSharp600PLU", "Stock", &plus600, {12, 12, 12}},
        StockedPlus{
            "Sharp600RAV3B", "tEcrSharp600_3B", "tEcrPrgSharp600PLU", "Stock", &plus600RAV3B, {12, 12, 12}},
        StockedPlus{"Sharp410RCC1A",
                    "tEcrSharp4101A",
                    "tEcrPrgSharp410PLU",
                    "Stock Quantity",
                    &plus410,
                    {1234, 2468, 3702}},
        StockedPlus{"Sharp410RCC2A",
                    "tEcrSharp4102A",
                    "tEcrPrgSharp410PLU2A",
                    "Stock Quantity",
                    &plus410RCC2A,
                    {1234, 2468, 3702}},
        StockedPlus{"Sharp420RCC1A",
                    "tEcrSharp4201A",
                    "tEcrPrgSharp420PLU",
                    "Stock Quantity",
                    &plus410,
                    {1234, 2468, 3702}},
        StockedPlus{"Sharp420RCC2A",
                    "tEcrSharp4202A",
                    "tEcrPrgSharp420PLU2A",
                    "Stock Quantity",
                    &plus410RCC2A,
                    {1234, 2468, 3702}},
        StockedPlus{"Sharp520", "tEcrSharp520", "tEcrPrgSharp520PLU", "Stock", &plus520, {-2, -1}},
        StockedPlus{"Sharp530", "tEcrSharp530", "tEcrPrgSharp520PLU", "Stock", &plus520, {-2, -1}}),
    [](const auto& info) { return info.param.name; });

// The RBE2E's PLU record holds no stock the PC reads: its receive does not wait on the system
// parameters, and a register that refuses them still gives its PLUs.
class TwoNamePluReceive : public PluReceive
{
protected:
    const TClass& modelClass() const override { return *FindStreamableClass("tEcrSharp3301_2E"); }
};

TEST_F(TwoNamePluReceive, ARegisterRefusingItsSystemParametersStillGivesItsPlus)
{
    sim::Sharp3300Tables tables;
    std::vector<QByteArray> records;
    for (int n = 1; n <= 3; ++n)
        records.push_back(sim::plu2ERecord({n, 2, 250 + n, "NAME " + QByteArray::number(n), "SECOND"}));
    sim::setPlu3300File(tables, m_reg, records);
    tables.installInto(m_reg);
    refuseSystemParameters();
    ASSERT_TRUE(receive("tEcrPrgSharp3301FileAlloc"));

    ASSERT_TRUE(receive("tEcrPrgSharp3301PLU2E"));
    EXPECT_EQ(requests(srvCode()), 0);
    withTable("tEcrPrgSharp3301PLU2E", [](db::Table& plus) { EXPECT_EQ(plus.recordCount(), 3); });
}
