#pragma once

// Registers the 3301 model classes (tEcrSharp3301, RBE1E and RBE2E) and the 3301 programming
// table and report classes with the object stream, after the 3300 family whose classes the 3301
// derives from. Start-up calls it after registerSharp3300Classes(); later calls do nothing. Once
// it has run, the Sharp model list offers the 3301.
void registerSharp3301Classes();
