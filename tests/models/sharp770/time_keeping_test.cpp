// The 770's time-keeping answer over a poll of its employee-time table, on a fixture table.
#include "models/sharp770/tecr_sharp770.h"

#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "models/sharp770/sharp770_classes.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/table.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <array>

// The time entries of the 770's employee-time report, as its table holds them.
class tEcrRptTest770TimeEntries : public tEcrRpt
{
    KV_OBJECT(tEcrRptTest770TimeEntries, tEcrRpt)
public:
    // The definition is built on the first call and kept in a static, so the returned reference
    // stays valid for as long as the program runs.
    const db::TableDef& tableDef() const override
    {
        static constexpr std::array<FieldSpec, 7> kFields{{
            {"Poll Id", db::FieldKind::LongInt, 0, true},
            {"Number", db::FieldKind::Number},
            {"Entry", db::FieldKind::LongInt},
            {"DataType", db::FieldKind::Alpha, 15},
            {"Date", db::FieldKind::Alpha, 10},
            {"Location", db::FieldKind::LongInt},
            {"Edit Time", db::FieldKind::Alpha, 12},
        }};
        // Entry is part of the key because one employee has several rows in a poll. addEntries
        // numbers the rows to keep the keys distinct.
        static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Poll Id;Number;Entry", true}}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
};

// A 770 whose employee-time map names the table above.
class tEcrSharp770TestTimes : public tEcrSharp770
{
    KV_OBJECT(tEcrSharp770TestTimes, tEcrSharp770)
public:
    // Replaces the 770's own list, so this machine has the fixture's report and no other.
    std::vector<const TClass*> ReportClasses() const override
    {
        return {&tEcrRptTest770TimeEntries::StaticClass()};
    }
    // Only the report class is exchanged. The field names still come from the 770's own map, so
    // the columns of the fixture table must go on matching them.
    EmplRptFields GetEmplRptFields() const override
    {
        EmplRptFields map = tEcrSharp770::GetEmplRptFields();
        map.rptClass = QStringLiteral("tEcrRptTest770TimeEntries");
        return map;
    }
};

KV_DEFINE_OBJECT(tEcrRptTest770TimeEntries)
KV_DEFINE_OBJECT(tEcrSharp770TestTimes)

namespace {

using testsupport::s;

// A set of clock entries and the complete answer expected for them.
struct TimeCase
{
    std::string name;
    // Entries of poll 5: number, location, type, date text, edit time.
    std::vector<std::array<const char*, 5>> entries;
    // First the number of pairs, then for each pair a line with employee and job and a line with
    // the time as hours and minutes.
    QStringList expected;
};

// Lets GoogleTest print a case by its name when it fails.
void PrintTo(const TimeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp770TimeKeeping : public ::testing::TestWithParam<TimeCase>
{
protected:
    void SetUp() override
    {
        // SetUp runs for every case, but the classes are registered just once per process: the
        // initialiser of a static local runs only on the first pass.
        static const bool registered = [] {
            registerSharp770Classes();
            registerEcrRptClass<tEcrRptTest770TimeEntries>();
            registerEcrClass<tEcrSharp770TestTimes>();
            return true;
        }();
        (void)registered;
        // The test machine can be created only after its class and its report's class are
        // registered.
        m_ecr = tEcr::CreateModel<tEcrSharp770TestTimes>();
    }
    void TearDown() override
    {
        // The machine is dropped before the data database is closed, and each case then starts
        // with a new data root.
        m_ecr.reset();
        CloseDataDatabase();
    }

    // Writes the entries straight into the report's table, in the order given, without a poll
    // file. The table is created here when the data root does not have it yet.
    void addEntries(const std::vector<std::array<const char*, 5>>& entries)
    {
        tEcrRpt* rpt = m_ecr->FindRptByClass("tEcrRptTest770TimeEntries");
        db::Database& data = *OpenDataDatabase();
        db::ensureTable(data, rpt->ReportTableDef());
        // The name comes from the report object, so the rows land in the table the machine will
        // look for.
        db::Table table(data, rpt->GetTableName());
        table.open();
        int entry = 0;
        for (const auto& e : entries) {
            table.append();
            table.setValue(s("Poll Id"), 5);
            table.setValue(s("Number"), QString::fromLatin1(e[0]).toDouble());
            // Counts from 1 over all entries of the case, which keeps their order when times or
            // dates are equal or missing.
            table.setValue(s("Entry"), ++entry);
            table.setValue(s("Location"), QString::fromLatin1(e[1]).toInt());
            table.setValue(s("DataType"), s(e[2]));
            table.setValue(s("Date"), s(e[3]));
            table.setValue(s("Edit Time"), s(e[4]));
            table.post();
        }
        // A row of another poll, which the answer never counts.
        table.append();
        // It uses employee 12 and job 1 like some of the cases, so only the poll id keeps it out
        // of their answers. Its lone clock-in has no date.
        table.setValue(s("Poll Id"), 6);
        table.setValue(s("Number"), 12.0);
        table.setValue(s("Entry"), 1);
        table.setValue(s("Location"), 1);
        table.setValue(s("DataType"), s("Time-In"));
        table.setValue(s("Edit Time"), s("1:00:00 AM"));
        table.post();
    }

    testsupport::TempDataRoot m_root;
    std::unique_ptr<tEcrSharp770TestTimes> m_ecr;
};

} // namespace

TEST_P(Sharp770TimeKeeping, AnswersThePairsOfAPoll)
{
    addEntries(GetParam().entries);
    // The list serves both ways: the caller puts the day in as a serial day number, and the call
    // replaces it with the answer.
    QStringList lines{s("36892")}; // 1 January 2001, the day of an entry without a date
    m_ecr->GetTKPoll(lines, s("5"));
    // The whole list is compared, so a leftover input line or an extra pair fails as well.
    EXPECT_EQ(lines, GetParam().expected);
}

// The first case runs from 6:00 to 12:30 the next day. Its 30 whole hours split into 23 and 7, and
// the 30 minutes stay with the first line: 23:30 and 07:00. The break case adds 8:00 to 12:00 and
// 12:30 to 16:45, so 4:00 + 4:15 = 08:15. In the last case the interval from 9:00 to 10:30 gives
// 01:30 and the open clock-in at 11:00 gives nothing.
INSTANTIATE_TEST_SUITE_P(Cases, Sharp770TimeKeeping,
                         ::testing::Values(
                             // 30.5 hours at one job: a line of 23 hours and the rest.
                             TimeCase{"LongShiftSplitsAt23Hours",
                                      {{"12", "1", "Time-In", "01/02/2001", "6:00:00 AM"},
                                       {"12", "1", "Time-Out", "01/03/2001", "12:30:00 PM"}},
                                      {s("2"), s("12, Job 1"), s("23:30"), s("12, Job 1"), s("07:00")}},
                             // Exactly 23 hours: 23:00 and a further pair of 00:00.
                             TimeCase{"Exactly23HoursAddsAnEmptyPair",
                                      {{"7", "2", "Time-In", "01/02/2001", "1:00:00 AM"},
                                       {"7", "2", "Time-Out", "01/03/2001", "12:00:00 AM"}},
                                      {s("2"), s("7, Job 2"), s("23:00"), s("7, Job 2"), s("00:00")}},
                             // Breaks end and start intervals; the employee and job are answered once.
                             TimeCase{"BreaksSplitTheDayAndRowsOfOneJobGiveOnePair",
                                      {{"12", "1", "Time-In", "01/02/2001", "8:00:00 AM"},
                                       {"12", "1", "Brk-In", "01/02/2001", "12:00:00 PM"},
                                       {"12", "1", "Brk-Out", "01/02/2001", "12:30:00 PM"},
                                       {"12", "1", "Time-Out", "01/02/2001", "4:45:00 PM"}},
                                      {s("1"), s("12, Job 1"), s("08:15")}},
                             // A clock-in without a clock-out adds nothing; an entry without a date takes the
                             // day the caller gave.
                             TimeCase{"AnOpenIntervalAddsNothing",
                                      {{"14", "1", "Time-In", "", "9:00:00 AM"},
                                       {"14", "1", "Time-Out", "", "10:30:00 AM"},
                                       {"14", "1", "Time-In", "", "11:00:00 AM"}},
                                      {s("1"), s("14, Job 1"), s("01:30")}}),
                         [](const ::testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

// The poll id arrives as text and must be a number from end to end. A leading 5 is not enough, so
// the call throws and does not answer for poll 5. No entries are added first, so the refusal does
// not depend on what the table holds.
TEST_F(Sharp770TimeKeeping, APollIdThatIsNoNumberRunsNoQuery)
{
    QStringList lines{s("36892")};
    EXPECT_THROW(m_ecr->GetTKPoll(lines, s("5 or 1=1")), std::invalid_argument);
}
