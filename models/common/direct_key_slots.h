#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QByteArray;
class tEcrPrgSharp;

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

// The slot at `at` written as `prg` writes digits: nothing ("FF0000"); a type byte and `value`
// in four digits, EValueOutOfRange outside lowest..highest; a PLU number in six digits,
// EValueOutOfRange outside 0..kHighestPlu.
void PutEmpty(QByteArray& Buf, int at);
void PutMarked(const tEcrPrgSharp& prg, QByteArray& Buf, int at, const char* mark, qint64 value, qint64 lowest,
               qint64 highest);
void PutPlu(const tEcrPrgSharp& prg, QByteArray& Buf, int at, qint64 value);

} // namespace sharp::directkey
