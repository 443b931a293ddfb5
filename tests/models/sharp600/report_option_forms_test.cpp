// The 600's report option forms, driven offscreen: the 256 register choices packed into the four
// numeric options and loaded back, the list's buttons and clicks, the refusal of no choice, the
// register names of the in-line preset, and the variants' fixed choices.
#include "models/sharp600/report_option_forms.h"

#include "core/model/tecr_prg.h"
#include "models/sharp600/dept_reports.h"
#include "platform/db/table.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

using testsupport::s;

// Tests make a form over m_report, act on it and press Accept, then read the report's options
// back.
class Sharp600OptionForms : public Sharp600Machine
{
protected:
    void SetUp() override
    {
        Sharp600Machine::SetUp();
        // Qt widgets need an application object, so it must exist before a test creates a form.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        m_report = m_ecr->FindRptByClass("tEcrRptSharp600Dept");
        ASSERT_NE(m_report, nullptr);
    }

    // The ticks as four 64-bit words, highest bit first: item n is bit 63 - n % 64 of word n / 64.
    std::array<qint64, 4> choices() const
    {
        return {m_report->GetCompOpt(0), m_report->GetCompOpt(1), m_report->GetCompOpt(2), m_report->GetCompOpt(3)};
    }
    // Lists the ticked items in ascending order. Item 0 is "Stand Alone", item 1 is "All" and
    // register n is item n + 1.
    std::vector<int> checked(const TfmEcrRptOptSharp600& form) const
    {
        std::vector<int> items;
        for (int i = 0; i < TfmEcrRptOptSharp600::kItems; ++i)
            if (form.isItemChecked(i))
                items.push_back(i);
        return items;
    }
    // Call this before creating the form that should see the change. A failed assertion returns
    // from this helper only; the calling test goes on.
    void withProgram(const char* className, const std::function<void(db::Table&)>& edit)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        edit(prg->OpenTable());
        prg->CloseTable();
    }

    tEcrRpt* m_report = nullptr;
};

TEST_F(Sharp600OptionForms, StoresStandAloneAsTheSignBitAlone)
{
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp600>(*m_report);
    form->show();
    // The registers are ticked first, so the single bit stored below shows that choosing "Stand
    // Alone" cleared them.
    form->btnAllClick();
    form->lstMachinesClick(0);
    form->setItemChecked(0, true);
    form->btnAccept()->click();
    EXPECT_EQ(m_report->GetIntOpt(7), 1);
    // Item 0 is bit 63 of the first word, which as a signed number is the lowest qint64.
    EXPECT_EQ(choices(), (std::array<qint64, 4>{std::numeric_limits<qint64>::min(), 0, 0, 0}));
}

TEST_F(Sharp600OptionForms, StoresChosenRegistersAndLoadsThemBack)
{
    {
        auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp600>(*m_report);
        form->btnUncheckClick();
        // Registers 1 and 64 (items 2 and 65); a register's click unticks "Stand Alone".
        form->setItemChecked(2, true);
        form->lstMachinesClick(2);
        form->setItemChecked(65, true);
        form->lstMachinesClick(65);
        form->btnAccept()->click();
    }
    // Option 7 is 4 for registers picked singly, against 1 for "Stand Alone" and 2 for "All".
    EXPECT_EQ(m_report->GetIntOpt(7), 4);
    // Item 2 is bit 63 - 2 = 61 of word 0; item 65 is the second item of word 1, so bit 63 - 1 =
    // 62.
    EXPECT_EQ(choices(), (std::array<qint64, 4>{qint64(1) << 61, qint64(1) << 62, 0, 0}));
    // The first form is gone by now, so these ticks come from the options stored in the report.
    auto again = TfmEcrRptOpt::create<TfmEcrRptOptSharp600>(*m_report);
    EXPECT_EQ(checked(*again), (std::vector<int>{2, 65}));
}

