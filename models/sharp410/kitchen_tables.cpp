/*
 * Describes the records of three programs: the kitchen printers, the PBLU codes and the PGM 2
 * code. For each, Spec gives the program's code, record size and form, and Layout says where each
 * named field lies in the record's characters. The 420 classes inherit both unchanged. Only the
 * kitchen printer table also changes how a value is sent.
 */
#include "models/sharp410/kitchen_tables.h"

#include "models/common/code_layouts.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp410KP)
KV_DEFINE_OBJECT(tEcrPrgSharp420KP)
KV_DEFINE_OBJECT(tEcrPrgSharp410PBLUCode)
KV_DEFINE_OBJECT(tEcrPrgSharp420PBLUCode)
KV_DEFINE_OBJECT(tEcrPrgSharp410PGM2Code)
KV_DEFINE_OBJECT(tEcrPrgSharp420PGM2Code)

namespace {

// Where the second kitchen printer's settings start, after the first's 32 characters.
constexpr int kKp410Second = 32;
// The chit's flags follow the two printer blocks: 2 x 32 = 64.
constexpr int kKp410Chit = 64;

} // namespace

// --- Kitchen printers ------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410KP::Spec() const
{
    // Two blocks of 32 characters and two for the chit make 66; a field added to the layout has to
    // fit in that.
    static constexpr ProgramSpec kSpec{
        .code = 241, .name = "Kitchen Printer Table", .recordSize = 66, .form = "TfrmEcrPrgSharp410KP"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410KP::Layout() const
{
    // Offsets count characters, and flags that share an offset are bits of one two-character byte.
    // Both printers use the same block shape: a name starts 8 into its block and takes 24, so the
    // first ends at 32, where printer 2 begins, and the second at 64, where the chit begins. Move
    // a field in both blocks alike. The form looks fields up by these names.
    static constexpr sharp::RecordField kFields[] = {
        bit("KP1 Auto Cut", 0, 1),
        bit("KP1 Logo Text", 0, 0),
        bit("KP1 Amount Print", 2, 4),
        bit("KP1 Price Print", 2, 3),
        bit("KP1 Code Print", 2, 2),
        bit("KP1 Qty Print", 2, 1),
        bit("KP1 Tax Print", 2, 0),
        bcd("KP1 Printer", FieldKind::LongInt, 4, 2),
        bcd("Second KP1", FieldKind::LongInt, 6, 2),
        text("KP1 Name", 12, 8, 24),
        bit("KP2 Auto Cut", kKp410Second, 1),
        bit("KP2 Logo Text", kKp410Second, 0),
        bit("KP2 Amount Print", kKp410Second + 2, 4),
        bit("KP2 Price Print", kKp410Second + 2, 3),
        bit("KP2 Code Print", kKp410Second + 2, 2),
        bit("KP2 Qty Print", kKp410Second + 2, 1),
        bit("KP2 Tax Print", kKp410Second + 2, 0),
        bcd("KP2 Printer", FieldKind::LongInt, kKp410Second + 4, 2),
        bcd("Second KP2", FieldKind::LongInt, kKp410Second + 6, 2),
        text("KP2 Name", 12, kKp410Second + 8, 24),
        bit("Cht Amount Print", kKp410Chit, 4),
        bit("Cht Price Print", kKp410Chit, 3),
        bit("Cht Code Print", kKp410Chit, 2),
        bit("Cht Qty Print", kKp410Chit, 1),
        bit("Cht Tax Print", kKp410Chit, 0),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

QVariant tEcrPrgSharp410KP::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    // The two names are the only text fields; they go out filled with blanks. Flags and numbers
    // take the base class's path.
    if (field.spec.codec == Codec::Text)
        return BlankPadded(field, Table);
    return tEcrPrgSharp410::SendValue(field, Table);
}

// --- PBLU codes and the PGM 2 code -----------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410PBLUCode::Spec() const
{
    // Three codes of four digits each give 12 characters.
    static constexpr ProgramSpec kSpec{
        .code = 233, .name = "PBLU Code Format", .recordSize = 12, .form = "TFrmEcrPrgSharp410PBLUCode"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410PBLUCode::Layout() const
{
    // The layout is a shared one, so the record size above must stay in step with it.
    return PbluCodeFormatLayout();
}

const ProgramSpec& tEcrPrgSharp410PGM2Code::Spec() const
{
    // One code of four digits is the whole record.
    static constexpr ProgramSpec kSpec{
        .code = 194, .name = "PGM 2 Secret Code", .recordSize = 4, .form = "TFpeHesZgoEseep931YTE2Lhjs"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410PGM2Code::Layout() const
{
    return SecretCodeLayout();
}
