/*
 * Turns UPC/EAN item rows into register records and back, with the date, prices and descriptor
 * placed by the widths the register allocates. On a send, the first block resets the sale pricing,
 * rows are encoded with today's sale price where there is one, and the rows so priced are stamped
 * at the end. On a receive, one time is taken at the start and put on the rows. The append and
 * changes-only programs reuse this encoder on the same table with two widths cleared. Sale lists
 * and PLU links have tables of their own.
 */
#include "models/sharp450/upc_table.h"

#include "core/model/sharp/row_naming.h"
#include "core/model/tecr.h"
#include "models/common/changes_only.h"
#include "models/sharp450/item_code.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp450UPCEAN)
KV_DEFINE_OBJECT(tEcrPrgSharp450UPCAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp450UPCCO)
KV_DEFINE_OBJECT(tEcrPrgSharp450UPCSale)
KV_DEFINE_OBJECT(tEcrPrgSharp450UPCEANLink)

namespace {

// These names must equal the names in the layouts: EncodeSpecial and DecodeSpecial compare
// field.name with them, and a field that matches no branch is passed over without an error.
const QString kUpc450Code = QStringLiteral("UPCEAN Code");
const QString kUpc450Type = QStringLiteral("Type");
const QString kUpc450Descriptor = QStringLiteral("Descriptor");
const QString kUpc450Price = QStringLiteral("Price");
const QString kUpc450Price2 = QStringLiteral("Price 2");
const QString kUpc450Price3 = QStringLiteral("Price 3");
const QString kUpc450Day = QStringLiteral("Last Purch Date Day");
const QString kUpc450Month = QStringLiteral("Last Purch Date Mo");
// The link table calls its code column differently from the item table, which is why the item code
// helpers take the column's name. Both tables call the other half "Type".
const QString kLink450Code = QStringLiteral("UPC Code");
// Six digits of cents, so 999999 stands for 9999.99.
constexpr int kUpc450PriceChars = 6;
constexpr int kUpc450DateChars = 4;
// Where the date lies, and how far the areas after it move up without one.
constexpr int kUpc450DateAt = 32;
// 32 plus the 4 characters of the date; has to change with either of them.
constexpr int kUpc450AreasAt = 36;
// The widths of the transfer's header that an add-or-replace send states as 0.
constexpr int kUpc450AppendCleared[] = {8, 9};

// The item, append and changes-only programs all address register file 49 with the same forms;
// only the name and the caps differ.
constexpr ProgramSpec upc450Spec(const char* name, quint8 caps)
{
    return {.code = 49, .name = name, .caps = caps, .form = "TfrmEcrPrgSharp450UPCEANGrd",
            .detail = "TfrmEcrPrgSharp450UPCEAN", .listing = "TFrmEcrPrgSharp450UPCEANQr"};
}

std::optional<int> upc450Type(const db::Table& Table, const QString& field)
{
    // A row without a type must stay apart from one of type 0, and toInt() would give 0 for both.
    const QVariant type = Table.value(field);
    return type.isNull() ? std::nullopt : std::optional<int>(type.toInt());
}

// The item code of the row (code and type fields) as the register keeps it, at Pos.
void putItemCode(QByteArray& Buf, int Pos, const db::Table& Table, const QString& codeField)
{
    // The code column is a double, which holds whole numbers exactly up to 2^53 (about 9 * 10^15),
    // so a code of up to fourteen digits survives the cast. The pointer from constData() is good
    // only until this statement ends.
    const QByteArray digits = sharp450::ItemCodeDigits(qint64(Table.value(codeField).toDouble()),
                                                       upc450Type(Table, kUpc450Type), codeField.toLatin1().constData());
    // Overwrites characters in place and does not grow Buf, which must already reach past the last
    // digit.
    std::copy(digits.begin(), digits.end(), Buf.begin() + Pos);
}

void takeItemCode(const tEcrPrgSharp& prg, db::Table& Table, const QByteArray& Buf, int Pos, const QString& codeField)
{
    // The fourteen digits hold the code and its kind together, so this one read fills two columns.
    const sharp450::ItemCode item = sharp450::ItemCodeOf(prg.BcdNumFromBuf(Buf, Pos, sharp450::kItemCodeChars, false));
    Table.setValue(codeField, double(item.code));
    // A code without a type is stored as null, not 0, which upc450Type reads back as no type when
    // the row is sent again.
    Table.setValue(kUpc450Type, item.type.has_value() ? QVariant(*item.type) : QVariant());
}

} // namespace

