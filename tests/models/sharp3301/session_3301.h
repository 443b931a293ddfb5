#pragma once

// A 3301 (RBE1E) on COM1, wired to a simulated register, for the family's whole-session tests:
// programs received and sent through the real link, their tables read and edited between. The
// register holds `Tables`: the 3301's files, or the 3300's with their keyboard tables.
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp3301_tables.h"

#include <gtest/gtest.h>

template <class Tables = sim::Sharp3301Tables>
class Sharp3301Session : public FamilySession<tEcrSharp3301_1E, &registerSharp3301Classes, Tables>
{
protected:
    Sharp3301Session()
        : FamilySession<tEcrSharp3301_1E, &registerSharp3301Classes, Tables>(QStringLiteral("REG3301"))
    {
    }
};
