/*
 * Describes the key size program, code 204, as a four-byte record with two fields, and names the
 * form that edits it. Spec and Layout return function-local statics, so the references stay valid
 * after the call.
 */
#include "models/sharp3300/key_size_table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300KeySizeTable)

const ProgramSpec& tEcrPrgSharp3300KeySizeTable::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 204, .name = "Key Size Table", .recordSize = 4,
                                       .form = "TfrmEcrPrgSharp3300KeySize"};
    return kSpec;
}

// The other bits of the first byte are the register's: the kept record carries them.
const sharp::RecordLayout& tEcrPrgSharp3300KeySizeTable::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        bit("Key Size", 0, 0),
        hex("Window Size", FieldKind::LongInt, 2, 2),
    };
    // The layout bit is the whole key, hence two rows at most.
    static constexpr IndexSpec kIndexes[] = {{"", "Key Size", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
