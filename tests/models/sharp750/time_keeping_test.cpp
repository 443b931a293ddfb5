/*
 * Checks how GetTKPoll turns stored clock entries into hours per employee and job. A small report
 * class supplies the table of entries, and a model derived from a 750 names that class in its
 * employee-time map. The fixture registers both, creates the model and fills the table for poll 5.
 * GetTKPoll then takes a day number in a string list and replaces the list with its answer: a
 * count, followed by a label and a time for each total.
 */
#include "models/sharp750/tecr_sharp750.h"

#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "models/sharp750/sharp750_classes.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/table.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <array>

// The time entries of the 750's employee-time report, as its table holds them.
class tEcrRptTestTimeEntries : public tEcrRpt
{
    KV_OBJECT(tEcrRptTestTimeEntries, tEcrRpt)
public:
    const db::TableDef& tableDef() const override
    {
        // The names must agree with those in the model's employee-time map, because the map below
        // changes the report class and keeps the field names it inherits.
        static constexpr std::array<FieldSpec, 7> kFields{{
            {"Poll Id", db::FieldKind::LongInt, 0, true},
            {"Number", db::FieldKind::Number},
            {"Entry", db::FieldKind::LongInt},
            {"DataType", db::FieldKind::Alpha, 15},
            {"Date", db::FieldKind::Alpha, 10},
            {"Location", db::FieldKind::LongInt},
            {"Edit Time", db::FieldKind::Alpha, 12},
        }};
        // Poll, employee number and entry form the key, so the entries of one employee read back
        // in the order they were added.
        static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Poll Id;Number;Entry", true}}};
        // Built on the first call and kept for the whole run, so the returned reference stays
        // valid.
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
};

// A 750 whose employee-time map names the table above.
class tEcrSharp750TestTimes : public tEcrSharp750RAC1A
{
    KV_OBJECT(tEcrSharp750TestTimes, tEcrSharp750RAC1A)
public:
    // Replaces the inherited list, leaving the test table as the one report of this model.
    std::vector<const TClass*> ReportClasses() const override { return {&tEcrRptTestTimeEntries::StaticClass()}; }
    EmplRptFields GetEmplRptFields() const override
    {
        EmplRptFields map = tEcrSharp750RAC1A::GetEmplRptFields();
        // Must be spelled exactly like the class, since the map refers to its report by name.
        map.rptClass = QStringLiteral("tEcrRptTestTimeEntries");
        return map;
    }
};

KV_DEFINE_OBJECT(tEcrRptTestTimeEntries)
KV_DEFINE_OBJECT(tEcrSharp750TestTimes)

namespace {

using testsupport::s;

class Sharp750TimeKeeping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A static initialiser runs once in the process, so the classes are registered a single
        // time however many tests use the fixture. It has to run before CreateModel.
        static const bool registered = [] {
            registerSharp750Classes();
            registerEcrRptClass<tEcrRptTestTimeEntries>();
            registerEcrClass<tEcrSharp750TestTimes>();
            return true;
        }();
        (void)registered;
        m_ecr = tEcr::CreateModel<tEcrSharp750TestTimes>();
    }
    void TearDown() override
    {
        // The model goes first, while the data database its report uses is still open.
        m_ecr.reset();
        CloseDataDatabase();
    }

    // Entries: number, location, type, date text, edit time; all of poll 5.
    void addEntries(const std::vector<std::array<const char*, 5>>& entries)
    {
        tEcrRpt* rpt = m_ecr->FindRptByClass("tEcrRptTestTimeEntries");
        db::Database& data = *OpenDataDatabase();
        // The data root is new for each test, so the table has to be made before it can be opened.
        db::ensureTable(data, rpt->ReportTableDef());
        db::Table table(data, rpt->GetTableName());
        table.open();
        // Runs on across employees, which keeps the key unique and records the order of the list.
        int entry = 0;
        for (const auto& e : entries) {
            table.append();
            table.setValue(s("Poll Id"), 5);
            table.setValue(s("Number"), QString::fromLatin1(e[0]).toDouble());
            table.setValue(s("Entry"), ++entry);
            table.setValue(s("Location"), QString::fromLatin1(e[1]).toInt());
            table.setValue(s("DataType"), s(e[2]));
            table.setValue(s("Date"), s(e[3]));
            table.setValue(s("Edit Time"), s(e[4]));
            table.post();
        }
    }

    testsupport::TempDataRoot m_root;
    std::unique_ptr<tEcrSharp750TestTimes> m_ecr;
};

// Employee 12 works 4:00 before the break and 4:15 after it, so job 1 gives 08:15. Job 2 runs
// 27:15 to the next evening and comes out as 23:15 and 04:00. Employee 14 gets 01:30; the last
// Time-In has no end and adds nothing. The leading 4 counts the totals that follow.
TEST_F(Sharp750TimeKeeping, SumsEachEmployeesShiftsPerJobAndSplitsLongDays)
{
    addEntries({
        {"12", "1", "Time-In", "01/02/2001", "8:00:00 AM"},
        {"12", "1", "Brk-In", "01/02/2001", "12:00:00 PM"},
        {"12", "1", "Brk-Out", "01/02/2001", "12:30:00 PM"},
        {"12", "1", "Time-Out", "01/02/2001", "4:45:00 PM"},
        {"12", "2", "Time-In", "01/02/2001", "6:00:00 PM"},
        {"12", "2", "Time-Out", "01/03/2001", "9:15:00 PM"},
        {"14", "1", "Time-In", "", "9:00:00 AM"},
        {"14", "1", "Time-Out", "", "10:30:00 AM"},
        {"14", "1", "Time-In", "", "11:00:00 AM"},
    });
    // Employee 14's entries have no date, so this day is the one they fall back on.
    QStringList lines{s("36892")}; // 1 January 2001
    m_ecr->GetTKPoll(lines, s("5"));
    EXPECT_EQ(lines, (QStringList{s("4"), s("12, Job 1"), s("08:15"), s("12, Job 2"), s("23:15"), s("12, Job 2"),
                                  s("04:00"), s("14, Job 1"), s("01:30")}));
}

// The same undated entry, but the text in the list is no number, so there is no day to place it on
// and the call throws.
TEST_F(Sharp750TimeKeeping, AnEntryWithoutADateAndNoDayNumberIsAConversionError)
{
    addEntries({{"14", "1", "Time-In", "", "9:00:00 AM"}});
    QStringList lines{s("no day")};
    EXPECT_THROW(m_ecr->GetTKPoll(lines, s("5")), std::invalid_argument);
}

// Stands outside the fixture, so it sets up its own data root and registers the 750 classes
// itself.
TEST(Sharp750TimeKeepingModel, AModelWithoutTheEmployeeTimeReportAnswersZero)
{
    testsupport::TempDataRoot root;
    registerSharp750Classes();
    const auto ecr = tEcr::CreateModel<tEcrSharp750RAC1A>();
    QStringList lines{s("36892")};
    ecr->GetTKPoll(lines, s("5"));
    // The day number passed in must be gone: the list is replaced by the count 0.
    EXPECT_EQ(lines, QStringList{s("0")});
    CloseDataDatabase();
}

} // namespace
