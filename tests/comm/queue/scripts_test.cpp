#include "comm/queue/scripts.h"

#include "comm/queue/action_select_form.h"
#include "comm/queue/busy_flag.h"
#include "comm/queue/history.h"
#include "comm/queue/script_forms.h"
#include "comm/queue/script_listing.h"
#include "core/storage/containers.h"
#include "core/storage/object_stream.h"
#include "core/storage/storage_error.h"
#include "platform/report/report.h"
#include "tests/comm/queue/queue_fixture.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <utility>
#include <vector>

namespace {

using queuetest::FakeStarter;
using queuetest::QueueTest;

using testsupport::kCom1;

class ScriptTest : public QueueTest
{
protected:
    // The base set-up comes first because it ensures the Qt application exists. M1 must be stored
    // before FindMachine can load it.
    void SetUp() override
    {
        QueueTest::SetUp();
        addMachine(QStringLiteral("M1"), kCom1);
        machine = FindMachine(QStringLiteral("M1"));
        // The base TearDown clears this id, so it is set again for every test.
        SetScrptMachineId(QStringLiteral("M1"));
    }

    // A script of the test model with `reports` report actions and one receive action.
    std::unique_ptr<tScrpt> makeScript(const QString& id, int reports = 2)
    {
        // With the default of two reports the script holds three actions, the receive action last;
        // with `reports` at 0 it holds just the receive action.
        auto script = tScrpt::Create(machine->Ecr());
        script->ScrptID = id;
        for (int i = 0; i < reports; ++i)
            script->AddAction(reportAction(QStringLiteral("M1")));
        auto rec = tActn::Create<tActnPrgRec>(machine.get(), *machine->Ecr());
        rec->SetPrg(machine->Ecr()->Prg(2));
        script->AddAction(std::move(rec));
        return script;
    }

    static QStringList titles(const tScrpt& script)
    {
        QStringList list;
        // Actions are numbered from 1 up to and including ActionCount().
        for (qint32 i = 1; i <= script.ActionCount(); ++i)
            list.append(script.Action(i)->DispTitle());
        return list;
    }

    // Forms and actions are handed raw pointers to this object. As a fixture member it outlives
    // the locals of a test body.
    std::unique_ptr<tMachine> machine;
};

TEST_F(ScriptTest, ScriptsRoundTripThroughTheirTableAndReopen)
{
    AddScript(*makeScript(QStringLiteral("Nightly")));
    AddScript(*makeScript(QStringLiteral("Morning"), 0));
    // Closing both files makes the reads below open the tables again instead of using what is
    // already open.
    CloseScriptFile();
    settings::ObjectDatabaseUsers() = 0;
    CloseMachineFile();

    // The ids come back sorted, not in the order they were added. A null model lists the scripts
    // of every model, while another model's filter finds none.
    EXPECT_EQ(ListScriptIds(nullptr).ids, (QStringList{QStringLiteral("Morning"), QStringLiteral("Nightly")}));
    tEcrTestRomsA otherModel;
    EXPECT_TRUE(ListScriptIds(&otherModel).ids.isEmpty());

    const auto script = FindScript(QStringLiteral("Nightly"));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->EcrClass, &tEcrTest::StaticClass());
    EXPECT_EQ(titles(*script), (QStringList{QStringLiteral("REPORT POLL - Sales"), QStringLiteral("REPORT POLL - Sales"),
                                            QStringLiteral("PROGRAM RECEIVE - Flags")}));
    // The reloaded action is already attached, without any step by the caller.
    EXPECT_TRUE(script->Action(3)->IsAttached());
    EXPECT_EQ(FindScript(QStringLiteral("Missing")), nullptr);

    auto renamed = makeScript(QStringLiteral("Evening"), 1);
    // The first argument is the id to look up, and the new script brings its own id. Replacing
    // therefore also renames: Nightly disappears and Evening takes its place.
    EXPECT_TRUE(ReplaceScript(QStringLiteral("Nightly"), *renamed));
    EXPECT_EQ(ListScriptIds(nullptr).ids, (QStringList{QStringLiteral("Evening"), QStringLiteral("Morning")}));
    EXPECT_TRUE(DeleteScript(QStringLiteral("Morning")));
    // Deleting an id that is no longer stored reports false and does not throw.
    EXPECT_FALSE(DeleteScript(QStringLiteral("Morning")));
}

