#include "models/sharp550/plu_tables.h"

#include "core/model/tecr_fnct.h"
#include "models/common/changes_only.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

#include <algorithm>

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp550PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp550PluAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp550PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp550PLURAC1F)
KV_DEFINE_OBJECT(tEcrPrgSharp550PLUSale)

namespace {

const QString kPlu550Code = QStringLiteral("PLU Code");
const QString kPlu550Descriptor = QStringLiteral("Descriptor");
const QString kPlu550Price = QStringLiteral("Price");

constexpr int kPlu550DescriptorLetters = 16;
constexpr int kPlu550PriceAt = 16;
// The RAC1F's record: the descriptor and this many characters around it.
constexpr int kPlu550Rac1fExtraChars = 94;

// Every send of the PLU table opens its grid, record form and listing.
constexpr ProgramSpec plu550Spec(const char* name, const char* rje, quint8 caps)
{
    return {.code = 17, .name = name, .rje = rje, .caps = caps, .form = "TfrmEcrPrgSharp550PluGrd",
            .detail = "TFrmEcrPrgSharp550Plu", .listing = "TFrmEcrPrgSharp550PLUQr"};
}

} // namespace

// --- PLU ---------------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp550PLU::Spec() const
{
    static constexpr ProgramSpec kSpec = plu550Spec("PLU", "4200", 15);
    return kSpec;
}

// The unused bits go back as the register last sent them; a new PLU has them clear.
const sharp::RecordLayout& tEcrPrgSharp550PLU::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        bcd("PLU Code", FieldKind::LongInt, 0, 4),
        special("Descriptor", FieldKind::Alpha, kFixedChars, 0, kPlu550DescriptorLetters),
        special("Price", FieldKind::Money, kPlu550PriceAt, kPluPriceChars),
        bcd("Dept Num", FieldKind::LongInt, 4, 2),
        bcd("Base Qty", FieldKind::LongInt, 6, 2),
        bcd("Print Station", FieldKind::Short, 8, 2),
        listIndex("PLU Type", 10, 0, 2),
        bit("Is Link PLU", 10, 2),
        bit("Set PLU", 10, 3),
        listIndex("Scale Entry", 10, 5, 2),
        bit("Taxable 1", 12, 0),
        bit("Taxable 2", 12, 1),
        bit("Taxable 3", 12, 2),
        bit("Taxable 4", 12, 3),
        bit("Food Stampable", 12, 4),
        bit("Negative", 12, 7),
        bcd("Tare Tbl Num", FieldKind::Short, 14, 2),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
        constantBits(10, 4, 1, 0).inBlankRecordOnly(),
        constantBits(10, 7, 1, 0).inBlankRecordOnly(),
        constantBits(12, 5, 2, 0).inBlankRecordOnly(),
    };
    static constexpr IndexSpec kIndexes[] = {
        {"", "PLU Code", true},
        {"Name", "Descriptor", false, false, true},
        {"LinkDept", "Dept Num;PLU Code", false, false, true},
    };
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

qint32 tEcrPrgSharp550PLU::GetPrgRecSize() const
{
    return WidthsOf(0, kAllocWidths);
}

bool tEcrPrgSharp550PLU::RecordSizeFollowsAllocation() const
{
    return true;
}

QString tEcrPrgSharp550PLU::WidthsRefusal() const
{
    const qint32 size = GetPrgRecSize();
    const qint32 needed = kFixedChars + FieldLen(kDescriptorField);
    if (size > 0 && size < needed)
        return QStringLiteral("The register's %1 record of %2 characters cannot hold its fields, which take %3")
            .arg(GetPrgName())
            .arg(size)
            .arg(needed);
    return tEcrPrgSharp550::WidthsRefusal();
}

std::optional<tEcrFieldRange> tEcrPrgSharp550PLU::GetFieldRange(const QString& field) const
{
    if (field.compare(kPlu550Price, Qt::CaseInsensitive) == 0)
        return PluSectionFieldRange(QStringLiteral("Price 1"));
    return tEcrPrgSharp550::GetFieldRange(field);
}

int tEcrPrgSharp550PLU::DescriptorChars() const
{
    return std::min(FieldLen(kDescriptorField), 2 * kPlu550DescriptorLetters);
}

void tEcrPrgSharp550PLU::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // The sale lists and the sale-priced PLUs belong to one send.
    if (isFirstBlockOfSend())
        m_sale.Reset();
    tEcrPrgSharp550::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

