/*
 * Converts rows of the PLU table to and from the register's records and sets up the append,
 * changes-only and sale-list programs that go with it. The base class codes the 78 fixed
 * characters from Layout(); BufFromRec and BufToRec then place prices, names and stock by the
 * widths in FieldLen. A send drops the cached setting and sale lists at its first block, notes the
 * PLUs it priced from a sale, and has them stamped by AfterFileFromTbl and SendEnded. A receive
 * gives its rows one time stamp, held from BeforeFileToTbl to EndOfFileToTbl.
 */
#include "models/sharp750/plu_table.h"

#include "core/model/tecr.h"
#include "models/common/changes_only.h"
#include "models/common/fractional_quantity.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QStringList>

#include <algorithm>

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

// Some of these class names are also spelled out as strings in the header (kPluClass,
// kAppendClass, kSaleListClass), so renaming a class means changing its string as well.
KV_DEFINE_OBJECT(tEcrPrgSharp750PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp750PLU002)
KV_DEFINE_OBJECT(tEcrPrgSharp750PluAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp750PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp750PLUSale)

namespace {

// n counts from 1, and the result must match a name in Layout(), because the row's values are read
// and written by field name.
QString priceField(int n)
{
    return QStringLiteral("Price %1").arg(n);
}

QString nameField(int n)
{
    return QStringLiteral("Price Name %1").arg(n);
}

const QString kPluNum = QStringLiteral("PLU Num");
const QString kStock = QStringLiteral("Stock");
const QString kMinimumStock = QStringLiteral("Minimum Stock");
const QString kDtModified = QStringLiteral("DtModified");
const QString kDtDeleted = QStringLiteral("DtDeleted");
const QString kDtAdded = QStringLiteral("DtAdded");

// Stock travels in thousandths on a register that counts fractions, else in whole units.
constexpr int kStockPlaces = 3;

} // namespace

// --- tEcrPrgSharp750PLU ------------------------------------------------------------------------------

tEcrPrgSharp750PLU::tEcrPrgSharp750PLU()
{
    // The loop clears all widths first, so the three defaults have to follow it. Field 1 stays 0,
    // which makes checkRecordSize refuse to code a record until the register's real widths are
    // set.
    SetIntOpt(9, 180);
    for (int k = 0; k < sharp::kAllocFieldCount; ++k)
        SetFieldLen(k, 0);
    SetFieldLen(3, 6);
    SetFieldLen(4, 32);
    SetFieldLen(6, 16);
}

tEcrPrgSharp750PLU::~tEcrPrgSharp750PLU() = default;

const ProgramSpec& tEcrPrgSharp750PLU::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU", .rje = "5200", .perBlock = 4, .caps = 15,
                                       .form = "TfrmEcrPrgSharp750PluGrd", .detail = "TFrmEcrPrgSharp750Plu",
                                       .listing = "TfrmEcrPrgSharp750PluQr",
                                       .pluFile = true};
    return kSpec;
}

