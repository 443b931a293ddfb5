#pragma once

#include "core/machines/machine.h"
#include "tests/support/temp_data_root.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

class tMachineFile;

namespace machinetest {

// A machine of the test model family (tEcrTest, two programs), every field set.
std::unique_ptr<tMachine> makeMachine(const QString& id, qint32 storeNumber = 1);

// A fresh data folder with the machine file opened on it; the machine unit is closed again at
// the end, so each test starts without a cached machine.
class MachineFileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    tMachineFile& file();
    // Stores `machine` as it is.
    void store(const tMachine& machine);
    // Writes a row straight into the table: a stream the machine reader may refuse.
    void storeRawRow(const QString& id, const QByteArray& stream);

    testsupport::TempDataRoot root;
};

// The stream of a machine (nil model) whose Currency is `currency`: out of range above 255.
QByteArray machineStreamWithCurrency(const QString& id, qint32 currency);
// The stream of a machine whose model record names a class the program does not know.
QByteArray machineStreamWithUnknownModel(const QString& id);
// Just the model record of machineStreamWithUnknownModel.
QByteArray unknownModelRecord();

} // namespace machinetest
