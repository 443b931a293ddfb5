#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// The base of the 3301 PLU tables and function-key table: beside the 3300 base, not derived
// from it, and framed by the same 3300 policy (the 3301's constants are the 3300's).
class tEcrPrgSharp3301 : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp3301, tEcrPrgSharp750)
public:
    sharp::FramingPolicy Framing() const override; // sharp::Blocks992Policy()
};
