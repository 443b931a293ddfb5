#pragma once

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/storage/containers.h"
#include "tests/sim/fixture_import.h"
#include "tests/sim/report_fixture.h"

#include <QByteArrayView>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

// Takes the program of `className` out of the machine's list, as a machine that never had it.
inline void dropProgram(tEcr& ecr, QByteArrayView className)
{
    tEcrPrg* prg = ecr.FindPrgByClass(className);
    ASSERT_NE(prg, nullptr) << className.toByteArray().constData();
    TArray& prgs = *ecr.Prgs();
    prgs.Delete(prgs.IndexOf(prg));
    ASSERT_EQ(ecr.FindPrgByClass(className), nullptr);
}

// The rows the report fixture at `fixture` gives `reportClass` on a machine without the program
// `programClass` (the fixture's program rows left out), as a .rows file holds them.
inline QString rowsWithoutProgram(tEcr& ecr, const QString& fixture, const char* reportClass,
                                  const char* programClass, const QString& folder)
{
    QString error;
    std::optional<sim::ReportFixture> poll = sim::readReportFixture(fixture, &error);
    EXPECT_TRUE(poll.has_value()) << error.toStdString();
    tEcrRpt* report = ecr.FindRptByClass(reportClass);
    EXPECT_NE(report, nullptr) << reportClass;
    if (!poll || report == nullptr)
        return {};
    poll->programRows.clear();
    dropProgram(ecr, programClass);
    return sim::importFixtureRows(*report, *poll, folder);
}
