/*
 * Checks schedules from the single event up to the stored table. Event tests cover the poll time,
 * the texts and the sort key; stream tests compare a written schedule byte for byte with a
 * hand-built layout and read it back, also from the older layout; file tests store schedules, then
 * find, replace, delete and list them. LoadAllSchedules gets the most attention because it also
 * repairs: it drops events that point to a missing machine or script, yet must keep whatever it
 * merely failed to read. The file tests also check that the busy flag is free again afterwards.
 */
#include "shell/schedule/schedule.h"

#include "core/storage/containers.h"
#include "core/storage/object_stream.h"
#include "tests/shell/schedule/schedule_fixture.h"
#include "tests/support/names.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QTime>

#include <gtest/gtest.h>

namespace {

using schedtest::ScheduleTest;

using testsupport::kCom1;

// Builds a stored text by hand: a 0x06 byte, one length byte, then the characters, so "REG1" is 06
// 04 and four letters. The length has a single byte, so this helper suits texts of up to 255
// bytes.
QByteArray text(const QByteArray& bytes)
{
    return QByteArray(1, '\x06') + char(bytes.size()) + bytes;
}

// Writes the object to a fresh stream, so the result depends on nothing written before and two
// results can be compared directly.
QByteArray streamOf(const TObject& obj)
{
    TObjectStream stream;
    stream.WriteObject(&obj);
    return stream.Data();
}

// The caller owns the schedule. A stream that ends too early makes this throw EStorageError, which
// the cut-short test relies on.
std::unique_ptr<tSchedule> readSchedule(const QByteArray& bytes)
{
    TObjectStream stream(bytes);
    return stream.ReadObjectAs<tSchedule>();
}

// Reduces a schedule to "machine/script" lines in event order, so that one comparison covers the
// number of events, their order and their IDs.
QStringList eventLines(const tSchedule& schedule)
{
    QStringList lines;
    for (qint32 i = 1; i <= schedule.EventCount(); ++i)
        lines.append(schedule.Event(i)->MachId + u'/' + schedule.Event(i)->ScrptId);
    return lines;
}

TEST(SchedStatusTextTest, LooksAtTheLowSevenBits)
{
    // The top bit is ignored: 130 is 128 + 2 and reads like 2, and 128 reads like 0. 255 leaves
    // 127, which has no name, just as 5 has none.
    const std::pair<int, const char*> cases[] = {
        {0, "Pending"},   {1, "In Process"},    {2, "Successfull"}, {3, "Partial"},     {4, "Failed"},
        {5, "UNDEFINED"}, {130, "Successfull"}, {128, "Pending"},   {255, "UNDEFINED"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(SchedStatusText(quint8(value)), QString::fromLatin1(expected)) << value;
}

TEST(SchEventTest, PollTimeKeepsOnlyTheTimeOfDay)
{
    tSchEvent event;
    // 2 January 1990 08:30 is day 32875.
    event.SetPollTime(32875.0 + 8.5 / 24.0);
    // Taking the day number 32875 off leaves a rounding error in the fraction, hence a tolerance;
    // 1e-9 of a day is under a tenth of a millisecond.
    EXPECT_NEAR(event.PollTime(), 8.5 / 24.0, 1e-9);
    EXPECT_EQ(event.PollTimeOfDay(), QTime(8, 30));
    event.SetPollTime(1.25);
    EXPECT_DOUBLE_EQ(event.PollTime(), 0.25);
}

TEST(SchEventTest, DisplayTextAndSortKey)
{
    tSchEvent event;
    event.MachId = QStringLiteral("REG1");
    event.ScrptId = QStringLiteral("Nightly");
    event.NextRun = QDateTime(QDate(2001, 9, 27), QTime(14, 5));
    event.SetPollTimeOfDay(QTime(14, 5));
    EXPECT_EQ(event.DisplayText(), QStringLiteral("2001/09/27  14:05:00   REG1  Nightly  Pending"));
    event.Status = tSchStatus::Partial;
    EXPECT_TRUE(event.DisplayText().endsWith(QStringLiteral("  Partial")));
    // Machine and script are each padded to 20 characters and followed by a space, so keys line up
    // and compare column by column.
    EXPECT_EQ(event.SortKey(), QStringLiteral("REG1                 Nightly              2:05:00 PM"));
    event.MachId = QStringLiteral("A-machine-id-longer-than-20");
    // An ID longer than its column is not cut: these 27 characters stand whole with one space
    // after them, which shifts the rest of the key.
    EXPECT_TRUE(event.SortKey().startsWith(QStringLiteral("A-machine-id-longer-than-20 Nightly ")));
}

TEST(ScheduleIdTest, RefusesWhatBreaksTheCalendarFiles)
{
    // Spaces and "#" are allowed; a tab, an equals sign and either line-break character are
    // refused, wherever the rest of the ID is fine.
    EXPECT_TRUE(IsValidScheduleId(QStringLiteral("Nightly polls #2")));
    for (const char* bad : {"a\tb", "a=b", "a\rb", "a\nb"})
        EXPECT_FALSE(IsValidScheduleId(QString::fromLatin1(bad))) << bad;
}

class ScheduleStreamTest : public ScheduleTest
{
};

TEST_F(ScheduleStreamTest, CurrentFormatInGoldenBytes)
{
    auto s = schedule(QStringLiteral("Nightly"));
    s->FileName = QStringLiteral("/tmp/Sales.txt");
    s->AppendFile = 2;
    s->AutoExport = true;
    s->AutoReport = false;
    s->ExportProcId = QStringLiteral("proc");
    s->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Daily"), QTime(6, 0)));
    s->AddEvent(event(QStringLiteral("REG0"), QStringLiteral("Weekly"), QTime(18, 0)));
    // These three are set to values other than their defaults so that the checks at the end can
    // show they were not stored. Left at zero, they would read back as zero either way.
    s->RunMode = 3;
    s->Delay = 0.5;
    s->Calendar = 1;

    // The event list is written on its own first and then spliced into the expected bytes. The
    // layout below therefore pins down the schedule's own fields and their order, while the list
    // is checked separately here.
    const QByteArray events = streamOf(s->Events());
    // The events in the order added, each its IDs and its time as an extended float.
    ASSERT_TRUE(events.contains(text("REG1") + text("Daily") + QByteArray(1, '\x05')));
    // REG0 would sort before REG1, so finding REG1 first shows that the stream keeps the order of
    // adding.
    EXPECT_LT(events.indexOf("REG1"), events.indexOf("REG0"));
    EXPECT_TRUE(events.contains("CompareSchEvent"));

    // The order is version marker, ID, file name, append mode, AutoExport, AutoReport, events,
    // export procedure. AutoExport is true and AutoReport false, so swapping the two flags would
    // change the bytes. Stored files depend on this order; changing it makes them unreadable.
    const QByteArray expected = QByteArray("TPF0") + text("tSchedule") + QByteArray("\x01\x00", 2)       //
                                + text("VERSION2(9-27-2001)") + text("Nightly") + text("/tmp/Sales.txt") //
                                + QByteArray("\x02\x02", 2)                                              // 2
                                + QByteArray("\x09\x08", 2) // T, F
                                + events + text("proc");
    const QByteArray written = streamOf(*s);
    // Compared as spaced hex so that a failure shows which byte differs.
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));

    const std::unique_ptr<tSchedule> back = readSchedule(written);
    ASSERT_NE(back, nullptr);
    // Writing the copy again must give the same bytes, which also covers stored fields that have
    // no check of their own below.
    EXPECT_EQ(streamOf(*back), written);
    EXPECT_EQ(back->ScheduleId, QStringLiteral("Nightly"));
    EXPECT_EQ(back->FileName, QStringLiteral("/tmp/Sales.txt"));
    EXPECT_EQ(back->AppendFile, 2);
    EXPECT_TRUE(back->AutoExport);
    EXPECT_FALSE(back->AutoReport);
    EXPECT_EQ(back->ExportProcId, QStringLiteral("proc"));
    EXPECT_EQ(eventLines(*back), (QStringList{QStringLiteral("REG1/Daily"), QStringLiteral("REG0/Weekly")}));
    EXPECT_EQ(back->Event(2)->PollTimeOfDay(), QTime(18, 0));
    // What is not stored comes back as nothing.
    EXPECT_EQ(back->RunMode, 0);
    EXPECT_EQ(back->Delay, 0.0);
    EXPECT_EQ(back->Calendar, 0);
}

TEST_F(ScheduleStreamTest, OldFormatHasNoMarkerFileNameOrAppendMode)
{
    tSchedule model;
    model.AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Daily"), QTime(6, 0)));
    // Here the first text is the ID itself, where the current layout has its version marker, and
    // the two flags follow at once. They are false then true, the reverse of the test above, so a
    // reader that mixed them up would fail one of the two.
    const QByteArray old = QByteArray("TPF0") + text("tSchedule") + QByteArray("\x01\x00", 2) //
                           + text("Morning") + QByteArray("\x08\x09", 2) + streamOf(model.Events()) +
                           text("");
    const std::unique_ptr<tSchedule> back = readSchedule(old);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ScheduleId, QStringLiteral("Morning"));
    EXPECT_TRUE(back->FileName.isEmpty());
    // Fields the old layout lacks must come back empty or zero, not with data shifted in from the
    // next field.
    EXPECT_EQ(back->AppendFile, 0);
    EXPECT_FALSE(back->AutoExport);
    EXPECT_TRUE(back->AutoReport);
    EXPECT_EQ(eventLines(*back), QStringList{QStringLiteral("REG1/Daily")});
    // Written back, it takes the current form.
    EXPECT_TRUE(streamOf(*back).contains("VERSION2(9-27-2001)"));
}

