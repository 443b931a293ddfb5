/*
 * Describes the PLU menu record and turns it into the register's characters and back. Layout
 * places the menu number, the title and thirty pairs of entry and flag, and hands all but the
 * number to EncodeSpecial and DecodeSpecial as special fields. Those two fold each flag into its
 * entry's six characters on a send and split them again on a receive. The title lies behind the
 * fixed part, and both its width and the record size are read from the allocated width of field 4,
 * so that width must be set before a record is built or read.
 */
#include "models/sharp3300/plu_menu_table.h"

#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300PLUMenu)

namespace {

const QString kMenuText = QStringLiteral("Text");
const QByteArray kMenuMark = QByteArrayLiteral("FC");
constexpr int kMenuEntryChars = 6;
constexpr int kMenuEntryDigits = 4;

// An entry's six characters; its kind is coded with them, so its flag has no place of its own.
constexpr qint64 kHighestMenuEntry = 999999;
// Entries follow the two digits of the menu number without gaps, so entry n starts at 2 + 6 * (n -
// 1): entry 3 at 14, and entry 30 at 176, ending at 182, which is kFixedChars.
constexpr sharp::RecordField menuEntry(const char* name, int offset)
{
    return special(name, FieldKind::LongInt, offset, kMenuEntryChars).within(0, kHighestMenuEntry);
}
// A flag repeats its entry's offset with a width of 0: it gets a table column but claims no
// characters. Its Logical kind is how the two special methods tell it from the entry.
constexpr sharp::RecordField menuFlag(const char* name, int offset)
{
    return special(name, FieldKind::Logical, offset, 0);
}

} // namespace

QString tEcrPrgSharp3300PLUMenu::PluField(int n)
{
    return sharp::RecordLayout::repeatName("PLU #", n);
}

QString tEcrPrgSharp3300PLUMenu::IsMenuField(int n)
{
    return sharp::RecordLayout::repeatName("Is Menu #", n);
}

const ProgramSpec& tEcrPrgSharp3300PLUMenu::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 171, .name = "PLU Menu", .rje = "4218", .perBlock = 4,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp3300PluMenuFm"};
    return kSpec;
}

// The table keeps each entry beside its flag.
const sharp::RecordLayout& tEcrPrgSharp3300PLUMenu::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        bcd("Number", FieldKind::LongInt, 0, 2),
        special("Text", FieldKind::Alpha, kFixedChars, 0, 16),
        menuEntry("PLU 1", 2), menuFlag("Is Menu 1", 2),
        menuEntry("PLU 2", 8), menuFlag("Is Menu 2", 8),
        menuEntry("PLU 3", 14), menuFlag("Is Menu 3", 14),
        menuEntry("PLU 4", 20), menuFlag("Is Menu 4", 20),
        menuEntry("PLU 5", 26), menuFlag("Is Menu 5", 26),
        menuEntry("PLU 6", 32), menuFlag("Is Menu 6", 32),
        menuEntry("PLU 7", 38), menuFlag("Is Menu 7", 38),
        menuEntry("PLU 8", 44), menuFlag("Is Menu 8", 44),
        menuEntry("PLU 9", 50), menuFlag("Is Menu 9", 50),
        menuEntry("PLU 10", 56), menuFlag("Is Menu 10", 56),
        menuEntry("PLU 11", 62), menuFlag("Is Menu 11", 62),
        menuEntry("PLU 12", 68), menuFlag("Is Menu 12", 68),
        menuEntry("PLU 13", 74), menuFlag("Is Menu 13", 74),
        menuEntry("PLU 14", 80), menuFlag("Is Menu 14", 80),
        menuEntry("PLU 15", 86), menuFlag("Is Menu 15", 86),
        menuEntry("PLU 16", 92), menuFlag("Is Menu 16", 92),
        menuEntry("PLU 17", 98), menuFlag("Is Menu 17", 98),
        menuEntry("PLU 18", 104), menuFlag("Is Menu 18", 104),
        menuEntry("PLU 19", 110), menuFlag("Is Menu 19", 110),
        menuEntry("PLU 20", 116), menuFlag("Is Menu 20", 116),
        menuEntry("PLU 21", 122), menuFlag("Is Menu 21", 122),
        menuEntry("PLU 22", 128), menuFlag("Is Menu 22", 128),
        menuEntry("PLU 23", 134), menuFlag("Is Menu 23", 134),
        menuEntry("PLU 24", 140), menuFlag("Is Menu 24", 140),
        menuEntry("PLU 25", 146), menuFlag("Is Menu 25", 146),
        menuEntry("PLU 26", 152), menuFlag("Is Menu 26", 152),
        menuEntry("PLU 27", 158), menuFlag("Is Menu 27", 158),
        menuEntry("PLU 28", 164), menuFlag("Is Menu 28", 164),
        menuEntry("PLU 29", 170), menuFlag("Is Menu 29", 170),
        menuEntry("PLU 30", 176), menuFlag("Is Menu 30", 176),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

qint32 tEcrPrgSharp3300PLUMenu::GetPrgRecSize() const
{
    // An allocated title of 32 characters makes a record of 182 + 32 = 214.
    return kFixedChars + FieldLen(kTextField);
}

// The title's width comes from the allocation row: without it the register would read records
// of another size than the ones sent.
bool tEcrPrgSharp3300PLUMenu::RecordSizeFollowsAllocation() const
{
    return true;
}

void tEcrPrgSharp3300PLUMenu::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    // The title is the one field placed by kFixedChars instead of by its own offset, so it is
    // dealt with first and returns.
    if (field.name == kMenuText) {
        TextToBuf(Buf, Pos + kFixedChars, FieldLen(kTextField), Table.value(kMenuText).toString());
        return;
    }
    // The flags arrive here as well and are passed over: the entry's turn reads its flag itself
    // and writes both.
    if (field.spec.kind != FieldKind::LongInt)
        return;
    const int at = Pos + field.spec.offset;
    // Dropping the four characters of "PLU " leaves the entry's number, so "PLU 12" leads to "Is
    // Menu 12". The field names in Layout must keep this pattern.
    const QString flagName = QStringLiteral("Is Menu ") + field.name.mid(4);
    const qint64 value = Table.value(field.name).toLongLong();
    // Menu 42 goes out as "FC0042", PLU 42 as "000042".
    if (Table.value(flagName).toBool()) {
        std::copy(kMenuMark.begin(), kMenuMark.end(), Buf.begin() + at);
        BcdNumToBuf(Buf, at + 2, kMenuEntryDigits, false, value);
    } else {
        BcdNumToBuf(Buf, at, kMenuEntryChars, false, value);
    }
}

void tEcrPrgSharp3300PLUMenu::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    if (field.name == kMenuText) {
        Table.setValue(kMenuText, TextFromBuf(Buf, Pos + kFixedChars, FieldLen(kTextField)));
        return;
    }
    if (field.spec.kind != FieldKind::LongInt)
        return;
    const int at = Pos + field.spec.offset;
    // Decimal digits never contain letters, so the first two characters alone tell a menu from a
    // PLU number.
    const bool isMenu = Buf.mid(at, 2) == kMenuMark;
    Table.setValue(QStringLiteral("Is Menu ") + field.name.mid(4), isMenu);
    // The flag and the number are both stored on every receive, so an entry that was a menu before
    // and is a PLU now has its flag cleared.
    Table.setValue(field.name, isMenu ? BcdNumFromBuf(Buf, at + 2, kMenuEntryDigits, false)
                                      : BcdNumFromBuf(Buf, at, kMenuEntryChars, false));
}
