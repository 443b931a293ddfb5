#pragma once

// A 550 (RAC1E) on COM1, wired to a simulated register, for the family's whole-session tests:
// programs received and sent through the real link, their tables read and edited between.
#include "models/sharp550/sharp550_classes.h"
#include "models/sharp550/tecr_sharp550.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp550_tables.h"

#include <gtest/gtest.h>

class Sharp550Session : public FamilySession<tEcrSharp550RAC1E, &registerSharp550Classes, sim::Sharp550Tables>
{
protected:
    Sharp550Session() : FamilySession(QStringLiteral("REG550")) {}
};