TEST_F(Sharp600OptionForms, ButtonsTickTheirRegisters)
{
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp600>(*m_report);
    form->lstMachinesClick(1);
    EXPECT_EQ(checked(*form), (std::vector<int>{1}));
    form->spnFrom()->setValue(3);
    form->spnTo()->setValue(5);
    form->btnRange()->click();
    // Registers 3 to 5 are items 4 to 6, and the range has also taken the tick off "All".
    EXPECT_EQ(checked(*form), (std::vector<int>{4, 5, 6}));
    // To below From ticks nothing more.
    form->spnFrom()->setValue(9);
    form->spnTo()->setValue(8);
    form->btnRange()->click();
    EXPECT_EQ(checked(*form), (std::vector<int>{4, 5, 6}));
    form->btnAll()->click();
    // 254 is the number of registers, items 2 to 255.
    EXPECT_EQ(checked(*form).size(), 254u);
    EXPECT_FALSE(form->isItemChecked(0));
    form->btnUncheck()->click();
    // Unticking falls back to "Stand Alone", so this button never leaves the list without a
    // choice.
    EXPECT_EQ(checked(*form), (std::vector<int>{0}));
}

TEST_F(Sharp600OptionForms, RefusesToAcceptNoRegister)
{
    // A known value to start from, so the last check can tell that the refused Accept stored
    // nothing.
    m_report->SetIntOpt(7, 2);
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, s("Must select a Register."), ui::Button::Ok);
    // Must be in place before Accept is pressed, and is destroyed before the prompter it refers
    // to.
    ui::ScopedPrompterOverride scoped(prompter);
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp600>(*m_report);
    form->show();
    // Items are cleared one by one because the uncheck button would tick "Stand Alone".
    for (int i = 0; i < TfmEcrRptOptSharp600::kItems; ++i)
        form->setItemChecked(i, false);
    form->btnAccept()->click();
    EXPECT_TRUE(prompter.isDone());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(m_report->GetIntOpt(7), 2);
}

TEST_F(Sharp600OptionForms, NamesTheRegistersOfTheInLinePreset)
{
    // A report of no machine has no preset: the registers keep their numbers.
    tEcrRptSharp600Dept alone;
    auto numbered = TfmEcrRptOpt::create<TfmEcrRptOptSharp600>(alone);
    EXPECT_EQ(numbered->lstMachines()->item(2)->text(), s("1"));
    EXPECT_EQ(numbered->lstMachines()->item(255)->text(), s("254"));

    withProgram("tEcrPrgSharp600InlinePreset", [](db::Table& table) {
        // Edits the preset's first record if there is one, since an empty table has nothing to
        // edit.
        if (table.first())
            table.edit();
        else
            table.append();
        table.setValue(s("Register 1"), s("000101000102"));
        // Names are cut in pieces of six characters, ten registers to a field: field 26 starts at
        // register 25 * 10 + 1 = 251, item 252, and its four pieces reach register 254.
        table.setValue(s("Register 26"), s("000251000252000253000254"));
        table.post();
    });
    auto named = TfmEcrRptOpt::create<TfmEcrRptOptSharp600>(*m_report);
    EXPECT_EQ(named->lstMachines()->item(0)->text(), s("Stand Alone"));
    EXPECT_EQ(named->lstMachines()->item(1)->text(), s("All"));
    EXPECT_EQ(named->lstMachines()->item(2)->text(), s("000101"));
    EXPECT_EQ(named->lstMachines()->item(3)->text(), s("000102"));
    // A piece beyond its field's text is empty.
    EXPECT_EQ(named->lstMachines()->item(4)->text(), QString());
    EXPECT_EQ(named->lstMachines()->item(252)->text(), s("000251"));
    EXPECT_EQ(named->lstMachines()->item(255)->text(), s("000254"));
}

struct VariantCase
{
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<std::unique_ptr<TfmEcrRptOptSharp600>(tEcrFnct&)> make;
    std::array<qint32, 5> stored; // options 1, 2, 5, 6, 7 after Accept
    bool listGreyed;
};

