#pragma once

#include "models/sharp550/tecr_prg_sharp550.h"

// The RAC1F's own department and PLU classes: stored machines may name them, so they are
// registered, but no ROM lists them; they state nothing of their own yet.
class tEcrPrgSharp550DeptRAC1F : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550DeptRAC1F, tEcrPrgSharp550)
};

class tEcrPrgSharp550PLURAC1F : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550PLURAC1F, tEcrPrgSharp550)
};
