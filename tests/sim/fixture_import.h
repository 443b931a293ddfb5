#pragma once

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace sim {

// The fixture's blocks written, as the link writes them, to the work file RPT.ECR in `folder`:
// that file's path.
inline QString writeFixtureWorkFile(const ReportFixture& fixture, const QString& folder)
{
    const QString work = QDir(folder).filePath(QStringLiteral("RPT.ECR"));
    workfile::write(work, workFileBlocks(fixture.blockTexts));
    return work;
}

// The fixture at `blocksPath` read, its program rows given to `model` and its blocks written to
// the work file RPT.ECR in `folder`: that file's path. Empty, with a test failure, when the
// fixture cannot be read.
inline QString writeFixtureWorkFile(const QString& blocksPath, const tEcr& model, const QString& folder)
{
    QString error;
    const std::optional<ReportFixture> read = readReportFixture(blocksPath, &error);
    EXPECT_TRUE(read.has_value()) << error.toStdString();
    if (!read)
        return {};
    applyProgramRows(*read, model);
    return writeFixtureWorkFile(*read, folder);
}

// Imports the poll of `fixture` into the table of `report` (its model's programs holding the
// fixture's rows and "Fractional Quantity"; the work file in `folder`) and gives the poll's rows
// as a .rows file holds them, each note of the import after them as "note: <text>". Empty, with
// a test failure, when the import fails.
inline QString importFixtureRows(tEcrRpt& report, const ReportFixture& fixture, const QString& folder)
{
    for (const auto& [n, value] : fixture.options)
        report.SetIntOpt(n, value);
    applyProgramRows(fixture, *report.Owner());
    applyFractional(fixture, *report.Owner());
    const ReportImportResult result = FileToTbl(report, writeFixtureWorkFile(fixture, folder));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    if (!result.ok)
        return {};
    std::unique_ptr<db::Table> rows = OpenRptTable(report);
    rows->setRange({result.pollId}, {result.pollId});
    QString text = pollRowsText(*rows);
    for (const QString& note : result.progress)
        text += QStringLiteral("note: ") + note + QLatin1Char('\n');
    return text;
}

// Compares `text` with the .rows file beside `blocksPath`, or rewrites that file when `update`.
inline void expectFixtureRows(const QString& blocksPath, const QString& text, bool update)
{
    QFile expected(expectedRowsPath(blocksPath));
    if (update) {
        ASSERT_TRUE(expected.open(QIODevice::WriteOnly | QIODevice::Truncate));
        expected.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
    EXPECT_EQ(text, QString::fromUtf8(expected.readAll()));
}

} // namespace sim
