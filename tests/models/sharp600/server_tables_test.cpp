// The 600's servers: received from the simulated register in a whole session and sent back byte
// for byte, characters 10 to 27 as the register held them, also after an edit through the form;
// a new server sending the fixed characters there; "Server Append" sending every row for the
// register to add; the form and the listing.
#include "models/sharp600/server_form.h"
#include "models/sharp600/server_tables.h"

#include "core/model/model_classes.h"
#include "editing/grid_listing.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

// A 600 whose program list also holds "Server Append", as a machine stored by a build that
// listed it would: the link sends only programs of the machine's model.
class tEcrSharp600WithServerAppend : public tEcrSharp600_1F
{
    KV_OBJECT(tEcrSharp600WithServerAppend, tEcrSharp600_1F)
public:
    std::vector<const TClass*> ProgramClasses() const override
    {
        std::vector<const TClass*> classes = tEcrSharp600_1F::ProgramClasses();
        classes.push_back(&tEcrPrgSharp600ServerAppend::StaticClass());
        return classes;
    }
};

KV_DEFINE_OBJECT(tEcrSharp600WithServerAppend)

namespace {

using testsupport::s;
using Tables = sim::Sharp600Tables;

constexpr int kServerCode = Tables::kServerCode;

class Sharp600ServerSession : public Sharp600Session
{
protected:
    static void SetUpTestSuite()
    {
        Sharp600Session::SetUpTestSuite();
        static const bool registered = [] {
            registerEcrClass<tEcrSharp600WithServerAppend>();
            return true;
        }();
        (void)registered;
    }
    void hold(const std::vector<QByteArray>& records)
    {
        m_tables.setServers600(records);
        receiveHeld("tEcrPrgSharp600Server");
    }
    // The detail form on the server of number `key`, driven by `drive`, then closed.
    template <class Drive> void onForm(int key, Drive drive)
    {
        onDetailForm("tEcrPrgSharp600Server", [key](db::Table& table) { return table.findKey({key}); },
                     [&](TFrmEcrPrgMnt& form, db::Table&) { drive(form); });
    }
    // Sends `className` to a register whose server file is emptied first; the records it then
    // holds.
    std::vector<QByteArray> sentBack(const char* className = "tEcrPrgSharp600Server")
    {
        m_tables.setRecords(kServerCode, {});
        EXPECT_TRUE(send(className));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
        return m_tables.records(kServerCode);
    }
    // The sub-commands of the program sends so far.
    std::vector<QByteArray> sendSubCommands() const
    {
        std::vector<QByteArray> subs;
        for (const sim::SharpRegisterResponder::Command& command : m_reg.commands())
            if (command.cmd == "10")
                subs.push_back(command.sub);
        return subs;
    }
};

std::vector<QByteArray> servers(int count)
{
    static constexpr const char* kNames[] = {"ANN", "BOB", "CHRISTIN", "DAN", "EVE", "FLO", "GUS"};
    std::vector<QByteArray> records;
    for (int n = 1; n <= count; ++n)
        records.push_back(Tables::server600(n, kNames[(n - 1) % 7]));
    return records;
}

} // namespace

TEST_F(Sharp600ServerSession, TheServersComeFromTheRegisterAndGoBackByteForByte)
{
    const std::vector<QByteArray> held = servers(5);
    hold(held);
    withTable("tEcrPrgSharp600Server", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 5);
        ASSERT_TRUE(table.findKey({3}));
        EXPECT_EQ(table.value(s("Secret Code")).toInt(), 1003);
        EXPECT_EQ(table.value(s("Server Name")).toString(), s("CHRISTIN"));
        EXPECT_EQ(table.value(s("Drawer Num")).toInt(), 4);
        EXPECT_EQ(table.value(s("Rate")).toInt(), 3750);
        EXPECT_EQ(table.value(s("GLU1")).toInt(), 301);
        EXPECT_EQ(table.value(s("GLU50")).toInt(), 350);
        EXPECT_EQ(table.value(s("IRC")).toInt(), 3);
        EXPECT_EQ(table.value(s("Terminal Num")).toInt(), 0x13);
        EXPECT_FALSE(table.value(s("Reg")).toBool());
        EXPECT_FALSE(table.value(s("Ind Clk Z1")).toBool());
        ASSERT_TRUE(table.findKey({4}));
        EXPECT_TRUE(table.value(s("Reg")).toBool());
        EXPECT_FALSE(table.value(s("Ind Clk Z1")).toBool());
    });
    // The form shows the received server and stores it back unchanged.
    onForm(2, [](TFrmEcrPrgMnt& form) {
        EXPECT_EQ(form.windowTitle(), s("Server"));
        EXPECT_EQ(form.findChild<QLineEdit*>(s("edtServerName"))->text(), s("BOB"));
        EXPECT_EQ(form.findChild<QLineEdit*>(s("edtDrawerNum"))->text(), s("3"));
        EXPECT_EQ(form.findChild<QLineEdit*>(s("dbt50"))->text(), s("250"));
        EXPECT_TRUE(form.findChild<QCheckBox*>(s("chbxReg"))->isChecked());
        EXPECT_TRUE(form.findChild<QCheckBox*>(s("chbxIndClkZ1"))->isChecked());
        EXPECT_TRUE(form.btnOKClick());
    });
    const std::size_t sendsBefore = m_reg.receivedTables().size();
    EXPECT_EQ(sentBack(), held);
    // Three servers a block: the header, then blocks of three and two.
    ASSERT_EQ(m_reg.receivedTables().size(), sendsBefore + 1);
    const std::vector<QByteArray>& blocks = m_reg.receivedTables().back();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_TRUE(blocks[1].contains(held[2]));
    EXPECT_TRUE(blocks[2].contains(held[4]));
    EXPECT_EQ(sendSubCommands(), std::vector<QByteArray>{"01"});
}

