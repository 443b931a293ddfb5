#pragma once

// A 600 on the simulated register for the tests that poll its reports in whole sessions over the
// real link: the poll, its poll-index row, the rows stored and the printout in PDF as pdftotext
// reads it.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/wait.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

class Sharp600ReportSession : public Sharp600Session
{
protected:
    // The register's Z counters, "Department Z1" first, all different.
    static std::vector<int> zCounters() { return {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}; }

    void SetUp() override
    {
        // A poll index left open by an earlier test would be read in place of this one's.
        dmAllPolls().CloseAllPolls();
        Sharp600Session::SetUp();
        m_tables.setRecords(sim::Sharp600Tables::kZCountsCode, {sim::Sharp600Tables::zCounters600(zCounters())});
        m_tables.installInto(m_reg);
    }
    void TearDown() override
    {
        SetPrintoutOutput({});
        RptZeroSkip = false;
        dmAllPolls().CloseAllPolls();
        Sharp600Session::TearDown();
    }

    static QString fixturePath(const QString& fixture)
    {
        return QStringLiteral(KERVALE_SHARP600_FIXTURES "/reports/%1.blocks").arg(fixture);
    }

    // The fixture read, its program rows given to the machine and its blocks to the register under
    // the code `reportClass` asks with its options and `options`; those options, for the poll.
    using Options = std::vector<std::pair<int, int>>;
    std::optional<Options> holdFixture(const char* reportClass, const QString& fixture, const Options& options)
    {
        QString error;
        std::optional<sim::ReportFixture> read = sim::readReportFixture(fixturePath(fixture), &error);
        EXPECT_TRUE(read.has_value()) << error.toStdString();
        if (!read)
            return std::nullopt;
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        sim::applyProgramRows(*read, *machine->Ecr());
        tEcrRpt* rpt = machine->Ecr()->FindRptByClass(reportClass);
        EXPECT_NE(rpt, nullptr) << reportClass;
        if (rpt == nullptr)
            return std::nullopt;
        Options all = read->options;
        all.insert(all.end(), options.begin(), options.end());
        for (const auto& [n, value] : all)
            rpt->SetIntOpt(n, value);
        m_reg.setReport(rpt->GetRptCode(), read->blockTexts);
        return all;
    }

    // Reads the report of class `reportClass` with the options given; the poll's ID (0 when the
    // event failed).
    qint32 poll(const char* reportClass, const Options& options)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrRpt* rpt = machine->Ecr()->FindRptByClass(reportClass);
        EXPECT_NE(rpt, nullptr) << reportClass;
        if (rpt == nullptr)
            return 0;
        for (const auto& [n, value] : options)
            rpt->SetIntOpt(n, value);
        auto actn = tActn::Create<tActnRpt>(machine.get(), *machine->Ecr());
        actn->SetRpt(rpt);
        if (!runAction(std::move(actn), QStringLiteral("Poll")))
            return 0;
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        polls.setIndexName(QString());
        EXPECT_TRUE(polls.last());
        return qint32(polls.field(QStringLiteral("Poll Id")).asInteger());
    }

    QVariant pollField(qint32 pollId, const char* field)
    {
        TdmAllPolls& index = dmAllPolls();
        EXPECT_TRUE(index.FindPoll(pollId));
        return index.tblAllPolls().value(QString::fromLatin1(field));
    }

    QString storedRows(const char* reportClass, qint32 pollId)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        std::unique_ptr<db::Table> rows = OpenRptTable(*machine->Ecr()->FindRptByClass(reportClass));
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }

    static QString expectedRows(const QString& fixture)
    {
        QFile file(sim::expectedRowsPath(fixturePath(fixture)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The report requests the register was sent ("20" with a report's code), in order.
    std::vector<sim::SharpRegisterResponder::Command> commandsOf(const char* cmd) const
    {
        std::vector<sim::SharpRegisterResponder::Command> found;
        for (const sim::SharpRegisterResponder::Command& command : m_reg.commands())
            if (command.cmd == cmd)
                found.push_back(command);
        return found;
    }

    // The printout of the poll in PDF, as pdftotext reads it.
    QString printed(const char* reportClass, qint32 pollId)
    {
        const QString pdf = m_scratch.filePath(QStringLiteral("poll.pdf"));
        QFile::remove(pdf);
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        Present(*machine->Ecr()->FindRptByClass(reportClass), true, pollId);
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir m_scratch;
};