// Positions count characters from the start of the record, and two characters carry eight bits:
// the flags at 16 use bits 0 to 7 and go on at 18. A repeated field gives its count and step, so
// five recipe numbers of four characters fill 38 to 57 and the hourly groups start at 58. The last
// fixed field, two characters at 76, ends at 78, which is kFixedChars; a field added beyond that
// would run into the prices.
const sharp::RecordLayout& tEcrPrgSharp750PLU::Layout() const
{
    // The sections after the fixed part move with the register's field widths: their fields are
    // Special and written by BufFromRec and BufToRec below.
    static constexpr sharp::RecordField kFields[] = {
        bcd("PLU Num", FieldKind::LongInt, 0, 6),
        special("Price Name 1", FieldKind::Alpha, 0, 0, 16),
        special("Price 1", FieldKind::Money, 0, 0),
        bcd("Department", FieldKind::Short, 6, 2),
        listIndex("Amt Entry Type", 8, 0, 2),
        bit("Taxable1", 10, 0),
        bit("Taxable2", 10, 1),
        bit("Taxable3", 10, 2),
        bit("Taxable4", 10, 3),
        bcd("Commission", FieldKind::Short, 12, 2),
        listIndex("Scale", 14, 4, 2),
        listIndex("Tare Tbl Num", 14, 0, 4),
        invertedBit("Enabled Item1", 16, 0),
        invertedBit("Enabled Item2", 16, 1),
        invertedBit("Enabled Item3", 16, 2),
        invertedBit("Enabled Item4", 16, 3),
        invertedBit("Enabled Item5", 16, 4),
        invertedBit("Enabled Item6", 16, 5),
        invertedBit("Enabled Item7", 16, 6),
        invertedBit("Enabled Item8", 16, 7),
        invertedBit("Enabled Item9", 18, 0),
        invertedBit("Enabled Item Percent", 18, 1),
        bit("Sign", 10, 7),
        listIndex("Price Shift", 18, 4, 2),
        bcd("Coupon PLU", FieldKind::LongInt, 20, 6),
        bit("Condiment Type", 26, 1),
        bit("Condiment Entry", 26, 0),
        bcd("Condiment Tbl Num", FieldKind::LongInt, 28, 2),
        listIndex("Menu Type", 30, 0, 2),
        bcd("Set Link Tbl Num", FieldKind::LongInt, 32, 2),
        bcd("Mix Match Tbl Num", FieldKind::LongInt, 34, 2),
        bcd("Base Qty", FieldKind::LongInt, 36, 2),
        bcd("Recipe Tbl #", FieldKind::LongInt, 38, 4).times(5, 4),
        bcd("Hourly Grp #", FieldKind::LongInt, 58, 2).times(3, 2),
        bcd("Group #", FieldKind::LongInt, 64, 2).times(3, 2),
        bcd("Priority Grp", FieldKind::Short, 70, 2),
        bit("Modified Output", 74, 1),
        bit("CHIT Receipt", 74, 0),
        listIndex("Output KP Num 1", 72, 4, 4),
        listIndex("Output KP Num 2", 72, 0, 4),
        hex("CVM CTRL CHAR", FieldKind::LongInt, 76, 2),
        special("Price 2", FieldKind::Money, 0, 0),
        special("Price 3", FieldKind::Money, 0, 0),
        special("Price 4", FieldKind::Money, 0, 0),
        special("Price 5", FieldKind::Money, 0, 0),
        special("Price Name 2", FieldKind::Alpha, 0, 0, 16),
        special("Price Name 3", FieldKind::Alpha, 0, 0, 16),
        special("Price Name 4", FieldKind::Alpha, 0, 0, 16),
        special("Price Name 5", FieldKind::Alpha, 0, 0, 16),
        special("Minimum Stock", FieldKind::Number, 0, 0),
        special("Stock", FieldKind::Number, 0, 0),
        special("DtModified", FieldKind::Timestamp, 0, 0),
        special("DtDeleted", FieldKind::Timestamp, 0, 0),
        special("DtAdded", FieldKind::Timestamp, 0, 0),
    };
    static constexpr IndexSpec kIndexes[] = {
        {"", "PLU Num", true},
        {"Price Name 1", "Price Name 1", false, false, true},
        {"LinkDept", "Department;PLU Num"},
    };
    // Built on the first call and shared by all objects of the class. It has to be static because
    // a reference to it is returned.
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

QString tEcrPrgSharp750PLU::GetTableName() const
{
    return QStringLiteral("tEcrPrgSharp750PLU");
}

qint32 tEcrPrgSharp750PLU::GetPrgRecSize() const
{
    return 6 + FieldLen(1) + FieldLen(3) + FieldLen(4) + FieldLen(6);
}

// A section of 32 characters is one name of 32, while one of 160 is five names of 32. With a width
// of 0 the result is 0, which both coding methods test for before they touch a name.
int tEcrPrgSharp750PLU::NameChars() const
{
    return FieldLen(4) <= 32 ? FieldLen(4) : FieldLen(4) / 5;
}

// Called first by both BufFromRec and BufToRec. Field 1 must cover the fixed part after its first
// 6 characters, 78 - 6 = 72, and the whole record must leave room for at least one price. The
// constructor's widths give 6 + 0 + 6 + 32 + 16 = 60 characters, so they are refused.
void tEcrPrgSharp750PLU::checkRecordSize() const
{
    // Until the register's widths are known (no allocation row for the PLU file yet) the record
    // size cannot hold the fixed part: the sections would run into the next record.
    const qint32 size = GetPrgRecSize();
    if (FieldLen(1) < kFixedChars - 6 || size < kFixedChars + kPriceChars)
        throw EFieldLayout(QStringLiteral("The register's PLU record of %1 characters cannot hold the PLU fields; "
                                          "receive the File Allocation table first")
                               .arg(size));
}

// Looked up once and then kept, so that the stock values of one transfer are all scaled alike.
// BufFromTbl and BeforeFileToTbl clear it, and a changed setting takes effect with the next
// transfer.
bool tEcrPrgSharp750PLU::fractional()
{
    if (!m_fractional.has_value())
        m_fractional = sharp::TableFractionalQuantity(Owner());
    return *m_fractional;
}

// The minimum is stored in the same eight signed characters as the stock, so it takes the stock's
// range. The sections are asked before the base class.
std::optional<tEcrFieldRange> tEcrPrgSharp750PLU::GetFieldRange(const QString& field) const
{
    if (field.compare(kMinimumStock, Qt::CaseInsensitive) == 0)
        return PluSectionFieldRange(kStock);
    if (std::optional<tEcrFieldRange> section = PluSectionFieldRange(field))
        return section;
    return tEcrPrgSharp750::GetFieldRange(field);
}

std::optional<base::Decimal> tEcrPrgSharp750PLU::RunningSalePrice(qint64 pluNumber)
{
    return m_sale.RunningPrice(Owner(), pluNumber);
}

void tEcrPrgSharp750PLU::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // The reset comes before the base call, so that the first block is already built from fresh
    // values. Later blocks keep them, and the price and scale rules do not change in the middle of
    // a send.
    if (isFirstBlockOfSend()) {
        // Settings, sale lists and the sale-priced PLUs belong to one send.
        m_fractional.reset();
        m_sale.Reset();
    }
    tEcrPrgSharp750::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

void tEcrPrgSharp750PLU::EncodeSpecial(const sharp::RecordLayout::Field& /*field*/, QByteArray& /*Buf*/, int /*Pos*/,
                                       db::Table& /*Table*/)
{
    // The sections are written by BufFromRec once the fixed part is done.
}

void tEcrPrgSharp750PLU::DecodeSpecial(const sharp::RecordLayout::Field& /*field*/, const QByteArray& /*Buf*/, int /*Pos*/,
                                       db::Table& /*Table*/)
{
}

// Writes one row as one record: the fixed part through the base class, then the sections at
// offsets counted from the record's start. Prices begin at start + 78, names follow after
// FieldLen(3) characters, and stock after a further FieldLen(4).
void tEcrPrgSharp750PLU::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    checkRecordSize();
    // Kept because the base call receives Pos by reference and may move it, while the section
    // offsets need the record's beginning.
    const int start = Pos;
    tEcrPrgSharp750::BufFromRec(Buf, Table, Pos, RecIndex);

    const qint64 plu = Table.value(kPluNum).toLongLong();
    const int prices = start + kFixedChars;
    const std::optional<base::Decimal> sale = RunningSalePrice(plu);
    // A running sale replaces only the first price, and only in the buffer; the row keeps its
    // regular "Price 1". The other prices are sent as stored.
    inField(priceField(1), 2, [&] {
        qint64 cents = 0;
        if (sale.has_value()) {
            cents = SaleCents(*sale);
        } else {
            cents = ExactUnits(Table.value(priceField(1)), 2, priceField(1));
        }
        BcdNumToBuf(Buf, prices, kPriceChars, false, cents);
    });
    // Only noted here. The stamping waits for AfterFileFromTbl and SendEnded, so the table is not
    // changed by this method while its rows are being read.
    if (sale.has_value())
        m_sale.NoteSalePriced(Table);
    // Starts at 2 because the first price is written above. A price is sent only if it fits
    // completely: a section of three times kPriceChars carries prices 1 to 3.
    for (int i = 2; kPriceChars * i <= FieldLen(3); ++i)
        inField(priceField(i), 2, [&] {
            BcdNumToBuf(Buf, prices + kPriceChars * (i - 1), kPriceChars, false,
                        ExactUnits(Table.value(priceField(i)), 2, priceField(i)));
        });

    const int names = prices + FieldLen(3);
    const int nameChars = NameChars();
    // Without the test for 0, an empty name section would pass the width check for all five names,
    // since 0 * i <= 0.
    if (nameChars > 0)
        for (int i = 1; i <= 5 && nameChars * i <= FieldLen(4); ++i)
            TextToBuf(Buf, names + nameChars * (i - 1), nameChars, Table.value(nameField(i)).toString());

    if (FieldLen(6) == kStockSectionChars) {
        const int stock = names + FieldLen(4);
        // Both as signed thousandths (or units): what the decoder reads back. For a minimum that
        // is not negative these are the characters of the minimum in ten-thousandths unsigned.
        const auto send = [&](const QString& field, int at) {
            // A missing value converts to 0 and so counts as zero stock. The fractional setting is
            // handed over as a callback, which leaves it to StockPlaces whether it has to be
            // looked up.
            const QVariant value = Table.value(field);
            const int places =
                sharp::StockPlaces(value.toDouble() == 0, kStockPlaces, [this] { return fractional(); });
            inField(field, places, [&] { BcdNumToBuf(Buf, at, 8, true, ExactUnits(value, places, field)); });
        };
        // Two values of eight characters fill the 16 of the section, stock first. BufToRec reads
        // them in the same order.
        send(kStock, stock);
        send(kMinimumStock, stock + 8);
    }
}

