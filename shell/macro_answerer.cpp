/*
 * Answers one-line text commands about machines and their polls, both in a reply and in an output
 * file that the command names. Answer splits the line with ParseMacroLine, empties the file, has
 * answerFor build the lines and then saves them. answerFor picks the work by command name and
 * draws on the machine file, the machine's model object or the poll index in the database. Helpers
 * report failure by throwing, and Answer turns exceptions derived from std::exception into an
 * error reply.
 */
#include "shell/macro_answerer.h"

#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/export_maps.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/export_traits.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_fnct.h"
#include "platform/base/codepage.h"
#include "platform/base/locale_profile.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <utility>

namespace shell {

namespace {

const QString kMachineNotFound = QStringLiteral("Machine not found");

// Column names such as "Poll Date" contain a space, so they go into the SQL as quoted identifiers;
// values are bound to marks instead.
QString field(const char* name)
{
    return db::Query::quoteIdentifier(QString::fromLatin1(name));
}

// toInt skips spaces around a number, so " 3" would pass it; the comparison with the trimmed text
// refuses such input. Empty text already fails in toInt.
int typeFromText(const QString& text)
{
    bool ok = false;
    const int type = text.toInt(&ok);
    if (!ok || text.trimmed() != text)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return type;
}

// The output file: emptied at once, written when the answer is whole.
class OutputFile
{
public:
    // Creating the file here shows a bad path before any work is done on the answer, and empties
    // what an earlier answer left.
    explicit OutputFile(const QString& path) : m_file(path)
    {
        if (path.isEmpty() || !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(QStringLiteral("Cannot create file \"%1\".").arg(path).toStdString());
        m_file.close();
    }
    // Each line is followed by CR LF, so the single line "0" gives three bytes. A short write
    // counts as a failure, which is why the written count is compared with the size.
    void save(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += base::toWin1252(line) + "\r\n";
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate) || m_file.write(bytes) != bytes.size())
            throw std::runtime_error(QStringLiteral("Cannot write file \"%1\".").arg(m_file.fileName()).toStdString());
        m_file.close();
    }

private:
    QFile m_file;
};

// For commands that cannot go on without a machine model: the result is not null and neither is
// its Ecr().
std::unique_ptr<tMachine> requireMachine(const QString& machineId)
{
    std::unique_ptr<tMachine> machine = FindMachine(machineId);
    if (machine == nullptr || machine->Ecr() == nullptr)
        throw std::runtime_error(kMachineNotFound.toStdString());
    return machine;
}

bool answersFromSecondMaps(const tEcr& ecr)
{
    return pollexport::AnswersFromSecondMaps(QString::fromLatin1(ecr.ClassType().Name()));
}

// The report class polls of `type` are kept under; empty for another type. `plainMaps`: the
// "2A" maps are never taken.
QString reportClassOf(const tEcr& ecr, int type, bool plainMaps)
{
    const bool second = !plainMaps && answersFromSecondMaps(ecr);
    switch (type) {
    case 0:
        return (second ? ecr.GetPLURpt2AFields() : ecr.GetPLURptFields()).rptClass;
    case 1:
        return ecr.GetFnclRptFields().rptClass;
    case 2:
        return (second ? ecr.GetGroupRpt2AFields() : ecr.GetGroupRptFields()).rptClass;
    case 3:
        return ecr.GetEmplRptFields().rptClass;
    default:
        return {};
    }
}

db::Database& dataDatabase()
{
    db::Database* database = OpenDataDatabase();
    if (database == nullptr)
        throw std::runtime_error("The data folder cannot be opened.");
    return *database;
}

// The reply opens with the number of polls, followed by four lines for each, so two polls make 9
// lines. A missing poll table is answered with the count 0 and not with an error.
QStringList pollList(const QString& machineId, const QStringList& rptClasses)
{
    db::Database& database = dataDatabase();
    if (!database.tableExists(QString::fromLatin1(allpolls::kTableName)))
        return {QStringLiteral("0")};
    db::Query query(database);
    QStringList marks;
    // One mark for each class: two classes give "in (?,?)", bound at positions 0 and 1, and the
    // machine ID takes position 2.
    for (qsizetype i = 0; i < rptClasses.size(); ++i)
        marks << QStringLiteral("?");
    query.prepare(QStringLiteral("select * from %1 where (%2 in (%3)) and (%4 = ?)")
                      .arg(field(allpolls::kTableName), field(allpolls::kEcrRptClass), marks.join(u','),
                           field(allpolls::kMachineId)));
    int bound = 0;
    for (const QString& rptClass : rptClasses)
        query.bind(bound++, rptClass);
    query.bind(bound, machineId);
    query.exec();
    const base::LocaleProfile& locale = base::localeProfile();
    const QString dateTimeFormat = locale.shortDateFormat() + QLatin1Char(' ') + locale.longTimeFormat();
    QStringList lines;
    int rows = 0;
    while (query.next()) {
        ++rows;
        lines << QString::number(query.value(QString::fromLatin1(allpolls::kPollId)).toLongLong())
              << query.value(QString::fromLatin1(allpolls::kPollDate)).toDateTime().toString(dateTimeFormat)
              << query.value(QString::fromLatin1(allpolls::kPollType)).toString()
              << query.value(QString::fromLatin1(allpolls::kPolledArea)).toString();
    }
    lines.prepend(QString::number(rows));
    return lines;
}

// The poll's "Poll Date" as a whole day number (days since 30 December 1899); none when the
// poll is not in the index.
QStringList pollDayNumber(qint32 pollId)
{
    db::Database& database = dataDatabase();
    if (!database.tableExists(QString::fromLatin1(allpolls::kTableName)))
        return {};
    db::Query query(database);
    query.prepare(QStringLiteral("select * from %1 where %2 = ?").arg(field(allpolls::kTableName), field(allpolls::kPollId)));
    query.bind(0, pollId);
    query.exec();
    if (!query.next())
        return {};
    const QDateTime polled = query.value(QString::fromLatin1(allpolls::kPollDate)).toDateTime();
    // The time of day is cut off: 18:00 on 1 January 1900 is 2.75 days and gives "2".
    return {QString::number(qint64(std::trunc(dateTimeToDays(polled))))};
}

QStringList machineList()
{
    QStringList lines;
    for (const QString& id : ReadMachineIds(OpenMachineFile()).ids) {
        std::unique_ptr<tMachine> machine;
        try {
            machine = FindMachine(id);
        } catch (const std::exception&) {
            continue; // a machine that cannot be read is the machine list's to show
        }
        if (machine == nullptr || machine->Ecr() == nullptr)
            continue;
        const tEcr& ecr = *machine->Ecr();
        lines << id + QLatin1Char('\t') + ecr.MfgName() + QLatin1Char('\t') + ecr.ModelName() + QLatin1Char('\t')
                     + ecr.RomName();
    }
    return lines;
}

} // namespace

