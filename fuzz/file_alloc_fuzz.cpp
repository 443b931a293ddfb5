// File-allocation entries as the register sends them, through the two readers that take them:
// the "File Allocations" receive (every block one entry, one row) and the header block that
// starts every table receive (the PLU table's here, whose records follow it). The input is the
// received work file; both receives read it. Either ends with the table received or refused, and
// a refused receive leaves the table as it was; never a crash.
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/storage/stream_registry.h"
#include "fuzz/fuzz_support.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::Workplace* const workplace = [] {
        fuzz::registerEveryClass();
        return new fuzz::Workplace;
    }();
    static const std::unique_ptr<tEcr> model = [] {
        const TClass* cls = GetStreamableClass(QByteArrayLiteral("tEcrSharp750RAC1A"));
        if (cls == nullptr)
            std::abort();
        return tEcr::CreateModel(*cls);
    }();

    const QString workFile = workplace->scratchFile(QStringLiteral("ALLOC.ECR"));
    {
        QFile file(workFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    for (const char* className : {"tEcrPrgSharp750FileAlloc", "tEcrPrgSharp750PLU002"}) {
        tEcrPrg* prg = model->FindPrgByClass(className);
        if (prg == nullptr)
            std::abort();
        const TransferResult result = prg->FileToTbl(workFile);
        (void)result;
    }
    return 0;
}
