#pragma once

#include "core/model/sharp/file_alloc.h"

// "File Allocations" of the 770: the Sharp table under a name of its own, so the 770's
// allocation rows live in a table of their own. The send header of every 770 table below the
// setting files is built from its rows.
class tEcrPrgSharp770FileAlloc : public tEcrPrgSharpFileAlloc
{
    KV_OBJECT(tEcrPrgSharp770FileAlloc, tEcrPrgSharpFileAlloc)
};
