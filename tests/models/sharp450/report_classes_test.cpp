// The 450's daily, department, hourly and Z-out reports: from the blocks a register sends to the
// rows of the poll (fixtures under tests/fixtures/sharp450/reports in the fixture form of
// tests/sim/report_fixture.h: <class>[-<case>].blocks and .rows), and the report option forms
// offscreen: what each variant shows after loading saved options that differ from everything it
// fixes, and what Accept stores.
#include "core/model/tecr_rpt.h"
#include "models/sharp450/report_classes.h"
#include "models/sharp450/report_option_forms.h"
#include "tests/models/report_poll_machine.h"
#include "tests/models/report_table_width.h"
#include "tests/models/sharp450/machine_450.h"
#include "tests/models/sharp750/fixture_cases.h"
#include "tests/models/without_program.h"
#include "tests/support/qt_application.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

// Rewrites the .rows files from what the decoders give. Never leave it on.
constexpr bool kUpdate450Fixtures = false;

class Sharp450ReportDecoders : public Sharp450Machine, public ::testing::WithParamInterface<FixtureCase>
{
};

using Sharp450ReportTables = Sharp450Machine;

} // namespace

TEST(Sharp450ReportFixtures, UpdateSwitchIsOff)
{
    EXPECT_FALSE(kUpdate450Fixtures) << "the fixture update switch must not stay on";
}

TEST_P(Sharp450ReportDecoders, DecodeThePollIntoItsRows)
{
    expectFixtureDecoded(
        GetParam().path, [this](const QByteArray& className) { return m_ecr->FindRptByClass(className); },
        m_root.path(), kUpdate450Fixtures);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp450ReportDecoders,
    ::testing::ValuesIn(discoverFixtures(QStringLiteral(KERVALE_SHARP450_FIXTURES), "reports", QStringLiteral("*.blocks"))),
    [](const ::testing::TestParamInfo<FixtureCase>& info) { return info.param.name; });

// The financial reports' texts are as wide as the register's: a table stored with wider fields
// is brought to them, its longer texts cut, the whole ones kept in a backup table.
TEST_F(Sharp450ReportTables, AStoredTableOfWiderTextsIsCutToTheRegistersWidths)
{
    const struct
    {
        const char* reportClass;
        const char* field;
        int oldWidth;
        const char* text;
        const char* cut;
    } cases[] = {
        {"tEcrRptSharp450Transaction", "Descriptor", 20, "Current Training GT", "Current Training"},
        {"tEcrRptSharp450Cashier", "Cashier Name", 9, "Undefined", "Undefine"},
        {"tEcrRptSharp450PBLU", "Cashier Name", 9, "Undefined", "Undefine"},
    };
    for (const auto& c : cases) {
        tEcrRpt* report = m_ecr->FindRptByClass(c.reportClass);
        ASSERT_NE(report, nullptr) << c.reportClass;
        EXPECT_EQ(textAfterRestructure(*report, QString::fromLatin1(c.field), c.oldWidth,
                                       QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.cut))
            << c.reportClass;
    }
}

// --- Option forms ----------------------------------------------------------------------------------

namespace {

using Make450Form = std::function<std::unique_ptr<TfmEcrRptOptSharp450>(tEcrFnct&)>;

template <class Form> Make450Form make450()
{
    return [](tEcrFnct& owner) -> std::unique_ptr<TfmEcrRptOptSharp450> { return TfmEcrRptOpt::create<Form>(owner); };
}

using Options450 = std::array<qint32, 5>; // options 1, 2, 5, 6, 7

struct Form450Case
{
    std::string name;
    Make450Form makeForm;
    Options450 stored;                 // what Accept stores, untouched
    std::vector<const char*> disabled; // greyed controls
};

void PrintTo(const Form450Case& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp450OptionForms : public Sharp450Machine, public ::testing::WithParamInterface<Form450Case>
{
protected:
    void SetUp() override
    {
        Sharp450Machine::SetUp();
        testsupport::ensureApplication();
        m_report = m_ecr->FindRptByClass("tEcrRptSharp450Hourly");
        // Saved options every form changes something of: area 2, no print at the register (3),
        // reset (Z), zero skip, all registers.
        for (const auto& [n, value] : std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {5, 1}, {6, 0}, {7, 2}})
            m_report->SetIntOpt(n, value);
    }

    Options450 options() const
    {
        return {m_report->GetIntOpt(1), m_report->GetIntOpt(2), m_report->GetIntOpt(5), m_report->GetIntOpt(6),
                m_report->GetIntOpt(7)};
    }

    tEcrRpt* m_report = nullptr;
};

} // namespace

