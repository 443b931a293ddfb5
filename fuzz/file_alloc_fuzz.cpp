// File-allocation entries as the register sends them, through the two readers that take them:
// the "File Allocations" receive (every block one entry, one row) and the header block that
// starts every table receive (the PLU table's here, whose records follow it), for a model of
// every register family: each reads the header in its own arithmetic (the 600's field widths,
// the 3300's, 450's and 550's blocks). The first input byte picks the model; the rest is the
// received work file, which both receives read. Either ends with the table received or refused,
// and a refused receive leaves the table as it was; never a crash.
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "fuzz/fuzz_support.h"
#include "platform/db/database.h"

#include <QFile>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// A model of each family, each ROM version whose tables differ among them. Appended to, never
// reordered: the seeds name a model by its place.
constexpr std::array kTableModels{
    "tEcrSharp750RAC1A", "tEcrSharp33002A", "tEcrSharp3301_1E", "tEcrSharp770",      "tEcrSharp600_1F",
    "tEcrSharp600_3B",   "tEcrSharp700_1F", "tEcrSharp450",     "tEcrSharp4101A",    "tEcrSharp4202A",
    "tEcrSharp520",      "tEcrSharp530",    "tEcrSharp550RAC1E", "tEcrSharp550RAC1F",
};

std::unique_ptr<tEcr> createModel(const char* className)
{
    const TClass* cls = GetStreamableClass(QByteArray(className));
    if (cls == nullptr)
        std::abort();
    return tEcr::CreateModel(*cls);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::Workplace* const workplace = [] {
        fuzz::registerEveryClass();
        return new fuzz::Workplace;
    }();
    if (size == 0)
        return 0;
    const std::unique_ptr<tEcr> model = createModel(kTableModels[data[0] % kTableModels.size()]);
    const auto* sharp = objectCast<tEcrSharp>(model.get());
    if (sharp == nullptr)
        std::abort();

    const QString workFile = workplace->scratchFile(QStringLiteral("ALLOC.ECR"));
    {
        QFile file(workFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    }
    db::Database* programs = settings::OpenProgDatabase();
    if (programs == nullptr)
        std::abort();
    for (const QByteArray& className :
         {sharp->GetFileAllocPrgName(), tEcrSharp::ProgramClassOf(model.get(), SharpProgram::Plu)}) {
        tEcrPrg* prg = model->FindPrgByClass(className);
        if (prg == nullptr)
            continue;
        const TransferResult result = prg->FileToTbl(workFile);
        (void)result;
    }
    fuzz::closeWindows();
    // The tables start empty for each input: a receive's outcome must not hang on what an
    // earlier input left (the PLU receive reads the allocations the first one saved).
    for (qint32 i = 1; i <= model->PrgCount(); ++i) {
        const QString table = model->Prg(i)->ProgramTableName();
        if (programs->tableExists(table))
            programs->emptyTable(table);
    }
    return 0;
}