// Cuts off three fields that each end in a tab and leaves the remainder whole: Poll, M1, out.txt,
// 17 and 0 joined by tabs leave 17, a tab and 0 in rest. A field without its closing tab stays
// empty and its text ends up in rest, so even a command with no arguments needs the tab after its
// output path.
MacroLine ParseMacroLine(const QString& line)
{
    MacroLine macro;
    qsizetype pos = 0;
    for (QString* target : {&macro.command, &macro.machineId, &macro.outputPath}) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), pos);
        if (tab < 0)
            continue;
        *target = line.mid(pos, tab - pos);
        pos = tab + 1;
    }
    macro.rest = line.mid(pos);
    return macro;
}

MacroAnswerer::MacroAnswerer(Notice notice) : m_notice(std::move(notice)) {}

ipc::MacroReply MacroAnswerer::Answer(const QByteArray& line)
{
    ipc::MacroReply reply;
    try {
        const MacroLine macro = ParseMacroLine(base::fromWin1252(line).section(QLatin1Char('\n'), 0, 0));
        // Must come before answerFor: if the answer fails, the caller finds an empty file and not
        // the lines of an earlier command.
        OutputFile output(macro.outputPath);
        reply.lines = answerFor(macro);
        output.save(reply.lines);
    } catch (const std::exception& error) {
        reply.ok = false;
        reply.error = QString::fromLocal8Bit(error.what());
        // The lines may be set already when the save fails; an error reply carries none.
        reply.lines.clear();
    }
    return reply;
}

