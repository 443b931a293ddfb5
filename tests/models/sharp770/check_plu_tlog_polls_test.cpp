// The 770's T-LOG, PLU, drive-thru and GLU reports read from the simulated 770 over the real link
// in whole sessions, read (X) and reset (Z), imported into their tables and the poll index, and
// printed to PDF with zero skip on and off. Each case is a fixture under
// tests/fixtures/sharp770/reports: <class>[-<case>].blocks (the poll as the register sends it,
// with the PC's program rows) and .rows (the rows stored, then a "note: " line per progress note).
#include "core/model/model_classes.h"
#include "core/storage/stream_registry.h"
#include "tests/models/sharp770/report_session.h"

#include <QRegularExpression>

using namespace sharp770test;

// A 770 that also lists the two reports the model only registers: the PLU stock and the closed
// GLU checks, which a register answers all the same.
class tEcrSharp770AllReports : public tEcrSharp770
{
    KV_OBJECT(tEcrSharp770AllReports, tEcrSharp770)
public:
    std::vector<const TClass*> ReportClasses() const override
    {
        std::vector<const TClass*> classes = tEcrSharp770::ReportClasses();
        classes.push_back(GetStreamableClass("tEcrRptSharp770PluStck"));
        classes.push_back(GetStreamableClass("tEcrRptSharp770GluClsd"));
        return classes;
    }
};

KV_DEFINE_OBJECT(tEcrSharp770AllReports)

