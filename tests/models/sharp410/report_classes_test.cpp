// The 410's and 420's cashier, daily net and department reports: from the blocks a register
// sends to the rows of the poll (fixtures under tests/fixtures/sharp410/reports in the fixture
// form of tests/sim/report_fixture.h: <class>[-<case>].blocks and .rows, polled on the first
// model of the family whose list holds the class), their constants, and the report option forms
// offscreen: what each variant shows after loading saved options that differ from everything it
// fixes, and what Accept stores.
#include "core/model/form_registry.h"
#include "models/common/fixed_option_forms.h"
#include "core/model/tecr_rpt.h"
#include "models/sharp410/report_classes.h"
#include "tests/models/report_poll_machine.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/models/sharp750/fixture_cases.h"
#include "tests/models/without_program.h"
#include "tests/support/qt_application.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

// Rewrites the .rows files from what the decoders give. Never leave it on.
constexpr bool kUpdate410Fixtures = false;

// The order decides which machine a class is tested on: reportOf takes the first model that lists
// it, so a class listed by both 4101A and 4102A runs on the 4101A.
const TClass* const kModels410[] = {&tEcrSharp4101A::StaticClass(), &tEcrSharp4102A::StaticClass(),
                                    &tEcrSharp4201A::StaticClass(), &tEcrSharp4202A::StaticClass()};

class Sharp410Reports : public Sharp410Machine
{
protected:
    // The report of `className` on the first model that lists it.
    tEcrRpt* reportOf(const QByteArray& className)
    {
        // Each pass makes a new machine in m_ecr and the search stops at the first hit, so the
        // report returned belongs to the machine now in m_ecr. Use it before calling reportOf
        // again. When no model lists the class, the result is null and m_ecr holds the last model.
        for (const TClass* model : kModels410) {
            make(*model);
            if (tEcrRpt* report = m_ecr->FindRptByClass(className))
                return report;
        }
        return nullptr;
    }
};

class Sharp410ReportDecoders : public Sharp410Reports, public ::testing::WithParamInterface<FixtureCase>
{
};

} // namespace

// With the switch on, the expected rows are written from the decoders' own output, so the decoder
// tests would prove nothing. This test turns a forgotten switch into a failure.
TEST(Sharp410ReportFixtures, UpdateSwitchIsOff)
{
    EXPECT_FALSE(kUpdate410Fixtures) << "the fixture update switch must not stay on";
}

// The report is passed as a look-up and not as an object because its class comes from the fixture;
// the look-up then makes the fitting machine.
TEST_P(Sharp410ReportDecoders, DecodeThePollIntoItsRows)
{
    expectFixtureDecoded(
        GetParam().path, [this](const QByteArray& className) { return reportOf(className); }, m_root.path(),
        kUpdate410Fixtures);
}

// The cases are found by listing the fixture folder, so a new .blocks file becomes a test without
// a change here.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp410ReportDecoders,
    ::testing::ValuesIn(discoverFixtures(QStringLiteral(KERVALE_SHARP410_FIXTURES), "reports", QStringLiteral("*.blocks"))),
    [](const ::testing::TestParamInfo<FixtureCase>& info) { return info.param.name; });

// --- Constants -------------------------------------------------------------------------------------

