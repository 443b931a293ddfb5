#pragma once

// Registers the 550 model classes (and the placeholder 570 and 610) with their programming-table
// and report classes and their forms, after the 750 family whose bases the 550 bases derive
// from. Start-up calls it after registerSharp750Classes(); later calls do nothing. Once it has
// run, the Sharp model list offers the 550, 570 and 610.
void registerSharp550Classes();
