/*
 * Tests the text answers a model gives for export: lists and polls of items, employees, financial
 * rows and work times. A small test model returns its field maps from static members, and those
 * maps tell the export code which table and columns to read. The fixture resets the maps, builds
 * the model over a temporary data folder and offers helpers that add rows; a test then adjusts a
 * map, calls one of the model's answer methods and compares the lines. The splitting of hours into
 * clock times is tested separately, without a database.
 */
#include "core/model/export_maps.h"

#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/table.h"
#include "tests/core/model/test_model.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using testsupport::s;

} // namespace

// A model whose maps name small test tables: items, staff with two job locations, item sales
// and staff times. Tests change the maps through the statics.
class tEcrPrgExportStaff : public tEcrPrg
{
    KV_OBJECT(tEcrPrgExportStaff, tEcrPrg)
public:
    // Returns a reference, so the definition is a function-local static: built on the first call
    // and valid until the program ends. The other two table classes work the same way.
    const db::TableDef& tableDef() const override
    {
        static constexpr std::array<FieldSpec, 4> kFields{{
            {"Code", db::FieldKind::LongInt, 0, true},
            {"Name", db::FieldKind::Alpha, 12},
            {"Loc 1", db::FieldKind::Short},
            {"Loc 2", db::FieldKind::Short},
        }};
        static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Code", true}}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
};

// One table serves both the item polls and the financial polls. The financial test stores its
// codes in the PLU Num column.
class tEcrRptExportSales : public tEcrRpt
{
    KV_OBJECT(tEcrRptExportSales, tEcrRpt)
public:
    const db::TableDef& tableDef() const override
    {
        static constexpr std::array<FieldSpec, 6> kFields{{
            {"Poll Id", db::FieldKind::LongInt, 0, true},
            {"PLU Num", db::FieldKind::LongInt},
            {"Level", db::FieldKind::Short},
            {"Quantity", db::FieldKind::Number},
            {"Amount", db::FieldKind::Money},
            {"Cost", db::FieldKind::Money},
        }};
        // The key sorts by poll, then by number, then by level. The order of rows in a poll's
        // answer follows from it, whatever order they were added in.
        static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Poll Id;PLU Num;Level", true}}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
};

// Holds two layouts side by side. Location with Hours gives one row per job, while Hours Bar and
// OT Bar are columns whose names are put together from a field name and a location name.
class tEcrRptExportTimes : public tEcrRpt
{
    KV_OBJECT(tEcrRptExportTimes, tEcrRpt)
public:
    const db::TableDef& tableDef() const override
    {
        static constexpr std::array<FieldSpec, 6> kFields{{
            {"Poll Id", db::FieldKind::LongInt, 0, true},
            {"Number", db::FieldKind::LongInt},
            {"Location", db::FieldKind::Short},
            {"Hours", db::FieldKind::Number},
            {"Hours Bar", db::FieldKind::Number},
            {"OT Bar", db::FieldKind::Number},
        }};
        static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Poll Id;Number;Location", true}}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
};

class tEcrExportTest : public tEcr
{
    KV_OBJECT(tEcrExportTest, tEcr)
public:
    static PLUPrgFields s_plu;
    static PLURptFields s_pluRpt;
    static FnclRptFields s_fncl;
    static EmplPrgFields s_empl;
    static EmplRptFields s_emplRpt;

