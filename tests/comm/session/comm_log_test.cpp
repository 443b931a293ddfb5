/*
 * Checks the texts, the table and the error file behind the communication log. Parameterised rows
 * pin how a span in milliseconds becomes hours, minutes and seconds, and a plain test pins which
 * messages and kinds have a text at all. The CommLogTable tests work on files under a temporary
 * data root: a row is appended first, completed later by the id AppendRow returned, and read back
 * by field name.
 */
#include "comm/session/comm_log.h"

#include "comm/session/session_types.h"
#include "core/model/polls/all_polls.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

struct DurationRow
{
    // Becomes the test name's suffix, so gtest needs it unique among the rows and without spaces
    // or punctuation.
    const char* name;
    qint64 ms;
    const char* text;
};

class CommLogDuration : public ::testing::TestWithParam<DurationRow>
{
};

TEST_P(CommLogDuration, RoundsToWholeSecondsAsHoursMinutesSeconds)
{
    EXPECT_EQ(commlog::FormatDuration(GetParam().ms), QString::fromLatin1(GetParam().text));
}

// The span is rounded to whole seconds before it is split, so a carry reaches the minutes: 59600
// ms is 60 s and reads 0:01:00. 3725000 ms is 3725 s, that is 3600 + 120 + 5. A negative span
// reads as zero.
INSTANTIATE_TEST_SUITE_P(Spans, CommLogDuration,
                         ::testing::Values(DurationRow{"Zero", 0, "0:00:00"}, DurationRow{"JustUnderHalf", 499, "0:00:00"},
                                           DurationRow{"HalfRoundsUp", 500, "0:00:01"},
                                           DurationRow{"AlmostAMinute", 59600, "0:01:00"},
                                           DurationRow{"OverAnHour", 3725000, "1:02:05"},
                                           DurationRow{"TenHours", 36000000, "10:00:00"},
                                           DurationRow{"ClockWentBack", -3000, "0:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommLogTexts, UserCancelsShareOneResultAndKindNineHasNoType)
{
    EXPECT_EQ(CommResultText(tMpMessage::MpmUserCancel), CommResultText(tMpMessage::MpmUserCancelAll));
    EXPECT_EQ(CommResultText(tMpMessage::MpmUserCancelAll), QStringLiteral("User Cancel"));
    EXPECT_TRUE(CommResultText(tMpMessage::MpmPollStart).isEmpty());
    EXPECT_EQ(CommTypeText(7), QStringLiteral("Get Single Report"));
    // A kind without a text gives an empty string, and so does a negative one.
    EXPECT_TRUE(CommTypeText(kSessionKind).isEmpty());
    EXPECT_TRUE(CommTypeText(-1).isEmpty());
}

class CommLogTable : public ::testing::Test
{
protected:
    // gtest runs TearDown before it destroys the fixture's members, so the data database is closed
    // before root goes.
    void TearDown() override { CloseDataDatabase(); }
    testsupport::TempDataRoot root;
};

TEST_F(CommLogTable, RowIsAppendedAndCompletedOnce)
{
    db::Database database(root.root());
    const QDateTime start(QDate(2024, 3, 15), QTime(9, 30));
    const qint64 first = commlog::AppendRow(database, {start, QString(), 7, 3, QStringLiteral("Shop 1")});
    const qint64 second = commlog::AppendRow(database, {start, QString(), 7, 4, QStringLiteral("Shop 2")});
    EXPECT_NE(first, second);

    ASSERT_TRUE(commlog::CompleteRow(database, first, start.addSecs(65), QStringLiteral("0:01:05"),
                                     QStringLiteral("Successful"), {QStringLiteral("a"), QStringLiteral("b")}));
    // An id that belongs to no row is answered with false, not with an exception.
    EXPECT_FALSE(commlog::CompleteRow(database, 999, start, {}, {}, {}));

    db::Table table(database, QString::fromLatin1(commlog::kTableName));
    table.open();
    ASSERT_TRUE(table.findKey({first}));
    EXPECT_EQ(table.value(QStringLiteral("MachineID")).toString(), QStringLiteral("Shop 1"));
    EXPECT_EQ(table.value(QStringLiteral("Result")).toString(), QStringLiteral("Successful"));
    EXPECT_EQ(table.value(QStringLiteral("Duration")).toString(), QStringLiteral("0:01:05"));
    // The lines are joined with CR LF and none follows the last, unlike the error file, where each
    // line ends with one.
    EXPECT_EQ(table.value(QStringLiteral("LogEntry")).toString(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(table.value(QStringLiteral("EndTime")).toDateTime(), start.addSecs(65));
    ASSERT_TRUE(table.findKey({second}));
    // Completing the first row must leave the second alone; a null EndTime marks a row not yet
    // completed.
    EXPECT_TRUE(table.value(QStringLiteral("EndTime")).isNull());
}

TEST_F(CommLogTable, OlderTableWithoutTheLogEntryIsBroughtForwardKeepingItsRows)
{
    db::Database database(root.root());
    db::TableDef old = commlog::CommLogTableDef();
    // This relies on LogEntry being the last field of CommLogTableDef; with another field after
    // it, the wrong one would be dropped.
    old.fields.pop_back(); // no LogEntry yet
    database.createTable(old);
    {
        db::Table table(database, old.name);
        table.open();
        table.append();
        table.setValue(QStringLiteral("MachineID"), QStringLiteral("Old"));
        table.post();
    }
    // No upgrade is called for: AppendRow itself has to add the field, and the count of 2 below is
    // the old row plus this one.
    commlog::AppendRow(database, {QDateTime::currentDateTime(), QString(), 1, 1, QStringLiteral("New")});
    db::Table table(database, old.name);
    table.open();
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_GE(table.fieldIndex(QStringLiteral("LogEntry")), 0);
}

TEST_F(CommLogTable, ErrorFileIsRewrittenOrAppended)
{
    const QString path = QDir(root.root()).filePath(QStringLiteral("CommError.txt"));
    commlog::WriteErrorFile(path, {QStringLiteral("first")}, false);
    commlog::WriteErrorFile(path, {QStringLiteral("second")}, false);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second\r\n"));
    // The same QFile is opened again below, which Qt refuses while it is still open.
    file.close();

    commlog::WriteErrorFile(path, {QStringLiteral("third"), QStringLiteral("caf\u00e9")}, true);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The accented letter is written as the single byte E9, where UTF-8 would give two bytes.
    EXPECT_EQ(file.readAll(), QByteArray("second\r\nthird\r\ncaf\xe9\r\n"));
    file.close();

    // Appending to a file that is not there makes it.
    const QString fresh = QDir(root.root()).filePath(QStringLiteral("fresh.txt"));
    commlog::WriteErrorFile(fresh, {QStringLiteral("x")}, true);
    EXPECT_TRUE(QFile::exists(fresh));
    // The path is a folder, so it cannot be opened for writing and the failure must be thrown.
    EXPECT_THROW(commlog::WriteErrorFile(root.root(), {QStringLiteral("x")}, false), commlog::EErrorFile);
}

} // namespace
