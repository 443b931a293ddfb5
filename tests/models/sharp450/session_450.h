#pragma once

// A 450 on COM1, wired to a simulated register, for the family's whole-session tests: programs
// received and sent through the real link, their tables read and edited between.
#include "models/sharp450/sharp450_classes.h"
#include "models/sharp450/tecr_sharp450.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp450_tables.h"

#include <gtest/gtest.h>

#include <memory>

class Sharp450Session : public FamilySession<tEcrSharp450, &registerSharp450Classes, sim::Sharp450Tables>
{
protected:
    Sharp450Session() : FamilySession(QStringLiteral("REG450")) {}
};
