#pragma once

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp3300_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/table_rows.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

// A 3300 (Ver.2.A) whose keyboard tables are read from and written to work files as the link
// would: blocks the simulated register serves are read into a table, and a send is taken back
// from the work file it writes.
namespace keytables {

class KeyTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3300Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp33002A>();
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    tEcrPrg& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }

    // The blocks (header first) read into the program's table as a receive does.
    TransferResult receiveBlocks(const char* className, const std::vector<QByteArray>& blockTexts)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(blockTexts));
        return program(className).FileToTbl(path);
    }
    // The register's file allocation table, saved first as before any table send.
    void saveAllocation(const sim::Sharp750Tables& reg)
    {
        const TransferResult result = receiveBlocks("tEcrPrgSharp3300FileAlloc", reg.fileAllocBlocks());
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    // The table's blocks as the simulated register serves them, after its allocation.
    void serve(const char* className)
    {
        saveAllocation(m_register);
        const TransferResult result = receiveBlocks(className, m_register.tableBlocks(program(className).GetPrgCode()));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // The blocks of the next send, header first.
    std::vector<QByteArray> sentBlocks(const char* className)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = program(className).FileFromTbl(path, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.ok ? workfile::read(path) : std::vector<QByteArray>{};
    }

    QStringList rowsOf(const char* className)
    {
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program(className).ProgramTableName());
    }

    template <class Form> std::unique_ptr<Form> open(const char* className)
    {
        tEcrPrg& prg = program(className);
        auto form = std::make_unique<Form>(nullptr, &prg, prg.OpenTable());
        form->show();
        return form;
    }

    // OK on the form, opened on each row in turn, changed nothing.
    template <class Form> void expectFormKeepsRows(const char* className)
    {
        const QStringList before = rowsOf(className);
        {
            auto form = open<Form>(className);
            EXPECT_TRUE(form->btnOKClick());
        }
        program(className).CloseTable();
        EXPECT_EQ(rowsOf(className), before);
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    testsupport::ScriptedPrompter m_prompter;
    std::unique_ptr<tEcr> m_ecr;
    sim::Sharp3300Tables m_register;
};

} // namespace keytables
