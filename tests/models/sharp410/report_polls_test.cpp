// The 410's and 420's reports read from the simulated register over the real link in whole
// sessions, both ROMs, read (X) and reset (Z): the programs the link reads before
// them (the grand totals before a transaction report, the Z counters before a resetting one), the
// request and the job that follows it, the poll index row (a Z poll numbered one above the
// register's counter), the rows stored and the printout, zero skip off and on. A resetting Z-out
// keeps what it received before the reset goes out; a read whose programs could not be read
// first is never asked for.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp410/session_410.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/names.h"
#include "tests/support/pdf_text.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using testsupport::s;
using Tables410 = sim::Sharp410Tables;
using Command410 = sim::SharpRegisterResponder::Command;

// The register's totals: General Z1 41 (the second place is the register's own).
const std::vector<int> kZCounters410{41, 9999, 3, 4, 5, 6, 7, 8};

struct Poll410
{
    const char* name;
    const TClass* (*model)();
    const char* reportClass;
    const char* fixture;
    int area;                        // option 1: 1 the periodic area
    int mode;                        // option 5: 1 resets (Z)
    int retrieve;                    // option 6: 0 zero skip, 1 all items
    int zCounter;                    // "Z Counter" of the poll
    std::vector<qint64> grandTotals; // the register's, in cents; empty: not a transaction report
    const char* printed;             // a text its printout shows
    const char* zeroSkipped;         // a text its printout shows only with zero skip off; nullptr: none
    const char* code3 = nullptr;     // the request's code 3 where the report states one
};

void PrintTo(const Poll410& row, std::ostream* os)
{
    *os << row.name;
}

const TClass* model4101A()
{
    return &tEcrSharp4101A::StaticClass();
}
const TClass* model4102A()
{
    return &tEcrSharp4102A::StaticClass();
}
const TClass* model4201A()
{
    return &tEcrSharp4201A::StaticClass();
}
const TClass* model4202A()
{
    return &tEcrSharp4202A::StaticClass();
}

QString fixture410Path(const char* fixture)
{
    return QStringLiteral(KERVALE_SHARP410_FIXTURES "/reports/%1.blocks").arg(s(fixture));
}

QByteArray hexCode(int code)
{
    return QByteArray::number(code, 16).toUpper().rightJustified(2, '0');
}

class Sharp410Polls : public Sharp410Session
{
protected:
    void SetUp() override
    {
        // A poll index left open by an earlier test would be read in place of this one's.
        dmAllPolls().CloseAllPolls();
        Sharp410Session::SetUp();
    }
    void TearDown() override
    {
        RptZeroSkip = false;
        dmAllPolls().CloseAllPolls();
        Sharp410Session::TearDown();
    }

