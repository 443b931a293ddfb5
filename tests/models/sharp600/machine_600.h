#pragma once

#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "tests/models/model_machine.h"

// A new 600 (RAS1F) in a temporary data root, for the tests of the family.
using Sharp600Machine = ModelMachine<tEcrSharp600_1F, &registerSharp600Classes>;
