/*
 * Turns a poll's blocks into rows through the 750 base and keeps, as text lines, the records whose
 * key repeats. While a block is read, a sink turns each rejected row into a line of m_errLog,
 * which grows over the blocks of one poll. The first block with such a row queues a single
 * callback for after the commit; it writes the log file, notes the problem and opens the notice.
 */
#include "models/sharp770/tecr_rpt_sharp770.h"

#include "core/model/form_registry.h"
#include "core/model/polls/report_import.h"
#include "models/sharp770/report_family.h"
#include "platform/base/codepage.h"
#include "platform/base/locale_profile.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"

#include <QDir>
#include <QSaveFile>

KV_DEFINE_OBJECT(tEcrRptSharp770)

namespace {

QString valueText(const db::FieldDef& field, const QVariant& value)
{
    // A null gives empty text before the kind is looked at, so an unset logical field is not
    // logged as "false".
    if (value.isNull())
        return {};
    const base::LocaleProfile& locale = base::localeProfile();
    switch (field.kind) {
    case db::FieldKind::Logical:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case db::FieldKind::Date:
        return locale.dateText(value.toDate());
    case db::FieldKind::Time:
        return locale.timeText(value.toTime());
    case db::FieldKind::Timestamp:
        return locale.dateTimeText(value.toDateTime());
    default:
        return value.toString();
    }
}

} // namespace

tEcrRptSharp770::tEcrRptSharp770() = default;
tEcrRptSharp770::~tEcrRptSharp770() = default;

std::span<const sharp::ReportConstants> tEcrRptSharp770::FamilyTable() const
{
    return sharp770::ReportFamily();
}

QString tEcrRptSharp770::ZCounterField770(const QString& reportName, qint32 area)
{
    if (reportName == QLatin1String("PLU By Dept"))
        return {};
    return ZCounterField(reportName, area);
}

bool tEcrRptSharp770::ZCounterFailureFailsPoll() const
{
    return true;
}

QString tEcrRptSharp770::PollZCounterField() const
{
    // Option 1: the area.
    return ZCounterField770(RptName(), GetIntOpt(1));
}

QString tEcrRptSharp770::ErrLogFile(qint32 pollId)
{
    return QDir(base::paths().root()).filePath(QStringLiteral("RptErrLog%1.txt").arg(pollId));
}

QString tEcrRptSharp770::LogLine(const db::Table& Table)
{
    QString line;
    for (const db::FieldDef& field : Table.def().fields)
        line += field.name + QStringLiteral("    ") + valueText(field, Table.value(field.name));
    return line;
}

void tEcrRptSharp770::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // The callback that empties the log runs only for a stored poll, so lines of a failed one can
    // still be here when the next begins.
    if (BlkNum() == 1)
        m_errLog.clear();
    // With repeats in blocks 2 and 5, block 2 finds the log empty and queues the callback; block 5
    // only adds lines, and the one file holds both.
    const bool hadLines = !m_errLog.isEmpty();
    {
        const RepeatedKeySink sink([this](db::Table& row) { m_errLog.append(LogLine(row)); });
        tEcrRptSharp750::BufToTbl(Table, Buf);
    }
    // The whole poll's rejected records, written once, and only for a poll that was stored.
    if (!hadLines && !m_errLog.isEmpty())
        AfterImportCommits([this] { reportRejectedRecords(); });
}

void tEcrRptSharp770::reportRejectedRecords()
{
    const QString fileName = ErrLogFile(PollId());
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed write
    // leaves an earlier log of that name whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("The duplicate-record log %1 could not be written").arg(fileName).toStdString());
    // The log quotes register text: it is written in the register's code page.
    file.write(base::toWin1252(m_errLog.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    if (!file.commit())
        throw std::runtime_error(
            QStringLiteral("The duplicate-record log %1 could not be written").arg(fileName).toStdString());
    NoteImportProblem(QStringLiteral("Records with a repeated key (%1) are listed in %2")
                          .arg(m_errLog.size())
                          .arg(fileName));
    // Emptied only now, as the file and the count in the note are both taken from it.
    m_errLog.clear();
    if (m_errDlgShown)
        return;
    m_errDlgShown = true;
    // The notice does not wait for an answer: the session goes on while it counts down.
    if (const FormOpener* open = findFormOpener(QString::fromLatin1(kErrorDialogClass)))
        (*open)(FormRequest{*this, nullptr, RptName()}, [](bool) {});
}
