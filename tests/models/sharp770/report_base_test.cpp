// The 770 report base: the poll row with the 770's Z counters, and the duplicate-record log of
// a poll whose register repeated a key.
#include "models/sharp770/tecr_rpt_sharp770.h"

#include "core/model/form_registry.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp770/report_dialogs.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "tests/models/sharp770/test_totals_report.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// Imports hand-built report blocks through the 770's report base and checks what lands in the poll
// index, the report's table and the duplicate-record log. A test sets options on m_report, builds
// a header block and record blocks, and passes them to import(), which writes a work file and has
// FileToTbl read it. The result's poll id then leads to the poll row, the stored rows and the log
// file. The fixture first seeds the machine's Z counters and swaps the notice dialog for a
// counter, so a test can tell how often, and for which poll, the notice came up.
KV_DEFINE_OBJECT(tEcrRptSharp770TestTotals)

namespace {

using testsupport::s;

// The fields written out take 26 bytes; padding with '0' brings the block to 186, and the closing
// 00 and carriage return make it 189. The start byte is a literal of its own because its hex
// escape would otherwise swallow the digit that follows.
QByteArray headerBlock()
{
    return QByteArray("\x02"
                      "0/HDR1/"
                      "2A"
                      "01"
                      "0002"
                      "000000"
                      "01"
                      "01")
               .leftJustified(2 + 184, '0') +
           "00\r";
}

// The records go in as given, with no check of their length, so a test can also build a block that
// ends inside a record. A whole record is 12 digits: 020000030001 is logged as number 2, amount 3,
// void true.
QByteArray recordsBlock(const QByteArray& records)
{
    return "\x02"
           "1"
           "00000001" +
           records + "00\r";
}

class Sharp770ReportBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp770Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
        // Named as the drive-thru report, whose counter it counts on.
        m_report.name = s("Drive Thru");
        // The register's counters as last received: Drive Thru 9, Transaction Z1 5.
        tEcrPrg* counts = m_ecr->FindPrgByClass("tEcrPrgSharp770ZCounts");
        ASSERT_NE(counts, nullptr);
        // The program already holds its counter row: first() moves to it and edit() changes it in
        // place, so counters not named here keep their values.
        db::Table& table = counts->OpenTable();
        ASSERT_TRUE(table.first());
        table.edit();
        table.setValue(s("Drive Thru"), 9);
        table.setValue(s("Transaction Z1"), 5);
        table.post();
        counts->CloseTable();
        m_report.SetOwner(m_ecr.get());
        // The notice is opened without waiting; here it is only counted.
        unregisterFormOpener(s(tEcrRptSharp770::kErrorDialogClass));
        // The opener captures this, so it must be unregistered before the fixture is destroyed. It
        // calls done(true) at once, as if the user had already closed the notice.
        registerFormOpener(s(tEcrRptSharp770::kErrorDialogClass),
                           [this](const FormRequest& request, std::function<void(bool)> done) {
                               ++m_notices;
                               m_noticePoll = static_cast<const tEcrRpt&>(request.owner).PollId();
                               done(true);
                           });
    }
    void TearDown() override
    {
        // The form registry outlives a single test, so the counting opener is taken out and the
        // 770's own forms are registered again for whatever runs next.
        unregisterFormOpener(s(tEcrRptSharp770::kErrorDialogClass));
        registerSharp770ReportForms();
        // The machine goes first, while the databases its programs open their tables in are still
        // there.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // Goes through a real file, so the work file format is exercised together with the import. The
    // poll belongs to m_report, whose name and options at the time of the call decide its type and
    // counter.
    ReportImportResult import(const std::vector<QByteArray>& blocks)
    {
        const QString path = QDir(m_root.path()).filePath(s("RPT.ECR"));
        workfile::write(path, blocks);
        return FileToTbl(m_report, path);
    }

    // Gives an empty list when the poll has no log file. The last line must end in CR LF too; that
    // pair is cut off before splitting, or the list would end in an empty entry.
    QStringList logLines(qint32 pollId) const
    {
        QFile file(tEcrRptSharp770::ErrLogFile(pollId));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.endsWith(s("\r\n")));
        text.chop(2);
        return text.split(s("\r\n"));
    }

    // Polls share the report's table, so rows are counted by their Poll Id, not by the size of the
    // table. An empty table gives 0, as first() then returns false.
    int rowsOfPoll(qint32 pollId)
    {
        db::Table table(*OpenDataDatabase(), m_report.GetTableName());
        table.open();
        int rows = 0;
        for (bool more = table.first(); more; more = table.next())
            rows += table.value(s("Poll Id")).toInt() == pollId ? 1 : 0;
        return rows;
    }

    // Members are destroyed in reverse order, so the temporary data root outlives the report and
    // the machine.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    tEcrRptSharp770TestTotals m_report;
    int m_notices = 0;
    qint32 m_noticePoll = 0;
};

} // namespace

