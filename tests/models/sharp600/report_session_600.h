#pragma once

// A 600 (a RAS1F) on the simulated register, its Z counters set, for the tests that poll its
// reports in whole sessions over the real link.
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "tests/models/report_poll_session.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/sim/wait.h"

#include <QFile>

#include <optional>
#include <utility>
#include <vector>

class Sharp600ReportSession
    : public FamilySession<tEcrSharp600_1F, &registerSharp600Classes, sim::Sharp600Tables, ReportPollSession>
{
protected:
    Sharp600ReportSession() : FamilySession(QStringLiteral("REG600")) {}

    // The register's Z counters, "Department Z1" first, all different.
    static std::vector<int> zCounters() { return {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}; }

    void SetUp() override
    {
        // A poll index left open by an earlier test would be read in place of this one's.
        dmAllPolls().CloseAllPolls();
        FamilySession::SetUp();
        m_tables.setRecords(sim::Sharp600Tables::kZCountsCode, {sim::Sharp600Tables::zCounters600(zCounters())});
        m_tables.installInto(m_reg);
    }
    void TearDown() override
    {
        dmAllPolls().CloseAllPolls();
        FamilySession::TearDown();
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
};
