#include "models/common/direct_key_slots.h"

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/tecr_fnct.h"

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

void directkey::PutEmpty(QByteArray& Buf, int at)
{
    std::copy(kEmptySlot, kEmptySlot + kSlotChars, Buf.begin() + at);
}

void directkey::PutMarked(const tEcrPrgSharp& prg, QByteArray& Buf, int at, const char* mark, qint64 value,
                          qint64 lowest, qint64 highest)
{
    if (value < lowest || value > highest)
        throw EValueOutOfRange(value, lowest, highest);
    std::copy(mark, mark + 2, Buf.begin() + at);
    prg.BcdNumToBuf(Buf, at + 2, kSlotChars - 2, false, value);
}

void directkey::PutPlu(const tEcrPrgSharp& prg, QByteArray& Buf, int at, qint64 value)
{
    if (value < 0 || value > kHighestPlu)
        throw EValueOutOfRange(value, 0, kHighestPlu);
    prg.BcdNumToBuf(Buf, at, kSlotChars, false, value);
}

} // namespace sharp