TEST_F(Sharp600ServerSession, AnEditThroughTheFormKeepsWhatTheRegisterHeldAtTenToTwentySeven)
{
    const std::vector<QByteArray> held = servers(2);
    hold(held);
    onForm(2, [](TFrmEcrPrgMnt& form) {
        form.findChild<QLineEdit*>(s("dbt5"))->setText(s("777"));
        form.findChild<QLineEdit*>(s("edtDrawerNum"))->setText(s("1"));
        form.findChild<QCheckBox*>(s("chbxReg"))->setChecked(false);
        EXPECT_TRUE(form.btnOKClick());
    });
    QByteArray edited = held[1];
    edited.replace(8, 2, "01");
    edited.replace(34 + 4 * 4, 4, "0777");
    edited.replace(234, 2, "05"); // bit 0, which no field names, as the register held it
    ASSERT_EQ(edited.mid(10, 18), held[1].mid(10, 18));
    EXPECT_EQ(sentBack(), (std::vector<QByteArray>{held[0], edited}));
}

TEST_F(Sharp600ServerSession, ANewServerSendsTheFixedCharacters)
{
    const std::vector<QByteArray> held = servers(1);
    hold(held);
    withTable("tEcrPrgSharp600Server", [](db::Table& table) {
        table.append();
        table.setValue(s("Server Code"), 9);
        table.setValue(s("Secret Code"), 1234);
        table.setValue(s("Server Name"), s("BOB"));
        table.setValue(s("Drawer Num"), 3);
        table.setValue(s("Rate"), 100);
        table.setValue(s("GLU1"), 7);
        table.setValue(s("Reg"), true);
        table.setValue(s("Ind Clk Z1"), false);
        table.setValue(s("IRC"), 1);
        table.setValue(s("Terminal Num"), 2);
        table.post();
    });
    const QByteArray fresh = QByteArrayLiteral("0009" "1234" "03" "000001000199999999" "000100" "0007") +
                             QByteArray(49 * 4, '0') + "02" "01" "02" "424F42" "0000000000";
    ASSERT_EQ(fresh.size(), 256);
    EXPECT_EQ(sentBack(), (std::vector<QByteArray>{held[0], fresh}));
}

class Sharp600ServerAppendSession : public Sharp600ServerSession
{
protected:
    const TClass& modelClass() const override { return tEcrSharp600WithServerAppend::StaticClass(); }
};

TEST_F(Sharp600ServerSession, ServerAppendIsASendOfTheServerTableThatNoModelLists)
{
    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    EXPECT_EQ(machine->Ecr()->FindPrgByClass("tEcrPrgSharp600ServerAppend"), nullptr);
    const tEcrPrgSharp600ServerAppend append;
    EXPECT_EQ(append.GetPrgName(), s("Server Append"));
    EXPECT_EQ(append.GetPrgCode(), 81);
    EXPECT_EQ(append.GetPrgCapSet(), tEcrPrgCapSet{tEcrPrgCaps::EcrPrgSend});
    EXPECT_EQ(append.GetTableName(), s("tEcrPrgSharp600Server"));
    EXPECT_EQ(append.GetDetailForm(), s("TFrmEcrPrgSharp600Server"));
}

TEST_F(Sharp600ServerAppendSession, ServerAppendSendsEveryRowForTheRegisterToAdd)
{
    const std::vector<QByteArray> held = servers(3);
    hold(held);
    // The register has since got a sixth server and another second one.
    const QByteArray sixth = Tables::server600(6, "FLO");
    m_tables.setRecords(kServerCode, {sixth, Tables::server600(2, "BERT")});
    EXPECT_TRUE(send("tEcrPrgSharp600ServerAppend"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // One adding send of the three rows in a block: the second is changed in place, the others
    // added.
    EXPECT_EQ(sendSubCommands(), std::vector<QByteArray>{"00"});
    EXPECT_EQ(m_tables.records(kServerCode), (std::vector<QByteArray>{sixth, held[1], held[0], held[2]}));
    const std::vector<QByteArray>& blocks = m_reg.receivedTables().back();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(blocks[1].contains(held[0] + held[1] + held[2]));
}

TEST_F(Sharp600ServerSession, StatesItsConstantsAndPrintsItsServers)
{
    hold(servers(1));
    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    tEcrPrg* prg = machine->Ecr()->FindPrgByClass("tEcrPrgSharp600Server");
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->GetPrgName(), s("Server"));
    EXPECT_EQ(prg->GetPrgCode(), 81);
    EXPECT_EQ(prg->GetPrgRecSize(), 256);
    EXPECT_EQ(prg->GetMaxRecsInBlk(), 3);
    EXPECT_EQ(prg->GetPrgCapSet(), (tEcrPrgCapSet::fromBits(15)));
    const GridListingFactory* factory = findGridListing(prg->GetGrdRptForm());
    ASSERT_NE(factory, nullptr);
    const report::Document document = (*factory)(*tEcrPrg::ProgDatabase(), prg->ProgramTableName(), QString())->Layout();
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    for (const char* text : {"Server", "GLU Code #", "Terminal Number", "Register", "50", "ANN", "1001", "150"})
        EXPECT_TRUE(texts.contains(s(text))) << text << ": " << texts.join(u'|').toStdString();
}
