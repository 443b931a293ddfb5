#pragma once

#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/storage/stream_registry.h"
#include "models/families.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/db/table.h"
#include "tests/models/common/registered_models.h"
#include "tests/models/model_machine.h"
#include "tests/models/sharp750/blocks_750.h"

#include <QByteArray>
#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// The programs of every model the families register, for the tests of what every family shares:
// the table of cases is built from the registrations, so a family or a table added later is
// tried too.
namespace modeltest {

// One program class, on the first model that lists it.
struct ProgramCase
{
    std::string name; // the program's class name, the case's name
    QByteArray model;
    QByteArray program;
};

inline void PrintTo(const ProgramCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each program class of every model that `keep` takes, once.
inline std::vector<ProgramCase> everyProgram(const std::function<bool(tEcrPrg&)>& keep)
{
    std::vector<ProgramCase> cases;
    std::set<QByteArray> seen;
    for (const TClass* cls : completeModels()) {
        const std::unique_ptr<tEcr> model = tEcr::CreateModel(*cls);
        for (qint32 n = 1; n <= model->PrgCount(); ++n) {
            tEcrPrg& prg = *model->Prg(n);
            const QByteArray name(prg.ClassName());
            if (seen.count(name) == 0 && keep(prg)) {
                seen.insert(name);
                cases.push_back({name.toStdString(), QByteArray(cls->Name()), name});
            }
        }
    }
    return cases;
}

inline std::string caseName(const ::testing::TestParamInfo<ProgramCase>& info)
{
    return info.param.name;
}

// A machine of any model in a temporary data root, one of its programs, and the user's steps on
// it: a receive, a send.
class ProgramMachine : public ModelMachine<tEcrSharp750RAC1A, &registerSharpFamilies>
{
protected:
    // The program of class `program` on a new machine of class `model`.
    tEcrPrgSharp750& program(const char* model, const char* program)
    {
        make(*FindStreamableClass(model));
        auto* prg = objectCast<tEcrPrgSharp750>(m_ecr->FindPrgByClass(program));
        EXPECT_NE(prg, nullptr) << program;
        return *prg;
    }
    QString path(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    // Rows as a receive gives them, the table's old rows gone: blank records through the
    // program's decoder, block after block: as many as the table holds, or, where it does not say,
    // records enough for three rows (a file of units makes a row of each whole unit).
    static void receiveBlankRows(tEcrPrgSharp750& prg)
    {
        if (prg.GetNumOfRecs() >= 3) {
            receiveBlankRecords(prg, prg.GetNumOfRecs());
            return;
        }
        for (int blocks = 0; blocks <= kMostBlocks; ++blocks) {
            receiveBlankRecords(prg, 3 + blocks * prg.GetMaxRecsInBlk());
            if (prg.OpenTable().recordCount() >= 3)
                break;
        }
        prg.CloseTable();
    }

    // The register's allocation of the program's file, as a receive of "File Allocations" keeps
    // it: the rows the table holds, of the widths the program holds now. Nothing for a setting
    // file, or on a family whose send headers state the program's own.
    void receiveAllocation(tEcrPrgSharp750& prg)
    {
        if (prg.IsSettingFile() || prg.Framing().headerFromProgram)
            return;
        const int stated = prg.Framing().allocWidths;
        std::vector<int> widths;
        for (int k = 0; k < stated; ++k)
            widths.push_back(prg.FieldLen(k) / 2);
        tEcrPrg* alloc = m_ecr->FindPrgByClass(prg.SharpOwner().GetFileAllocPrgName());
        ASSERT_NE(alloc, nullptr);
        const int records = int(prg.OpenTable().recordCount());
        prg.CloseTable();
        workfile::write(path("ALLOC.ECR"), {allocationBlock(prg.GetPrgCode(), 1, records, widths, stated)});
        const TransferResult saved = alloc->FileToTbl(path("ALLOC.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }

    TransferResult send(tEcrPrg& prg) { return prg.FileFromTbl(path("SEND.ECR"), true); }

private:
    static constexpr int kMostBlocks = 32;

    static void receiveBlankRecords(tEcrPrgSharp750& prg, int records)
    {
        db::Table& table = prg.OpenTable();
        while (table.first())
            table.deleteRecord();
        const qint32 perBlock = prg.GetMaxRecsInBlk();
        const QByteArray blank(tEcrPrg::kBlockBufferSize, '0');
        prg.BeforeFileToTbl(table);
        prg.SetBlkNum(prg.GetFirstBlkNum());
        for (int done = 0; done < records; done += perBlock) {
            const int n = std::min(perBlock, records - done);
            prg.SetBlkLen(n * prg.GetPrgRecSize() + prg.GetBlkAdnlBytes() + prg.Framing().receivedBlockExtra +
                          prg.ExtraHeadChars());
            prg.BufToTbl(table, blank);
            prg.SetBlkNum(prg.BlkNum() + 1);
        }
        prg.EndOfFileToTbl(table);
        prg.CloseTable();
    }
};

// The same for each case of a table built from the registrations.
class EveryProgram : public ProgramMachine, public ::testing::WithParamInterface<ProgramCase>
{
protected:
    tEcrPrgSharp750& program()
    {
        return ProgramMachine::program(GetParam().model.constData(), GetParam().program.constData());
    }
};

} // namespace modeltest