    // The fixture's program rows given to the machine and its blocks to the register under the
    // report's code; the code.
    int holdFixture(const char* reportClass, const sim::ReportFixture& fixture)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        sim::applyProgramRows(fixture, *machine->Ecr());
        const int code = machine->Ecr()->FindRptByClass(reportClass)->GetRptCode();
        m_reg.setReport(code, fixture.blockTexts);
        return code;
    }
    // Where in the register's commands the first "20" for `code` came; -1 when none did.
    int requestAt(int code) const
    {
        const std::vector<Command410>& commands = m_reg.commands();
        for (std::size_t i = 0; i < commands.size(); ++i)
            if (commands[i].cmd == "20" && commands[i].params.value(0) == hexCode(code))
                return int(i);
        return -1;
    }
    std::vector<Command410> commandsOf(const char* cmd) const
    {
        std::vector<Command410> found;
        for (const Command410& command : m_reg.commands())
            if (command.cmd == cmd)
                found.push_back(command);
        return found;
    }
    QVariant pollField(qint32 pollId, const char* field)
    {
        TdmAllPolls& index = dmAllPolls();
        EXPECT_TRUE(index.FindPoll(pollId));
        return index.tblAllPolls().value(s(field));
    }
    int pollCount()
    {
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        return int(index.tblAllPolls().recordCount());
    }
    QString storedRows(const char* reportClass, qint32 pollId)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        std::unique_ptr<db::Table> rows = OpenRptTable(*machine->Ecr()->FindRptByClass(reportClass));
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }
    // The printout of the poll in PDF, as pdftotext reads it.
    QString printed(const char* reportClass, qint32 pollId, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        const QString pdf = m_scratch.filePath(s("poll.pdf"));
        QFile::remove(pdf);
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        {
            const std::unique_ptr<tMachine> machine = FindMachine(machineId());
            Present(*machine->Ecr()->FindRptByClass(reportClass), true, pollId);
        }
        SetPrintoutOutput({});
        return testsupport::pdfText(pdf);
    }
    // The work files kept in the data folder's "Failed" folder.
    static QStringList keptFiles()
    {
        return QDir(base::paths().failed()).entryList({s("*.ECR")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir m_scratch;
};

class Sharp410ReportPolls : public Sharp410Polls, public ::testing::WithParamInterface<Poll410>
{
protected:
    const TClass& modelClass() const override { return *GetParam().model(); }
};

} // namespace

TEST_P(Sharp410ReportPolls, ReadsTheProgramsBeforeAsksStoresAndPrintsThePoll)
{
    const Poll410& row = GetParam();
    QString error;
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(fixture410Path(row.fixture), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    m_tables.setRecords(Tables410::kZCountsCode, {Tables410::zCounters410(kZCounters410)});
    const bool transactions = !row.grandTotals.empty();
    m_tables.setRecords(Tables410::kGrandTotalsCode,
                        {Tables410::grandTotals410(transactions ? row.grandTotals : std::vector<qint64>{})});
    m_tables.installInto(m_reg);
    const int code = holdFixture(row.reportClass, *fixture);
    sim::applyFractional(*fixture, *FindMachine(machineId())->Ecr());

    const std::optional<qint32> pollId =
        pollReport(row.reportClass, {{1, row.area}, {2, 0}, {5, row.mode}, {6, row.retrieve}, {7, 1}});
    ASSERT_TRUE(pollId.has_value());
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // The grand totals are read before a transaction report, the Z counters before a resetting
    // one, each only then.
    const int report = requestAt(code);
    ASSERT_GE(report, 0);
    const int grandTotals = requestAt(Tables410::kGrandTotalsCode);
    const int zCounters = requestAt(Tables410::kZCountsCode);
    EXPECT_EQ(grandTotals >= 0, transactions);
    EXPECT_EQ(zCounters >= 0, row.mode == 1);
    EXPECT_LT(grandTotals, report);
    EXPECT_LT(zCounters, report);
    // Asked for the lone register's area, zero lines skipped ("02", code 4 the area's without
    // its first digit) or all of them ("00").
    const Command410& request = m_reg.commands()[std::size_t(report)];
    const QByteArray area = row.code3 != nullptr ? QByteArray(row.code3) : row.area == 0 ? "1100" : "1080";
    EXPECT_EQ(request.params.value(3), area);
    EXPECT_EQ(request.sub, row.retrieve == 0 ? QByteArray("02") : QByteArray("00"));
    EXPECT_EQ(request.params.value(4), row.retrieve == 0 ? "0" + area.mid(1) : QByteArray());
    // Then the report's job, which resets only a Z poll.
    const std::vector<Command410> jobs = commandsOf("32");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].sub, "0" + QByteArray::number(row.mode));
    EXPECT_EQ(m_reg.resets(), row.mode);

    EXPECT_EQ(pollField(*pollId, "Poll Type").toString(), row.mode == 1 ? s("Z") : s("X"));
    EXPECT_EQ(pollField(*pollId, "EcrRptClass").toString(), s(row.reportClass));
    EXPECT_EQ(pollField(*pollId, "Polled Area").toString(), row.area == 0 ? s("AREA 1") : s("AREA 2"));
    EXPECT_EQ(pollField(*pollId, "Z Counter").toInt(), row.zCounter);

    QFile expected(sim::expectedRowsPath(fixture410Path(row.fixture)));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    QStringList expectedRows = QString::fromUtf8(expected.readAll()).split(u'\n');
    expectedRows.removeIf([](const QString& line) { return line.startsWith(QLatin1String("note: ")); });
    EXPECT_EQ(storedRows(row.reportClass, *pollId).toStdString(), expectedRows.join(u'\n').toStdString());

    for (const bool zeroSkip : {false, true}) {
        const QString text = printed(row.reportClass, *pollId, zeroSkip);
        EXPECT_TRUE(text.contains(machineId())) << text.toStdString();
        EXPECT_TRUE(text.contains(s(row.printed))) << "zero skip " << zeroSkip << "\n" << text.toStdString();
        if (row.zeroSkipped != nullptr) {
            EXPECT_EQ(text.contains(s(row.zeroSkipped)), !zeroSkip) << text.toStdString();
        }
    }
}

