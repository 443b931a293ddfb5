// The 750's T-LOG beyond its decoder fixture: kinds and descriptors, the job that clears the
// log, the tables chosen by model, one object polled twice, and the journal printout.
#include "models/sharp750/tlog_printout.h"
#include "models/sharp750/tecr_sharp750.h"
#include "models/sharp750/tlog_report.h"

#include "core/model/polls/report_import.h"
#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "tests/models/sharp750/machine_750.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

// A T-LOG class of a later family, derived from the 750's: its printout leaves the employee out.
class tEcrRptTestDerivedTLog : public tEcrRptSharp750TLog
{
    KV_OBJECT(tEcrRptTestDerivedTLog, tEcrRptSharp750TLog)
};

// Kept outside the unnamed namespace together with its class.
KV_DEFINE_OBJECT(tEcrRptTestDerivedTLog)

namespace {

using testsupport::s;

// The four characters of an entry's kind as received, the number they are stored as, and the name
// printed for it.
struct KindCase
{
    std::string name;
    const char* characters;
    qint64 kind;
    // Used by the change kinds: 1503 is named with type 0 but has no name with type 7. The other
    // cases pass 0.
    qint64 changeType;
    const char* descriptor;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp750TLogKinds : public ::testing::TestWithParam<KindCase>
{
};

// Runs on the 750 machine fixture and adds an application, so that the printout can be laid out.
class Sharp750TLog : public Machine750Test
{
protected:
    void SetUp() override
    {
        Machine750Test::SetUp();
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
    }

    // Brings the recorded poll in as a real one would come: the fixture's program rows go into the
    // model's tables, its blocks into a work file, and FileToTbl stores that file in the report's
    // table. Returns the new poll's id, or 0 when the fixture cannot be read.
    qint32 importFixture(tEcrRpt& report)
    {
        QString error;
        const std::optional<sim::ReportFixture> poll = sim::readReportFixture(
            QStringLiteral(KERVALE_SHARP750_FIXTURES "/reports/tEcrRptSharp750TLog.blocks"), &error);
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and the function left by hand.
        EXPECT_TRUE(poll.has_value()) << error.toStdString();
        if (!poll)
            return 0;
        sim::applyProgramRows(*poll, *m_ecr);
        // The same path on each call, so a second import writes its blocks to this file again.
        const QString work = QDir(m_root.path()).filePath(QStringLiteral("RPT.ECR"));
        workfile::write(work, sim::workFileBlocks(poll->blockTexts));
        const ReportImportResult result = FileToTbl(report, work);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.pollId;
    }

    QString rowsOf(tEcrRpt& report, qint32 pollId)
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(report);
        // The same id at both ends limits the rows to one poll, since the table holds earlier
        // polls as well.
        rows->setRange({pollId}, {pollId});
        return sim::pollRowsText(*rows);
    }

    // Stores a record with a key and a name, so that a code in the log can be printed as a name.
    // Both tests call it before they import and print.
    void addRow(const char* programClass, const char* keyField, int key, const char* nameField, const char* name)
    {
        db::Table& table = emptyTable(*program(programClass));
        table.append();
        table.setValue(s(keyField), key);
        table.setValue(s(nameField), s(name));
        table.post();
    }

    // Lays the poll out without a printer and returns its texts page by page. The order test
    // relies on the texts coming back in the order they are placed.
    QStringList printed(tEcrRpt& report, qint32 pollId)
    {
        TQrEcrRptSharp750TLog printout(report);
        // The poll has to be opened before Layout, which works on the poll chosen here.
        EXPECT_EQ(printout.OpenPoll(pollId), TQrEcrRpt::PollState::Ready);
        const report::Document document = printout.Layout();
        QStringList texts;
        for (int page = 0; page < document.pageCount(); ++page)
            texts += document.texts(page);
        return texts;
    }
};

} // namespace

TEST_P(Sharp750TLogKinds, AreStoredAndNamedAsTheRegisterWritesThem)
{
    const KindCase& c = GetParam();
    // The last three characters are decimal, while the first goes on past 9 with letters: A is 10,
    // B is 11, C is 12. "A402" is therefore 10 * 1000 + 402 = 10402.
    EXPECT_EQ(tEcrRptSharp750TLog::KindOf(QByteArray(c.characters)), c.kind);
    EXPECT_EQ(tEcrRptSharp750TLog::Descriptor(c.kind, c.changeType), s(c.descriptor));
}