// The reverse of BufFromRec, with the same offsets. Sections the register does not have still set
// their fields, so a row that is overwritten keeps no old prices, names or stock.
void tEcrPrgSharp750PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkRecordSize();
    const int start = Pos;
    tEcrPrgSharp750::BufToRec(Table, Buf, Pos, RecIndex);

    const int prices = start + kFixedChars;
    for (int i = 1; i <= 5; ++i) {
        const bool fits = kPriceChars * i <= FieldLen(3);
        // The digits are whole cents: 1234 is stored as 12.34. A price beyond the section's width
        // becomes 0.
        const qint64 cents = fits ? BcdNumFromBuf(Buf, prices + kPriceChars * (i - 1), kPriceChars, false) : 0;
        Table.setValue(priceField(i), base::Decimal(cents, 2).toDouble());
    }
    const int names = prices + FieldLen(3);
    const int nameChars = NameChars();
    for (int i = 1; i <= 5; ++i) {
        const bool fits = nameChars > 0 && nameChars * i <= FieldLen(4);
        Table.setValue(nameField(i), fits ? TextFromBuf(Buf, names + nameChars * (i - 1), nameChars) : QString());
    }
    if (FieldLen(6) == kStockSectionChars) {
        const int stock = names + FieldLen(4);
        const auto take = [&](const QString& field, int at) {
            // The scale decides the quantity: the digits 12500 mean 12.5 with three places and
            // 12500 with none. It must be chosen by the same rule as in BufFromRec, or a value
            // would change on its way to the register and back.
            const qint64 digits = BcdNumFromBuf(Buf, at, 8, true);
            const int places = sharp::StockPlaces(digits == 0, kStockPlaces, [this] { return fractional(); });
            Table.setValue(field, base::Decimal(digits, places).toDouble());
        };
        take(kStock, stock);
        take(kMinimumStock, stock + 8);
    } else {
        Table.setValue(kStock, 0.0);
        Table.setValue(kMinimumStock, 0.0);
    }
    // Received rows count as older than the receive, so that "Changes Only" sends none of them
    // until they are changed here.
    const QDateTime stamp = m_receiveStamp.value_or(sharp::ReceivedStamp(base::clock().now()));
    // Modified and added get the same stamp, and the deletion mark is cleared. A record decoded
    // outside a receive has no held stamp and takes one from the current time.
    Table.setValue(kDtModified, stamp);
    Table.setValue(kDtDeleted, QVariant());
    Table.setValue(kDtAdded, stamp);
}

