// A 770 on "Direct to COM1" against the simulated register in the 770's arithmetic (the 3300's):
// whole sessions (queued events, the controller, the log-on, the real link) receive its file
// allocation, Z counters, system parameters, preset, link PLUs and key size, send each back
// byte for byte, and poll its Daily Net with the 770's Z counter.
#include "core/model/form_registry.h"
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/stream_registry.h"
#include "models/sharp770/report_dialogs.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp770/test_totals_report.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp750_reports.h"
#include "tests/sim/sharp770_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

// A stored 770 machine that also holds the key-size table, which a new machine does not list,
// and a report of the tests.
class tEcrSharp770WithKeySize : public tEcrSharp770
{
    KV_OBJECT(tEcrSharp770WithKeySize, tEcrSharp770)
public:
    std::vector<const TClass*> ProgramClasses() const override
    {
        std::vector<const TClass*> classes = tEcrSharp770::ProgramClasses();
        // Looks the class up by name when the list is asked for, so the class has to be registered
        // by then. The 770's own entries keep their order because the new one goes last.
        classes.push_back(GetStreamableClass("tEcrPrgSharp770KeySizeTable"));
        return classes;
    }
    std::vector<const TClass*> ReportClasses() const override
    {
        std::vector<const TClass*> classes = tEcrSharp770::ReportClasses();
        classes.push_back(&tEcrRptSharp770TestTotals::StaticClass());
        return classes;
    }
};

KV_DEFINE_OBJECT(tEcrSharp770WithKeySize)

namespace {

const QString kSessionMachine = QStringLiteral("REG770");

// Ties the machine class above, the function that registers the 770's classes and the simulated
// tables into one session. The tests set up m_tables, install it into the register m_reg, and then
// work through receive, send and pollReport.
class Session770
    : public FamilySession<tEcrSharp770WithKeySize, &registerSharp770Classes, sim::Sharp770Tables>
{
protected:
    Session770() : FamilySession(kSessionMachine) {}

    static void SetUpTestSuite()
    {
        // The base set-up comes first. The function-local static then registers the test's report
        // and machine once per process, even when the suite's set-up runs again, as it does with
        // repeated test runs.
        FamilySession::SetUpTestSuite();
        static const bool registered = [] {
            registerEcrRptClass<tEcrRptSharp770TestTotals>();
            registerEcrClass<tEcrSharp770WithKeySize>();
            return true;
        }();
        (void)registered;
    }
    void TearDown() override
    {
        // The poll test installs an output that holds references to its own locals. Clearing it
        // here keeps a later print from calling into a finished test, also when that test stopped
        // early at an ASSERT.
        SetPrintoutOutput({});
        FamilySession::TearDown();
    }
};

} // namespace

