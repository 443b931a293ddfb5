#pragma once

#include "core/model/sharp/file_alloc.h"

// "File Allocations" of the 3300: the Sharp table under a name of its own, so the 3300's
// allocation rows live in a table of their own. The send header of every 3300 table is built
// from its rows.
class tEcrPrgSharp3300FileAlloc : public tEcrPrgSharpFileAlloc
{
    KV_OBJECT(tEcrPrgSharp3300FileAlloc, tEcrPrgSharpFileAlloc)
};
