// A 410 and a 420 of both ROMs on "Direct to COM1" against the simulated register: whole sessions
// receive the status tables, send the system parameters and preset options back byte for byte,
// and refuse to send tax methods the register cannot be given. A fresh 420's system parameters,
// changed in their form before the register gave any, reach the register.
#include "editing/record_forms.h"
#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"
#include "shell/effector.h"
#include "tests/core/model/fake_chooser.h"
#include "tests/models/sharp410/session_410.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/names.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testsupport::s;
using Tables = sim::Sharp410Tables;

struct Rom410
{
    std::string name;
    const TClass* (*model)();
    const char* srv;
    const char* preset;
    const char* prefix; // of the status tables' classes
    bool rcc2A;
};

void PrintTo(const Rom410& c, std::ostream* os)
{
    *os << c.name;
}

const Rom410 kRoms410[] = {
    {"Sharp4101A", [] { return &tEcrSharp4101A::StaticClass(); }, "tEcrPrgSharp410SRVParameter", "tEcrPrgSharp410Preset",
     "tEcrPrgSharp410", false},
    {"Sharp4102A", [] { return &tEcrSharp4102A::StaticClass(); }, "tEcrPrgSharp410SRVParameter2A",
     "tEcrPrgSharp410Preset2A", "tEcrPrgSharp410", true},
    {"Sharp4201A", [] { return &tEcrSharp4201A::StaticClass(); }, "tEcrPrgSharp420SRVParameter", "tEcrPrgSharp420Preset",
     "tEcrPrgSharp420", false},
    {"Sharp4202A", [] { return &tEcrSharp4202A::StaticClass(); }, "tEcrPrgSharp420SRVParameter2A",
     "tEcrPrgSharp420Preset2A", "tEcrPrgSharp420", true},
};

class Session410 : public Sharp410Session, public ::testing::WithParamInterface<Rom410>
{
protected:
    const TClass& modelClass() const override { return *GetParam().model(); }

    QByteArray status(const char* table) const { return QByteArray(GetParam().prefix) + table; }
};

} // namespace

TEST_P(Session410, ReceivesTheStatusTablesAsSettingFiles)
{
    const Rom410& c = GetParam();
    m_tables.setRecords(Tables::kGrandTotalsCode, {Tables::grandTotals410({123456, -525, 0, 700, 99})});
    m_tables.setRecords(Tables::kZCountsCode, {Tables::zCounters410({41, 9999, 3, 4, 5, 6, 7, 8})});
    m_tables.setRecords(Tables::kFileAllocationCode, {Tables::fileAllocation410()});
    m_tables.installInto(m_reg);

    ASSERT_TRUE(receive(status("CurrentGT").constData()));
    withTable(status("CurrentGT").constData(), [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_DOUBLE_EQ(table.value(s("GT 1")).toDouble(), 1234.56);
        EXPECT_DOUBLE_EQ(table.value(s("GT 2")).toDouble(), -5.25);
        EXPECT_DOUBLE_EQ(table.value(s("Balance GT")).toDouble(), 0.99);
    });
    ASSERT_TRUE(receive(status("CurrentZCount").constData()));
    withTable(status("CurrentZCount").constData(), [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_EQ(table.value(s("General Z1")).toInt(), 41);
        EXPECT_EQ(table.value(s("Daily Z2")).toInt(), 8);
    });
    if (c.rcc2A) {
        ASSERT_TRUE(receive(status("FileAllocation").constData()));
        withTable(status("FileAllocation").constData(), [](db::Table& table) {
            ASSERT_EQ(table.recordCount(), 1);
            table.first();
            EXPECT_EQ(table.value(s("PLU")).toInt(), 2000);
        });
    }
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    for (const sim::SharpRegisterResponder::Command& command : m_reg.commands())
        EXPECT_NE(command.cmd, "90") << "the register keeps no allocation the PC asks for apart";
}

