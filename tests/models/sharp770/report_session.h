#pragma once

// A 770 machine on the simulated register, for the tests that poll its reports in whole
// sessions over the real link: the poll, the poll index row, the rows stored and the printout in
// PDF as pdftotext reads it.
#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/form_registry.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "models/sharp750/tecr_rpt_sharp750.h"
#include "models/sharp770/report_dialogs.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_rpt_sharp770.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/comm/session/session_rig.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/sim/sharp770_staff_gt_tables.h"
#include "tests/sim/sharp770_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/sim/wait.h"
#include "tests/support/qt_application.h"

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/names.h"
#include "tests/support/pdf_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace sharp770test {

using testsupport::kCom1;
using testsupport::s;
inline const QString kMachine = QStringLiteral("REG770");

inline QString fixturePath(const char* fixture)
{
    return QStringLiteral(KERVALE_SHARP770_FIXTURES "/reports/%1.blocks").arg(s(fixture));
}

// The register's Z counters, Transaction Z1 first, all different.
inline const std::vector<int> kZCounters{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

class ReportSession : public sessiontest::SessionTest
{
protected:
    using Records = sim::Sharp770StaffGtRecords;

    static void SetUpTestSuite()
    {
        SessionTest::SetUpTestSuite();
        registerSharp770Classes();
    }

    // The model class of the machine polled.
    virtual const TClass& modelClass() const { return tEcrSharp770::StaticClass(); }

    void SetUp() override
    {
        // A poll index left open by an earlier test would be read in place of this one's.
        dmAllPolls().CloseAllPolls();
        SessionTest::SetUp();
        m_sim.setResponder(&m_reg);
        m_reg.setMachineNumber(1);
        m_tables.setRecords(sim::Sharp770Tables::kZCountsCode, {sim::Sharp770Tables::zCounters770(kZCounters)});
        // The grand totals the link reads before a transactions report are the fixtures'.
        m_tables.setRecords(Records::kGtCurrentCode, {Records::grandTotals({123456, -525, 0, 700})});
        m_tables.setRecords(Records::kGtConsolidatedCode, {Records::grandTotals({9999, 1, -700, 150})});
        m_tables.installInto(m_reg);
        sessiontest::mapCom(1, m_sim.devicePath());
        tMachine machine;
        machine.SetMachineId(kMachine);
        machine.SetCommPort(kCom1);
        machine.SetMachineNumber(1);
        machine.SetStoreNumber(4);
        machine.SetBaudRate(9600);
        machine.SetEcr(tEcr::CreateModel(modelClass()));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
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
        SetPrintoutOutput({});
        RptZeroSkip = false;
        dmAllPolls().CloseAllPolls();
        SessionTest::TearDown();
        settings::CloseProgDatabase();
    }

    // Reads the report of class `reportClass` with the options given; the poll's ID.
    qint32 poll(const char* reportClass, const std::vector<std::pair<int, int>>& options)
    {
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        tEcrRpt* rpt = found->Ecr()->FindRptByClass(reportClass);
        EXPECT_NE(rpt, nullptr) << reportClass;
        if (rpt == nullptr)
            return 0;
        for (const auto& [n, value] : options)
            rpt->SetIntOpt(n, value);
        auto actn = tActn::Create<tActnRpt>(found.get(), *found->Ecr());
        actn->SetRpt(rpt);
        const std::size_t before = results.size();
        const tHistoryEvent event(false, s("User"), s("Poll"), kMachine, kCom1, *actn,
                                  [this](EventResult result) { results.push_back(int(result)); });
        EnsureGlobalHistory().AddPendingEvent(event);
        EnsureGlobalHistory().StartPort(kCom1);
        EXPECT_TRUE(sim::waitUntil([&] { return results.size() > before; }, 60000));
        EXPECT_TRUE(waitIdle(60000));
        EXPECT_TRUE(results.size() > before && results.back() == int(EventResult::Succeeded)) << reportClass;
        TdmAllPolls& index = dmAllPolls();
        index.OpenAllPolls();
        db::Table& polls = index.tblAllPolls();
        polls.setIndexName(QString());
        EXPECT_TRUE(polls.last());
        return qint32(polls.field(s(allpolls::kPollId)).asInteger());
    }

    QVariant pollField(qint32 pollId, const char* field)
    {
        TdmAllPolls& index = dmAllPolls();
        EXPECT_TRUE(index.FindPoll(pollId));
        return index.tblAllPolls().value(s(field));
    }

    QString storedRows(const char* reportClass, qint32 pollId)
    {
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        std::unique_ptr<db::Table> rows = OpenRptTable(*found->Ecr()->FindRptByClass(reportClass));
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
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

    // The printout of the poll in PDF, as pdftotext reads it.
    QString printed(const char* reportClass, qint32 pollId, bool zeroSkip)
    {
        RptZeroSkip = zeroSkip;
        const QString pdf = m_scratch.filePath(s("poll.pdf"));
        QFile::remove(pdf);
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        const std::unique_ptr<tMachine> found = FindMachine(kMachine);
        Present(*found->Ecr()->FindRptByClass(reportClass), true, pollId);
        return testsupport::pdfText(pdf);
    }

    bool m_appReady = testsupport::ensureApplication() != nullptr;
    sim::SimPort m_sim;
    sim::SharpRegisterResponder m_reg;
    sim::Sharp770Tables m_tables;
    QTemporaryDir m_scratch;
    int m_notices = 0;
};

} // namespace sharp770test