namespace {

// Rewrites the .rows files from what the polls store. Never leave it on.
constexpr bool kUpdatePollFixtures = false;

struct Poll770
{
    const char* name;
    const char* reportClass;
    const char* fixture;
    int mode;                          // option 5: 1 resets (Z)
    const char* printedText;           // a text the printout shows with zero skip on
    const char* skippedText = nullptr; // a text it shows with zero skip off only
};

void PrintTo(const Poll770& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp770SalesReportPolls : public ReportSession, public ::testing::WithParamInterface<Poll770>
{
protected:
    static void SetUpTestSuite()
    {
        ReportSession::SetUpTestSuite();
        static const bool registered = [] {
            registerEcrClass<tEcrSharp770AllReports>();
            return true;
        }();
        (void)registered;
    }

    const TClass& modelClass() const override { return tEcrSharp770AllReports::StaticClass(); }
};

} // namespace

TEST(Sharp770ReportPollFixtures, UpdateSwitchIsOff)
{
    EXPECT_FALSE(kUpdatePollFixtures) << "the fixture update switch must not stay on";
}

TEST_P(Sharp770SalesReportPolls, IsReadStoredAndPrinted)
{
    const Poll770& row = GetParam();
    const std::optional<sim::ReportFixture> fixture = serveFixture(row.reportClass, fixturePath(row.fixture));
    ASSERT_TRUE(fixture.has_value());
    std::vector<std::pair<int, int>> options = fixture->options;
    options.emplace_back(5, row.mode);
    options.emplace_back(7, 1); // the stand-alone register
    const qint32 pollId = poll(row.reportClass, options);
    ASSERT_GT(pollId, 0);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    // A report without a job code of its own is read, never reset.
    const std::unique_ptr<tMachine> machine = FindMachine(kMachine);
    auto* sharpRpt = dynamic_cast<tEcrRptSharp*>(machine->Ecr()->FindRptByClass(row.reportClass));
    ASSERT_NE(sharpRpt, nullptr);
    sharpRpt->SetIntOpt(5, row.mode);
    const bool resettable = !sharpRpt->GetRjeCode().isEmpty();
    EXPECT_EQ(m_reg.resets() + m_reg.tLogClears(), resettable ? row.mode : 0);

    EXPECT_EQ(pollField(pollId, allpolls::kPollType).toString(), row.mode == 1 ? s("Z") : s("X"));
    EXPECT_EQ(pollField(pollId, allpolls::kEcrRptClass).toString(), s(row.reportClass));
    const qint64 counter = storedZCounter(sharpRpt->RptName());
    EXPECT_EQ(pollField(pollId, allpolls::kZCounter).toLongLong(), row.mode == 1 && counter > 0 ? counter + 1 : 0);

    const QString stored = storedRows(row.reportClass, pollId);
    QFile expected(sim::expectedRowsPath(fixturePath(row.fixture)));
    if (kUpdatePollFixtures) {
        ASSERT_TRUE(expected.open(QIODevice::WriteOnly | QIODevice::Truncate));
        expected.write(stored.toUtf8());
    } else {
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
        QStringList expectedRows = QString::fromUtf8(expected.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QStringList notes = expectedRows.filter(QRegularExpression(QStringLiteral("^note: ")));
        expectedRows.removeIf([](const QString& line) { return line.startsWith(QLatin1String("note: ")); });
        EXPECT_EQ(stored.split(u'\n', Qt::SkipEmptyParts), expectedRows);
        const std::vector<LogRow> log = logRows();
        for (const QString& note : notes) {
            ASSERT_FALSE(log.empty());
            EXPECT_TRUE(log.back().logEntry.contains(note.mid(6))) << log.back().logEntry.toStdString();
        }
    }

    expectPrinted(row.reportClass, pollId, row.printedText, row.skippedText);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Sharp770SalesReportPolls,
    ::testing::Values(
        Poll770{"TLogX", "tEcrRptSharp770TLog", "tEcrRptSharp770TLog", 0, "Record Header"},
        Poll770{"TLogZ", "tEcrRptSharp770TLog", "tEcrRptSharp770TLog", 1, "COLA"},
        Poll770{"TLogNoNames", "tEcrRptSharp770TLog", "tEcrRptSharp770TLog-nonames", 0, "Undefined"},
        Poll770{"PluX", "tEcrRptSharp770Plu", "tEcrRptSharp770Plu", 0, "PLU Report"},
        Poll770{"PluZ", "tEcrRptSharp770Plu", "tEcrRptSharp770Plu", 1, "COLA"},
        Poll770{"PluLongField", "tEcrRptSharp770Plu", "tEcrRptSharp770Plu-longfield", 0, "COLA L2", "WATER L2"},
        Poll770{"PluByDeptX", "tEcrRptSharp770PluByDept", "tEcrRptSharp770PluByDept", 0, "Group Totals:"},
        Poll770{"PluByDeptZ", "tEcrRptSharp770PluByDept", "tEcrRptSharp770PluByDept", 1, "PLU By Dept Report"},
        Poll770{"PluStockX", "tEcrRptSharp770PluStck", "tEcrRptSharp770PluStck", 0, "BURGER"},
        Poll770{"PluStockZ", "tEcrRptSharp770PluStck", "tEcrRptSharp770PluStck", 1, "COLA"},
        Poll770{"DriveThruX", "tEcrRptSharp770DrvThru", "tEcrRptSharp770DrvThru", 0, "Check Total:"},
        Poll770{"DriveThruZ", "tEcrRptSharp770DrvThru", "tEcrRptSharp770DrvThru", 1, "Drive Thru"},
        Poll770{"DriveThruClosedX", "tEcrRptSharp770DrvThruClsd", "tEcrRptSharp770DrvThruClsd", 0, "$1,000.00"},
        Poll770{"DriveThruClosedZ", "tEcrRptSharp770DrvThruClsd", "tEcrRptSharp770DrvThruClsd", 1, "Totals:"},
        Poll770{"GluX", "tEcrRptSharp770Glu", "tEcrRptSharp770Glu", 0, "$1237.067"},
        Poll770{"GluZ", "tEcrRptSharp770Glu", "tEcrRptSharp770Glu", 1, "Check Total:"},
        Poll770{"GluClosedX", "tEcrRptSharp770GluClsd", "tEcrRptSharp770GluClsd", 0, "GLU Closed"},
        Poll770{"GluClosedZ", "tEcrRptSharp770GluClsd", "tEcrRptSharp770GluClsd", 1, "GLU Closed"}),
    [](const ::testing::TestParamInfo<Poll770>& info) { return std::string(info.param.name); });
