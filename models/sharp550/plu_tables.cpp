/*
 * Defines the register layout of the 550's PLU file, the sends that use it and the sale lists kept
 * on the PC. One send runs through shared sale state: BufFromTbl clears it at the first block,
 * PriceCents swaps in a running sale price and notes the row, and AfterFileFromTbl and SendEnded
 * stamp the noted rows. The append class inherits that path and changes its spec and table name.
 * The changes-only class adds the rules for choosing rows, and the RAC1F class lengthens the
 * record.
 */
#include "models/sharp550/plu_tables.h"

#include "core/model/tecr_fnct.h"
#include "models/common/changes_only.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp550PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp550PluAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp550PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp550PLURAC1F)
KV_DEFINE_OBJECT(tEcrPrgSharp550PLUSale)

namespace {

// Must stay equal to the first field name in Layout(), since rows are read and sale items matched
// through it.
const QString kPlu550Code = QStringLiteral("PLU Code");

constexpr int kPlu550DescriptorLetters = 16;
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
    // The RAC1F class overrides no Spec, so a change here reaches it too.
    static constexpr ProgramSpec kSpec = sharp::asPluFile(plu550Spec("PLU", "4200", 15));
    return kSpec;
}

// The unused bits go back as the register last sent them; a new PLU has them clear.
const sharp::RecordLayout& tEcrPrgSharp550PLU::Layout() const
{
    // Positions 10 and 12 each hold eight flag bits, and the entries together cover them all. At
    // 10, bits 0-1 are the type, 2 link, 3 set, 5-6 scale entry, leaving 4 and 7 unused. At 12,
    // bits 5-6 are unused. A new flag must replace the constantBits entry that covers its bit.
    static constexpr sharp::RecordField kFields[] = {
        bcd("PLU Code", FieldKind::LongInt, 0, 4),
        special("Descriptor", FieldKind::Alpha, kFixedChars, 0, kPlu550DescriptorLetters),
        special("Price", FieldKind::Money, kPriceAt, kPluPriceChars),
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

// The reset precedes the base call, so a price looked up while the block is filled meets fresh
// state. Later blocks keep the notes of earlier ones, which the stamping at the end relies on.
void tEcrPrgSharp550PLU::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // The sale lists and the sale-priced PLUs belong to one send.
    if (isFirstBlockOfSend())
        m_sale.Reset();
    tEcrPrgSharp550Described::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

qint64 tEcrPrgSharp550PLU::PriceCents(db::Table& Table)
{
    // An empty result means no sale price and falls back to the row's own. A sale price of zero
    // still has a value, so it is sent as zero.
    const std::optional<base::Decimal> sale = m_sale.RunningPrice(Owner(), Table.value(kPlu550Code).toLongLong());
    if (!sale.has_value())
        return tEcrPrgSharp550Described::PriceCents(Table);
    // A sale price is cut to cents, as the regular one is.
    m_sale.NoteSalePriced(Table);
    return SaleCents(*sale);
}

void tEcrPrgSharp550PLU::AfterFileFromTbl(const QString& workFile)
{
    // Stamps under kPluClass even when a derived class is sending.
    tEcrPrgSharp550Described::AfterFileFromTbl(workFile);
    m_sale.StampSalePriced(*this, kPluClass);
}

void tEcrPrgSharp550PLU::SendEnded()
{
    tEcrPrgSharp550Described::SendEnded();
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

sharp::TransferRule tEcrPrgSharp550PluCO::Transfers() const
{
    // Sends come first, receives second. With a receive at 8:00, "PLU" at 9:00 and this program
    // last sent at 11:00, a row modified at 10:30 stays behind and one modified at 11:30 goes.
    return {{kPluClass, kAppendClass}, {kPluClass}};
}

sharp::SaleListRule tEcrPrgSharp550PluCO::SaleLists() const
{
    return {kPlu550Code, sharp::SaleListTime::Now};
}

// --- RAC1F -------------------------------------------------------------------------------------------

qint32 tEcrPrgSharp550PLURAC1F::GetPrgRecSize() const
{
    // A descriptor 16 wide gives 110 characters. Of the extra 94, 72 are the zero tail.
    return FieldLen(kDescriptorField) + kPlu550Rac1fExtraChars;
}

void tEcrPrgSharp550PLURAC1F::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    // Pos is passed by reference and moves on as the base writes, so the record's start is kept to
    // find its descriptor afterwards.
    const int start = Pos;
    tEcrPrgSharp550PLU::BufFromRec(Buf, Table, Pos, RecIndex);
    ZeroAfterDescriptor(Buf, start, kTailChars);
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
    // A sale list has no register record, so its columns come from the shared definition, not from
    // a layout.
    return SaleListTableDef();
}
