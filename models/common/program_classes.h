#pragma once

#include "core/model/sharp/tecr_sharp.h"

#include <QByteArray>

#include <vector>

class TClass;

namespace sharp {

// The transfer constants of the families framed as the 3300 (the 3300, 3301, 770 and 600): 992
// record characters a block, 20-character request keys, 4-byte RAM files whose blocks carry 2
// extra characters, a 184-character allocation header.
inline constexpr SharpTransfer kTransfer3300{.blkMaxBytes = 992,
                                             .ptrnStrLen = 20,
                                             .ramFlByteSz = 4,
                                             .ramFileExtraBytes = 2,
                                             .headerBytes = 184};

// The program class a model names for each role (tEcrSharp::GetProgramClass): a family declares
// its classes once, in one table.
struct ProgramClasses
{
    const char* srv;
    const char* zCounts;
    const char* grandTotal;
    const char* consolidatedGrandTotal;
    const char* inlinePreset;
    const char* plu;
    const char* dept;
    const char* employee;
    const char* server;
    const char* functionText;

    QByteArray of(SharpProgram role) const;
};

// The classes of a ROM's ordered program or report list, in the list's order. Every class a
// list names must be registered: one that is not is a registration left out, reported as an
// error naming it (an assertion in a debug build) and missing from the answer.
std::vector<const TClass*> RegisteredClasses(const std::vector<QByteArray>& names);

} // namespace sharp