TEST_F(Sharp770ReportBase, AZPollTakesThe770sCounterAndAReadTakesNone)
{
    m_report.SetIntOpt(5, 1);
    // Register n is bit n + 1 of the option: 0x24 has bits 2 and 5 set, which gives registers 1
    // and 4.
    m_report.SetIntOpt(7, 0x24); // registers 1 and 4
    ReportImportResult result = import({headerBlock(), recordsBlock("010000012300")});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    db::Table& polls = dmAllPolls().tblAllPolls();
    // FindPoll moves the shared poll table to the poll's row, and polls reads whatever row is
    // current. It has to be called again after the next import, before that poll's fields are
    // read.
    ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
    EXPECT_EQ(polls.value(s("Poll Type")).toString(), s("Z"));
    // The stored counter 9 plus one for this reset.
    EXPECT_EQ(polls.value(s("Z Counter")).toInt(), 10);
    // Each register number is padded to four characters.
    EXPECT_EQ(polls.value(s("Misc Data 1")).toString(), s("1   4   "));

    m_report.SetIntOpt(5, 0);
    result = import({headerBlock(), recordsBlock("010000012300")});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
    EXPECT_EQ(polls.value(s("Poll Type")).toString(), s("X"));
    EXPECT_EQ(polls.value(s("Z Counter")).toInt(), 0);
    EXPECT_EQ(m_notices, 0);
    EXPECT_FALSE(QFile::exists(tEcrRptSharp770::ErrLogFile(result.pollId)));
}

TEST_F(Sharp770ReportBase, RepeatedKeysAreLoggedWholeAndTheRestOfThePollIsStored)
{
    base::LocaleProfile profile;
    const base::ScopedLocaleOverride locale(profile);
    // Number 2 comes again in block 2 and in block 3; the records after them are stored.
    const ReportImportResult result = import({headerBlock(),
                                              recordsBlock("010000010000"
                                                           "020000020000"
                                                           "020000030001"
                                                           "030000040000"),
                                              recordsBlock("020000050000"
                                                           "040000060000")});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Six records were sent and two rejected, which leaves numbers 1 to 4. The first record of a
    // key is the one stored.
    EXPECT_EQ(rowsOfPoll(result.pollId), 4);

    const QString poll = QString::number(result.pollId);
    // Every rejected record of the poll, whatever block it came in.
    EXPECT_EQ(logLines(result.pollId),
              (QStringList{s("Poll Id    ") + poll + s("Number    2Amount    3Void    true"),
                           s("Poll Id    ") + poll + s("Number    2Amount    5Void    false")}));
    EXPECT_TRUE(result.progress.join(u'\n').contains(tEcrRptSharp770::ErrLogFile(result.pollId)));
    // The notice once, after the poll was stored.
    EXPECT_EQ(m_notices, 1);
    EXPECT_EQ(m_noticePoll, result.pollId);
    // This flag stays set on the report object and keeps a later poll from opening the notice
    // again.
    EXPECT_TRUE(m_report.ErrDlgShown());

    // A second poll on the same report object logs its own file; the notice is not shown again.
    const ReportImportResult again = import({headerBlock(), recordsBlock("010000010000"
                                                                         "010000010000")});
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(logLines(again.pollId).size(), 1);
    EXPECT_EQ(m_notices, 1);
}

