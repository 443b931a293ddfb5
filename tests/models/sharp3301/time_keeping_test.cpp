/*
 * Checks how a poll's clock-in and clock-out entries become worked times, once for a 3300 and once
 * for a 3301. Two test models point the employee-time map at a small entry table defined here; the
 * fixture registers these classes, creates the model its case names and writes entries straight
 * into the table. GetTKPoll takes a default date in a list and answers in that same list.
 * Registration has to come before the model is created, and the table before its entries.
 */
#include "models/sharp3300/tecr_sharp3300.h"

#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_rpt.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/table.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <array>

// The time entries of an employee-time report, as its table holds them.
class tEcrRptTest3300TimeEntries : public tEcrRpt
{
    KV_OBJECT(tEcrRptTest3300TimeEntries, tEcrRpt)
public:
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
        static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Poll Id;Number;Entry", true}}};
        // Built on the first call and kept for the rest of the run, since callers get a reference
        // to it.
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
};

// A 3300 and a 3301 whose employee-time maps name the table above.
template <class Model> class TimeKeepingModel : public Model
{
public:
    std::vector<const TClass*> ReportClasses() const override { return {&tEcrRptTest3300TimeEntries::StaticClass()}; }
    EmplRptFields GetEmplRptFields() const override
    {
        // Starts from the model's own map and swaps just the report class, so the table above has
        // to carry the field names the model's map uses.
        EmplRptFields map = Model::GetEmplRptFields();
        map.rptClass = QStringLiteral("tEcrRptTest3300TimeEntries");
        return map;
    }
};

class tEcrSharp3300TestTimes : public TimeKeepingModel<tEcrSharp33002A>
{
    // The parent named is the model itself, not the template between them, which has no KV_OBJECT
    // of its own.
    KV_OBJECT(tEcrSharp3300TestTimes, tEcrSharp33002A)
};

class tEcrSharp3301TestTimes : public TimeKeepingModel<tEcrSharp3301_1E>
{
    KV_OBJECT(tEcrSharp3301TestTimes, tEcrSharp3301_1E)
};

KV_DEFINE_OBJECT(tEcrRptTest3300TimeEntries)
KV_DEFINE_OBJECT(tEcrSharp3300TestTimes)
KV_DEFINE_OBJECT(tEcrSharp3301TestTimes)

namespace {

using testsupport::s;

struct TimeKeepingCase
{
    std::string name;
    const TClass* model;
};

void PrintTo(const TimeKeepingCase& c, std::ostream* os)
{
    *os << c.name;
}

class SharpTimeKeeping : public ::testing::TestWithParam<TimeKeepingCase>
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, but a static's initializer runs once per process, so the
        // classes are registered a single time.
        static const bool registered = [] {
            registerSharp3301Classes();
            registerEcrRptClass<tEcrRptTest3300TimeEntries>();
            registerEcrClass<tEcrSharp3300TestTimes>();
            registerEcrClass<tEcrSharp3301TestTimes>();
            return true;
        }();
        (void)registered;
        m_ecr = tEcr::CreateModel(*GetParam().model);
    }
    void TearDown() override
    {
        m_ecr.reset();
        CloseDataDatabase();
    }

    // Entries: number, location, type, date text, edit time; all of poll 5.
    void addEntries(const std::vector<std::array<const char*, 5>>& entries)
    {
        tEcrRpt* rpt = m_ecr->FindRptByClass("tEcrRptTest3300TimeEntries");
        db::Database& data = *OpenDataDatabase();
        db::ensureTable(data, rpt->ReportTableDef());
        db::Table table(data, rpt->GetTableName());
        table.open();
        // Counts on across employees and starts at 1 again with each call. Entry is part of the
        // index, so a second call for the same employee would repeat keys.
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

    // Declared before the model and so destroyed after it; the folder is still there when TearDown
    // closes the database.
    testsupport::TempDataRoot m_root;
    std::unique_ptr<tEcr> m_ecr;
};

} // namespace

// Employee 12 works 8:00 to 12:00 and 12:30 to 4:45 at job 1, 4:00 and 4:15 hours, answered as one
// 08:15. The 30:15 hours at job 2 come back as 23:15 and 07:00. The leading 4 counts the label and
// time pairs after it.
TEST_P(SharpTimeKeeping, AnswersThePairsOfAPollSplittingLongShifts)
{
    addEntries({
        {"12", "1", "Time-In", "01/02/2001", "8:00:00 AM"},
        {"12", "1", "Brk-In", "01/02/2001", "12:00:00 PM"},
        {"12", "1", "Brk-Out", "01/02/2001", "12:30:00 PM"},
        {"12", "1", "Time-Out", "01/02/2001", "4:45:00 PM"},
        // 30 hours 15 minutes at job 2.
        {"12", "2", "Time-In", "01/02/2001", "6:00:00 PM"},
        {"12", "2", "Time-Out", "01/04/2001", "12:15:00 AM"},
        {"14", "1", "Time-In", "", "9:00:00 AM"},
        {"14", "1", "Time-Out", "", "10:30:00 AM"},
    });
    QStringList lines{s("36892")}; // 1 January 2001, the date of an entry without one
    m_ecr->GetTKPoll(lines, s("5"));
    EXPECT_EQ(lines, (QStringList{s("4"), s("12, Job 1"), s("08:15"), s("12, Job 2"), s("23:15"), s("12, Job 2"),
                                  s("07:00"), s("14, Job 1"), s("01:30")}));
}

// The text starts with a valid id, so a conversion that stopped at the first non-digit would
// accept it as poll 5. The whole text has to be a number.
TEST_P(SharpTimeKeeping, APollIdThatIsNoNumberRunsNoQuery)
{
    QStringList lines{s("36892")};
    EXPECT_THROW(m_ecr->GetTKPoll(lines, s("5 or 1=1")), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Models, SharpTimeKeeping,
                         ::testing::Values(TimeKeepingCase{"Sharp3300", &tEcrSharp3300TestTimes::StaticClass()},
                                           TimeKeepingCase{"Sharp3301", &tEcrSharp3301TestTimes::StaticClass()}),
                         [](const ::testing::TestParamInfo<TimeKeepingCase>& info) { return info.param.name; });
