// The 750 report decoders, from the blocks a register sends to the rows of the poll. Cases are
// files under tests/fixtures/sharp750/reports:
//   <class>[-<case>].blocks  the poll, as the simulated register sends it (tests/sim/
//                            report_fixture.h tells the lines), with the PC's program rows and
//                            the report's options for the case;
//   <class>[-<case>].rows    the poll's rows in key order, "<field>=<value>" joined by " | "
//                            ("Poll Id" left out), then a "note: " line per progress note.
#include "tests/models/sharp750/machine_750.h"

#include "core/storage/stream_registry.h"
#include "models/common/markdown_keys.h"
#include "models/sharp750/daily_dept_reports.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "tests/models/report_poll_machine.h"
#include "tests/models/sharp750/fixture_cases.h"

#include <gtest/gtest.h>

namespace {

// Rewrites the .rows files from what the decoders give. Never leave it on.
constexpr bool kUpdateReportFixtures = false;

using ReportCase = FixtureCase;

std::vector<ReportCase> discoverReports()
{
    return discoverFixtures("reports", QStringLiteral("*.blocks"));
}

class Sharp750ReportDecoders : public Machine750Test, public ::testing::WithParamInterface<ReportCase>
{
};

} // namespace

TEST(Sharp750ReportFixtures, UpdateSwitchIsOff)
{
    EXPECT_FALSE(kUpdateReportFixtures) << "the fixture update switch must not stay on";
}

TEST_P(Sharp750ReportDecoders, DecodeThePollIntoItsRows)
{
    std::unique_ptr<TObject> object;
    expectFixtureDecoded(
        GetParam().path,
        [&](const QByteArray& className) -> tEcrRpt* {
            const TClass* cls = GetStreamableClass(className);
            object = cls != nullptr ? cls->CreateBlank() : nullptr;
            auto* report = objectCast<tEcrRpt>(object.get());
            if (report != nullptr)
                report->SetOwner(m_ecr.get());
            return report;
        },
        m_root.path(), kUpdateReportFixtures);
}

INSTANTIATE_TEST_SUITE_P(Reports, Sharp750ReportDecoders, ::testing::ValuesIn(discoverReports()),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// --- Request codes and the markdown keys ------------------------------------------------------------

struct DailyRequestCase
{
    std::string name;
    qint32 registers; // option 7
    qint32 code;
    const char* code3;
};

void PrintTo(const DailyRequestCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp750DailyRequest : public ::testing::TestWithParam<DailyRequestCase>
{
};

TEST_P(Sharp750DailyRequest, FollowsTheRegisterChoice)
{
    tEcrRptSharp750Daily daily;
    daily.SetIntOpt(7, GetParam().registers);
    EXPECT_EQ(daily.GetRptCode(), GetParam().code);
    EXPECT_EQ(daily.GetCode3(), QByteArray(GetParam().code3));
    EXPECT_EQ(daily.GetRjeCode(), QByteArray("70"));
}

INSTANTIATE_TEST_SUITE_P(Reports, Sharp750DailyRequest,
                         ::testing::Values(DailyRequestCase{"StandAlone", 1, 113, "010000000000"},
                                           DailyRequestCase{"Register1", 4, 121, "001000000000"},
                                           DailyRequestCase{"AllRegisters", 2, 121, "001000000000"},
                                           DailyRequestCase{"NothingChosen", 0, 121, "010000000000"}),
                         [](const ::testing::TestParamInfo<DailyRequestCase>& info) { return info.param.name; });

TEST(Sharp750DeptMrkDwn, CountsItsKeysInPairsOfBlocks)
{
    const std::vector<std::tuple<qint32, qint32, const char*>> cases{
        {2, 1, "Item (-) 1"}, {4, 2, "Item (-) 2"}, {6, 3, "Item (-) 3"}, {18, 9, "Item (-) 9"},
        {20, 10, "Item % 1"}, {36, 18, "Item % 9"}, {38, 19, ""},
    };
    for (const auto& [block, id, desc] : cases) {
        EXPECT_EQ(sharp::MarkdownId(block), id) << block;
        EXPECT_EQ(sharp::MarkdownDesc(id), QString::fromLatin1(desc)) << id;
    }
}

TEST(Sharp750Reports, SizeTheirRecordsFromTheLatestHeader)
{
    tEcrRptSharp750Dept dept;
    dept.SetFieldLen(4, 16);
    EXPECT_EQ(dept.GetPrgRecSize(), 36);
    tEcrRptSharp750DeptMrkDwn markdown;
    markdown.SetFieldLen(0, 2);
    markdown.SetFieldLen(1, 10);
    markdown.SetFieldLen(47, 6);
    EXPECT_EQ(markdown.GetPrgRecSize(), 18);
    EXPECT_EQ(markdown.GetTableName(), QStringLiteral("tEcrRptSharp750DptMdn"));
}