void tEcrPrgSharp550PLU::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    if (field.name == kPlu550Descriptor) {
        // Letters past the table's 16 stay as the register sent them.
        TextToBuf(Buf, at, DescriptorChars(), Table.value(kPlu550Descriptor).toString());
    } else if (field.name == kPlu550Price) {
        const std::optional<base::Decimal> sale = m_sale.RunningPrice(Owner(), Table.value(kPlu550Code).toLongLong());
        inField(kPlu550Price, 2, [&] {
            // A sale price is cut to cents, the regular one rounded to them.
            const qint64 cents =
                sale.has_value() ? SaleCents(*sale) : ExactUnits(Table.value(kPlu550Price), 2, kPlu550Price);
            BcdNumToBuf(Buf, at, kPluPriceChars, false, cents);
        });
        if (sale.has_value())
            m_sale.NoteSalePriced(Table);
    } else {
        tEcrPrgSharp550::EncodeSpecial(field, Buf, Pos, Table);
    }
}

void tEcrPrgSharp550PLU::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    if (field.name == kPlu550Descriptor)
        Table.setValue(kPlu550Descriptor, TextFromBuf(Buf, at, DescriptorChars()));
    else if (field.name == kPlu550Price)
        Table.setValue(kPlu550Price, base::Decimal(BcdNumFromBuf(Buf, at, kPluPriceChars, false), 2).toDouble());
    else
        tEcrPrgSharp550::DecodeSpecial(field, Buf, Pos, Table);
}

void tEcrPrgSharp550PLU::BeforeFileToTbl(db::Table& Table)
{
    m_receiveStamp = ReceivedStamp(base::clock().now());
    tEcrPrgSharp550::BeforeFileToTbl(Table);
}

void tEcrPrgSharp550PLU::EndOfFileToTbl(db::Table& Table)
{
    m_receiveStamp.reset();
    tEcrPrgSharp550::EndOfFileToTbl(Table);
}

void tEcrPrgSharp550PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    tEcrPrgSharp550::BufToRec(Table, Buf, Pos, RecIndex);
    const QDateTime stamp = m_receiveStamp.value_or(ReceivedStamp(base::clock().now()));
    Table.setValue(QStringLiteral("DtModified"), stamp);
    Table.setValue(QStringLiteral("DtAdded"), stamp);
    Table.setValue(QStringLiteral("DtDeleted"), QVariant());
}

void tEcrPrgSharp550PLU::AfterFileFromTbl(const QString& workFile)
{
    tEcrPrgSharp550::AfterFileFromTbl(workFile);
    m_sale.StampSalePriced(*this, kPluClass);
}

void tEcrPrgSharp550PLU::SendEnded()
{
    tEcrPrgSharp550::SendEnded();
    m_sale.StampSalePriced(*this, kPluClass);
}

// --- Append and changes only -------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp550PluAppend::Spec() const
{
    static constexpr ProgramSpec kSpec = plu550Spec("PLU Append", "5200", 9);
    return kSpec;
}

QString tEcrPrgSharp550PluAppend::GetTableName() const
{
    return QStringLiteral("tEcrPrgSharp550Plu");
}

const ProgramSpec& tEcrPrgSharp550PluCO::Spec() const
{
    static constexpr ProgramSpec kSpec = plu550Spec("PLU Changes Only", "5200", 1);
    return kSpec;
}

QDateTime tEcrPrgSharp550PluCO::ChangedSince() const
{
    return LastTransferOf(*this, {kPluClass, kAppendClass}, {kPluClass});
}

void tEcrPrgSharp550PluCO::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    if (isFirstBlockOfSend())
        m_since = ChangedSince();
    tEcrPrgSharp550PluAppend::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

bool tEcrPrgSharp550PluCO::SendsRow(db::Table& Table)
{
    // A PLU on a list running now goes too, at its sale price; once the list is over the stamp
    // of its last sale-priced send still makes it a change.
    return ChangedAfter(Table, m_since) || Sale().OnListNow(Owner(), Table.value(kPlu550Code).toLongLong());
}

// --- RAC1F -------------------------------------------------------------------------------------------

qint32 tEcrPrgSharp550PLURAC1F::GetPrgRecSize() const
{
    return FieldLen(kDescriptorField) + kPlu550Rac1fExtraChars;
}

void tEcrPrgSharp550PLURAC1F::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    const int tail = Pos + kFixedChars + FieldLen(kDescriptorField);
    tEcrPrgSharp550PLU::BufFromRec(Buf, Table, Pos, RecIndex);
    checkSpan(Buf, tail, kTailChars);
    std::fill(Buf.begin() + tail, Buf.begin() + tail + kTailChars, '0');
}

// --- Sale lists --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp550PLUSale::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 0, .name = "PLU Sale", .caps = 4, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp550PLUSale",
                                       .listing = "TFrmEcrPrgSharp550PLUSaleQr"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp550PLUSale::tableDef() const
{
    return SaleListTableDef();
}
