/*
 * Converts the register's key assignments to table rows and back. Keyboard and Direct Key give the
 * row-file base class the text of a row through RowText; Direct Key also reads one back through
 * StoreRow, while Keyboard takes over the receiving itself, because its codes can be split between
 * blocks and its rows are merged, not replaced. For that it carries a half key and the next
 * position from one BufToTbl call to the next, so BeforeFileToTbl must come first and the blocks
 * must follow in order.
 */
#include "models/sharp550/key_tables.h"

#include "core/model/table_fields.h"
#include "models/common/data_blocks.h"
#include "models/common/key_look.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;
using sharp::ProgramSpec;

KV_DEFINE_OBJECT(tEcrPrgSharp550Keyboard)
KV_DEFINE_OBJECT(tEcrPrgSharp550DirectKey)
KV_DEFINE_OBJECT(tEcrPrgSharp550FreeKeyLayout)

namespace keys550 {
namespace {

const QString kNumber550 = QStringLiteral("Number");
const QString kCode550 = QStringLiteral("Code");
const QString kKeyNumber550 = QStringLiteral("Key Number");
const QString kIsPlu550 = QStringLiteral("Is PLU");
const QString kInhibit550 = QStringLiteral("Inhibit");

constexpr RowFile kKeyboardFile550{.rowChars = tEcrPrgSharp550Keyboard::kCodeChars,
                                   .blockChars = tEcrPrgSharp550::kBlockChars,
                                   .numberField = "Number",
                                   .rows = "keys"};
constexpr RowFile kDirectKeyFile550{.rowChars = tEcrPrgSharp550DirectKey::kUnitChars,
                                    .blockChars = tEcrPrgSharp550::kBlockChars,
                                    .numberField = "Key Number",
                                    .rows = "direct keys"};

// A register byte a record.
constexpr int kByteChars = 2;

// `value` in `digits` decimal digits; EValueOutOfRange, naming `field`, when it has more.
QByteArray digits550(qint64 value, int digits, const QString& field)
{
    // Ends as ten to the power of `digits`, the first value that no longer fits: two digits give
    // 100, so 0 to 99 pass.
    qint64 highest = 1;
    for (int d = 0; d < digits; ++d)
        highest *= 10;
    // Must come before the padding, which lengthens short numbers but never cuts long ones; an
    // extra digit would shift the text of the keys behind it. With two digits, 7 becomes "07".
    if (value < 0 || value >= highest)
        throw EValueOutOfRange(value, 0, highest - 1, field);
    return QByteArray::number(value).rightJustified(digits, '0');
}

} // namespace
} // namespace keys550

using namespace keys550;

// --- Keyboard --------------------------------------------------------------------------------------

tEcrPrgSharp550Keyboard::tEcrPrgSharp550Keyboard() : tEcrPrgSharp550RowFile(kKeyboardFile550) {}

