#pragma once

// A 520 (or a 530) on COM1, wired to a simulated register, for the family's whole-session tests:
// programs received and sent through the real link, their tables read and edited between.
#include "models/sharp520/sharp520_classes.h"
#include "models/sharp520/tecr_sharp520.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp520_tables.h"

#include <gtest/gtest.h>

class Sharp520Session : public FamilySession<tEcrSharp520, &registerSharp520Classes, sim::Sharp520Tables>
{
protected:
    Sharp520Session() : FamilySession(QStringLiteral("REG520")) {}
};
