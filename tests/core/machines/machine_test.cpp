/*
 * Checks how a tMachine and the model it owns survive a trip through the object stream. Most tests
 * set up a machine or take prepared bytes, pass them through streamOf and read, and compare the
 * fields or the whole byte string. Comparing bytes also covers what has no getter call here,
 * because a lost or reordered value changes the output. The suite setup registers the classes
 * first, since the stream names each object's class as text and reading has to turn that name back
 * into an object.
 */
#include "core/machines/machine.h"

#include "core/model/polls/all_polls.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/storage/object_stream.h"
#include "tests/core/machines/machine_fixture.h"
#include "tests/core/model/test_model.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

class tMachineTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not once per test. The registration is
    // process-wide state that the tests here share and do not undo.
    static void SetUpTestSuite()
    {
        registerTestModelClasses();
        registerMachineClasses();
    }

    // Writes through a plain pointer, so the machine stays with the caller. The bytes returned are
    // a full stream and can be handed straight to read.
    static QByteArray streamOf(const tMachine& machine)
    {
        TObjectStream stream;
        stream.WriteObject(&machine);
        return stream.Data();
    }

    // The object made from the bytes belongs to the caller. Tests that pass the result on
    // unchecked rely on the stream holding a tMachine.
    static std::unique_ptr<tMachine> read(const QByteArray& bytes)
    {
        TObjectStream stream(bytes);
        return stream.ReadObjectAs<tMachine>();
    }
};

QByteArray text(const QByteArray& bytes)
{
    // A string is stored as the byte 06, one length byte and then the characters. "REG1" becomes
    // 06 04 52 45 47 31. One length byte limits this helper to 255 characters, and the size counts
    // encoded bytes, not letters typed in the source.
    return QByteArray(1, '\x06') + char(bytes.size()) + bytes;
}

TEST_F(tMachineTest, NewMachineIsBlankWithoutModel)
{
    const tMachine machine;
    EXPECT_TRUE(machine.MachineId().isEmpty());
    EXPECT_TRUE(machine.CommPort().isEmpty());
    EXPECT_EQ(machine.BaudRate(), 0);
    EXPECT_EQ(machine.Currency(), 0);
    EXPECT_EQ(machine.Ecr(), nullptr);
    EXPECT_FALSE(machine.ModelUnreadable());
}

// Pins the stored format, so a change in field order or number width fails here even when writer
// and reader still agree with each other.
TEST_F(tMachineTest, StreamLayoutIsByteExact)
{
    tMachine machine;
    machine.SetMachineId(QStringLiteral("REG1"));
    machine.SetCommPort(QStringLiteral("Direct to COM1"));
    machine.SetBaudRate(9600);
    machine.SetROMVersion(QStringLiteral("R"));
    machine.SetStoreNumber(12);
    machine.SetMachineNumber(70000);
    machine.SetDialStr(QStringLiteral("5551234"));
    machine.SetProgramID(QStringLiteral("STORE"));
    machine.SetContact1(QStringLiteral("Zo\u00eb"));
    machine.SetContact2(QString());
    machine.SetSwitchNumber(-3);
    machine.SetAddress(QStringLiteral("1 Main St"));
    machine.SetState(QStringLiteral("NY"));
    machine.SetCity(QStringLiteral("Albany"));
    machine.SetCurrency(200);
    machine.SetZip(12207);
    machine.SetPhone(QStringLiteral("(518)555-1212"));
    machine.SetFax(QStringLiteral("(   )   -    "));
    machine.SetSwitchType(QStringLiteral("4 Port"));

    // Integers take the smallest signed width that holds them, low byte first, after a byte that
    // tells the width: 02 for one byte, 03 for two, 04 for four. 12 is 02 0C, but 200 exceeds 127
    // and needs 03 C8 00. 9600 is hex 2580, hence 80 25. The explicit lengths matter, because a
    // zero byte would otherwise end the literal. The text "Zoë" is three bytes, with EB for the
    // last letter. The closing *NilObject* stands for the model, which was never set.
    const QByteArray expected = QByteArray("TPF0") + text("tMachine") + QByteArray("\x01\x00", 2) //
                                + text("REG1") + text("Direct to COM1") + QByteArray("\x03\x80\x25", 3) // 9600
                                + text("R") + QByteArray("\x02\x0C", 2)                                 // 12
                                + QByteArray("\x04\x70\x11\x01\x00", 5)                                 // 70000
                                + text("5551234") + text("STORE") + text("Zo\xEB") + text("")           //
                                + QByteArray("\x02\xFD", 2)                                             // -3
                                + text("1 Main St") + text("NY") + text("Albany")                       //
                                + QByteArray("\x03\xC8\x00", 3)                                         // 200
                                + QByteArray("\x03\xAF\x2F", 3)                                         // 12207
                                + text("(518)555-1212") + text("(   )   -    ") + text("4 Port")        //
                                + QByteArray("TPF0") + text("*NilObject*");
    const QByteArray written = streamOf(machine);
    // Hex text makes a failure readable, because the differing byte shows up between spaces.
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));

    const std::unique_ptr<tMachine> back = read(written);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(streamOf(*back), written);
    EXPECT_EQ(back->Contact1(), QStringLiteral("Zo\u00eb"));
    EXPECT_EQ(back->Currency(), 200);
    EXPECT_EQ(back->Ecr(), nullptr);
}

