/*
 * Converts the rows of three key programs to the register's characters and back. Auto keys hand
 * whole rows of text to the shared row-file code through RowText and StoreRow. Direct keys are
 * described by a record layout whose special fields are coded by EncodeSpecial and DecodeSpecial,
 * which must mirror each other. Free keys code their own records and walk the received block
 * themselves, because a receive merges into rows that may already exist.
 */
#include "models/sharp450/key_tables.h"

#include "core/model/table_fields.h"
#include "models/common/auto_key_steps.h"
#include "models/common/direct_key_slots.h"
#include "models/common/key_look.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp450AutoKey)
KV_DEFINE_OBJECT(tEcrPrgSharp450DirectKey)
KV_DEFINE_OBJECT(tEcrPrgSharp450FreeKey)

namespace keys450 {
namespace {

const QString kAutoKeyNum = QStringLiteral("Auto Key Num");
// These names are spelled again as literals in the layout and the field lists below; both
// spellings must agree, or values would be read and stored under a column the table does not have.
const QString kKeyType = QStringLiteral("Type");
const QString kKeyCode = QStringLiteral("Code");
const QString kKeyNumber = QStringLiteral("Number");

// Counted in records of one character, so blocks do not end where rows do: a full block of 990
// holds nine rows of 100 characters and the first 90 of the tenth.
constexpr int kOneCharBlock = 990;
constexpr int kDirectKeyChars = 6;
constexpr int kDepartmentDigits = 2;

const sharp::RowFile kAutoKeyFile{.rowChars = tEcrPrgSharp450AutoKey::kRowChars,
                                  .blockChars = kOneCharBlock,
                                  .numberField = "Auto Key Num",
                                  .rows = "auto keys"};

} // namespace
} // namespace keys450

// --- Auto keys -------------------------------------------------------------------------------------

tEcrPrgSharp450AutoKey::tEcrPrgSharp450AutoKey() : RowFileTable(keys450::kAutoKeyFile) {}

// The table definition, RowText and StoreRow all take the column names from here, so a change of
// the wording reaches the three together but no longer fits tables made with the old names.
QString tEcrPrgSharp450AutoKey::SoftKeyName(int n)
{
    return QStringLiteral("Soft Key %1").arg(n);
}

const ProgramSpec& tEcrPrgSharp450AutoKey::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 212, .name = "Auto Key", .recordSize = 1,
                                       .perBlock = keys450::kOneCharBlock, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp450AutoKey",
                                       .listing = "TFrmEcrPrgSharp450AutoKeyQr"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp450AutoKey::tableDef() const
{
    static const db::TableDef kDef = [] {
        std::vector<FieldSpec> fields{{"Auto Key Num", FieldKind::LongInt}};
        // The field specs get bare pointers into these byte arrays. The list is therefore complete
        // before the first pointer is taken, and static so that the text lives as long as the
        // definition.
        static const std::vector<QByteArray> names = [] {
            std::vector<QByteArray> n;
            for (int step = 1; step <= kSteps; ++step)
                n.push_back(SoftKeyName(step).toLatin1());
            return n;
        }();
        for (const QByteArray& name : names)
            fields.push_back({name.constData(), FieldKind::LongInt});
        static constexpr IndexSpec kIndexes[] = {{"", "Auto Key Num", true}};
        return buildTableDef(fields, kIndexes);
    }();
    return kDef;
}

QByteArray tEcrPrgSharp450AutoKey::RowText(db::Table& Table)
{
    // The steps must fill the row exactly: 25 steps of four characters give the 100 of kRowChars,
    // so kSteps and kRowChars can only change together.
    return autokey::StepsText(*this, Table, kSteps, &SoftKeyName);
}

void tEcrPrgSharp450AutoKey::StoreRow(db::Table& Table, const QByteArray& text)
{
    autokey::StoreSteps(*this, Table, text, kSteps, &SoftKeyName);
}

// --- Direct keys -----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450DirectKey::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 213, .name = "Direct Key", .recordSize = keys450::kDirectKeyChars,
                                       .form = kGridForm, .detail = "TfrmEcrPrgSharp450DirectKey",
                                       .listing = "TFrmEcrPrgSharp450DirectKeyQr"};
    return kSpec;
}

