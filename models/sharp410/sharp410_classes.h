#pragma once

// Registers the 410 and 420 model classes and their programming-table and report classes with
// the object stream, and the family's forms, after the 750 family whose bases the family's bases
// derive from. Start-up calls it after registerSharp750Classes(); later calls do nothing. Once it
// has run, the Sharp model list offers the 410 and the 420.
void registerSharp410Classes();
