#pragma once

// Registers the 450 model class and its programming-table and report classes with the object
// stream, after the 750 family whose bases the 450 bases derive from. Start-up calls it after
// registerSharp750Classes(); later calls do nothing. Once it has run, the Sharp model list offers
// the 450.
void registerSharp450Classes();
