#pragma once

#include "models/sharp700/sharp700_classes.h"
#include "models/sharp700/tecr_sharp700.h"
#include "tests/models/model_machine.h"

// A new 700 (RAS1F) in a temporary data root, for the tests of the family.
using Sharp700Machine = ModelMachine<tEcrSharp700_1F, &registerSharp700Classes>;