// The repeated key is met in the first data block, before the fault in the second, so this shows
// that log and notice wait for the whole import to succeed.
TEST_F(Sharp770ReportBase, AFailedImportWritesNoLogAndShowsNoNotice)
{
    // The second data block is no whole number of records: the import fails after a repeated key.
    const ReportImportResult result = import({headerBlock(),
                                              recordsBlock("010000010000"
                                                           "010000010000"),
                                              recordsBlock("0100000100")});
    // The last block carries 10 digits where a record needs 12.
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(m_notices, 0);
    EXPECT_FALSE(m_report.ErrDlgShown());
    EXPECT_FALSE(QDir(m_root.root()).entryList({s("RptErrLog*")}, QDir::Files).size() > 0);
}

// Each case sets the report's name and the area in option 1, then polls with Z. A counted poll
// gets the stored value plus one: PLU in area 1 goes from 30 to 31, and Transactions takes Z1 (5
// to 6) in area 0 but Z2 (40 to 41) in area 1. A name without a counter gets 0.
TEST_F(Sharp770ReportBase, AZPollTakesTheCounterOfItsNameAndArea)
{
    tEcrPrg* counts = m_ecr->FindPrgByClass("tEcrPrgSharp770ZCounts");
    db::Table& table = counts->OpenTable();
    table.edit();
    table.setValue(s("PLU"), 30);
    table.setValue(s("Transaction Z2"), 40);
    table.post();
    counts->CloseTable();
    const struct
    {
        const char* name;
        int area;
        int counter;
    } cases[] = {
        {"Drive Thru", 0, 10},
        {"PLU", 1, 31},
        {"Transactions", 0, 6},
        {"Transactions", 1, 41},
        // The 770's report base counts no "PLU By Dept" poll, whatever its name shares with "PLU".
        {"PLU By Dept", 0, 0},
        {"Test Totals", 0, 0},
    };
    m_report.SetIntOpt(5, 1);
    for (const auto& c : cases) {
        m_report.name = s(c.name);
        m_report.SetIntOpt(1, c.area);
        const ReportImportResult result = import({headerBlock(), recordsBlock("010000012300")});
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
        EXPECT_EQ(dmAllPolls().tblAllPolls().value(s("Z Counter")).toInt(), c.counter) << c.name << " " << c.area;
    }
}

// The counter is part of the poll row of a Z, so failing to read it fails the import as a whole:
// no poll id, no row in the index, and an error that names the program.
TEST_F(Sharp770ReportBase, AZPollWhoseCountersCannotBeOpenedFailsAndKeepsNothing)
{
    // A program set no table can be opened in.
    m_ecr->FindPrgByClass("tEcrPrgSharp770ZCounts")->SetPrgId(s("../Elsewhere"));
    m_report.SetIntOpt(5, 1);
    const ReportImportResult failed = import({headerBlock(), recordsBlock("010000012300")});
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.error.contains(s("tEcrPrgSharp770ZCounts"))) << failed.error.toStdString();
    EXPECT_EQ(failed.pollId, 0);
    dmAllPolls().OpenAllPolls();
    EXPECT_TRUE(dmAllPolls().tblAllPolls().isEmpty());
    EXPECT_FALSE(failed.failedFile.isEmpty()) << "kept to be imported again";

    // A read (X) takes no counter and is stored.
    m_report.SetIntOpt(5, 0);
    EXPECT_TRUE(import({headerBlock(), recordsBlock("010000012300")}).ok);
}
