/*
 * Runs the 750's report option forms on one department report and compares the report's options
 * before and after a button is pressed. A table of cases gives, for each form, the five values
 * Accept must leave and the controls that must be greyed; one parameterised test goes through it,
 * cancelling a first form and accepting a second. Two plain tests share the fixture for what the
 * table can't express: a choice the user makes and the words shown on the boxes.
 */
#include "models/sharp750/report_option_forms.h"

#include "models/sharp750/daily_dept_reports.h"
#include "tests/models/sharp750/machine_750.h"
#include "tests/support/qt_application.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using MakeForm = std::function<std::unique_ptr<TfrmEcrRptOptSharp750Fixed>(tEcrFnct&)>;

// Hides the form's type behind its base class, so forms of different classes fit in one table. The
// form is built only when the function is called, as the table is filled before SetUp has readied
// the application.
template <class Form> MakeForm make()
{
    return [](tEcrFnct& owner) -> std::unique_ptr<TfrmEcrRptOptSharp750Fixed> {
        return TfmEcrRptOpt::create<Form>(owner);
    };
}

// Saved options that every form changes something of: area 0, print on journal (2), reset (Z),
// zero skip, registers 1 and 3.
constexpr qint32 kSavedRegisters = (1 << 2) | (1 << 4);

struct FormCase
{
    std::string name;
    MakeForm makeForm;
    // What Accept stores, untouched: area, print, mode, retrieve, registers (options 1, 2, 5, 6, 7).
    std::array<qint32, 5> stored;
    std::vector<const char*> disabled; // controls greyed besides the register boxes
    bool registerBoxesGreyed;
};

// GoogleTest finds this by argument lookup and names the case with it in its output, in place of a
// dump of the object's bytes.
void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp750OptionForms : public Machine750Test, public ::testing::WithParamInterface<FormCase>
{
protected:
    void SetUp() override
    {
        // The base goes first because m_ecr is read below; the application must exist before a
        // test builds a form, which is a Qt widget.
        Machine750Test::SetUp();
        testsupport::ensureApplication();
        m_report.SetOwner(m_ecr.get());
        for (const auto& [n, value] : std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {5, 1}, {6, 0}, {7, kSavedRegisters}})
            m_report.SetIntOpt(n, value);
    }

    // Same order as FormCase::stored, so the two arrays compare directly; the third place is
    // option 5, not 3.
    std::array<qint32, 5> options() const
    {
        return {m_report.GetIntOpt(1), m_report.GetIntOpt(2), m_report.GetIntOpt(5), m_report.GetIntOpt(6),
                m_report.GetIntOpt(7)};
    }

    tEcrRptSharp750Dept m_report;
};

} // namespace

TEST_P(Sharp750OptionForms, AcceptStoresTheFixedChoicesAndCancelNothing)
{
    const FormCase& c = GetParam();
    const std::array<qint32, 5> saved = options();
    auto cancelled = c.makeForm(m_report);
    cancelled->btnCancel()->click();
    EXPECT_EQ(options(), saved);

    // A fresh form for Accept; the options it opens on are still the saved ones, as the check
    // above shows.
    auto form = c.makeForm(m_report);
    for (const char* name : c.disabled) {
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_FALSE(control->isEnabled()) << name;
    }
    for (int n = 1; n <= TfmEcrRptOptSharpInline::kRegisterCount; ++n)
        EXPECT_EQ(!form->cbRegister(n)->isEnabled(), c.registerBoxesGreyed) << n;
    form->btnAccept()->click();
    EXPECT_EQ(options(), c.stored);
}