// The final digits number the key within its kind: 307 is "% 7" and 1418 is "Charge 8 Refund".
// Conversions carry two numbers, so 1924 is cash 2 with conversion 4. Numbers without a meaning,
// such as 310 and 12300, give an empty name and not an error.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Sharp750TLogKinds,
    ::testing::Values(KindCase{"Header", "0001", 1, 0, "Record Header"},
                      KindCase{"PluLine", "0200", 200, 0, "PLU/SUB Dept"},
                      KindCase{"ItemPercent", "0307", 307, 0, "% 7"},
                      KindCase{"ItemDiscount", "0409", 409, 0, "(-) 9"},
                      KindCase{"SubtotalDiscount", "0601", 601, 0, "Subtotal (-) 1"},
                      KindCase{"ChargeRefund", "1418", 1418, 0, "Charge 8 Refund"},
                      KindCase{"ChangeCash", "1503", 1503, 0, "Change Cash 3"},
                      KindCase{"ChangeConversion", "1508", 1508, 3, "Change Conv 8"},
                      KindCase{"ChangeOfNoType", "1503", 1503, 7, ""},
                      KindCase{"Conversion", "1924", 1924, 0, "Cash 2 Conversion 4"},
                      KindCase{"RaDirect", "A001", 10001, 0, "RA 1 (Direct)"},
                      KindCase{"RaTendered", "A101", 10101, 0, "RA 1 (Tend Total)"},
                      KindCase{"PoTendered", "A402", 10402, 0, "PO 2 (Tend Total)"},
                      KindCase{"RaEmployee", "B800", 11800, 0, "RA Empl Sales"},
                      KindCase{"Unknown", "C300", 12300, 0, ""},
                      KindCase{"Gap", "0310", 310, 0, ""}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

// The job code is empty until option 5 is set, so an ordinary read names no job that would clear
// the log.
TEST(Sharp750TLogRequest, NamesTheClearingJobOnlyOnAReset)
{
    tEcrRptSharp750TLog tlog;
    EXPECT_EQ(tlog.GetRptCode(), 136);
    EXPECT_EQ(tlog.GetRjeCode(), QByteArray());
    tlog.SetIntOpt(5, 1);
    EXPECT_EQ(tlog.GetRjeCode(), QByteArray("5999"));
}

TEST(Sharp750TLogTables, FollowTheModel)
{
    const tEcrSharp750 model;
    EXPECT_EQ(model.GetProgramClass(SharpProgram::Plu), QByteArray("tEcrPrgSharp750PLU002"));
    EXPECT_EQ(model.GetProgramClass(SharpProgram::Dept), QByteArray("tEcrPrgSharp750Dept"));
    EXPECT_EQ(model.GetProgramClass(SharpProgram::Employee), QByteArray("tEcrPrgSharp750Employee"));
    EXPECT_EQ(model.GetProgramClass(SharpProgram::Server), QByteArray("tEcrPrgSharp750Server"));
    // The static lookup must agree with the model's own answer, and without a model it gives an
    // empty name.
    EXPECT_EQ(tEcrSharp::ProgramClassOf(&model, SharpProgram::Plu), QByteArray("tEcrPrgSharp750PLU002"));
    EXPECT_EQ(tEcrSharp::ProgramClassOf(nullptr, SharpProgram::Plu), QByteArray());
}

// Imports twice through one report object, so anything left over from the first poll would show up
// as a difference in the second.
TEST_F(Sharp750TLog, OneObjectPolledTwiceGivesTheSameRows)
{
    tEcrRpt* tlog = m_ecr->FindRptByClass("tEcrRptSharp750TLog");
    ASSERT_NE(tlog, nullptr);
    const qint32 first = importFixture(*tlog);
    const qint32 second = importFixture(*tlog);
    ASSERT_GT(first, 0);
    // The two polls need separate ids, or both reads below would return the same rows and prove
    // nothing.
    ASSERT_NE(first, second);
    // The rows are the same but for the counter that numbers them across polls.
    auto withoutCounter = [](QString rows) {
        // Removes the counter's name, value and separator from the text, since the numbering
        // carries on from one poll to the next.
        return rows.replace(QRegularExpression(QStringLiteral("Recor Counter=\\d+ \\| ")), QString());
    };
    const QString rows = withoutCounter(rowsOf(*tlog, first));
    // Makes sure there are rows with content; two empty texts would also be equal.
    EXPECT_TRUE(rows.contains(s("PLU Desc=COLA")));
    EXPECT_EQ(withoutCounter(rowsOf(*tlog, second)), rows);
}

// Adds the employee and the server that the first transaction refers to, then compares the printed
// names with the order of the log.
TEST_F(Sharp750TLog, PrintsEachEntryInItsBandInTheOrderReceived)
{
    addRow("tEcrPrgSharp750Employee", "Employee Code", 12, "Name", "MARY");
    addRow("tEcrPrgSharp750Server", "Server Code", 7, "Server Name", "JOHN");
    tEcrRpt* tlog = m_ecr->FindRptByClass("tEcrRptSharp750TLog");
    const qint32 pollId = importFixture(*tlog);
    const QStringList texts = printed(*tlog, pollId);

    // The expected names in log order. "Record Header" and "No Sale" stand twice because the log
    // holds two transactions.
    QStringList descriptors;
    for (const char* d : {"Record Header", "Department", "PLU/SUB Dept", "Link PLU Original", "Combo PLU Original",
                          "% 1", "(-) 1", "Subtotal % 1", "Subtotal (-) 1", "Tax 1", "Cash 1", "Change Check 3",
                          "Charge 1", "Charge 1 Refund", "Max Tax Gross (+)", "Cash 1 Conversion 1",
                          "Non-Add Non Compulsory", "No Sale", "RA 1 (Direct)", "RA 1 (Tend Total)", "PO 1 (Direct)",
                          "PO 2 (Tend Total)", "RA 1 Empl Sales", "Record Header", "No Sale"})
        descriptors << s(d);
    // Picks the known names out of all the printed texts, keeping order and repeats. The
    // comparison then fails on an entry that is missing, printed twice or out of place.
    QStringList seen;
    for (const QString& text : texts)
        if (descriptors.contains(text))
            seen << text;
    EXPECT_EQ(seen, descriptors) << texts.join(u'|').toStdString();

    EXPECT_TRUE(texts.contains(s("T-LOG")));
    EXPECT_TRUE(texts.contains(s("COLA")));
    EXPECT_TRUE(texts.contains(s("Undefined")));
    EXPECT_TRUE(texts.contains(s("3/7/04")));
    EXPECT_TRUE(texts.contains(s("14:30")));
    EXPECT_TRUE(texts.contains(s("10.00%"))) << "the item percent's rate";
    EXPECT_TRUE(texts.contains(s("$3.75")));
    EXPECT_TRUE(texts.contains(s("1234"))) << "the non-add code";
    // The first transaction's employee and clerk are named; the second's clerk (3) has no
    // server record, and its employee 0 is not in the table.
    EXPECT_EQ(texts.count(s("MARY")), 1);
    EXPECT_EQ(texts.count(s("JOHN")), 1);
    // The label is left out together with the name, so the second transaction adds no empty
    // "Employee:" line.
    EXPECT_EQ(texts.count(s("Employee:")), 1);
}

// The employee record exists here as well, so a missing name comes from the derived class and not
// from missing data.
TEST_F(Sharp750TLog, ADerivedClassPrintsNoEmployee)
{
    addRow("tEcrPrgSharp750Employee", "Employee Code", 12, "Name", "MARY");
    tEcrRptTestDerivedTLog derived;
    // Created by the test and not taken from the model's list, so it must be given its owner
    // before the import.
    derived.SetOwner(m_ecr.get());
    const qint32 pollId = importFixture(derived);
    const QStringList texts = printed(derived, pollId);
    // Shows that the log was printed at all; without it the two checks for absent texts would pass
    // on an empty page.
    EXPECT_TRUE(texts.contains(s("Record Header")));
    EXPECT_FALSE(texts.contains(s("MARY")));
    EXPECT_FALSE(texts.contains(s("Employee:")));
    EXPECT_EQ(derived.EmpDescPrg(), m_ecr->FindPrgByClass("tEcrPrgSharp750Employee"))
        << "the employee table is opened all the same";
}
