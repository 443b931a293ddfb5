/*
 * Builds each layout once, on the first call, over a constant field array, and returns the same
 * object to every caller. Fields lie back to back, four digits each.
 */
#include "models/common/code_layouts.h"

namespace sharp {

const RecordLayout& PbluCodeFormatLayout()
{
    static constexpr RecordField kFields[] = {
        bcd("Start Code", db::FieldKind::LongInt, 0, 4),
        bcd("End Code", db::FieldKind::LongInt, 4, 4),
        bcd("Current Code", db::FieldKind::LongInt, 8, 4),
    };
    static const RecordLayout kLayout(kFields);
    return kLayout;
}

const RecordLayout& SecretCodeLayout()
{
    static constexpr RecordField kFields[] = {bcd("Secret Code", db::FieldKind::LongInt, 0, 4)};
    static const RecordLayout kLayout(kFields);
    return kLayout;
}

} // namespace sharp
