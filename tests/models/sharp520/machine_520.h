#pragma once

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp520/sharp520_classes.h"
#include "models/sharp520/tecr_sharp520.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp520_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

// A new 520 in a temporary data root, for the tests of the family, with the programs' transfers
// through work files as the link leaves and takes them.
class Sharp520Machine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp520Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp520>();
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    QString workFile(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    tEcrPrg& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }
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
    // The blocks of the next send as the work file holds them; none when it failed.
    std::vector<QByteArray> sendBlocks(const char* className, TransferResult* result = nullptr)
    {
        const TransferResult sent = program(className).FileFromTbl(workFile("SND.ECR"), true);
        if (result != nullptr)
            *result = sent;
        else
            EXPECT_TRUE(sent.ok) << sent.error.toStdString();
        return sent.ok ? workfile::read(workFile("SND.ECR")) : std::vector<QByteArray>{};
    }
    // The one record of the next send of a setting file: its data block past the 10-character head.
    QByteArray sentRecord(const char* className)
    {
        const std::vector<QByteArray> sent = sendBlocks(className);
        return sent.size() > 1 ? sent[1].mid(10) : QByteArray();
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};
