#include "models/sharp770/direct_key_table.h"

#include "platform/db/table.h"

#include <algorithm>

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770DirectKey)

namespace dk770 {

const QString kKeyType = QStringLiteral("Key Type");
constexpr int kLevelsAt = 2;
constexpr int kSlotChars = 6;
constexpr int kRecordChars = 62;
constexpr int kPerBlock = 16;
constexpr char kEmptySlot[] = "FF0000";
constexpr char kDepartmentMark[] = "FE";
constexpr char kComboMark[] = "FC";
constexpr char kNothingMark[] = "FF";

// The level a field name stands for, 1..10.
int levelOf(const QString& name)
{
    return name.mid(5).toInt();
}

// Digit characters as their number; 0 for characters that are no digits (an empty slot).
qint64 digitsOf(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ? text.toLongLong() : 0;
}

} // namespace dk770

const QStringList& tEcrPrgSharp770DirectKey::KeyTypeItems()
{
    static const QStringList kItems = {QStringLiteral("UNUSED"), QStringLiteral("DEPT"), QStringLiteral("PLU"),
                                       QStringLiteral("COMBO PLU")};
    return kItems;
}

const ProgramSpec& tEcrPrgSharp770DirectKey::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 179, .name = "Direct Key", .rje = "4219",
                                       .recordSize = dk770::kRecordChars, .perBlock = dk770::kPerBlock,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp770DirectKey"};
    return kSpec;
}

// The key type and the levels share the slot characters: they are coded below.
const sharp::RecordLayout& tEcrPrgSharp770DirectKey::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::LongInt, dk770::kPerBlock + 1),
        hex("Key Pos", FieldKind::LongInt, 0, 2),
        special("Key Type", FieldKind::Short, dk770::kLevelsAt, 2),
        special("Level#", FieldKind::LongInt, dk770::kLevelsAt, dk770::kSlotChars).times(kLevels, dk770::kSlotChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp770DirectKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    // The slots carry the key type.
    if (db::sameName(field.name, dk770::kKeyType))
        return;
    const int n = dk770::levelOf(field.name);
    const int at = Pos + field.spec.offset;
    const qint64 type = Table.value(dk770::kKeyType).toLongLong();
    const qint64 level = Table.value(field.name).toLongLong();
    const qint64 first = Table.value(QStringLiteral("Level1")).toLongLong();
    auto marked = [&](const char* mark, qint64 value, qint64 lowest, qint64 highest) {
        if (value < lowest || value > highest)
            throw EValueOutOfRange(value, lowest, highest);
        std::copy(mark, mark + 2, Buf.begin() + at);
        BcdNumToBuf(Buf, at + 2, dk770::kSlotChars - 2, false, value);
    };
    auto digits = [&](qint64 value) {
        if (value < 0 || value > kHighestPlu)
            throw EValueOutOfRange(value, 0, kHighestPlu);
        BcdNumToBuf(Buf, at, dk770::kSlotChars, false, value);
    };
    const auto empty = [&] { std::copy(dk770::kEmptySlot, dk770::kEmptySlot + dk770::kSlotChars, Buf.begin() + at); };
    switch (type) {
    case Department:
        if (n == 1)
            marked(dk770::kDepartmentMark, level, kLowestDepartment, kHighestDepartment);
        else
            empty();
        return;
    case Plu:
        // A PLU key without a first level is ten slots of "000000", as the register clears it.
        if (first == 0)
            digits(0);
        else if (n == 1 || level != 0)
            digits(level);
        else
            empty();
        return;
    case ComboPlu:
        if (n == 1 || level != 0)
            marked(dk770::kComboMark, level, 0, kHighestCombo);
        else
            empty();
        return;
    default:
        // An unused key, and a key of a type the register does not know, enter nothing.
        empty();
        return;
    }
}

void tEcrPrgSharp770DirectKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    // Only the first slot's type byte says what the key is.
    const QByteArrayView mark = QByteArrayView(Buf).sliced(Pos + dk770::kLevelsAt, 2);
    const KeyType type = mark == dk770::kComboMark        ? ComboPlu
                         : mark == dk770::kDepartmentMark ? Department
                         : mark == dk770::kNothingMark    ? Unused
                                                          : Plu;
    if (db::sameName(field.name, dk770::kKeyType)) {
        Table.setValue(dk770::kKeyType, int(type));
        return;
    }
    const int n = dk770::levelOf(field.name);
    const QByteArrayView slot = QByteArrayView(Buf).sliced(Pos + field.spec.offset, dk770::kSlotChars);
    qint64 level = 0;
    if (type == ComboPlu)
        level = dk770::digitsOf(slot.sliced(2, 4));
    else if (type == Department && n == 1)
        level = dk770::digitsOf(slot.sliced(4, 2));
    else if (type == Plu)
        level = dk770::digitsOf(slot);
    Table.setValue(field.name, level);
}