QStringList MacroAnswerer::answerFor(const MacroLine& macro)
{
    const QString& command = macro.command;
    if (command == QLatin1String("MachineList"))
        return machineList();

    using ListAnswer = void (tEcr::*)(QStringList&) const;
    // These commands take a machine and no further argument, and differ just in the tEcr method
    // they call, so another of this kind needs no more than a row here.
    const std::pair<const char*, ListAnswer> lists[] = {
        {"PLUList", &tEcr::GetPLUList},     {"PLU2AList", &tEcr::GetPLU2AList}, {"UPCList", &tEcr::GetUPCList},
        {"GroupList", &tEcr::GetGroupList}, {"Group2AList", &tEcr::GetGroup2AList},
        {"FnclList", &tEcr::GetFnclList},   {"EmplList", &tEcr::GetEmplList},   {"PLUPrg", &tEcr::GetPLUPrgInfo},
        {"UPCPrg", &tEcr::GetUPCPrgInfo},
    };
    for (const auto& [name, answer] : lists) {
        if (command == QLatin1String(name)) {
            const auto machine = requireMachine(macro.machineId);
            QStringList lines;
            (machine->Ecr()->*answer)(lines);
            return lines;
        }
    }

    if (command == QLatin1String("Available")) {
        const auto machine = requireMachine(macro.machineId);
        // Passes true for plainMaps, so this names the plain report class even on a model for
        // which PollList and Poll use the second maps. A type outside 0 to 3 gives one empty line.
        return {reportClassOf(*machine->Ecr(), typeFromText(macro.rest), true)};
    }
    if (command == QLatin1String("PollList")) {
        // Does not go through requireMachine because the notice has to be given before the
        // exception is thrown. The notice callback may be absent.
        std::unique_ptr<tMachine> machine = FindMachine(macro.machineId);
        if (machine == nullptr || machine->Ecr() == nullptr) {
            if (m_notice)
                m_notice(kMachineNotFound);
            throw std::runtime_error(kMachineNotFound.toStdString());
        }
        const tEcr& ecr = *machine->Ecr();
        const int type = typeFromText(macro.rest);
        // A model whose items are polled by several reports lists the polls of each.
        const QStringList classes = type == 0 && !answersFromSecondMaps(ecr)
                                        ? ecr.GetPLURptClasses()
                                        : QStringList{reportClassOf(ecr, type, false)};
        return pollList(macro.machineId, classes);
    }
    if (command == QLatin1String("Poll")) {
        const auto machine = requireMachine(macro.machineId);
        const qsizetype tab = macro.rest.indexOf(QLatin1Char('\t'));
        const QString pollText = tab < 0 ? macro.rest : macro.rest.left(tab);
        // A request without a tab after the poll ID hands typeFromText an empty text, which it
        // refuses, so the type is compulsory.
        const int type = typeFromText(tab < 0 ? QString() : macro.rest.mid(tab + 1));
        const qint32 pollId = exportmaps::PollIdFromText(pollText);
        const tEcr& ecr = *machine->Ecr();
        // The day number has to be in this list before the report method receives it. The list is
        // still empty at that point when the poll is not in the index.
        QStringList lines;
        // A Sharp model finds the poll's date as a day number in line 1.
        if (type == 3 && dynamic_cast<const tEcrSharp*>(&ecr) != nullptr)
            lines = pollDayNumber(pollId);
        switch (type) {
        case 0:
            answersFromSecondMaps(ecr) ? ecr.GetPLU2APoll(lines, pollText) : ecr.GetPLUPoll(lines, pollText);
            break;
        case 1:
            ecr.GetFnclPoll(lines, pollText);
            break;
        case 2:
            answersFromSecondMaps(ecr) ? ecr.GetGroup2APoll(lines, pollText)
                                       : ecr.GetGroupPoll(lines, pollText);
            break;
        case 3:
            ecr.GetTKPoll(lines, pollText);
            break;
        // A number outside 0 to 3 is no error here; the reply just has no lines.
        default:
            break;
        }
        return lines;
    }
    throw std::runtime_error(QStringLiteral("Unknown command \"%1\"").arg(command).toStdString());
}

} // namespace shell