// --- UPC/EAN -----------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450UPCEAN::Spec() const
{
    static constexpr ProgramSpec kSpec = sharp::asPluFile(upc450Spec("UPC/EAN", 15));
    return kSpec;
}

// The register's unused bits and the zero byte at 22 go out as the register last sent them; a
// new item has them clear.
const sharp::RecordLayout& tEcrPrgSharp450UPCEAN::Layout() const
{
    // Fields with fixed positions all lie below 32, the last being "Mix Match Table" at 30 and 31,
    // so the allocation never moves them. The specials given as position 0 and width 0 are placed
    // by EncodeSpecial and DecodeSpecial. "Type" has no branch there, because it travels with
    // "UPCEAN Code".
    static constexpr sharp::RecordField kFields[] = {
        special("UPCEAN Code", FieldKind::Number, 0, sharp450::kItemCodeChars).within(0, sharp450::kHighestItemCode),
        special("Type", FieldKind::LongInt, 0, 0),
        special("Descriptor", FieldKind::Alpha, 0, 0, 16),
        special("Price", FieldKind::Money, 0, 0),
        special("Price 2", FieldKind::Money, 0, 0),
        special("Price 3", FieldKind::Money, 0, 0),
        bcd("Dept Num", FieldKind::LongInt, 14, 2),
        bcd("Base Quantity", FieldKind::Number, 16, 2),
        bit("Record Delete", 18, 0),
        bit("Link UPCEAN", 18, 3),
        bit("Taxable 1", 20, 0),
        bit("Taxable 2", 20, 1),
        bit("Taxable 3", 20, 2),
        bit("Taxable 4", 20, 3),
        bit("Food Stamp", 20, 4),
        bit("Sign", 20, 7),
        listIndex("Tare Table Num", 24, 0, 4),
        listIndex("Scale Entry", 24, 4, 2),
        bcd("Age Limitation", FieldKind::LongInt, 26, 2),
        listIndex("Price Shift", 28, 4, 2),
        bcd("Mix Match Table", FieldKind::Short, 30, 2),
        special("Last Purch Date Day", FieldKind::Short, 0, 0),
        special("Last Purch Date Mo", FieldKind::Short, 0, 0),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
        constantDigits(22, 2, 0).inBlankRecordOnly(),
    };
    // The same code can stand in the table once under each type, so the code alone does not
    // identify a row.
    static constexpr IndexSpec kIndexes[] = {{"", "UPCEAN Code;Type", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

qint32 tEcrPrgSharp450UPCEAN::GetPrgRecSize() const
{
    // Computed at each call because the widths can change during a send. With a date of 4, one
    // price of 6, a descriptor of 32 and no further fields, a record is 32 + 4 + 6 + 32 = 74
    // characters.
    return kFixedChars + WidthsOf(kDateField, kAllocWidths);
}

bool tEcrPrgSharp450UPCEAN::RecordSizeFollowsAllocation() const
{
    return true;
}

QString tEcrPrgSharp450UPCEAN::WidthsRefusal() const
{
    // priceAt() knows only two cases, a date of 4 characters or none. With a width of 6 it would
    // still answer 36, and prices and descriptor would be read two characters too early.
    if (FieldLen(kDateField) != 0 && FieldLen(kDateField) != kUpc450DateChars)
        return QStringLiteral("%1: the register gives the last purchase date %2 characters; it takes %3 or none")
            .arg(GetPrgName())
            .arg(FieldLen(kDateField))
            .arg(kUpc450DateChars);
    // threePrices() tests for exactly 18, so a width of 12 would pass as one price and the second
    // would be lost. A width of 0 is refused as well.
    if (FieldLen(kPricesField) != kUpc450PriceChars && FieldLen(kPricesField) != 3 * kUpc450PriceChars)
        return QStringLiteral("%1: the register gives the prices %2 characters; they take %3 (one price) or %4 "
                              "(three)")
            .arg(GetPrgName())
            .arg(FieldLen(kPricesField))
            .arg(kUpc450PriceChars)
            .arg(3 * kUpc450PriceChars);
    return tEcrPrgSharp450::WidthsRefusal();
}

std::optional<tEcrFieldRange> tEcrPrgSharp450UPCEAN::GetFieldRange(const QString& field) const
{
    // Field names are matched without regard to case. The limit is what six digits can hold.
    for (const QString& price : {kUpc450Price, kUpc450Price2, kUpc450Price3})
        if (field.compare(price, Qt::CaseInsensitive) == 0)
            return tEcrFieldRange{0, 999999, 2, base::Rounding::TowardZero};
    return tEcrPrgSharp450::GetFieldRange(field);
}

int tEcrPrgSharp450UPCEAN::priceAt() const
{
    // Without a date the prices begin where it would have been: 32 instead of 36.
    return FieldLen(kDateField) > 0 ? kUpc450AreasAt : kUpc450DateAt;
}

bool tEcrPrgSharp450UPCEAN::threePrices() const
{
    return FieldLen(kPricesField) == 3 * kUpc450PriceChars;
}

int tEcrPrgSharp450UPCEAN::descriptorAt() const
{
    // With a date and three prices the descriptor starts at 36 + 18 = 54; with no date and one
    // price at 32 + 6 = 38.
    return priceAt() + FieldLen(kPricesField);
}

SalePricing& tEcrPrgSharp450UPCEAN::Sale()
{
    // Made on first use and then kept, so that the rows noted while encoding are known to the same
    // object when the send ends and they are stamped.
    if (!m_sale.has_value())
        m_sale.emplace(kSaleClass);
    return *m_sale;
}

void tEcrPrgSharp450UPCEAN::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // Has to come before the base builds the block, so that no row is priced or noted with what an
    // earlier send left behind.
    if (isFirstBlockOfSend())
        Sale().Reset();
    tEcrPrgSharp450::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

void tEcrPrgSharp450UPCEAN::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                          db::Table& Table)
{
    // Writes one price as six digits of cents: the price handed in, or the row's own column when
    // there is none. 12.34 goes out as 1234. The work runs inside inField so that a value that
    // does not fit is tied to its field.
    const auto money = [&](const QString& name, int at, const std::optional<base::Decimal>& price) {
        inField(name, 2, [&] {
            const qint64 cents = SaleCents(price.has_value() ? *price : ExactDecimal(Table.value(name), name));
            BcdNumToBuf(Buf, Pos + at, kUpc450PriceChars, false, cents);
        });
    };
    if (field.name == kUpc450Code) {
        putItemCode(Buf, Pos, Table, kUpc450Code);
    } else if (field.name == kUpc450Descriptor) {
        // The length is the register's width for the descriptor, not the 16 characters of the
        // table's column.
        TextToBuf(Buf, Pos + descriptorAt(), FieldLen(kDescriptorField), Table.value(kUpc450Descriptor).toString());
    } else if (field.name == kUpc450Price) {
        // A list's item names a code, whatever its type.
        const std::optional<SaleMatch> sale = Sale().SaleToday(Owner(), qint64(Table.value(kUpc450Code).toDouble()));
        // Without a sale today the empty optional makes money() fall back to the row's regular
        // price. The table's own price is not changed by a sale.
        money(kUpc450Price, priceAt(), sale.has_value() ? std::optional(sale->price) : std::nullopt);
        // The row is only noted here; AfterFileFromTbl and SendEnded do the stamping.
        if (sale.has_value())
            Sale().NoteSalePriced(Table);
    } else if (field.name == kUpc450Price2 && threePrices()) {
        // A sale list changes the first price only, so the second and third are always taken from
        // the row. Under a one-price allocation neither is written, since their places belong to
        // the descriptor.
        money(kUpc450Price2, priceAt() + kUpc450PriceChars, std::nullopt);
    } else if (field.name == kUpc450Price3 && threePrices()) {
        money(kUpc450Price3, priceAt() + 2 * kUpc450PriceChars, std::nullopt);
    } else if ((field.name == kUpc450Day || field.name == kUpc450Month) && FieldLen(kDateField) > 0) {
        // Day at 32, month at 34. The test for a date width matters: without a date area these
        // characters are the start of the first price.
        const int at = kUpc450DateAt + (field.name == kUpc450Month ? 2 : 0);
        // An empty day or month is sent as 0.
        inField(field.name, [&] { BcdNumToBuf(Buf, Pos + at, 2, false, Table.value(field.name).toLongLong()); });
    }
}

void tEcrPrgSharp450UPCEAN::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                          db::Table& Table)
{
    // Cents become an amount with two decimals: 1234 is read as 12.34. When the register holds one
    // price, the second and third are set to 0 below, so a row does not keep older values.
    const auto money = [&](int at) { return base::Decimal(BcdNumFromBuf(Buf, Pos + at, kUpc450PriceChars, false), 2).toDouble(); };
    if (field.name == kUpc450Code)
        takeItemCode(*this, Table, Buf, Pos, kUpc450Code);
    else if (field.name == kUpc450Descriptor)
        Table.setValue(kUpc450Descriptor, TextFromBuf(Buf, Pos + descriptorAt(), FieldLen(kDescriptorField)));
    else if (field.name == kUpc450Price)
        Table.setValue(kUpc450Price, money(priceAt()));
    else if (field.name == kUpc450Price2)
        Table.setValue(kUpc450Price2, threePrices() ? money(priceAt() + kUpc450PriceChars) : 0.0);
    else if (field.name == kUpc450Price3)
        Table.setValue(kUpc450Price3, threePrices() ? money(priceAt() + 2 * kUpc450PriceChars) : 0.0);
    else if (field.name == kUpc450Day || field.name == kUpc450Month) {
        const int at = kUpc450DateAt + (field.name == kUpc450Month ? 2 : 0);
        // Without a date area the column gets 0; reading the buffer would yield digits of the
        // price.
        Table.setValue(field.name, FieldLen(kDateField) > 0 ? BcdNumFromBuf(Buf, Pos + at, 2, false) : 0);
    }
}

void tEcrPrgSharp450UPCEAN::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    // Both key columns are given, since a code alone may mean several rows. The encoding is passed
    // as a lambda so that it runs inside the naming wrapper.
    sharp::EncodeNamingRow(Table, {kUpc450Code, kUpc450Type},
                           [&] { tEcrPrgSharp450::BufFromRec(Buf, Table, Pos, RecIndex); });
}

