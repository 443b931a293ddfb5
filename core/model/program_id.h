#pragma once

#include <QString>

// A program set (the machine's Program ID) names both the program tables ("<set>.<table>") and
// their text files in "Program Exports" ("<set>.<table>.txt"), so it must stay a plain name: no
// path separator, no "..", no control character.
namespace programid {

// The message shown when a Program ID is refused.
inline constexpr const char* kBadProgramId =
    "The Program ID may not contain \"/\", \"\\\", \"..\" or control characters.";

bool isSafe(const QString& id);

} // namespace programid
