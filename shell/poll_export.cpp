#include "shell/poll_export.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/settings_file.h"
#include "platform/base/codepage.h"
#include "platform/base/latin1.h"
#include "platform/base/locale_profile.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_backup.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <stdexcept>

namespace shell {

namespace {

using base::str;

struct TagRow
{
    const char* tag;
    const char* rptClass;
    const char* reportName;
};

// One row per class and report name that carries a tag; a class whose PLU report is named either
// way has a row for each name.
constexpr std::array<TagRow, 35> kTags{{
    {"Sam 600", "tEcrRptSam600Plu", "PLU"},
    {"Sam 600", "tEcrRptSam600Plu024", "PLU"},
    {"650", "tEcrRptSam650Plu", "PLU"},
    {"650", "tEcrRptSam650Plu024", "PLU"},
    {"1000", "tEcrRptSam1000Plu", "PLU"},
    {"5100", "tEcrRptSam5100PLU", "PLU"},
    {"5200", "tEcrRptSam5200PLU", "PLU"},
    {"5200", "tEcrRptSam5200MPLU", "PLU"},
    {"6500", "tEcrRptSamPLU", "PLU"},
    {"410", "tEcrRptSharp410PLU", "PLU"},
    {"410", "tEcrRptSharp410PLU", "PLU/UPC"},
    {"410", "tEcrRptSharp410PLU2A", "PLU"},
    {"410", "tEcrRptSharp410PLU2A", "PLU/UPC"},
    {"410", "tEcrRptSharp420PLU", "PLU"},
    {"410", "tEcrRptSharp420PLU", "PLU/UPC"},
    {"410", "tEcrRptSharp420PLU2A", "PLU"},
    {"410", "tEcrRptSharp420PLU2A", "PLU/UPC"},
    {"450", "tEcrRptSharp450PLU", "PLU"},
    {"450", "tEcrRptSharp450UPCEAN", "UPCEAN"},
    {"520", "tEcrRptSharp520Plu", "PLU/UPC"},
    {"530", "tEcrRptSharp530Plu", "PLU/UPC"},
    {"550", "tEcrRptSharp550PLU", "PLU"},
    {"600", "tEcrRptSharp600Plu", "PLU/UPC"},
    {"600", "tEcrRptSharp700Plu", "PLU/UPC"},
    {"750", "tEcrRptSharp750Plu", "PLU"},
    {"770", "tEcrRptSharp770Plu", "PLU"},
    {"3300", "tEcrRptSharp3300Plu", "PLU"},
    {"3301", "tEcrRptSharp3301Plu", "PLU"},
    {"1350", "tEcrRptTec1350PLU", "PLU"},
    {"1450", "tEcrRptTecPLU", "PLU"},
    {"1650", "tEcrRptTecMA1650PLU", "PLU"},
    {"2600", "tEcrRptTecFs2600PLU", "PLU"},
    {"1535", "tEcrRptTecMa1535PLU", "PLU"},
    {"1535", "tEcrRptTecMa1535PLUAcc", "PLU (Accumulative)"},
    {"3000", "tEcrRptCrs3000PLU", "PLU"},
}};

enum Layout {
    kPollIdLayout = 0,
    kLocationLayout = 1,
    kReportTypeLayout = 2,
    kAreaLayout = 3,
    kFoodTrakLayout = 4,
    kDenViewLayout = 5,
    kFoodTrak2Layout = 6,
};

bool isFinancialFirstPart(const QString& rptClass)
{
    return rptClass.contains(QLatin1String("tEcrRptCrs3000Financial"), Qt::CaseInsensitive) ||
           rptClass.contains(QLatin1String("tEcrRptCrs3000Fncl"), Qt::CaseInsensitive);
}

constexpr int kFinancialFurtherParts = 5;

int readLayout()
{
    return settings::OpenSettingsFile(QStringLiteral("ExportFormat"))->readInteger(QStringLiteral("Format"), 0);
}

void appendLine(const QString& fileName, const QString& line)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw db::Error(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    if (file.write(base::toWin1252(line) + "\r\n") < 0)
        throw db::Error(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

} // namespace

PollIndexOrderKeeper::PollIndexOrderKeeper() : m_index(dmAllPolls().tblAllPolls().indexName()) {}

PollIndexOrderKeeper::~PollIndexOrderKeeper()
{
    try {
        db::Table& table = dmAllPolls().tblAllPolls();
        if (table.isOpen() && table.indexName() != m_index)
            table.setIndexName(m_index);
    } catch (const std::exception&) {
        // The index went with a restructure; the primary order stays.
    }
}

QString PollModelTag(const QString& rptClass, const QString& reportName)
{
    for (const TagRow& row : kTags) {
        if (rptClass == QLatin1String(row.rptClass) && reportName == QLatin1String(row.reportName))
            return str(row.tag);
    }
    return {};
}

QString PollExporter::ResolveFileName(const QString& name)
{
    const QFileInfo info(name);
    if (info.isAbsolute())
        return QDir::cleanPath(name);
    return QDir::cleanPath(QDir(base::paths().exports()).filePath(name));
}

bool PollExporter::chooseFile(ExportSender sender)
{
    switch (sender) {
    case ExportSender::FollowUp:
        return !m_fileName.isEmpty();
    case ExportSender::Report:
        // An unattended export never waits on a dialog.
        if (AutoExportFileName.isEmpty())
            throw std::runtime_error("The automatic export names no file.");
        m_fileName = ResolveFileName(AutoExportFileName);
        break;
    case ExportSender::User:
    case ExportSender::Consolidation: {
        const std::optional<QString> chosen =
            ui::prompter().saveFileName({}, base::paths().exports(), str(kDialogFilter));
        if (!chosen.has_value() || chosen->isEmpty())
            return false;
        m_fileName = ResolveFileName(*chosen);
        break;
    }
    }
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    return true;
}

bool PollExporter::Export(ExportSender sender, qint32 currentPollId, const QList<qint32>& selected)
{
    TdmAllPolls& polls = dmAllPolls();
    polls.OpenAllPolls();
    db::Table& table = polls.tblAllPolls();
    const PollIndexOrderKeeper keeper;

    if (!chooseFile(sender))
        return false;

    int layout = readLayout();
    if (sender == ExportSender::Consolidation && layout != kDenViewLayout)
        layout = kPollIdLayout;

    bool onPoll = false;
    if (selected.size() < 2 || sender == ExportSender::Consolidation) {
        onPoll = polls.FindPoll(currentPollId);
        if (onPoll)
            exportCurrentRow(sender, layout);
    } else {
        for (const qint32 pollId : selected) {
            onPoll = polls.FindPoll(pollId);
            if (onPoll)
                exportCurrentRow(sender, layout);
        }
    }

    const bool silent = sender == ExportSender::Report || sender == ExportSender::FollowUp;
    if (onPoll && isFinancialFirstPart(table.value(str(allpolls::kEcrRptClass)).toString())) {
        // The five further parts follow the first in poll order, whatever order the user chose.
        const db::Bookmark start = table.bookmark();
        for (int part = 0; part < kFinancialFurtherParts && table.next(); ++part)
            exportCurrentRow(ExportSender::FollowUp, layout);
        table.gotoBookmark(start);
        if (!silent)
            ui::prompter().information(QStringLiteral("Data exported to ") + QDir::toNativeSeparators(m_fileName));
    } else if (!silent) {
        ui::prompter().information(QStringLiteral("Data exported to ") + QDir::toNativeSeparators(m_fileName));
    }
    return true;
}

void PollExporter::exportCurrentRow(ExportSender sender, int layout)
{
    db::Table& row = dmAllPolls().tblAllPolls();
    const qint32 pollId = qint32(row.field(str(allpolls::kPollId)).asInteger());
    const QString rptClass = row.value(str(allpolls::kEcrRptClass)).toString();
    const QString reportName = row.value(str(allpolls::kReportName)).toString();
    const PollReport found = FindPollReport(row.value(str(allpolls::kMachineId)).toString(), rptClass,
                                            row.value(str(allpolls::kEcrClass)).toString());
    if (found.report == nullptr) {
        ui::prompter().error(QStringLiteral("Class not registered: ") + rptClass);
        return;
    }
    const QString tableName = found.report->GetTableName();
    const QString tag = PollModelTag(rptClass, reportName);
    const QDateTime pollDate = row.field(str(allpolls::kPollDate)).asDateTime();
    const db::Field ecrDate = row.field(str(allpolls::kEcrDate));
    const QDate date = ecrDate.isNull() ? pollDate.date() : ecrDate.asDateTime().date();
    const qint64 store = row.field(str(allpolls::kStoreNumber)).asInteger();
    const qint64 machine = row.field(str(allpolls::kMachineNumber)).asInteger();
    const qint64 zCounter = row.field(str(allpolls::kZCounter)).asInteger();

    db::Database* database = OpenDataDatabase();
    if (database == nullptr)
        return;
    db::TTableBackup TableExport(*database);
    TableExport.SetWorkDir(base::paths().exports());

    const bool framed = sender == ExportSender::Consolidation && (layout != kDenViewLayout || tag.isEmpty());
    if (framed) {
        const base::LocaleProfile& locale = base::localeProfile();
        const QStringList values{reportName,
                                 locale.dateText(pollDate.date()),
                                 locale.dateText(date),
                                 row.value(str(allpolls::kMachineId)).toString(),
                                 QString::number(store),
                                 QString::number(machine),
                                 QString::number(zCounter)};
        appendLine(m_fileName, QStringLiteral("!CONSOLIDATED,") + values.join(u','));
    }

    switch (layout) {
    case kPollIdLayout:
        TableExport.ExportPollRows(tableName, pollId, m_fileName);
        break;
    case kLocationLayout:
        TableExport.ExportPollByLocation(tableName, pollId, store, machine, zCounter, date, m_fileName);
        break;
    case kReportTypeLayout:
        TableExport.ExportPollByRptType(tableName, reportName, pollId, store, machine, zCounter, date, m_fileName);
        break;
    case kAreaLayout:
        TableExport.ExportPollByArea(tableName, pollId, store, machine, zCounter,
                                     row.value(str(allpolls::kPollType)).toString(),
                                     row.value(str(allpolls::kPolledArea)).toString(), date, m_fileName);
        break;
    case kFoodTrakLayout:
        if (tag == QLatin1String("6500"))
            TableExport.ExportPollFoodTrakSam(tableName, pollId, store, machine, date, m_fileName);
        else if (tag == QLatin1String("Sam 600") || tag == QLatin1String("650"))
            TableExport.ExportPollFoodTrakSam600(tableName, pollId, store, machine, date, m_fileName);
        else
            TableExport.ExportPollFoodTrak(tableName, pollId, store, machine, date, m_fileName);
        break;
    case kDenViewLayout:
        if (!tag.isEmpty())
            TableExport.ExportPollDenView(tableName, pollId, store, machine, date, m_fileName, tag);
        else
            TableExport.ExportPollRows(tableName, pollId, m_fileName);
        break;
    case kFoodTrak2Layout:
        if (tag == QLatin1String("550"))
            TableExport.ExportPollFoodTrak2(tableName, pollId, store, machine, date, m_fileName);
        else
            TableExport.ExportPollFoodTrak(tableName, pollId, store, machine, date, m_fileName);
        break;
    default:
        break;
    }

    if (framed)
        appendLine(m_fileName, QStringLiteral("!ENDCONSOLIDATED"));
}

void installPollExporter()
{
    SetPollExporter([](tEcrRpt& sender) {
        PollExporter exporter;
        if (!exporter.Export(ExportSender::Report, sender.PollId()))
            throw std::runtime_error("The automatic export wrote nothing.");
    });
}

} // namespace shell