TEST_P(Session410, SendsTheSystemParametersAndPresetBackByteForByte)
{
    const Rom410& c = GetParam();
    const std::pair<const char*, int> tables[] = {{c.srv, Tables::kSrvCode}, {c.preset, Tables::kPresetCode}};
    m_tables.setRecords(Tables::kSrvCode, {Tables::systemParameters410(c.rcc2A)});
    m_tables.setRecords(Tables::kPresetCode, {Tables::preset410(c.rcc2A)});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    for (const auto& [program, code] : tables) {
        SCOPED_TRACE(program);
        const std::vector<QByteArray> served = m_tables.records(code);
        ASSERT_TRUE(receive(program));
        m_tables.setRecords(code, {});
        ASSERT_TRUE(send(program));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
        EXPECT_EQ(m_tables.records(code), served);
    }
}

TEST_P(Session410, TaxMethodsTheRegisterCannotHoldFailTheSendAndNothingIsSent)
{
    const Rom410& c = GetParam();
    m_tables.setRecords(Tables::kSrvCode, {Tables::systemParameters410(c.rcc2A)});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive(c.srv));
    withTable(c.srv, [](db::Table& table) {
        table.first();
        table.edit();
        table.setValue(s("Tax 4 Method"), 0); // "VAT"
        table.setValue(s("Tax 3 Method"), 3); // "Add On Tax"
        table.post();
    });
    m_tables.setRecords(Tables::kSrvCode, {});
    EXPECT_FALSE(send(c.srv));
    EXPECT_TRUE(m_tables.records(Tables::kSrvCode).empty()) << "the register got nothing";
}

INSTANTIATE_TEST_SUITE_P(Roms, Session410, ::testing::ValuesIn(kRoms410),
                         [](const ::testing::TestParamInfo<Rom410>& info) { return info.param.name; });

namespace {

// A fresh 420 (RCC1A), which starts without system parameters until the register gives them.
class FreshSrv420 : public Sharp410Session
{
protected:
    const TClass& modelClass() const override { return tEcrSharp4201A::StaticClass(); }

    // "Maintain Programs" on the machine, "SRV Parameters" chosen once; `use` gets the form.
    void maintainSrv(const std::function<void(TFrmEcrPrgMntCtrl&)>& use)
    {
        FakeChooser chooser;
        chooser.programAnswer = QStringLiteral("SRV Parameters");
        bool seen = false;
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            auto* form = qobject_cast<TFrmEcrPrgMntCtrl*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            seen = true;
            chooser.programAnswer.reset(); // nothing more after this form
            use(*form);
        });
        TdmEffector effector;
        effector.setMachineChooser([this](bool, QWidget*) { return FindMachine(machineId()); });
        effector.TestFm();
        EXPECT_TRUE(seen);
    }
    static QCheckBox* dateBox(TFrmEcrPrgMntCtrl& form)
    {
        return static_cast<QCheckBox*>(form.fieldForm()->editor(form.dtsToUse()->column(QStringLiteral("Printing Of Date"))));
    }
};

} // namespace

// Through the windows: "SRV Parameters" opened from "Maintain Programs" on the fresh machine's
// empty table, "Date" turned over and OK; opened again it shows the change; sent, the register
// holds one record whose date bit (byte 6 bit 6, set when the date is not printed) says so.
TEST_F(FreshSrv420, SrvParametersChangedOnAnEmptyTableReachTheRegister)
{
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    bool printed = true;
    maintainSrv([&](TFrmEcrPrgMntCtrl& form) {
        EXPECT_EQ(form.tblToUse().state(), db::RowState::Insert) << "a new row for what is typed";
        printed = dateBox(form)->isChecked();
        dateBox(form)->setChecked(!printed);
        form.btnOK()->click();
    });
    withTable("tEcrPrgSharp420SRVParameter", [&](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_EQ(table.value(s("Printing Of Date")).toBool(), !printed);
    });
    maintainSrv([&](TFrmEcrPrgMntCtrl& form) {
        EXPECT_EQ(dateBox(form)->isChecked(), !printed) << "the form shows the stored row";
        form.btnCancel()->click();
    });

    ASSERT_TRUE(send("tEcrPrgSharp420SRVParameter"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    const std::vector<QByteArray> records = m_tables.records(Tables::kSrvCode);
    ASSERT_EQ(records.size(), 1u);
    const int byte6 = records[0].mid(12, 2).toInt(nullptr, 16);
    EXPECT_EQ((byte6 & 0x40) != 0, printed) << records[0].constData();
}
