#pragma once

// A 600 whose register holds PLU files, and the work files that carry them to and from the
// tables: for the tests of the PLU tables and of their forms.
#include "core/model/work_file.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_plu.h"

#include <QDir>

class Sharp600Plu : public Sharp600Machine
{
protected:
    QString path(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }
    tEcrPrg& program(const char* className) { return *m_ecr->FindPrgByClass(className); }

    // The register's files and allocations; the PC saves the allocations.
    void holdFile(int code, const std::vector<QByteArray>& records, const sim::Plu600Widths& widths = {})
    {
        sim::setPlu600File(m_tables, code, records, widths);
        workfile::write(path("ALLOC.ECR"), storedBlocks(m_tables.fileAllocBlocks()));
        const TransferResult saved = program("tEcrPrgSharp600FileAlloc").FileToTbl(path("ALLOC.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }
    // Saves the blocks the register answers the request with.
    TransferResult receive(const char* className, const std::vector<QByteArray>& texts)
    {
        workfile::write(path("RECV.ECR"), storedBlocks(texts));
        return program(className).FileToTbl(path("RECV.ECR"));
    }
    TransferResult send(const char* className, std::vector<QByteArray>* blocks = nullptr)
    {
        const TransferResult sent = program(className).FileFromTbl(path("SEND.ECR"), true);
        if (blocks != nullptr && sent.ok)
            *blocks = workfile::read(path("SEND.ECR"));
        return sent;
    }
    template <class Look> void withTable(const char* className, Look look)
    {
        look(program(className).OpenTable());
        program(className).CloseTable();
    }

    sim::Sharp600Tables m_tables;
};
