#pragma once

// Registers the 3300 model classes (tEcrSharp3300 and its ROM classes Ver.1.E, Ver.1.F and
// Ver.2.A) and the 3300 programming-table and report classes with the object stream, after the
// 750 family whose tables the 3300 lists hold. Start-up calls it after registerSharp750Classes();
// later calls do nothing. Once it has run, the Sharp model list offers the 3300.
void registerSharp3300Classes();
