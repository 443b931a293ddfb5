#pragma once

#include "models/sharp410/sharp410_classes.h"
#include "models/sharp410/tecr_sharp410.h"
#include "tests/models/model_machine.h"

// A new 410 or 420 of either ROM in a temporary data root, for the tests of the family: an
// RCC1A 410 unless a test makes another (make()).
using Sharp410Machine = ModelMachine<tEcrSharp4101A, &registerSharp410Classes>;
