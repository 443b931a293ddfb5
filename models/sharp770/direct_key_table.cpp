#include "models/sharp770/direct_key_table.h"

#include "models/common/direct_key_slots.h"
#include "platform/db/table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770DirectKey)

namespace dk770 {

const QString kKeyType = QStringLiteral("Key Type");
constexpr int kRecordChars = 62;
constexpr int kPerBlock = 16;

} // namespace dk770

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
        special("Key Type", FieldKind::Short, directkey::kSlotsAt, 2),
        special("Level#", FieldKind::LongInt, directkey::kSlotsAt, directkey::kSlotChars)
            .times(kLevels, directkey::kSlotChars),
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
    const int n = directkey::LevelOf(field.name);
    const int at = Pos + field.spec.offset;
    const qint64 type = Table.value(dk770::kKeyType).toLongLong();
    const qint64 level = Table.value(field.name).toLongLong();
    const qint64 first = Table.value(QStringLiteral("Level1")).toLongLong();
    switch (type) {
    case Department:
        if (n == 1)
            directkey::PutMarked(*this, Buf, at, directkey::kDepartmentMark, level, kLowestDepartment,
                                 kHighestDepartment);
        else
            directkey::PutEmpty(Buf, at);
        return;
    case Plu:
        // A PLU key without a first level is ten slots of "000000", as the register clears it.
        if (first == 0)
            directkey::PutPlu(*this, Buf, at, 0);
        else if (n == 1 || level != 0)
            directkey::PutPlu(*this, Buf, at, level);
        else
            directkey::PutEmpty(Buf, at);
        return;
    case ComboPlu:
        if (n == 1 || level != 0)
            directkey::PutMarked(*this, Buf, at, directkey::kComboMark, level, 0, kHighestCombo);
        else
            directkey::PutEmpty(Buf, at);
        return;
    default:
        // An unused key, and a key of a type the register does not know, enter nothing.
        directkey::PutEmpty(Buf, at);
        return;
    }
}

void tEcrPrgSharp770DirectKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    const KeyType type = directkey::TypeOf(QByteArrayView(Buf).sliced(Pos));
    if (db::sameName(field.name, dk770::kKeyType)) {
        Table.setValue(dk770::kKeyType, int(type));
        return;
    }
    const int n = directkey::LevelOf(field.name);
    Table.setValue(field.name,
                   directkey::SlotValue(type, n, QByteArrayView(Buf).sliced(Pos + field.spec.offset, directkey::kSlotChars)));
}
