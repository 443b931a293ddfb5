#pragma once

// Registers the 700 model classes, its program and report bases and its own tables and report
// with the object stream, and their forms, after the 600 family whose tables and reports the 700
// lists. Start-up calls it after registerSharp600Classes(); later calls do nothing. Once it has
// run, the Sharp model list offers the 700.
void registerSharp700Classes();