TEST_F(ScheduleStreamTest, CutShortStreamIsAReadError)
{
    auto s = schedule(QStringLiteral("Nightly"));
    s->AddEvent(event(QStringLiteral("REG1"), QStringLiteral("Daily"), QTime(6, 0)));
    const QByteArray written = streamOf(*s);
    // Eight bytes short, the reader runs off the end. It must throw and not hand back a
    // half-filled schedule, which a later save could write over the good one.
    EXPECT_THROW(readSchedule(written.left(written.size() - 8)), EStorageError);
}

class ScheduleFileTest : public ScheduleTest
{
protected:
    // Sets up what the events may point to. GONE and Deleted are left out on purpose. Both scripts
    // are added with REG1, yet events that pair REG2 with Weekly survive loading: the machine and
    // the script must each exist, but need not belong together.
    void SetUp() override
    {
        ScheduleTest::SetUp();
        addMachine(QStringLiteral("REG1"), kCom1);
        addMachine(QStringLiteral("REG2"), kCom1);
        addScript(QStringLiteral("Daily"), QStringLiteral("REG1"));
        addScript(QStringLiteral("Weekly"), QStringLiteral("REG1"));
    }

    static void store(const QString& id, std::initializer_list<std::pair<const char*, const char*>> events)
    {
        auto s = schedule(id);
        // Events get 01:00, 02:00 and so on in list order, so no two events of a schedule share a
        // time.
        int hour = 1;
        for (const auto& [machine, script] : events)
            s->AddEvent(event(QString::fromLatin1(machine), QString::fromLatin1(script), QTime(hour++, 0)));
        AddSchedule(*s);
    }
};