TEST_F(ScriptTest, DamagedScriptIsReportedAndKept)
{
    AddScript(*makeScript(QStringLiteral("Good")));
    AddScript(*makeScript(QStringLiteral("Broken")));
    damageRow(QStringLiteral("Scripts"), QStringLiteral("ScrptId"), QStringLiteral("Broken"));
    // Opened again with the damaged script as its first row.
    CloseScriptFile();

    testsupport::ScriptedPrompter prompter;
    // Two answers are queued because the listing and the later FindScript are each expected to
    // raise a warning.
    prompter.expect(ui::MessageKind::Warning, ui::Button::Ok).expect(ui::MessageKind::Warning, ui::Button::Ok);
    const ScriptIdList list = ListScriptIds(machine->Ecr());
    EXPECT_TRUE(prompter.shown().empty()) << "shown while the script list was held";
    // The notices are posted events, so they appear only once the event loop is given a turn,
    // after the list has been released.
    showNotices();
    // The damaged script stays in the id list and is also named in `unreadable`, so it can still
    // be picked for deletion.
    EXPECT_EQ(list.ids, (QStringList{QStringLiteral("Broken"), QStringLiteral("Good")}));
    ASSERT_EQ(list.unreadable.size(), 1u);
    EXPECT_EQ(list.unreadable[0].scrptId, QStringLiteral("Broken"));
    EXPECT_EQ(FindScript(QStringLiteral("Broken")), nullptr);
    showNotices();
    // Stops the test here if a notice is missing, since the next line indexes the second one.
    ASSERT_EQ(prompter.shown().size(), 2u);
    EXPECT_TRUE(prompter.shown()[1].text.startsWith(QStringLiteral("Script Broken cannot be read")));
    // Still stored: the user deletes it by name.
    EXPECT_TRUE(DeleteScript(QStringLiteral("Broken")));
    EXPECT_NE(FindScript(QStringLiteral("Good")), nullptr);
}

// An action list holds actions only. A stored script whose list holds a script or a history
// event is damaged, refused as such (not as a busy queue), and leaves the action machine free.
TEST_F(ScriptTest, AScriptOrEventInsideAnActionListIsDamaged)
{
    // Factories rather than objects, because the list takes ownership of what it is given and each
    // round needs a new one.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<TObject>()>>> inside{
        {"script", [&] { return makeScript(QStringLiteral("Inner"), 1); }},
        {"history event", [] { return std::make_unique<tHistoryEvent>(); }},
    };
    for (const auto& [name, make] : inside) {
        SCOPED_TRACE(name);
        // The element class is TObject, which lets this list accept items that are not actions.
        auto list = std::make_unique<TArray>(&TObject::StaticClass(), &CompareActns, 1, 1);
        list->AddOwned(make());
        tScrpt outer;
        outer.ScrptID = QStringLiteral("Outer");
        outer.SetActions(std::move(list));
        TObjectStream written;
        // Writing raises no error; the wrong element is detected when the stream is read back.
        written.WriteObject(&outer);

        TObjectStream damaged(written.Data());
        EXPECT_THROW(damaged.ReadObject(), EInvalidObjectType);
        // The busy flag has to be released even though the read ended in an exception; otherwise
        // later reads would find the queue busy.
        EXPECT_FALSE(ActnMachineBusy().isBusy());
        TObjectStream sound;
        sound.WriteObject(makeScript(QStringLiteral("Next")).get());
        TObjectStream again(sound.Data());
        // A sound script read straight after the failure shows that nothing was left behind.
        EXPECT_NE(again.ReadObjectAs<tScrpt>(), nullptr);
    }
}

TEST_F(ScriptTest, RunQueuesOneEventPerActionAndCountsTheirReports)
{
    // Replaces the global session starter until the end of the test, so Execute starts no real
    // session.
    FakeStarter starter;
    auto script = makeScript(QStringLiteral("Nightly"));
    std::vector<std::pair<EventResult, int>> reports;
    ActnRunOptions options{true, true, 2, QStringLiteral("/tmp/Sales.txt")};
    script->Execute(*machine, options, [&](EventResult r, int count) { reports.emplace_back(r, count); }, true,
                    QStringLiteral("Sched1"));
    script.reset(); // the run's reports do not need the script object

    tHistory& history = *GlobalHistory();
    // Events come back in action order, so index 2 is the receive action.
    const auto events = history.ListPortEvents(kCom1);
    ASSERT_EQ(events.size(), 3u);
    for (const auto& event : events) {
        EXPECT_EQ(event->ScriptId, QStringLiteral("Nightly"));
        EXPECT_EQ(event->MachId, QStringLiteral("M1"));
        EXPECT_EQ(event->SchedId, QStringLiteral("Sched1"));
        EXPECT_TRUE(event->Calendar);
        EXPECT_EQ(event->Actn()->RunOptions, options);
    }
    EXPECT_EQ(events[2]->Actn()->ClassName(), QByteArray("tActnPrgRec"));
    // The port was started once, on the first event.
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].hisEvId, events[0]->HisEvId);

    // No session runs here, so the test reports the outcomes itself. The count rises with each
    // finished event whatever its result: the failed third one still arrives as 3.
    events[0]->CallBack(EventResult::Succeeded);
    events[1]->CallBack(EventResult::Succeeded);
    events[2]->CallBack(EventResult::Failed);
    EXPECT_EQ(reports, (std::vector<std::pair<EventResult, int>>{
                           {EventResult::Succeeded, 1}, {EventResult::Succeeded, 2}, {EventResult::Failed, 3}}));
}

