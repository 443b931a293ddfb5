#pragma once

// Registers the 520 and 530 model classes and their programming-table and report classes with the
// object stream, and their forms, after the 750 family whose bases the 520 bases derive from and
// the 600's forms the 520 shows its grand totals in. Start-up calls it after
// registerSharp750Classes(); later calls do nothing. Once it has run, the Sharp model list offers
// the 520 and the 530.
void registerSharp520Classes();
