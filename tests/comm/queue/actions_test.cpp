/*
 * Covers the actions a queue carries out on a machine: how they are written to and read from an
 * object stream, how they name themselves, and how the user picks one. The stream holds the model
 * and the chosen program or report but does not decide the machine; an ActnMachineScope open
 * during the read names it, and the action attaches to that machine if it can be found. The
 * selection tests replace both the dialog and the program or report chooser with scripted answers.
 */
#include "comm/queue/actions.h"

#include "comm/queue/action_select_form.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/object_stream.h"
#include "tests/comm/queue/queue_fixture.h"

#include <QListWidget>

namespace {

using queuetest::QueueTest;

class ActionTest : public QueueTest
{
protected:
    void SetUp() override
    {
        QueueTest::SetUp();
        // The machine that the tests look up with FindMachine and name in their scopes.
        addMachine(QStringLiteral("M1"), QStringLiteral("Direct to COM1"));
    }
};

TEST_F(ActionTest, ReportActionStreamHasItsStoredLayout)
{
    tEcrTest ecr;
    auto actn = tActn::Create<tActnRpt>(nullptr, ecr);
    TObjectStream stream;
    stream.WriteObject(actn.get());
    // "TPF0", class name, version 1, ModelName "T1", model class "tEcrTest", then a nil report.
    const QByteArray expected = QByteArray("TPF0\x06\x08tActnRpt\x01\x00", 16) + QByteArray("\x06\x02T1", 4)
                                + QByteArray("\x06\x08tEcrTest", 10) + QByteArray("TPF0\x06\x0b*NilObject*", 17);
    // Sizes are passed with the literals because the first one holds a zero byte, which would
    // otherwise end it early. The byte before each name is its length: 8 for tActnRpt, 2 for T1,
    // 11 for *NilObject*. Comparing as hex keeps a failure readable.
    EXPECT_EQ(stream.Data().toHex(' '), expected.toHex(' '));
}

TEST_F(ActionTest, StoredSendActionAttachesToTheNamedMachine)
{
    const std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("M1"));
    auto actn = tActn::Create<tActnPrgSnd>(machine.get(), *machine->Ecr());
    actn->SetPrg(machine->Ecr()->Prg(1));
    // Set to a value other than the default, so that the read below can show it was not carried
    // over.
    actn->RunOptions.AutoExport = true;
    ASSERT_TRUE(actn->IsAttached());
    EXPECT_EQ(actn->DispTitle(), QStringLiteral("PROGRAM SEND - Items"));

    TObjectStream stream;
    stream.WriteObject(actn.get());

    {
        ActnMachineScope scope(QStringLiteral("M1"));
        // The same stream is read twice, so each read has to start from the beginning.
        stream.Rewind();
        const auto read = stream.ReadObjectAs<tActnPrgSnd>();
        ASSERT_NE(read->Machine(), nullptr);
        EXPECT_EQ(read->Machine()->MachineId(), QStringLiteral("M1"));
        EXPECT_TRUE(read->IsAttached());
        // The program belongs to the machine found during the read, not to the one the action was
        // written from.
        EXPECT_EQ(read->Prg()->Owner(), read->Machine()->Ecr());
        EXPECT_EQ(read->ModelName, QStringLiteral("T1"));
        EXPECT_EQ(read->EcrClass, &tEcrTest::StaticClass());
        EXPECT_EQ(read->RunOptions, ActnRunOptions{}); // run options are not stored
    }
    {
        // An unknown machine does not make the read fail: the action comes back detached, yet
        // still knows its title.
        ActnMachineScope scope(QStringLiteral("GONE"));
        stream.Rewind();
        const auto read = stream.ReadObjectAs<tActnPrgSnd>();
        EXPECT_EQ(read->Machine(), nullptr);
        EXPECT_FALSE(read->IsAttached());
        EXPECT_EQ(read->DispTitle(), QStringLiteral("PROGRAM SEND - Items"));
    }
}

TEST_F(ActionTest, DisplayTitles)
{
    tEcrTest ecr;
    // Fills the program and report lists, from which Rpt(1) is taken below.
    ecr.BuildLists();
    auto rpt = tActn::Create<tActnRpt>(nullptr, ecr);
    EXPECT_EQ(rpt->DispTitle(), QStringLiteral("REPORT POLL"));
    rpt->SetRpt(ecr.Rpt(1));
    EXPECT_EQ(rpt->DispTitle(), QStringLiteral("REPORT POLL - Sales"));
    EXPECT_EQ(tActn::Create<tActnPrgRec>(nullptr, ecr)->DispTitle(), QStringLiteral("PROGRAM RECEIVE"));
    EXPECT_EQ(tActn::Create<tActn>(nullptr, ecr)->DispTitle(), QStringLiteral("UNDEFINED"));
}