TEST_F(ScriptTest, RunWithoutCallbackQueuesEventsWithout)
{
    FakeStarter starter;
    // The second pair of braces is an empty callback, which must leave each event's Callback empty
    // too. The script is a temporary, gone before the events are examined.
    makeScript(QStringLiteral("Quiet"), 1)->Execute(*machine, {}, {}, false, QStringLiteral("User"));
    for (const auto& event : GlobalHistory()->ListPortEvents(kCom1))
        EXPECT_FALSE(event->Callback);
}

// What Accept on "Script Maintenance" does with the form as the user left it.
struct AcceptCase
{
    // Becomes the last part of the test name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* id;
    bool removeActions;
    const char* message; // nullptr: accepted
    // Used only when a message is expected.
    ui::MessageKind kind = ui::MessageKind::Information;
};

// TEST_P needs the parameter interface; ScriptTest adds the stored machine and makeScript.
class ScriptMaintAcceptTest : public ScriptTest, public ::testing::WithParamInterface<AcceptCase>
{
};

TEST_P(ScriptMaintAcceptTest, RefusesWhatCannotBeSaved)
{
    const AcceptCase& c = GetParam();
    // "Taken" is stored while "Mine" exists only in memory, so one id collides and the other does
    // not.
    AddScript(*makeScript(QStringLiteral("Taken")));
    auto script = makeScript(QStringLiteral("Mine"));
    TfrmScrptMaint form(*script, machine.get());
    EXPECT_EQ(form.edEcrType()->text(), QStringLiteral("Testmaker, T1, ROM UNDEFINED"));
    form.edScrptId()->setText(QString::fromLatin1(c.id));
    if (c.removeActions) {
        // DeleteActionClick removes the selected line, so row 0 is selected again before each of
        // the three deletions.
        while (form.lbActns()->count() > 0) {
            form.lbActns()->setCurrentRow(0);
            form.DeleteActionClick();
        }
    }
    testsupport::ScriptedPrompter prompter;
    if (c.message != nullptr)
        prompter.expect(c.kind, QString::fromLatin1(c.message), ui::Button::Ok);
    form.AcceptClick();
    EXPECT_EQ(form.result() == QDialog::Accepted, c.message == nullptr);
    // The typed id reaches the script only when the form is accepted; a refusal leaves "Mine" in
    // place.
    EXPECT_EQ(script->ScrptID, c.message == nullptr ? QString::fromLatin1(c.id) : QStringLiteral("Mine"));
}

// Two cases are accepted and three refused. Keeping the script's own id does not count as a
// duplicate, and the empty id is the one case answered with a warning.
INSTANTIATE_TEST_SUITE_P(
    Forms, ScriptMaintAcceptTest,
    ::testing::Values(
        AcceptCase{"Saved", "Renamed", false, nullptr}, AcceptCase{"OwnIdKept", "Mine", false, nullptr},
        AcceptCase{"NoActions", "Mine", true,
                   "This script contains no actions.  You can not save a script with no actions.  If you wish to "
                   "delete this script, please click Cancel and delete the script from the script list window."},
        AcceptCase{"EmptyId", "", false, "Script ID required", ui::MessageKind::Warning},
        AcceptCase{"IdOfAnother", "Taken", false, "This Script Id is already in use."}),
    [](const ::testing::TestParamInfo<AcceptCase>& info) { return std::string(info.param.name); });

