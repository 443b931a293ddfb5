// The 3301 report option forms, offscreen: the registers of the consolidation named from the
// 3301's in-line preset, what each variant shows after loading saved options that differ from
// everything it fixes, and what Accept stores in options 1, 2, 5, 6 and 7.
#include "models/sharp3301/report_option_forms.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/table.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

// Taken from the form class, so the loop over the boxes covers every register place the form
// offers.
constexpr int kRegisters = TfmEcrRptOptSharpInline::kRegisterCount;
// Saved options every form changes something of: area 0, print on receipt (1), reset (Z), zero
// skip, registers 1 and 3.
constexpr qint32 kSavedRegisters = (1 << 2) | (1 << 4);
using Options = std::array<qint32, 5>; // options 1, 2, 5, 6, 7

// Gives each test a machine with one report, known saved options and a known in-line preset. The
// forms are tested on the department report whichever variant is opened, since they only read and
// write its options.
class Sharp3301OptionForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs an application object before the first widget is made. If an assertion fails in
        // SetUp, GoogleTest skips the test body, so the tests can use m_report without checking
        // it.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3301Classes();
        m_ecr = tEcr::CreateModel(tEcrSharp3301_1E::StaticClass());
        m_report = m_ecr->FindRptByClass("tEcrRptSharp3301Dept");
        ASSERT_NE(m_report, nullptr);
        // In option 7, bit 0 is the register alone, bit 1 all registers, and bit n + 1 register n.
        // Registers 1 and 3 are therefore 4 + 16 = 20.
        save({0, 1, 1, 0, kSavedRegisters});
        // Registers 1 to 3 in line, place 4 empty ("000000"), a master terminal.
        setPreset({"000101", "000102", "000103", "000000"}, 5);
    }
    void TearDown() override
    {
        // Also ends the life of the report m_report points to. The forms work on that report, but
        // they are locals of the test body and are gone by now.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    void save(const Options& values)
    {
        // The order here has to match options() below and the Options alias, as values are paired
        // with option numbers by position alone.
        const std::array<int, 5> numbers{1, 2, 5, 6, 7};
        for (std::size_t i = 0; i < numbers.size(); ++i)
            m_report->SetIntOpt(numbers[i], values[i]);
    }
    Options options() const
    {
        return {m_report->GetIntOpt(1), m_report->GetIntOpt(2), m_report->GetIntOpt(5), m_report->GetIntOpt(6),
                m_report->GetIntOpt(7)};
    }

    // The first row of the 3301's in-line preset: "Register 1" ... and "Mstr Terminal Num".
    void setPreset(const std::vector<const char*>& registers, int master)
    {
        // An assertion in a helper leaves only the helper; the test that called it carries on with
        // its failure recorded.
        tEcrPrg* preset = m_ecr->FindPrgByClass("tEcrPrgSharp3301InlinePreset");
        ASSERT_NE(preset, nullptr);
        db::Table& table = preset->OpenTable();
        // Empties the table first, because SetUp has already written a row. Without this a test's
        // own preset would come second, and the forms read the first row.
        while (table.first())
            table.deleteRecord();
        table.append();
        // Columns count from 1 while the vector counts from 0. Places beyond the given list are
        // left unset.
        for (std::size_t n = 0; n < registers.size(); ++n)
            table.setValue(QStringLiteral("Register %1").arg(n + 1), QString::fromLatin1(registers[n]));
        // 0 stands for no master terminal; the forms for employee time and drive thru choose
        // differently by it.
        table.setValue(QStringLiteral("Mstr Terminal Num"), master);
        table.post();
        preset->CloseTable();
    }

    static bool enabled(const QWidget& form, const char* name)
    {
        const auto* control = form.findChild<QWidget*>(QString::fromLatin1(name));
        // A control that is not found also returns false, which would pass as "disabled". This
        // check makes a misspelt or renamed control fail.
        EXPECT_NE(control, nullptr) << name;
        // Qt reports a widget as disabled when a parent is, so a control inside a disabled group
        // counts too.
        return control != nullptr && control->isEnabled();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    // Owns the report below, which is a plain borrowed pointer.
    std::unique_ptr<tEcr> m_ecr;
    tEcrRpt* m_report = nullptr;
};

} // namespace

