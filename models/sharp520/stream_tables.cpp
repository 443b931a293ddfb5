/*
 * Describes the 520's fixed-unit files to the row-file base, which cuts the character stream into
 * rows and calls back here for each. A table hands its RowFile constant to the base constructor,
 * names its program code in Spec() and its columns in Layout(). Fields that are not plain text
 * pass through EncodeSpecial on the way out and DecodeSpecial on the way in, and the two must stay
 * exact inverses. Auto keys take another path: they define their columns in tableDef() and convert
 * a whole row in RowText and StoreRow.
 */
#include "models/sharp520/stream_tables.h"

#include "core/model/table_fields.h"
#include "core/model/tecr_fnct.h"
#include "models/common/auto_key_steps.h"
#include "models/common/item_number.h"
#include "models/common/message_units.h"
#include "models/common/typed_direct_key.h"
#include "platform/db/table.h"

#include <vector>

using namespace sharp;
using sharp::ProgramSpec;
using sharp::kGridForm;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp520DirectKey)
KV_DEFINE_OBJECT(tEcrPrgSharp520AutoKey)
KV_DEFINE_OBJECT(tEcrPrgSharp520MsgText)
KV_DEFINE_OBJECT(tEcrPrgSharp520GraphicLogo1)
KV_DEFINE_OBJECT(tEcrPrgSharp520GraphicLogo2)
KV_DEFINE_OBJECT(tEcrPrgSharp520PLUGroup)

namespace stream520 {
namespace {

// No unit length here divides 990, so units straddle blocks. A block of direct keys holds 14 whole
// keys (980 characters) and the first 10 characters of the fifteenth, whose other 60 open the next
// block.
constexpr int kStreamBlockChars = 990;

// numberField must match the first column of the table's own definition, which is also its index.
// With partOfUnitFails set, 150 characters of direct keys fail the receive: two keys take 140, and
// the last 10 are no whole key.
constexpr RowFile unitFile(int unitChars, const char* numberField, const char* rows)
{
    return {.rowChars = unitChars,
            .blockChars = kStreamBlockChars,
            .numberField = numberField,
            .rows = rows,
            .partOfUnitFails = true};
}

constexpr RowFile kDirectKeyFile = unitFile(tEcrPrgSharp520DirectKey::kUnitChars, "Number", "direct keys");
constexpr RowFile kAutoKeyFile = unitFile(tEcrPrgSharp520AutoKey::kUnitChars, "Auto Num", "auto keys");
constexpr RowFile kMessageFile = unitFile(tEcrPrgSharp520MsgText::kUnitChars, "Number", "messages");
// Serves both logos, since the second inherits the constructor of the first.
constexpr RowFile kLogoFile = unitFile(tEcrPrgSharp520GraphicLogo1::kUnitChars, "Line", "logo lines");
constexpr RowFile kPluGroupFile = unitFile(tEcrPrgSharp520PLUGroup::kUnitChars, "Number", "PLU groups");

const QString kMessage = QStringLiteral("Message");
// Must equal the field name in the logo's Layout(), because decoding stores under this constant
// while encoding reads under the field's name.
const QString kLogoData = QStringLiteral("Data");

// A stream's record is its unit: the block framing of the base never cuts it.
constexpr ProgramSpec streamSpec(qint32 code, const char* name, int unitChars, const char* detail = "",
                                 const char* listing = "")
{
    return {.code = code, .name = name, .recordSize = unitChars, .perBlock = 1, .form = kGridForm, .detail = detail,
            .listing = listing};
}

// A graphic logo is edited as a picture.
constexpr ProgramSpec logoSpec(qint32 code, const char* name)
{
    // Everything but the form comes from the shared spec, so the record size stays one line: 400
    // dots are 50 bytes, or 100 characters.
    ProgramSpec spec = streamSpec(code, name, tEcrPrgSharp520GraphicLogo1::kUnitChars);
    spec.form = "TFrmEcrPrgSharp520GraphicLogo";
    return spec;
}

// The 520's direct keys: five slots of fourteen characters; a type the register does not know
// goes as "0" digits.
constexpr typedkey::Rules kDirectKeyRules520{.slotChars = tEcrPrgSharp520DirectKey::kSlotChars,
                                             .departmentDigits = tEcrPrgSharp520DirectKey::kSlotChars - 2};

} // namespace
} // namespace stream520

