#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QByteArray;
class tEcrPrgSharp;
namespace db {
class Table;
}

// The direct-key records of the touch-screen and code keyboards: behind the key's own
// characters, slots from kSlotsAt (ten of six characters on the 3300, 3301 and 770, five of
// fourteen on the 600), each a PLU number in all its digits or a type byte ("FF" nothing, "FE"
// department, "FC" combo PLU) and the digits after it. The first slot's type byte says what the
// key is.
namespace sharp::directkey {

// "Key Type" as stored; KeyTypeItems are its captions.
enum KeyType : int { Unused = 0, Department = 1, Plu = 2, ComboPlu = 3 };

inline constexpr int kLevels = 10;
inline constexpr qint64 kHighestPlu = 999999;
inline constexpr int kSlotsAt = 2;
inline constexpr int kSlotChars = 6;
inline constexpr char kDepartmentMark[] = "FE";
inline constexpr char kComboMark[] = "FC";
inline constexpr char kNothingMark[] = "FF";

// "UNUSED", "DEPT", "PLU", "COMBO PLU".
const QStringList& KeyTypeItems();
// The key type the first slot of the record at `record` names.
KeyType TypeOf(QByteArrayView record);
// The level (1 to 10) a field "Level<n>" stands for.
int LevelOf(const QString& fieldName);
inline constexpr qint64 kHighestDepartment = 99;
inline constexpr qint64 kHighestCombo = 9999;

// Where the families' keys differ: the slot's characters; the department's digits the register
// gives back (the slot's last); the lowest department a department key takes; whether a PLU key
// without a first level goes out as slots of "0" digits (the 770's and 600's registers clear it
// so) rather than as unused slots; and whether a row of a key type the register does not know
// is refused rather than sent as an unused key.
struct SlotRules
{
    int slotChars = kSlotChars;
    int departmentDigits = 2;
    qint64 lowestDepartment = 0;
    bool blankPluIsZeros = false;
    bool unknownTypeRefused = false;

    // A PLU in every digit of the slot, a combo PLU in the digits after its type byte.
    qint64 highestPlu() const;
    qint64 highestCombo() const;
};

// What slot `level` of a key of `type` enters: a PLU's digits, a combo PLU's after its type
// byte, a department's last `departmentDigits` (first slot only); 0 where the slot holds no such
// digits (an "FF" slot among them).
qint64 SlotValue(const SlotRules& rules, KeyType type, int level, QByteArrayView slot);

// The slot of the current row's field `levelField` ("Level<n>"), written at `at` as `prg` writes
// digits, by the row's "Key Type": a department in the first slot, a PLU number in every digit, a
// combo PLU after its type byte; a slot with nothing to enter, and every slot of a key of a type
// the register does not know, as "FF" and "0" digits. EValueOutOfRange for a value outside its
// range.
void PutLevel(const tEcrPrgSharp& prg, const SlotRules& rules, QByteArray& Buf, int at, const QString& levelField,
              db::Table& Table);

// The record's "Key Type" and "Level<n>" fields, the record starting at `Pos`: what a table
// class's own codec does with them. "Key Type" is written by its levels' slots (and refused
// here when the rules refuse a type outside the list); read, it is what the first slot says.
void PutKeyField(const tEcrPrgSharp& prg, const SlotRules& rules, const QString& field, QByteArray& Buf, int Pos,
                 db::Table& Table);
void TakeKeyField(const SlotRules& rules, const QString& field, const QByteArray& Buf, int Pos, db::Table& Table);

} // namespace sharp::directkey
