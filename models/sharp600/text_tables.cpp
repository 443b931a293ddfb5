/*
 * Describes three tables of numbered texts to the shared program base: Spec gives the program
 * code, record size and forms, and Layout gives the place of each field in the record. The two
 * have to agree, as the fields fill the record exactly. Each layout is built on first use and then
 * shared by the objects of its class.
 */
#include "models/sharp600/text_tables.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600KPMessage)
KV_DEFINE_OBJECT(tEcrPrgSharp600LogoText)
KV_DEFINE_OBJECT(tEcrPrgSharp600VPText)

// --- KP messages -----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600KPMessage::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 186, .name = "KP Message", .recordSize = 38, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp600KPMessageFM",
                                       .listing = "TFrmEcrPrgSharp600KPMessageQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600KPMessage::Layout() const
{
    // Three numbers of two bytes lie at 0, 2 and 4, and the text takes 32 bytes from 6, ending at
    // 38, the record size. Those 32 bytes hold 16 characters, two bytes each, while the table
    // field has room for 60.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Message Num", FieldKind::LongInt, 0, 2),
        bcd("KP No.", FieldKind::LongInt, 2, 2),
        bcd("Location", FieldKind::LongInt, 4, 2),
        text("Message Text", 60, 6, 32),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Message Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- Logo lines ------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600LogoText::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 161, .name = "Logo Text", .recordSize = 62, .form = kGridForm};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600LogoText::Layout() const
{
    // The text's 60 bytes follow the two of the number and end at 62, the record size; at two
    // bytes a character they hold 30.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Logo Num", FieldKind::LongInt, 0, 2),
        text("Logo Text", 30, 2, 60),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Logo Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// --- VP texts --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600VPText::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 170, .name = "VP Text", .recordSize = 62, .form = kGridForm,
                                       .listing = "TFrmEcrPrgSharp600VPTextQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600VPText::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        bcd("VP Num", FieldKind::LongInt, 0, 2),
        text("VP Text", 60, 2, 60),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "VP Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
