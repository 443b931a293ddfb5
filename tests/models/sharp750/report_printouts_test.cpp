/*
 * Checks what the 750's report printouts put on the page. A test fills the report's table either
 * by importing poll blocks through the report's decoder or by writing rows straight into it, and
 * gets a poll id back. layOut then opens that poll in a new printout and returns a document whose
 * texts the test searches. Zero skip travels in the global RptZeroSkip, which layOut sets for each
 * run, so one poll can be laid out with and without it.
 */
#include "models/sharp750/report_printouts.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/work_file.h"
#include "models/sharp750/daily_dept_reports.h"
#include "models/sharp750/hourly_reports.h"
#include "models/sharp750/stock_hourly_printouts.h"
#include "models/sharp750/stock_reports.h"
#include "models/sharp750/trans_report.h"
#include "models/sharp750/trans_server_printouts.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/sharp750/machine_750.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// The drive-thru and GLU report tables, as those reports declare them, for their printouts.
class tEcrRptSharp750TestChecks : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750TestChecks, tEcrRptSharp750)
public:
    const db::TableDef& tableDef() const override
    {
        static constexpr FieldSpec kFields[] = {
            {"Poll Id", db::FieldKind::LongInt, 0, true}, {"Rec Num", db::FieldKind::LongInt},
            {"GLU Code", db::FieldKind::LongInt},         {"Car Code", db::FieldKind::LongInt},
            {"Data Num", db::FieldKind::LongInt},         {"Date", db::FieldKind::Alpha, 10},
            {"Time", db::FieldKind::Alpha, 5},            {"Server", db::FieldKind::LongInt},
            {"PLU Num", db::FieldKind::LongInt},          {"Amount", db::FieldKind::Money},
            {"Quantity", db::FieldKind::Number},          {"PLU Desc", db::FieldKind::Alpha, 30},
        };
        // The poll id leads the key, so polls share the table and each can number its records from
        // 1; the drive-thru test stores the same rows under two polls this way.
        static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
};

class tEcrRptSharp750TestTimes : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750TestTimes, tEcrRptSharp750)
public:
    const db::TableDef& tableDef() const override
    {
        static constexpr FieldSpec kFields[] = {
            {"Poll Id", db::FieldKind::LongInt, 0, true}, {"Number", db::FieldKind::Number},
            {"Entry", db::FieldKind::LongInt},            {"Employee Name", db::FieldKind::Alpha, 20},
            {"Job Name", db::FieldKind::Alpha, 20},       {"DataType", db::FieldKind::Alpha, 15},
            {"Date", db::FieldKind::Alpha, 10},           {"Time", db::FieldKind::Alpha, 12},
            {"Hrs", db::FieldKind::LongInt},              {"Min", db::FieldKind::LongInt},
            {"Edit Time", db::FieldKind::Alpha, 12},      {"EditHrs", db::FieldKind::LongInt},
            {"EditMin", db::FieldKind::LongInt},
        };
        // Entry counts within an employee, so Number must be in the key: in the time test
        // employees 1 and 2 both have an entry 1 in the same poll.
        static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number;Entry", true}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
};

KV_DEFINE_OBJECT(tEcrRptSharp750TestChecks)
KV_DEFINE_OBJECT(tEcrRptSharp750TestTimes)

class Sharp750Printouts : public Machine750Test
{
protected:
    void SetUp() override
    {
        Machine750Test::SetUp();
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        RptZeroSkip = false;
    }
    void TearDown() override
    {
        // layOut leaves the flag as its last run set it. It is global, so it is put back here to
        // keep a later test from starting with zero skip on.
        RptZeroSkip = false;
        Machine750Test::TearDown();
    }

