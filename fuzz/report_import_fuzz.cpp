// A received report's work file through the report import (FileToTbl), for every report class
// of every register family, those a stored machine may name though no model lists them among
// them. The work file is what the link wrote from the line: its block framing, the
// file-allocation header and every record come from the register, or from a file kept in
// "Failed" that the user imports again. Any input must end in an imported poll or a failed
// import, never a crash.
//
// The input: a byte that picks the model (or one of the classes no model lists), a byte that
// picks one of the model's reports (in the model's order), a byte of what the machine holds and
// the report asks (see MachineSetup), then the work file.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "fuzz/fuzz_support.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Every complete model that reads reports, each ROM version among them. Appended to, never
// reordered: the seeds name a model by its place.
constexpr std::array kReportModels{
    "tEcrSharp750RAC1A", "tEcrSharp750RAC1B", "tEcrSharp33002A", "tEcrSharp33001E",   "tEcrSharp33001F",
    "tEcrSharp3301_1E",  "tEcrSharp3301_2E",  "tEcrSharp770",    "tEcrSharp600_1F",   "tEcrSharp600_3B",
    "tEcrSharp700_1F",   "tEcrSharp700_3B",   "tEcrSharp450",    "tEcrSharp4101A",    "tEcrSharp4102A",
    "tEcrSharp4201A",    "tEcrSharp4202A",    "tEcrSharp520",    "tEcrSharp530",      "tEcrSharp550RAC1E",
    "tEcrSharp550RAC1F",
};

// Report classes no model lists, which a stored machine may still name, each on the model of
// its family. Appended to, never reordered: the seeds name one by its place after the models.
struct UnlistedReport
{
    const char* model;
    const char* report;
};
constexpr std::array<UnlistedReport, 10> kUnlistedReports{{
    {"tEcrSharp520", "tEcrRptSharp520DeptGrp"},
    {"tEcrSharp520", "tEcrRptSharp520DeptMrkDwn"},
    {"tEcrSharp520", "tEcrRptSharp520Glu"},
    {"tEcrSharp520", "tEcrRptSharp520GluClsd"},
    {"tEcrSharp520", "tEcrRptSharp520HourlyGrp"},
    {"tEcrSharp600_1F", "tEcrRptSharp600HourlyGrp"},
    {"tEcrSharp770", "tEcrRptSharp770GluClsd"},
    {"tEcrSharp770", "tEcrRptSharp770PluStck"},
    {"tEcrSharp750RAC1A", "tEcrRptSharp750Ingrdnt"},
    {"tEcrSharp750RAC1A", "tEcrRptSharp750SrvrTrans"},
}};

// The third input byte: the widths the machine's saved file allocations give the PLU file (16)
// and the PLU/UPC file (17), which the item decoders take their record layout from; its
// "Fractional Quantity"; the report's area and registers options.
struct MachineSetup
{
    explicit MachineSetup(std::uint8_t bits)
        : codeBytes((bits & 0x01) != 0 ? 4 : 3), nameBytes(kNameBytes[(bits >> 1) & 0x03]),
          fractional((bits & 0x08) != 0), area2((bits & 0x10) != 0), registers(kRegisters[(bits >> 5) & 0x03])
    {
    }

    static constexpr std::array<int, 4> kNameBytes{10, 16, 32, 96};
    // 0: the report's own setting.
    static constexpr std::array<int, 4> kRegisters{0, 1, 2, 20};

    int codeBytes;
    int nameBytes;
    bool fractional;
    bool area2;
    int registers;
};

std::unique_ptr<tEcr> createModel(const char* className)
{
    const TClass* cls = GetStreamableClass(QByteArray(className));
    if (cls == nullptr)
        std::abort();
    return tEcr::CreateModel(*cls);
}

std::unique_ptr<tEcrRpt> createReport(const char* className)
{
    const TClass* cls = GetStreamableClass(QByteArray(className));
    if (cls == nullptr || !cls->InheritsFrom(tEcrRpt::StaticClass()))
        std::abort();
    return std::unique_ptr<tEcrRpt>(static_cast<tEcrRpt*>(cls->CreateBlank().release()));
}

// Rows of the program tables stay from one input to the next: each input writes the ones the
// decoders read afresh.
void setUpMachine(tEcr& model, tEcrRpt& report, const MachineSetup& setup)
{
    const auto* sharp = objectCast<tEcrSharp>(&model);
    if (sharp == nullptr)
        std::abort();
    if (tEcrPrg* alloc = model.FindPrgByClass(sharp->GetFileAllocPrgName())) {
        db::Table& table = alloc->OpenTable();
        while (table.first())
            table.deleteRecord();
        for (const int file : {16, 17}) {
            table.append();
            table.setValue(QStringLiteral("File Number"), file);
            table.setValue(QStringLiteral("Field 03"), setup.codeBytes);
            table.setValue(QStringLiteral("Field 04"), setup.nameBytes);
            table.post();
        }
        alloc->CloseTable();
    }
    // As the register's system parameters were read to say.
    RegisterSettings::Learn(&model, {setup.fractional});
    report.SetIntOpt(1, setup.area2 ? 1 : 0);
    if (setup.registers != 0)
        report.SetIntOpt(7, setup.registers);
    // Asked for as the link asks, before the read: the request may depend on the allocations.
    if (auto* sharpReport = dynamic_cast<tEcrRptSharp*>(&report))
        (void)sharpReport->GetCode3();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::Workplace* const workplace = [] {
        fuzz::registerEveryClass();
        return new fuzz::Workplace;
    }();
    if (size < 3)
        return 0;

    // A fresh model each time: nothing a read leaves in its report objects carries over.
    const std::size_t choice = data[0] % (kReportModels.size() + kUnlistedReports.size());
    std::unique_ptr<tEcr> model;
    tEcrRpt* report = nullptr;
    if (choice < kReportModels.size()) {
        model = createModel(kReportModels[choice]);
        if (model->RptCount() == 0)
            return 0;
        report = model->Rpt(qint32(data[1] % model->RptCount()) + 1);
    } else {
        const UnlistedReport& unlisted = kUnlistedReports[choice - kReportModels.size()];
        model = createModel(unlisted.model);
        report = model->AddRpt(createReport(unlisted.report));
    }
    setUpMachine(*model, *report, MachineSetup(data[2]));

    const QString workFile = workplace->scratchFile(QStringLiteral("RPT.ECR"));
    {
        QFile file(workFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data + 3), qint64(size - 3));
    }
    const ReportImportResult result = FileToTbl(*report, workFile);
    (void)result;
    // A notice the import opened (the duplicate records of a 770 poll) goes with the input.
    fuzz::closeWindows();

    // Each input starts from empty tables and an empty "Failed" folder, so one input's outcome
    // does not hang on the inputs before it and the run does not fill the disk. An import that
    // failed before its first block made neither table.
    db::Database* dataDb = OpenDataDatabase();
    if (dataDb == nullptr)
        std::abort();
    for (const QString& table : {AllPollsTableDef().name, report->GetTableName()}) {
        if (dataDb->tableExists(table))
            dataDb->emptyTable(table);
    }
    QDir failed(workplace->paths().failed());
    failed.removeRecursively();
    failed.mkpath(QStringLiteral("."));
    return 0;
}
