// Every family whose department report scales its quantities by the system parameters' "Fractional
// Quantity": a machine that never received them polls its departments from a register that
// refuses to give them (the refusal ends "File Skipped", as a register that has no such file
// answers). The poll is stored with its quantities unscaled, as the register's digits came, and
// that is said in the session's progress, in its "AllPolls.DB" row and on its printout made later.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/stream_registry.h"
#include "models/common/fractional_quantity.h"
#include "models/families.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/pdf_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct UnreadSrvPoll
{
    std::string name;
    const char* model;
    const char* report;
    const char* fixture; // under tests/fixtures, a department report of a register counting thousandths
};

void PrintTo(const UnreadSrvPoll& row, std::ostream* os)
{
    *os << row.name;
}

// Whether the fixture's register counts thousandths ("@fractional", or its system parameters'
// row).
bool countsThousandths(const sim::ReportFixture& fixture)
{
    if (fixture.fractional.has_value())
        return *fixture.fractional;
    for (const sim::ReportFixture::ProgramRow& row : fixture.programRows)
        for (const auto& [field, value] : row.values)
            if (field == QLatin1String("Fractional Quantity"))
                return value == QLatin1String("true");
    return false;
}

// The sum of the "Quantity" column of a fixture's .rows file: the quantities as the register
// counted them.
double fixtureQuantities(const QString& blocksPath)
{
    QFile rows(sim::expectedRowsPath(blocksPath));
    if (!rows.open(QIODevice::ReadOnly | QIODevice::Text))
        return NAN;
    double sum = 0;
    for (const QString& line : QString::fromUtf8(rows.readAll()).split(u'\n', Qt::SkipEmptyParts))
        for (const QString& field : line.split(QStringLiteral(" | ")))
            if (field.trimmed().startsWith(QStringLiteral("Quantity=")))
                sum += field.trimmed().mid(9).toDouble();
    return sum;
}

class SystemParametersFirst : public SharpMachineSession, public ::testing::WithParamInterface<UnreadSrvPoll>
{
protected:
    SystemParametersFirst() : SharpMachineSession(QStringLiteral("NEWREG")) {}

    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharpFamilies();
    }
    const TClass& modelClass() const override { return *FindStreamableClass(GetParam().model); }

    QString fixturePath() const
    {
        return QStringLiteral(KERVALE_FIXTURES "/%1").arg(QString::fromLatin1(GetParam().fixture));
    }
    tEcrPrg* srvOf(const tMachine& machine) const
    {
        return machine.Ecr()->FindPrgByClass(tEcrSharp::ProgramClassOf(machine.Ecr(), SharpProgram::Srv));
    }
    int srvRequests(int srvCode) const
    {
        int n = 0;
        for (const auto& command : m_reg.commands())
            n += command.cmd == "20" && command.params.value(0).toInt(nullptr, 16) == srvCode ? 1 : 0;
        return n;
    }
    double storedQuantities(tEcrRpt& report, qint32 pollId)
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(report);
        rows->setRange({pollId}, {pollId});
        double sum = 0;
        for (bool more = rows->first(); more; more = rows->next())
            sum += rows->value(QStringLiteral("Quantity")).toDouble();
        return sum;
    }
    QString printed(tEcrRpt& report, qint32 pollId)
    {
        const QString pdf = m_scratch.filePath(QStringLiteral("poll.pdf"));
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        Present(report, true, pollId);
        SetPrintoutOutput({});
        return testsupport::pdfText(pdf);
    }

    QTemporaryDir m_scratch;
};

} // namespace

