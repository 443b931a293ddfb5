#pragma once

// A report of the tests on a family's report base, for the tests of the base itself: records of
// "Number" (two digits, the key within the poll) and "Amount" (`AmountDigits` digits in cents),
// 6 characters unless a test needs wider amounts. A class on it names the family's base as its
// parent in KV_OBJECT, and states its name and code.
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "platform/db/table.h"

#include <QByteArray>
#include <QString>

template <class Base, int AmountDigits = 4> class TestTotalsReport : public Base
{
public:
    static constexpr int kRecordChars = 2 + AmountDigits;

    qint32 GetPrgRecSize() const override { return kRecordChars; }
    const db::TableDef& tableDef() const override
    {
        static constexpr FieldSpec kFields[] = {
            {"Poll Id", db::FieldKind::LongInt, 0, true},
            {"Number", db::FieldKind::LongInt},
            {"Amount", db::FieldKind::Money},
        };
        static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number", true}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/) override
    {
        StoreReportField(Table, QStringLiteral("Number"), [&] { return this->BcdNumFromBuf(Buf, Pos, 2, false); });
        StoreReportField(Table, QStringLiteral("Amount"),
                         [&] { return this->BcdNumFromBuf(Buf, Pos + 2, AmountDigits, false) / 100.0; });
        Pos += kRecordChars;
    }
};