// Read a row against the saved {0, 2, 1, 0, 20}, where 20 is bits 2 and 4: NoZNoZero expects {0,
// 2, 0, 1, 20}, so that form changes only mode and retrieve. The case name becomes part of the
// test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp750OptionForms,
    ::testing::Values(
        FormCase{"NoArea2", make<TfrmEcrRptOptSharp750NoArea2>(), {0, 2, 1, 0, kSavedRegisters}, {"rgArea"}, false},
        FormCase{"NoArea2NoZero", make<TfrmEcrRptOptSharp750NoArea2NoZero>(), {0, 2, 1, 1, kSavedRegisters},
                 {"rgArea", "RgZeroSkip"}, false},
        FormCase{"NoArea1", make<TfrmEcrRptOptSharp750NoArea1>(), {1, 2, 1, 0, kSavedRegisters}, {"rgArea"}, false},
        // "Daily Net": saved area 0 and zero skip open as the periodic area and all items.
        FormCase{"NoArea1NoZero", make<TfrmEcrRptOptSharp750NoArea1NoZero>(), {1, 2, 1, 1, kSavedRegisters},
                 {"rgArea", "RgZeroSkip"}, false},
        // Department markdowns keep the saved area but are never reset.
        FormCase{"NoZNoZero", make<TfrmEcrRptOptSharp750NoZNoZero>(), {0, 2, 0, 1, kSavedRegisters},
                 {"rgMode", "RgZeroSkip"}, false},
        FormCase{"NoArea1NoZNoZero", make<TfrmEcrRptOptSharp750NoArea1NoZNoZero>(), {1, 2, 0, 1, kSavedRegisters},
                 {"rgMode", "rgArea", "RgZeroSkip"}, false},
        FormCase{"NoArea2NoZNoZero", make<TfrmEcrRptOptSharp750NoArea2NoZNoZero>(), {0, 2, 0, 1, kSavedRegisters},
                 {"rgMode", "rgArea", "RgZeroSkip"}, false},
        // The T-LOG: no print at the register (3), stand-alone (1); only the mode is the user's.
        FormCase{"TLog", make<TfrmEcrRptOptSharp750TLog>(), {0, 3, 1, 1, 1},
                 {"rgArea", "rgPrntAtEcr", "RgZeroSkip", "gbConsolidation", "cbStandAlone", "cbAll"}, true},
        // Saved single registers are dropped: nothing ticked stores stand-alone.
        FormCase{"EmplTime", make<TfrmEcrRptOptSharp750EmplTime>(), {1, 2, 1, 1, 1}, {"rgArea", "RgZeroSkip"}, true},
        FormCase{"Srvr", make<TfmEcrRptOptSharp750Srvr>(), {0, 2, 1, 1, 1}, {"RgZeroSkip"}, true}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

TEST_F(Sharp750OptionForms, TheModeOfTheTLogFormStaysTheUsers)
{
    auto form = TfmEcrRptOpt::create<TfrmEcrRptOptSharp750TLog>(m_report);
    EXPECT_TRUE(form->rgMode()->isEnabled());
    // The saved mode is 1, so the 0 checked below shows that this click reached the report.
    form->rgMode()->item(0)->click();
    form->btnAccept()->click();
    EXPECT_EQ(m_report.GetIntOpt(5), 0);
}

TEST_F(Sharp750OptionForms, TheEmployeeAndServerFormsSayWhatTheirBoxesMean)
{
    auto time = TfmEcrRptOpt::create<TfrmEcrRptOptSharp750EmplTime>(m_report);
    // The labels are compared as one joined string, so the sentence may break anywhere between
    // them, but no blank may be lost at the break.
    EXPECT_EQ(time->Label1()->text() + time->Label2()->text(),
              QStringLiteral("This report can not be Z'd unless all employees are clocked out."));
    EXPECT_EQ(time->cbStandAlone()->text(), QStringLiteral("Standalone"));
    EXPECT_TRUE(time->cbAll()->isEnabled());
    auto server = TfmEcrRptOpt::create<TfmEcrRptOptSharp750Srvr>(m_report);
    EXPECT_EQ(server->cbAll()->text(), QStringLiteral("IRC"));
}