void tEcrPrgSharp450UPCEAN::BeforeFileToTbl(db::Table& Table)
{
    // Taken once before the first row, so all rows of a receive carry the same time however long
    // it lasts.
    m_receiveStamp = sharp::ReceivedStamp(base::clock().now());
    tEcrPrgSharp450::BeforeFileToTbl(Table);
}

void tEcrPrgSharp450UPCEAN::EndOfFileToTbl(db::Table& Table)
{
    // Cleared so that a row decoded later, outside a receive, does not get this old time.
    m_receiveStamp.reset();
    tEcrPrgSharp450::EndOfFileToTbl(Table);
}

void tEcrPrgSharp450UPCEAN::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The base goes first: the three date columns are marked as blanked by a receive in the
    // layout, so values set before this call could be lost.
    tEcrPrgSharp450::BufToRec(Table, Buf, Pos, RecIndex);
    // Outside a receive there is no common stamp, and the row takes the current time.
    const QDateTime stamp = m_receiveStamp ? *m_receiveStamp : sharp::ReceivedStamp(base::clock().now());
    Table.setValue(QStringLiteral("DtModified"), stamp);
    Table.setValue(QStringLiteral("DtAdded"), stamp);
    // An item the register sent exists there, so any deletion mark on the row is taken away.
    Table.setValue(QStringLiteral("DtDeleted"), QVariant());
}