    // Imports a fixture poll of tests/fixtures/sharp750/reports through the report's decoder.
    qint32 importBlocks(tEcrRpt& report, const std::vector<QByteArray>& blocks)
    {
        report.SetOwner(m_ecr.get());
        const QString work = QDir(m_root.path()).filePath(s("RPT.ECR"));
        workfile::write(work, blocks);
        // The blocks go through a work file because FileToTbl takes a path. A failure is reported
        // without stopping, as GoogleTest's fatal checks can't be used in a function that returns
        // a value, so the caller still gets an id.
        const ReportImportResult result = FileToTbl(report, work);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.pollId;
    }

    // A poll of a report without a decoder here: its rows as field lists.
    qint32 addPoll(tEcrRpt& report, const std::vector<QVariantMap>& rows, bool consolidated = false)
    {
        report.SetOwner(m_ecr.get());
        dmAllPolls().OpenAllPolls();
        const qint32 pollId = AddAllPoll(report);
        // AddAllPoll must leave the polls table on the record it added: edit() changes the current
        // record, and the mark has to land on this poll.
        if (consolidated) {
            db::Table& polls = dmAllPolls().tblAllPolls();
            polls.edit();
            polls.setValue(allpolls::MiscInfo(3), allpolls::kConsolidatedMark);
            polls.post();
        }
        std::unique_ptr<db::Table> table = OpenRptTable(report);
        for (const QVariantMap& row : rows) {
            table->append();
            // The id is known only now, so the callers' rows don't carry it. Columns a row leaves
            // out are not set at all, which differs from storing a 0.
            table->setValue(s("Poll Id"), pollId);
            for (auto it = row.begin(); it != row.end(); ++it)
                table->setValue(it.key(), it.value());
            table->post();
        }
        return pollId;
    }

    template <class Printout> report::Document layOut(tEcrRpt& report, qint32 pollId, bool zeroSkip)
    {
        // Set first, so the printout sees the new value at any stage, from its construction to
        // Layout.
        RptZeroSkip = zeroSkip;
        Printout printout(report);
        EXPECT_EQ(printout.OpenPoll(pollId), TQrEcrRpt::PollState::Ready);
        return printout.Layout();
    }

    // The tests search this list with contains(), which matches whole strings: "42" is found only
    // as a text of its own, not inside a longer one.
    static QStringList texts(const report::Document& document) { return document.texts(0); }
};

// Six digits of date as year, month and day, nine digits of cents with a sign letter, then five
// digits of quantity with another: "040303", "000012345C", "00007C" is 3/3/2004, 123.45 and 7.00.
// Nothing separates the parts, so each must have its full width.
QByteArray dailyRecord(const char* date, const char* amount, const char* quantity)
{
    return QByteArray(date) + amount + quantity;
}

} // namespace

