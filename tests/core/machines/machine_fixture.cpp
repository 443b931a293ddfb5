/*
 * Builds machines, and the byte streams of machines, for the tests of the machine unit, and opens
 * that unit on a fresh data folder for each test. makeMachine and store go the normal way, through
 * the machine's setters and AddMachine. storeRawRow goes round them and puts hand-made bytes into
 * the Machine table, so a test can hold a record that no tMachine object was saved from. Those
 * bytes are put together from text(), machineHead() and machineTail(), with the field under test
 * between head and tail.
 */
#include "tests/core/machines/machine_fixture.h"

#include "core/machines/machine_file.h"
#include "core/model/tecr.h"
#include "core/settings/databases.h"
#include "core/storage/bde_driver.h"
#include "core/storage/object_stream.h"
#include "platform/db/table.h"
#include "tests/core/model/test_model.h"

#include <gtest/gtest.h>

namespace machinetest {

std::unique_ptr<tMachine> makeMachine(const QString& id, qint32 storeNumber)
{
    auto machine = std::make_unique<tMachine>();
    machine->SetMachineId(id);
    machine->SetCommPort(QStringLiteral("Direct to COM1"));
    machine->SetBaudRate(9600);
    machine->SetStoreNumber(storeNumber);
    machine->SetMachineNumber(7);
    machine->SetDialStr(QStringLiteral("5551234"));
    machine->SetProgramID(QStringLiteral("STORE"));
    machine->SetContact1(QStringLiteral("Ann"));
    machine->SetSwitchNumber(2);
    machine->SetSwitchType(QStringLiteral("4 Port"));
    machine->SetAddress(QStringLiteral("1 Main St"));
    machine->SetCity(QStringLiteral("Albany"));
    machine->SetState(QStringLiteral("NY"));
    machine->SetZip(12207);
    machine->SetCurrency(2);
    machine->SetPhone(QStringLiteral("(518)555-1212"));
    machine->SetFax(QStringLiteral("(   )   -    "));
    machine->SetEcr(tEcr::CreateModel<tEcrTest>());
    return machine;
}

void MachineFileTest::SetUpTestSuite()
{
    registerTestModelClasses();
    registerMachineClasses();
    registerBdeOdbDriver();
}

void MachineFileTest::SetUp()
{
    (void)OpenMachineFile();
}

void MachineFileTest::TearDown()
{
    // The machine file is closed before the object database, with the user count set to zero in
    // between. `root` outlives this, since members are destroyed after TearDown, so the data
    // folder is still there while both close.
    CloseMachineFile();
    settings::ObjectDatabaseUsers() = 0;
    settings::CloseObjectDatabase();
}

tMachineFile& MachineFileTest::file()
{
    return OpenMachineFile();
}

void MachineFileTest::store(const tMachine& machine)
{
    AddMachine(file(), machine);
}

void MachineFileTest::storeRawRow(const QString& id, const QByteArray& stream)
{
    // The cast to a reference throws std::bad_cast if the object database runs on another driver,
    // so SetUpTestSuite registers this one first.
    auto& driver = dynamic_cast<TBdeOdbDriver&>(settings::ObjectDatabase()->Driver());
    db::Table table(driver.Connection(), QStringLiteral("Machine"));
    table.open();
    table.append();
    table.setValue(QStringLiteral("MachineId"), id);
    table.setValue(QStringLiteral("Object"), stream);
    table.post();
}

namespace {

QByteArray text(const QByteArray& bytes)
{
    // The length is a single byte, so `bytes` may hold at most 255 characters; text("") gives the
    // two bytes 06 00.
    return QByteArray(1, '\x06') + char(bytes.size()) + bytes;
}

// Everything of a machine record before its Currency, and what follows up to the model.
QByteArray machineHead(const QString& id)
{
    // The literals with zero bytes are given their length, because QByteArray would otherwise stop
    // at the first zero.
    return QByteArray("TPF0") + text("tMachine") + QByteArray("\x01\x00", 2) + text(id.toLatin1()) + text("") +
           QByteArray("\x02\x00", 2) + text("") + QByteArray("\x02\x00\x02\x00", 4) + text("") + text("") + text("") +
           text("") + QByteArray("\x02\x00", 2) + text("") + text("") + text("");
}

QByteArray machineTail()
{
    return QByteArray("\x02\x00", 2) + text("") + text("") + text("");
}

} // namespace

QByteArray machineStreamWithCurrency(const QString& id, qint32 currency)
{
    TObjectStream stream;
    TObjectWriter writer(stream);
    // TObjectWriter picks the bytes for the number, so a value above 255 needs no hand-made
    // encoding here.
    writer.WriteInteger(currency);
    return machineHead(id) + stream.Data() + machineTail() + QByteArray("TPF0") + text("*NilObject*");
}

QByteArray unknownModelRecord()
{
    return QByteArray("TPF0") + text("tEcrRetiredModel") + QByteArray("\x01\x00", 2) + QByteArray("\x02\x05", 2);
}

QByteArray machineStreamWithUnknownModel(const QString& id)
{
    return machineHead(id) + QByteArray("\x02\x02", 2) + machineTail() + unknownModelRecord();
}

} // namespace machinetest
