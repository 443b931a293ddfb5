#pragma once

#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/model_machine.h"
#include "tests/sim/fixture_import.h"
#include "tests/support/names.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_application.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Decodes the report fixture at `path` (<class>[-<case>].blocks, tests/sim/report_fixture.h) with
// the report `reportOf` finds for the class its file name begins with, into a poll whose work file
// goes to `folder`, and compares the rows with the fixture's .rows file (rewrites it when
// `update`).
inline void expectFixtureDecoded(const QString& path,
                                 const std::function<tEcrRpt*(const QByteArray&)>& reportOf,
                                 const QString& folder, bool update)
{
    QString error;
    const std::optional<sim::ReportFixture> poll = sim::readReportFixture(path, &error);
    ASSERT_TRUE(poll.has_value()) << error.toStdString();
    const QString className = QFileInfo(path).completeBaseName().section(QLatin1Char('-'), 0, 0);
    tEcrRpt* report = reportOf(className.toLatin1());
    ASSERT_NE(report, nullptr) << className.toStdString();
    const QString rows = sim::importFixtureRows(*report, *poll, folder);
    sim::expectFixtureRows(path, rows, update);
}

// Imports the report fixture at `fixture` with `report`, its work file in `folder`; the new poll's
// ID, 0 (with a test failure) when it could not be imported.
inline qint32 importFixturePoll(tEcrRpt& report, const QString& fixture, const QString& folder)
{
    QString error;
    const std::optional<sim::ReportFixture> poll = sim::readReportFixture(fixture, &error);
    EXPECT_TRUE(poll.has_value()) << error.toStdString();
    if (!poll)
        return 0;
    EXPECT_FALSE(sim::importFixtureRows(report, *poll, folder).isEmpty());
    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    db::Table& polls = index.tblAllPolls();
    polls.setIndexName(QString());
    return polls.last() ? qint32(polls.field(QString::fromLatin1(allpolls::kPollId)).asInteger()) : 0;
}

// A machine of one model whose report tests import the family's decoder fixtures as polls and
// print them to PDF, offscreen. The printout settings a test changes (zero skip, the
// consolidation) are put back after it.
template <class Model, void (*registerFamily)()>
class ReportPollMachine : public ModelMachine<Model, registerFamily>
{
    using Machine = ModelMachine<Model, registerFamily>;

protected:
    void SetUp() override
    {
        Machine::SetUp();
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
    }
    void TearDown() override
    {
        RptZeroSkip = false;
        ConsolidationStartPollId = 0;
        ConsolidationFirstPollId = 0;
        ConsolidationFlag = false;
        Machine::TearDown();
    }

    tEcrRpt* findReport(const char* reportClass)
    {
        tEcrRpt* found = this->m_ecr->FindRptByClass(reportClass);
        EXPECT_NE(found, nullptr) << reportClass;
        return found;
    }

    // Imports the report fixture at `fixture` with the report of `reportClass`; the new poll's
    // ID, 0 when it could not be imported.
    qint32 imported(const char* reportClass, const QString& fixture)
    {
        tEcrRpt* rpt = findReport(reportClass);
        return rpt == nullptr ? 0 : importFixturePoll(*rpt, fixture, this->m_root.path());
    }

    // The text of poll `pollId`'s printout by the report of `reportClass`, printed to PDF with
    // zero skip on or off.
    QString printed(const char* reportClass, qint32 pollId, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        const QString pdf = m_scratch.filePath(QStringLiteral("poll.pdf"));
        QFile::remove(pdf);
        tEcrRpt* rpt = findReport(reportClass);
        if (rpt == nullptr)
            return {};
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        Present(*rpt, true, pollId);
        SetPrintoutOutput({});
        return testsupport::pdfText(pdf);
    }

    // A consolidated transaction poll shows on its grand-total rows the amounts of the poll the
    // consolidation started from, not the sums. The transaction fixture at `fixture` is imported
    // twice; the second poll's "Current GT 2" and training grand total (`trainingTotal`, as the
    // report names it) are given sums, and the poll is marked consolidated from the first.
    void expectStartPollGrandTotals(const char* reportClass, const QString& fixture,
                                    const char* trainingTotal)
    {
        using testsupport::s;
        const qint32 start = imported(reportClass, fixture);
        const qint32 consolidated = imported(reportClass, fixture);
        ASSERT_GT(consolidated, start);
        tEcrRpt* rpt = findReport(reportClass);
        ASSERT_NE(rpt, nullptr);
        {
            std::unique_ptr<db::Table> rows = OpenRptTable(*rpt);
            for (const auto& [desc, sum] :
                 {std::pair{"Current GT 2", 3000.0}, std::pair{trainingTotal, 37.5}}) {
                ASSERT_TRUE(rows->locate({s("Poll Id"), s("Descriptor")}, {consolidated, s(desc)})) << desc;
                rows->edit();
                rows->setValue(s("Amount"), sum);
                rows->post();
            }
        }
        TdmAllPolls& index = dmAllPolls();
        ASSERT_TRUE(index.FindPoll(consolidated));
        index.tblAllPolls().edit();
        index.tblAllPolls().setValue(allpolls::MiscInfo(3), allpolls::kConsolidatedMark);
        index.tblAllPolls().post();
        ConsolidationStartPollId = start;
        ConsolidationFirstPollId = start;
        ConsolidationFlag = false;

        const QString text = printed(reportClass, consolidated, false);
        for (const char* shown : {"CONSOLIDATION", "-$5.25", "$7.00"})
            EXPECT_TRUE(text.contains(s(shown))) << shown << "\n" << text.toStdString();
        for (const char* summed : {"$3,000.00", "$37.50"})
            EXPECT_FALSE(text.contains(s(summed))) << summed << "\n" << text.toStdString();
    }

    QTemporaryDir m_scratch;
};
