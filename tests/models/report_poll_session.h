#pragma once

// A machine on the simulated register whose reports the test polls in whole sessions over the
// real link: the register served a report fixture, the poll, its row in the poll index, the rows
// stored against the fixture's and the printout in PDF as pdftotext reads it.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/names.h"
#include "tests/support/pdf_text.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ReportPollSession : public SharpMachineSession
{
protected:
    using SharpMachineSession::SharpMachineSession;

    void TearDown() override
    {
        SetPrintoutOutput({});
        RptZeroSkip = false;
        SharpMachineSession::TearDown();
    }

    // The report fixture at `path` (tests/sim/report_fixture.h) served: its program rows in the
    // machine's tables, its blocks what the register answers a read of `reportClass` with.
    // Nothing, the test failed, when it cannot be read.
    std::optional<sim::ReportFixture> serveFixture(const char* reportClass, const QString& path)
    {
        QString error;
        std::optional<sim::ReportFixture> fixture = sim::readReportFixture(path, &error);
        EXPECT_TRUE(fixture.has_value()) << error.toStdString();
        if (!fixture)
            return std::nullopt;
        {
            const std::unique_ptr<tMachine> found = FindMachine(machineId());
            sim::applyProgramRows(*fixture, *found->Ecr());
        }
        const std::unique_ptr<tMachine> found = FindMachine(machineId());
        const tEcrRpt* rpt = found->Ecr()->FindRptByClass(reportClass);
        EXPECT_NE(rpt, nullptr) << reportClass;
        if (rpt == nullptr)
            return std::nullopt;
        m_reg.setReport(rpt->GetRptCode(), fixture->blockTexts);
        return fixture;
    }

    // Whether a resetting read of `reportClass` resets the register: a report without a job
    // code of its own is read, never reset.
    bool resetsRegister(const char* reportClass)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        const auto* rpt = dynamic_cast<const tEcrRptSharp*>(machine->Ecr()->FindRptByClass(reportClass));
        EXPECT_NE(rpt, nullptr) << reportClass;
        return rpt != nullptr && !rpt->GetRjeCode().isEmpty();
    }

    // Reads the report of class `reportClass` with the options given; the poll's ID, 0 when the
    // poll failed.
    qint32 poll(const char* reportClass, const std::vector<std::pair<int, int>>& options)
    {
        const std::optional<qint32> pollId = pollReport(reportClass, options);
        EXPECT_TRUE(pollId.has_value()) << reportClass;
        return pollId.value_or(0);
    }

    QVariant pollField(qint32 pollId, const char* field)
    {
        TdmAllPolls& index = dmAllPolls();
        EXPECT_TRUE(index.FindPoll(pollId));
        return index.tblAllPolls().value(testsupport::s(field));
    }

    QString storedRows(const char* reportClass, qint32 pollId)
    {
        const std::unique_ptr<tMachine> found = FindMachine(machineId());
        std::unique_ptr<db::Table> rows = OpenRptTable(*found->Ecr()->FindRptByClass(reportClass));
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }

    // The rows stored for the poll are those of the .rows file beside the fixture at
    // `fixturePath`, its notes ("note: " lines) aside.
    void expectStoredAsFixture(const char* reportClass, qint32 pollId, const QString& fixturePath)
    {
        QFile expected(sim::expectedRowsPath(fixturePath));
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
        QStringList expectedRows = QString::fromUtf8(expected.readAll()).split(u'\n', Qt::SkipEmptyParts);
        expectedRows.removeIf([](const QString& line) { return line.startsWith(QLatin1String("note: ")); });
        EXPECT_EQ(storedRows(reportClass, pollId).split(u'\n', Qt::SkipEmptyParts).join(u'\n').toStdString(),
                  expectedRows.join(u'\n').toStdString());
    }

    // The session's progress text, as the last log row holds it, notes `note`.
    void expectNoted(const QString& note)
    {
        const std::vector<LogRow> log = logRows();
        ASSERT_FALSE(log.empty());
        EXPECT_TRUE(log.back().logEntry.contains(note)) << log.back().logEntry.toStdString();
    }

    // The printout of the poll names the machine and shows `printedText` with zero skip on and
    // off; `skippedText`, when given, only with it off.
    void expectPrinted(const char* reportClass, qint32 pollId, const char* printedText,
                       const char* skippedText = nullptr)
    {
        const QString skipped = printed(reportClass, pollId, true);
        ASSERT_FALSE(skipped.isEmpty()) << "pdftotext gave nothing";
        EXPECT_TRUE(skipped.contains(machineId())) << skipped.toStdString();
        EXPECT_TRUE(skipped.contains(testsupport::s(printedText))) << skipped.toStdString();
        const QString all = printed(reportClass, pollId, false);
        EXPECT_TRUE(all.contains(testsupport::s(printedText))) << all.toStdString();
        if (skippedText != nullptr) {
            EXPECT_FALSE(skipped.contains(testsupport::s(skippedText))) << skipped.toStdString();
            EXPECT_TRUE(all.contains(testsupport::s(skippedText))) << all.toStdString();
        }
    }

    // The printout of the poll in PDF, as pdftotext reads it, with zero skip on or off.
    QString printed(const char* reportClass, qint32 pollId, bool zeroSkip = false)
    {
        RptZeroSkip = zeroSkip;
        const QString pdf = m_scratch.filePath(testsupport::s("poll.pdf"));
        QFile::remove(pdf);
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        const std::unique_ptr<tMachine> found = FindMachine(machineId());
        Present(*found->Ecr()->FindRptByClass(reportClass), true, pollId);
        return testsupport::pdfText(pdf);
    }

    QTemporaryDir m_scratch;
};
