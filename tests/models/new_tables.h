#pragma once

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"

#include <QByteArray>

#include <map>

// The rows each program's table holds when it is first opened on a machine that never received
// it, by the program's class name.
inline std::map<QByteArray, int> newTableRows(const tEcr& ecr)
{
    std::map<QByteArray, int> rows;
    for (qint32 n = 1; n <= ecr.PrgCount(); ++n) {
        tEcrPrg& prg = *ecr.Prg(n);
        rows[QByteArray(prg.ClassName())] = prg.OpenTable().recordCount();
        prg.CloseTable();
    }
    return rows;
}
