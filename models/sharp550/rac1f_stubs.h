#pragma once

#include "models/sharp550/tecr_prg_sharp550.h"

// The RAC1F's own department class: stored machines may name it, so it is registered, but no
// ROM lists it; it states nothing of its own yet.
class tEcrPrgSharp550DeptRAC1F : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550DeptRAC1F, tEcrPrgSharp550)
};
