// A 600's PLU report on a machine that never received its system parameters (its own table says
// whole units): the link reads them in the same session before the report, so the quantities
// are scaled as the register counts them; when the register does not give them, the poll is still
// stored and says, in the session's progress, in its poll-index row and on its printout, that its
// quantities are unscaled.
#include "core/model/sharp/register_settings.h"
#include "models/common/fractional_quantity.h"
#include "tests/models/sharp600/report_session_600.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kPlu600Report = "tEcrRptSharp600Plu";
constexpr const char* kSrv600 = "tEcrPrgSharp600Srv";
const QString kUnscaled600 = QString::fromLatin1(sharp::kUnscaledQuantities);

struct SrvFirstRow
{
    const char* name;
    bool registerGivesSrv;
    double quantity; // "Quantity" of the poll's first row (PLU 1, 1.5 units)
};

void PrintTo(const SrvFirstRow& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp600SrvFirst : public Sharp600ReportSession, public ::testing::WithParamInterface<SrvFirstRow>
{
};

} // namespace

TEST_P(Sharp600SrvFirst, ThePluReportReadsTheSystemParametersFirst)
{
    const SrvFirstRow& row = GetParam();
    if (row.registerGivesSrv) {
        // A register that counts thousandths ("Fractional Quantity", bit 0 of byte 11).
        QByteArray parameters = sim::Sharp600Tables::systemParameters600();
        parameters.replace(22, 2, "01");
        m_tables.setRecords(sim::Sharp600Tables::kSrvCode, {parameters});
        m_tables.installInto(m_reg);
    }
    const std::optional<Options> options = holdFixture(kPlu600Report, QString::fromLatin1(kPlu600Report), {});
    ASSERT_TRUE(options.has_value());
    // The PC's own table says whole units, and the machine never read the register's.
    withTable(kSrv600, [](db::Table& srv) {
        ASSERT_TRUE(srv.first());
        srv.edit();
        srv.setValue(QStringLiteral("Fractional Quantity"), false);
        srv.post();
    });
    RegisterSettings::Forget(machineId());

    const qint32 pollId = poll(kPlu600Report, *options);
    ASSERT_NE(pollId, 0);
    // Asked for before the report.
    const auto requests = commandsOf("20");
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests.front().params.value(0), QByteArray("C1"));
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        std::unique_ptr<db::Table> rows = OpenRptTable(*machine->Ecr()->FindRptByClass(kPlu600Report));
        rows->setRange({pollId}, {pollId});
        ASSERT_TRUE(rows->first());
        EXPECT_EQ(rows->value(QStringLiteral("Quantity")).toDouble(), row.quantity);
    }
    const QVariant caveat = pollField(pollId, "Misc Data 4");
    const auto logs = logRows();
    ASSERT_FALSE(logs.empty());
    const QString text = printed(kPlu600Report, pollId);
    if (row.registerGivesSrv) {
        EXPECT_TRUE(caveat.isNull()) << caveat.toString().toStdString();
        EXPECT_FALSE(logs.back().logEntry.contains(kUnscaled600));
        EXPECT_FALSE(text.contains(kUnscaled600));
    } else {
        EXPECT_EQ(caveat.toString(), kUnscaled600);
        EXPECT_TRUE(logs.back().logEntry.contains(kUnscaled600)) << logs.back().logEntry.toStdString();
        EXPECT_TRUE(text.contains(kUnscaled600)) << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("COLA"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Registers, Sharp600SrvFirst,
                         ::testing::Values(SrvFirstRow{"RegisterGivesThem", true, 1.5},
                                           SrvFirstRow{"RegisterRefusesThem", false, 1500.0}),
                         [](const ::testing::TestParamInfo<SrvFirstRow>& info) { return std::string(info.param.name); });