TEST_P(Sharp450OptionForms, AcceptStoresTheFixedChoicesAndTheLoneRegister)
{
    const Form450Case& c = GetParam();
    const Options450 saved = options();
    c.makeForm(*m_report)->btnCancel()->click();
    EXPECT_EQ(options(), saved);

    auto form = c.makeForm(*m_report);
    EXPECT_EQ(form->rgPrntAtEcr()->itemIndex(), 0) << "print code 3 is \"Do NOT print\"";
    EXPECT_EQ(form->rgPrntAtEcr()->item(0)->text(), QStringLiteral("Do NOT print a report at the Register"));
    for (const char* name : {"rgMode", "rgArea", "RgZeroSkip", "rgPrntAtEcr"}) {
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        const bool greyed = std::find(c.disabled.begin(), c.disabled.end(), std::string_view(name)) != c.disabled.end();
        EXPECT_EQ(!control->isEnabled(), greyed) << name;
    }
    form->btnAccept()->click();
    EXPECT_EQ(options(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp450OptionForms,
    ::testing::Values(Form450Case{"Base", make450<TfmEcrRptOptSharp450>(), {1, 3, 1, 0, 1}, {}},
                      // "Department": a saved Z opens as, and stores, a read.
                      Form450Case{"NoZ", make450<TfmEcrRptOptSharp450NoZ>(), {1, 3, 0, 0, 1}, {"rgMode"}},
                      Form450Case{"NoX", make450<TfmEcrRptOptSharp450NoX>(), {1, 3, 1, 0, 1}, {"rgMode"}},
                      Form450Case{"NoZero", make450<TfmEcrRptOptSharp450NoZero>(), {1, 3, 1, 1, 1}, {"RgZeroSkip"}},
                      Form450Case{"NoArea1", make450<TfmEcrRptOptSharp450NoArea1>(), {1, 3, 1, 0, 1}, {"rgArea"}},
                      // "Hourly" keeps its choice of zero skip.
                      Form450Case{"NoArea2", make450<TfmEcrRptOptSharp450NoArea2>(), {0, 3, 1, 0, 1}, {"rgArea"}}),
    [](const ::testing::TestParamInfo<Form450Case>& info) { return info.param.name; });

TEST_F(Sharp450Machine, TheZOutFormSaysThereIsNothingToView)
{
    testsupport::ensureApplication();
    tEcrRpt* zOut = m_ecr->FindRptByClass("tEcrRptSharp450DepartmentTransZ");
    ASSERT_NE(zOut, nullptr);
    EXPECT_EQ(zOut->GetOptFrmClass(), QStringLiteral("TfmEcrRptOptSharp450NoX"));
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp450NoX>(*zOut);
    EXPECT_EQ(form->lblNotViewable()->text(), QStringLiteral("This is not a viewable report."));
    EXPECT_EQ(form->rgMode()->itemIndex(), 1);
}

// A check's cashier is named by the machine's cashier table ("Undefined", in the name's eight
// letters, where the table lacks the cashier, as the fixture shows); a machine without a cashier
// program names it "Undefined" as well.
TEST_F(Sharp450ReportTables, APbluCheckOnAMachineWithoutCashiersNamesItsCashierUndefined)
{
    const QString fixture = QStringLiteral(KERVALE_SHARP450_FIXTURES "/reports/tEcrRptSharp450PBLU.blocks");
    const QString rows =
        rowsWithoutProgram(*m_ecr, fixture, "tEcrRptSharp450PBLU", "tEcrPrgSharp450Cashier", m_root.path());
    for (const char* head : {"PBLU=42 | Number=0 | Cashier Code=7 | Cashier Name=Undefine |",
                             "PBLU=43 | Number=0 | Cashier Code=99 | Cashier Name=Undefine |"})
        EXPECT_TRUE(rows.contains(QString::fromLatin1(head))) << head << "\n" << rows.toStdString();
}