TEST_F(Session770, ReceivesTheTablesAndSendsEachBackByteForByte)
{
    using sim::Sharp770Tables;
    // 35 link tables: a block of 30 and one of 5. The allocation states all 48 widths of their
    // file, beside the file of the PLUs.
    std::vector<int> widths(48, 0);
    // The index is the field number. Fields 1 to 5 hold the linked PLUs; the widths of fields 20
    // and 47 are there to be checked later, 20 as one that stays out of the link table's header
    // and 47 as the last of the 48.
    widths[0] = 1;
    for (int k = 1; k <= 5; ++k)
        widths[std::size_t(k)] = 3;
    widths[20] = 7;
    widths[47] = 9;
    // The 6 and the 35 return in the header of the link table's send, as "06" and "0023" (35 in
    // hex).
    m_tables.setFile({Sharp770Tables::kLinkPluCode, 6, 35, widths});
    m_tables.setFile({0x15, 3, 20, {2, 8}});
    const std::vector<QByteArray> links = Sharp770Tables::linkPlus(35);
    m_tables.setRecords(Sharp770Tables::kLinkPluCode, links, Sharp770Tables::kLinkPluPerBlock);
    // Thirteen different values, so a column read from the wrong place shows: "Manager" is the
    // fourth and must read 8, "Daily" the eleventh and must read 15, "Department Z2" the last and
    // must read 17.
    const QByteArray counters = Sharp770Tables::zCounters770({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    m_tables.setRecords(Sharp770Tables::kZCountsCode, {counters});
    m_tables.setRecords(Sharp770Tables::kSrvCode, {Sharp770Tables::systemParameters770()});
    m_tables.setRecords(Sharp770Tables::kPresetCode, {Sharp770Tables::preset770()});
    m_tables.setRecords(Sharp770Tables::kKeySizeCode, {Sharp770Tables::keySize770()});
    m_tables.installInto(m_reg);
    // From here on, what the register receives lands in m_tables, which is why records() can be
    // compared after the sends below.
    m_tables.takeSendsOf(m_reg);
    // One header and two data blocks, of 30 and 5 records.
    ASSERT_EQ(m_tables.tableBlocks(Sharp770Tables::kLinkPluCode).size(), 3u);

    // The allocation has to come first: the link table's widths are taken from it, and the header
    // checked at the end is built from them.
    EXPECT_TRUE(receive("tEcrPrgSharp770FileAlloc"));
    for (const char* cls : {"tEcrPrgSharp770ZCounts", "tEcrPrgSharp770Srv", "tEcrPrgSharp770Preset",
                            "tEcrPrgSharp770LnkPLUTbl", "tEcrPrgSharp770KeySizeTable"})
        EXPECT_TRUE(receive(cls)) << cls;
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // An ASSERT inside one of these lambdas leaves only the lambda, so the test continues with the
    // next table after such a failure.
    withTable("tEcrPrgSharp770FileAlloc", [](db::Table& alloc) {
        // The search also moves to the row found; the values below are read from that row.
        ASSERT_TRUE(alloc.findKey({Sharp770Tables::kLinkPluCode}));
        EXPECT_EQ(alloc.value(QStringLiteral("Records")).toInt(), 35);
        EXPECT_EQ(alloc.value(QStringLiteral("Field 47")).toInt(), 9);
    });
    withTable("tEcrPrgSharp770ZCounts", [](db::Table& table) {
        ASSERT_EQ(table.recordCount(), 1);
        EXPECT_EQ(table.value(QStringLiteral("Transaction Z1")).toInt(), 5);
        EXPECT_EQ(table.value(QStringLiteral("Manager")).toInt(), 8);
        EXPECT_EQ(table.value(QStringLiteral("Daily")).toInt(), 15);
        EXPECT_EQ(table.value(QStringLiteral("Department Z2")).toInt(), 17);
    });
    withTable("tEcrPrgSharp770LnkPLUTbl", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 35);
        // Row 35 is the last record of the second block, so finding it shows that the short block
        // was stored too. Its fifth PLU is 35 * 100 + 5 = 3505.
        ASSERT_TRUE(table.findKey({35}));
        EXPECT_EQ(table.value(QStringLiteral("Linked PLU 5")).toInt(), 3505);
    });
    withTable("tEcrPrgSharp770KeySizeTable", [](db::Table& table) {
        ASSERT_TRUE(table.first());
        EXPECT_EQ(table.value(QStringLiteral("Window Size")).toInt(), 20);
    });

    // The register is cleared, then gets back exactly what it sent. The Z counters are the
    // register's own and are never sent.
    for (int code : {Sharp770Tables::kLinkPluCode, Sharp770Tables::kSrvCode, Sharp770Tables::kPresetCode,
                     Sharp770Tables::kKeySizeCode})
        m_tables.setRecords(code, {});
    // The order matters for the header check: the link table is third here, so its send is entry 2
    // of receivedTables().
    for (const char* cls : {"tEcrPrgSharp770Srv", "tEcrPrgSharp770Preset", "tEcrPrgSharp770LnkPLUTbl",
                            "tEcrPrgSharp770KeySizeTable"})
        EXPECT_TRUE(send(cls)) << cls;
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    // The register's copy was emptied above, so these records can only have come from the sends.
    EXPECT_EQ(m_tables.records(Sharp770Tables::kLinkPluCode), links);
    EXPECT_EQ(m_tables.records(Sharp770Tables::kSrvCode),
              std::vector<QByteArray>{Sharp770Tables::systemParameters770()});
    EXPECT_EQ(m_tables.records(Sharp770Tables::kPresetCode),
              std::vector<QByteArray>{Sharp770Tables::preset770()});
    EXPECT_EQ(m_tables.records(Sharp770Tables::kKeySizeCode),
              std::vector<QByteArray>{Sharp770Tables::keySize770()});

    // The link table's header: its allocation row, the widths of fields 0 to 6, and none of
    // field 20 (the link table does not carry it).
    ASSERT_FALSE(m_reg.receivedTables().empty());
    // The first block of a send is its header; the record blocks follow it.
    const QByteArray& header = m_reg.receivedTables()[2].front();
    EXPECT_EQ(header.size(), 184);
    EXPECT_EQ(header.left(24), "/HDR1/"
                               "12"
                               "06"
                               "0023"
                               "000000"
                               "01"
                               "01");
    // Two hex characters a field, starting at offset 24: field 0 is 01, fields 1 to 5 are 03, and
    // field 6, which the allocation gives no width, is 00.
    EXPECT_EQ(header.mid(24, 14), "01030303030300");
    // Field 20 lies at 24 + 2 * 20 = 64. The allocation states 7 for it, so 00 shows that the
    // width was left out and not merely absent.
    EXPECT_EQ(header.mid(64, 2), "00");
}

