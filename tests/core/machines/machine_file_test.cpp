/*
 * Checks the machine file through its public functions: machines are stored, found, updated,
 * renamed, copied and deleted by ID, and the stored rows are then read back. Several tests close
 * and reopen the file in between, so that the answers come from the table and not from a cached
 * machine. Failures are expected as exceptions, and after them the tests check that the busy flag
 * is released and the other rows are unchanged. Damaged or unknown content is put in as raw rows,
 * past the normal store.
 */
#include "core/machines/machine_file.h"

#include "core/machines/machine.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "core/storage/object_stream.h"
#include "platform/db/errors.h"
#include "tests/core/machines/machine_fixture.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using machinetest::makeMachine;

class tMachineFileTest : public machinetest::MachineFileTest
{
protected:
    // Closes the machine unit and the object database, as at the end of the program, and opens
    // them again on the same data folder.
    static void reopen()
    {
        CloseMachineFile();
        // Proves that closing the machine file really let go of the database; otherwise the reopen
        // would just reuse the open one. A failed ASSERT here leaves only this function, and the
        // calling test goes on.
        ASSERT_EQ(settings::ObjectDatabase(), nullptr);
        (void)OpenMachineFile();
    }
};

TEST_F(tMachineFileTest, MachinesRoundTripByIdThroughAReopen)
{
    // Stored as B, A, C, yet ReadMachineIds below answers A, B, C: the list is ordered by ID, not
    // by time of storing.
    store(*makeMachine(QStringLiteral("B"), 2));
    store(*makeMachine(QStringLiteral("A"), 1));
    std::unique_ptr<tMachine> c = makeMachine(QStringLiteral("C"), 3);
    // Changes something deep inside the model, to show that the program sets are stored along with
    // the machine's own fields.
    c->Ecr()->Prg(1)->SetPrgId(QStringLiteral("Other"));
    store(*c);
    reopen();

    const std::unique_ptr<tMachine> found = FindMachine(QStringLiteral("C"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->StoreNumber(), 3);
    EXPECT_EQ(found->CommPort(), QStringLiteral("Direct to COM1"));
    EXPECT_EQ(found->Phone(), QStringLiteral("(518)555-1212"));
    EXPECT_EQ(found->SwitchType(), QStringLiteral("4 Port"));
    ASSERT_NE(found->Ecr(), nullptr);
    EXPECT_EQ(found->Ecr()->ClassName(), "tEcrTest");
    EXPECT_EQ(found->Ecr()->Prg(1)->PrgId(), QStringLiteral("Other"));
    EXPECT_EQ(FindMachine(QStringLiteral("A"))->StoreNumber(), 1);
    // An unknown ID gives a null pointer, not an exception.
    EXPECT_EQ(FindMachine(QStringLiteral("D")), nullptr);

    const MachineIdList list = ReadMachineIds(file());
    EXPECT_EQ(list.ids, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_TRUE(list.unreadable.empty());
}

TEST_F(tMachineFileTest, EmptyTableFindsNothing)
{
    EXPECT_TRUE(file().IsEmpty());
    EXPECT_EQ(FindMachine(QStringLiteral("A")), nullptr);
    // An empty ID is looked up like any other and simply matches nothing.
    EXPECT_EQ(FindMachine(QString()), nullptr);
    EXPECT_TRUE(ReadMachineIds(file()).ids.isEmpty());
}

TEST_F(tMachineFileTest, EveryFindIsAFreshCopyAndTheIdMatchesExactly)
{
    store(*makeMachine(QStringLiteral("Reg"), 5));
    const std::unique_ptr<tMachine> first = FindMachine(QStringLiteral("Reg"));
    const std::unique_ptr<tMachine> second = FindMachine(QStringLiteral("Reg"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->Ecr(), second->Ecr());
    // Changes only this copy. As Update is not called, the next find must still answer 5; a 99
    // would mean that callers share the cached object.
    first->SetStoreNumber(99);
    EXPECT_EQ(FindMachine(QStringLiteral("Reg"))->StoreNumber(), 5);
    // Another letter case is another ID: the cached machine does not answer for it.
    EXPECT_EQ(FindMachine(QStringLiteral("REG")), nullptr);
}

TEST_F(tMachineFileTest, DefaultProgramSetsTakeTheMachinesProgramId)
{
    std::unique_ptr<tMachine> machine = makeMachine(QStringLiteral("A"));
    machine->Ecr()->Prg(1)->SetPrgId(QString());                       // reads as "Default"
    machine->Ecr()->Prg(2)->SetPrgId(QStringLiteral("Weekend"));
    store(*machine);
    const std::unique_ptr<tMachine> found = FindMachine(QStringLiteral("A"));
    // The first set has no ID of its own, so it answers with the machine's program ID, here STORE.
    // The second was given a name and keeps it.
    EXPECT_EQ(found->Ecr()->Prg(1)->GetPrgId(), QStringLiteral("STORE"));
    EXPECT_EQ(found->Ecr()->Prg(2)->GetPrgId(), QStringLiteral("Weekend"));
}

TEST_F(tMachineFileTest, UpdateWritesOverTheMachineWithItsId)
{
    store(*makeMachine(QStringLiteral("A"), 1));
    store(*makeMachine(QStringLiteral("B"), 2));
    std::unique_ptr<tMachine> a = FindMachine(QStringLiteral("A"));
    a->SetStoreNumber(10);
    // Update takes no file and no key: it finds its row by the machine's own ID. The record count
    // of 2 below shows that the row was overwritten and not added again.
    a->Update();
    reopen();
    EXPECT_EQ(FindMachine(QStringLiteral("A"))->StoreNumber(), 10);
    EXPECT_EQ(FindMachine(QStringLiteral("B"))->StoreNumber(), 2);
    EXPECT_EQ(file().RecordCount(), 2);
}

TEST_F(tMachineFileTest, MachinesAskedForInTurnAnswerWithTheirLatestWrite)
{
    // Sessions on many lines ask for their machines in turn: each answers as last written.
    for (int n = 1; n <= 3; ++n)
        store(*makeMachine(QStringLiteral("M%1").arg(n), n));
    // Asking for M1, M2 and M3 in turn means that each find wants a different machine from the one
    // before, so an outdated cached copy would show up.
    for (int round = 1; round <= 2; ++round) {
        for (int n = 1; n <= 3; ++n) {
            std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("M%1").arg(n));
            ASSERT_NE(machine, nullptr);
            // For M2, round 1 reads 2 and writes 20; round 2 must then read 20, which is 10 * 2.
            EXPECT_EQ(machine->StoreNumber(), round == 1 ? n : 10 * n);
            machine->SetStoreNumber(10 * n);
            machine->Update();
        }
    }
    ASSERT_TRUE(DeleteMachine(file(), QStringLiteral("M2")));
    EXPECT_EQ(FindMachine(QStringLiteral("M2")), nullptr);
    EXPECT_EQ(FindMachine(QStringLiteral("M3"))->StoreNumber(), 30);
}

TEST_F(tMachineFileTest, UpdateOfAMachineNoLongerStoredTouchesNoOtherRow)
{
    store(*makeMachine(QStringLiteral("A"), 1));
    store(*makeMachine(QStringLiteral("B"), 2));
    // This copy is taken before the delete, so it is a valid machine whose row no longer exists.
    std::unique_ptr<tMachine> a = FindMachine(QStringLiteral("A"));
    ASSERT_TRUE(DeleteMachine(file(), QStringLiteral("A")));
    // The cursor now stands on B, where a blind overwrite would land.
    a->SetStoreNumber(10);
    // Written out as try and catch because the message is checked as well as the type. FAIL is
    // reached only if Update returns normally.
    try {
        a->Update();
        FAIL() << "a deleted machine was written";
    } catch (const EMachineNotStored& e) {
        EXPECT_STREQ(e.what(), "Machine A does not exist");
    }
    // The exception must not leave the file marked busy, or the finds below would throw
    // EMachineFileBusy.
    EXPECT_FALSE(MachineFileBusy());
    EXPECT_EQ(file().RecordCount(), 1);
    EXPECT_EQ(FindMachine(QStringLiteral("A")), nullptr);
    const std::unique_ptr<tMachine> b = FindMachine(QStringLiteral("B"));
    EXPECT_EQ(b->MachineId(), QStringLiteral("B"));
    EXPECT_EQ(b->StoreNumber(), 2);

    // The list's edit: the stored row it meant to replace is gone.
    EXPECT_THROW(ReplaceMachine(file(), QStringLiteral("A"), *a), EMachineNotStored);
    EXPECT_EQ(FindMachine(QStringLiteral("B"))->StoreNumber(), 2);
}

TEST_F(tMachineFileTest, ReplaceMayRenameButNotOntoAnotherMachine)
{
    store(*makeMachine(QStringLiteral("A"), 1));
    store(*makeMachine(QStringLiteral("B"), 2));
    std::unique_ptr<tMachine> a = FindMachine(QStringLiteral("A"));
    a->SetMachineId(QStringLiteral("C"));
    // The ID of the row to replace is passed apart from the machine, so a machine with a different
    // ID renames the row: A becomes C and keeps store number 1.
    ReplaceMachine(file(), QStringLiteral("A"), *a);
    EXPECT_EQ(FindMachine(QStringLiteral("A")), nullptr);
    EXPECT_EQ(FindMachine(QStringLiteral("C"))->StoreNumber(), 1);

    a->SetMachineId(QStringLiteral("B"));
    // Row C would now take the ID B, which is in use. The key error must come before anything is
    // changed, so B still has 2 and C still has 1.
    EXPECT_THROW(ReplaceMachine(file(), QStringLiteral("C"), *a), db::DuplicateKey);
    EXPECT_FALSE(MachineFileBusy());
    EXPECT_EQ(FindMachine(QStringLiteral("B"))->StoreNumber(), 2);
    EXPECT_EQ(FindMachine(QStringLiteral("C"))->StoreNumber(), 1);
}

TEST_F(tMachineFileTest, AddingATakenIdChangesNothing)
{
    store(*makeMachine(QStringLiteral("A"), 1));
    // Storing only adds; it does not overwrite a machine with the same ID. The first machine's
    // store number stays 1.
    EXPECT_THROW(store(*makeMachine(QStringLiteral("A"), 2)), db::DuplicateKey);
    EXPECT_EQ(file().RecordCount(), 1);
    EXPECT_EQ(FindMachine(QStringLiteral("A"))->StoreNumber(), 1);
}

TEST_F(tMachineFileTest, DuplicateIsStoredApartFromItsOriginal)
{
    store(*makeMachine(QStringLiteral("A"), 1));
    const std::unique_ptr<tMachine> original = FindMachine(QStringLiteral("A"));
    std::unique_ptr<tMachine> copy = CloneAs(original.get());
    // The copy needs its own ID before it is stored, since the original still holds A and a second
    // A is refused as a duplicate key.
    copy->SetMachineId(QStringLiteral("A2"));
    copy->SetStoreNumber(2);
    store(*copy);
    EXPECT_EQ(FindMachine(QStringLiteral("A"))->StoreNumber(), 1);
    const std::unique_ptr<tMachine> found = FindMachine(QStringLiteral("A2"));
    EXPECT_EQ(found->StoreNumber(), 2);
    // The clone carries its register model along, not just the plain fields.
    EXPECT_EQ(found->Ecr()->ClassName(), "tEcrTest");
}

TEST_F(tMachineFileTest, DeletedMachineIsNotFoundFromTheCache)
{
    store(*makeMachine(QStringLiteral("A")));
    ASSERT_NE(FindMachine(QStringLiteral("A")), nullptr); // now cached
    EXPECT_TRUE(DeleteMachine(file(), QStringLiteral("A")));
    EXPECT_EQ(FindMachine(QStringLiteral("A")), nullptr);
    // Deleting an ID that is not there answers false and does not throw.
    EXPECT_FALSE(DeleteMachine(file(), QStringLiteral("A")));
}

TEST_F(tMachineFileTest, BusyFileRefusesASecondUserAndIsReleasedOnEveryPath)
{
    store(*makeMachine(QStringLiteral("A")));
    {
        // Holds the flag until the end of this block, standing in for an operation under way. The
        // flag is not a lock that waits: a second user is turned away at once with an exception.
        MachineFileBusyGuard busy;
        EXPECT_TRUE(MachineFileBusy());
        EXPECT_THROW(FindMachine(QStringLiteral("A")), EMachineFileBusy);
        EXPECT_THROW(FindMachine(QStringLiteral("A"))->Update(), EMachineFileBusy);
        // The refused call did not release the holder's flag.
        EXPECT_TRUE(MachineFileBusy());
    }
    EXPECT_FALSE(MachineFileBusy());

    // A failure inside an operation releases the flag too.
    storeRawRow(QStringLiteral("BAD"), machinetest::machineStreamWithCurrency(QStringLiteral("BAD"), 300));
    // The raw row holds a currency of 300, which fails the range check while the machine is being
    // read, so the error arises in the middle of the find.
    EXPECT_THROW(FindMachine(QStringLiteral("BAD")), ERangeError);
    EXPECT_FALSE(MachineFileBusy());
    // The bad row has no lasting effect: a sound machine can be found straight afterwards.
    EXPECT_NE(FindMachine(QStringLiteral("A")), nullptr);
}

TEST_F(tMachineFileTest, UnreadableMachineIsListedReportedAndLeftInPlace)
{
    store(*makeMachine(QStringLiteral("A")));
    storeRawRow(QStringLiteral("BAD"), machinetest::machineStreamWithCurrency(QStringLiteral("BAD"), 300));
    store(*makeMachine(QStringLiteral("C")));

    const MachineIdList list = ReadMachineIds(file());
    // BAD is in both lists: it keeps its place among the IDs, so a user can still see and delete
    // it, and appears again in unreadable with the reason.
    EXPECT_EQ(list.ids, (QStringList{QStringLiteral("A"), QStringLiteral("BAD"), QStringLiteral("C")}));
    ASSERT_EQ(list.unreadable.size(), 1u);
    EXPECT_EQ(list.unreadable[0].machineId, QStringLiteral("BAD"));
    EXPECT_EQ(list.unreadable[0].reason, QStringLiteral("Range check error"));
    EXPECT_EQ(file().RecordCount(), 3);

    // Writing another machine never lands on it; deleting it by name does.
    std::unique_ptr<tMachine> bad = makeMachine(QStringLiteral("BAD"));
    // This machine is sound, but the stored row with its ID is not. Update runs into the damaged
    // row and throws, so the row is not replaced.
    EXPECT_THROW(bad->Update(), ERangeError);
    EXPECT_EQ(file().RecordCount(), 3);
    // Deleting works by ID alone and does not need the machine to be readable.
    EXPECT_TRUE(DeleteMachine(file(), QStringLiteral("BAD")));
    EXPECT_EQ(ReadMachineIds(file()).ids, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
}

TEST_F(tMachineFileTest, DamagedFirstMachineDoesNotKeepTheOthersAway)
{
    // A sorts first, so the damaged row is the one at the start of the file, where merely opening
    // it could fail.
    storeRawRow(QStringLiteral("A"), machinetest::machineStreamWithCurrency(QStringLiteral("A"), 300));
    store(*makeMachine(QStringLiteral("B"), 2));
    store(*makeMachine(QStringLiteral("C"), 3));
    ASSERT_NO_THROW(reopen());

    std::unique_ptr<tMachine> b = FindMachine(QStringLiteral("B"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->StoreNumber(), 2);
    const MachineIdList list = ReadMachineIds(file());
    EXPECT_EQ(list.ids, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    ASSERT_EQ(list.unreadable.size(), 1u);
    EXPECT_EQ(list.unreadable[0].machineId, QStringLiteral("A"));

    EXPECT_TRUE(DeleteMachine(file(), QStringLiteral("A")));
    reopen();
    EXPECT_EQ(ReadMachineIds(file()).ids, (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    // Once the damaged row is deleted its ID is free, and a sound machine can take it without a
    // duplicate key.
    store(*makeMachine(QStringLiteral("A"), 1));
    EXPECT_EQ(FindMachine(QStringLiteral("A"))->StoreNumber(), 1);
}

TEST_F(tMachineFileTest, MachineWithUnreadableModelKeepsItsStoredModelWhenUpdated)
{
    const QByteArray stored = machinetest::machineStreamWithUnknownModel(QStringLiteral("OLD"));
    storeRawRow(QStringLiteral("OLD"), stored);
    std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("OLD"));
    // An unknown model is milder than a damaged field: the machine is found and usable, and only
    // ModelUnreadable tells that its model could not be built.
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(machine->ModelUnreadable());

    machine->SetStoreNumber(44);
    machine->Update();
    reopen();
    const std::unique_ptr<tMachine> back = FindMachine(QStringLiteral("OLD"));
    EXPECT_EQ(back->StoreNumber(), 44);
    EXPECT_TRUE(back->ModelUnreadable());
    // The flag alone would not prove that the model's data survived. Writing the machine out again
    // shows that its stream still ends with the same record, byte for byte, after an update that
    // changed only the store number.
    TObjectStream stream;
    stream.WriteObject(back.get());
    EXPECT_TRUE(stream.Data().endsWith(machinetest::unknownModelRecord()));
}

TEST_F(tMachineFileTest, MissingTableIsCreatedOnFirstUse)
{
    EXPECT_NE(MachineFile(), nullptr);
    // The open machine file counts as one user of the object database. Closing it brings the count
    // back to 0 and clears the MachineFile pointer.
    EXPECT_EQ(settings::ObjectDatabaseUsers(), 1);
    CloseMachineFile();
    EXPECT_EQ(MachineFile(), nullptr);
    EXPECT_EQ(settings::ObjectDatabaseUsers(), 0);
    // Opens the file again after the close; no machine was stored in this test, so it must be open
    // and empty.
    InitMachineFile();
    EXPECT_TRUE(MachineFile()->IsOpen());
    EXPECT_TRUE(MachineFile()->IsEmpty());
}

} // namespace
