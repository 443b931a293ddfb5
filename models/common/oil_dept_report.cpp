/*
 * Decodes department sales records into the current table row and defines the table that adds an
 * "OIL" counter to them. DecodeDeptRecord stores the common fields and returns the position just
 * after them, where DecodeOilDeptRecord goes on to read the counter. The description's width comes
 * from the report, so every later offset depends on it.
 */
#include "models/common/oil_dept_report.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

namespace sharp {

namespace {

// Matches the size of "Description" in OilDeptTableDef.
constexpr int kDeptDescriptionChars = 16;

// The digits of the register's "OIL" counter.
constexpr int kOilDigits = 8;

} // namespace

int DecodeDeptRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, bool fractional)
{
    const int width = report.FieldLen(4);
    StoreReportField(Table, QStringLiteral("Department"), [&] { return report.BcdNumFromBuf(Buf, Pos, 2, false); });
    StoreReportField(Table, QStringLiteral("Description"), [&] {
        // The register's graphic characters (codes 128 and above) print on its own printer only.
        QByteArray text = report.StrFromBuf(Buf, Pos + 2, width);
        if (const qsizetype end = text.indexOf('\0'); end >= 0)
            text.truncate(end);
        QString description;
        // The cast matters where char is signed: code 200 would read as -56 and pass the test.
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 0x80)
                description += QLatin1Char(c);
        // Cut only after the filtering, so that dropped characters do not use up the sixteen
        // places.
        return description.left(kDeptDescriptionChars);
    });
    const int values = Pos + 2 + width;
    // Money travels in hundredths; the table keeps the exact value.
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(report.BcdNumFromBuf(Buf, values, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"), [&] {
        // With three decimals a raw 1500 is stored as 1.5, otherwise as 1500.
        return base::Decimal(report.BcdNumFromBuf(Buf, values + 10, 8, true), fractional ? 3 : 0).toDouble();
    });
    // Amount and quantity take 10 + 8 positions. With a description 16 wide, values is Pos + 18
    // and the result Pos + 36.
    return values + 18;
}

const db::TableDef& OilDeptTableDef()
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", db::FieldKind::LongInt, 0, true},
        {"Department", db::FieldKind::LongInt},
        {"Description", db::FieldKind::Alpha, 16},
        {"Amount", db::FieldKind::Money},
        {"Quantity", db::FieldKind::Number},
        {"OIL", db::FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Department", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void DecodeOilDeptRecord(const tEcrRptSharp& report, qint32 pollId, db::Table& Table, const QByteArray& Buf,
                         int Pos, bool fractional)
{
    // Set here because DecodeDeptRecord leaves the poll to its caller.
    Table.setValue(QStringLiteral("Poll Id"), pollId);
    const int oilAt = DecodeDeptRecord(report, Table, Buf, Pos, fractional);
    StoreReportField(Table, QStringLiteral("OIL"),
                     [&] { return double(report.BcdNumFromBuf(Buf, oilAt, kOilDigits, false)); });
}

} // namespace sharp
