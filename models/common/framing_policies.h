#pragma once

#include "core/model/sharp/block_framing.h"

// The framing policies several families' program bases share.
namespace sharp {

// Characters of records a send block carries under Blocks992Policy.
inline constexpr int kBlock992Chars = 992;
// The allocation of EightyWidthPolicy: 80 field widths a file, of which the send header states
// the first 8 unless the table names others.
inline constexpr int kEightyAllocWidths = 80;
inline constexpr int kEightyHeaderWidths = 8;

// The 3300's and 3301's framing: up to 992 characters of records a block, whatever model the
// table is sent from, and a send that needs the owner's "File Allocations" program; records that
// cannot be encoded stop the send with "Got Exception Converting Data, Aborting".
FramingPolicy Blocks992Policy();
// Blocks992Policy with 4-character byte counts: a setting file's block states its byte offset in
// four characters and its byte count in four (the 770's tables, those whose record the 770 takes
// from a 3300 class too).
FramingPolicy FourCharCountPolicy();
// FourCharCountPolicy on an allocation of 80 widths a file, the send header stating the widths
// the table chooses (the 600's, 700's and 520's tables).
FramingPolicy EightyWidthPolicy();

} // namespace sharp
