// The 3300 employee-time option form on a 3301, whose in-line preset may name a master terminal:
// with one, the form ticks "All"; without one (or with the preset's row gone), "Master Only".
#include "models/sharp3300/report_option_forms.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "models/sharp3300/employee_time_report.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/table.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Shows how the employee-time option form chooses its first tick from the in-line preset's master
// terminal. The parameter is the terminal number to store, and a negative one means that the
// preset's row is deleted. Each run prepares the preset, creates the form on m_report, checks the
// ticks and accepts, then reads the choice back from integer option 7. The report starts with a
// register ticked, so the form has to replace an old choice and not merely fill in an empty one.
class EmplTimeOptionForm3301 : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3301Classes();
        m_ecr = tEcr::CreateModel(tEcrSharp3301_2E::StaticClass());
        // The form is given only the report, so the owner set here is what ties it to the model
        // whose preset the test changes.
        m_report.SetOwner(m_ecr.get());
        // Register 1 sits in bit 2, so the option starts as 4. Bits 0 and 1 stand for "Master
        // Only" and "All", as the values 1 and 2 at the end of the test show.
        m_report.SetIntOpt(7, 1 << 2); // register 1, as a report saved elsewhere may hold
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    tEcrRptSharp3300EmplTim m_report;
};

} // namespace

TEST_P(EmplTimeOptionForm3301, TicksAllOnlyUnderAMasterTerminal)
{
    const int master = GetParam();
    tEcrPrg* preset = m_ecr->FindPrgByClass(TfrmEcrRptOptSharp3300EmplTime::kInlinePresetClass);
    ASSERT_NE(preset, nullptr);
    db::Table& table = preset->OpenTable();
    if (master < 0) {
        while (table.first())
            table.deleteRecord();
    } else {
        ASSERT_TRUE(table.first());
        table.edit();
        table.setValue(QStringLiteral("Mstr Terminal Num"), master);
        table.post();
    }
    // The preset is posted and closed before the form is created, because the form sets its ticks
    // from it on opening.
    preset->CloseTable();

    auto form = TfmEcrRptOpt::create<TfrmEcrRptOptSharp3300EmplTime>(m_report);
    // A master of 2 ticks "All". Both 0 and a missing row count as no master and tick "Master
    // Only".
    EXPECT_EQ(form->cbAll()->isChecked(), master > 0);
    EXPECT_EQ(form->cbStandAlone()->isChecked(), master <= 0);
    EXPECT_EQ(form->cbStandAlone()->text(), QStringLiteral("Master Only"));
    // The saved 4 would tick register 1, so this loop proves that the old choice is dropped.
    for (int n = 1; n <= TfmEcrRptOptSharpInline::kRegisterCount; ++n)
        EXPECT_FALSE(form->cbRegister(n)->isChecked()) << n;
    form->btnAccept()->click();
    // Accept writes the whole option anew: 2 or 1, with nothing of the earlier 4 left in it.
    EXPECT_EQ(m_report.GetIntOpt(7), master > 0 ? 2 : 1);
}

// The three values cover a master, a row that names none, and no row at all. GoogleTest needs a
// distinct name for each.
INSTANTIATE_TEST_SUITE_P(Masters, EmplTimeOptionForm3301, ::testing::Values(2, 0, -1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param > 0 ? std::string("Master") : info.param == 0 ? std::string("NoMaster")
                                                                                             : std::string("NoRow");
                         });
