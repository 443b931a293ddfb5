#pragma once

// Registers the Sharp bases with the object stream (the maker tEcrSharp with the model layout,
// tEcrPrgSharpFileAlloc with the program layout) and the Sharp report option forms with the form
// registry. Start-up calls it after registerModelClasses() and before any family registers its
// classes; later calls do nothing.
void registerSharpClasses();
