/*
 * Describes the records of three small tables, link PLUs, set PLUs and scale tares, as fields at
 * fixed digit offsets that the base class encodes and decodes. Fields that do not map one to one
 * onto digits are marked special and go through EncodeSpecial and DecodeSpecial. The link table
 * uses this to pack a parent's number and type into one item code; the scale table uses it to fill
 * in a row number that the record does not carry, which BufToRec must work out first.
 */
#include "models/sharp520/link_tables.h"

#include "core/model/sharp/row_naming.h"
#include "models/common/item_number.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp520LnkPLUTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp520SetPLUTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp520Scale)

namespace link520 {
namespace {

// These names are spelt again as literals in the constexpr field lists below. The two spellings
// must stay equal, or the special fields are no longer recognised.
const QString kParentPlu = QStringLiteral("Parent PLU");
const QString kParentType = QStringLiteral("Type");
const QString kScaleNum = QStringLiteral("Scale Num");
// A block of link or set PLUs holds at most this many records.
constexpr qint32 kLinkRecordsPerBlock = 13;

} // namespace
} // namespace link520

// --- Link PLU --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520LnkPLUTbl::Spec() const
{
    // A record is 84 digits: 14 for the parent's code and 5 x 14 for the linked PLUs. A change to
    // the layout must change this size with it.
    static constexpr ProgramSpec kSpec{.code = 18,
                                       .name = "Link PLU Table",
                                       .recordSize = 84,
                                       .perBlock = link520::kLinkRecordsPerBlock,
                                       .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp520LnkPLUTbl",
                                       .listing = "TFrmEcrPrgSharp600LnkPLUTblQr"};
    return kSpec;
}

// PLU numbers of 14 digits: beyond a long, exact in a number field.
const sharp::RecordLayout& tEcrPrgSharp520LnkPLUTbl::Layout() const
{
    // "Parent PLU" and "Type" both stand at offset 0 because they share the same 14 digits. The
    // linked PLUs follow at 14, 28, 42, 56 and 70.
    static constexpr sharp::RecordField kFields[] = {
        special("Parent PLU", FieldKind::Number, 0, kItemNumberDigits).within(0, kHighestItemNumber),
        special("Type", FieldKind::Alpha, 0, 0, 6),
        bcd("Linked PLU #", FieldKind::Number, 14, kItemNumberDigits).times(5, kItemNumberDigits),
    };
    // The first index joins number and type, since the number alone does not tell which parent is
    // meant.
    static constexpr IndexSpec kIndexes[] = {{"", "Parent PLU;Type", true},
                                             {"Parent PLU", "Parent PLU", false, false, true},
                                             {"Type", "Type", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// "Type" is a special field too, but its call returns at once: the call for "Parent PLU" writes
// both as one code.
void tEcrPrgSharp520LnkPLUTbl::EncodeSpecial(const RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    if (field.name != link520::kParentPlu)
        return;
    // The parent's item code as the PLU file writes it: a Type of none of the five kinds, or a
    // number too long for its kind, ends the send, naming the row, rather than link another item.
    EncodeNamingRow(Table, {link520::kParentPlu, link520::kParentType}, [&] {
        // A double holds whole numbers exactly up to 2^53, about 9 x 10^15, so a number of 14
        // digits survives the conversion.
        const qint64 digits = ItemNumberDigits(qint64(Table.value(link520::kParentPlu).toDouble()),
                                               Table.value(link520::kParentType).toString());
        BcdNumToBuf(Buf, Pos, kItemNumberDigits, false, digits);
    });
}

void tEcrPrgSharp520LnkPLUTbl::DecodeSpecial(const RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    if (field.name != link520::kParentPlu)
        return;
    const qint64 digits = BcdNumFromBuf(Buf, Pos, kItemNumberDigits, false);
    if (const std::optional<ItemNumber> code = SplitItemNumber(digits)) {
        Table.setValue(link520::kParentPlu, code->number);
        Table.setValue(link520::kParentType, code->type);
        return;
    }
    // A start of no known kind: the whole number is kept, so no digit is lost.
    Table.setValue(link520::kParentPlu, digits);
    // The type is cleared, not left alone, so that the undivided number is never paired with a
    // kind the row held before.
    Table.setValue(link520::kParentType, QString());
}

// --- Set PLU ---------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520SetPLUTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 19,
                                       .name = "Set PLU Table",
                                       .recordSize = 154,
                                       .perBlock = link520::kLinkRecordsPerBlock,
                                       .form = kGridForm};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520SetPLUTbl::Layout() const
{
    // Ten tied PLUs start at 14, the last at 140, which fills the 154 digits of the record. The
    // parent is a plain number here, so no special coding is needed.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Parent PLU", FieldKind::Number, 0, kItemNumberDigits),
        bcd("Tied PLU #", FieldKind::Number, kItemNumberDigits, kItemNumberDigits).times(10, kItemNumberDigits),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Parent PLU", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Scale -----------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520Scale::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 218, .name = "Scale Table", .recordSize = 36, .form = kGridForm};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520Scale::Layout() const
{
    // "Scale Num" has no digits of its own; the nine weights fill the record from offset 0, the
    // last at 32, which makes 36.
    static constexpr sharp::RecordField kFields[] = {
        special("Scale Num", FieldKind::LongInt, 0, 0),
        bcd("Weight #", FieldKind::Number, 0, 4).times(9, 4),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Scale Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

std::optional<tEcrPrgSharp750::PlaceNumbering> tEcrPrgSharp520Scale::PlaceNumbered() const
{
    return PlaceNumbering{link520::kScaleNum};
}

// The row's number must be set before the base decodes the record, because DecodeSpecial is given
// no record index and reads m_scale. In the other order each row would get the number of the row
// before it.
void tEcrPrgSharp520Scale::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    m_scale = m_records.next(*this, RecIndex);
    tEcrPrgSharp520::BufToRec(Table, Buf, Pos, RecIndex);
}

// Left empty on purpose: offset 0 belongs to the first weight, and writing the row number there
// would damage it.
void tEcrPrgSharp520Scale::EncodeSpecial(const RecordLayout::Field& /*field*/, QByteArray& /*Buf*/, int /*Pos*/,
                                         db::Table& /*Table*/)
{
}

// The field needs no check, since "Scale Num" is the layout's one special field.
void tEcrPrgSharp520Scale::DecodeSpecial(const RecordLayout::Field& /*field*/, const QByteArray& /*Buf*/, int /*Pos*/,
                                         db::Table& Table)
{
    Table.setValue(link520::kScaleNum, m_scale);
}
