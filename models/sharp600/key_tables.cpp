/*
 * Describes three tables of the 600 to the common record code: auto keys, direct keys and PLU
 * menus. For each table Spec gives the program code, record size and form names, and Layout gives
 * the fields with their places in the record and the index. Fields marked special are coded by
 * EncodeSpecial on the way to the register and by DecodeSpecial on the way back. Auto keys and
 * direct keys pass that work to shared helpers, while PLU menus do it here. Offsets count
 * characters from the start of a record, and Pos is where that record starts in the buffer.
 */
#include "models/sharp600/key_tables.h"

#include "models/common/auto_key_steps.h"
#include "models/common/item_number.h"
#include "platform/db/table.h"

#include <cmath>

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600AutoKey)
KV_DEFINE_OBJECT(tEcrPrgSharp600DirectKey)
KV_DEFINE_OBJECT(tEcrPrgSharp600PLUMenu)

// --- Auto keys -------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600AutoKey::Spec() const
{
    // The 204 characters are the number's four and fifty steps of four, so a change to kSteps must
    // change the record size as well.
    static constexpr ProgramSpec kSpec{.code = 181, .name = "Auto Key", .recordSize = 204, .form = kGridForm,
                                       .listing = "TFrmEcrPrgSharp600AutoKeyQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600AutoKey::Layout() const
{
    // The "##" stands for the step in two digits, which gives the names "SKSN 01" to "SKSN 50"
    // that the listing uses. Each step lies kStepChars after the one before it.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Auto Num", FieldKind::LongInt, 0, 4),
        special("SKSN ##", FieldKind::LongInt, 4, autokey::kStepChars).times(kSteps, autokey::kStepChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Auto Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// The helper is not told which step it codes: the field's own offset already points at it, so
// adding Pos is enough to find its place.
void tEcrPrgSharp600AutoKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                           db::Table& Table)
{
    autokey::PutStep(*this, Buf, Pos + field.spec.offset, Table.value(field.name).toLongLong());
}

void tEcrPrgSharp600AutoKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                           db::Table& Table)
{
    Table.setValue(field.name, autokey::TakeStep(*this, Buf, Pos + field.spec.offset));
}

// --- Direct keys -----------------------------------------------------------------------------------

namespace dk600 {

constexpr int kRecordChars = 72;
// Thirteen keys of 72 characters make a block of 936. The row numbering in Layout starts from this
// value plus one, so a different block size would also renumber the keys.
constexpr int kPerBlock = 13;

} // namespace dk600

// One set of rules serves sending, receiving and the detail form, which takes its department and
// PLU limits from here. That keeps what the user may enter in line with what the record can carry.
const directkey::SlotRules& tEcrPrgSharp600DirectKey::Rules()
{
    // A department comes back in all twelve digits after its "FE".
    static constexpr directkey::SlotRules kRules{.slotChars = kLevelChars,
                                                 .departmentDigits = kLevelChars - 2,
                                                 .blankPluIsZeros = true,
                                                 .unknownTypeRefused = true};
    return kRules;
}

const ProgramSpec& tEcrPrgSharp600DirectKey::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 179, .name = "Direct Key", .rje = "4119",
                                       .recordSize = dk600::kRecordChars, .perBlock = dk600::kPerBlock,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp600DirectKey",
                                       .listing = "TFrmEcrPrgSharp600DirectKeyQr"};
    return kSpec;
}

// The key type and the levels share the level characters: they are coded below.
const sharp::RecordLayout& tEcrPrgSharp600DirectKey::Layout() const
{
    // "Key Type" and the first level start at the same character, so writing one touches the
    // other's place. Further levels follow 14 characters apart, so the third starts 28 after the
    // first.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::LongInt, dk600::kPerBlock + 1),
        hex("Key Pos", FieldKind::LongInt, 0, 2),
        special("Key Type", FieldKind::Short, directkey::kSlotsAt, 2),
        // A level holds a PLU code of fourteen digits.
        special("Level#", FieldKind::Number, directkey::kSlotsAt, kLevelChars)
            .within(0, sharp::kHighestItemNumber)
            .times(kLevels, kLevelChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// Unlike an auto key step, the helper gets the start of the record and the field's name, and also
// the whole table, because what goes into the level characters depends on the key type as well as
// on the field.
void tEcrPrgSharp600DirectKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    directkey::PutKeyField(*this, Rules(), field.name, Buf, Pos, Table);
}

void tEcrPrgSharp600DirectKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    directkey::TakeKeyField(Rules(), field.name, Buf, Pos, Table);
}

// --- PLU menus -------------------------------------------------------------------------------------