// Gives a maker for one form class that returns it as the base class, so the different variants
// fit in one table of cases.
template <class Form> std::function<std::unique_ptr<TfmEcrRptOptSharp600>(tEcrFnct&)> variant()
{
    return [](tEcrFnct& owner) -> std::unique_ptr<TfmEcrRptOptSharp600> { return TfmEcrRptOpt::create<Form>(owner); };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VariantCase.
void PrintTo(const VariantCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp600OptionVariants : public Sharp600OptionForms, public ::testing::WithParamInterface<VariantCase>
{
};

// Saved options every variant changes something of: area 0, print on journal (2), reset (Z),
// zero skip, registers 1 and 3 chosen one by one.
TEST_P(Sharp600OptionVariants, AcceptStoresTheFixedChoices)
{
    const VariantCase& c = GetParam();
    for (const auto& [n, value] : std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {5, 1}, {6, 0}, {7, 4}})
        m_report->SetIntOpt(n, value);
    // Bits 61 and 59 are items 2 and 4, which are registers 1 and 3.
    m_report->SetCompOpt(0, (qint64(1) << 61) | (qint64(1) << 59));
    auto form = c.make(*m_report);
    // Asked relative to the form, so a disabled group around the list counts but the form's own
    // state does not.
    EXPECT_EQ(!form->lstMachines()->isEnabledTo(form.get()), c.listGreyed);
    // A window of its own that fits a 1024 x 768 screen.
    EXPECT_TRUE(form->isWindow());
    EXPECT_LE(form->sizeHint().width(), 1024);
    EXPECT_LE(form->sizeHint().height(), 768);
    form->btnAccept()->click();
    EXPECT_EQ((std::array<qint32, 5>{m_report->GetIntOpt(1), m_report->GetIntOpt(2), m_report->GetIntOpt(5),
                                     m_report->GetIntOpt(6), m_report->GetIntOpt(7)}),
              c.stored);
}

// Base gives back the saved options unchanged; the other rows differ where a form fixes a choice.
// Where the list is greyed, option 7 becomes 1 in place of the saved 4.
INSTANTIATE_TEST_SUITE_P(
    Variants, Sharp600OptionVariants,
    ::testing::Values(
        VariantCase{"Base", variant<TfmEcrRptOptSharp600>(), {0, 2, 1, 0, 4}, false},
        VariantCase{"NoZNoZero", variant<TfrmEcrRptOptSharp600NoZNoZero>(), {0, 2, 0, 1, 4}, false},
        VariantCase{"NoArea2", variant<TfrmEcrRptOptSharp600NoArea2>(), {0, 2, 1, 0, 4}, false},
        VariantCase{"NoArea2NoZero", variant<TfrmEcrRptOptSharp600NoArea2NoZero>(), {0, 2, 1, 1, 4}, false},
        VariantCase{"NoArea2NoZNoZero", variant<TfrmEcrRptOptSharp600NoArea2NoZNoZero>(), {0, 2, 0, 1, 4}, false},
        VariantCase{"KeyCapture", variant<TfrmEcrRptOptSharp600NoArea1_2NoZNoZero>(), {0, 3, 0, 1, 1}, true},
        VariantCase{"NoArea1NoZero", variant<TfrmEcrRptOptSharp600NoArea1NoZero>(), {1, 2, 1, 1, 4}, false},
        VariantCase{"NoInline", variant<TfrmEcrRptOptSharp600NoInline>(), {0, 2, 1, 0, 1}, true},
        VariantCase{"NoInlineNoZero", variant<TfrmEcrRptOptSharp600NoInlineNoZero>(), {0, 2, 1, 1, 1}, true},
        VariantCase{"NoInlineNoArea2NoZ", variant<TfrmEcrRptOptSharp600NoInlineNoArea2NoZ>(), {0, 2, 0, 0, 1}, true},
        VariantCase{"TLog", variant<TfrmEcrRptOptSharp600TLog>(), {1, 3, 1, 1, 1}, true}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

// The greyed list follows the machine: with "InLine System" set, the same form that stored 1 in
// the table above ticks "All" and stores 2.
TEST_F(Sharp600OptionForms, AnInLineMachinesNoInlineFormTicksAll)
{
    withProgram("tEcrPrgSharp600Srv", [](db::Table& table) {
        if (table.first())
            table.edit();
        else
            table.append();
        table.setValue(s("InLine System"), true);
        table.post();
    });
    auto form = TfmEcrRptOpt::create<TfrmEcrRptOptSharp600NoInline>(*m_report);
    EXPECT_TRUE(form->isItemChecked(1));
    EXPECT_FALSE(form->isItemChecked(0));
    form->btnAccept()->click();
    EXPECT_EQ(m_report->GetIntOpt(7), 2);
}

} // namespace