TEST_F(Session770, AZDailyNetPollCarriesThe770sCounterAndPrints)
{
    // Only the eleventh counter, "Daily", is set. It stands at 14, so the Z poll below has to be
    // stored as 15.
    m_tables.setRecords(sim::Sharp770Tables::kZCountsCode,
                        {sim::Sharp770Tables::zCounters770({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 0, 0})});
    m_tables.installInto(m_reg);
    std::vector<QByteArray> daily = sim::sharp750DailyReport({{QDate(2026, 12, 13), 123456, 78}});
    // Pads the header with zeros to 184 characters, the length the 770 uses for its headers; the
    // data blocks stay as they are.
    daily.front() = daily.front().leftJustified(184, '0');
    m_reg.setReport(0x71, daily);
    // Done before the poll, so that the machine holds the Daily counter of 14 when the Z report is
    // taken.
    ASSERT_TRUE(receive("tEcrPrgSharp770ZCounts"));

    // A reset (Z) of the stand-alone register.
    const std::optional<qint32> pollId =
        pollReport("tEcrRptSharp750Daily", {{5, 1}, {7, 1}}, QStringLiteral("Poll Daily"));
    // The id is dereferenced further down, so a failed poll has to end the test here.
    ASSERT_TRUE(pollId.has_value());
    EXPECT_EQ(m_reg.resets(), 1);

    // A reference to the live table, which stands on the poll just stored. The same reference
    // therefore shows the X read after the second poll, without a new search.
    db::Table& polls = dmAllPolls().tblAllPolls();
    // The pair {5, 1} in the request makes this a Z; the second poll passes {5, 0} and is stored
    // as an X.
    EXPECT_EQ(polls.value(QString::fromLatin1(allpolls::kPollType)).toString(), QStringLiteral("Z"));
    EXPECT_EQ(polls.value(QString::fromLatin1(allpolls::kZCounter)).toInt(), 15);
    EXPECT_EQ(polls.value(QString::fromLatin1(allpolls::kReportName)).toString(),
              QStringLiteral("Daily Net"));

    const QString pdf = QDir(root.path()).filePath(QStringLiteral("daily.pdf"));
    // Sends the printout to a file in the test's own directory instead of the normal output.
    SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
    // The report is reached through this machine, so the machine has to stay alive until Present
    // has returned.
    const std::unique_ptr<tMachine> reader = FindMachine(kSessionMachine);
    Present(*reader->Ecr()->FindRptByClass("tEcrRptSharp750Daily"), true, *pollId);
    // Checks only that a document of some substance was written, not what is printed on it.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // An X read of it: counter 0.
    ASSERT_TRUE(
        pollReport("tEcrRptSharp750Daily", {{5, 0}, {7, 1}}, QStringLiteral("Read Daily")).has_value());
    EXPECT_EQ(polls.value(QString::fromLatin1(allpolls::kPollType)).toString(), QStringLiteral("X"));
    EXPECT_EQ(polls.value(QString::fromLatin1(allpolls::kZCounter)).toInt(), 0);
}

TEST_F(Session770, ARepeatedKeyIsLoggedAndTheRestOfTheReportStored)
{
    m_tables.installInto(m_reg);
    // The header announces four records and the block carries four, but number 2 comes twice, the
    // second time with amount 3. That second one is the record the log must name, and three rows
    // must remain.
    m_reg.setReport(0x55, {QByteArray("/HDR1/"
                                      "55"
                                      "01"
                                      "0004")
                               .leftJustified(184, '0'),
                           "0000"
                           "04"
                           "01"
                           "010000010000"
                           "020000020000"
                           "020000030001"
                           "030000040000"});
    int notices = 0;
    // Frees the dialog's name, so that the opener registered next, which only counts its calls,
    // takes the place of the real form.
    unregisterFormOpener(QString::fromLatin1(tEcrRptSharp770::kErrorDialogClass));
    registerFormOpener(QString::fromLatin1(tEcrRptSharp770::kErrorDialogClass),
                       [&notices](const FormRequest&, std::function<void(bool)>) { ++notices; });

    const std::optional<qint32> polled =
        pollReport("tEcrRptSharp770TestTotals", {{7, 1}}, QStringLiteral("Poll Totals"));
    // Restored before the first ASSERT. The counting opener refers to a local variable, and an
    // early return would leave it registered for later tests.
    unregisterFormOpener(QString::fromLatin1(tEcrRptSharp770::kErrorDialogClass));
    registerSharp770ReportForms();
    ASSERT_TRUE(polled.has_value());
    EXPECT_EQ(notices, 1);

    const qint32 pollId = *polled;
    QFile log(tEcrRptSharp770::ErrLogFile(pollId));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Compares the start of the log only: the poll's id, then the key and the amount of the
    // refused record. Text after that does not fail the test.
    EXPECT_TRUE(
        log.readAll().startsWith("Poll Id    " + QByteArray::number(pollId) + "Number    2Amount    3"));
    db::Table rows(*OpenDataDatabase(), QStringLiteral("tEcrRptSharp770TestTotals"));
    rows.open();
    // Numbers 1, 2 and 3: the repeat neither replaced the stored row nor stopped number 4 of the
    // four records from being stored.
    EXPECT_EQ(rows.recordCount(), 3);
}
