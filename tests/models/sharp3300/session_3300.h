#pragma once

// A 3300 (Ver.2.A) on COM1, wired to a simulated register, for the family's whole-session tests:
// programs received and sent through the real link, their tables read and edited between. The
// register holds `Tables`: the 3300's files, or those with its keyboard tables.
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp3300_tables.h"

#include <gtest/gtest.h>

template <class Tables = sim::Sharp3300Tables>
class Sharp3300Session : public FamilySession<tEcrSharp33002A, &registerSharp3300Classes, Tables>
{
protected:
    Sharp3300Session()
        : FamilySession<tEcrSharp33002A, &registerSharp3300Classes, Tables>(QStringLiteral("REG3300"))
    {
    }
};
