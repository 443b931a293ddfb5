#pragma once

// A 520 whose register holds its item files, and the work files that carry them to and from the
// tables: for the tests of the PLU, department and link tables and of their forms.
#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/models/sharp520/machine_520.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp520_plus.h"

#include <QDateTime>
#include <QDir>

class Sharp520Items : public Sharp520Machine
{
protected:
    // The register's files and allocations; the PC saves the allocations.
    void holdFile(int code, const std::vector<QByteArray>& records, const sim::Plu520Widths& widths = {})
    {
        sim::setPlu520File(m_tables, code, records, widths);
        saveAllocations();
    }
    void saveAllocations()
    {
        workfile::write(workFile("ALLOC.ECR"), storedBlocks(m_tables.fileAllocBlocks()));
        const TransferResult saved = program("tEcrPrgSharp520FileAlloc").FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }
    // Saves the blocks the register answers the request with.
    TransferResult receive(const char* className, const std::vector<QByteArray>& texts)
    {
        workfile::write(workFile("RECV.ECR"), storedBlocks(texts));
        return program(className).FileToTbl(workFile("RECV.ECR"));
    }
    TransferResult send(const char* className, std::vector<QByteArray>* blocks = nullptr)
    {
        const TransferResult sent = program(className).FileFromTbl(workFile("SEND.ECR"), true);
        if (blocks != nullptr && sent.ok)
            *blocks = workfile::read(workFile("SEND.ECR"));
        return sent;
    }
    template <class Look> void withTable(const char* className, Look look)
    {
        look(program(className).OpenTable());
        program(className).CloseTable();
    }

    // A sale list of the program `className` with its items text.
    void addSaleList(const char* className, const QDateTime& begin, const QDateTime& end, const QByteArray& items)
    {
        db::Table& lists = program(className).OpenTable();
        lists.append();
        lists.setValue(QStringLiteral("List Num"), lists.recordCount() + 1);
        lists.setValue(QStringLiteral("List Begin Date"), begin);
        lists.setValue(QStringLiteral("List End Date"), end);
        lists.setValue(QStringLiteral("List Items"), items);
        lists.post();
        program(className).CloseTable();
    }

    sim::Sharp520Tables m_tables;
};