// The type and the code share the record's characters: they are coded together, at "Code".
const sharp::RecordLayout& tEcrPrgSharp450DirectKey::Layout() const
{
    // "Type" claims no characters and "Code" claims all six, which keeps the fields' widths equal
    // to the record size. "Number" is not in the record at all; it counts the places from 1.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::Short, 1),
        special("Type", FieldKind::Short, 0, 0),
        special("Code", FieldKind::LongInt, 0, keys450::kDirectKeyChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp450DirectKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    // The call for "Type" writes nothing; the one for "Code" reads both columns and writes the
    // whole record.
    if (field.name.compare(keys450::kKeyCode, Qt::CaseInsensitive) != 0)
        return;
    const qint64 code = Table.value(keys450::kKeyCode).toLongLong();
    switch (Table.value(keys450::kKeyType).toLongLong()) {
    case Inhibited:
        // The code column is ignored here, so a code left in an inhibited key's row is not sent
        // and comes back as 0.
        Buf.replace(Pos, keys450::kDirectKeyChars, QByteArray(directkey::kNothingMark) + "0000");
        return;
    case Department:
        // Checked before anything is written, so a refused department leaves the buffer as it was.
        // Department 7 goes out as "FE0007".
        if (code < 0 || code > directkey::kHighestDepartment)
            throw EValueOutOfRange(code, 0, directkey::kHighestDepartment);
        Buf.replace(Pos, 4, QByteArray(directkey::kDepartmentMark) + "00");
        BcdNumToBuf(Buf, Pos + 4, keys450::kDepartmentDigits, false, code);
        return;
    // Every type other than 0 and 1 is sent as a PLU, not only 2; PLU 1234 becomes "001234".
    default:
        BcdNumToBuf(Buf, Pos, keys450::kDirectKeyChars, false, code);
        return;
    }
}

void tEcrPrgSharp450DirectKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    // The first two characters decide the type. A PLU is sent in decimal digits, so its record
    // cannot begin with either mark. The type is worked out from the buffer on each call, so it
    // does not matter whether "Type" or "Code" is decoded first.
    const QByteArray mark = Buf.mid(Pos, 2);
    const KeyType type = mark == directkey::kNothingMark      ? Inhibited
                         : mark == directkey::kDepartmentMark ? Department
                                                              : Plu;
    if (field.name.compare(keys450::kKeyType, Qt::CaseInsensitive) == 0) {
        Table.setValue(keys450::kKeyType, int(type));
        return;
    }
    // "FE0007" gives 7 from its last two characters, "001234" gives 1234 from all six.
    const qint64 code = type == Inhibited    ? 0
                        : type == Department ? BcdNumFromBuf(Buf, Pos + 4, keys450::kDepartmentDigits, false)
                                             : BcdNumFromBuf(Buf, Pos, keys450::kDirectKeyChars, false);
    Table.setValue(keys450::kKeyCode, code);
}

// --- Free keys (the keyboard) ----------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450FreeKey::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 195, .name = "Free Key (Keyboard)",
                                       .recordSize = kCodeChars, .form = "TfrmEcrPrgSharp450Keyboard"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp450FreeKey::tableDef() const
{
    static constexpr FieldSpec kKeyFields[] = {{"Number", FieldKind::Short}, {"Code", FieldKind::LongInt}};
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    // Only these two fields concern the register; keylook adds the columns for the look of the
    // key.
    static const db::TableDef kDef = keylook::TableDef(kKeyFields, kIndexes);
    return kDef;
}

std::optional<tEcrPrgSharp750::PlaceNumbering> tEcrPrgSharp450FreeKey::PlaceNumbered() const
{
    return PlaceNumbering{keys450::kKeyNumber, 1};
}

void tEcrPrgSharp450FreeKey::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/)
{
    // The span is checked before the write. Position 69 with its initial code 69 goes out as
    // "0045", and Pos then moves on to the next record.
    checkSpan(Buf, Pos, kCodeChars);
    inField(keys450::kKeyCode,
            [&] { BinNumToBuf(Buf, Pos, kCodeChars, Table.value(keys450::kKeyCode).toLongLong()); });
    Pos += kCodeChars;
}

void tEcrPrgSharp450FreeKey::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    if (!TakesDataBlock<tEcrPrgSharp450>(*this, Table, Buf))
        return;
    const qint32 maxRecs = GetMaxRecsInBlk();
    const qint32 recs = RecsInThisBlock(BlkLen() - GetBlkAdnlBytes(), kCodeChars, maxRecs);
    const int start = Framing().receivedRecordStart + ExtraHeadChars() + GetRecOffset();
    for (qint32 i = 0; i < recs; ++i) {
        // A record carries no position of its own; its place gives the number, counted from 1.
        const int position = int(RowNumberOf(i, 1));
        // Looking the position up first keeps one row for each position, however often the
        // keyboard is received.
        if (Table.findKey({position})) {
            Table.edit();
        } else {
            Table.append();
            Table.setValue(keys450::kKeyNumber, position);
        }
        // Worked out afresh from the index, so the third record starts 8 characters after the
        // first whatever BufToRec did to its own position.
        int pos = start + i * kCodeChars;
        BufToRec(Table, Buf, pos, i);
        Table.post();
    }
}

// Needs a row already in edit or append, and leaves the posting to BufToTbl.
void tEcrPrgSharp450FreeKey::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kCodeChars);
    Table.setValue(keys450::kKeyCode, BinNumFromBuf(Buf, Pos, kCodeChars));
    keylook::fill(Table, keylook::kWhite);
    Pos += kCodeChars;
}

void tEcrPrgSharp450FreeKey::InitNewTable(db::Table& Table)
{
    for (int position = 1; position <= kNewPositions; ++position) {
        Table.append();
        Table.setValue(keys450::kKeyNumber, position);
        // Gives position 12 the code 12, which the keyboard shows as "Direct Key 12".
        Table.setValue(keys450::kKeyCode, position);
        keylook::fill(Table, keylook::kWhite);
        Table.post();
    }
}