TEST_F(Sharp3301OptionForms, RegisterBoxesAreNamedFromThe3301InlinePreset)
{
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp3301>(*m_report);
    EXPECT_EQ(form->cbRegister(1)->text(), QStringLiteral("000101"));
    EXPECT_EQ(form->cbRegister(3)->text(), QStringLiteral("000103"));
    EXPECT_TRUE(form->cbRegister(1)->isChecked());
    EXPECT_TRUE(form->cbRegister(3)->isChecked());
    EXPECT_FALSE(form->cbStandAlone()->isChecked());
    // Place 4 holds no register: it cannot be chosen.
    EXPECT_EQ(form->cbRegister(4)->text(), QStringLiteral("000000"));
    EXPECT_FALSE(form->cbRegister(4)->isEnabled());
    form->btnAccept()->click();
    // Accepting without a change gives back the saved values, so loading a form does not alter
    // options that it merely displays.
    EXPECT_EQ(options(), (Options{0, 1, 1, 0, 4 + 16}));
}

TEST_F(Sharp3301OptionForms, ChoicesOfRegistersExcludeEachOther)
{
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp3301>(*m_report);
    form->cbRegister(2)->click();
    // Choosing all registers must clear the single ones: the saved 1 and 3 as well as 2, clicked
    // just before.
    form->cbAll()->click();
    EXPECT_TRUE(form->cbAll()->isChecked());
    for (int n = 1; n <= kRegisters; ++n)
        EXPECT_FALSE(form->cbRegister(n)->isChecked()) << n;
    EXPECT_FALSE(form->cbStandAlone()->isChecked());
    form->cbRegister(2)->click();
    EXPECT_FALSE(form->cbAll()->isChecked());
    // The second click takes register 2 off again, so no box is checked when Accept runs.
    form->cbRegister(2)->click(); // nothing chosen now
    form->btnAccept()->click();
    EXPECT_EQ(m_report->GetIntOpt(7), 1) << "nothing chosen reads the register alone";

    // A new form on the same report shows the fallback as a real choice, because it was stored as
    // 1 and not as 0.
    auto again = TfmEcrRptOpt::create<TfmEcrRptOptSharp3301>(*m_report);
    EXPECT_TRUE(again->cbStandAlone()->isChecked());
}

TEST_F(Sharp3301OptionForms, AnEmptyPlaceDropsItsRegisterFromTheSelection)
{
    // This is 4 + 32 = 36. Place 4 reads "000000" in the preset, so its bit is dropped on loading
    // and Accept stores 4.
    save({0, 1, 1, 0, (1 << 2) | (1 << 5)}); // registers 1 and 4
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp3301>(*m_report);
    EXPECT_FALSE(form->cbRegister(4)->isChecked());
    form->btnAccept()->click();
    EXPECT_EQ(m_report->GetIntOpt(7), 1 << 2);
}

struct VariantCase
{
    const char* name;
    // Hides which form class is built, so one test body can run all the variants.
    std::function<std::unique_ptr<TfmEcrRptOptSharpInline>(tEcrRpt&)> make;
    Options stored; // after Accept on the saved options
    // Qt object names, matched exactly and with case: "rgArea" but "RgZeroSkip".
    std::vector<const char*> disabled;
};

// Keeps a failure message down to the case name, as the function member has no useful printed
// form.
void PrintTo(const VariantCase& c, std::ostream* os)
{
    *os << c.name;
}

// Form must derive from TfmEcrRptOptSharpInline, since the new form is handed over as a pointer to
// that base, which the caller then owns.
template <class Form> std::function<std::unique_ptr<TfmEcrRptOptSharpInline>(tEcrRpt&)> maker()
{
    return [](tEcrRpt& report) -> std::unique_ptr<TfmEcrRptOptSharpInline> { return TfmEcrRptOpt::create<Form>(report); };
}

// Takes the parameter interface alone because the base is already a test fixture; TestWithParam
// would bring in a second Test base.
class Sharp3301OptionVariants : public Sharp3301OptionForms, public ::testing::WithParamInterface<VariantCase>
{
};

TEST_P(Sharp3301OptionVariants, StoreWhatTheirFixedControlsShow)
{
    const VariantCase& c = GetParam();
    auto form = c.make(*m_report);
    for (const char* name : c.disabled)
        EXPECT_FALSE(enabled(*form, name)) << name;
    // Nothing is touched before Accept, so each difference from the saved options comes from what
    // the variant fixes.
    form->btnAccept()->click();
    EXPECT_EQ(options(), c.stored);
}

