#pragma once

#include "models/sharp520/sharp520_classes.h"
#include "models/sharp520/tecr_sharp520.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/work_file_machine.h"
#include "tests/sim/sharp520_tables.h"

// A new 520 in a temporary data root, for the tests of the family, with the programs' transfers
// through work files as the link leaves and takes them.
class Sharp520Machine : public WorkFileMachine<tEcrSharp520, &registerSharp520Classes>
{
protected:
    // Receives the blocks the simulated register serves of the program's setting file `record`.
    void serve(const char* className, const QByteArray& record)
    {
        tEcrPrg& prg = program(className);
        sim::Sharp520Tables tables;
        tables.setRecords(prg.GetPrgCode(), {record});
        workfile::write(workFile("RCV.ECR"), storedBlocks(tables.tableBlocks(prg.GetPrgCode())));
        const TransferResult result = prg.FileToTbl(workFile("RCV.ECR"));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    // The one record of the next send of a setting file: its data block past the 10-character head.
    QByteArray sentRecord(const char* className)
    {
        const std::vector<QByteArray> sent = sendBlocks(className);
        return sent.size() > 1 ? sent[1].mid(10) : QByteArray();
    }
};