TEST_F(ScheduleFileTest, FindOnAnEmptyTableAnswersNilAndFreesTheFlag)
{
    EXPECT_EQ(FindSchedule(QStringLiteral("Nightly")), nullptr);
    // The busy flag must be released on the way out even when nothing was found; left set, it
    // would make the list look in use to later callers. The last line checks the same after a hit.
    EXPECT_FALSE(SchedFileBusy().isBusy());
    store(QStringLiteral("Nightly"), {{"REG1", "Daily"}});
    EXPECT_EQ(FindSchedule(QStringLiteral("Other")), nullptr);
    const std::unique_ptr<tSchedule> found = FindSchedule(QStringLiteral("Nightly"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(eventLines(*found), QStringList{QStringLiteral("REG1/Daily")});
    EXPECT_FALSE(SchedFileBusy().isBusy());
}

TEST_F(ScheduleFileTest, ReplaceUnderANewIdDropsTheOldRow)
{
    store(QStringLiteral("Nightly"), {{"REG1", "Daily"}});
    store(QStringLiteral("Morning"), {{"REG2", "Weekly"}});
    auto renamed = FindSchedule(QStringLiteral("Nightly"));
    renamed->ScheduleId = QStringLiteral("Evening");
    // The first argument is the ID the row is stored under, the second carries the new one. The
    // row moves to Evening, and a second call with Nightly finds no row to replace and answers
    // false.
    EXPECT_TRUE(ReplaceSchedule(QStringLiteral("Nightly"), *renamed));
    EXPECT_EQ(LoadAllSchedules().ids, (QStringList{QStringLiteral("Evening"), QStringLiteral("Morning")}));
    EXPECT_FALSE(ReplaceSchedule(QStringLiteral("Nightly"), *renamed));
    EXPECT_TRUE(DeleteSchedule(QStringLiteral("Morning")));
    EXPECT_FALSE(DeleteSchedule(QStringLiteral("Morning")));
}

TEST_F(ScheduleFileTest, LoadAllDropsEventsWhoseMachineOrScriptIsGone)
{
    store(QStringLiteral("Kept"), {{"REG1", "Daily"}, {"REG2", "Weekly"}});
    // The second event lacks its machine and the third its script, so the first and the last must
    // remain, in that order. Having the bad ones side by side in the middle catches a loop that
    // skips an event after removing one.
    store(QStringLiteral("Mixed"),
          {{"REG1", "Daily"}, {"GONE", "Daily"}, {"REG2", "Deleted"}, {"REG2", "Weekly"}});
    store(QStringLiteral("Orphan"), {{"GONE", "Daily"}});

    const ScheduleIdList list = LoadAllSchedules();
    EXPECT_FALSE(SchedFileBusy().isBusy());
    // A schedule that needed no repair is listed too; one left with no events is deleted.
    EXPECT_EQ(list.ids, (QStringList{QStringLiteral("Kept"), QStringLiteral("Mixed")}));
    EXPECT_TRUE(list.unreadable.empty());
    // The repair is made in the table and not just in the returned list, so later lookups see it.
    EXPECT_EQ(FindSchedule(QStringLiteral("Orphan")), nullptr);
    const auto mixed = FindSchedule(QStringLiteral("Mixed"));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(eventLines(*mixed), (QStringList{QStringLiteral("REG1/Daily"), QStringLiteral("REG2/Weekly")}));
    EXPECT_EQ(eventLines(*FindSchedule(QStringLiteral("Kept"))),
              (QStringList{QStringLiteral("REG1/Daily"), QStringLiteral("REG2/Weekly")}));
}

TEST_F(ScheduleFileTest, UnreadableMachineScriptOrScheduleIsKeptAndReportedAfterRelease)
{
    addMachine(QStringLiteral("REG3"), kCom1);
    addScript(QStringLiteral("Broken"), QStringLiteral("REG1"));
    // Alpha itself is readable, but one event uses the machine and the other the script that are
    // damaged below. If unreadable counted as missing, both events would go and Alpha, left empty,
    // would be deleted.
    store(QStringLiteral("Alpha"), {{"REG3", "Daily"}, {"REG1", "Broken"}});
    store(QStringLiteral("Beta"), {{"REG1", "Daily"}});
    // The files are closed before LoadAllSchedules runs, so that it has to open them again and
    // meets the damaged rows.
    CloseMachineFile();
    CloseScriptFile();
    damageRow(QStringLiteral("Machine"), QStringLiteral("MachineId"), QStringLiteral("REG3"));
    damageRow(QStringLiteral("Scripts"), QStringLiteral("ScrptId"), QStringLiteral("Broken"));
    damageRow(QStringLiteral("Sched"), QStringLiteral("SchedId"), QStringLiteral("Beta"));
    CloseSchedFile();

    testsupport::ScriptedPrompter prompter;
    // Both warnings are scripted before the load, but neither may appear during it: a box shown
    // while the list is held would keep others waiting until someone answers. They are collected
    // in list.unreadable and shown by showNotices.
    prompter.expect(ui::MessageKind::Warning, ui::Button::Ok)
        .expect(ui::MessageKind::Warning, ui::Button::Ok);
    const ScheduleIdList list = LoadAllSchedules();
    EXPECT_TRUE(prompter.shown().empty()) << "shown while the schedule list was held";
    EXPECT_EQ(list.ids, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    // Three rows were damaged: a machine, a script and a schedule.
    ASSERT_EQ(list.unreadable.size(), 3u);
    showNotices();
    ASSERT_FALSE(prompter.shown().empty());
    EXPECT_TRUE(prompter.texts().join(u'\n').contains(QStringLiteral("Schedule Beta cannot be read")));
    // Nothing was dropped from the schedule whose machine and script could not be read.
    const auto alpha = FindSchedule(QStringLiteral("Alpha"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(eventLines(*alpha), (QStringList{QStringLiteral("REG3/Daily"), QStringLiteral("REG1/Broken")}));
    // Deleting works by ID and does not need readable contents, so a damaged schedule can still be
    // removed.
    EXPECT_TRUE(DeleteSchedule(QStringLiteral("Beta")));
}

} // namespace
