/*
 * Codes the register's PLU records and puts sale prices into them on the way out. In a send, the
 * first block resets the sale lists, EncodeSpecial picks each price and notes the rows sent at a
 * sale price, and the hooks at the end stamp those rows. In a receive, one time stamp is taken
 * before the first row, written into each row and dropped at the end. The append and changes-only
 * programs inherit this coding and differ in which rows they send and how.
 */
#include "models/sharp450/plu_table.h"

#include "core/model/sharp/row_naming.h"
#include "core/model/tecr.h"
#include "models/common/changes_only.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp450PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp450PLUAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp450PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp450PLUSale)

namespace {

const QString kPlu450Code = QStringLiteral("PLU Code");
const QString kPlu450Price = QStringLiteral("Price");
const QString kPlu450Descriptor = QStringLiteral("Descriptor");
// Six digits from 20 fill characters 20 to 25, the last of the 26 fixed ones, so the descriptor
// follows directly.
constexpr int kPlu450PriceAt = 20;

// The programs that send PLUs share the register file and the forms; only name and capabilities
// differ.
constexpr ProgramSpec plu450Spec(const char* name, quint8 caps)
{
    return {.code = 17, .name = name, .caps = caps, .form = "TfrmEcrPrgSharp450PluGrd",
            .detail = "TfrmEcrPrgSharp450PLU", .listing = "TFrmEcrPrgSharp450PLUQr"};
}

} // namespace

// --- PLU ---------------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450PLU::Spec() const
{
    static constexpr ProgramSpec kSpec = sharp::asPluFile(plu450Spec("PLU", 7));
    return kSpec;
}

// The register's unused bits and the zero byte at 14 go out as the register last sent them; a
// new PLU has them clear.
const sharp::RecordLayout& tEcrPrgSharp450PLU::Layout() const
{
    // Bits are counted within the byte whose two characters start at the given place. At 16, for
    // example, the tare table takes bits 0 to 3, the scale entry 4 and 5, and the constant 6 and
    // 7. A new flag has to come out of a constant's bits, or the two would overlap. "Descriptor"
    // states no width of its own here, since the register allocates it.
    static constexpr sharp::RecordField kFields[] = {
        bcd("PLU Code", FieldKind::LongInt, 0, 6),
        special("Descriptor", FieldKind::Alpha, kFixedChars, 0, 16),
        special("Price", FieldKind::Money, kPlu450PriceAt, 6),
        bcd("Dept Num", FieldKind::LongInt, 6, 2),
        bcd("Base Quantity", FieldKind::Number, 8, 2),
        listIndex("Amount Entry Type", 10, 0, 3),
        bit("Link PLU", 10, 3),
        bit("Taxable 1", 12, 0),
        bit("Taxable 2", 12, 1),
        bit("Taxable 3", 12, 2),
        bit("Taxable 4", 12, 3),
        bit("Food Stamp", 12, 4),
        bit("Sign", 12, 7),
        listIndex("Tare Table Num", 16, 0, 4),
        listIndex("Scale Entry", 16, 4, 2),
        bcd("Age Limitation", FieldKind::LongInt, 18, 2),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
        constantBits(10, 4, 4, 0).inBlankRecordOnly(),
        constantBits(12, 5, 2, 0).inBlankRecordOnly(),
        constantDigits(14, 2, 0).inBlankRecordOnly(),
        constantBits(16, 6, 2, 0).inBlankRecordOnly(),
    };
    static constexpr IndexSpec kIndexes[] = {
        {"", "PLU Code", true},
        {"Name", "Descriptor", false, false, true},
        {"LinkDept", "Dept Num;PLU Code", false, false, true},
    };
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

qint32 tEcrPrgSharp450PLU::GetPrgRecSize() const
{
    // Allocated widths that add up to 16, for example, make a record of 42 characters.
    return kFixedChars + WidthsOf(kDescriptorField, kAllocWidths);
}

bool tEcrPrgSharp450PLU::RecordSizeFollowsAllocation() const
{
    return true;
}

std::optional<tEcrFieldRange> tEcrPrgSharp450PLU::GetFieldRange(const QString& field) const
{
    if (field.compare(kPlu450Price, Qt::CaseInsensitive) == 0)
        return tEcrFieldRange{0, 999999, 2, base::Rounding::TowardZero};
    return tEcrPrgSharp450::GetFieldRange(field);
}

SalePricing& tEcrPrgSharp450PLU::Sale()
{
    // Made on first use and then kept, so the rows noted while encoding are still known to the
    // hooks that stamp them after the send.
    if (!m_sale.has_value())
        m_sale.emplace(kSaleClass);
    return *m_sale;
}

// The reset has to come before the base call, which encodes the block's rows and so already asks
// for sale prices.
void tEcrPrgSharp450PLU::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // The sale lists are read once a send.
    if (isFirstBlockOfSend())
        Sale().Reset();
    tEcrPrgSharp450::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

void tEcrPrgSharp450PLU::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    if (field.name == kPlu450Descriptor) {
        TextToBuf(Buf, Pos + kFixedChars, FieldLen(kDescriptorField), Table.value(kPlu450Descriptor).toString());
        return;
    }
    // Without a sale today the result is empty and the regular price is used. The row itself keeps
    // its regular price; only the buffer gets the other one.
    const std::optional<SaleMatch> sale = Sale().SaleToday(Owner(), Table.value(kPlu450Code).toLongLong());
    inField(kPlu450Price, 2, [&] {
        // Cents cut toward zero, a sale price as the regular one.
        const qint64 cents = SaleCents(sale.has_value() ? sale->price : ExactDecimal(Table.value(kPlu450Price), kPlu450Price));
        // A sale price of 2.999 is cut to 299 cents and goes out as "000299".
        BcdNumToBuf(Buf, Pos + kPlu450PriceAt, 6, false, cents);
    });
    // Noted only once the price is in the buffer, so a price that is refused leaves no note
    // behind.
    if (sale.has_value())
        Sale().NoteSalePriced(Table);
}

