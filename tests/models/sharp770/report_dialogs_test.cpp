// The duplicate-record notice and the server report's option form.
#include "models/sharp770/report_dialogs.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_rpt_sharp770.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

} // namespace

// The ticks are made by calling Timer1Timer directly; no event loop runs here, so the real timer
// adds none. From the second tick on, the label reads 61 minus the tick number: 59 after tick 2, 1
// after tick 60. Tick 61 closes the notice.
TEST(TdlgRptErr, CountsDownItsOwnMinuteAndClosesOnThe61stTick)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    TdlgRptErr first(tEcrRptSharp770::ErrLogFile(12));
    TdlgRptErr second(tEcrRptSharp770::ErrLogFile(13));
    EXPECT_EQ(first.windowTitle(), s("dlgRptErr"));
    EXPECT_EQ(first.Label2()->text(), s("To view details, open the RptErrLog12.txt in the"));
    EXPECT_EQ(first.lblSecondsLeft()->text(), s("60"));
    EXPECT_TRUE(first.Timer1()->isActive());
    EXPECT_EQ(first.Timer1()->interval(), 1000);
    // The signal's argument is the dialog's result code, read from the spy below.
    QSignalSpy closed(&first, &QDialog::finished);

    first.Timer1Timer();
    first.Timer1Timer();
    EXPECT_EQ(first.lblSecondsLeft()->text(), s("59"));
    // Each notice counts its own seconds.
    EXPECT_EQ(second.SecondsLeft(), 60);
    for (int tick = 3; tick <= 60; ++tick)
        first.Timer1Timer();
    EXPECT_EQ(first.lblSecondsLeft()->text(), s("1"));
    EXPECT_EQ(closed.count(), 0);
    first.Timer1Timer();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toInt(), int(QDialog::Accepted));
    // A timer left running would go on ticking for a notice already closed.
    EXPECT_FALSE(first.Timer1()->isActive());
}

TEST(TdlgRptErr, CloseNowClosesAtOnce)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    TdlgRptErr dialog(tEcrRptSharp770::ErrLogFile(1));
    // show() returns at once, where exec() would block the test until the dialog was closed.
    dialog.show();
    QSignalSpy closed(&dialog, &QDialog::finished);
    EXPECT_EQ(dialog.Button1()->text(), s("Close Now"));
    dialog.Button1()->click();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toInt(), int(QDialog::Accepted));
}

namespace {

// The parameter is true for an in-line system and false for a stand-alone machine.
class Sharp770ServerOptions : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is created.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp770Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
        m_report.SetOwner(m_ecr.get());
        // Both options start with values the form must replace, so a form that stored nothing
        // would fail the test.
        m_report.SetIntOpt(6, 0);
        m_report.SetIntOpt(7, 0x0A); // all registers and register 2, as an older form stored them
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // The in-line preset names register 2 only, or no register.
    void setInlinePreset(bool inLine)
    {
        tEcrPrg* preset = m_ecr->FindPrgByClass("tEcrPrgSharp750InlinePreset");
        ASSERT_NE(preset, nullptr);
        db::Table& table = preset->OpenTable();
        // A machine whose preset has no row yet gets one; otherwise the existing row is changed,
        // so there is no second one.
        if (!table.first())
            table.append();
        else
            table.edit();
        // All 16 fields are written, so nothing is left over from the row's earlier content.
        // In-line puts 000002 into Register 2 alone.
        for (int n = 1; n <= 16; ++n)
            table.setValue(QStringLiteral("Register %1").arg(n),
                           n == 2 && inLine ? s("000002") : s("000000"));
        table.post();
        preset->CloseTable();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    tEcrRptSharp770 m_report;
};

} // namespace

// The controls for zero skip and registers are shown but locked, and the register boxes stay
// unchecked although the report came with 0x0A. Accepting writes all items into option 6 and a
// fresh selection into option 7.
TEST_P(Sharp770ServerOptions, StoresAllItemsAndTheMachinesRegisterSelection)
{
    const bool inLine = GetParam();
    setInlinePreset(inLine);
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp770Srvr>(m_report);
    EXPECT_EQ(form->windowTitle(), s("No Zero Skip Options Form"));
    EXPECT_EQ(form->cbStandAlone()->text(), s("Stand Alone/Master"));
    EXPECT_FALSE(form->RgZeroSkip()->isEnabled());
    EXPECT_EQ(form->RgZeroSkip()->itemIndex(), 1);
    EXPECT_FALSE(form->cbAll()->isEnabled());
    EXPECT_FALSE(form->cbAll()->isChecked());
    for (int n = 1; n <= 16; ++n) {
        EXPECT_FALSE(form->cbRegister(n)->isEnabled()) << n;
        EXPECT_FALSE(form->cbRegister(n)->isChecked()) << n;
    }
    // The test sets the box itself, so the value stored follows this line.
    form->cbStandAlone()->setChecked(!inLine);
    form->btnAccept()->click();
    EXPECT_EQ(m_report.GetIntOpt(6), 1) << "all items";
    // Only bit 0, stand alone, can remain; bits 1 and 3 of the earlier 0x0A are dropped in both
    // cases.
    EXPECT_EQ(m_report.GetIntOpt(7), inLine ? 0 : 1);
}

// The suffix names the machine kind in the test's name; googletest requires these suffixes to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Machines, Sharp770ServerOptions, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("InLine") : std::string("StandAlone");
                         });