void tEcrPrgSharp450UPCEAN::AfterFileFromTbl(const QString& workFile)
{
    tEcrPrgSharp450::AfterFileFromTbl(workFile);
    // The table's class is named outright because the append and changes-only programs inherit
    // this method and their own class names are not the table's. A row sent at 10:00 with a sale
    // price is stamped 10:05, later than the send, and so counts as changed next time.
    Sale().StampSalePriced(*this, kUpcClass);
}

void tEcrPrgSharp450UPCEAN::SendEnded()
{
    // The base finishes its own closing work before the stamps are written, as in
    // AfterFileFromTbl.
    tEcrPrgSharp450::SendEnded();
    Sale().StampSalePriced(*this, kUpcClass);
}

// --- Append and changes only -------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450UPCAppend::Spec() const
{
    static constexpr ProgramSpec kSpec = upc450Spec("UPC/EAN Append", 1);
    return kSpec;
}

QString tEcrPrgSharp450UPCAppend::GetTableName() const
{
    // The changes-only program inherits this too, so all three programs work on one set of rows.
    return QString::fromLatin1(kUpcClass);
}

void tEcrPrgSharp450UPCAppend::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // Asked before the base call, which builds the block; the answer is needed after it.
    const bool header = isFirstBlockOfSend();
    tEcrPrgSharp450UPCEAN::BufFromTbl(Buf, BlkNum, BlkLen, Table);
    if (!header || BlkLen <= 0)
        return;
    // The register adds or replaces items without those fields: the header states them as 0
    // and the records go without them.
    for (const int field : kUpc450AppendCleared) {
        // Both steps are needed. The cleared width shortens the records encoded from here on
        // through GetPrgRecSize(), and the cleared header tells the register to expect that.
        // Prices and descriptor do not move, since fields 8 and 9 lie behind them.
        SetFieldLen(field, 0);
        // The header gives each width two characters from 24 on, so field 8 is at 40 and field 9
        // at 42.
        BinNumToBuf(Buf, 24 + 2 * field, 2, 0);
    }
}