TEST_F(ActionTest, ActionMachineScopeRefusesNestingAndReleasesOnThrow)
{
    // The refused inner scope must leave the outer one in force. The second exception then unwinds
    // the outer scope, and its destructor has to free the machine name.
    try {
        ActnMachineScope outer(QStringLiteral("M1"));
        EXPECT_THROW(ActnMachineScope inner(QStringLiteral("M2")), EQueueBusy);
        throw std::runtime_error("fails inside the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(ActnMachineBusy().isBusy());
    EXPECT_NO_THROW(ActnMachineScope again(QStringLiteral("M1")));
}

// How the user answers the "Select Action" dialog: click a line (or close it), and what the
// program selector then answers.
struct SelectCase
{
    const char* name;
    // Counts the dialog's lines from 0: send, receive, report.
    int clickedRow; // -1: the dialog is closed
    // An empty optional means that the chooser is cancelled.
    std::optional<QString> program;
    std::optional<QString> report;
    const char* expectedTitle; // nullptr: no action
};

class SelectActnTest : public ActionTest, public ::testing::WithParamInterface<SelectCase>
{
};

TEST_P(SelectActnTest, YieldsTheEditedActionOrNone)
{
    const SelectCase& c = GetParam();
    FakeChooser chooser;
    chooser.programAnswer = c.program;
    chooser.reportAnswer = c.report;
    QStringList offered;
    // Collects the offered lines while the dialog exists, since they are compared only after it
    // has gone.
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        auto& select = dynamic_cast<TfmActnSelect&>(dialog);
        EXPECT_EQ(select.windowTitle(), QStringLiteral("Select Action"));
        for (int i = 0; i < select.lbActn()->count(); ++i)
            offered.append(select.lbActn()->item(i)->text());
        // With -1 nothing is clicked, and result() is still the value of a dialog that was never
        // accepted.
        if (c.clickedRow >= 0)
            select.lbActnClick(c.clickedRow);
        return select.result();
    });

    const std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("M1"));
    std::unique_ptr<tActn> actn;
    tActn::SelectActn(machine.get(), actn, *machine->Ecr());

    // Checked before the early return, so the cases that end without an action cover the offered
    // lines too.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("PROGRAM SEND"), QStringLiteral("PROGRAM RECEIVE"),
                                    QStringLiteral("REPORT POLL")}));
    if (c.expectedTitle == nullptr) {
        EXPECT_EQ(actn, nullptr);
        return;
    }
    ASSERT_NE(actn, nullptr);
    EXPECT_EQ(actn->DispTitle(), QString::fromLatin1(c.expectedTitle));
    // The copy handed back belongs to the machine the choice was made for.
    ASSERT_NE(actn->Machine(), nullptr);
    EXPECT_EQ(actn->Machine()->MachineId(), QStringLiteral("M1"));
    EXPECT_TRUE(actn->IsAttached());
}

// For ReceivePicked, row 1 chooses PROGRAM RECEIVE and the chooser answers Flags, which gives
// "PROGRAM RECEIVE - Flags".
INSTANTIATE_TEST_SUITE_P(
    Choices, SelectActnTest,
    ::testing::Values(SelectCase{"DialogClosed", -1, {}, {}, nullptr},
                      SelectCase{"ProgramChoiceCancelled", 0, std::nullopt, {}, nullptr},
                      SelectCase{"SendPicked", 0, QStringLiteral("Items"), {}, "PROGRAM SEND - Items"},
                      SelectCase{"ReceivePicked", 1, QStringLiteral("Flags"), {}, "PROGRAM RECEIVE - Flags"},
                      SelectCase{"ReportPicked", 2, {}, QStringLiteral("Sales"), "REPORT POLL - Sales"}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, GivenActionIsDroppedWhenItsNewChoiceIsCancelled)
{
    FakeChooser chooser; // answers every choice with Cancel
    const std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("M1"));
    std::unique_ptr<tActn> actn = reportAction(QStringLiteral("M1"));
    // The pointer goes in holding a report action and comes out empty. A caller who wants to keep
    // the old action on Cancel must hold a copy of its own.
    tActn::SelectActn(machine.get(), actn, *machine->Ecr());
    EXPECT_EQ(actn, nullptr);
}

} // namespace