void tEcrPrgSharp450PLU::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    // The layout has two special fields, so whatever is not the descriptor is the price: "001999"
    // is read as 1999 with two decimals, 19.99. A third special field would need a branch of its
    // own here and in EncodeSpecial.
    if (field.name == kPlu450Descriptor)
        Table.setValue(kPlu450Descriptor, TextFromBuf(Buf, Pos + kFixedChars, FieldLen(kDescriptorField)));
    else
        Table.setValue(kPlu450Price, base::Decimal(BcdNumFromBuf(Buf, Pos + kPlu450PriceAt, 6, false), 2).toDouble());
}

void tEcrPrgSharp450PLU::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    sharp::EncodeNamingRow(Table, {kPlu450Code},
                           [&] { tEcrPrgSharp450::BufFromRec(Buf, Table, Pos, RecIndex); });
}

void tEcrPrgSharp450PLU::BeforeFileToTbl(db::Table& Table)
{
    // Taken once, so that all rows of a receive carry the same time however long it lasts.
    m_receiveStamp = sharp::ReceivedStamp(base::clock().now());
    tEcrPrgSharp450::BeforeFileToTbl(Table);
}

void tEcrPrgSharp450PLU::EndOfFileToTbl(db::Table& Table)
{
    m_receiveStamp.reset();
    tEcrPrgSharp450::EndOfFileToTbl(Table);
}

void tEcrPrgSharp450PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    tEcrPrgSharp450::BufToRec(Table, Buf, Pos, RecIndex);
    // A record decoded outside a receive has no common stamp and takes one from the clock as it is
    // at that moment.
    const QDateTime stamp = m_receiveStamp ? *m_receiveStamp : sharp::ReceivedStamp(base::clock().now());
    // Written after the base call, because the layout marks these three columns as blanked by a
    // receive. A PLU the register sends exists there, so its deletion time is cleared.
    Table.setValue(QStringLiteral("DtModified"), stamp);
    Table.setValue(QStringLiteral("DtAdded"), stamp);
    Table.setValue(QStringLiteral("DtDeleted"), QVariant());
}

void tEcrPrgSharp450PLU::AfterFileFromTbl(const QString& workFile)
{
    tEcrPrgSharp450::AfterFileFromTbl(workFile);
    // Stamped here when the file has been made and again in SendEnded, since the transfer may end
    // much later and the time must lie past its end. The PLU class is named even when a derived
    // program is sending.
    Sale().StampSalePriced(*this, kPluClass);
}

void tEcrPrgSharp450PLU::SendEnded()
{
    tEcrPrgSharp450::SendEnded();
    Sale().StampSalePriced(*this, kPluClass);
}

// --- Append and changes only -------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450PLUAppend::Spec() const
{
    static constexpr ProgramSpec kSpec = plu450Spec("PLU Append", 1);
    return kSpec;
}

QString tEcrPrgSharp450PLUAppend::GetTableName() const
{
    return QStringLiteral("tEcrPrgSharp450Plu");
}

const ProgramSpec& tEcrPrgSharp450PluCO::Spec() const
{
    static constexpr ProgramSpec kSpec = plu450Spec("PLU Changes Only", 9);
    return kSpec;
}

sharp::FramingPolicy tEcrPrgSharp450PluCO::Framing() const
{
    // Keeps the changes-only framing and alters just the block size. With records of 42
    // characters, 992 has room for 23 of them (966).
    sharp::FramingPolicy policy = SaleListChangesOnly::Framing();
    policy.sendBlockChars = kChangesBlockChars;
    return policy;
}

sharp::TransferRule tEcrPrgSharp450PluCO::Transfers() const
{
    // The first list names the programs whose sends count as a transfer, the second those whose
    // receives do. "PLU Append" is in neither, so sending it does not make a changed PLU count as
    // transferred.
    return {{kPluClass, kChangesOnlyClass}, {kPluClass}};
}

sharp::SaleListRule tEcrPrgSharp450PluCO::SaleLists() const
{
    // The same measure as SaleToday in EncodeSpecial, so the PLUs added for a sale are the ones
    // that get a sale price.
    return {kPlu450Code, sharp::SaleListTime::Today};
}

// --- Sale lists --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450PLUSale::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 0, .name = "PLU Sale", .caps = 4, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp450PLUSale"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp450PLUSale::tableDef() const
{
    // The columns are the shared ones for sale lists; SalePricing finds this table by kSaleClass.
    return sharp::SaleListTableDef();
}