// Read each stored set against the saved {0, 1, 1, 0, 20}. NoArea2NoZNoZero fixes the mode at 0
// and the zero skip at 1, giving {0, 1, 0, 1, 20}, with area 0 and the registers unchanged.
// NoArea2 stores the saved values as they are, so only its disabled area control sets it apart.
// The 2 of EmplTime and DrvThru depends on the master terminal 5 that SetUp writes.
INSTANTIATE_TEST_SUITE_P(
    Forms, Sharp3301OptionVariants,
    ::testing::Values(
        VariantCase{"NoArea2", maker<TfrmEcrRptOptSharp3301NoArea2>(), {0, 1, 1, 0, 20}, {"rgArea"}},
        VariantCase{"NoArea1NoZero", maker<TfrmEcrRptOptSharp3301NoArea1NoZero>(), {1, 1, 1, 1, 20},
                    {"rgArea", "RgZeroSkip"}},
        VariantCase{"NoArea2NoZero", maker<TfrmEcrRptOptSharp3301NoArea2NoZero>(), {0, 1, 1, 1, 20},
                    {"rgArea", "RgZeroSkip"}},
        VariantCase{"NoArea2NoZNoZero", maker<TfrmEcrRptOptSharp3301NoArea2NoZNoZero>(), {0, 1, 0, 1, 20},
                    {"rgMode", "rgArea", "RgZeroSkip"}},
        VariantCase{"NoZNoZero", maker<TfrmEcrRptOptSharp3301NoZNoZero>(), {0, 1, 0, 1, 20}, {"rgMode", "RgZeroSkip"}},
        VariantCase{"EmpSales", maker<TfmEcrRptOptSharp3301EmpSales>(), {1, 1, 0, 1, 20}, {"rgArea", "RgZeroSkip"}},
        // A master terminal: all registers.
        VariantCase{"EmplTime", maker<TfrmEcrRptOptSharp3301EmplTime>(), {1, 1, 0, 1, 2},
                    {"rgArea", "RgZeroSkip", "cbStandAlone", "cbAll", "cb01"}},
        // "IRC" not stored before: the register alone.
        VariantCase{"Srvr", maker<TfmEcrRptOptSharp3301Srvr>(), {0, 1, 1, 1, 1}, {"RgZeroSkip", "cbAll", "cb01"}},
        // No printing at the register (3), the register alone; only the mode stays the user's.
        VariantCase{"TLog", maker<TfrmEcrRptOptSharp3301TLog>(), {0, 3, 1, 1, 1},
                    {"rgPrntAtEcr", "RgZeroSkip", "gbConsolidation", "rgArea"}},
        VariantCase{"DrvThru", maker<TfmEcrRptOptSharp3301DrvThru>(), {0, 1, 1, 1, 2},
                    {"rgArea", "RgZeroSkip", "cbStandAlone", "cbAll", "cb01"}}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

TEST_F(Sharp3301OptionForms, EmployeeTimeWithoutAMasterTerminalReadsTheMasterOnly)
{
    // Must come before the form is made, as the form takes the master terminal from the preset
    // while loading.
    setPreset({"000101"}, 0);
    auto form = TfmEcrRptOpt::create<TfrmEcrRptOptSharp3301EmplTime>(*m_report);
    EXPECT_EQ(form->cbStandAlone()->text(), QStringLiteral("Master Only"));
    EXPECT_TRUE(form->cbStandAlone()->isChecked());
    EXPECT_EQ(form->rgArea()->itemIndex(), 1);
    form->btnAccept()->click();
    // The saved registers 1 and 3 (20) are replaced by the register alone (1), where the variant
    // table with a master expects 2.
    EXPECT_EQ(m_report->GetIntOpt(7), 1);
}

TEST_F(Sharp3301OptionForms, ServerKeepsTheInlineTotalsItWasSavedWith)
{
    // The value 2 is the all-registers bit, which this form labels "IRC". Saved beforehand, it
    // survives; the variant table shows that 20 turns into 1 instead.
    save({0, 1, 1, 0, 2});
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp3301Srvr>(*m_report);
    EXPECT_EQ(form->cbAll()->text(), QStringLiteral("IRC"));
    EXPECT_TRUE(form->cbAll()->isChecked());
    form->btnAccept()->click();
    EXPECT_EQ(m_report->GetIntOpt(7), 2);
    // Puts the same starting value back, so that the second half shows the effect of the click and
    // nothing left over from the first form.
    save({0, 1, 1, 0, 2});
    auto standAlone = TfmEcrRptOpt::create<TfmEcrRptOptSharp3301Srvr>(*m_report);
    standAlone->cbStandAlone()->click();
    standAlone->btnAccept()->click();
    EXPECT_EQ(m_report->GetIntOpt(7), 1);
}

TEST_F(Sharp3301OptionForms, DriveThruKeepsTheRegisterNumbersAndReadsAloneWithoutAMaster)
{
    setPreset({"000101"}, 0);
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp3301DrvThru>(*m_report);
    // The other forms would show the preset's "000101" here; this one keeps the plain place
    // number.
    EXPECT_EQ(form->cbRegister(1)->text(), QStringLiteral("01"));
    EXPECT_TRUE(form->cbStandAlone()->isChecked());
    form->btnAccept()->click();
    EXPECT_EQ(m_report->GetIntOpt(7), 1);
}