namespace {

// One row of expected answers for one report class, compared value by value in
// EachClassAnswersItsRow.
struct Constants410Case
{
    const char* className;
    const char* name;
    // Written in decimal here, while the blocks carry it as two hex digits: 82 is "52" and 113 is
    // "71".
    qint32 code;
    const char* rje;
    // Empty where the report states no code 3 of its own.
    const char* code3;
    qint32 recordChars;
    // Not always the class name: the 410 and 420 daily reports both state tEcrRptSharp410Dly, and
    // both transaction reports tEcrRptSharp410Tran, while each cashier report has its own table.
    const char* table;
    const char* optionForm;
    const char* printout;
};

// GoogleTest finds this overload by the argument's type and prints the class name in a failure
// where it would otherwise dump the struct's bytes.
void PrintTo(const Constants410Case& c, std::ostream* os)
{
    *os << c.className;
}

class Sharp410ReportConstants : public Sharp410Reports, public ::testing::WithParamInterface<Constants410Case>
{
};

// A class may stand here only once, since its name also becomes the test's name and GoogleTest
// wants those unique.
const Constants410Case kConstants410[] = {
    {"tEcrRptSharp410Cashier", "Cashier", 82, "50", "", 20, "tEcrRptSharp410Cashier", "TfmEcrRptOptSharp410NoZero2",
     "TQrEcrRptSharp410Cashier"},
    {"tEcrRptSharp420Cashier", "Cashier", 82, "50", "", 20, "tEcrRptSharp420Cashier", "TfmEcrRptOptSharp410NoZero2",
     "TQrEcrRptSharp410Cashier"},
    {"tEcrRptSharp410Daily", "Daily Net", 113, "70", "0100", 22, "tEcrRptSharp410Dly", "TfmEcrRptOptSharp410NoArea1",
     "TQrEcrRptSharp410Daily"},
    {"tEcrRptSharp420Daily", "Daily Net", 113, "70", "0100", 22, "tEcrRptSharp410Dly", "TfmEcrRptOptSharp410NoArea1",
     "TQrEcrRptSharp410Daily"},
    {"tEcrRptSharp410Department", "Department", 1, "10", "", 52, "tEcrRptSharp410Dpt", "TfmEcrRptOptSharp410NoZ",
     "TQrEcrRptSharp410Department"},
    {"tEcrRptSharp420Department2A", "Department", 1, "10", "", 52, "tEcrRptSharp410Dpt2A", "TfmEcrRptOptSharp410NoZ",
     "TQrEcrRptSharp410Department"},
    {"tEcrRptSharp420DepartmentTransZ", "Department/Trans Z Out", 1, "00", "", 1, "tEcrRptSharp450DptZ",
     "TfmEcrRptOptSharp410NoZ", "TQrEcrRptSharp410Department"},
    {"tEcrRptSharp420Hourly2A", "Hourly", 97, "60", "", 18, "tEcrRptSharp420Hourly2A", "TfmEcrRptOptSharp410NoArea2",
     "TQrEcrRptSharp410Hourly"},
    {"tEcrRptSharp410PBLU", "PBLU", 145, "80", "8000", 420, "tEcrRptSharp410PBLU", "TfmEcrRptOptSharp410NoArea2",
     "TQrEcrRptSharp410PBLU"},
    {"tEcrRptSharp410PLU2A", "PLU/UPC", 17, "20", "", 82, "tEcrRptSharp410PLU2A", "TfmEcrRptOptSharp410",
     "TQrEcrRptSharp410PLU"},
    {"tEcrRptSharp420PLUByDept2A", "PLU/UPC By Dept", 17, "20", "", 82, "tEcrRptSharp420PLUByDept2A",
     "TfmEcrRptOptSharp410", "TQrEcrRptSharp410PLUByDept"},
    {"tEcrRptSharp410Transaction", "Transaction", 49, "30", "", 20, "tEcrRptSharp410Tran", "TfmEcrRptOptSharp410NoZ",
     "TQrEcrRptSharp410Transaction"},
    {"tEcrRptSharp420Transaction", "Transaction", 49, "30", "", 20, "tEcrRptSharp410Tran", "TfmEcrRptOptSharp410NoZ",
     "TQrEcrRptSharp410Transaction"},
};

} // namespace

TEST_P(Sharp410ReportConstants, EachClassAnswersItsRow)
{
    const Constants410Case& c = GetParam();
    // The cast gives null both when no model lists the class and when the report does not derive
    // from the 410 base, so the one assertion below covers both.
    auto* report = dynamic_cast<tEcrRptSharp410*>(reportOf(c.className));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->RptName(), QString::fromLatin1(c.name));
    EXPECT_EQ(report->GetRptCode(), c.code);
    EXPECT_EQ(report->GetRjeCode(), QByteArray(c.rje));
    EXPECT_EQ(report->GetCode3(), QByteArray(c.code3));
    EXPECT_EQ(report->GetPrgRecSize(), c.recordChars);
    EXPECT_EQ(report->GetTableName(), QString::fromLatin1(c.table));
    EXPECT_EQ(report->GetOptFrmClass(), QString::fromLatin1(c.optionForm));
    EXPECT_EQ(report->GetRptFormClass(), QString::fromLatin1(c.printout));
}

INSTANTIATE_TEST_SUITE_P(Reports, Sharp410ReportConstants, ::testing::ValuesIn(kConstants410),
                         [](const ::testing::TestParamInfo<Constants410Case>& info) {
                             return std::string(info.param.className);
                         });

// --- Option forms ----------------------------------------------------------------------------------