TEST_F(tMachineTest, CopyCarriesModelAndProgramSets)
{
    const std::unique_ptr<tMachine> machine = machinetest::makeMachine(QStringLiteral("A"));
    // Changes the second set away from its created state, so a copy that merely built a fresh
    // model of the same class would fail below.
    machine->Ecr()->Prg(2)->SetPrgId(QStringLiteral("Other"));
    const std::unique_ptr<tMachine> copy = CloneAs(machine.get());
    ASSERT_NE(copy->Ecr(), nullptr);
    // The copy must own a separate model. Sharing the pointer would leave two machines owning one
    // object.
    EXPECT_NE(copy->Ecr(), machine->Ecr());
    EXPECT_EQ(copy->Ecr()->ClassName(), "tEcrTest");
    EXPECT_EQ(copy->Ecr()->PrgCount(), 2);
    EXPECT_EQ(copy->Ecr()->Prg(2)->PrgId(), QStringLiteral("Other"));
    EXPECT_EQ(streamOf(*copy), streamOf(*machine));
}

TEST_F(tMachineTest, APollFindsTheMachineOfItsModel)
{
    const std::unique_ptr<tMachine> machine = machinetest::makeMachine(QStringLiteral("Front"), 7);
    machine->SetMachineNumber(3);
    const auto copy = CloneAs(machine.get());
    // The lookup starts from the model alone, so the clone's model must have been tied to a
    // machine as well, not just copied.
    for (const tMachine* m : {machine.get(), copy.get()}) {
        const std::optional<PollMachine> found = MachineOfModel(m->Ecr());
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->machineId, QStringLiteral("Front"));
        EXPECT_EQ(found->storeNumber, 7);
        EXPECT_EQ(found->machineNumber, 3);
    }
    // A model taken from its machine belongs to no machine any more.
    const std::unique_ptr<tEcr> taken = machine->TakeEcr();
    EXPECT_FALSE(MachineOfModel(taken.get()).has_value());
}

TEST_F(tMachineTest, CurrencyOutOfByteRangeIsRefused)
{
    // 255 is the highest value accepted, so this line guards against a limit set one too low.
    EXPECT_EQ(read(machinetest::machineStreamWithCurrency(QStringLiteral("A"), 255))->Currency(), 255);
    // A try block is used because the message is checked along with the type. FAIL is reached only
    // if the read returns normally.
    try {
        (void)read(machinetest::machineStreamWithCurrency(QStringLiteral("A"), 300));
        FAIL() << "a Currency of 300 was read";
    } catch (const ERangeError& e) {
        EXPECT_STREQ(e.what(), "Range check error");
    }
}

TEST_F(tMachineTest, ModelWithRomVersionsReadsAsItsDefaultRom)
{
    tMachine machine;
    machine.SetMachineId(QStringLiteral("A"));
    // The model level: its class declares no programs of its own.
    machine.SetEcr(tEcr::CreateModel<tEcrTestRoms>());
    // The model goes in as tEcrTestRoms and comes back as another class, tEcrTestRomsA, which has
    // one program set. The class after a read can therefore differ from the class written.
    const std::unique_ptr<tMachine> back = read(streamOf(machine));
    ASSERT_NE(back->Ecr(), nullptr);
    EXPECT_EQ(back->Ecr()->ClassName(), "tEcrTestRomsA");
    EXPECT_EQ(back->Ecr()->PrgCount(), 1);
}

TEST_F(tMachineTest, UnreadableModelIsKeptThroughEveryWrite)
{
    const QByteArray stored = machinetest::machineStreamWithUnknownModel(QStringLiteral("A"));
    const std::unique_ptr<tMachine> machine = read(stored);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->MachineId(), QStringLiteral("A"));
    EXPECT_EQ(machine->Currency(), 2);
    EXPECT_TRUE(machine->ModelUnreadable());
    EXPECT_FALSE(machine->ModelReadError().isEmpty());
    // A plain model stands in, so forms show maker, model and ROM as undefined.
    ASSERT_NE(machine->Ecr(), nullptr);
    EXPECT_EQ(machine->Ecr()->RomName(), QStringLiteral("ROM UNDEFINED"));
    EXPECT_EQ(machine->Ecr()->PrgCount(), 0);

    // Writing it, or a copy of it, puts the stored model back byte for byte.
    machine->SetStoreNumber(0);
    // The setter call before this must not discard the kept model bytes. The comparison with the
    // stored bytes also relies on 0 being the store number already in them.
    EXPECT_EQ(streamOf(*machine), stored);
    EXPECT_EQ(streamOf(*CloneAs(machine.get())), stored);

    // A machine given a model on purpose has that model.
    machine->SetEcr(tEcr::CreateModel<tEcrTest>());
    // Setting a model ends the unreadable state, so the next write holds the new model and no
    // longer the kept bytes.
    EXPECT_FALSE(machine->ModelUnreadable());
    EXPECT_EQ(read(streamOf(*machine))->Ecr()->ClassName(), "tEcrTest");
}

} // namespace
