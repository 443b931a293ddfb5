#pragma once

// Registers the 770 model class and its programming-table and report classes with the object
// stream, after the 3300 family whose tables the 770 lists. Start-up calls it after
// registerSharp3300Classes(); later calls do nothing. Once it has run, the Sharp model list
// offers the 770.
void registerSharp770Classes();
