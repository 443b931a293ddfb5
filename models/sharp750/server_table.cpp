/*
 * Describes the server table as static data: a spec gives the program its code, record size and
 * form names, and a layout places each column in the 72-character record. The append program
 * replaces only the spec and inherits the layout, so a changed field reaches both programs.
 * Callers get references, so the data sits in function statics built on first use.
 */
#include "models/sharp750/server_table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750Server)
KV_DEFINE_OBJECT(tEcrPrgSharp750ServerAppend)

const QStringList& tEcrPrgSharp750Server::CompulsoryItems()
{
    // The position in this list is the number stored, 0 for "Non-Compulsory" and 2 for "GLU
    // (PBLU)", so a caption may be reworded but not moved.
    static const QStringList kItems = {QStringLiteral("Non-Compulsory"), QStringLiteral("Drive Thru"),
                                       QStringLiteral("GLU (PBLU)")};
    return kItems;
}

QString tEcrPrgSharp750Server::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

const ProgramSpec& tEcrPrgSharp750Server::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 81, .name = "Server", .recordSize = 72, .caps = 15, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp750Server",
                                       .listing = "TFrmEcrPrgSharp750ServerQr"};
    return kSpec;
}

// The drawer is three bits of its byte: a drawer the bits cannot hold is refused, never sent as
// its low bits.
const sharp::RecordLayout& tEcrPrgSharp750Server::Layout() const
{
    // The two ranges interleave: "GLU Start" at 12 and "Drive Start" at 20 come before "GLU End"
    // at 28 and "Drive End" at 36. The name, at 56 with 16 characters, ends the record at 72.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Server Code", FieldKind::LongInt, 0, 4),
        bcd("Secret Code", FieldKind::LongInt, 4, 4),
        text("Server Name", 8, 56, 16),
        listIndex("Drawer Num", 8, 0, 3).within(0, 7),
        listIndex("Compulsory", 10, 5, 2),
        bcd("GLU Start", FieldKind::LongInt, 12, 8),
        bcd("GLU End", FieldKind::LongInt, 28, 8),
        bcd("Drive Start", FieldKind::LongInt, 20, 8),
        bcd("Drive End", FieldKind::LongInt, 36, 8),
        bcd("Net Sales", FieldKind::Money, 44, 6, 2),
        bit("Reg", 50, 1),
        bit("Ind Clk Z1", 50, 2),
        hex("IRC", FieldKind::LongInt, 52, 2),
        hex("Terminal Num", FieldKind::LongInt, 54, 2),
    };
    // The server report finds a run's server by its row in key order, so another key here would
    // pair runs with other servers.
    static constexpr IndexSpec kIndexes[] = {{"", "Server Code", true},
                                             {"Server Name", "Server Name", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp750ServerAppend::Spec() const
{
    // Code and record size must stay those of the base, whose layout this program uses; just the
    // name and the caps differ.
    static constexpr ProgramSpec kSpec{.code = 81, .name = "Server Append", .recordSize = 72, .caps = 1,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp750Server",
                                       .listing = "TFrmEcrPrgSharp750ServerQr"};
    return kSpec;
}
