// A received report's work file through the report import (FileToTbl), for one report class of
// each register family. The work file is what the link wrote from the line: its block
// framing, the file-allocation header and every record come from the register, or from a file
// kept in "Failed" that the user imports again. The first input byte picks the family; the rest
// is the work file. Any input must end in an imported poll or a failed import, never a crash.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/stream_registry.h"
#include "fuzz/fuzz_support.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct ReportChoice
{
    const char* model;
    const char* report;
};

// Reports whose decoders read dates and times, names, amounts and quantities between them.
constexpr std::array<ReportChoice, 4> kReports{{
    {"tEcrSharp750RAC1A", "tEcrRptSharp750Trans"},
    {"tEcrSharp33002A", "tEcrRptSharp3300EmplTim"},
    {"tEcrSharp3301_1E", "tEcrRptSharp3301Plu"},
    {"tEcrSharp770", "tEcrRptSharp770Glu"},
}};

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

    const ReportChoice& choice = kReports[data[0] % kReports.size()];
    const QString workFile = workplace->scratchFile(QStringLiteral("RPT.ECR"));
    {
        QFile file(workFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    }

    const std::unique_ptr<tEcr> model = createModel(choice.model);
    tEcrRpt* report = model->FindRptByClass(choice.report);
    if (report == nullptr)
        std::abort();
    const ReportImportResult result = FileToTbl(*report, workFile);
    (void)result;

    // Each input starts from empty tables and an empty "Failed" folder, so one input's outcome
    // does not hang on the inputs before it and the run does not fill the disk.
    db::Database* dataDb = OpenDataDatabase();
    if (dataDb == nullptr)
        std::abort();
    dataDb->emptyTable(AllPollsTableDef().name);
    if (dataDb->tableExists(report->GetTableName()))
        dataDb->emptyTable(report->GetTableName());
    QDir failed(workplace->paths().failed());
    failed.removeRecursively();
    failed.mkpath(QStringLiteral("."));
    return 0;
}
