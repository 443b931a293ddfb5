#include "models/common/master_terminal.h"

#include "comm/link/prg_table_closer.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"

namespace sharp {

bool HasMasterTerminal(const tEcr* model)
{
    tEcrPrg* preset = tEcr::FindPrgByClass(model, kMasterTerminalPresetClass);
    if (preset == nullptr)
        return false;
    try {
        const PrgTableCloser closer(*preset);
        db::Table& table = preset->OpenTable();
        return !table.isEmpty() && table.field(QStringLiteral("Mstr Terminal Num")).asInteger() > 0;
    } catch (const std::exception&) {
        // A preset that cannot be read names no master: the form offers the master alone.
        return false;
    }
}

} // namespace sharp
