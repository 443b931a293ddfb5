#pragma once

// Registers the 600 model classes and its programming-table and report classes with the object
// stream, after the 770 family whose framing and tables the 600 uses. Start-up calls it after
// registerSharp770Classes(); later calls do nothing. Once it has run, the Sharp model list
// offers the 600.
void registerSharp600Classes();
