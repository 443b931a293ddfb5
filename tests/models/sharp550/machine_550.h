#pragma once

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp550/sharp550_classes.h"
#include "models/sharp550/tecr_sharp550.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp550_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

// A new 550 (RAC1E) in a temporary data root, for the tests of the family, with the programs'
// transfers through work files as the link leaves and takes them.
class Sharp550Machine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp550Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp550RAC1E>();
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    QString workFile(const char* name) const
    {
        return QDir(m_root.path()).filePath(QString::fromLatin1(name));
    }

    tEcrPrg& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }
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

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};
