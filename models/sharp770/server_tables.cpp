/*
 * Describes the 770's server record to the shared Sharp table code: a static spec gives the
 * program's code, record size and forms, and a static layout says where each column sits in the
 * 472 characters. The append variant overrides the spec but inherits the layout and the table
 * name, so both programs work on the same rows.
 */
#include "models/sharp770/server_tables.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770Server)
KV_DEFINE_OBJECT(tEcrPrgSharp770ServerAppend)

const QStringList& tEcrPrgSharp770Server::CompulsoryItems()
{
    // A caption's position is the number stored in "Compulsory", so 2 shows as "GLU (PBLU)".
    // Reordering the list would change what stored rows mean.
    static const QStringList kServerEntries = {QStringLiteral("Non-Compulsory"), QStringLiteral("Drive Thru"),
                                               QStringLiteral("GLU (PBLU)")};
    return kServerEntries;
}

QString tEcrPrgSharp770Server::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

const ProgramSpec& tEcrPrgSharp770Server::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 81, .name = "Server", .recordSize = 472, .caps = 15, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp770Server",
                                       .listing = "TFrmEcrPrgSharp750ServerQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp770Server::Layout() const
{
    // Rows are in column order, not record order, yet the offsets fill the record without a gap:
    // GLU1 starts at 50, GLU50 at 50 + 49 * 8 = 442 and ends where the flags begin at 450, and the
    // name takes the last 16 characters from 456. Widening one field means moving those behind it.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Server Code", FieldKind::LongInt, 0, 4),
        bcd("Secret Code", FieldKind::LongInt, 4, 4),
        text("Server Name", 8, 456, 16),
        listIndex("Drawer Num", 8, 0, 3).within(0, 7),
        listIndex("Compulsory", 10, 5, 2),
        bcd("GLU Start", FieldKind::LongInt, 12, 8),
        bcd("GLU End", FieldKind::LongInt, 28, 8),
        bcd("Drive Start", FieldKind::LongInt, 20, 8),
        bcd("Drive End", FieldKind::LongInt, 36, 8),
        bcd("Net Sales", FieldKind::Money, 44, 6, 2),
        bcd("GLU#", FieldKind::LongInt, 50, 8).times(kGluCodes, 8),
        bit("Reg", 450, 1),
        bit("Ind Clk Z1", 450, 2),
        hex("Terminal Num", FieldKind::LongInt, 454, 2),
        hex("IRC", FieldKind::LongInt, 452, 2),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Server Code", true},
                                             {"Server Name", "Server Name", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp770ServerAppend::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 81, .name = "Server Append", .recordSize = 472, .caps = 1,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp770Server",
                                       .listing = "TFrmEcrPrgSharp750ServerQr"};
    return kSpec;
}