// The stamp is taken before the base call, so it is ready before the first record is decoded.
void tEcrPrgSharp750PLU::BeforeFileToTbl(db::Table& Table)
{
    m_fractional.reset();
    m_receiveStamp = sharp::ReceivedStamp(base::clock().now());
    tEcrPrgSharp750::BeforeFileToTbl(Table);
}

void tEcrPrgSharp750PLU::EndOfFileToTbl(db::Table& Table)
{
    m_receiveStamp.reset();
    tEcrPrgSharp750::EndOfFileToTbl(Table);
}

// The specific values are set first because the loop fills only fields that are still null:
// "Department" stays 1 and "Amt Entry Type" stays 2. Texts without a value, such as the second to
// fifth names, stay null.
void tEcrPrgSharp750PLU::InitNewTable(db::Table& Table)
{
    const QDateTime now = base::clock().now();
    Table.append();
    Table.setValue(kPluNum, 1);
    Table.setValue(nameField(1), QStringLiteral("PLU00001"));
    for (int i = 1; i <= 5; ++i)
        Table.setValue(priceField(i), 0.0);
    Table.setValue(QStringLiteral("Department"), 1);
    Table.setValue(QStringLiteral("Amt Entry Type"), 2);
    for (const sharp::RecordLayout::Field& field : Layout().fields()) {
        const sharp::RecordField& f = field.spec;
        if (field.name.isEmpty() || !Table.value(field.name).isNull())
            continue;
        if (f.codec == sharp::Codec::InvertedBit)
            Table.setValue(field.name, true); // every item enabled
        else if (f.kind == FieldKind::Logical)
            Table.setValue(field.name, false);
        else if (f.kind != FieldKind::Alpha && f.kind != FieldKind::Timestamp)
            Table.setValue(field.name, 0);
    }
    Table.setValue(kDtModified, now);
    Table.setValue(kDtAdded, now);
    Table.setValue(kDtDeleted, now);
    Table.post();
}