namespace {

using Make410Form = std::function<std::unique_ptr<TfmEcrRptOptSharp410>(tEcrFnct&)>;

// Wraps the creation of one form class in a function of a common type, so that cases for different
// forms fit in one table. The lambda's stated return type turns the pointer to Form into one to
// the base form.
template <class Form> Make410Form make410()
{
    return [](tEcrFnct& owner) -> std::unique_ptr<TfmEcrRptOptSharp410> { return TfmEcrRptOpt::create<Form>(owner); };
}

using Options410 = std::array<qint32, 5>; // options 1, 2, 5, 6, 7

struct Form410Case
{
    // A std::string, so that the comparison with "NoArea1" in report() compares text and not
    // addresses. Renaming that case changes which area it starts from.
    std::string name;
    const char* reportClass;
    Make410Form makeForm;
    Options410 stored;                 // what Accept stores, untouched
    // Object names of the controls. The test also requires each of the four controls it checks to
    // be enabled when it is not listed here.
    std::vector<const char*> disabled; // greyed controls
};

void PrintTo(const Form410Case& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp410OptionForms : public Sharp410Reports, public ::testing::WithParamInterface<Form410Case>
{
protected:
    // The machine comes from the base's SetUp. Qt needs an application object before the first
    // widget is built, so it is ensured here, ahead of each test body.
    void SetUp() override
    {
        Sharp410Reports::SetUp();
        testsupport::ensureApplication();
    }

    // Saved options every form changes something of: area 2 (or 1 where the form fixes area 2),
    // no print at the register (3), reset (Z), zero skip, all registers.
    tEcrRpt* report(const Form410Case& c)
    {
        tEcrRpt* rpt = reportOf(c.reportClass);
        const int area = c.name == "NoArea1" ? 0 : 1;
        for (const auto& [n, value] : std::vector<std::pair<int, int>>{{1, area}, {2, 3}, {5, 1}, {6, 0}, {7, 2}})
            rpt->SetIntOpt(n, value);
        return rpt;
    }

    // The order must be that of Options410, options 1, 2, 5, 6 and 7, because the arrays are
    // compared place by place.
    static Options410 options(const tEcrRpt& rpt)
    {
        return {rpt.GetIntOpt(1), rpt.GetIntOpt(2), rpt.GetIntOpt(5), rpt.GetIntOpt(6), rpt.GetIntOpt(7)};
    }
};

} // namespace

// Takes each form through Cancel and then Accept on the same report. For "NoZ" on the department
// report the saved {1, 3, 1, 0, 2} must survive Cancel and become {1, 3, 0, 1, 1} on Accept: read,
// all items, the lone register.
TEST_P(Sharp410OptionForms, AcceptStoresTheFixedChoicesAndTheLoneRegister)
{
    const Form410Case& c = GetParam();
    tEcrRpt* rpt = report(c);
    ASSERT_NE(rpt, nullptr) << c.reportClass;
    const Options410 saved = options(*rpt);
    // This form is a temporary and is gone at the end of the statement, so the form built below
    // loads the saved options afresh.
    c.makeForm(*rpt)->btnCancel()->click();
    EXPECT_EQ(options(*rpt), saved) << "Cancel stores nothing";

    auto form = c.makeForm(*rpt);
    for (const char* name : {"rgMode", "rgArea", "RgZeroSkip", "rgPrntAtEcr"}) {
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        // The list holds C strings; searching it for a string_view compares their text, where a
        // plain pointer would compare addresses.
        const bool greyed = std::find(c.disabled.begin(), c.disabled.end(), std::string_view(name)) != c.disabled.end();
        EXPECT_EQ(!control->isEnabled(), greyed) << name;
    }
    form->btnAccept()->click();
    EXPECT_EQ(options(*rpt), c.stored);
}

// In each case option 2 keeps its saved 3 and option 7 goes from 2 to 1. "NoX" fixes the mode at
// the reset that was already saved, so option 7 is all that changes there and the greyed rgMode is
// what shows the fixed choice.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp410OptionForms,
    ::testing::Values(
        // "Daily Net" saved on area 1 opens on, and stores, area 2.
        Form410Case{"NoArea1", "tEcrRptSharp410Daily", make410<TfmEcrRptOptSharp410NoArea1>(), {1, 3, 1, 0, 1}, {"rgArea"}},
        Form410Case{"NoArea2", "tEcrRptSharp410Cashier", make410<TfmEcrRptOptSharp410NoArea2>(), {0, 3, 1, 0, 1}, {"rgArea"}},
        Form410Case{"NoX", "tEcrRptSharp410Cashier", make410<TfmEcrRptOptSharp410NoX>(), {1, 3, 1, 0, 1}, {"rgMode"}},
        // "Department": a saved Z opens as, and stores, a read of all items.
        Form410Case{"NoZ", "tEcrRptSharp410Department", make410<TfmEcrRptOptSharp410NoZ>(), {1, 3, 0, 1, 1},
                    {"rgMode", "RgZeroSkip"}},
        Form410Case{"NoZ410ZOut", "tEcrRptSharp410DepartmentTransZ", make410<TfmEcrRptOptSharp410NoZ>(),
                    {1, 3, 1, 1, 1}, {"rgMode", "RgZeroSkip"}},
        Form410Case{"NoZ420ZOut", "tEcrRptSharp420DepartmentTransZ", make410<TfmEcrRptOptSharp410NoZ>(),
                    {1, 3, 1, 1, 1}, {"rgMode", "RgZeroSkip"}},
        // Any other class is read, whatever its name holds.
        Form410Case{"NoZDepartment2A", "tEcrRptSharp410Department2A", make410<TfmEcrRptOptSharp410NoZ>(),
                    {1, 3, 0, 1, 1}, {"rgMode", "RgZeroSkip"}},
        Form410Case{"NoZero2", "tEcrRptSharp410Cashier", make410<TfmEcrRptOptSharp410NoZero2>(), {1, 3, 1, 1, 1},
                    {"RgZeroSkip"}}),
    [](const ::testing::TestParamInfo<Form410Case>& info) { return info.param.name; });

