// The 600's PLU/UPC request and its layout flags, which travel with the work file: the four
// parameter strings by area and PLU field, a machine without the PLU file's allocation, a failed
// read imported again after the allocation changed; and the edge cases of the decoders as tables
// of records: item codes, price levels, repeated days.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "models/common/sales_record_reports.h"
#include "models/sharp600/daily_cust_reports.h"
#include "models/sharp600/hourly_server_reports.h"
#include "models/sharp600/plu_reports.h"
#include "models/sharp600/report_printouts.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "tests/sim/fixture_import.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using testsupport::s;

class Sharp600ReportDecoders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp600Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp600_1F>();
    }
    void TearDown() override
    {
        dmAllPolls().CloseAllPolls();
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    static QString fixturePath(const char* fixture)
    {
        return QStringLiteral(KERVALE_SHARP600_FIXTURES "/reports/%1.blocks").arg(s(fixture));
    }

    // The PLU file's allocation row (none when `codeBytes` is nullopt).
    void allocatePluFile(std::optional<int> codeBytes, int namesBytes = 16)
    {
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc");
        db::Table& table = alloc->OpenTable();
        while (table.first())
            table.deleteRecord();
        // Another file's row, on which a search that misses would leave the cursor.
        table.append();
        table.setValue(s("File Number"), 12);
        table.setValue(s("Field 03"), 9);
        table.setValue(s("Field 04"), 99);
        table.post();
        if (codeBytes) {
            table.append();
            table.setValue(s("File Number"), 17);
            table.setValue(s("Field 03"), *codeBytes);
            table.setValue(s("Field 04"), namesBytes);
            table.post();
        }
        alloc->CloseTable();
    }

    // The fixture's program rows given to the machine and its blocks written as a work file.
    QString workFileOf(const char* fixture)
    {
        return sim::writeFixtureWorkFile(fixturePath(fixture), *m_ecr, m_root.path());
    }

    tEcrRpt& report(const char* reportClass) { return *m_ecr->FindRptByClass(reportClass); }

    QString rowsOf(const char* reportClass, qint32 pollId)
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(report(reportClass));
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }

    static QString expectedRows(const char* fixture)
    {
        QFile file(sim::expectedRowsPath(fixturePath(fixture)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

TEST_F(Sharp600ReportDecoders, ChoosesTheRequestByAreaAndThePluField)
{
    const struct
    {
        int area;
        std::optional<int> codeBytes;
        int namesBytes;
        const char* code3;
        bool longLayout;
        bool namePerLevel;
    } cases[] = {
        {0, 3, 16, "010001000180", false, false}, {0, 4, 16, "010001000100", true, false},
        {1, 3, 17, "008000800080", false, true},  {1, 4, 96, "018001800180", true, true},
        // Without the PLU file's row the plain request, not the widths of another file's row.
        {0, std::nullopt, 0, "010001000180", false, false},
        {1, std::nullopt, 0, "008000800080", false, false},
    };
    auto& plu = dynamic_cast<tEcrRptSharp600Plu&>(report("tEcrRptSharp600Plu"));
    EXPECT_EQ(plu.GetIntOpt(8), 1);
    for (const auto& c : cases) {
        allocatePluFile(c.codeBytes, c.namesBytes);
        plu.SetIntOpt(1, c.area);
        EXPECT_EQ(plu.GetCode3(), QByteArray(c.code3)) << c.code3;
        EXPECT_EQ(plu.LongLayout(), c.longLayout) << c.code3;
        EXPECT_EQ(plu.NamePerLevel(), c.namePerLevel) << c.code3;
        EXPECT_TRUE(plu.RequestNotes().contains(s("Code3: ") + s(c.code3)));
        EXPECT_TRUE(plu.RequestNotes().contains(s("PLU File Allocated: %1").arg(c.codeBytes ? 1 : 0)));
    }
}

TEST_F(Sharp600ReportDecoders, AReadWithoutThePluFilesAllocationIsNoted)
{
    const QString work = workFileOf("tEcrRptSharp600Plu");
    allocatePluFile(std::nullopt);
    tEcrRpt& plu = report("tEcrRptSharp600Plu");
    (void)dynamic_cast<tEcrRptSharp600Plu&>(plu).GetCode3();
    const ReportImportResult result = FileToTbl(plu, work);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.progress.join(u'\n').contains(s("the file allocations hold no row for file 17")))
        << result.progress.join(u'\n').toStdString();
}

// A read kept in "Failed" keeps the layout it was asked with: imported again after the machine's
// allocation changed, it is decoded as the register sent it.
TEST_F(Sharp600ReportDecoders, AFailedReadImportsAgainWithTheFlagsItWasAskedWith)
{
    const QString work = workFileOf("tEcrRptSharp600Plu-long");
    auto& plu = dynamic_cast<tEcrRptSharp600Plu&>(report("tEcrRptSharp600Plu"));
    plu.SetIntOpt(1, 0);
    ASSERT_EQ(plu.GetCode3(), QByteArray("010001000100"));
    // As the link does once the request is built, then as it does when the read breaks off.
    ASSERT_TRUE(WriteRequestNotes(plu, work));
    const QString kept = KeepFailedReport(plu, work, s("The read failed after the register had sent the report."));
    ASSERT_FALSE(kept.isEmpty());

    allocatePluFile(3, 16);
    ASSERT_EQ(plu.GetCode3(), QByteArray("010001000180"));
    ASSERT_FALSE(plu.LongLayout());
    const ReportImportResult result = FileToTbl(plu, kept);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(plu.LongLayout());
    EXPECT_EQ(rowsOf("tEcrRptSharp600Plu", result.pollId).toStdString(),
              expectedRows("tEcrRptSharp600Plu-long").toStdString());
}

TEST_F(Sharp600ReportDecoders, TwoRecordsOfOneDayKeepThePoll)
{
    const QString path = QDir(m_root.path()).filePath(s("daily.blocks"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("@arithmetic 3300\n@header 0=3 1=5 2=3\n"
               "@data 050307000012345C00002C 050307000000100C00001C 001307000000100C00001C\n");
    file.close();
    const std::optional<sim::ReportFixture> read = sim::readReportFixture(path);
    ASSERT_TRUE(read.has_value());
    const QString work = sim::writeFixtureWorkFile(*read, m_root.path());
    const ReportImportResult result = FileToTbl(report("tEcrRptSharp600Daily"), work);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString notes = result.progress.join(u'\n');
    EXPECT_TRUE(notes.contains(s("Repeated key"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(s("is not a date"))) << notes.toStdString();
    EXPECT_EQ(rowsOf("tEcrRptSharp600Daily", result.pollId).toStdString(),
              "Date= | Amount=1.00 | Quantity=1\nDate=03/07/2005 | Amount=123.45 | Quantity=2\n");
}

// The PLU table is read once an import: an item named by several rows takes the first of them (the
// lowest "Index"), an item of another type is not the same item, and the next import reads the
// table as it stands then.
TEST_F(Sharp600ReportDecoders, NamesItemsFromThePluTableAsItStandsAtEachImport)
{
    const QString path = QDir(m_root.path()).filePath(s("bydept.blocks"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("@arithmetic 3300\n"
               "@row tEcrPrgSharp600PLU | PLU Num=5 | Type=PLU | Index=2 | Department=9 | Price Name 1=SECOND\n"
               "@row tEcrPrgSharp600PLU | PLU Num=5 | Type=PLU | Index=1 | Department=2 | Price Name 1=WATER\n"
               "@row tEcrPrgSharp600PLU | PLU Num=7 | Type=UPC | Index=1 | Department=3 | Price Name 1=OTHER\n"
               "@row tEcrPrgSharp600FileAlloc | File Number=17 | Field 03=3 | Field 04=16\n"
               "@header 0=7 4=8 8=5 9=4 24=5 25=4 40=9\n"
               "@data 000000000000054954454D00000000000000200C0002000C000000010C0000001C00000000000000001C "
               "000000000000074954454D00000000000000300C0003000C000000000C0000000C00000000000000000C\n");
    file.close();
    const QString work = sim::writeFixtureWorkFile(path, *m_ecr, m_root.path());
    ASSERT_FALSE(work.isEmpty());

    tEcrRpt& byDept = report("tEcrRptSharp600PluByDept");
    // Department and name of each row, by department.
    const auto namesOf = [&](qint32 pollId) {
        std::unique_ptr<db::Table> rows = OpenRptTable(byDept);
        rows->setRange({pollId}, {pollId});
        QStringList names;
        for (bool more = rows->first(); more; more = rows->next())
            names << rows->value(s("Dept")).toString() + u' ' + rows->value(s("Description")).toString();
        return names;
    };
    const ReportImportResult first = FileToTbl(byDept, work);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(namesOf(first.pollId), (QStringList{s("0 Undefined"), s("2 WATER")}));

    db::Table& plus = m_ecr->FindPrgByClass("tEcrPrgSharp600PLU")->OpenTable();
    ASSERT_TRUE(plus.findKey({5.0, s("PLU"), 1}));
    plus.edit();
    plus.setValue(s("Price Name 1"), s("SPRING WATER"));
    plus.post();
    const ReportImportResult second = FileToTbl(byDept, work);
    ASSERT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_EQ(namesOf(second.pollId), (QStringList{s("0 Undefined"), s("2 SPRING WATER")}));
}

// The reports whose printout is made in a guard say so when it cannot be made, and print nothing.
TEST_F(Sharp600ReportDecoders, AGuardedPrintoutThatCannotBeMadeSaysSo)
{
    const QString work = workFileOf("tEcrRptSharp600DynUpcByDept");
    tEcrRpt& dynUpc = report("tEcrRptSharp600DynUpcByDept");
    const ReportImportResult result = FileToTbl(dynUpc, work);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    testsupport::ScriptedPrompter prompter;
    ui::ScopedPrompterOverride scoped(prompter);
    for (const char* reportClass : {"tEcrRptSharp600DynUpcByDept", "tEcrRptSharp600DynUpc", "tEcrRptSharp600PluByDept"}) {
        // A printout the program cannot make: its class not registered.
        ASSERT_TRUE(unregisterPrintoutClass(report(reportClass).GetRptFormClass())) << reportClass;
        prompter.expect(ui::MessageKind::Information, s("Report Undefined!  Call for assistance."), ui::Button::Ok);
        report(reportClass).Present(true, result.pollId);
        EXPECT_TRUE(prompter.isDone()) << reportClass;
    }
    registerSharp600Printouts();
}

// Every T-LOG record type decodes into its row; what a field cannot hold (a 12-digit employee
// number in a long integer, a 16-digit non-add code past a Number's exact digits, a 10-digit
// employee code too large for its field) is stored empty and noted, and the poll goes in.
TEST_F(Sharp600ReportDecoders, TLogNotesWhatItsFieldsCannotHold)
{
    const QString work = workFileOf("tEcrRptSharp600TLog");
    const ReportImportResult result = FileToTbl(report("tEcrRptSharp600TLog"), work);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString notes = result.progress.join(u'\n');
    for (const char* field : {"Employee Num:", "Non Add Code:", "Employee Code:"})
        EXPECT_TRUE(notes.contains(s(field))) << field << "\n" << notes.toStdString();
    EXPECT_EQ(rowsOf("tEcrRptSharp600TLog", result.pollId).toStdString(),
              expectedRows("tEcrRptSharp600TLog").toStdString());
}

// A GLU PLU line of 14 digits does not fit "PLU Num": the field is stored empty and noted.
TEST_F(Sharp600ReportDecoders, GluNotesAPluItsFieldCannotHold)
{
    const QString work = workFileOf("tEcrRptSharp600Glu");
    const ReportImportResult result = FileToTbl(report("tEcrRptSharp600Glu"), work);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.progress.join(u'\n').contains(s("PLU Num:"))) << result.progress.join(u'\n').toStdString();
    EXPECT_EQ(rowsOf("tEcrRptSharp600Glu", result.pollId).toStdString(),
              expectedRows("tEcrRptSharp600Glu").toStdString());
}

// A GLU PLU line keeps its quantity exact, in tenths, and its amount is the unit price (in
// ten-thousandths) times that quantity rounded half-even to the cent: 2.5 units at 50,000,000.0060
// come to 125,000,000.015, rounded up to the even cent; 3.5 units at 50,000,000.0300 to
// 175,000,000.105, rounded down to it. (The price's first digit is the quantity's last, as the
// register's records have always been read.)
TEST_F(Sharp600ReportDecoders, GluLinesKeepHalfUnitsAndRoundTheirAmountsHalfEven)
{
    const QString path = QDir(m_root.path()).filePath(s("glu.blocks"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("@arithmetic 3300\n@header 0=59\n@data "
               "0001020000000000000001010000002500000000060000000000000000000000000000000000000000000000000000000000000000000000000000 "
               "0001020000000000000001020000003500000000300000000000000000000000000000000000000000000000000000000000000000000000000000\n");
    file.close();
    const std::optional<sim::ReportFixture> read = sim::readReportFixture(path);
    ASSERT_TRUE(read.has_value());
    const ReportImportResult result =
        FileToTbl(report("tEcrRptSharp600Glu"), sim::writeFixtureWorkFile(*read, m_root.path()));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString rows = rowsOf("tEcrRptSharp600Glu", result.pollId);
    for (const char* line :
         {"PLU Num=101 | Amount=125000000.02 | Quantity=2.5", "PLU Num=102 | Amount=175000000.10 | Quantity=3.5"})
        EXPECT_TRUE(rows.contains(s(line))) << line << "\n" << rows.toStdString();
}

// "Hourly Group", which no model lists: each header's first-block value is the group of the
// records that follow it.
TEST_F(Sharp600ReportDecoders, HourlyGroupRowsTakeTheirHeadersGroup)
{
    ASSERT_NE(m_ecr->AddRpt(std::make_unique<tEcrRptSharp600HourlyGrp>()), nullptr);
    const QString work = workFileOf("tEcrRptSharp600HourlyGrp");
    const ReportImportResult result = FileToTbl(report("tEcrRptSharp600HourlyGrp"), work);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(rowsOf("tEcrRptSharp600HourlyGrp", result.pollId).toStdString(),
              expectedRows("tEcrRptSharp600HourlyGrp").toStdString());
}

// The hourly report's period by the preset's "Hourly Rpt Type": period 5 starts at 1:00 with
// quarter hours, 4:00 with whole hours, 2:00 with half hours (any other type).
TEST(Sharp600HourlyReport, StepsPeriodsByTheHourlyReportType)
{
    const struct
    {
        qint64 type;
        int minutes;
    } cases[] = {{1, 15}, {2, 60}, {0, 30}, {3, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(sharp::HourlySalesDecoder::PeriodMinutes(c.type), c.minutes) << c.type;
    EXPECT_EQ(sharp::HourlyPeriodStart(5, 15), QTime(1, 0));
    EXPECT_EQ(sharp::HourlyPeriodStart(5, 60), QTime(4, 0));
    EXPECT_EQ(sharp::HourlyPeriodStart(5, 30), QTime(2, 0));
    EXPECT_EQ(sharp::HourlyPeriodStart(25, 60), std::nullopt);
}

} // namespace