// The base class finishes with the work file before the noted PLUs are stamped. They are stamped
// under kPluClass whichever of the PLU programs did the sending.
void tEcrPrgSharp750PLU::AfterFileFromTbl(const QString& workFile)
{
    tEcrPrgSharp750::AfterFileFromTbl(workFile);
    m_sale.StampSalePriced(*this, kPluClass);
}

// Stamps a second time, so that "DtModified" is counted from the end of the send and not from the
// moment the file was built.
void tEcrPrgSharp750PLU::SendEnded()
{
    tEcrPrgSharp750::SendEnded();
    m_sale.StampSalePriced(*this, kPluClass);
}

// --- Append and changes only -------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750PluAppend::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU Append", .rje = "5200", .perBlock = 4, .caps = 1,
                                       .form = "TfrmEcrPrgSharp750PluGrd", .detail = "TFrmEcrPrgSharp750Plu",
                                       .listing = "TfrmEcrPrgSharp750PluQr"};
    return kSpec;
}

// Differs from the base class's name only in letter case, so it stands for the same table where
// names are compared without case.
QString tEcrPrgSharp750PluAppend::GetTableName() const
{
    return QStringLiteral("tEcrPrgSharp750Plu");
}

const ProgramSpec& tEcrPrgSharp750PluCO::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU Changes Only", .rje = "5200", .perBlock = 4,
                                       .caps = 9, .form = "TfrmEcrPrgSharp750PluGrd",
                                       .detail = "TFrmEcrPrgSharp750Plu", .listing = "TfrmEcrPrgSharp750PluQr"};
    return kSpec;
}

sharp::TransferRule tEcrPrgSharp750PluCO::Transfers() const
{
    // A receive of the PLU table counts as a transfer too: the rows it stored are the register's.
    return {{kPluClass, kAppendClass}, {kPluClass}};
}

// --- Sale lists --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750PLUSale::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 0, .name = "PLU Sale", .caps = 4, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp750PLUSale"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp750PLUSale::tableDef() const
{
    return SaleListTableDef();
}

void tEcrPrgSharp750PLUSale::InitNewTable(db::Table& /*Table*/) {}