// The 410's fixture names the totals 1234.56, -5.25, 0 and 7, the 420's 10, 20, 30 and -1.50.
INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp410ReportPolls,
    ::testing::Values(
        Poll410{"Transaction4101AX", model4101A, "tEcrRptSharp410Transaction", "tEcrRptSharp410Transaction",
                0, 0, 1, 0, {123456, -525, 0, 700}, "$1,234.56", "Current GT 3"},
        Poll410{"Transaction4101AZ", model4101A, "tEcrRptSharp410Transaction", "tEcrRptSharp410Transaction",
                1, 1, 0, 0, {123456, -525, 0, 700}, "NET SALES", "Current GT 3"},
        Poll410{"Transaction4102AX", model4102A, "tEcrRptSharp410Transaction", "tEcrRptSharp410Transaction",
                0, 0, 0, 0, {123456, -525, 0, 700}, "CASH+CHECK IN DR", "Current GT 3"},
        Poll410{"Transaction4102AZ", model4102A, "tEcrRptSharp410Transaction", "tEcrRptSharp410Transaction",
                0, 1, 1, 0, {123456, -525, 0, 700}, "Current Training", "Current GT 3"},
        Poll410{"Transaction4201AX", model4201A, "tEcrRptSharp420Transaction", "tEcrRptSharp420Transaction",
                0, 0, 1, 0, {1000, 2000, 3000, -150}, "-$1.50", nullptr},
        Poll410{"Transaction4201AZ", model4201A, "tEcrRptSharp420Transaction", "tEcrRptSharp420Transaction",
                1, 1, 1, 0, {1000, 2000, 3000, -150}, "NET1", nullptr},
        Poll410{"Transaction4202AX", model4202A, "tEcrRptSharp420Transaction", "tEcrRptSharp420Transaction",
                1, 0, 0, 0, {1000, 2000, 3000, -150}, "$30.00", nullptr},
        Poll410{"Transaction4202AZ", model4202A, "tEcrRptSharp420Transaction", "tEcrRptSharp420Transaction",
                0, 1, 0, 0, {1000, 2000, 3000, -150}, "CASH", nullptr},
        // Area 1: "General Z1" 41, plus 1.
        Poll410{"ZOut4101A", model4101A, "tEcrRptSharp410DepartmentTransZ",
                "tEcrRptSharp410DepartmentTransZ-tail", 0, 1, 1, 42, {}, "Department", nullptr},
        Poll410{"ZOut4202A", model4202A, "tEcrRptSharp420DepartmentTransZ",
                "tEcrRptSharp410DepartmentTransZ-tail", 0, 1, 1, 42, {}, "Department", nullptr},
        // The other reports: "Cashier Z" 5, "Daily Z2" 8, "Hourly Z1" 3, "PBLU Z1" 6, "PLU Z" 4, each
        // plus 1; "PLU By Dept" counts on none.
        Poll410{"Cashier4101AX", model4101A, "tEcrRptSharp410Cashier", "tEcrRptSharp410Cashier",
                0, 0, 1, 0, {}, "ANN", nullptr},
        Poll410{"Cashier4101AZ", model4101A, "tEcrRptSharp410Cashier", "tEcrRptSharp410Cashier",
                0, 1, 1, 6, {}, "ANN", nullptr},
        Poll410{"Daily4101AX", model4101A, "tEcrRptSharp410Daily", "tEcrRptSharp410Daily",
                1, 0, 0, 0, {}, "10.01", nullptr, "0100"},
        Poll410{"Daily4101AZ", model4101A, "tEcrRptSharp410Daily", "tEcrRptSharp410Daily",
                1, 1, 1, 9, {}, "10.01", nullptr, "0100"},
        Poll410{"Daily4201AZ", model4201A, "tEcrRptSharp420Daily", "tEcrRptSharp420Daily",
                1, 1, 1, 9, {}, "20.00", nullptr, "0100"},
        Poll410{"Department4101AX", model4101A, "tEcrRptSharp410Department", "tEcrRptSharp410Department",
                0, 0, 1, 0, {}, "MEAT~FISH", nullptr},
        Poll410{"Department4102AX", model4102A, "tEcrRptSharp410Department2A",
                "tEcrRptSharp410Department2A-whole", 0, 0, 1, 0, {}, "DEPT 1", nullptr},
        Poll410{"Department4201AX", model4201A, "tEcrRptSharp420Department",
                "tEcrRptSharp420Department-whole", 0, 0, 1, 0, {}, "MEAT~FISH", nullptr},
        Poll410{"Hourly4101AX", model4101A, "tEcrRptSharp410Hourly", "tEcrRptSharp410Hourly-twelve",
                0, 0, 0, 0, {}, "12:30 - 1:00 AM", nullptr},
        Poll410{"Hourly4101AZ", model4101A, "tEcrRptSharp410Hourly", "tEcrRptSharp410Hourly-twelve",
                0, 1, 1, 4, {}, "12:30 - 1:00 AM", nullptr},
        Poll410{"Hourly4102AX", model4102A, "tEcrRptSharp410Hourly2A", "tEcrRptSharp410Hourly2A-fresh",
                0, 0, 1, 0, {}, "0:30 - 1:00", nullptr},
        Poll410{"Hourly4202AZ", model4202A, "tEcrRptSharp420Hourly2A", "tEcrRptSharp420Hourly2A",
                0, 1, 1, 4, {}, "0:30 - 1:00", nullptr},
        Poll410{"Pblu4101AX", model4101A, "tEcrRptSharp410PBLU", "tEcrRptSharp410PBLU",
                0, 0, 1, 0, {}, "TWELVE", nullptr, "8000"},
        Poll410{"Pblu4101AZ", model4101A, "tEcrRptSharp410PBLU", "tEcrRptSharp410PBLU",
                0, 1, 1, 7, {}, "TWELVE", nullptr, "8000"},
        Poll410{"Pblu4202AZ", model4202A, "tEcrRptSharp420PBLU2A", "tEcrRptSharp420PBLU2A",
                0, 1, 0, 7, {}, "THREE", nullptr, "8000"},
        Poll410{"Plu4101AX", model4101A, "tEcrRptSharp410PLU", "tEcrRptSharp410PLU",
                0, 0, 0, 0, {}, "COFFEE", nullptr},
        Poll410{"Plu4101AZ", model4101A, "tEcrRptSharp410PLU", "tEcrRptSharp410PLU",
                1, 1, 1, 5, {}, "COFFEE", nullptr},
        Poll410{"Plu4202AX", model4202A, "tEcrRptSharp420PLU2A", "tEcrRptSharp420PLU2A",
                0, 0, 1, 0, {}, "EAN", nullptr},
        Poll410{"Plu4202AZ", model4202A, "tEcrRptSharp420PLU2A", "tEcrRptSharp420PLU2A",
                1, 1, 1, 5, {}, "TOP", nullptr},
        Poll410{"PluByDept4101AX", model4101A, "tEcrRptSharp410PLUByDept", "tEcrRptSharp410PLUByDept",
                0, 0, 1, 0, {}, "COFFEE", nullptr},
        Poll410{"PluByDept4202AZ", model4202A, "tEcrRptSharp420PLUByDept2A", "tEcrRptSharp420PLUByDept2A",
                0, 1, 1, 0, {}, "UPC", nullptr}),
    [](const ::testing::TestParamInfo<Poll410>& info) { return std::string(info.param.name); });

