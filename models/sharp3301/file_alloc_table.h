#pragma once

#include "core/model/sharp/file_alloc.h"

// "File Allocations" of the 3301: the Sharp table under a name of its own, so the 3301's
// allocation rows live in a table of their own.
class tEcrPrgSharp3301FileAlloc : public tEcrPrgSharpFileAlloc
{
    KV_OBJECT(tEcrPrgSharp3301FileAlloc, tEcrPrgSharpFileAlloc)
};