using namespace stream520;

// --- Direct keys -----------------------------------------------------------------------------------

tEcrPrgSharp520DirectKey::tEcrPrgSharp520DirectKey() : UnitStreamTable520(kDirectKeyFile) {}

const ProgramSpec& tEcrPrgSharp520DirectKey::Spec() const
{
    // Static, because the caller receives a reference that has to outlive the call; the other
    // Spec() methods do the same.
    static constexpr ProgramSpec kSpec = streamSpec(213, "Direct Key", kUnitChars, "TfrmEcrPrgSharp520DirectKey",
                                                    "TFrmEcrPrgSharp600DirectKeyQr");
    return kSpec;
}

// The type and the codes share the slots: "Type" is what the first slot's mark says.
const sharp::RecordLayout& tEcrPrgSharp520DirectKey::Layout() const
{
    // "Type" has width 0 and overlaps the first slot, so it takes no characters of its own.
    // "Code#" repeats five times at a stride of 14, at offsets 0, 14, 28, 42 and 56, which ends
    // exactly at the unit's 70 characters.
    static constexpr sharp::RecordField kFields[] = {
        pcColumn("Number", FieldKind::Short),
        special("Type", FieldKind::Short, 0, 0),
        special("Code#", FieldKind::Number, 0, kSlotChars).within(0, sharp::kHighestItemNumber).times(kSlots, kSlotChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// Called once for each special field, with the field's name telling the helper what to write. Pos
// goes on as it came, without the field's offset that the message and logo codecs add. The whole
// table row goes along because what a slot holds depends on "Type" as well as on its code.
void tEcrPrgSharp520DirectKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    typedkey::PutField(*this, kDirectKeyRules520, field.name, Buf, Pos, Table);
}

// Uses the same rules constant as encoding, so slot width and department digits cannot differ
// between the two directions.
void tEcrPrgSharp520DirectKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    typedkey::TakeField(*this, kDirectKeyRules520, field.name, Buf, Pos, Table);
}

// --- Auto keys -------------------------------------------------------------------------------------

tEcrPrgSharp520AutoKey::tEcrPrgSharp520AutoKey() : UnitStreamTable520(kAutoKeyFile) {}

// n counts from 1. The column definitions and both step helpers take their names from here, so a
// changed format reaches all of them together.
QString tEcrPrgSharp520AutoKey::StepName(int n)
{
    return QStringLiteral("SKSN %1").arg(n);
}

const ProgramSpec& tEcrPrgSharp520AutoKey::Spec() const
{
    static constexpr ProgramSpec kSpec = streamSpec(212, "Auto Key", kUnitChars, "TFrmEcrPrgSharp520AutoKey",
                                                    "TFrmEcrPrgSharp600AutoKeyQr");
    return kSpec;
}

// The steps are coded together: the first empty one ends the sequence.
const db::TableDef& tEcrPrgSharp520AutoKey::tableDef() const
{
    static const db::TableDef kDef = [] {
        // The field specs hold raw pointers from constData(), so the names they point into are
        // static. Pointers into temporaries would dangle before the definition was built.
        static const std::vector<QByteArray> names = [] {
            std::vector<QByteArray> n;
            for (int step = 1; step <= kSteps; ++step)
                n.push_back(StepName(step).toLatin1());
            return n;
        }();
        // Gives 51 columns: the key's number, then the 50 steps in order.
        std::vector<FieldSpec> fields{{"Auto Num", FieldKind::LongInt}};
        for (const QByteArray& name : names)
            fields.push_back({name.constData(), FieldKind::LongInt});
        static constexpr IndexSpec kIndexes[] = {{"", "Auto Num", true}};
        return buildTableDef(fields, kIndexes);
    }();
    return kDef;
}

// Works on the whole row because one step decides what later ones send. With codes 12, 0 and 7 in
// the first three steps, step 1 goes as its code and steps 2 to 50 as FFFF, so the 7 is not sent.
// At four characters a step the row fills its 200.
QByteArray tEcrPrgSharp520AutoKey::RowText(db::Table& Table)
{
    return autokey::StepsText(*this, Table, kSteps, &StepName);
}

// Undoes RowText for one unit of text. Codes that stood behind the first 0 are not recovered: the
// 7 of the example there comes back as 0.
void tEcrPrgSharp520AutoKey::StoreRow(db::Table& Table, const QByteArray& text)
{
    autokey::StoreSteps(*this, Table, text, kSteps, &StepName);
}

// --- Messages --------------------------------------------------------------------------------------

tEcrPrgSharp520MsgText::tEcrPrgSharp520MsgText() : UnitStreamTable520(kMessageFile) {}

const ProgramSpec& tEcrPrgSharp520MsgText::Spec() const
{
    static constexpr ProgramSpec kSpec = streamSpec(220, "Message Text", kUnitChars);
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520MsgText::Layout() const
{
    // A special field, since plain text would not give the right alignment or the form of an empty
    // message.
    static constexpr sharp::RecordField kFields[] = {
        pcColumn("Number", FieldKind::Short),
        special("Message", FieldKind::Alpha, 0, kUnitChars, messages::kLetters),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// Pos is where the unit starts, and the field's offset is added to reach its characters.
void tEcrPrgSharp520MsgText::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                           db::Table& Table)
{
    messages::MessageToBuf(*this, Buf, Pos + field.spec.offset, Table.value(field.name).toString());
}

// The padding in front is stripped with the blanks, so blanks typed before a message do not
// survive a round trip.
void tEcrPrgSharp520MsgText::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                           db::Table& Table)
{
    Table.setValue(field.name, messages::MessageFromBuf(*this, Buf, Pos + field.spec.offset));
}

// --- Graphic logos ---------------------------------------------------------------------------------

tEcrPrgSharp520GraphicLogo1::tEcrPrgSharp520GraphicLogo1() : UnitStreamTable520(kLogoFile) {}

const ProgramSpec& tEcrPrgSharp520GraphicLogo1::Spec() const
{
    static constexpr ProgramSpec kSpec = logoSpec(224, "Graphic Logo 1");
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520GraphicLogo1::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        pcColumn("Line", FieldKind::LongInt),
        special("Data", FieldKind::Bytes, 0, kUnitChars, kLineBytes),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Line", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp520GraphicLogo1::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                                db::Table& Table)
{
    // Cutting and then padding gives exactly 50 bytes whatever the field holds, which keeps
    // dots.at(b) in range. An empty field becomes a line of white dots.
    const QByteArray dots = Table.value(field.name).toByteArray().left(kLineBytes).leftJustified(kLineBytes, '\0');
    // Byte b lands at characters 2b and 2b + 1, so byte 3 fills 6 and 7. Without the quint8 cast,
    // a byte of 0x81 could reach the converter as -127 instead of 129 where char is signed.
    for (int b = 0; b < kLineBytes; ++b)
        BinNumToBuf(Buf, Pos + field.spec.offset + 2 * b, 2, quint8(dots.at(b)));
}

void tEcrPrgSharp520GraphicLogo1::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                                db::Table& Table)
{
    QByteArray dots(kLineBytes, '\0');
    // Reads the same character pairs back; the cast to char keeps the bit pattern of values from
    // 128 to 255.
    for (int b = 0; b < kLineBytes; ++b)
        dots[b] = char(BinNumFromBuf(Buf, Pos + field.spec.offset + 2 * b, 2));
    Table.setValue(kLogoData, dots);
}

// Code and name are all that differ from the first logo. Layout, codec and row file are inherited,
// so a change to those affects both.
const ProgramSpec& tEcrPrgSharp520GraphicLogo2::Spec() const
{
    static constexpr ProgramSpec kSpec = logoSpec(239, "Graphic Logo 2");
    return kSpec;
}

// --- PLU group texts -------------------------------------------------------------------------------

tEcrPrgSharp520PLUGroup::tEcrPrgSharp520PLUGroup() : UnitStreamTable520(kPluGroupFile) {}

const ProgramSpec& tEcrPrgSharp520PLUGroup::Spec() const
{
    static constexpr ProgramSpec kSpec = streamSpec(229, "PLU Group Text", kUnitChars);
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520PLUGroup::Layout() const
{
    // Plain text, two characters to a letter, so the base converts it and no special codec is
    // needed.
    static constexpr sharp::RecordField kFields[] = {
        pcColumn("Number", FieldKind::Short),
        text("Group Text", 8, 0, kUnitChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
