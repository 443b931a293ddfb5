#pragma once

// A 770 machine on the simulated register, its Z counters and grand totals set, for the tests
// that poll its reports in whole sessions over the real link; the duplicate-record notice is
// counted, not shown.
#include "core/model/form_registry.h"
#include "core/model/tecr_prg.h"
#include "models/sharp750/tecr_rpt_sharp750.h"
#include "models/sharp770/report_dialogs.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_rpt_sharp770.h"
#include "models/sharp770/tecr_sharp770.h"
#include "tests/models/report_poll_session.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp770_staff_gt_tables.h"
#include "tests/sim/sharp770_tables.h"
#include "tests/support/names.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace sharp770test {

using testsupport::s;
inline const QString kMachine = QStringLiteral("REG770");

inline QString fixturePath(const char* fixture)
{
    return QStringLiteral(KERVALE_SHARP770_FIXTURES "/reports/%1.blocks").arg(s(fixture));
}

// The register's Z counters, Transaction Z1 first, all different.
inline const std::vector<int> kZCounters{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

class ReportSession
    : public FamilySession<tEcrSharp770, &registerSharp770Classes, sim::Sharp770Tables, ReportPollSession>
{
protected:
    using Records = sim::Sharp770StaffGtRecords;

    ReportSession() : FamilySession(kMachine, 4) {}

    void SetUp() override
    {
        // A poll index left open by an earlier test would be read in place of this one's.
        dmAllPolls().CloseAllPolls();
        FamilySession::SetUp();
        m_reg.setMachineNumber(1);
        m_tables.setRecords(sim::Sharp770Tables::kZCountsCode, {sim::Sharp770Tables::zCounters770(kZCounters)});
        // The grand totals the link reads before a transactions report are the fixtures'.
        m_tables.setRecords(Records::kGtCurrentCode, {Records::grandTotals({123456, -525, 0, 700})});
        m_tables.setRecords(Records::kGtConsolidatedCode, {Records::grandTotals({9999, 1, -700, 150})});
        m_tables.installInto(m_reg);
        // The duplicate-record notice is counted, not shown.
        unregisterFormOpener(s(tEcrRptSharp770::kErrorDialogClass));
        registerFormOpener(s(tEcrRptSharp770::kErrorDialogClass),
                           [this](const FormRequest&, std::function<void(bool)> done) {
                               ++m_notices;
                               done(true);
                           });
    }

    void TearDown() override
    {
        unregisterFormOpener(s(tEcrRptSharp770::kErrorDialogClass));
        registerSharp770ReportForms();
        dmAllPolls().CloseAllPolls();
        FamilySession::TearDown();
    }

    // The counter the machine's Z-count program holds for a report; 0 when it keeps none.
    qint64 storedZCounter(const QString& reportName)
    {
        const QString field = tEcrRptSharp770::ZCounterField770(reportName, 0);
        if (field.isEmpty())
            return 0;
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        tEcrPrg* counts = found->Ecr()->FindPrgByClass("tEcrPrgSharp770ZCounts");
        db::Table& table = counts->OpenTable();
        const qint64 value = table.first() ? table.field(field).asInteger() : 0;
        counts->CloseTable();
        return value;
    }

    int m_notices = 0;
};

} // namespace sharp770test