const ProgramSpec& tEcrPrgSharp450UPCCO::Spec() const
{
    static constexpr ProgramSpec kSpec = upc450Spec("UPC/EAN Changes Only", 9);
    return kSpec;
}

sharp::FramingPolicy tEcrPrgSharp450UPCCO::Framing() const
{
    // Everything but the block limit stays as the changes-only base sets it.
    sharp::FramingPolicy policy = SaleListChangesOnly::Framing();
    policy.sendBlockChars = kChangesBlockChars;
    return policy;
}

sharp::TransferRule tEcrPrgSharp450UPCCO::Transfers() const
{
    // First the programs whose sends count as a transfer of the table, then the one whose receive
    // does.
    return {{kUpcClass, kChangesOnlyClass, kAppendClass}, {kUpcClass}};
}

sharp::SaleListRule tEcrPrgSharp450UPCCO::SaleLists() const
{
    // Only the code column is named, not "Type", so a list's item brings in the rows of that code
    // under every type.
    return {kUpc450Code, sharp::SaleListTime::Today};
}

// --- Sale lists --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450UPCSale::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 0, .name = "UPC/EAN Sale", .caps = 4, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp450UPCSale"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp450UPCSale::tableDef() const
{
    // The columns are the ones sale lists share. Sale() finds this table through the class name in
    // kSaleClass, so the two names must stay equal.
    return sharp::SaleListTableDef();
}

// --- UPC/EAN Link ------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450UPCEANLink::Spec() const
{
    // 44 is the item code's 14 characters plus five PLU numbers of 6.
    static constexpr ProgramSpec kSpec{.code = 54, .name = "UPC/EAN Link", .recordSize = 44, .caps = 7,
                                       .form = kGridForm, .detail = "TfrmEcrPrgSharp450UPCEANLink",
                                       .listing = "TFrmEcrPrgSharp450UPCEANLinkQr"};
    return kSpec;
}

// One code can be linked under each of its types: the key holds both.
const sharp::RecordLayout& tEcrPrgSharp450UPCEANLink::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        special("UPC Code", FieldKind::Number, 0, sharp450::kItemCodeChars).within(0, sharp450::kHighestItemCode),
        special("Type", FieldKind::LongInt, 0, 0),
        bcd("Link PLU #", FieldKind::LongInt, 14, 6).times(5, 6),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "UPC Code;Type", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp450UPCEANLink::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                              db::Table& Table)
{
    // "Type" needs no branch: putItemCode reads it from the row together with the code.
    if (field.name == kLink450Code)
        putItemCode(Buf, Pos, Table, kLink450Code);
}

void tEcrPrgSharp450UPCEANLink::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                              db::Table& Table)
{
    // Fills "Type" as well, or sets it to null when the code has none.
    if (field.name == kLink450Code)
        takeItemCode(*this, Table, Buf, Pos, kLink450Code);
}

void tEcrPrgSharp450UPCEANLink::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    // Names the link row by code and type, as for the items, when a value cannot be encoded.
    sharp::EncodeNamingRow(Table, {kLink450Code, kUpc450Type},
                           [&] { tEcrPrgSharp450::BufFromRec(Buf, Table, Pos, RecIndex); });
}