// The lines go from report, receive to receive, report; then a send is inserted between them, and
// deleting the last line leaves receive, send.
TEST_F(ScriptTest, MaintenanceMovesAddsAndDeletesActions)
{
    auto script = makeScript(QStringLiteral("Mine"), 1); // report, receive
    TfrmScrptMaint form(*script, machine.get());
    form.lbActns()->setCurrentRow(1);
    form.UpDown1Click(true);
    EXPECT_EQ(form.lbActns()->currentRow(), 0);
    form.UpDown1Click(true); // at the top: nothing
    EXPECT_EQ(form.lbActns()->item(0)->text(), QStringLiteral("PROGRAM RECEIVE - Flags"));

    // Add Action: the dialog offers the kinds; a send is picked, then the next send is cancelled.
    FakeChooser chooser;
    chooser.programAnswer = QStringLiteral("Items");
    int dialogs = 0;
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        ++dialogs;
        // The reference cast throws if a different dialog is opened, so the test cannot continue
        // with the wrong form.
        auto& select = dynamic_cast<TfmActnSelect&>(dialog);
        // The click uses the program answer "Items" at once, so the answer may be cleared only
        // afterwards.
        select.lbActnClick(0);
        chooser.programAnswer.reset(); // the follow-up choice is cancelled
        return select.result();
    });
    form.AddActionClick(); // inserted after the selected first line, the selection staying
    // The cancelled second choice does not open the dialog again and adds no further line.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(form.lbActns()->currentRow(), 0);
    EXPECT_EQ(form.lbActns()->item(1)->text(), QStringLiteral("PROGRAM SEND - Items"));

    form.lbActns()->setCurrentRow(2);
    form.DeleteActionClick(); // the last line: the selection moves to the new last line
    EXPECT_EQ(form.lbActns()->currentRow(), 1);

    form.AcceptClick();
    // Checks the script itself, not the list box, to show that Accept carried the edited order
    // over.
    EXPECT_EQ(titles(*script), (QStringList{QStringLiteral("PROGRAM RECEIVE - Flags"), QStringLiteral("PROGRAM SEND - Items")}));
}

TEST_F(ScriptTest, ScriptListDuplicatesAndSelects)
{
    AddScript(*makeScript(QStringLiteral("Taken")));
    TfmScrptSelct list(false, machine->Ecr(), machine.get());
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Script List"));
    EXPECT_EQ(list.listedIds(), QStringList{QStringLiteral("Taken")});

    // A placeholder that differs from the expected empty text, so a dialog that never opened
    // cannot pass for one offering an empty id.
    QString offeredId = QStringLiteral("(not shown)");
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmScrptMaint&>(dialog);
        offeredId = form.edScrptId()->text();
        // An id must be typed in, because Accept refuses an empty one.
        form.edScrptId()->setText(QStringLiteral("Copy"));
        form.AcceptClick();
        return form.result();
    });
    list.ScrptList()->setCurrentRow(0);
    list.DuplicateClick();
    EXPECT_EQ(offeredId, QString()); // a duplicate starts with an empty Script ID
    EXPECT_EQ(list.listedIds(), (QStringList{QStringLiteral("Copy"), QStringLiteral("Taken")}));
    EXPECT_EQ(titles(*FindScript(QStringLiteral("Copy"))), titles(*FindScript(QStringLiteral("Taken"))));

    // Copy sorts before Taken, so row 0 is now the duplicate.
    list.ScrptList()->setCurrentRow(0);
    list.SelectClick();
    EXPECT_EQ(list.result(), QDialog::Accepted);
    const auto chosen = list.TakeResult();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->ScrptID, QStringLiteral("Copy"));
}

TEST_F(ScriptTest, MaintenanceOnlyListCannotSelect)
{
    // The first argument makes the list maintenance-only; the previous test passes false and can
    // select.
    TfmScrptSelct list(true, machine->Ecr(), machine.get());
    EXPECT_FALSE(list.btnSelect()->isEnabled());
}

TEST_F(ScriptTest, ListingCutsALongScript)
{
    auto script = makeScript(QStringLiteral("Long"), 60);
    // Sixty reports and the receive action make 61 actions. Fewer lines than that must come back,
    // the last one being the notice that events were left out.
    const QStringList lines = TQrScript::ActionLines(*script, 792);
    ASSERT_LT(lines.size(), 61);
    EXPECT_EQ(lines.last(), QStringLiteral("More Events Not Listed."));
    // Both actions fit within the same limit, so there are exactly two lines and no notice.
    EXPECT_EQ(TQrScript::ActionLines(*makeScript(QStringLiteral("Short"), 1), 792).size(), 2);

    // The listing is given ids rather than script objects, so the script is stored first.
    AddScript(*script);
    TQrScript listing({QStringLiteral("Long")});
    EXPECT_EQ(listing.report().title(), QStringLiteral("Script Listing"));
}

} // namespace
