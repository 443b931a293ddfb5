#pragma once

// A 410 or 420 on COM1, wired to a simulated register, for the family's whole-session tests:
// programs received and sent through the real link, their tables read and edited between. The
// machine is an RCC1A 410 unless a test names another model.
#include "models/sharp410/sharp410_classes.h"
#include "models/sharp410/tecr_sharp410.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp410_tables.h"

#include <gtest/gtest.h>

class Sharp410Session : public FamilySession<tEcrSharp4101A, &registerSharp410Classes, sim::Sharp410Tables>
{
protected:
    Sharp410Session() : FamilySession(QStringLiteral("REG410")) {}
};
