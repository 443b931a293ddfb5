#pragma once

#include "tests/sim/sharp750_tables.h"

namespace sim {

// What a Sharp 3300 register holds, in its own arithmetic: 184-character allocation entries
// (48 byte widths, the rest "0"), data blocks of up to 992 record characters, setting files
// behind a 10-character head (a 6-character byte offset, the byte count, the last-block mark).
// It starts empty: a test gives it the files and tables it needs.
class Sharp3300Tables : public Sharp750Tables
{
public:
    static constexpr Arithmetic kArithmetic{.headerChars = 184, .blockChars = 992, .settingOffsetChars = 6};

    Sharp3300Tables() : Sharp750Tables(kArithmetic) {}
};

} // namespace sim