// The Z-out's records are never read, and its job resets them: what the register sent is kept in
// the data folder's "Failed" folder, named by the time, the machine and the report class, beside
// its note, before the job goes out; a read (X) keeps nothing.
TEST_F(Sharp410Polls, AResettingZOutKeepsWhatItReceivedBeforeTheResetGoesOut)
{
    QString error;
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(fixture410Path("tEcrRptSharp410DepartmentTransZ-tail"), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    m_tables.setRecords(Tables410::kZCountsCode, {Tables410::zCounters410(kZCounters410)});
    m_tables.installInto(m_reg);
    holdFixture("tEcrRptSharp410DepartmentTransZ", *fixture);
    QStringList keptAtJob;
    m_reg.setCommandHook([&](const Command410& command) {
        if (command.cmd == "32")
            keptAtJob = keptFiles();
    });

    ASSERT_TRUE(pollReport("tEcrRptSharp410DepartmentTransZ", {{1, 0}, {5, 0}, {6, 1}, {7, 1}}).has_value());
    EXPECT_TRUE(keptFiles().isEmpty()) << "a read resets nothing";

    ASSERT_TRUE(pollReport("tEcrRptSharp410DepartmentTransZ", {{1, 0}, {5, 1}, {6, 1}, {7, 1}}).has_value());
    EXPECT_EQ(m_reg.resets(), 1);
    ASSERT_EQ(keptAtJob.size(), 1) << keptAtJob.join(u' ').toStdString();
    const QString name = keptAtJob.first();
    const QRegularExpression named(s("^\\d{8}-\\d{6}-REG410-tEcrRptSharp410DepartmentTransZ\\.ECR$"));
    EXPECT_TRUE(named.match(name).hasMatch()) << name.toStdString();
    const QDir failed(base::paths().failed());
    // Each block as it came on the line: STX, the sequence character, the text, the check and CR.
    std::vector<QByteArray> keptTexts;
    for (const QByteArray& block : workfile::read(failed.filePath(name)))
        keptTexts.push_back(block.mid(2, block.size() - 5));
    EXPECT_EQ(keptTexts, fixture->blockTexts);
    QFile note(RequestNotesFile(failed.filePath(name)));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(note.readAll()).split(u'\n');
    EXPECT_EQ(RequestNote(lines, s("Machine")), s("REG410"));
    EXPECT_EQ(RequestNote(lines, s("Report class")), s("tEcrRptSharp410DepartmentTransZ"));
    EXPECT_EQ(RequestNote(lines, s("Work file")), name);
}

// A read whose programs the link could not read first (the register refuses them) is never asked
// for: no poll is numbered from older counters or led by older totals, and nothing is reset.
struct MissingProgram410
{
    const char* name;
    const char* reportClass;
    const char* fixture;
    int mode;
    int missing; // the program code the register refuses
};

void PrintTo(const MissingProgram410& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp410MissingPrograms : public Sharp410Polls, public ::testing::WithParamInterface<MissingProgram410>
{
};

TEST_P(Sharp410MissingPrograms, TheReportIsNotAskedForNorReset)
{
    const MissingProgram410& row = GetParam();
    QString error;
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(fixture410Path(row.fixture), &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    if (row.missing != Tables410::kZCountsCode)
        m_tables.setRecords(Tables410::kZCountsCode, {Tables410::zCounters410(kZCounters410)});
    if (row.missing != Tables410::kGrandTotalsCode)
        m_tables.setRecords(Tables410::kGrandTotalsCode, {Tables410::grandTotals410({123456, -525, 0, 700})});
    m_tables.installInto(m_reg);
    const int code = holdFixture(row.reportClass, *fixture);

    EXPECT_FALSE(pollReport(row.reportClass, {{1, 0}, {5, row.mode}, {6, 1}, {7, 1}}).has_value());
    EXPECT_GE(requestAt(row.missing), 0) << "the program was asked for";
    EXPECT_EQ(requestAt(code), -1);
    EXPECT_TRUE(commandsOf("32").empty());
    EXPECT_EQ(m_reg.resets(), 0);
    EXPECT_EQ(pollCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, Sharp410MissingPrograms,
    ::testing::Values(MissingProgram410{"GrandTotalsBeforeATransactionRead", "tEcrRptSharp410Transaction",
                                        "tEcrRptSharp410Transaction", 0, Tables410::kGrandTotalsCode},
                      MissingProgram410{"ZCountersBeforeATransactionReset", "tEcrRptSharp410Transaction",
                                        "tEcrRptSharp410Transaction", 1, Tables410::kZCountsCode},
                      MissingProgram410{"ZCountersBeforeTheZOut", "tEcrRptSharp410DepartmentTransZ",
                                        "tEcrRptSharp410DepartmentTransZ-tail", 1, Tables410::kZCountsCode}),
    [](const ::testing::TestParamInfo<MissingProgram410>& info) { return std::string(info.param.name); });
