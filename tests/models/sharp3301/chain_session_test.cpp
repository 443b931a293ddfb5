// The 3301's keyboard send chain through whole sessions against the simulated register: a
// keyboard send goes on with the attributes, the combo meals, the department append and the
// PLU append, then stops with the chain ended, so that a table of the chain sent next in the same
// session goes alone.
#include "platform/db/table.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp3300_key_tables.h"
#include "tests/sim/sharp3300_keyed_tables.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Register = sim::Sharp3300KeyTables;
constexpr int kDeptCode = 1;
constexpr int kPluCode = 17;

// The program code a sent table names in its header: a setting file's where a file's table
// number would be.
int codeOf(const std::vector<QByteArray>& blockTexts)
{
    const QByteArray& header = blockTexts.at(0);
    const int code = header.mid(6, 2).toInt(nullptr, 16);
    return code != 0 ? code : header.mid(8, 2).toInt(nullptr, 16);
}

QByteArray joined(const std::vector<QByteArray>& records)
{
    QByteArray all;
    for (const QByteArray& record : records)
        all += record;
    return all;
}

class ChainSession3301 : public FamilySession<tEcrSharp3301_1E, &registerSharp3301Classes, Register>
{
protected:
    ChainSession3301() : FamilySession(QStringLiteral("REG3301")) {}

    // Queues one event a program, all on the machine's line, and runs them in one session.
    template <class Action> std::vector<int> runInOneSession(std::initializer_list<const char*> classNames)
    {
        for (const char* className : classNames)
            if (!queue<Action>(className, QStringLiteral("Script")))
                return {};
        return startPort(60000);
    }
    bool receive(const char* className)
    {
        const std::vector<int> done = runInOneSession<tActnPrgRec>({className});
        return done.size() == 1 && done[0] == int(EventResult::Succeeded);
    }

    // The codes of the tables sent since `from`, in order.
    std::vector<int> codesSent(std::size_t from = 0) const
    {
        std::vector<int> codes;
        for (std::size_t i = from; i < m_reg.receivedTables().size(); ++i)
            codes.push_back(codeOf(m_reg.receivedTables()[i]));
        return codes;
    }

    // The register holds a keyboard with its attributes and combo meals, departments, and the
    // allocation of its PLU file; the machine saves them, and keeps two PLUs of its own.
    void saveTheRegistersTables()
    {
        m_tables.setRecords(Register::kKeyboardCode, Register::keyRecords(Register::keyboard(2, 40)));
        m_tables.setStream(Register::kAttributeCode, Register::attributes(55));
        std::vector<QByteArray> combos;
        for (int n = 1; n <= 3; ++n)
            combos.push_back(Register::comboMeal(n));
        m_tables.setRecords(Register::kComboCode, combos);
        sim::keyed3300::setDepartments(m_tables, {{.number = 1, .priceCents = 100, .name = "FOOD", .keyText = "FOOD"},
                                                  {.number = 2, .priceCents = 250, .name = "DRINK", .keyText = "DRINK"}},
                                       16, 16);
        std::vector<int> pluWidths(21, 0);
        pluWidths[0] = 3;
        pluWidths[3] = 3;
        pluWidths[4] = 16;
        pluWidths[6] = 8;
        pluWidths[20] = 16;
        m_tables.setFile({kPluCode, 2, 2, pluWidths});
        // The PLU table follows the system parameters' scale, which the link reads first.
        m_tables.setRecords(Register::kSrvCode, {Register::systemParameters3301()});
        m_tables.installInto(m_reg);
        sim::keyed3300::askDepartmentsAs3300(m_reg);
        m_tables.takeSendsOf(m_reg);

        for (const char* className : {"tEcrPrgSharp3301FileAlloc", "tEcrPrgSharp3301Keyboard",
                                      "tEcrPrgSharp3301AttributeTbl", "tEcrPrgSharp3301ComboMealTbl",
                                      "tEcrPrgSharp3301Dept"})
            ASSERT_TRUE(receive(className)) << className;
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* plus = machine->Ecr()->FindPrgByClass("tEcrPrgSharp3301PLU");
        ASSERT_NE(plus, nullptr);
        db::Table& table = plus->OpenTable();
        for (int n : {101, 102}) {
            table.append();
            table.setValue(QStringLiteral("PLU Num"), n);
            table.setValue(QStringLiteral("Department"), 1);
            table.post();
        }
        plus->CloseTable();
    }
};

} // namespace

TEST_F(ChainSession3301, AKeyboardSendGoesOnToThePluAppendThenStopsWithTheChainEnded)
{
    saveTheRegistersTables();
    const std::size_t before = m_reg.receivedTables().size();
    // The register forgets its keyboard tables; the chain gives them back byte for byte.
    const QByteArray keyboard = joined(m_tables.records(Register::kKeyboardCode));
    const QByteArray attributes = m_tables.stream(Register::kAttributeCode);
    const std::vector<QByteArray> combos = m_tables.records(Register::kComboCode);
    for (int code : {Register::kKeyboardCode, Register::kAttributeCode, Register::kComboCode})
        m_tables.setRecords(code, {});

    // The keyboard is not offered for sending, but a script may name it; the attribute table
    // follows in the same session as a program of its own.
    const std::vector<int> done =
        runInOneSession<tActnPrgSnd>({"tEcrPrgSharp3301Keyboard", "tEcrPrgSharp3301AttributeTbl"});
    EXPECT_EQ(done, (std::vector<int>{int(EventResult::Succeeded), int(EventResult::Succeeded)}));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(codesSent(before), (std::vector<int>{Register::kKeyboardCode, Register::kAttributeCode,
                                                   Register::kComboCode, kDeptCode, kPluCode,
                                                   Register::kAttributeCode}));
    EXPECT_EQ(joined(m_tables.records(Register::kKeyboardCode)), keyboard);
    EXPECT_EQ(m_tables.stream(Register::kAttributeCode), attributes);
    EXPECT_EQ(m_tables.records(Register::kComboCode), combos);
    // Departments and PLUs go with the adding sub-command.
    std::vector<QByteArray> subs;
    for (const sim::SharpRegisterResponder::Command& command : m_reg.commands())
        if (command.cmd == "10")
            subs.push_back(command.sub);
    ASSERT_GE(subs.size(), 6u);
    EXPECT_EQ(subs[subs.size() - 3], "00");
    EXPECT_EQ(subs[subs.size() - 2], "00");
}
