/*
 * Works out a report's codes and record size from its class's row in a constant table, adjusted by
 * the report's options and header widths. A caller first finds the row by class name, then passes
 * it with the report to the functions that answer single values. The text helpers at the end stand
 * apart and use neither.
 */
#include "models/common/report_family.h"

#include "comm/link/report_request.h"
#include "core/model/sharp/alloc_header.h"
#include "core/model/sharp/tecr_rpt_sharp.h"

#include <QLatin1String>

namespace sharp {

// The other functions take the row by reference, so a caller has to rule out nullptr first.
const ReportConstants* FindReportConstants(const QByteArray& className, std::span<const ReportConstants> family)
{
    for (const ReportConstants& row : family)
        if (className == row.className)
            return &row;
    return nullptr;
}

qint32 RecordSizeOf(const ReportConstants& row, const tEcrRptSharp& report)
{
    qint32 size = row.recordChars;
    // Tested before the loop, which would skip this negative marker and add no width; widthField2
    // is ignored here.
    if (row.widthField1 == kAllWidths)
        return size + report.FieldLenSum();
    // With recordChars 20 and header widths 8 and 6, the record is 34 characters.
    for (int field : {row.widthField1, row.widthField2})
        if (field >= 0)
            size += report.FieldLen(field);
    return size;
}

QByteArray RjeCodeOf(const ReportConstants& row, const tEcrRptSharp& report)
{
    // Option 5 is 1 for a resetting read.
    if (row.rjeOnResetOnly && report.GetIntOpt(5) != 1)
        return {};
    return QByteArray(row.rjeCode);
}

qint32 RptCodeOf(const ReportConstants& row, const tEcrRptSharp& report)
{
    return row.inLineRptCode != 0 && namesRegisters(report.GetIntOpt(7)) ? row.inLineRptCode : row.rptCode;
}

QByteArray Code3Of(const ReportConstants& row, const tEcrRptSharp& report)
{
    // Only nullptr falls back to code3; an empty inLineCode3 counts as a replacement.
    return row.inLineCode3 != nullptr && namesRegisters(report.GetIntOpt(7)) ? QByteArray(row.inLineCode3)
                                                                                     : QByteArray(row.code3);
}

QString TableNameOfPath(const QString& path)
{
    // Cut first, so that the suffix test sees the first file's ending.
    QString name = path.section(u';', 0, 0);
    if (name.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
        name.chop(3);
    return name;
}

QString RegisterDateText(qint64 first, qint64 second, qint64 year)
{
    // Expects years counted from 2000: 7 gives 2007, while a four-digit 2007 would give 4007.
    return QStringLiteral("%1/%2/%3").arg(first).arg(second).arg(2000 + year);
}

QString RegisterTimeText(qint64 hour, qint64 minute)
{
    return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

} // namespace sharp