    // Each getter returns a fresh copy of its static map, so a test can change a map after the
    // model was built and the next call already sees it.
    PLUPrgFields GetPLUPrgFields() const override { return s_plu; }
    PLURptFields GetPLURptFields() const override { return s_pluRpt; }
    FnclRptFields GetFnclRptFields() const override { return s_fncl; }
    EmplPrgFields GetEmplPrgFields() const override { return s_empl; }
    EmplRptFields GetEmplRptFields() const override { return s_emplRpt; }
    // Only classes listed here and in ReportClasses belong to this model. A map naming any other
    // class is the case that several tests provoke on purpose.
    std::vector<const TClass*> ProgramClasses() const override
    {
        return {&tEcrPrgTestItem::StaticClass(), &tEcrPrgExportStaff::StaticClass()};
    }
    std::vector<const TClass*> ReportClasses() const override
    {
        return {&tEcrRptExportSales::StaticClass(), &tEcrRptExportTimes::StaticClass()};
    }
};

// Static members declared in the class need one definition outside it, or the program does not
// link.
PLUPrgFields tEcrExportTest::s_plu;
PLURptFields tEcrExportTest::s_pluRpt;
FnclRptFields tEcrExportTest::s_fncl;
EmplPrgFields tEcrExportTest::s_empl;
EmplRptFields tEcrExportTest::s_emplRpt;

KV_DEFINE_OBJECT(tEcrPrgExportStaff)
KV_DEFINE_OBJECT(tEcrRptExportSales)
KV_DEFINE_OBJECT(tEcrRptExportTimes)
KV_DEFINE_OBJECT(tEcrExportTest)

namespace {

class ExportAnswers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, but the static initialiser runs its lambda once per
        // process, so the classes are registered a single time. This has to come before
        // CreateModel.
        static const bool registered = [] {
            registerTestModelClasses();
            registerEcrPrgClass<tEcrPrgExportStaff>();
            registerEcrRptClass<tEcrRptExportSales>();
            registerEcrRptClass<tEcrRptExportTimes>();
            registerEcrClass<tEcrExportTest>();
            return true;
        }();
        (void)registered;
        // The maps are static and outlive a test, so each is set again here. Without that, a
        // change made by one test would leak into the next and results would depend on test order.
        tEcrExportTest::s_plu = {};
        tEcrExportTest::s_plu.prgClass = s("tEcrPrgTestItem");
        tEcrExportTest::s_plu.keyField = s("PLU Num");
        tEcrExportTest::s_plu.descField = s("Name");
        // The item number doubles as the price, since the price list needs a column to read. Item
        // 1 therefore shows the price 1.00.
        tEcrExportTest::s_plu.priceFields = {s("PLU Num")};
        // Filled by position: class, number, level, quantity, amount and cost. The last entry is
        // left empty and shows up as a 0 in each item of a poll.
        tEcrExportTest::s_pluRpt = {s("tEcrRptExportSales"), s("PLU Num"), s("Level"), s("Quantity"), s("Amount"),
                                    s("Cost"), {}};
        tEcrExportTest::s_fncl = {};
        tEcrExportTest::s_empl = {s("tEcrPrgExportStaff"), s("Code"), s("Name"), {s("Loc 1"), s("Loc 2")}};
        // By position: report class, by-location switch, employee number, location columns, hours
        // column, overtime column and decimal switch. Here there is one row per job, no overtime,
        // and hours shown as hours and minutes.
        tEcrExportTest::s_emplRpt = {s("tEcrRptExportTimes"), true, s("Number"), {s("Location")}, s("Hours"), {}, false};
        m_ecr = tEcr::CreateModel<tEcrExportTest>();
    }
    void TearDown() override
    {
        // The model goes before the databases close, because its program sets open tables in them.
        // Both databases are closed before the temporary folder is destroyed, which happens after
        // TearDown.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // Rows into the report table of `rptClass`, made when missing.
    void addRows(const char* rptClass, const QStringList& fields, const std::vector<QVariantList>& rows)
    {
        tEcrRpt* rpt = m_ecr->FindRptByClass(rptClass);
        // ASSERT leaves only this helper, not the calling test. A wrong class name is reported
        // here, and the test then goes on without its rows.
        ASSERT_NE(rpt, nullptr);
        db::Database& data = *OpenDataDatabase();
        db::ensureTable(data, rpt->ReportTableDef());
        db::Table table(data, rpt->GetTableName());
        table.open();
        for (const QVariantList& row : rows) {
            table.append();
            // Values are matched to fields by position, so each row needs at least as many values
            // as there are field names.
            for (qsizetype i = 0; i < fields.size(); ++i)
                table.setValue(fields.at(i), row.at(i));
            table.post();
        }
    }

    void addStaff(const std::vector<QVariantList>& rows)
    {
        // Goes through the program set's own table, unlike addRows, which opens a separate one.
        // The reference is used only until CloseTable below. Each row is code, name and two
        // locations.
        db::Table& table = m_ecr->FindPrgByClass("tEcrPrgExportStaff")->OpenTable();
        for (const QVariantList& row : rows) {
            table.append();
            table.setValue(s("Code"), row.at(0));
            table.setValue(s("Name"), row.at(1));
            table.setValue(s("Loc 1"), row.at(2));
            table.setValue(s("Loc 2"), row.at(3));
            table.post();
        }
        m_ecr->FindPrgByClass("tEcrPrgExportStaff")->CloseTable();
    }

    // Constructed before SetUp runs, so the temporary folder is in place before any database is
    // opened.
    testsupport::TempDataRoot m_root;
    std::unique_ptr<tEcrExportTest> m_ecr;
};

TEST_F(ExportAnswers, AModelWithoutAPluMapAnswersTheSingleLineZero)
{
    const auto bare = tEcr::CreateModel<tEcrTest>();
    // The list starts with old content to show that an answer replaces the list instead of adding
    // to it.
    QStringList lines{s("left over")};
    bare->GetPLUList(lines);
    EXPECT_EQ(lines, QStringList{s("0")});
    bare->GetGroupList(lines);
    EXPECT_EQ(lines, QStringList{s("0")});
    bare->GetEmplList(lines);
    EXPECT_EQ(lines, QStringList{s("0")});
}

TEST_F(ExportAnswers, TheBaseMapsAreEmptyButForThePluNumberAndKeyType)
{
    const auto bare = tEcr::CreateModel<tEcrTest>();
    const PLUPrgFields plu = bare->GetPLUPrgFields();
    EXPECT_TRUE(plu.prgClass.isEmpty());
    // These two defaults hold although no table is named, so a model that sets only its class and
    // columns still reports them.
    EXPECT_EQ(plu.fieldCount, 13);
    EXPECT_EQ(plu.keyType, s("Integer"));
    EXPECT_FALSE(bare->GetEmplRptFields().byLocation);
    EXPECT_EQ(bare->GetFnclRptFields().pairCount, 0);
}

TEST_F(ExportAnswers, ThePluListCountsTheRowsAndWritesKeyDescriptorAndPrice)
{
    // The item table starts with its one row: 1, "OPEN".
    QStringList lines;
    // The first line is the number of rows. Each further line holds key, descriptor and price,
    // separated by tabs.
    m_ecr->GetPLUList(lines);
    EXPECT_EQ(lines, (QStringList{s("1"), s("1\tOPEN\t1.00")}));
}

TEST_F(ExportAnswers, TheProgramInfoNamesTheTableFileAndPadsThePrices)
{
    QStringList lines;
    m_ecr->GetPLUPrgInfo(lines);
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines.at(1), s("Default.tEcrPrgTestItem.db"));
    EXPECT_EQ(lines.mid(2, 2), (QStringList{s("PLU Num"), s("Name")}));
    // There are six price places regardless of how many price columns the map names. One is named
    // here, so five stay empty and the lines after them keep their positions.
    EXPECT_EQ(lines.mid(4, 6), (QStringList{s("PLU Num"), {}, {}, {}, {}, {}}));
    EXPECT_EQ(lines.at(11), s("13"));
    EXPECT_EQ(lines.at(17), s("Integer"));

