#pragma once

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"

#include <QByteArray>

#include <gtest/gtest.h>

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

// A model holds every class its ROM's lists name, in their order: a program or report whose
// registration was left out would be missing.
inline void expectListsComplete(const tEcr& ecr, const std::vector<QByteArray>& programs,
                                const std::vector<QByteArray>& reports)
{
    EXPECT_EQ(programClassesOf(ecr), programs) << ecr.ClassName().constData();
    EXPECT_EQ(reportClassesOf(ecr), reports) << ecr.ClassName().constData();
}

} // namespace modeltest
