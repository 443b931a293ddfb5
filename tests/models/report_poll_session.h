#pragma once

// A machine on the simulated register whose reports the test polls in whole sessions over the
// real link: the poll, its row in the poll index, the rows stored and the printout in PDF as
// pdftotext reads it.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/names.h"
#include "tests/support/pdf_text.h"

#include <QFile>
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
