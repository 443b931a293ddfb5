/*
 * Reads and writes the parts that 550 item records have in common: a size taken from the
 * register's allocation, a descriptor of variable width and a price in cents. The layout of a
 * derived program marks those two fields as special, which brings them to EncodeSpecial and
 * DecodeSpecial. A receive runs from BeforeFileToTbl through BufToRec for its rows to
 * EndOfFileToTbl, sharing one time stamp.
 */
#include "models/sharp550/described_table.h"

#include "core/model/tecr_fnct.h"
#include "models/common/changes_only.h"
#include "models/common/sale_pricing.h"
#include "platform/base/clock.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <algorithm>

KV_DEFINE_OBJECT(tEcrPrgSharp550Described)

namespace {

const QString kDescribed550Descriptor = QStringLiteral("Descriptor");
const QString kDescribed550Price = QStringLiteral("Price");
constexpr int kDescribed550Letters = 16;

} // namespace

qint32 tEcrPrgSharp550Described::GetPrgRecSize() const
{
    return WidthsOf(0, kAllocWidths);
}

bool tEcrPrgSharp550Described::RecordSizeFollowsAllocation() const
{
    return true;
}

QString tEcrPrgSharp550Described::WidthsRefusal() const
{
    const qint32 size = GetPrgRecSize();
    // With a descriptor width of 32 the fields need 54 characters, so a record of 50 is refused
    // here. A size of zero or less is left to the base's check.
    const qint32 needed = kFixedChars + FieldLen(kDescriptorField);
    if (size > 0 && size < needed)
        return QStringLiteral("The register's %1 record of %2 characters cannot hold its fields, which take %3")
            .arg(GetPrgName())
            .arg(size)
            .arg(needed);
    return tEcrPrgSharp550::WidthsRefusal();
}

std::optional<tEcrFieldRange> tEcrPrgSharp550Described::GetFieldRange(const QString& field) const
{
    // The price borrows the limits of the PLU section's "Price 1", cut toward zero as PriceCents
    // cuts it.
    if (field.compare(kDescribed550Price, Qt::CaseInsensitive) == 0)
        return sharp::PluSectionFieldRange(QStringLiteral("Price 1"), base::Rounding::TowardZero);
    return tEcrPrgSharp550::GetFieldRange(field);
}

int tEcrPrgSharp550Described::DescriptorChars() const
{
    // A letter takes two characters: a width of 24 keeps 12 letters, and a width of 40 is held to
    // 32 characters, the table's 16 letters.
    return std::min(FieldLen(kDescriptorField), 2 * kDescribed550Letters);
}

void tEcrPrgSharp550Described::ZeroAfterDescriptor(QByteArray& Buf, int start, int chars) const
{
    // The tail starts after the register's full descriptor width, not after the possibly shorter
    // DescriptorChars.
    const int tail = start + kFixedChars + FieldLen(kDescriptorField);
    // std::fill checks no bounds, so the span has to be checked before it.
    checkSpan(Buf, tail, chars);
    std::fill(Buf.begin() + tail, Buf.begin() + tail + chars, '0');
}

qint64 tEcrPrgSharp550Described::PriceCents(db::Table& Table)
{
    // A price of 12.349 goes out as 1234 cents.
    return sharp::ExactUnits(Table.value(kDescribed550Price), 2, kDescribed550Price, base::Rounding::TowardZero);
}

void tEcrPrgSharp550Described::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    if (field.name == kDescribed550Descriptor) {
        // Letters past the table's 16 stay as the register sent them.
        TextToBuf(Buf, at, DescriptorChars(), Table.value(kDescribed550Descriptor).toString());
    } else if (field.name == kDescribed550Price) {
        inField(kDescribed550Price, 2,
                [&] { BcdNumToBuf(Buf, at, sharp::kPluPriceChars, false, PriceCents(Table)); });
    } else {
        tEcrPrgSharp550::EncodeSpecial(field, Buf, Pos, Table);
    }
}

void tEcrPrgSharp550Described::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    // Pos is the start of the record and the offset comes from the layout. Price digits 001234 are
    // stored as 12.34.
    const int at = Pos + field.spec.offset;
    if (field.name == kDescribed550Descriptor)
        Table.setValue(kDescribed550Descriptor, TextFromBuf(Buf, at, DescriptorChars()));
    else if (field.name == kDescribed550Price)
        Table.setValue(kDescribed550Price,
                       base::Decimal(BcdNumFromBuf(Buf, at, sharp::kPluPriceChars, false), 2).toDouble());
    else
        tEcrPrgSharp550::DecodeSpecial(field, Buf, Pos, Table);
}

void tEcrPrgSharp550Described::BeforeFileToTbl(db::Table& Table)
{
    // Taken once before the rows, so that all rows of a long receive carry the same time.
    m_receiveStamp = sharp::ReceivedStamp(base::clock().now());
    tEcrPrgSharp550::BeforeFileToTbl(Table);
}

void tEcrPrgSharp550Described::EndOfFileToTbl(db::Table& Table)
{
    // Without the reset, a row read later outside a receive would get this old time.
    m_receiveStamp.reset();
    tEcrPrgSharp550::EndOfFileToTbl(Table);
}

void tEcrPrgSharp550Described::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The base reads the row first, so that nothing it does to the date columns replaces the
    // stamps set below.
    tEcrPrgSharp550::BufToRec(Table, Buf, Pos, RecIndex);
    const QDateTime stamp = m_receiveStamp ? *m_receiveStamp : sharp::ReceivedStamp(base::clock().now());
    Table.setValue(QStringLiteral("DtModified"), stamp);
    Table.setValue(QStringLiteral("DtAdded"), stamp);
    // The empty value clears an earlier deletion date, since the register has just sent the item.
    Table.setValue(QStringLiteral("DtDeleted"), QVariant());
}
