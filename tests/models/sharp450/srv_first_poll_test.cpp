// A 450's department report on a machine that never received its system parameters: the link
// reads them in the same session before the report, so the quantities are scaled as the register
// counts them; when the register does not give them, the poll is still stored and says, in the
// session's progress, in its poll-index row and on its printout, that its quantities are
// unscaled.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "models/common/fractional_quantity.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp450/session_450.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/pdf_text.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Tables450 = sim::Sharp450Tables;
constexpr const char* kDepartmentReport = "tEcrRptSharp450Department";
constexpr const char* kSrv450 = "tEcrPrgSharp450SRVParameter";

class Sharp450SrvFirst : public Sharp450Session
{
protected:
    void SetUp() override
    {
        Sharp450Session::SetUp();
        QString error;
        const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(
            QStringLiteral(KERVALE_SHARP450_FIXTURES "/reports/%1.blocks").arg(QString::fromLatin1(kDepartmentReport)),
            &error);
        ASSERT_TRUE(fixture.has_value()) << error.toStdString();
        ASSERT_EQ(fixture->fractional, std::optional<bool>(true)) << "a register that counts thousandths";
        m_blocks = fixture->blockTexts;
        m_options = fixture->options;
    }

    // Polls the department report (read, X); the poll's ID.
    std::optional<qint32> pollDepartments()
    {
        {
            const std::unique_ptr<tMachine> machine = FindMachine(machineId());
            m_reg.setReport(machine->Ecr()->FindRptByClass(kDepartmentReport)->GetRptCode(), m_blocks);
        }
        return pollReport(kDepartmentReport, m_options);
    }
    // Whether the register was asked for its system parameters, and whether before the report.
    int srvRequests() const
    {
        int n = 0;
        for (const auto& command : m_reg.commands())
            n += command.cmd == "20" && command.params.value(0) == "C1" ? 1 : 0;
        return n;
    }
    // "Quantity" of department 1 in the poll.
    QVariant firstQuantity(qint32 pollId)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        std::unique_ptr<db::Table> rows = OpenRptTable(*machine->Ecr()->FindRptByClass(kDepartmentReport));
        rows->setRange({pollId}, {pollId});
        return rows->first() ? rows->value(QStringLiteral("Quantity")) : QVariant();
    }
    QVariant caveatOf(qint32 pollId)
    {
        TdmAllPolls& index = dmAllPolls();
        if (!index.FindPoll(pollId))
            return {};
        return index.tblAllPolls().value(allpolls::MiscData(allpolls::kCaveatMiscData));
    }
    QString printed(qint32 pollId)
    {
        const QString pdf = m_scratch.filePath(QStringLiteral("poll.pdf"));
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        {
            const std::unique_ptr<tMachine> machine = FindMachine(machineId());
            Present(*machine->Ecr()->FindRptByClass(kDepartmentReport), true, pollId);
        }
        SetPrintoutOutput({});
        return testsupport::pdfText(pdf);
    }

    std::vector<QByteArray> m_blocks;
    std::vector<std::pair<int, int>> m_options;
    QTemporaryDir m_scratch;
};

const QString kUnscaled = QString::fromLatin1(sharp::kUnscaledQuantities);

} // namespace

TEST_F(Sharp450SrvFirst, TheSystemParametersAreReadFirstAndTheQuantitiesScaled)
{
    m_tables.setRecords(Tables450::kSrvCode, {Tables450::systemParameters450()});
    m_tables.installInto(m_reg);

    const std::optional<qint32> pollId = pollDepartments();
    ASSERT_TRUE(pollId.has_value());
    EXPECT_EQ(srvRequests(), 1);
    EXPECT_EQ(firstQuantity(*pollId).toDouble(), 1.234);
    EXPECT_TRUE(caveatOf(*pollId).isNull()) << caveatOf(*pollId).toString().toStdString();
    withTable(kSrv450, [](db::Table& srv) {
        ASSERT_TRUE(srv.first());
        EXPECT_TRUE(srv.value(QStringLiteral("Fractional Quantity")).toBool());
    });
    for (const auto& row : logRows())
        EXPECT_FALSE(row.logEntry.contains(kUnscaled)) << row.logEntry.toStdString();

    // Received once, they are not read again before the next report.
    const std::optional<qint32> next = pollDepartments();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(srvRequests(), 1);
    EXPECT_EQ(firstQuantity(*next).toDouble(), 1.234);
}

TEST_F(Sharp450SrvFirst, WithoutTheSystemParametersThePollIsStoredAndSaysItsQuantitiesAreUnscaled)
{
    // A register that refuses them.
    m_tables.installInto(m_reg);
    ASSERT_FALSE(m_reg.holdsTable(Tables450::kSrvCode));

    const std::optional<qint32> pollId = pollDepartments();
    ASSERT_TRUE(pollId.has_value());
    EXPECT_EQ(srvRequests(), 1);
    EXPECT_EQ(firstQuantity(*pollId).toDouble(), 1234.0);
    EXPECT_EQ(caveatOf(*pollId).toString(), kUnscaled);
    const auto rows = logRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows.back().logEntry.contains(kUnscaled)) << rows.back().logEntry.toStdString();
    // Printed later, from the poll as stored.
    const QString text = printed(*pollId);
    EXPECT_TRUE(text.contains(kUnscaled)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DEPT 1"))) << text.toStdString();
}

// System parameters the user set here and has not sent are never stored over: the register's
// own, read for the poll, decode its quantities; once the user's are sent, the register counts
// as they say, and they are not read again before the next poll.
TEST_F(Sharp450SrvFirst, TheUsersUnsentSystemParametersStayAndTheRegistersDecodeThePoll)
{
    m_tables.setRecords(Tables450::kSrvCode, {Tables450::systemParameters450()});
    m_tables.installInto(m_reg);
    withTable(kSrv450, [&](db::Table& srv) {
        ASSERT_TRUE(srv.isEmpty());
        srv.append();
        srv.setValue(QStringLiteral("Fractional Quantity"), false);
        srv.post();
    });

    const std::optional<qint32> pollId = pollDepartments();
    ASSERT_TRUE(pollId.has_value());
    EXPECT_EQ(srvRequests(), 1);
    EXPECT_EQ(firstQuantity(*pollId).toDouble(), 1.234) << "the register counts thousandths";
    EXPECT_TRUE(caveatOf(*pollId).isNull()) << caveatOf(*pollId).toString().toStdString();
    withTable(kSrv450, [](db::Table& srv) {
        EXPECT_EQ(srv.recordCount(), 1);
        ASSERT_TRUE(srv.first());
        EXPECT_FALSE(srv.value(QStringLiteral("Fractional Quantity")).toBool()) << "the user's row stays";
    });
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        const tEcrPrg* srv = machine->Ecr()->FindPrgByClass(kSrv450);
        EXPECT_FALSE(srv->LastSvd().isValid());
    }

    // Sent, the user's settings are the register's: the next poll reads them from the table.
    ASSERT_TRUE(send(kSrv450));
    const int afterSend = srvRequests();
    const std::optional<qint32> next = pollDepartments();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(srvRequests(), afterSend);
    EXPECT_EQ(firstQuantity(*next).toDouble(), 1234.0);
    EXPECT_TRUE(caveatOf(*next).isNull());
}