TEST_P(SystemParametersFirst, APollWhoseSystemParametersTheRegisterRefusesIsStoredAndMarked)
{
    const UnreadSrvPoll& row = GetParam();
    QString error;
    const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(fixturePath(), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    int srvCode = 0;
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrRpt* report = machine->Ecr()->FindRptByClass(row.report);
        ASSERT_NE(report, nullptr);
        for (const auto& [n, value] : fixture->options)
            report->SetIntOpt(n, value);
        m_reg.setReport(report->GetRptCode(), fixture->blockTexts);
        tEcrPrg* srv = srvOf(*machine);
        ASSERT_NE(srv, nullptr);
        srvCode = srv->GetPrgCode();
        ASSERT_FALSE(m_reg.holdsTable(srvCode));
    }
    // The register answers the request for its system parameters with EOT, and its status then
    // says it has no such file (the status asked for next keeps it).
    m_reg.setCommandHook([this, srvCode](const sim::SharpRegisterResponder::Command& command) {
        if (command.cmd == "99")
            return;
        const bool srv = command.cmd == "20" && command.params.value(0).toInt(nullptr, 16) == srvCode;
        m_reg.setStatus(srv ? 4 : 0, srv ? 2 : 0);
    });
    const auto skipped = [this] { return logRows().back().logEntry.contains(QStringLiteral("File Skipped")); };

    const std::optional<qint32> pollId = pollReport(row.report, fixture->options);
    ASSERT_TRUE(pollId.has_value());
    EXPECT_EQ(srvRequests(srvCode), 1);

    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    tEcrPrg* srv = srvOf(*machine);
    EXPECT_FALSE(srv->LastSvd().isValid()) << "nothing came to store";
    tEcrRpt& report = *machine->Ecr()->FindRptByClass(row.report);
    TdmAllPolls& index = dmAllPolls();
    ASSERT_TRUE(index.FindPoll(*pollId));
    const QString caveat = index.tblAllPolls().value(allpolls::MiscData(allpolls::kCaveatMiscData)).toString();
    ASSERT_EQ(caveat, QLatin1String(sharp::kUnscaledQuantities));
    // The figures are what the caveat says they are: the register's digits as they came.
    const double counted = fixtureQuantities(fixturePath());
    ASSERT_NE(counted, 0.0);
    const double digits = countsThousandths(*fixture) ? counted * 1000 : counted;
    EXPECT_NEAR(storedQuantities(report, *pollId), digits, 1e-6);

    const auto logs = logRows();
    ASSERT_FALSE(logs.empty());
    EXPECT_TRUE(skipped()) << logs.back().logEntry.toStdString();
    EXPECT_TRUE(logs.back().logEntry.contains(caveat)) << logs.back().logEntry.toStdString();
    const QString text = printed(report, *pollId);
    EXPECT_TRUE(text.simplified().contains(caveat)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Families, SystemParametersFirst,
    ::testing::Values(
        UnreadSrvPoll{"Sharp750", "tEcrSharp750RAC1A", "tEcrRptSharp750Dept", "sharp750/reports/tEcrRptSharp750Dept.blocks"},
        UnreadSrvPoll{"Sharp3300", "tEcrSharp33002A", "tEcrRptSharp3300Dept", "sharp3300/reports/tEcrRptSharp3300Dept.blocks"},
        UnreadSrvPoll{"Sharp3301", "tEcrSharp3301_1E", "tEcrRptSharp3301Dept", "sharp3301/reports/tEcrRptSharp3301Dept.blocks"},
        UnreadSrvPoll{"Sharp770", "tEcrSharp770", "tEcrRptSharp3300Dept", "sharp3300/reports/tEcrRptSharp3300Dept.blocks"},
        UnreadSrvPoll{"Sharp600", "tEcrSharp600_1F", "tEcrRptSharp600Dept", "sharp600/reports/tEcrRptSharp600Dept.blocks"},
        UnreadSrvPoll{"Sharp600RAV3B", "tEcrSharp600_3B", "tEcrRptSharp600Dept", "sharp600/reports/tEcrRptSharp600Dept.blocks"},
        UnreadSrvPoll{"Sharp700", "tEcrSharp700_1F", "tEcrRptSharp600Dept", "sharp600/reports/tEcrRptSharp600Dept.blocks"},
        UnreadSrvPoll{"Sharp450", "tEcrSharp450", "tEcrRptSharp450Department",
                      "sharp450/reports/tEcrRptSharp450Department.blocks"},
        UnreadSrvPoll{"Sharp410", "tEcrSharp4101A", "tEcrRptSharp410Department",
                      "sharp410/reports/tEcrRptSharp410Department.blocks"},
        UnreadSrvPoll{"Sharp420RCC2A", "tEcrSharp4202A", "tEcrRptSharp420Department2A",
                      "sharp410/reports/tEcrRptSharp410Department.blocks"},
        UnreadSrvPoll{"Sharp520", "tEcrSharp520", "tEcrRptSharp520Dept", "sharp520/reports/tEcrRptSharp520Dept.blocks"},
        UnreadSrvPoll{"Sharp530", "tEcrSharp530", "tEcrRptSharp520Dept", "sharp520/reports/tEcrRptSharp520Dept.blocks"}),
    [](const auto& info) { return info.param.name; });

namespace {

class NoSystemParameters : public SharpMachineSession
{
protected:
    NoSystemParameters() : SharpMachineSession(QStringLiteral("NEWREG")) {}

    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharpFamilies();
    }
    const TClass& modelClass() const override { return *FindStreamableClass("tEcrSharp550RAC1E"); }
};

} // namespace

// A model without system parameters scales nothing and marks nothing: its department poll is its
// register's figures as they are, with no caveat and nothing asked for before it.
TEST_F(NoSystemParameters, ADepartmentPollCarriesNoMark)
{
    QString error;
    const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(
        QStringLiteral(KERVALE_FIXTURES "/sharp550/reports/tEcrRptSharp550Dept.blocks"), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        ASSERT_TRUE(tEcrSharp::ProgramClassOf(machine->Ecr(), SharpProgram::Srv).isEmpty());
        m_reg.setReport(machine->Ecr()->FindRptByClass("tEcrRptSharp550Dept")->GetRptCode(),
                        fixture->blockTexts);
    }
    const std::optional<qint32> pollId = pollReport("tEcrRptSharp550Dept", fixture->options);
    ASSERT_TRUE(pollId.has_value());
    TdmAllPolls& index = dmAllPolls();
    ASSERT_TRUE(index.FindPoll(*pollId));
    EXPECT_TRUE(
        index.tblAllPolls().value(allpolls::MiscData(allpolls::kCaveatMiscData)).toString().isEmpty());
    int requests = 0;
    for (const auto& command : m_reg.commands())
        requests += command.cmd == "20" ? 1 : 0;
    EXPECT_EQ(requests, 1) << "only the report is asked for";
    EXPECT_FALSE(logRows().back().logEntry.contains(QString::fromLatin1(sharp::kUnscaledQuantities)));
}
