#pragma once

#include "models/sharp410/tecr_sharp410.h"

// The field maps the 410 and the 420 name to outside programs: the same fields on both, each
// map naming the model's own classes (the 420's of the 410's names). A first-ROM machine names
// the second ROM's classes in its "2A" maps all the same; they find nothing on it.
namespace sharp410 {

PLUPrgFields PluPrgMap(Model model, Rom rom);
PLUPrgFields UpcPrgMap(Model model);
PLURptFields PluRptMap(Model model, Rom rom);
FnclRptFields FinancialMap(Model model);
GroupPrgFields DeptPrgMap(Model model, Rom rom);
GroupRptFields DeptRptMap(Model model, Rom rom);

} // namespace sharp410
