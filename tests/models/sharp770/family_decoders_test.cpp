// The edge cases of the 770's employee, markdown and transactions decoders, one table of cases: each case is
// a poll in the fixture notation, imported into a fresh data folder, and the rows it leaves.
#include "core/model/form_registry.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp770/report_dialogs.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_rpt_sharp770.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using testsupport::s;

QByteArray digits(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// An employee-time record: a summary announcing `count` records, or a time-in at 8:00.
QByteArray summary(int employee, int count)
{
    return (digits(employee, 10) + "00" + digits(count, 4)).leftJustified(56, '0');
}
QByteArray timeIn(int employee)
{
    return (digits(employee, 10) + "01" + "261214" + "08000800" + "0001").leftJustified(56, '0');
}
QByteArray sale(int employee, int quantityTenths)
{
    return digits(employee, 10) + digits(quantityTenths, 10) + digits(1000, 10) + digits(0, 10);
}

// The department markdown's files: `keys` header and data pairs, one record for department 1.
QByteArray markdownFiles(int keys)
{
    QByteArray text = "@arithmetic 3300\n";
    for (int key = 1; key <= keys; ++key)
        text += "@header 0=1 1=5 2=3\n@data 01000000100C00001C\n";
    return text;
}

struct DecoderCase
{
    const char* name;
    const char* reportClass;
    QByteArray fixture;
    // The rows the poll holds, in key order, as "<field>=<value>" joined by " | ", limited to
    // the fields named.
    QStringList fields;
    QStringList rows;
    int rejected = 0; // records that went to the duplicate-record log
};

void PrintTo(const DecoderCase& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp770FamilyDecoders : public ::testing::TestWithParam<DecoderCase>
{
protected:
    void SetUp() override
    {
        registerSharp770Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
        unregisterFormOpener(s(tEcrRptSharp770::kErrorDialogClass));
        registerFormOpener(s(tEcrRptSharp770::kErrorDialogClass),
                           [](const FormRequest&, std::function<void(bool)> done) { done(true); });
    }
    void TearDown() override
    {
        unregisterFormOpener(s(tEcrRptSharp770::kErrorDialogClass));
        registerSharp770ReportForms();
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

} // namespace

TEST_P(Sharp770FamilyDecoders, StoresThePollsRows)
{
    const DecoderCase& row = GetParam();
    const QString fixturePath = QDir(m_root.path()).filePath(s("case.blocks"));
    {
        QFile file(fixturePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.fixture);
    }
    QString error;
    const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(fixturePath, &error);
    ASSERT_TRUE(fixture.has_value()) << error.toStdString();
    sim::applyProgramRows(*fixture, *m_ecr);
    tEcrRpt* report = m_ecr->FindRptByClass(row.reportClass);
    ASSERT_NE(report, nullptr);
    report->SetIntOpt(7, 1);
    const QString workFile = QDir(m_root.path()).filePath(s("RPT.ECR"));
    workfile::write(workFile, sim::workFileBlocks(fixture->blockTexts));
    const ReportImportResult result = FileToTbl(*report, workFile);
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    std::unique_ptr<db::Table> rows = OpenRptTable(*report);
    rows->setRange({result.pollId}, {result.pollId});
    QStringList stored;
    for (bool more = rows->first(); more; more = rows->next()) {
        QStringList values;
        for (const QString& field : row.fields)
            values << field + QLatin1Char('=') + rows->value(field).toString();
        stored << values.join(s(" | "));
    }
    EXPECT_EQ(stored, row.rows);
    EXPECT_EQ(QFile::exists(tEcrRptSharp770::ErrLogFile(result.pollId)), row.rejected > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sharp770FamilyDecoders,
    ::testing::Values(
        // Two records an employee; the odd ones, the poll's first among them, give no row.
        DecoderCase{"EmployeeSalesKeepsEvenRecords",
                    "tEcrRptSharp770EmplSls",
                    "@arithmetic 3300\n@header 0=5\n@data " + sale(7, 1) + " " + sale(7, 2) + " " +
                        sale(8, 3) + " " + sale(8, 4) + " " + sale(9, 5) + " " + sale(9, 6) + "\n",
                    {s("Rec Num"), s("Number"), s("Quantity")},
                    {s("Rec Num=2 | Number=7 | Quantity=0.2"), s("Rec Num=4 | Number=8 | Quantity=0.4"),
                     s("Rec Num=6 | Number=9 | Quantity=0.6")}},
        // Each employee's records are numbered from its summary, 0.
        DecoderCase{"EmployeeTimeNumbersEachEmployeesEntries",
                    "tEcrRptSharp770EmplTim",
                    "@arithmetic 3300\n@header 0=5\n@data " + summary(7, 3) + " " + timeIn(7) + " " +
                        timeIn(7) + " " + summary(9, 2) + " " + timeIn(9) + "\n",
                    {s("Number"), s("Entry"), s("Data count"), s("DataType")},
                    {s("Number=7 | Entry=0 | Data count=3 | DataType="),
                     s("Number=7 | Entry=1 | Data count= | DataType=Time-In"),
                     s("Number=7 | Entry=2 | Data count= | DataType=Time-In"),
                     s("Number=9 | Entry=0 | Data count=2 | DataType="),
                     s("Number=9 | Entry=1 | Data count= | DataType=Time-In")}},
        // An employee met again after another's records goes on with the other's count: entry
        // 1 of employee 7 exists already, so that record is logged, and the poll goes on.
        DecoderCase{"EmployeeTimeMetAgainTakesTheRunningCount",
                    "tEcrRptSharp770EmplTim",
                    "@arithmetic 3300\n@header 0=5\n@data " + summary(7, 2) + " " + timeIn(7) + " " +
                        summary(9, 1) + " " + timeIn(7) + " " + timeIn(7) + "\n",
                    {s("Number"), s("Entry")},
                    {s("Number=7 | Entry=0"), s("Number=7 | Entry=1"), s("Number=7 | Entry=2"),
                     s("Number=9 | Entry=0")},
                    1},
        // The markdown key is half the block number rounded up: keys 1 to 9 are amounts, 10 to
        // 18 percentages, and later keys have no description.
        DecoderCase{
            "MarkdownKeysFollowTheBlocks",
            "tEcrRptSharp770DeptMrkDwn",
            markdownFiles(19),
            {s("Markdown ID"), s("Markdown Desc")},
            {s("Markdown ID=1 | Markdown Desc=Item (-) 1"), s("Markdown ID=2 | Markdown Desc=Item (-) 2"),
             s("Markdown ID=3 | Markdown Desc=Item (-) 3"), s("Markdown ID=4 | Markdown Desc=Item (-) 4"),
             s("Markdown ID=5 | Markdown Desc=Item (-) 5"), s("Markdown ID=6 | Markdown Desc=Item (-) 6"),
             s("Markdown ID=7 | Markdown Desc=Item (-) 7"), s("Markdown ID=8 | Markdown Desc=Item (-) 8"),
             s("Markdown ID=9 | Markdown Desc=Item (-) 9"), s("Markdown ID=10 | Markdown Desc=Item % 1"),
             s("Markdown ID=11 | Markdown Desc=Item % 2"), s("Markdown ID=12 | Markdown Desc=Item % 3"),
             s("Markdown ID=13 | Markdown Desc=Item % 4"), s("Markdown ID=14 | Markdown Desc=Item % 5"),
             s("Markdown ID=15 | Markdown Desc=Item % 6"), s("Markdown ID=16 | Markdown Desc=Item % 7"),
             s("Markdown ID=17 | Markdown Desc=Item % 8"), s("Markdown ID=18 | Markdown Desc=Item % 9"),
             s("Markdown ID=19 | Markdown Desc=")}},
        // A register function on a grand-total row's label is logged; the poll goes on.
        DecoderCase{"TransactionsRecordOnAGrandTotalLabelIsLogged",
                    "tEcrRptSharp770Trans",
                    "@arithmetic 3300\n@row tEcrPrgSharp770GTCurnt | GT 1=1 | GT 2=2 | GT 3=3 | GT 4=4\n"
                    "@header 0=2\n@data 0002000000100C0000001C 0201000000200C0000002C\n",
                    {s("Label"), s("Function"), s("Desc"), s("Amount")},
                    {s("Label=1 | Function=996 | Desc=Current GT 1 | Amount=1"),
                     s("Label=2 | Function=997 | Desc=Current GT 2 | Amount=2"),
                     s("Label=3 | Function=998 | Desc=Current GT 3 | Amount=3"),
                     s("Label=4 | Function=999 | Desc=Training GT | Amount=4"),
                     s("Label=513 | Function=2 | Desc=Undefined | Amount=2")},
                    1}),
    [](const ::testing::TestParamInfo<DecoderCase>& info) { return std::string(info.param.name); });
