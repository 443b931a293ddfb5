#pragma once

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/stream_registry.h"

#include <QByteArray>

#include <vector>

// The program and report lists of a family's machines, for the model tests.
namespace modeltest {

// The class names of a machine's programs, in list order.
inline std::vector<QByteArray> programClassesOf(const tEcr& ecr)
{
    std::vector<QByteArray> names;
    for (qint32 i = 1; i <= ecr.PrgCount(); ++i)
        names.push_back(ecr.Prg(i)->ClassName());
    return names;
}

// The class names of a machine's reports, in list order.
inline std::vector<QByteArray> reportClassesOf(const tEcr& ecr)
{
    std::vector<QByteArray> names;
    for (qint32 i = 1; i <= ecr.RptCount(); ++i)
        names.push_back(ecr.Rpt(i)->ClassName());
    return names;
}

// The names of a declared list that are registered, in the list's order.
inline std::vector<QByteArray> registeredOf(const std::vector<QByteArray>& names)
{
    std::vector<QByteArray> registered;
    for (const QByteArray& name : names)
        if (FindStreamableClass(name) != nullptr)
            registered.push_back(name);
    return registered;
}

} // namespace modeltest