TEST_F(Sharp750Printouts, DailyZeroSkipLeavesOutRowsWithoutValues)
{
    tEcrRptSharp750Daily daily;
    const qint32 pollId = importBlocks(
        daily, {allocationBlock(1, 1, 0, {1}),
                dataBlock(dailyRecord("040301", "000000000C", "00000C") + dailyRecord("040302", "000000500C", "00000C") +
                              dailyRecord("040303", "000012345C", "00007C"),
                          3, true)});

    const QStringList skipped = texts(layOut<TQrEcrRptSharp750Daily>(daily, pollId, true));
    EXPECT_TRUE(skipped.contains(s("Daily Report")));
    EXPECT_FALSE(skipped.contains(s("3/1/2004"))) << "quantity and amount 0";
    EXPECT_TRUE(skipped.contains(s("3/2/2004"))) << "an amount without quantity";
    EXPECT_TRUE(skipped.contains(s("$123.45")));
    // The total is 5.00 + 123.45; a day with an amount but no quantity counts in it.
    EXPECT_TRUE(skipped.contains(s("$128.45"))) << skipped.join(u'|').toStdString();
    EXPECT_TRUE(skipped.contains(s("7.00")));
    EXPECT_FALSE(skipped.contains(s("CONSOLIDATION")));

    const report::Document all = layOut<TQrEcrRptSharp750Daily>(daily, pollId, false);
    EXPECT_TRUE(texts(all).contains(s("3/1/2004")));

    // And on paper.
    const QString pdf = QDir(m_root.path()).filePath(s("daily.pdf"));
    report::writePdf(all, pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

// The table's key is the day's text, in whose order the 10th and 11th come before the 2nd; the
// printout lists the days by date and leaves the stored text as it is.
TEST_F(Sharp750Printouts, DailyListsTheDaysInDateOrder)
{
    tEcrRptSharp750Daily daily;
    // The days arrive out of order, the oldest last. Their amounts run from 1.00 to 5.00, so
    // leaving out a day would bring the total below 15.00.
    const qint32 pollId = importBlocks(
        daily, {allocationBlock(1, 1, 0, {1}),
                dataBlock(dailyRecord("040311", "000000100C", "00001C") + dailyRecord("040302", "000000200C", "00002C") +
                              dailyRecord("040310", "000000300C", "00003C") + dailyRecord("040301", "000000400C", "00004C") +
                              dailyRecord("031231", "000000500C", "00005C"),
                          5, true)});
    const QStringList page = texts(layOut<TQrEcrRptSharp750Daily>(daily, pollId, false));
    // The days of the poll, not the dates of its header.
    const QStringList days = page.filter(QRegularExpression(s("^\\d+/\\d+/200[34]$")));
    // As text, 3/10/2004 and 3/11/2004 sort before 3/2/2004, so this order comes out only when
    // days are compared as dates.
    EXPECT_EQ(days, QStringList({"12/31/2003", "3/1/2004", "3/2/2004", "3/10/2004", "3/11/2004"}))
        << page.join(u'|').toStdString();
    EXPECT_TRUE(page.contains(s("$15.00"))) << "the total of every day";

    std::unique_ptr<db::Table> table = OpenRptTable(daily);
    ASSERT_TRUE(table->first());
    EXPECT_EQ(table->value(s("Date")).toString(), s("12/31/2003"));
}

TEST_F(Sharp750Printouts, DepartmentTotalsThePrintedAmounts)
{
    tEcrRptSharp750Dept dept;
    // Number, name as hex text, amount, quantity. The amount has nine digits and a sign place:
    // 000002500 with 0 counts as 25.00, 000000100 with D as -1.00, which gives the 24.00 below.
    const QByteArray milk = "01" "4D494C4B00000000" "0000025000" "0000003C";
    const QByteArray none = "02" "4E4F4E4500000000" "0000000000" "0000000C";
    const QByteArray bread = "03" "4252454144000000" "000000100D" "0000001C";
    const qint32 pollId = importBlocks(dept, {allocationBlock(1, 1, 0, {1, 0, 0, 0, 8}), dataBlock(milk + none + bread, 3, true)});
    // Both runs read the same poll; the row without values adds 0, so the total is the same
    // whether that row prints or not.
    for (bool zeroSkip : {true, false}) {
        const QStringList page = texts(layOut<TQrEcrRptSharp750Dept>(dept, pollId, zeroSkip));
        EXPECT_TRUE(page.contains(s("Department Report")));
        EXPECT_TRUE(page.contains(s("MILK")));
        EXPECT_EQ(page.contains(s("NONE")), !zeroSkip);
        EXPECT_TRUE(page.contains(s("$24.00"))) << "25.00 - 1.00, each run from 0: " << page.join(u'|').toStdString();
    }
}

TEST_F(Sharp750Printouts, MarkdownRowsAreNamedByTheFunctionTexts)
{
    // The texts are stored out of order and with gaps, so a name has to be found by its function
    // number and not by its place in the table.
    db::Table& texts750 = emptyTable(*program("tEcrPrgSharp750FunctionText"));
    for (const auto& [number, text] : std::vector<std::pair<int, const char*>>{{11, "COUPON"}, {2, "STAFF %"}}) {
        texts750.append();
        texts750.setValue(s("Function Num"), number);
        texts750.setValue(s("Text"), s(text));
        texts750.post();
    }
    program("tEcrPrgSharp750FunctionText")->CloseTable();

    tEcrRptSharp750DeptMrkDwn markdown;
    std::vector<QByteArray> blocks;
    // One allocation and one data block for each markdown key. The twelve pairs are identical, so
    // only the place of a pair tells which key its row belongs to.
    for (int key = 1; key <= 12; ++key) {
        blocks.push_back(allocationBlock(1, 1, 0, {1, 5, 3}));
        blocks.push_back(dataBlock("01" "000000100C" "00001C", 1, true));
    }
    const qint32 pollId = importBlocks(markdown, blocks);
    const QStringList page = texts(layOut<TQrEcrRptSharp750DeptMrkDwn>(markdown, pollId, false));
    EXPECT_TRUE(page.contains(s("Dept. Markdown")));
    EXPECT_TRUE(page.contains(s("COUPON"))) << "key 3 is function text 11";
    EXPECT_TRUE(page.contains(s("STAFF %"))) << "key 12 is function text 2";
    // Twelve keys less the two that have a text; each row holds 1.00, hence the 12.00 below.
    EXPECT_EQ(page.count(s("Undefined")), 10);
    EXPECT_TRUE(page.contains(s("$12.00")));
}

TEST_F(Sharp750Printouts, DriveThruClosedShowsEachKindItsColumns)
{
    tEcrRptSharp750TestChecks checks;
    // Data Num gives the kind of line and with it the columns in use: 1 opens a check with car,
    // date, time and server, 200 is an item, 6 a check total. Zero skip is on for these runs, yet
    // row 1 must print although it has neither amount nor quantity.
    const std::vector<QVariantMap> rows{
        {{s("Rec Num"), 1}, {s("Data Num"), 1}, {s("Car Code"), 1234}, {s("Date"), s("12/24/2003")}, {s("Time"), s("9:05")}, {s("Server"), 7}},
        {{s("Rec Num"), 2}, {s("Data Num"), 200}, {s("PLU Num"), 55}, {s("PLU Desc"), s("FRIES")}, {s("Amount"), 4.0}, {s("Quantity"), 2.0}},
        {{s("Rec Num"), 3}, {s("Data Num"), 6}, {s("Amount"), 12.5}, {s("Quantity"), 3.0}},
        {{s("Rec Num"), 4}, {s("Data Num"), 3}, {s("Car Code"), 999}},
    };
    const qint32 pollId = addPoll(checks, rows);
    QStringList page = texts(layOut<TQrEcrRptSharp750DrvThruClsd>(checks, pollId, true));
    EXPECT_TRUE(page.contains(s("1234")));
    EXPECT_TRUE(page.contains(s("FRIES")));
    EXPECT_EQ(page.count(s("Check Total:")), 1);
    EXPECT_FALSE(page.contains(s("999"))) << "kind 3 is not printed";
    EXPECT_TRUE(page.contains(s("Car Num")));
    EXPECT_TRUE(page.contains(s("Totals:")));

    // The same rows under a second poll; only the consolidation mark differs, so the missing
    // headings and totals come from the mark alone.
    const qint32 consolidated = addPoll(checks, rows, true);
    page = texts(layOut<TQrEcrRptSharp750DrvThruClsd>(checks, consolidated, true));
    EXPECT_TRUE(page.contains(s("CONSOLIDATION")));
    EXPECT_FALSE(page.contains(s("Car Num")));
    EXPECT_FALSE(page.contains(s("PLU Num")));
    EXPECT_FALSE(page.contains(s("Totals:")));
}

TEST_F(Sharp750Printouts, GluClosedTotalsItsChecksAndZeroSkipsOnlyValueLines)
{
    tEcrRptSharp750TestChecks checks;
    // The two lines of kind 6 make the totals, 10.00 + 5.50 = 15.50 and 1 + 2 = 3.00. Row 4 stores
    // zeros and is dropped by zero skip; the header in row 1 has no values at all and stays.
    const qint32 pollId = addPoll(checks, {
        {{s("Rec Num"), 1}, {s("Data Num"), 1}, {s("GLU Code"), 42}, {s("Server"), 3}},
        {{s("Rec Num"), 2}, {s("Data Num"), 6}, {s("Amount"), 10.0}, {s("Quantity"), 1.0}},
        {{s("Rec Num"), 3}, {s("Data Num"), 6}, {s("Amount"), 5.5}, {s("Quantity"), 2.0}},
        {{s("Rec Num"), 4}, {s("Data Num"), 200}, {s("PLU Num"), 88}, {s("Amount"), 0.0}, {s("Quantity"), 0.0}},
    });
    QStringList page = texts(layOut<TQrEcrRptSharp750GLU>(checks, pollId, true));
    EXPECT_TRUE(page.contains(s("42"))) << "the header line prints under zero skip";
    EXPECT_TRUE(page.contains(s("$15.50"))) << page.join(u'|').toStdString();
    EXPECT_TRUE(page.contains(s("3.00")));
    EXPECT_FALSE(page.contains(s("88")));
    page = texts(layOut<TQrEcrRptSharp750GLU>(checks, pollId, false));
    EXPECT_TRUE(page.contains(s("88")));
    EXPECT_TRUE(page.contains(s("$15.50"))) << "a second run starts its totals again";
}

TEST_F(Sharp750Printouts, EmployeeTimePairsClockEntries)
{
    tEcrRptSharp750TestTimes times;
    // Builds one clock entry. A negative eh means no edit and fills the edit columns with the
    // clocked time; the test is for below 0 because hour 0 is a valid edit. A caller who passes eh
    // must pass em too, or the minute is stored as -1.
    auto entry = [](int employee, int n, const char* type, int h, int m, int eh = -1, int em = -1) {
        QVariantMap row{{s("Number"), employee}, {s("Entry"), n}, {s("DataType"), s(type)}, {s("Date"), s("3/15/2024")},
                        {s("Hrs"), h}, {s("Min"), m}, {s("Time"), QStringLiteral("%1:%2").arg(h).arg(m)},
                        {s("Employee Name"), QStringLiteral("EMP %1").arg(employee)}};
        row[s("Edit Time")] = eh < 0 ? row[s("Time")] : QVariant(QStringLiteral("%1:%2").arg(eh).arg(em));
        row[s("EditHrs")] = eh < 0 ? h : eh;
        row[s("EditMin")] = eh < 0 ? m : em;
        return row;
    };
    // In minutes, 22:30 is 1350 and 1:15 is 75, so 75 - 1350 + 1440 = 165, or 2:45. The second
    // pair runs from the edited 8:10 to 12:00, 230 minutes or 3:50. Together that is 395, or 6:35,
    // and the 5 minutes of employee 2 make 400, or 6:40.
    const qint32 pollId = addPoll(times, {
        entry(1, 1, "Time-In", 22, 30), entry(1, 2, "Time-Out", 1, 15),     // 2:45 over midnight
        entry(1, 3, "Time-In", 8, 0, 8, 10), entry(1, 4, "Time-Out", 12, 0), // 3:50 from the edited start
        entry(1, 5, "Brk-In", 12, 30),                                        // no opening: nothing
        entry(2, 1, "Time-In", 9, 0), entry(2, 2, "Time-Out", 9, 5),          // 0:05
    });
    const QStringList page = texts(layOut<TQrEcrRptSharp750EmplTim>(times, pollId, false));
    EXPECT_TRUE(page.contains(s("2:45"))) << page.join(u'|').toStdString();
    EXPECT_TRUE(page.contains(s("3:50")));
    EXPECT_TRUE(page.contains(s("6:35"))) << "the first employee's total";
    EXPECT_TRUE(page.contains(s("0:05")));
    EXPECT_TRUE(page.contains(s("6:40"))) << "the report's total";
    EXPECT_EQ(TQrEcrRptSharp750EmplTim::HoursMinutes(250), s("4:10"));
}

// --- Transactions, stock and hourly ------------------------------------------------------------------

namespace {

// The fixture poll of tests/fixtures/sharp750/reports, its program rows and options applied.
std::vector<QByteArray> fixtureBlocks(const char* name, tEcrRpt& report, tEcr& model)
{
    QString error;
    const std::optional<sim::ReportFixture> fixture =
        sim::readReportFixture(QStringLiteral(KERVALE_SHARP750_FIXTURES "/reports/%1.blocks").arg(s(name)), &error);
    EXPECT_TRUE(fixture.has_value()) << error.toStdString();
    // Leaves before the empty optional is dereferenced; the caller then gets no blocks.
    if (!fixture)
        return {};
    // Options and program rows are in place before the blocks are decoded. The callers get this
    // order by passing the result straight to importBlocks, since arguments are evaluated before
    // the call.
    for (const auto& [n, value] : fixture->options)
        report.SetIntOpt(n, value);
    sim::applyProgramRows(*fixture, model);
    return sim::workFileBlocks(fixture->blockTexts);
}

} // namespace

TEST_F(Sharp750Printouts, TransactionsListTheGrandTotalsFirst)
{
    tEcrRptSharp750Trans trans;
    trans.SetOwner(m_ecr.get());
    const qint32 pollId = importBlocks(trans, fixtureBlocks("tEcrRptSharp750Trans", trans, *m_ecr));
    for (bool zeroSkip : {true, false}) {
        const QStringList page = texts(layOut<TQrEcrRptSharp750Trans>(trans, pollId, zeroSkip));
        EXPECT_TRUE(page.contains(s("Transaction Report")));
        EXPECT_TRUE(page.contains(s("$1,234.56"))) << page.join(u'|').toStdString();
        EXPECT_TRUE(page.contains(s("NET SALE")));
        EXPECT_EQ(page.contains(s("Current GT 3")), !zeroSkip) << "a grand total of 0 is a row of no values";
        EXPECT_LT(page.indexOf(s("Current GT 1")), page.indexOf(s("NET SALE")));
        EXPECT_FALSE(page.contains(s("CONSOLIDATION")));
    }
    // importBlocks has no way to mark a poll as consolidated, so this one is written as a row
    // through addPoll.
    const qint32 consolidated = addPoll(trans, {{{s("Label"), 7}, {s("Desc"), s("CASH")}, {s("Amount"), 1.0}}}, true);
    EXPECT_TRUE(texts(layOut<TQrEcrRptSharp750Trans>(trans, consolidated, true)).contains(s("CONSOLIDATION")));
}

TEST_F(Sharp750Printouts, StockZeroSkipTestsTheStockFields)
{
    tEcrRptSharp750PluStck plus;
    const qint32 pluPoll = importBlocks(plus, fixtureBlocks("tEcrRptSharp750PluStck", plus, *m_ecr));
    tEcrRptSharp750IngrdntStck ingredients;
    const qint32 ingredientPoll =
        importBlocks(ingredients, fixtureBlocks("tEcrRptSharp750IngrdntStck", ingredients, *m_ecr));
    for (bool zeroSkip : {true, false}) {
        QStringList page = texts(layOut<TQrEcrRptSharp750PLUStck>(plus, pluPoll, zeroSkip));
        EXPECT_TRUE(page.contains(s("PLU Stock")));
        EXPECT_TRUE(page.contains(s("1.250"))) << page.join(u'|').toStdString();
        EXPECT_TRUE(page.contains(s("A~B"))) << "no stock, but a minimum";
        EXPECT_EQ(page.contains(s("EMPTY")), !zeroSkip);
        page = texts(layOut<TQrEcrRptSharp750IngrdntStck>(ingredients, ingredientPoll, zeroSkip));
        EXPECT_TRUE(page.contains(s("Ingredient Stock")));
        // A negative stock is a value too and stays under zero skip.
        EXPECT_TRUE(page.contains(s("-12.500"))) << page.join(u'|').toStdString();
        EXPECT_EQ(page.contains(s("SALT")), !zeroSkip);
    }
}

TEST_F(Sharp750Printouts, HourlyShowsEachPeriodsStart)
{
    tEcrRptSharp750Hourly hourly;
    const qint32 pollId = importBlocks(hourly, fixtureBlocks("tEcrRptSharp750Hourly", hourly, *m_ecr));
    // Periods are half hours counted from 1 at midnight, so period n starts (n - 1) * 30 minutes
    // into the day: 14 at 6:30 AM, 48 at 11:30 PM.
    const QStringList page = texts(layOut<TQrEcrRptSharp750Hourly>(hourly, pollId, true));
    EXPECT_TRUE(page.contains(s("Hourly Report")));
    EXPECT_TRUE(page.contains(s("6:30 AM"))) << page.join(u'|').toStdString();
    EXPECT_TRUE(page.contains(s("11:30 PM")));
    EXPECT_FALSE(page.contains(s("12:00 AM"))) << "period 1 has no values";
    EXPECT_TRUE(page.contains(s("-$72.45"))) << "-123.45 + 50.00 + 1.00";
    EXPECT_TRUE(page.contains(s("14"))) << "the guests";
}

TEST_F(Sharp750Printouts, HourlyGroupsTotalEveryRowAndDropEmptyGroups)
{
    tEcrRptSharp750HourlyGrp groups;
    // Labels 27 and 28 are 1:00 PM and 1:30 PM, label 1 is 12:00 AM. Group 3 has a row with values
    // and one without; group 5 has only a row of zeros, so its footer has nothing to show either.
    const qint32 pollId = addPoll(groups, {
        {{s("Group Number"), 3}, {s("Hourly Label"), 27}, {s("Group Name"), s("LUNCH")}, {s("Amount"), 10.5}, {s("Quantity"), 1.5}},
        {{s("Group Number"), 3}, {s("Hourly Label"), 28}, {s("Group Name"), s("LUNCH")}, {s("Amount"), 0.0}, {s("Quantity"), 0.0}},
        {{s("Group Number"), 5}, {s("Hourly Label"), 1}, {s("Group Name"), s("NIGHT")}, {s("Amount"), 0.0}, {s("Quantity"), 0.0}},
    });
    QStringList page = texts(layOut<TQrEcrRptSharp750HourlyGrp>(groups, pollId, true));
    EXPECT_TRUE(page.contains(s("Hourly Group")));
    // A one-digit hour is padded with a blank, which the exact match needs.
    EXPECT_TRUE(page.contains(s(" 1:00 PM"))) << page.join(u'|').toStdString();
    EXPECT_FALSE(page.contains(s(" 1:30 PM")));
    // The average is amount over quantity, 10.50 / 1.50 = 7.00. The zero rows add nothing to
    // either sum, so it is the same at all three levels.
    EXPECT_EQ(page.count(s("$7.00")), 3) << "the row's, the group's and the report's average";
    EXPECT_FALSE(page.contains(s("$0.00"))) << "no zero row, no footer of an all-zero group";

    page = texts(layOut<TQrEcrRptSharp750HourlyGrp>(groups, pollId, false));
    EXPECT_TRUE(page.contains(s("12:00 AM")));
    EXPECT_TRUE(page.contains(s("$0.00"))) << "the all-zero group's footer: " << page.join(u'|').toStdString();

    // A null label gives a single blank, while a label past the 48 half hours of a day gives
    // nullopt. 24 is 23 * 30 = 690 minutes, or 11:30 AM, and 25 is where AM turns to PM.
    EXPECT_EQ(TQrEcrRptSharp750HourlyGrp::PeriodText(QVariant()), s(" "));
    EXPECT_EQ(TQrEcrRptSharp750HourlyGrp::PeriodText(24), s("11:30 AM"));
    EXPECT_EQ(TQrEcrRptSharp750HourlyGrp::PeriodText(25), s("12:00 PM"));
    EXPECT_EQ(TQrEcrRptSharp750HourlyGrp::PeriodText(49), std::nullopt);
}
