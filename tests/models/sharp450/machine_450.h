#pragma once

#include "models/sharp450/sharp450_classes.h"
#include "models/sharp450/tecr_sharp450.h"
#include "tests/models/model_machine.h"

// A new 450 in a temporary data root, for the tests of the family.
using Sharp450Machine = ModelMachine<tEcrSharp450, &registerSharp450Classes>;
