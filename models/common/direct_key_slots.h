#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QByteArray;
class tEcrPrgSharp;
namespace db {
class Table;
}

// The direct-key records of the touch-screen and code keyboards (3300, 3301, 770): behind the
// key's own characters, ten slots of six characters from kSlotsAt, each a PLU number as six
// digits or a type byte ("FF" nothing, "FE" department, "FC" combo PLU) and four digits. The
// first slot's type byte says what the key is.
namespace sharp::directkey {

// "Key Type" as stored; KeyTypeItems are its captions.
enum KeyType : int { Unused = 0, Department = 1, Plu = 2, ComboPlu = 3 };

inline constexpr int kLevels = 10;
inline constexpr qint64 kHighestPlu = 999999;
inline constexpr int kSlotsAt = 2;
inline constexpr int kSlotChars = 6;
inline constexpr char kEmptySlot[] = "FF0000";
inline constexpr char kDepartmentMark[] = "FE";
inline constexpr char kComboMark[] = "FC";
inline constexpr char kNothingMark[] = "FF";

// "UNUSED", "DEPT", "PLU", "COMBO PLU".
const QStringList& KeyTypeItems();
// The key type the first slot of the record at `record` names.
KeyType TypeOf(QByteArrayView record);
// The level (1 to 10) a field "Level<n>" stands for.
int LevelOf(const QString& fieldName);
// What slot `level` of a key of `type` enters: a PLU's six digits, a combo PLU's last four, a
// department's last two (first slot only); 0 where the slot holds no such digits.
qint64 SlotValue(KeyType type, int level, QByteArrayView slot);

inline constexpr qint64 kHighestDepartment = 99;
inline constexpr qint64 kHighestCombo = 9999;

// Where the families' keys differ: the lowest department a department key takes, and whether a
// PLU key without a first level goes out as ten slots of "000000" (the 770's register clears it
// so) rather than as unused slots.
struct SlotRules
{
    qint64 lowestDepartment = 0;
    bool blankPluIsZeros = false;
};

// The slot of the current row's field `levelField` ("Level<n>"), written at `at` as `prg` writes
// digits, by the row's "Key Type": a department in the first slot, a PLU number in six digits, a
// combo PLU after its type byte; a slot with nothing to enter, and every slot of a key of a type
// the register does not know, as "FF0000". EValueOutOfRange for a value outside its range.
void PutLevel(const tEcrPrgSharp& prg, const SlotRules& rules, QByteArray& Buf, int at, const QString& levelField,
              db::Table& Table);

} // namespace sharp::directkey
