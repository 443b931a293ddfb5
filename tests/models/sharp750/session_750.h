#pragma once

#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_sharp750.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp750_tables.h"

#include <gtest/gtest.h>

// A 750 (RAC1A) stored as "REG750" on "Direct to COM1", whose far end is the simulated register
// holding m_tables: whole sessions (queued events, the controller, the log-on, the real link)
// run against it.
namespace session750 {

using testsupport::kCom1;
inline const QString kMachine = QStringLiteral("REG750");

class Session750Test : public FamilySession<tEcrSharp750RAC1A, &registerSharp750Classes, sim::Sharp750Tables>
{
protected:
    Session750Test() : FamilySession(kMachine) {}
};

} // namespace session750
