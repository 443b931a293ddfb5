#pragma once

// A 410 or 420 whose programs take a register table from a work file and give the records of
// their next send, for the record and form tests of the family's tables.
#include "core/model/work_file.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/qt_application.h"

#include <QDir>

#include <gtest/gtest.h>

class SmallTables410 : public Sharp410Machine
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp410Machine::SetUp();
        registerMaintenanceForms();
    }

    tEcrPrg& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }

    // The program receives `records` as the register would send its file `code`.
    void serve(const char* className, int code, const std::vector<QByteArray>& records, const std::vector<int>& widths)
    {
        sim::Sharp410Tables reg;
        reg.setTable410(code, records, widths);
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(reg.tableBlocks(code)));
        const TransferResult result = program(className).FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // The records of the next send, the data blocks' 8-character heads taken off; empty when it
    // failed.
    QByteArray sentRecords(const char* className)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        program(className).CloseTable();
        const TransferResult result = program(className).FileFromTbl(path, true);
        if (!result.ok)
            return {};
        QByteArray records;
        const std::vector<QByteArray> sent = workfile::read(path);
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(8);
        return records;
    }

    // The table's only row, filled by `fill`, posted.
    template <class Fill> void add(const char* className, Fill fill)
    {
        db::Table& table = program(className).OpenTable();
        while (table.first())
            table.deleteRecord();
        table.append();
        fill(table);
        table.post();
        program(className).CloseTable();
    }
};
