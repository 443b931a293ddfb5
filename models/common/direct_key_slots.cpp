#include "models/common/direct_key_slots.h"

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/tecr_fnct.h"
#include "platform/db/table.h"

#include <QByteArray>

#include <algorithm>

namespace sharp {

namespace {

// Digit characters as their number; 0 for characters that are no digits (a type byte).
qint64 slotDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ? text.toLongLong() : 0;
}

} // namespace

const QStringList& directkey::KeyTypeItems()
{
    static const QStringList kItems = {QStringLiteral("UNUSED"), QStringLiteral("DEPT"), QStringLiteral("PLU"),
                                       QStringLiteral("COMBO PLU")};
    return kItems;
}

directkey::KeyType directkey::TypeOf(QByteArrayView record)
{
    const QByteArrayView mark = record.sliced(kSlotsAt, 2);
    return mark == kNothingMark      ? Unused
           : mark == kDepartmentMark ? Department
           : mark == kComboMark      ? ComboPlu
                                     : Plu;
}

int directkey::LevelOf(const QString& fieldName)
{
    return fieldName.mid(5).toInt();
}

qint64 directkey::SlotValue(KeyType type, int level, QByteArrayView slot)
{
    if (type == Department && level == 1)
        return slotDigits(slot.sliced(4, 2));
    if (type == ComboPlu)
        return slotDigits(slot.sliced(2, 4));
    if (type == Plu)
        return slotDigits(slot);
    return 0;
}

namespace {

void putEmptySlot(QByteArray& Buf, int at)
{
    std::copy(directkey::kEmptySlot, directkey::kEmptySlot + directkey::kSlotChars, Buf.begin() + at);
}

void putMarkedSlot(const tEcrPrgSharp& prg, QByteArray& Buf, int at, const char* mark, qint64 value, qint64 lowest,
                   qint64 highest)
{
    if (value < lowest || value > highest)
        throw EValueOutOfRange(value, lowest, highest);
    std::copy(mark, mark + 2, Buf.begin() + at);
    prg.BcdNumToBuf(Buf, at + 2, directkey::kSlotChars - 2, false, value);
}

void putPluSlot(const tEcrPrgSharp& prg, QByteArray& Buf, int at, qint64 value)
{
    if (value < 0 || value > directkey::kHighestPlu)
        throw EValueOutOfRange(value, 0, directkey::kHighestPlu);
    prg.BcdNumToBuf(Buf, at, directkey::kSlotChars, false, value);
}

} // namespace

void directkey::PutLevel(const tEcrPrgSharp& prg, const SlotRules& rules, QByteArray& Buf, int at,
                         const QString& levelField, db::Table& Table)
{
    const int level = LevelOf(levelField);
    const qint64 value = Table.value(levelField).toLongLong();
    const qint64 first = Table.value(QStringLiteral("Level1")).toLongLong();
    switch (Table.value(QStringLiteral("Key Type")).toLongLong()) {
    case Department:
        if (level == 1)
            putMarkedSlot(prg, Buf, at, kDepartmentMark, value, rules.lowestDepartment, kHighestDepartment);
        else
            putEmptySlot(Buf, at);
        return;
    case Plu:
        if (rules.blankPluIsZeros && first == 0)
            putPluSlot(prg, Buf, at, 0);
        else if (value != 0)
            putPluSlot(prg, Buf, at, value);
        else
            putEmptySlot(Buf, at);
        return;
    case ComboPlu:
        if (level == 1 || value != 0)
            putMarkedSlot(prg, Buf, at, kComboMark, value, 0, kHighestCombo);
        else
            putEmptySlot(Buf, at);
        return;
    default:
        putEmptySlot(Buf, at);
        return;
    }
}

} // namespace sharp