    // With a class the model lacks, the answer keeps its 18 lines and only the table file name is
    // checked to be empty, so readers that go by position still work.
    tEcrExportTest::s_plu.prgClass = s("tEcrPrgNotInThisModel");
    m_ecr->GetPLUPrgInfo(lines);
    ASSERT_EQ(lines.size(), 18);
    EXPECT_TRUE(lines.at(1).isEmpty());
}

TEST_F(ExportAnswers, EmployeesAreListedPerJobLocationWithOvertimeCopies)
{
    // Two employees with two location columns give four lines. Bob's second location is 0 and
    // still gets a line, so a zero does not mean the job is left out.
    addStaff({{1, s("ANN"), 7, 9}, {2, s("BOB"), 3, 0}});
    QStringList lines;
    m_ecr->GetEmplList(lines);
    EXPECT_EQ(lines, (QStringList{s("4"), s("1, Job 7\tANN"), s("1, Job 9\tANN"), s("2, Job 3\tBOB"),
                                  s("2, Job 0\tBOB")}));

    // Without by-location, the job number is the position of the location column, so Ann's 7 and 9
    // become jobs 1 and 2. The overtime field adds a second line to each job: 2 employees x 2 jobs
    // x 2 lines, plus the count, is 9.
    tEcrExportTest::s_emplRpt.byLocation = false;
    tEcrExportTest::s_emplRpt.overtimeField = s("OT");
    m_ecr->GetEmplList(lines);
    EXPECT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.at(1), s("1, Job 1\tANN"));
    EXPECT_EQ(lines.at(2), s("1, Job 1, OT\tANN"));
    EXPECT_EQ(lines.at(3), s("1, Job 2\tANN"));
}

TEST_F(ExportAnswers, AnEmployeeTableWithoutLocationFieldsGivesOneLinePerEmployee)
{
    // No location columns means no job part in the line, even though the by-location switch is
    // still on.
    tEcrExportTest::s_empl.locationFields.clear();
    addStaff({{1, s("ANN"), 7, 9}, {2, s("BOB"), 3, 0}});
    QStringList lines;
    m_ecr->GetEmplList(lines);
    EXPECT_EQ(lines, (QStringList{s("2"), s("1\tANN"), s("2\tBOB")}));
}

TEST_F(ExportAnswers, APluPollSkipsOtherLevelsAndFillsMissingOptionalValuesWithZero)
{
    const QStringList fields{s("Poll Id"), s("PLU Num"), s("Level"), s("Quantity"), s("Amount"), s("Cost")};
    // Of these rows only 101 and 102 at level 1 in poll 5 may appear. The level 2 row and the row
    // of poll 6 are there to be filtered out, and item 102 has a null cost and an amount too large
    // for plain digits.
    addRows("tEcrRptExportSales", fields,
            {{5, 101, 1, 2.5, 12.34, 1.1}, {5, 101, 2, 1, 9.99, 0}, {5, 102, 1, 3, 1e20, QVariant()}, {6, 103, 1, 1, 1, 1}});
    QStringList lines;
    m_ecr->GetPLUPoll(lines, s("5"));
    // The count is followed by five lines per item: number, quantity, amount, cost and the
    // unmapped last value. That makes 1 + 2 x 5 = 11 lines, and the null cost reads as 0.
    EXPECT_EQ(lines, (QStringList{s("2"), s("101"), s("2.5"), s("12.34"), s("1.1"), s("0"), s("102"), s("3"),
                                  s("1E20"), s("0"), s("0")}));
}

TEST_F(ExportAnswers, APollIdThatIsNoWholeNumberRunsNoQuery)
{
    QStringList lines;
    // The leading blank in " 5" must be refused too, so the id is not trimmed first. The id
    // streamed after the check names the failing case.
    for (const char* id : {"1 or 1", "", "5;", " 5", "1.5"})
        EXPECT_THROW(m_ecr->GetPLUPoll(lines, s(id)), std::invalid_argument) << id;
    EXPECT_THROW(m_ecr->GetTKPoll(lines, s("x")), std::invalid_argument);
}

TEST_F(ExportAnswers, AMapNamingAReportTheModelLacksAnswersZero)
{
    tEcrExportTest::s_pluRpt.rptClass = s("tEcrRptNotInThisModel");
    tEcrExportTest::s_emplRpt.rptClass = s("tEcrRptNotInThisModel");
    tEcrExportTest::s_fncl.rptClass = s("tEcrRptNotInThisModel");
    QStringList lines;
    // The same list is passed to all four calls, so an answer that appended instead of replacing
    // would show more than one line.
    m_ecr->GetPLUPoll(lines, s("5"));
    EXPECT_EQ(lines, QStringList{s("0")});
    m_ecr->GetTKPoll(lines, s("5"));
    EXPECT_EQ(lines, QStringList{s("0")});
    m_ecr->GetFnclPoll(lines, s("5"));
    EXPECT_EQ(lines, QStringList{s("0")});
    m_ecr->GetGroupPoll(lines, s("5"));
    EXPECT_EQ(lines, QStringList{s("0")});
}

TEST_F(ExportAnswers, AFinancialPollLabelsCodedRowsAndNamesUncodedFields)
{
    const QStringList fields{s("Poll Id"), s("PLU Num"), s("Level"), s("Quantity"), s("Amount")};
    // 77 has no label in the map below. It must be left out of the coded answer but appear in the
    // uncoded one.
    addRows("tEcrRptExportSales", fields, {{5, 4609, 1, 1, 12.5}, {5, 77, 1, 1, 3}, {5, 8193, 1, 1, -2}});
    // The switch marks the rows as coded and 2 is the number of pairs. The list starts with the
    // code column and the value column, then holds code and label in turn: 4609 goes with "(-)1"
    // and 8193 with "TAXABLE1 ST".
    tEcrExportTest::s_fncl = {s("tEcrRptExportSales"), true, 2,
                              {s("PLU Num"), s("Amount"), s("4609"), s("(-)1"), s("8193"), s("TAXABLE1 ST")}};
    QStringList lines;
    m_ecr->GetFnclPoll(lines, s("5"));
    EXPECT_EQ(lines, (QStringList{s("2"), s("(-)1"), s("12.5"), s("TAXABLE1 ST"), s("-2")}));
    m_ecr->GetFnclList(lines);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{s("2"), s("1"), s("PLU Num"), s("Amount")}));

    // Uncoded, the list is just value columns, and each row gives the column's name and its value.
    // Row 77 was added second but has the lowest number, so its 3 comes first, then 12.5 and -2.
    tEcrExportTest::s_fncl = {s("tEcrRptExportSales"), false, 0, {s("Amount")}};
    m_ecr->GetFnclPoll(lines, s("5"));
    // In the order of the table's key.
    EXPECT_EQ(lines, (QStringList{s("3"), s("Amount"), s("3"), s("Amount"), s("12.5"), s("Amount"), s("-2")}));
}

