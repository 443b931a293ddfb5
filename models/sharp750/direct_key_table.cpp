/*
 * Converts direct keys between table rows and the register's 32-character records. The record has
 * no separate place for the key type: a two-character mark at the start of a level tells a
 * department or an unused key, and plain digits mean a PLU. EncodeSpecial therefore writes the
 * type along with the levels, and DecodeSpecial works the type out again from the first level for
 * each field it is given. Number and position need no such code and are left to the layout.
 */
#include "models/sharp750/direct_key_table.h"

#include "platform/db/table.h"

#include <algorithm>

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750DirectKey)

namespace {

const QString kKeyType = QStringLiteral("Key Type");
constexpr int kLevelsAt = 2;
constexpr int kLevelChars = 6;
// Both marks contain letters, so they cannot be mistaken for the first digits of a PLU number.
constexpr char kDepartmentMark[] = "FE";
constexpr char kNothingMark[] = "FF";

QString levelField(int n)
{
    return QStringLiteral("Level%1").arg(n);
}

// The level a field name stands for, 1..5.
int levelOf(const QString& name)
{
    // Reads the last character only, so "Level3" gives 3; a level number of two digits would be
    // misread.
    return name.right(1).toInt();
}

bool allDigits(QByteArrayView text)
{
    // Also true for empty text, but the callers pass slices of fixed width.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

const QStringList& tEcrPrgSharp750DirectKey::KeyTypeItems()
{
    // The position in the list is the number stored in "Key Type", so the order must match the
    // KeyType values.
    static const QStringList kItems = {QStringLiteral("UNUSED"), QStringLiteral("DEPT"), QStringLiteral("PLU")};
    return kItems;
}

const ProgramSpec& tEcrPrgSharp750DirectKey::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 179, .name = "Direct Key", .rje = "4219", .recordSize = 32,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp750DirectKey",
                                       .listing = "TfrmEcrPrgSharp750DirectKeyQr"};
    return kSpec;
}

// The key type and the levels share the level characters: they are coded below.
const sharp::RecordLayout& tEcrPrgSharp750DirectKey::Layout() const
{
    // "Key Type" deliberately covers the first two characters of Level1. The level entry is
    // repeated every 6 characters from offset 2: Level2 starts at 8 and Level5 at 26, ending at
    // 32, the record size in the spec.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::LongInt, 1),
        hex("Key Pos", FieldKind::LongInt, 0, 2),
        special("Key Type", FieldKind::Short, kLevelsAt, 2),
        special("Level#", FieldKind::LongInt, kLevelsAt, kLevelChars)
            .within(0, kHighestPlu)
            .times(kLevels, kLevelChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp750DirectKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    // The levels carry the key type.
    if (db::sameName(field.name, kKeyType))
        return;
    const int n = levelOf(field.name);
    const int at = Pos + field.spec.offset;
    const qint64 type = Table.value(kKeyType).toLongLong();
    const qint64 level = Table.value(field.name).toLongLong();
    // Writes the mark and then the value in the remaining four characters: department 12 becomes
    // "FE0012". Larger numbers do not fit there, which is why the form clears unused levels.
    auto marked = [&](const char* mark, qint64 value) {
        std::copy(mark, mark + 2, Buf.begin() + at);
        BcdNumToBuf(Buf, at + 2, kLevelChars - 2, false, value);
    };
    if (type == Unused) {
        marked(kNothingMark, level);
    } else if (type == Department) {
        if (n == 1) {
            // Checked here as well as in the form, because the row may not have come from it. A
            // department key with 0 in Level1 is refused too.
            if (level < kLowestDepartment || level > kHighestDepartment)
                throw EValueOutOfRange(level, kLowestDepartment, kHighestDepartment);
            marked(kDepartmentMark, level);
        } else {
            marked(kNothingMark, level);
        }
    } else if (level == 0) {
        marked(kNothingMark, 0);
    } else {
        // A PLU has no mark and uses all six characters: 1234 becomes "001234".
        BcdNumToBuf(Buf, at, kLevelChars, false, level);
    }
}

void tEcrPrgSharp750DirectKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    // Taken from the first level whichever field is being decoded, so that the type and all levels
    // of a key agree.
    const QByteArrayView mark = QByteArrayView(Buf).sliced(Pos + kLevelsAt, 2);
    const KeyType type = mark == kDepartmentMark ? Department : mark == kNothingMark ? Unused : Plu;
    if (db::sameName(field.name, kKeyType)) {
        Table.setValue(kKeyType, int(type));
        return;
    }
    const int n = levelOf(field.name);
    const int at = Pos + field.spec.offset;
    // Stays 0 for an unused key and for the levels of a department after the first.
    qint64 level = 0;
    if (type == Department && n == 1) {
        // The department is in the last two of the six characters: "FE0012" gives 12.
        const QByteArrayView department = QByteArrayView(Buf).sliced(at + 4, 2);
        level = allDigits(department) ? department.toLongLong() : 0;
    } else if (type == Plu) {
        // A level written as a marker and digits enters nothing.
        const QByteArrayView digits = QByteArrayView(Buf).sliced(at, kLevelChars);
        level = allDigits(digits) ? digits.toLongLong() : 0;
    }
    Table.setValue(levelField(n), level);
}
