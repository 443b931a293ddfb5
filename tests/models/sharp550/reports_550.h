#pragma once

#include "core/model/polls/report_import.h"
#include "models/sharp550/tecr_rpt_sharp550.h"
#include "platform/db/table.h"
#include "tests/models/sharp550/machine_550.h"

#include <map>
#include <vector>

// Report blocks as a 550 sends them, and a 550 in a temporary data root that imports them.
// Sixteen widths in bytes; entry 4 is the name's (12 bytes: 24 characters), entry 15 the
// cashier record's tail.
inline std::vector<int> widths550(int nameBytes = 12, int tailBytes = 0)
{
    std::vector<int> widths(16, 1);
    widths[4] = nameBytes;
    widths[15] = tailBytes;
    return widths;
}

// A name as the register sends it: two hex characters a character, padded with blanks.
inline QByteArray hexName(const QByteArray& name, int chars)
{
    return name.leftJustified(chars / 2, ' ').toHex().toUpper();
}

inline QByteArray signedDigits(qint64 value, int digits)
{
    return QByteArray::number(value < 0 ? -value : value).rightJustified(digits - 1, '0') + (value < 0 ? "D" : "0");
}

// A financial record: code (4 hex), amount in cents (10 signed), count (6 signed).
inline QByteArray financial(qint64 code, qint64 cents, qint64 count)
{
    return QByteArray::number(code, 16).toUpper().rightJustified(4, '0') + signedDigits(cents, 10) +
           signedDigits(count, 6);
}

class Sharp550Reports : public Sharp550Machine
{
protected:
    ReportImportResult import(tEcrRptSharp550& report, const std::vector<QByteArray>& blocks)
    {
        if (report.Owner() != m_ecr.get())
            report.SetOwner(m_ecr.get());
        workfile::write(workFile("RPT.ECR"), blocks);
        return FileToTbl(report, workFile("RPT.ECR"));
    }
    // The rows of a poll in the report's table, in key order.
    std::vector<std::map<QString, QVariant>> rows(tEcrRptSharp550& report, qint32 pollId)
    {
        std::vector<std::map<QString, QVariant>> out;
        db::Table table(*OpenDataDatabase(), report.GetTableName());
        table.open();
        for (bool more = table.first(); more; more = table.next()) {
            if (table.value(QStringLiteral("Poll Id")).toInt() != pollId)
                continue;
            std::map<QString, QVariant> row;
            for (const db::FieldDef& field : report.tableDef().fields)
                row[field.name] = table.value(field.name);
            out.push_back(std::move(row));
        }
        return out;
    }
    void putRow(const char* className, const std::map<QString, QVariant>& values)
    {
        tEcrPrg& prg = program(className);
        db::Table& table = prg.OpenTable();
        table.append();
        for (const auto& [field, value] : values)
            table.setValue(field, value);
        table.post();
        prg.CloseTable();
    }
};