namespace menu600 {

// An entry is a mark of two characters and a number of twelve. Fifteen of them after the two
// characters of the menu number end at 2 + 15 x 14 = 212, where the title starts; its 32
// characters complete the record of 244.
constexpr int kEntryChars = 14;
constexpr int kNumberDigits = 12;
const QByteArray kMenuMark = QByteArrayLiteral("FC");
// Shared by PLU and inhibited entries, so on a receive the number alone tells those two apart.
const QByteArray kOtherMark = QByteArrayLiteral("00");
const QString kMenuType = QStringLiteral("MenuType ");

// Entry n's kind is coded in its first two characters, its number in the twelve after them.
constexpr sharp::RecordField menuType(const char* name, int n)
{
    // For entry 3 this gives 2 + 14 x 2 = 30, and its number follows at 32.
    return special(name, FieldKind::LongInt, 2 + kEntryChars * (n - 1), 2);
}
// Twelve nines, the most that kNumberDigits can hold; the two must change together.
constexpr qint64 kHighestNumber = 999'999'999'999;
constexpr sharp::RecordField menuPlu(const char* name, int n)
{
    return special(name, FieldKind::Number, 4 + kEntryChars * (n - 1), kNumberDigits).within(0, kHighestNumber);
}

// Takes the digits after the last space, so "MenuType 12" gives 12 and "PLU 7" gives 7. A name
// that does not end in a number would give 0, which is no entry; the special fields in Layout all
// end in theirs.
int entryOf(const QString& field)
{
    return field.mid(field.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
}

} // namespace menu600

// Has to produce the same names as the literals in Layout, since the coding and the form look
// fields up by them.
QString tEcrPrgSharp600PLUMenu::MenuTypeField(int n)
{
    return menu600::kMenuType + QString::number(n);
}

QString tEcrPrgSharp600PLUMenu::PluField(int n)
{
    return QStringLiteral("PLU %1").arg(n);
}

const ProgramSpec& tEcrPrgSharp600PLUMenu::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 171, .name = "PLU Menu", .rje = "4218", .recordSize = 244,
                                       .perBlock = 4, .form = kGridForm, .detail = "TFrmEcrPrgSharp600PLUMenuFm",
                                       .listing = "TFrmEcrPrgSharp600PLUMenuQr"};
    return kSpec;
}

// The table keeps each entry's kind beside its number.
const sharp::RecordLayout& tEcrPrgSharp600PLUMenu::Layout() const
{
    using menu600::menuPlu;
    using menu600::menuType;
    // The names are written out because the constexpr array needs literals. The number passed
    // beside a name sets the offset, while the coding reads the entry back from the name, so the
    // two must agree in each pair.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Number", FieldKind::LongInt, 0, 2),
        text("Text", 16, 212, 32),
        menuType("MenuType 1", 1),   menuPlu("PLU 1", 1),   menuType("MenuType 2", 2),   menuPlu("PLU 2", 2),
        menuType("MenuType 3", 3),   menuPlu("PLU 3", 3),   menuType("MenuType 4", 4),   menuPlu("PLU 4", 4),
        menuType("MenuType 5", 5),   menuPlu("PLU 5", 5),   menuType("MenuType 6", 6),   menuPlu("PLU 6", 6),
        menuType("MenuType 7", 7),   menuPlu("PLU 7", 7),   menuType("MenuType 8", 8),   menuPlu("PLU 8", 8),
        menuType("MenuType 9", 9),   menuPlu("PLU 9", 9),   menuType("MenuType 10", 10), menuPlu("PLU 10", 10),
        menuType("MenuType 11", 11), menuPlu("PLU 11", 11), menuType("MenuType 12", 12), menuPlu("PLU 12", 12),
        menuType("MenuType 13", 13), menuPlu("PLU 13", 13), menuType("MenuType 14", 14), menuPlu("PLU 14", 14),
        menuType("MenuType 15", 15), menuPlu("PLU 15", 15),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// Called once for an entry's kind and once for its number. Both calls read the kind from the row,
// because it decides the mark and also whether the number is sent.
void tEcrPrgSharp600PLUMenu::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                           db::Table& Table)
{
    const int n = menu600::entryOf(field.name);
    const qint64 type = Table.value(MenuTypeField(n)).toLongLong();
    const int at = Pos + field.spec.offset;
    if (field.name.startsWith(menu600::kMenuType, Qt::CaseInsensitive)) {
        // Any kind other than Inhibit and Plu gets the menu mark.
        const QByteArray& mark = type != Inhibit && type != Plu ? menu600::kMenuMark : menu600::kOtherMark;
        std::copy(mark.begin(), mark.end(), Buf.begin() + at);
        return;
    }
    // An inhibited entry goes out as no number, whatever the row still holds.
    const qint64 number = type == Inhibit ? 0 : std::llround(Table.value(field.name).toDouble());
    // The table gives the number as a double, which holds whole numbers of twelve digits exactly,
    // so the rounding loses nothing.
    inField(field.name, [&] { BcdNumToBuf(Buf, at, menu600::kNumberDigits, false, number); });
}

void tEcrPrgSharp600PLUMenu::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                           db::Table& Table)
{
    const int n = menu600::entryOf(field.name);
    const int entry = Pos + 2 + menu600::kEntryChars * (n - 1);
    // Read for the kind as well as for the number, since a "00" entry shows its kind through its
    // number alone.
    const qint64 number = BcdNumFromBuf(Buf, entry + 2, menu600::kNumberDigits, false);
    if (field.name.startsWith(menu600::kMenuType, Qt::CaseInsensitive)) {
        const bool isMenu = Buf.mid(entry, 2) == menu600::kMenuMark;
        // The mark is tested first, so "FC" gives Menu whatever the number. With "00", a number
        // such as 25 gives Plu and 0 gives Inhibit; a PLU entry sent with number 0 therefore comes
        // back inhibited.
        Table.setValue(field.name, isMenu ? Menu : number != 0 ? Plu : Inhibit);
        return;
    }
    Table.setValue(field.name, number);
}
