#pragma once

#include "models/sharp550/sharp550_classes.h"
#include "models/sharp550/tecr_sharp550.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/work_file_machine.h"
#include "tests/sim/sharp550_tables.h"

// A new 550 (RAC1E) in a temporary data root, for the tests of the family, with the programs'
// transfers through work files as the link leaves and takes them.
class Sharp550Machine : public WorkFileMachine<tEcrSharp550RAC1E, &registerSharp550Classes>
{
protected:
    // The blocks the simulated register serves of the program's setting file, as the work file
    // of a receive holds them.
    std::vector<QByteArray> served(const char* className, const std::vector<QByteArray>& records)
    {
        const qint32 code = program(className).GetPrgCode();
        sim::Sharp550Tables tables;
        tables.setRecords(code, records);
        return storedBlocks(tables.tableBlocks(code));
    }
    // Receives those blocks into the program's table.
    void serve(const char* className, const std::vector<QByteArray>& records)
    {
        workfile::write(workFile("RCV.ECR"), served(className, records));
        const TransferResult result = program(className).FileToTbl(workFile("RCV.ECR"));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
};
