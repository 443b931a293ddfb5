#include "models/sharp3300/plu_menu_table.h"

#include "platform/db/table.h"

using namespace sharp750;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300PLUMenu)

namespace {

const QString kText = QStringLiteral("Text");
const QByteArray kMenuMark = QByteArrayLiteral("FC");
constexpr int kEntryChars = 6;
constexpr int kMenuDigits = 4;

// An entry's six characters; its kind is coded with them, so its flag has no place of its own.
constexpr RecordField entry(const char* name, int offset)
{
    return special(name, FieldKind::LongInt, offset, kEntryChars);
}
constexpr RecordField flag(const char* name, int offset)
{
    return special(name, FieldKind::Logical, offset, 0);
}

} // namespace

QString tEcrPrgSharp3300PLUMenu::PluField(int n)
{
    return RecordLayout::repeatName("PLU #", n);
}

QString tEcrPrgSharp3300PLUMenu::IsMenuField(int n)
{
    return RecordLayout::repeatName("Is Menu #", n);
}

const ProgramSpec& tEcrPrgSharp3300PLUMenu::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 171, .name = "PLU Menu", .rje = "4218", .perBlock = 4,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp3300PluMenuFm"};
    return kSpec;
}

// The table keeps each entry beside its flag.
const RecordLayout& tEcrPrgSharp3300PLUMenu::Layout() const
{
    static constexpr RecordField kFields[] = {
        bcd("Number", FieldKind::LongInt, 0, 2),
        special("Text", FieldKind::Alpha, kFixedChars, 0, 16),
        entry("PLU 1", 2), flag("Is Menu 1", 2),
        entry("PLU 2", 8), flag("Is Menu 2", 8),
        entry("PLU 3", 14), flag("Is Menu 3", 14),
        entry("PLU 4", 20), flag("Is Menu 4", 20),
        entry("PLU 5", 26), flag("Is Menu 5", 26),
        entry("PLU 6", 32), flag("Is Menu 6", 32),
        entry("PLU 7", 38), flag("Is Menu 7", 38),
        entry("PLU 8", 44), flag("Is Menu 8", 44),
        entry("PLU 9", 50), flag("Is Menu 9", 50),
        entry("PLU 10", 56), flag("Is Menu 10", 56),
        entry("PLU 11", 62), flag("Is Menu 11", 62),
        entry("PLU 12", 68), flag("Is Menu 12", 68),
        entry("PLU 13", 74), flag("Is Menu 13", 74),
        entry("PLU 14", 80), flag("Is Menu 14", 80),
        entry("PLU 15", 86), flag("Is Menu 15", 86),
        entry("PLU 16", 92), flag("Is Menu 16", 92),
        entry("PLU 17", 98), flag("Is Menu 17", 98),
        entry("PLU 18", 104), flag("Is Menu 18", 104),
        entry("PLU 19", 110), flag("Is Menu 19", 110),
        entry("PLU 20", 116), flag("Is Menu 20", 116),
        entry("PLU 21", 122), flag("Is Menu 21", 122),
        entry("PLU 22", 128), flag("Is Menu 22", 128),
        entry("PLU 23", 134), flag("Is Menu 23", 134),
        entry("PLU 24", 140), flag("Is Menu 24", 140),
        entry("PLU 25", 146), flag("Is Menu 25", 146),
        entry("PLU 26", 152), flag("Is Menu 26", 152),
        entry("PLU 27", 158), flag("Is Menu 27", 158),
        entry("PLU 28", 164), flag("Is Menu 28", 164),
        entry("PLU 29", 170), flag("Is Menu 29", 170),
        entry("PLU 30", 176), flag("Is Menu 30", 176),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

qint32 tEcrPrgSharp3300PLUMenu::GetPrgRecSize() const
{
    return kFixedChars + FieldLen(kTextField);
}

// The title's width comes from the allocation row: without it the register would read records
// of another size than the ones sent.
bool tEcrPrgSharp3300PLUMenu::RecordSizeFollowsAllocation() const
{
    return true;
}

void tEcrPrgSharp3300PLUMenu::EncodeSpecial(const RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    if (field.name == kText) {
        TextToBuf(Buf, Pos + kFixedChars, FieldLen(kTextField), Table.value(kText).toString());
        return;
    }
    if (field.spec.kind != FieldKind::LongInt)
        return;
    const int at = Pos + field.spec.offset;
    const QString flagName = QStringLiteral("Is Menu ") + field.name.mid(4);
    const qint64 value = Table.value(field.name).toLongLong();
    if (Table.value(flagName).toBool()) {
        std::copy(kMenuMark.begin(), kMenuMark.end(), Buf.begin() + at);
        BcdNumToBuf(Buf, at + 2, kMenuDigits, false, value);
    } else {
        BcdNumToBuf(Buf, at, kEntryChars, false, value);
    }
}

void tEcrPrgSharp3300PLUMenu::DecodeSpecial(const RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    if (field.name == kText) {
        Table.setValue(kText, TextFromBuf(Buf, Pos + kFixedChars, FieldLen(kTextField)));
        return;
    }
    if (field.spec.kind != FieldKind::LongInt)
        return;
    const int at = Pos + field.spec.offset;
    const bool isMenu = Buf.mid(at, 2) == kMenuMark;
    Table.setValue(QStringLiteral("Is Menu ") + field.name.mid(4), isMenu);
    Table.setValue(field.name, isMenu ? BcdNumFromBuf(Buf, at + 2, kMenuDigits, false)
                                      : BcdNumFromBuf(Buf, at, kEntryChars, false));
}
