#pragma once

#include "core/model/polls/all_polls.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "platform/db/table.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

// A 3300 (Ver.2.A) on a fresh data root and a fake clock, for the tests of its tables: programs
// by class name, the register's allocation, and transfers through work files.
class Keyed3300Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp3300Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp33002A>();
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    tEcrPrgSharp750* program(const char* className) const
    {
        auto* prg = objectCast<tEcrPrgSharp750>(m_ecr->FindPrgByClass(className));
        EXPECT_NE(prg, nullptr) << className;
        return prg;
    }
    tEcrSharp3300& model() const { return static_cast<tEcrSharp3300&>(*m_ecr); }

    QString path(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    // The register's allocation of one file, as its file-allocation program receives it.
    void allocate(int file, int table, int records, const std::vector<int>& widths)
    {
        workfile::write(path("ALLOC.ECR"), {allocationBlock(file, table, records, widths)});
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp3300FileAlloc");
        ASSERT_NE(alloc, nullptr);
        ASSERT_TRUE(alloc->FileToTbl(path("ALLOC.ECR")).ok);
    }

    // The blocks received into the program's table (the first its header block).
    void receive(tEcrPrg& prg, const std::vector<QByteArray>& blocks)
    {
        workfile::write(path("RECEIVE.ECR"), blocks);
        prg.CloseTable();
        const TransferResult result = prg.FileToTbl(path("RECEIVE.ECR"));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // The program's table written for a send: its blocks, or nothing with the reason.
    TransferResult send(tEcrPrg& prg, std::vector<QByteArray>* blocks = nullptr)
    {
        prg.CloseTable();
        QFile::remove(path("SEND.ECR"));
        const TransferResult result = prg.FileFromTbl(path("SEND.ECR"), true);
        if (blocks != nullptr && result.ok)
            *blocks = workfile::read(path("SEND.ECR"));
        return result;
    }

    // The program's table emptied.
    static db::Table& emptied(tEcrPrg& prg)
    {
        db::Table& table = prg.OpenTable();
        while (table.first())
            table.deleteRecord();
        return table;
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};