struct TimeCase
{
    // Becomes part of the test's name, so it must be unique and use only letters, digits or
    // underscores.
    const char* name;
    double hours;
    // When true, the two digits after the colon are hundredths of an hour, so 2.25 gives 02:25 and
    // not 02:15.
    bool decimal;
    QStringList lines;
};

// A plain fixture, so these cases need no model and no data folder.
class TimeLinesTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(TimeLinesTest, SplitsHoursIntoPairsOfAtMost23Hours)
{
    EXPECT_EQ(exportmaps::TimeLines(GetParam().hours, GetParam().decimal), GetParam().lines);
}

// The fraction goes with the first pair and whole hours are taken off 23 at a time: 30.5 gives
// 23:30, then 07:00. Exactly 23 still gives a closing 00:00, and 50 gives 23, 23 and 4. As binary
// doubles, 1.15 and 0.35 lie slightly below their decimal values, so cutting off the raw binary
// fraction would give 14 and 20 instead of 15 and 21.
INSTANTIATE_TEST_SUITE_P(
    ExportAnswers, TimeLinesTest,
    ::testing::Values(TimeCase{"ThirtyAndAHalf", 30.5, false, {s("23:30"), s("07:00")}},
                      TimeCase{"DecimalQuarter", 2.25, true, {s("02:25")}},
                      TimeCase{"DecimalFromTheExactDecimal", 1.15, true, {s("01:15")}},
                      TimeCase{"MinutesFromTheExactDecimal", 0.35, false, {s("00:21")}},
                      TimeCase{"ExactlyTwentyThree", 23.0, false, {s("23:00"), s("00:00")}},
                      TimeCase{"Zero", 0.0, false, {s("00:00")}},
                      TimeCase{"SeveralDays", 50.0, false, {s("23:00"), s("23:00"), s("04:00")}}),
    [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

TEST_F(ExportAnswers, TimeKeepingWritesEachEmployeeAndJobWithItsTimes)
{
    const QStringList fields{s("Poll Id"), s("Number"), s("Location"), s("Hours"), s("Hours Bar"), s("OT Bar")};
    // Employee 12 has more than 23 hours and so needs two times. The row of poll 6 must not
    // appear.
    addRows("tEcrRptExportTimes", fields, {{5, 12, 3, 30.5, 2.25, 1.15}, {5, 14, 1, 8, 0, 0}, {6, 99, 1, 1, 1, 1}});
    QStringList lines;
    m_ecr->GetTKPoll(lines, s("5"));
    // The count is of times written, not of rows: 30.5 hours give two and 8 hours one. Each time
    // repeats its employee and job line.
    EXPECT_EQ(lines, (QStringList{s("3"), s("12, Job 3"), s("23:30"), s("12, Job 3"), s("07:00"), s("14, Job 1"),
                                  s("08:00")}));

    // Not by location: the hours field's name plus the location name; decimal hours; overtime.
    tEcrExportTest::s_emplRpt = {s("tEcrRptExportTimes"), false, s("Number"), {s(" Bar")}, s("Hours"), s("OT"), true};
    m_ecr->GetTKPoll(lines, s("5"));
    // "Hours" and "OT" are each joined with " Bar" to find the columns, giving 02:25 and 01:15 for
    // employee 12. The job is the position of the location name, so the stored location 3 plays no
    // part. Zero hours are still written as 00:00, and two rows with two times each make the count
    // 4.
    EXPECT_EQ(lines, (QStringList{s("4"), s("12, Job 1"), s("02:25"), s("12, Job 1, OT"), s("01:15"), s("14, Job 1"),
                                  s("00:00"), s("14, Job 1, OT"), s("00:00")}));
}

} // namespace
