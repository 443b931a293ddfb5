// A 3300 (Ver.2.A) on "Direct to COM1" against the simulated register: whole sessions receive
// its system parameters, preset and secret codes and send them back unchanged; a file of more
// secret codes than job areas fails its receive and keeps the table.
#include "platform/db/table.h"
#include "tests/models/sharp3300/session_3300.h"
#include "tests/sim/sharp3300_tables.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tables = sim::Sharp3300Tables;

// Runs whole sessions in which m_tables supplies the register's records and m_reg answers for it.
// receive() fills the program tables, withTable() looks into them, and send() brings the records
// back into m_tables once takeSendsOf() has been called. Records set for a receive must be
// installed into m_reg before it starts. The class adds nothing to its base and only gives these
// tests a suite of their own.
class Settings3300Session : public Sharp3300Session<>
{
};

} // namespace

TEST_F(Settings3300Session, ReceivesTheSettingFilesAndSendsThemBackUnchanged)
{
    const QByteArray srv = Tables::systemParameters3300();
    const QByteArray preset = Tables::preset3300();
    const std::vector<QByteArray> codes = Tables::secretCodes(95);
    m_tables.setRecords(Tables::kSrvCode, {srv});
    m_tables.setRecords(Tables::kPresetCode, {preset});
    m_tables.setRecords(Tables::kSecretCodeCode, codes);
    // All three files are set before the one install, so each receive below finds its records in
    // place.
    m_tables.installInto(m_reg);
    // From here on, what the machine sends is stored in m_tables, where the end of the test reads
    // it back.
    m_tables.takeSendsOf(m_reg);

    EXPECT_TRUE(receive("tEcrPrgSharp3300Srv"));
    EXPECT_TRUE(receive("tEcrPrgSharp3300Preset"));
    EXPECT_TRUE(receive("tEcrPrgSharp3300SecretCode"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    withTable("tEcrPrgSharp3300Srv", [](db::Table& table) {
        // A setting file fills a single row, so the count is checked before first() and the values
        // read from it are certain to be the served ones.
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        // The table holds the list index, not the number in the file: 1 is the entry the form
        // shows as "Canadian Tax ".
        EXPECT_EQ(table.value(QStringLiteral("Tax System")).toInt(), 1);
        EXPECT_TRUE(table.value(QStringLiteral("InLine System")).toBool());
        EXPECT_EQ(table.value(QStringLiteral("Record Num TLog")).toInt(), 1200);
        EXPECT_EQ(table.value(QStringLiteral("SRN Trans Speed")).toInt(), 1);
    });
    withTable("tEcrPrgSharp3300Preset", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_EQ(table.value(QStringLiteral("Till Timer")).toInt(), 130);
        EXPECT_EQ(table.value(QStringLiteral("Hourly Report Start Time")).toInt(), 1400);
    });
    withTable("tEcrPrgSharp3300SecretCode", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 95);
        // Key 95 is the last job area. Its code 1095 shows that the whole run arrived in order,
        // with no code slipped by a row.
        ASSERT_TRUE(table.findKey({95}));
        EXPECT_EQ(table.value(QStringLiteral("Job Area")).toString(), QStringLiteral("Maint D/L Transaction Preset"));
        EXPECT_EQ(table.value(QStringLiteral("Code")).toInt(), 1095);
    });

    // The register is cleared, then gets back exactly what it sent.
    m_tables.setRecords(Tables::kSrvCode, {});
    m_tables.setRecords(Tables::kPresetCode, {});
    m_tables.setRecords(Tables::kSecretCodeCode, {});
    EXPECT_TRUE(send("tEcrPrgSharp3300Srv"));
    EXPECT_TRUE(send("tEcrPrgSharp3300Preset"));
    EXPECT_TRUE(send("tEcrPrgSharp3300SecretCode"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(Tables::kSrvCode), std::vector<QByteArray>{srv});
    EXPECT_EQ(m_tables.records(Tables::kPresetCode), std::vector<QByteArray>{preset});
    // The register keeps a setting file as its bytes: the codes one after the other.
    const auto joined = [](const std::vector<QByteArray>& records) {
        QByteArray all;
        for (const QByteArray& record : records)
            all += record;
        return all;
    };
    // Only the bytes are compared here, because the borders between the 95 codes are not kept on
    // the way back.
    EXPECT_EQ(joined(m_tables.records(Tables::kSecretCodeCode)), joined(codes));
}

TEST_F(Settings3300Session, MoreSecretCodesThanJobAreasFailTheReceiveAndKeepTheTable)
{
    // The first receive, with exactly one code per job area, must succeed. It gives the table the
    // contents that the failed receive has to leave alone.
    m_tables.setRecords(Tables::kSecretCodeCode, Tables::secretCodes(95));
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp3300SecretCode"));

    // 96 codes are one more than there are job areas, the smallest file that is too long.
    m_tables.setRecords(Tables::kSecretCodeCode, Tables::secretCodes(96));
    // The register is installed again so that it serves the new records and not the 95 from
    // before.
    m_tables.installInto(m_reg);
    EXPECT_FALSE(receive("tEcrPrgSharp3300SecretCode"));
    withTable("tEcrPrgSharp3300SecretCode", [](db::Table& table) {
        // A count of 95 shows that the failed receive neither emptied the table nor added a row
        // for the extra code.
        EXPECT_EQ(table.recordCount(), 95);
        ASSERT_TRUE(table.findKey({1}));
        EXPECT_EQ(table.value(QStringLiteral("Code")).toInt(), 1001);
    });
}
