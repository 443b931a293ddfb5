/*
 * Describes the 600's server record to the shared Sharp table code: a program spec, a field layout
 * and two indexes. tEcrPrgSharp600Server supplies all of these, and tEcrPrgSharp600ServerAppend
 * overrides only the spec here, so its rows keep the same table name and layout. Both specs name
 * their detail form and listing as text, which must match the names those forms are registered
 * under.
 */
#include "models/sharp600/server_tables.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600Server)
KV_DEFINE_OBJECT(tEcrPrgSharp600ServerAppend)

namespace server600 {
namespace {

// The characters 10 to 27 of a new server's record.
constexpr qint64 kNewServerChars = Q_INT64_C(1000199999999); // "000001000199999999"

constexpr const char* kDetailForm = "TFrmEcrPrgSharp600Server";
constexpr const char* kListing = "TFrmEcrPrgSharp600ServerQr";

} // namespace
} // namespace server600

// The pattern is the one Layout() repeats, so GluField(50) names the last GLU field; change both
// together.
QString tEcrPrgSharp600Server::GluField(int n)
{
    return sharp::RecordLayout::repeatName("GLU#", n);
}

QString tEcrPrgSharp600Server::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

const ProgramSpec& tEcrPrgSharp600Server::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 81, .name = "Server", .recordSize = 256, .caps = 15, .form = kGridForm,
                                       .detail = server600::kDetailForm, .listing = server600::kListing};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600Server::Layout() const
{
    // The GLU codes fill characters 34 to 233: the fiftieth starts at 34 + 49 * 4 = 230, and the
    // flags follow at 234. More codes, or wider ones, would run into the flags.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Server Code", FieldKind::LongInt, 0, 4),
        bcd("Secret Code", FieldKind::LongInt, 4, 4),
        text("Server Name", 8, 240, 16),
        listIndex("Drawer Num", 8, 0, 4),
        constantBits(8, 4, 4, 0),
        constantDigits(10, 18, server600::kNewServerChars).inBlankRecordOnly(),
        bcd("Rate", FieldKind::LongInt, 28, 6),
        bcd("GLU#", FieldKind::LongInt, 34, 4).times(kGluCodes, 4),
        bit("Reg", 234, 1),
        bit("Ind Clk Z1", 234, 2),
        hex("Terminal Num", FieldKind::LongInt, 238, 2),
        hex("IRC", FieldKind::LongInt, 236, 2),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Server Code", true},
                                             {"Server Name", "Server Name", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp600ServerAppend::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 81, .name = "Server Append", .recordSize = 256, .caps = 1,
                                       .form = kGridForm, .detail = server600::kDetailForm,
                                       .listing = server600::kListing};
    return kSpec;
}
