/*
 * Turns each PLU stock record into a table row, joining the register's digits with rows of the PLU
 * program. The decoder loads those rows and the quantity scale first, then splits the item code,
 * looks up its row, and walks the record by offsets that depend on the header's name width. The
 * layout decides together which program fields are read, where the name comes from and whether a
 * minimum stock exists, so the decoder and its table definition must be given the same layout.
 */
#include "models/common/plu_stock_step.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "models/common/fractional_quantity.h"
#include "models/common/plu_report_rules.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <array>

namespace {

// A PLU's number in a report is its last six digits.
constexpr int kPluStockPluDigits = 6;
// The header field whose width is the record's name field.
constexpr int kPluStockNamesField = 4;
constexpr int kPluStockStockChars = 8;
constexpr int kPluStockNameChars = 20;

// The order must match the key array built in ReadPluRecordItem, as rows are found by their key
// values in sequence.
const QStringList kPluStockKey{QStringLiteral("PLU Num"), QStringLiteral("Type")};
// The PLU table's fields the stock is valued by, then the name where the record carries none.
constexpr std::size_t kPluStockPriceValue = 0;
// These positions follow the order of pluStockRowFields and do not count the key fields, which the
// held rows leave out.
constexpr std::size_t kPluStockSignValue = 1;
constexpr std::size_t kPluStockNameValue = 2;

QStringList pluStockRowFields(const sharp::PluStockLayout& layout)
{
    QStringList fields{QStringLiteral("Price 1"), QStringLiteral("Sign")};
    // Position 2 exists in a row only in this case, so the name may be read from the row only when
    // the record carries none.
    if (!layout.nameInRecord)
        fields << QStringLiteral("Price Name 1");
    return fields;
}

} // namespace

namespace sharp {

PluRecordItem ReadPluRecordItem(const tEcrRptSharp& report, const QByteArray& Buf, int at,
                                const ProgramRows& plus)
{
    PluRecordItem read;
    read.code = report.BcdNumFromBuf(Buf, at, kItemNumberDigits, false);
    read.item = SplitItemNumber(read.code, kPluStockPluDigits);
    if (read.item.has_value()) {
        // The number is matched by value and the type as text, so the double need not have the
        // table's own numeric type.
        const std::array<QVariant, 2> key{QVariant(double(read.item->number)), QVariant(read.item->type)};
        // The row belongs to `plus` and stays valid only until a Load that clears its rows.
        read.row = plus.Find(key);
    }
    return read;
}

PluStockDecoder::PluStockDecoder(const PluStockLayout& layout)
    : m_layout(layout), m_plus(layout.pluClass, kPluStockKey, pluStockRowFields(layout))
{
}

PluStockDecoder::~PluStockDecoder() = default;

void PluStockDecoder::decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                             qint32 recNum)
{
    // The second test covers a decoder whose first call is not for record 1; without it the scale
    // below would be read while unset.
    if (recNum == 1 || !m_fractional.has_value()) {
        m_fractional = FractionalQuantity(report.Owner());
        m_plus.Load(report);
    }
    const int places = *m_fractional ? 3 : 0;
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    const PluRecordItem read = ReadPluRecordItem(report, Buf, Pos, m_plus);
    // An item code of no known kind is kept whole, with no Type.
    Table.setValue(QStringLiteral("Number"), double(read.item ? read.item->number : read.code));
    Table.setValue(QStringLiteral("Type"), read.item ? read.item->type : QString());
    const int names = report.FieldLen(kPluStockNamesField);
    const int namesAt = Pos + kItemNumberDigits;
    QString name;
    if (m_layout.nameInRecord)
        name = report.TextFromBuf(Buf, namesAt, names);
    else
        name = read.row != nullptr ? (*read.row)[kPluStockNameValue].toString() : QStringLiteral("Undefined");
    Table.setValue(QStringLiteral("Name"), name.left(kPluStockNameChars));
    // The name field's width counts even when the name is taken from the table. With a
    // 20-character name field and Pos 0, the name is at 14, the stock at 34 and the minimum stock
    // at 42.
    const int stockAt = namesAt + names;
    const qint64 stock = report.BcdNumFromBuf(Buf, stockAt, kPluStockStockChars, true);
    // Stock digits 12500 become 12.5 at three places and 12500 at none.
    Table.setValue(QStringLiteral("Stock"), base::Decimal(stock, places).toDouble());
    if (const std::vector<QVariant>* row = read.row)
        StoreReportField(Table, QStringLiteral("Price"), [&] {
            return StockValue((*row)[kPluStockPriceValue].toDouble(), (*row)[kPluStockSignValue].toBool(),
                              stock, places);
        });
    // The column exists only under this flag, as TableDef leaves it out otherwise.
    if (m_layout.minStock)
        StoreReportField(Table, QStringLiteral("Min Stock"), [&] {
            return double(
                report.BcdNumFromBuf(Buf, stockAt + kPluStockStockChars, kPluStockStockChars, true));
        });
}

db::TableDef PluStockDecoder::TableDef(const PluStockLayout& layout)
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", db::FieldKind::LongInt, 0, true},
        {"Number", db::FieldKind::Number},
        {"Name", db::FieldKind::Alpha, kPluStockNameChars},
        {"Type", db::FieldKind::Alpha, 6},
        {"Stock", db::FieldKind::Number},
        {"Price", db::FieldKind::Number},
        {"Min Stock", db::FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Number;Name;Type", true}};
    const std::span<const FieldSpec> fields(kFields);
    // Dropping the last entry removes "Min Stock", so that field must stay at the end of kFields.
    return buildTableDef(layout.minStock ? fields : fields.first(std::size(kFields) - 1), kIndexes);
}

} // namespace sharp
