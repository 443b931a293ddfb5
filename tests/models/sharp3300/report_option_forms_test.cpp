// The 3300 report option forms, offscreen: what each shows after loading saved options that
// differ from everything it fixes, what Accept stores, and the employee-time form's register
// choice on a machine with and without a master terminal.
#include "models/sharp3300/report_option_forms.h"

#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "core/model/polls/all_polls.h"
#include "models/sharp3300/report_classes.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "platform/db/table.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Saved options every form changes something of: area 0, print on receipt (1), reset (Z), zero
// skip, registers 1 and 3.
constexpr qint32 kSavedRegisters = (1 << 2) | (1 << 4);

class Sharp3300OptionForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3300Classes();
        m_ecr = tEcr::CreateModel(tEcrSharp33002A::StaticClass());
        m_report = m_ecr->FindRptByClass("tEcrRptSharp3300Dept");
        ASSERT_NE(m_report, nullptr);
        // These go into the report before a form exists, since each form takes its first state
        // from the report it is created on.
        for (const auto& [n, value] : std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {5, 1}, {6, 0}, {7, kSavedRegisters}})
            m_report->SetIntOpt(n, value);
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // Options 1, 2, 5, 6 and 7.
    std::array<qint32, 5> options() const
    {
        // The order here is the order of the expected arrays in the tests: area, print, mode, zero
        // skip, registers.
        return {m_report->GetIntOpt(1), m_report->GetIntOpt(2), m_report->GetIntOpt(5), m_report->GetIntOpt(6),
                m_report->GetIntOpt(7)};
    }

    static bool enabled(const QWidget& form, const char* name)
    {
        // Controls are found by object name, so renaming one in a form breaks the lookup. A
        // missing control records a failure of its own, because the false returned for it would
        // satisfy a check that it is disabled.
        const auto* control = form.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control != nullptr && control->isEnabled();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    // Belongs to m_ecr and must not be used once TearDown has reset that.
    tEcrRpt* m_report = nullptr;
};

} // namespace

TEST_F(Sharp3300OptionForms, EmployeeSalesShowsThePeriodicAreaAndAllItems)
{
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp3300EmpSales>(*m_report);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Employee Sales"));
    // The saved area is 0, so index 1 shows that the form sets its fixed choice over the loaded
    // one.
    EXPECT_EQ(form->rgArea()->itemIndex(), 1);
    EXPECT_EQ(form->rgArea()->item(1)->text(), QStringLiteral("Periodic (X2/Z2 area)"));
    EXPECT_EQ(form->RgZeroSkip()->itemIndex(), 1);
    EXPECT_EQ(form->RgZeroSkip()->item(1)->text(), QStringLiteral("All Items"));
    // The saved mode was reset (1). The form opens on read all the same, although the mode remains
    // open to the user.
    EXPECT_EQ(form->rgMode()->itemIndex(), 0);
    EXPECT_EQ(form->rgPrntAtEcr()->itemIndex(), 3) << "option 2 = 1 is the receipt";
    EXPECT_FALSE(enabled(*form, "rgArea"));
    EXPECT_FALSE(enabled(*form, "RgZeroSkip"));
    EXPECT_TRUE(enabled(*form, "rgMode"));
    EXPECT_TRUE(enabled(*form, "rgPrntAtEcr"));

    form->btnAccept()->click();
    // From the saved 0, 1, 1, 0: the area becomes 1, the mode 0 and zero skip 1, while print and
    // the registers keep their values.
    EXPECT_EQ(options(), (std::array<qint32, 5>{1, 1, 0, 1, kSavedRegisters}));
}

TEST_F(Sharp3300OptionForms, PluStockIsReadOnlyDailyAndAllItems)
{
    const std::array<qint32, 5> saved = options();
    // The form lives only for this statement. It shows values that differ from the saved ones, so
    // unchanged options prove that neither opening nor closing it writes them.
    TfmEcrRptOpt::create<TfrmEcrRptOptSharp3300NoArea2NoZNoZero>(*m_report)->btnCancel()->click();
    EXPECT_EQ(options(), saved) << "Cancel stores nothing";

    auto form = TfmEcrRptOpt::create<TfrmEcrRptOptSharp3300NoArea2NoZNoZero>(*m_report);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("No Area 2 Options Form"));
    EXPECT_EQ(form->rgArea()->itemIndex(), 0);
    EXPECT_EQ(form->rgMode()->itemIndex(), 0);
    EXPECT_EQ(form->RgZeroSkip()->itemIndex(), 1);
    EXPECT_EQ(form->rgPrntAtEcr()->itemIndex(), 3);
    for (const char* name : {"rgMode", "rgArea", "RgZeroSkip"})
        EXPECT_FALSE(enabled(*form, name)) << name;
    EXPECT_TRUE(enabled(*form, "rgPrntAtEcr"));
    form->btnAccept()->click();
    // The daily area was already saved as 0, so only the mode (1 to 0) and zero skip (0 to 1)
    // change.
    EXPECT_EQ(options(), (std::array<qint32, 5>{0, 1, 0, 1, kSavedRegisters}));
}

TEST_F(Sharp3300OptionForms, EmployeeTimeOffersTheMasterAloneWithoutAnInlinePreset)
{
    auto form = TfmEcrRptOpt::create<TfrmEcrRptOptSharp3300EmplTime>(*m_report);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("No Area 2 Options Form"));
    EXPECT_EQ(form->cbStandAlone()->text(), QStringLiteral("Master Only"));
    // Registers 1 and 3 were saved, yet the form opens with the master alone checked and, as the
    // loop below shows, no single register checked or open to choice.
    EXPECT_TRUE(form->cbStandAlone()->isChecked());
    EXPECT_FALSE(form->cbAll()->isChecked());
    // Registers are numbered from 1, so the last one is kRegisterCount itself.
    for (int n = 1; n <= TfmEcrRptOptSharpInline::kRegisterCount; ++n) {
        EXPECT_FALSE(form->cbRegister(n)->isChecked()) << n;
        EXPECT_FALSE(form->cbRegister(n)->isEnabled()) << n;
    }
    EXPECT_EQ(form->rgArea()->itemIndex(), 1);
    EXPECT_EQ(form->RgZeroSkip()->itemIndex(), 1);
    EXPECT_EQ(form->rgMode()->itemIndex(), 1) << "the mode stays the user's";
    // The consolidation group is disabled along with its boxes, which leaves the mode and the
    // print choice to the user.
    for (const char* name : {"rgArea", "RgZeroSkip", "gbConsolidation", "cbStandAlone", "cbAll"})
        EXPECT_FALSE(enabled(*form, name)) << name;
    for (const char* name : {"rgMode", "rgPrntAtEcr"})
        EXPECT_TRUE(enabled(*form, name)) << name;
    form->btnAccept()->click();
    // The register mask goes from 20, bits 2 and 4, to 1, the master alone. The area and zero skip
    // change from 0 to 1, and the mode keeps its saved reset.
    EXPECT_EQ(options(), (std::array<qint32, 5>{1, 1, 1, 1, 1}));
}