const ProgramSpec& tEcrPrgSharp550Keyboard::Spec() const
{
    // The record is one byte, half a key, while the row file above counts a whole key of four
    // characters.
    static constexpr ProgramSpec kSpec{
        .code = 195, .name = "Keyboard", .recordSize = kByteChars, .form = "TfrmEcrPrgSharp550Keyboard"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp550Keyboard::tableDef() const
{
    static constexpr FieldSpec kKeyFields[] = {{"Number", FieldKind::Short}, {"Code", FieldKind::LongInt}};
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const db::TableDef kDef = keylook::TableDef(kKeyFields, kIndexes);
    return kDef;
}

void tEcrPrgSharp550Keyboard::InitNewTable(db::Table& Table)
{
    // Rows are numbered from 1 without a gap, as a send requires.
    for (int position = 1; position <= kPositions; ++position) {
        Table.append();
        Table.setValue(kNumber550, position);
        Table.setValue(kCode550, kInhibit);
        keylook::fill(Table, kGrey);
        Table.post();
    }
}

QByteArray tEcrPrgSharp550Keyboard::RowText(db::Table& Table)
{
    // The buffer gets its full length first, since the code is written into it in place: 0x1201
    // becomes "1201", high byte first.
    QByteArray text(kCodeChars, '0');
    inField(kCode550, [&] { BinNumToBuf(text, 0, kCodeChars, Table.value(kCode550).toLongLong()); });
    return text;
}

void tEcrPrgSharp550Keyboard::BeforeFileToTbl(db::Table& Table)
{
    // A half left by a receive that broke off would move each code of the new one by a byte, and
    // an old position would put the codes on the wrong keys.
    m_pendingHalf.clear();
    m_nextPosition = 1;
    tEcrPrgSharp550RowFile::BeforeFileToTbl(Table);
}

void tEcrPrgSharp550Keyboard::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // A block that TakesDataBlock does not accept for merging leaves the half key and the position
    // as they were.
    if (!TakesDataBlock<tEcrPrgSharp550>(*this, Table, Buf))
        return;
    const auto framing = Framing();
    const qint32 recs = RecsInThisBlock(BlkLen() - GetBlkAdnlBytes(), kByteChars, GetMaxRecsInBlk());
    const int start = framing.receivedRecordStart + ExtraHeadChars() + GetRecOffset();
    // Needed ahead of the mid call below, which would quietly return less text for a short block.
    checkSpan(Buf, start, recs * kByteChars);
    // A key whose first record ended the last block takes the first of this one.
    QByteArray records = m_pendingHalf + Buf.mid(start, recs * kByteChars);
    // Two blocks of 121 records show the carry. The first has 242 characters: 60 keys take 240 and
    // 2 are left over. With these the second has 244, exactly 61 keys, so it fills positions 61 to
    // 121 and leaves nothing.
    int at = 0;
    for (; at + kCodeChars <= records.size(); at += kCodeChars) {
        // An existing row is edited in place, so the columns not set here keep their values; only
        // a missing position gets a new row.
        if (Table.findKey({m_nextPosition})) {
            Table.edit();
        } else {
            Table.append();
            Table.setValue(kNumber550, m_nextPosition);
        }
        Table.setValue(kCode550, BinNumFromBuf(records, at, kCodeChars));
        keylook::fill(Table, kGrey);
        Table.post();
        ++m_nextPosition;
    }
    // Either empty or the two characters of one record, for the next block to complete.
    m_pendingHalf = records.mid(at);
}

void tEcrPrgSharp550Keyboard::EndOfFileToTbl(db::Table& /*Table*/)
{
    // The keys were merged block by block; half a key at the end adds nothing.
    m_pendingHalf.clear();
}

// --- Direct Key ------------------------------------------------------------------------------------

tEcrPrgSharp550DirectKey::tEcrPrgSharp550DirectKey() : tEcrPrgSharp550RowFile(kDirectKeyFile550) {}

const ProgramSpec& tEcrPrgSharp550DirectKey::Spec() const
{
    // A record is a single character here, so the limit per block equals the block's characters,
    // and one key takes four records.
    static constexpr ProgramSpec kSpec{.code = 213,
                                       .name = "Direct Key",
                                       .recordSize = 1,
                                       .perBlock = tEcrPrgSharp550::kBlockChars,
                                       .form = sharp::kGridForm,
                                       .listing = "TFrmEcrPrgSharp550DirectKeyQr"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp550DirectKey::tableDef() const
{
    static constexpr FieldSpec kFields[] = {{"Key Number", FieldKind::LongInt},
                                            {"Code", FieldKind::LongInt},
                                            {"Is PLU", FieldKind::Logical},
                                            {"Inhibit", FieldKind::Logical}};
    static constexpr IndexSpec kIndexes[] = {{"", "Key Number", true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

QByteArray tEcrPrgSharp550DirectKey::RowText(db::Table& Table)
{
    // The flags are tried in a fixed order: "Is PLU" comes before "Inhibit", so a row with both
    // set goes out as a PLU. Code 123 as a PLU gives "0123", and code 7 as a function gives
    // "FE07". An inhibited key ignores its code, even one too wide to send.
    const qint64 code = Table.value(kCode550).toLongLong();
    if (Table.field(kIsPlu550).asBool())
        return digits550(code, 4, kCode550);
    if (Table.field(kInhibit550).asBool())
        return QByteArrayLiteral("FF00");
    return "FE" + digits550(code, 2, kCode550);
}

void tEcrPrgSharp550DirectKey::StoreRow(db::Table& Table, const QByteArray& text)
{
    // The reverse of RowText, decided by the first two characters. A PLU code is made of decimal
    // digits and so cannot begin with F; after an F, anything but E means inhibited.
    const bool plu = text.at(0) != 'F';
    const bool inhibited = !plu && text.at(1) != 'E';
    Table.setValue(kIsPlu550, plu);
    Table.setValue(kInhibit550, inhibited);
    // "0123" gives 123 from all four digits, "FE07" gives 7 from the last two, and "FF00" is
    // stored as 0, so a code the row held before being inhibited does not come back from the
    // register.
    Table.setValue(kCode550, plu         ? BcdNumFromBuf(text, 0, 4, false)
                             : inhibited ? 0
                                         : BcdNumFromBuf(text, 2, 2, false));
}

// --- Free Key Layout -------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp550FreeKeyLayout::Spec() const
{
    // Uses the same code and record size as Keyboard, but leaves each byte as a row of its own.
    static constexpr ProgramSpec kSpec{.code = 195,
                                       .name = "Free Key Layout",
                                       .recordSize = kByteChars,
                                       .perBlock = 121,
                                       .caps = 0,
                                       .form = sharp::kGridForm,
                                       .listing = "TFrmEcrPrgSharp550FreeKeyLayoutQr"};
    return kSpec;
}

// One register byte a position: "Key Number" holds it, "hex" the PC's note of it.
const sharp::RecordLayout& tEcrPrgSharp550FreeKeyLayout::Layout() const
{
    // Key n of Keyboard covers positions 2n - 1 and 2n here: key 61 is positions 121 and 122, the
    // last byte of one block of 121 and the first of the next.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Pos Number", FieldKind::LongInt, 1),
        hex("Key Number", FieldKind::LongInt, 0, kByteChars),
        pcColumn("hex", FieldKind::Alpha, 5),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Pos Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