// Option 7 starts at 6 here and at 2 in the cases above, and Accept stores 1 from both: the form
// does not carry the saved choice of registers over.
TEST_F(Sharp410Machine, TheFormUsesItsWordingAndAlwaysReadsTheRegisterItself)
{
    testsupport::ensureApplication();
    tEcrRpt* cashier = m_ecr->FindRptByClass("tEcrRptSharp410Cashier");
    ASSERT_NE(cashier, nullptr);
    cashier->SetIntOpt(7, 6);
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp410>(*cashier);
    EXPECT_EQ(form->rgPrntAtEcr()->item(0)->text(), QStringLiteral("Do NOT print a report at the Register"));
    EXPECT_EQ(form->rgPrntAtEcr()->item(3)->text(), QStringLiteral("Print report on Receipt"));
    form->btnAccept()->click();
    EXPECT_EQ(cashier->GetIntOpt(7), 1);
}

// No mode is saved before the form opens, and it must still stand on index 1, the reset.
TEST_F(Sharp410Machine, TheResetOnlyFormSaysThereIsNothingToPrint)
{
    testsupport::ensureApplication();
    tEcrRpt* cashier = m_ecr->FindRptByClass("tEcrRptSharp410Cashier");
    ASSERT_NE(cashier, nullptr);
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp410NoX>(*cashier);
    EXPECT_EQ(form->Label1()->text(), QStringLiteral("This is not a printable report."));
    EXPECT_EQ(form->rgMode()->itemIndex(), 1);
}

// Reports name their forms by string, so a misspelt or unregistered name would still compile and
// show only when the form is looked up. This test does that look-up for both forms of each listed
// report.
TEST_F(Sharp410Machine, EachReportNamesARegisteredOptionFormAndPrintout)
{
    // No model is made here, so the names must be of classes that the fixture's own machine lists;
    // a class it lacks fails at the null check.
    for (const char* className : {"tEcrRptSharp410Cashier", "tEcrRptSharp410Daily", "tEcrRptSharp410Department",
                                  "tEcrRptSharp410DepartmentTransZ", "tEcrRptSharp410Hourly", "tEcrRptSharp410PBLU",
                                  "tEcrRptSharp410PLU", "tEcrRptSharp410PLUByDept", "tEcrRptSharp410Transaction"}) {
        tEcrRpt* rpt = m_ecr->FindRptByClass(className);
        ASSERT_NE(rpt, nullptr) << className;
        EXPECT_NE(findForm(rpt->GetOptFrmClass()), nullptr) << className;
        EXPECT_NE(findForm(rpt->GetRptFormClass()), nullptr) << className;
    }
}

// A check's cashier is named by the machine's cashier table ("Undefined", in the name's eight
// letters, where the table lacks the cashier, as the fixture shows); a machine without a cashier
// program leaves the name empty.
TEST_F(Sharp410Machine, APbluCheckOnAMachineWithoutCashiersLeavesItsCashierUnnamed)
{
    const QString fixture = QStringLiteral(KERVALE_SHARP410_FIXTURES "/reports/tEcrRptSharp410PBLU.blocks");
    // Decodes the PBLU fixture on a machine whose cashier program has been left out and returns
    // the rows as text.
    const QString rows =
        rowsWithoutProgram(*m_ecr, fixture, "tEcrRptSharp410PBLU", "tEcrPrgSharp410Cashier", m_root.path());
    // Cashiers 12 and 99 must both come out unnamed. The closing " |" right after "Cashier Name="
    // is what proves the name empty, since "Undefined" or any other name in between would break
    // the match.
    for (const char* head : {"PBLU=12 | Number=0 | Cashier Code=12 | Cashier Name= |",
                             "PBLU=13 | Number=0 | Cashier Code=99 | Cashier Name= |"})
        EXPECT_TRUE(rows.contains(QString::fromLatin1(head))) << head << "\n" << rows.toStdString();
}
