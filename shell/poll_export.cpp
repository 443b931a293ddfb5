/*
 * Writes polls to a text file in the layout chosen in the settings. Export opens the poll index,
 * has chooseFile settle m_fileName, finds each poll and calls exportCurrentRow, which looks up the
 * report class and runs the matching layout function. The table's cursor is the shared state:
 * exportCurrentRow is given no poll, so FindPoll or next must have placed it first.
 * installPollExporter gives the import the same path, with the file name taken from
 * AutoExportFileName.
 */
#include "shell/poll_export.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/export_traits.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/settings_file.h"
#include "editing/poll_export_layouts.h"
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

#include <stdexcept>

namespace shell {

namespace {

using base::str;

// These numbers are stored in the settings, and the preferences dialog stores the position of its
// radio button as the same number, so neither list can be reordered alone.
enum Layout {
    kPollIdLayout = 0,
    kLocationLayout = 1,
    kReportTypeLayout = 2,
    kAreaLayout = 3,
    kFoodTrakLayout = 4,
    kDenViewLayout = 5,
    kFoodTrak2Layout = 6,
};

// Leaves out the first part, which Export has already written: 1 + 5 = 6.
constexpr int kFinancialFurtherParts = 5;

// Called once per Export, so one run keeps one layout for all its polls; 0, the poll ID layout, is
// the fallback.
int readLayout()
{
    return settings::OpenSettingsFile(QStringLiteral("ExportFormat"))->readInteger(QStringLiteral("Format"), 0);
}

// The QFile closes on return, so the opening frame line has left Qt's buffer before a layout
// function works on the same file name. A failed open or write throws, which ends the export.
void appendLine(const QString& fileName, const QString& line)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw db::Error(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    if (file.write(base::toWin1252(line) + "\r\n") < 0)
        throw db::Error(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

// A name typed in the save dialog: the dialog's first filter is the export's own, so a name
// typed without an extension gets ".txt", as the filter promised. A dot in a folder's name is no
// extension.
QString withExportSuffix(const QString& typed)
{
    if (!QFileInfo(typed).suffix().isEmpty())
        return typed;
    // "june" and "june." both become "june.txt", while "june.csv" was returned above as typed.
    return typed.endsWith(QLatin1Char('.')) ? typed + QStringLiteral("txt") : typed + QStringLiteral(".txt");
}

} // namespace

// Has to be built before the first FindPoll, which may switch the index; the name taken here is
// the one to go back to.
PollIndexOrderKeeper::PollIndexOrderKeeper() : m_index(dmAllPolls().tblAllPolls().indexName()) {}

PollIndexOrderKeeper::~PollIndexOrderKeeper()
{
    // A destructor is noexcept, so an exception leaving it would end the program, even where the
    // export itself had succeeded.
    try {
        db::Table& table = dmAllPolls().tblAllPolls();
        if (table.isOpen() && table.indexName() != m_index)
            table.setIndexName(m_index);
    } catch (const std::exception&) {
        // The index went with a restructure; the primary order stays.
    }
}

QString PollExporter::ResolveFileName(const QString& name)
{
    const QFileInfo info(name);
    if (info.isAbsolute())
        return QDir::cleanPath(name);
    // "day.txt" lands in the Exports folder and "sub/day.txt" in a folder below it. cleanPath
    // works on the text alone, so the file need not exist yet.
    return QDir::cleanPath(QDir(base::paths().exports()).filePath(name));
}

bool PollExporter::chooseFile(ExportSender sender)
{
    switch (sender) {
    case ExportSender::FollowUp:
        // Reuses the name an earlier export left in this same object; without one there is nowhere
        // to write.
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
        // A cancel leaves m_fileName alone, so FileName still gives the file of the export before.
        if (!chosen.has_value() || chosen->isEmpty())
            return false;
        m_fileName = ResolveFileName(withExportSuffix(*chosen));
        break;
    }
    }
    // QFile creates a file but not the folders above it, so they are made before the first write.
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
    // A selection of one is passed over in favour of currentPollId. In both branches a poll that
    // FindPoll does not find is skipped.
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
    if (onPoll &&
        pollexport::IsSixPartFinancialFirstPart(table.value(str(allpolls::kEcrRptClass)).toString())) {
        // The five further parts follow the first in poll order, whatever order the user chose.
        const db::Bookmark start = table.bookmark();
        // next moves on before each part is written: with the first part on row 10, rows 11 to 15
        // follow, or fewer if the table ends. Passing FollowUp leaves these parts unframed, even
        // in a consolidation.
        for (int part = 0; part < kFinancialFurtherParts && table.next(); ++part)
            exportCurrentRow(ExportSender::FollowUp, layout);
        // Leaves the cursor on the first part rather than on the last one written.
        table.gotoBookmark(start);
        if (!silent)
            ui::prompter().information(QStringLiteral("Data exported to ") + QDir::toNativeSeparators(m_fileName));
    } else if (!silent) {
        ui::prompter().information(QStringLiteral("Data exported to ") + QDir::toNativeSeparators(m_fileName));
    }
    return true;
}

// Reads the poll from the row under the cursor and calls neither FindPoll nor next, because the
// loops in Export do the moving.
void PollExporter::exportCurrentRow(ExportSender sender, int layout)
{
    db::Table& row = dmAllPolls().tblAllPolls();
    const qint32 pollId = qint32(row.field(str(allpolls::kPollId)).asInteger());
    const QString rptClass = row.value(str(allpolls::kEcrRptClass)).toString();
    const QString reportName = row.value(str(allpolls::kReportName)).toString();
    const PollReport found = FindPollReport(row.value(str(allpolls::kMachineId)).toString(), rptClass,
                                            row.value(str(allpolls::kEcrClass)).toString());
    // Drops this poll alone; the loops in Export go on with the next one.
    if (found.report == nullptr) {
        ui::prompter().error(QStringLiteral("Class not registered: ") + rptClass);
        return;
    }
    const QString tableName = found.report->GetTableName();
    // The layouts that depend on the register model follow what the report class states.
    const std::optional<pollexport::LayoutTraits> model = pollexport::LayoutTraitsOf(rptClass, reportName);
    const QDateTime pollDate = row.field(str(allpolls::kPollDate)).asDateTime();
    const db::Field ecrDate = row.field(str(allpolls::kEcrDate));
    // The register's own date is preferred, and the date of the poll stands in when that field is
    // null. The frame line below carries both.
    const QDate date = ecrDate.isNull() ? pollDate.date() : ecrDate.asDateTime().date();
    const qint64 store = row.field(str(allpolls::kStoreNumber)).asInteger();
    const qint64 machine = row.field(str(allpolls::kMachineNumber)).asInteger();
    const qint64 zCounter = row.field(str(allpolls::kZCounter)).asInteger();

    db::Database* database = OpenDataDatabase();
    if (database == nullptr)
        return;
    db::TTableBackup TableExport(*database);
    TableExport.SetWorkDir(base::paths().exports());

    // In a consolidation, layout 0 is framed and layout 5 is not, unless the model has no traits:
    // layout 5 then falls back to plain poll rows below, which get the frame as in layout 0.
    const bool framed = sender == ExportSender::Consolidation && (layout != kDenViewLayout || !model);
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

    // A report without traits counts as Plain, so both Food-Trak layouts end in ExportPollFoodTrak
    // for it.
    const pollexport::FoodTrakLines foodTrak = model ? model->foodTrak : pollexport::FoodTrakLines::Plain;
    switch (layout) {
    case kPollIdLayout:
        editing::ExportPollRows(TableExport, tableName, pollId, m_fileName);
        break;
    case kLocationLayout:
        editing::ExportPollByLocation(TableExport, tableName, pollId, store, machine, zCounter, date,
                                      m_fileName);
        break;
    case kReportTypeLayout:
        editing::ExportPollByRptType(TableExport, tableName, reportName, pollId, store, machine, zCounter,
                                     date, m_fileName);
        break;
    case kAreaLayout:
        editing::ExportPollByArea(TableExport, tableName, pollId, store, machine, zCounter,
                                  row.value(str(allpolls::kPollType)).toString(),
                                  row.value(str(allpolls::kPolledArea)).toString(), date, m_fileName);
        break;
    case kFoodTrakLayout:
        if (foodTrak == pollexport::FoodTrakLines::Sam)
            editing::ExportPollFoodTrakSam(TableExport, tableName, pollId, store, machine, date, m_fileName);
        else if (foodTrak == pollexport::FoodTrakLines::Sam600)
            editing::ExportPollFoodTrakSam600(TableExport, tableName, pollId, store, machine, date,
                                              m_fileName);
        else
            editing::ExportPollFoodTrak(TableExport, tableName, pollId, store, machine, date, m_fileName);
        break;
    case kDenViewLayout:
        if (model)
            editing::ExportPollDenView(TableExport, tableName, pollId, store, machine, date, m_fileName,
                                       model->denView);
        else
            editing::ExportPollRows(TableExport, tableName, pollId, m_fileName);
        break;
    case kFoodTrak2Layout:
        // Layout 6 has a form of its own for Fixed48 alone; Sam and Sam600 get the general
        // Food-Trak lines here, unlike in layout 4.
        if (foodTrak == pollexport::FoodTrakLines::Fixed48)
            editing::ExportPollFoodTrak2(TableExport, tableName, pollId, store, machine, date, m_fileName);
        else
            editing::ExportPollFoodTrak(TableExport, tableName, pollId, store, machine, date, m_fileName);
        break;
    default:
        break;
    }

    // Tests the same flag as the opening line, so an end line never stands without its start.
    if (framed)
        appendLine(m_fileName, QStringLiteral("!ENDCONSOLIDATED"));
}

void installPollExporter()
{
    // Each automatic export gets a new PollExporter, so no file name carries over from one report
    // to the next. A false result becomes an exception, the form in which Export passes on its
    // other failures.
    SetPollExporter([](tEcrRpt& sender) {
        PollExporter exporter;
        if (!exporter.Export(ExportSender::Report, sender.PollId()))
            throw std::runtime_error("The automatic export wrote nothing.");
    });
}

} // namespace shell
