/*
 * Describes two stock reports to the polling code and decodes their records. Each class supplies
 * its request codes, record length, table definition and the names of its option form and
 * printout, and its BufToRec() turns one fixed-length record into field values and moves the
 * position past it. For PLU stock the choice between one and several registers governs request,
 * length and layout alike, so all three ask SingleRegister().
 */
#include "models/sharp750/stock_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750PluStck)
KV_DEFINE_OBJECT(tEcrRptSharp750IngrdntStck)
KV_DEFINE_OBJECT(tEcrRptSharp750Ingrdnt)

using db::FieldKind;

namespace {

// Option 7: the registers a poll covers; bit 0 the stand-alone register, bit 2 register 1.
constexpr int kStockRegistersOption = 7;
// Sizes the name column in both tables and is also the length PLU names are cut to.
constexpr int kStockNameChars = 20;

const QByteArray kStockOneRegister = QByteArrayLiteral("140000000000");
const QByteArray kStockSeveralRegisters = QByteArrayLiteral("101000000000");
const QString kStockNumber = QStringLiteral("Number");
const QString kStockName = QStringLiteral("Name");
const QString kStockStock = QStringLiteral("Stock");
const QString kStockMinStock = QStringLiteral("Min Stock");

// Stock counts in thousandths.
double stockThousandths(qint64 units)
{
    // A count of 12345 becomes 12.345.
    return base::Decimal(units, 3).toDouble();
}

} // namespace

// --- PLU stock ---------------------------------------------------------------------------------

bool tEcrRptSharp750PluStck::SingleRegister() const
{
    const qint32 registers = GetIntOpt(kStockRegistersOption);
    // Options 0, 1, 4 and 5 count as a single register, while 2 or 8 alone do not.
    return registers == 0 || (registers & 0x1) != 0 || (registers & 0x4) != 0;
}

QString tEcrRptSharp750PluStck::GetRptName() const
{
    return QStringLiteral("PLU Stock");
}

qint32 tEcrRptSharp750PluStck::GetRptCode() const
{
    return 17;
}

QByteArray tEcrRptSharp750PluStck::GetRjeCode() const
{
    return QByteArrayLiteral("24");
}

QByteArray tEcrRptSharp750PluStck::GetCode3() const
{
    // The code requested here decides which of the two layouts BufToRec() has to expect.
    return SingleRegister() ? kStockOneRegister : kStockSeveralRegisters;
}

qint32 tEcrRptSharp750PluStck::GetPrgRecSize() const
{
    // Beside the name, one register sends 6 + 8 + 8 = 22 characters: number, stock and minimum.
    // Several send 6 + 10 + 8 = 24, where the 10 are not read.
    return FieldLen(4) + (SingleRegister() ? 22 : 24);
}

QString tEcrRptSharp750PluStck::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp750NoArea2NoZNoZero");
}

QString tEcrRptSharp750PluStck::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750PLUStck");
}

const db::TableDef& tEcrRptSharp750PluStck::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::LongInt},
        {"Name", FieldKind::Alpha, kStockNameChars},
        {"Stock", FieldKind::Number},
        {"Min Stock", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number", true}};
    // Built on the first call and kept, so the returned reference stays valid. The column names
    // must match those BufToRec() stores.
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp750PluStck::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    const int width = FieldLen(4);
    const qint32 size = GetPrgRecSize();
    // Checked before the first read, since the offsets below reach up to the end of the record.
    checkSpan(Buf, Pos, size);
    StoreReportField(Table, kStockNumber, [&] { return BcdNumFromBuf(Buf, Pos, 6, false); });
    StoreReportField(Table, kStockName, [&] { return TextFromBuf(Buf, Pos + 6, width).left(kStockNameChars); });
    // With a name width of 16, for example, the stock starts at offset 22 and the minimum at 30,
    // ending at 38, the record length.
    if (SingleRegister()) {
        StoreReportField(Table, kStockStock, [&] { return stockThousandths(BcdNumFromBuf(Buf, Pos + 6 + width, 8, true)); });
        StoreReportField(Table, kStockMinStock,
                         [&] { return stockThousandths(BcdNumFromBuf(Buf, Pos + 14 + width, 8, true)); });
    } else {
        StoreReportField(Table, kStockStock, [&] { return stockThousandths(BcdNumFromBuf(Buf, Pos + 16 + width, 8, true)); });
        // This layout carries no minimum, so a definite 0 is stored, which the printout's zero
        // skip also reads.
        Table.setValue(kStockMinStock, 0.0);
    }
    // The step must equal the record length, or the next record would be read from the wrong
    // place.
    Pos += size;
}

// --- Ingredient stock --------------------------------------------------------------------------

QString tEcrRptSharp750IngrdntStck::GetRptName() const
{
    return QStringLiteral("Ingredient Stock");
}

qint32 tEcrRptSharp750IngrdntStck::GetRptCode() const
{
    return 23;
}

QByteArray tEcrRptSharp750IngrdntStck::GetRjeCode() const
{
    return QByteArrayLiteral("75");
}

QByteArray tEcrRptSharp750IngrdntStck::GetCode3() const
{
    const qint32 registers = GetIntOpt(kStockRegistersOption);
    // Only the request depends on the registers here: 0 or an odd option asks for one. The record
    // layout is the same either way.
    return registers == 0 || registers % 2 != 0 ? kStockOneRegister : kStockSeveralRegisters;
}

qint32 tEcrRptSharp750IngrdntStck::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp750IngrdntStck::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp750NoArea2NoZNoZero");
}

QString tEcrRptSharp750IngrdntStck::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750IngrdntStck");
}

QString tEcrRptSharp750IngrdntStck::GetTableName() const
{
    // The table name is shorter than the class name, so the table cannot be found by the class
    // name.
    return QStringLiteral("tEcrRptSharp750IgdStk");
}

const db::TableDef& tEcrRptSharp750IngrdntStck::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Number", FieldKind::LongInt},
        {"Name", FieldKind::Alpha, kStockNameChars},
        {"Stock", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp750IngrdntStck::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kRecordChars);
    // Number, name and stock take 4 + 16 + 8 = 28 characters. The name's 16 fit the 20-character
    // column, so nothing is cut.
    StoreReportField(Table, kStockNumber, [&] { return BcdNumFromBuf(Buf, Pos, 4, false); });
    StoreReportField(Table, kStockName, [&] { return TextFromBuf(Buf, Pos + 4, 16); });
    StoreReportField(Table, kStockStock, [&] { return stockThousandths(BcdNumFromBuf(Buf, Pos + 20, 8, true)); });
    Pos += kRecordChars;
}
