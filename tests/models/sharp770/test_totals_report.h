#pragma once

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/sharp770/tecr_rpt_sharp770.h"

// A 770 report for the tests (report code 0x55): 12-character records, "Number" (two digits,
// the key within the poll), "Amount" (eight digits in cents) and "Void" (a flag).
class tEcrRptSharp770TestTotals : public tEcrRptSharp770
{
    KV_OBJECT(tEcrRptSharp770TestTotals, tEcrRptSharp770)
public:
    // A name of its own: a session finds the report it reads by name among the model's reports.
    QString name = QStringLiteral("Test Totals");

    qint32 GetRptCode() const override { return 0x55; }
    QString GetRptName() const override { return name; }
    qint32 GetPrgRecSize() const override { return 12; }
    const db::TableDef& tableDef() const override
    {
        static constexpr FieldSpec kFields[] = {
            {"Poll Id", db::FieldKind::LongInt, 0, true},
            {"Number", db::FieldKind::LongInt},
            {"Amount", db::FieldKind::Money},
            {"Void", db::FieldKind::Logical},
        };
        static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number", true}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/) override
    {
        StoreReportField(Table, QStringLiteral("Number"), [&] { return BcdNumFromBuf(Buf, Pos, 2, false); });
        StoreReportField(Table, QStringLiteral("Amount"),
                         [&] { return BcdNumFromBuf(Buf, Pos + 2, 8, false) / 100.0; });
        StoreReportField(Table, QStringLiteral("Void"), [&] { return BoolFromBuf(Buf, Pos + 10, 0); });
        Pos += 12;
    }
};
