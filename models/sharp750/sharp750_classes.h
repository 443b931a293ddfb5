#pragma once

#include <QStringList>

// Registers the 750 model classes (tEcrSharp750 and its ROM classes RAC1A and RAC1B) and the
// 750 programming-table classes with the object stream, after the Sharp bases. Start-up calls it
// after registerSharpClasses(); later calls do nothing. Once it has run, the Sharp model list
// offers the 750.
void registerSharp750Classes();

namespace sharp750 {
// The editing, detail and listing form classes the 750 tables name, for the editing framework
// to supply (of them, only the grand-total editor is registered here).
QStringList FormClassNames();
} // namespace sharp750
