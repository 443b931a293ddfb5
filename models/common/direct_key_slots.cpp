/*
 * Translates between a keyboard key's table row and the fixed-width slots of its record.
 * PutKeyField and TakeKeyField handle one field per call and work out the slot from the field's
 * name. The key type has no place of its own in the record: writing marks the slots by type
 * through PutLevel, and reading takes the type back from the first slot through TypeOf, so what
 * goes into the first slot decides what the key is read as.
 */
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
    // The check keeps a slot such as FF0000 from being parsed as a number; it gives 0.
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
    // A first slot with none of the three marks is a PLU, so 000123 reads as one. The record must
    // hold at least four characters from its start.
    const QByteArrayView mark = record.sliced(kSlotsAt, 2);
    return mark == kNothingMark      ? Unused
           : mark == kDepartmentMark ? Department
           : mark == kComboMark      ? ComboPlu
                                     : Plu;
}

int directkey::LevelOf(const QString& fieldName)
{
    // Skips the five letters of "Level", so "Level3" gives 3; a name without a number there gives
    // 0.
    return fieldName.mid(5).toInt();
}

namespace {

qint64 highestOf(int digits)
{
    qint64 highest = 0;
    for (int i = 0; i < digits; ++i)
        highest = highest * 10 + 9;
    return highest;
}

} // namespace

qint64 directkey::SlotRules::highestPlu() const
{
    return highestOf(slotChars);
}

qint64 directkey::SlotRules::highestCombo() const
{
    // Two characters go to the type byte, so a six-character slot ends at 9999.
    return highestOf(slotChars - 2);
}

qint64 directkey::SlotValue(const SlotRules& rules, KeyType type, int level, QByteArrayView slot)
{
    if (type == Department && level == 1)
        return slotDigits(slot.last(rules.departmentDigits));
    // FC0045 gives 45, and an empty FF0000 slot gives 0 from its zeros.
    if (type == ComboPlu)
        return slotDigits(slot.sliced(2));
    if (type == Plu)
        return slotDigits(slot);
    return 0;
}

namespace {

void putEmptySlot(const directkey::SlotRules& rules, QByteArray& Buf, int at)
{
    std::copy(directkey::kNothingMark, directkey::kNothingMark + 2, Buf.begin() + at);
    std::fill(Buf.begin() + at + 2, Buf.begin() + at + rules.slotChars, '0');
}

void putMarkedSlot(const tEcrPrgSharp& prg, const directkey::SlotRules& rules, QByteArray& Buf, int at,
                   const char* mark, qint64 value, qint64 lowest, qint64 highest)
{
    // Checked before the buffer is touched, so a refused value leaves the slot as it was.
    if (value < lowest || value > highest)
        throw EValueOutOfRange(value, lowest, highest);
    std::copy(mark, mark + 2, Buf.begin() + at);
    prg.BcdNumToBuf(Buf, at + 2, rules.slotChars - 2, false, value);
}

void putPluSlot(const tEcrPrgSharp& prg, const directkey::SlotRules& rules, QByteArray& Buf, int at, qint64 value)
{
    if (value < 0 || value > rules.highestPlu())
        throw EValueOutOfRange(value, 0, rules.highestPlu());
    prg.BcdNumToBuf(Buf, at, rules.slotChars, false, value);
}

const QString kKeyTypeField = QStringLiteral("Key Type");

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
            putMarkedSlot(prg, rules, Buf, at, kDepartmentMark, value, rules.lowestDepartment, kHighestDepartment);
        else
            putEmptySlot(rules, Buf, at);
        return;
    case Plu:
        // Tested on "Level1", not on this level: when that is 0, each slot goes out as zeros,
        // whatever the other levels hold. The key then reads back as a PLU, where an FF first slot
        // would read back as UNUSED.
        if (rules.blankPluIsZeros && first == 0)
            putPluSlot(prg, rules, Buf, at, 0);
        else if (value != 0)
            putPluSlot(prg, rules, Buf, at, value);
        else
            putEmptySlot(rules, Buf, at);
        return;
    case ComboPlu:
        // The first slot is written even for 0, since its FC is what marks the key as a combo PLU.
        if (level == 1 || value != 0)
            putMarkedSlot(prg, rules, Buf, at, kComboMark, value, 0, rules.highestCombo());
        else
            putEmptySlot(rules, Buf, at);
        return;
    default:
        putEmptySlot(rules, Buf, at);
        return;
    }
}

void directkey::PutKeyField(const tEcrPrgSharp& prg, const SlotRules& rules, const QString& field, QByteArray& Buf,
                            int Pos, db::Table& Table)
{
    if (field.compare(kKeyTypeField, Qt::CaseInsensitive) == 0) {
        const qint64 type = Table.value(kKeyTypeField).toLongLong();
        if (rules.unknownTypeRefused && (type < Unused || type > ComboPlu))
            throw EValueOutOfRange(type, Unused, ComboPlu, kKeyTypeField);
        return;
    }
    // "Level3" with six-character slots and Pos 100 lands at 100 + 2 + 2 * 6 = 114.
    PutLevel(prg, rules, Buf, Pos + kSlotsAt + (LevelOf(field) - 1) * rules.slotChars, field, Table);
}

void directkey::TakeKeyField(const SlotRules& rules, const QString& field, const QByteArray& Buf, int Pos,
                             db::Table& Table)
{
    // Taken from the record on each call, so the fields can be read in any order.
    const KeyType type = TypeOf(QByteArrayView(Buf).sliced(Pos));
    if (field.compare(kKeyTypeField, Qt::CaseInsensitive) == 0) {
        Table.setValue(kKeyTypeField, int(type));
        return;
    }
    const int level = LevelOf(field);
    const int at = Pos + kSlotsAt + (level - 1) * rules.slotChars;
    Table.setValue(field, SlotValue(rules, type, level, QByteArrayView(Buf).sliced(at, rules.slotChars)));
}

} // namespace sharp
