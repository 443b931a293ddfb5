// The 700's PLU/UPC report: the request without descriptions when the PLU file's names are wide,
// its flag travelling with the work file; records decoded at the positions the flag gives, one
// row each and none for the header; the poll's index row with no Z counter and the registers it
// covers; a PLU the poll repeats noted; quantities in thousandths on a register that counts
// fractions; and the poll printed to PDF, a poll read without descriptions named by the machine's
// 700 PLU table.
#include "models/sharp700/plu_report.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/work_file.h"
#include "models/sharp700/plu_tables.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "tests/models/sharp700/machine_700.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_application.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Builds one record the way these tests expect it from the register: eight zeros, the PLU in six
// digits, the name in hex, ten characters of amount and the quantity as given. `names` counts hex
// characters, two for each byte of the name, so an 8-byte name takes 16 and the whole record is 48
// characters.
QByteArray pluReportRecord700(int plu, const QByteArray& description, int names, qint64 cents,
                              const QByteArray& quantity)
{
    // Padding never cuts: 42 becomes 000042, but a PLU over 999999 would lengthen the record and
    // push each later field out of place.
    QByteArray r = QByteArray(8, '0') + QByteArray::number(plu).rightJustified(6, '0');
    // With `names` 0 the field is left out altogether rather than filled with zeros, so the amount
    // follows the PLU directly.
    if (names > 0)
        r += description.toHex().toUpper().leftJustified(names, '0');
    // The tenth character is the sign, D for a negative amount: -50 cents gives 000000050D and
    // 1234 cents gives 0000012340.
    const QByteArray amount =
        QByteArray::number(std::abs(cents)).rightJustified(9, '0') + (cents < 0 ? "D" : "0");
    return r + amount + quantity;
}

// A 700 machine with the PLU report added. Tests write the allocation row, build a work file,
// import it and then read the poll's rows or its printout.
class Plu700Report : public Sharp700Machine
{
protected:
    void SetUp() override
    {
        // The application is needed before anything is painted to PDF. A failed check returns from
        // SetUp at once, leaving m_report null.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp700Machine::SetUp();
        // The machine takes ownership and hands back a base pointer; the cast holds because the
        // object was made as this class in the same statement.
        m_report = static_cast<tEcrRptSharp700Plu*>(m_ecr->AddRpt(std::make_unique<tEcrRptSharp700Plu>()));
    }
    void TearDown() override
    {
        // The polls are closed before the base fixture takes the machine down; keep this order
        // when adding to the teardown.
        dmAllPolls().CloseAllPolls();
        Sharp700Machine::TearDown();
    }

    // The PLU file's allocation row with names of `namesBytes` (none when 0).
    void allocate(int namesBytes)
    {
        // The row is set in the allocation program's own table, without a received file, so a test
        // can change the widths between request and import.
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc");
        db::Table& table = alloc->OpenTable();
        // Removing the first row until there is none empties the table, so no width from an
        // earlier call survives.
        while (table.first())
            table.deleteRecord();
        // Another file's row, on which a search that misses would leave the cursor.
        table.append();
        table.setValue(QStringLiteral("File Number"), 12);
        // 99 is over the limit of 16. If the report took this row for file 17's, the case without
        // such a row would wrongly ask for no descriptions.
        table.setValue(QStringLiteral("Field 04"), 99);
        table.post();
        if (namesBytes > 0) {
            table.append();
            table.setValue(QStringLiteral("File Number"), 17);
            table.setValue(QStringLiteral("Field 04"), namesBytes);
            table.post();
        }
        alloc->CloseTable();
    }

    // A read: the header stating names of `namesBytes`, then the records in one block.
    QString workFile(int namesBytes, const std::vector<QByteArray>& records)
    {
        // The vector index is the field number, so index 4 is the width the allocation table calls
        // Field 04. Widths are in bytes: 8 here goes with 16 name characters in the record.
        std::vector<int> widths(80, 0);
        widths[3] = 7;
        widths[4] = namesBytes;
        QByteArray all;
        for (const QByteArray& r : records)
            all += r;
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RPT.ECR"));
        workfile::write(path, {allocationBlock(17, 1, int(records.size()), widths, 80),
                               dataBlock(all, int(records.size()), true)});
        return path;
    }

    // Reads back one poll. The tests address the columns by position: 0 is the row number, 1 the
    // PLU, 2 the level, 3 the description, 4 the amount and 5 the quantity.
    std::vector<std::vector<QVariant>> rowsOf(qint32 pollId)
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(*m_report);
        // Lower and upper bound are the same poll, so rows of other polls in the shared table stay
        // out.
        rows->setRange({pollId}, {pollId});
        std::vector<std::vector<QVariant>> out;
        for (bool more = rows->first(); more; more = rows->next()) {
            std::vector<QVariant> row;
            for (const char* f : {"Number", "PLU NUM", "Level", "Description", "Amount", "Quantity"})
                row.push_back(rows->value(QString::fromLatin1(f)));
            out.push_back(row);
        }
        return out;
    }

    // The text of the poll's printout, printed to PDF.
    QString printed(qint32 pollId)
    {
        const QString pdf = QDir(m_root.path()).filePath(QStringLiteral("poll.pdf"));
        // One test prints the same poll twice to this path; without the removal a print that wrote
        // nothing could be read as the earlier one.
        QFile::remove(pdf);
        // Diverts the finished document into a PDF file. The callback holds `pdf` by reference, so
        // it must not outlive this call.
        SetPrintoutOutput([&](const report::Document& document, bool) { report::writePdf(document, pdf); });
        m_report->Present(true, pollId);
        // Takes the callback out again before `pdf` goes out of scope; a later print would
        // otherwise use a dead reference.
        SetPrintoutOutput({});
        return testsupport::pdfText(pdf);
    }

    // Not owned: the machine holds the report, and the pointer is good only while that machine
    // stands.
    tEcrRptSharp700Plu* m_report = nullptr;
};

} // namespace

TEST_F(Plu700Report, StatesItsConstants)
{
    EXPECT_EQ(m_report->GetRptCode(), 17);
    EXPECT_EQ(m_report->GetRptName(), QStringLiteral("PLU/UPC"));
    EXPECT_EQ(m_report->GetRjeCode(), QByteArray("20"));
    EXPECT_EQ(m_report->GetCode1(), QByteArray());
    EXPECT_EQ(m_report->GetCode4(), QByteArray());
    EXPECT_EQ(m_report->GetIntOpt(8), 1);
    EXPECT_EQ(m_report->GetOptFrmClass(), QStringLiteral("TfmEcrRptOptSharp750"));
    EXPECT_EQ(m_report->GetRptFormClass(), QStringLiteral("TQrEcrRptSharp600PLU"));
    EXPECT_EQ(m_report->GetTableName(), QStringLiteral("tEcrRptSharp700Plu"));
    const db::TableDef& def = m_report->tableDef();
    // The count is asserted, not just expected, because the next check indexes into the list.
    ASSERT_EQ(def.fields.size(), 7u);
    EXPECT_EQ(def.fields[4].name, QStringLiteral("Description"));
}

TEST_F(Plu700Report, AsksWithoutDescriptionsWhenThePluFilesNamesAreWide)
{
    // 16 and 17 bytes stand on either side of the limit: 16 still asks with descriptions and 17
    // does not. Without a row for file 17 the request stays the ordinary one.
    const struct
    {
        int namesBytes; // 0: no row for file 17
        const char* code3;
    } cases[] = {{16, ""}, {17, "010000000000"}, {0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.namesBytes);
        allocate(c.namesBytes);
        // The request code is fetched first after each change of allocation; the flag and the note
        // are then expected to agree with it.
        EXPECT_EQ(m_report->GetCode3(), QByteArray(c.code3));
        EXPECT_EQ(m_report->WithoutDescriptions(), c.namesBytes > 16);
        EXPECT_TRUE(m_report->RequestNotes().contains(
            QStringLiteral("No Descriptions: %1").arg(c.namesBytes > 16 ? 1 : 0)));
    }
}

TEST_F(Plu700Report, StoresEachRecordAndThePollsIndexRow)
{
    allocate(8);
    ASSERT_EQ(m_report->GetCode3(), QByteArray());
    m_report->SetIntOpt(5, 1);                                            // Z
    // The register mask counts down from the high end: register 1 is bit 61 and register 3 is bit
    // 59, which fits bit 62 - n for register n. The shifts are done unsigned and the result
    // converted.
    m_report->SetCompOpt(0, qint64(quint64(1) << 61 | quint64(1) << 59)); // registers 1 and 3
    // A quantity is seven digits and a sign here, so 0000003D is -3 and 00000020 is 2.
    const QString work = workFile(8, {pluReportRecord700(42, "COFFEE", 16, 1234, "0000003D"),
                                      pluReportRecord700(43, "TEA", 16, -50, "00000020")});
    const ReportImportResult result = FileToTbl(*m_report, work);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const auto rows = rowsOf(result.pollId);
    ASSERT_EQ(rows.size(), 2u) << "no row for the header";
    // Row numbers follow the record's place in the blocks, not a running count. The header takes
    // up block 1, so the first data record gets one more than a full block holds.
    const int first = m_report->GetMaxRecsInBlk() + 1;
    EXPECT_EQ(rows[0][0].toInt(), first) << "the first data block is block 2";
    EXPECT_EQ(rows[0][1].toLongLong(), 42);
    EXPECT_EQ(rows[0][2].toInt(), 1);
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("COFFEE"));
    // Amounts arrive in cents and are stored in whole units: 1234 becomes 12.34.
    EXPECT_DOUBLE_EQ(rows[0][4].toDouble(), 12.34);
    EXPECT_DOUBLE_EQ(rows[0][5].toDouble(), -3.0);
    EXPECT_EQ(rows[1][0].toInt(), first + 1);
    EXPECT_DOUBLE_EQ(rows[1][4].toDouble(), -0.5);
    EXPECT_DOUBLE_EQ(rows[1][5].toDouble(), 2.0);

    // FindPoll must succeed first, since the values below are read from the row it leaves the
    // table on.
    ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
    db::Table& polls = dmAllPolls().tblAllPolls();
    EXPECT_EQ(polls.value(QString::fromLatin1(allpolls::kPollType)).toString(), QStringLiteral("Z"));
    // The poll is of type Z and still has 0 here, because this report brings no counter.
    EXPECT_EQ(polls.value(QString::fromLatin1(allpolls::kZCounter)).toInt(), 0);
    EXPECT_EQ(polls.value(QString::fromLatin1(allpolls::kReportName)).toString(), QStringLiteral("PLU/UPC"));
    // Each register number is padded with blanks to four characters, the last one too.
    EXPECT_EQ(polls.value(allpolls::MiscData(1)).toString(), QStringLiteral("1   3   "));
}

TEST_F(Plu700Report, AReadAskedWithoutDescriptionsImportsAsAskedAfterTheAllocationChanged)
{
    allocate(48);
    ASSERT_EQ(m_report->GetCode3(), QByteArray("010000000000"));
    // The register leaves the names out; the header still states their width.
    const QString work = workFile(48, {pluReportRecord700(7, {}, 0, 100, "00000010")});
    // The notes put the flag beside the work file. KeepFailedReport then returns another path, and
    // the flag has to be found from that one.
    ASSERT_TRUE(WriteRequestNotes(*m_report, work));
    const QString kept = KeepFailedReport(*m_report, work, QStringLiteral("The read broke off."));
    ASSERT_FALSE(kept.isEmpty());

    // The report itself now stands for a read with descriptions. Were that used for the import, 96
    // name characters would be skipped that the record does not have, and amount and quantity
    // would be read from the wrong place.
    allocate(8);
    ASSERT_EQ(m_report->GetCode3(), QByteArray());
    const ReportImportResult result = FileToTbl(*m_report, kept);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const auto rows = rowsOf(result.pollId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1].toLongLong(), 7);
    EXPECT_EQ(rows[0][3].toString(), QString());
    EXPECT_DOUBLE_EQ(rows[0][4].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(rows[0][5].toDouble(), 1.0);
}

TEST_F(Plu700Report, ARepeatedPluIsNotedAndThePollGoesIn)
{
    allocate(8);
    (void)m_report->GetCode3();
    const QString work = workFile(8, {pluReportRecord700(42, "A", 16, 100, "00000010"),
                                      pluReportRecord700(42, "B", 16, 200, "00000020"),
                                      pluReportRecord700(44, "C", 16, 300, "00000030")});
    const ReportImportResult result = FileToTbl(*m_report, work);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Three records with two different PLUs leave two rows; the repeat costs a row but not the
    // poll.
    EXPECT_EQ(rowsOf(result.pollId).size(), 2u);
    EXPECT_TRUE(result.progress.join(u'\n').contains(QStringLiteral("Repeated key")))
        << result.progress.join(u'\n').toStdString();
}

TEST_F(Plu700Report, CountsThousandthsOnARegisterThatCountsFractions)
{
    // Tells the machine's settings that this register counts fractions, which must be known before
    // the import decodes quantities.
    RegisterSettings::Learn(m_ecr.get(), {true});
    allocate(8);
    (void)m_report->GetCode3();
    // 0001500D is 1500 with a minus sign. In thousandths that is -1.5; as whole pieces it would
    // have been -1500.
    const ReportImportResult result =
        FileToTbl(*m_report, workFile(8, {pluReportRecord700(42, "A", 16, 100, "0001500D")}));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const auto rows = rowsOf(result.pollId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0][5].toDouble(), -1.5);
}

TEST_F(Plu700Report, PrintsThePollToPdf)
{
    allocate(8);
    (void)m_report->GetCode3();
    const ReportImportResult result =
        FileToTbl(*m_report, workFile(8, {pluReportRecord700(4242, "COFFEE", 16, 1234, "00000030")}));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString text = printed(result.pollId);
    for (const char* shown : {"PLU/UPC", "4242", "COFFEE", "12.34"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
}

// A poll read without descriptions prints each PLU by its name in the machine's 700 PLU table; a
// machine without that program, or a PLU the table lacks, prints no name.
TEST_F(Plu700Report, APollReadWithoutDescriptionsIsNamedByTheMachinesPluTable)
{
    allocate(40);
    ASSERT_EQ(m_report->GetCode3(), QByteArray("010000000000"));
    const ReportImportResult result =
        FileToTbl(*m_report, workFile(40, {pluReportRecord700(4242, {}, 0, 1234, "00000030"),
                                           pluReportRecord700(77, {}, 0, 500, "00000010")}));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // The first print is made while the machine has no 700 PLU program, so the amounts must appear
    // with no name beside them.
    const QString unnamed = printed(result.pollId);
    for (const char* shown : {"PLU/UPC", "Descriptor", "4242", "12.34", "77", "5.00"})
        EXPECT_TRUE(unnamed.contains(QString::fromLatin1(shown))) << shown << "\n" << unnamed.toStdString();
    EXPECT_FALSE(unnamed.contains(QStringLiteral("COFFEE")));

    // Only 4242 gets a row. 77 stays out of the table, to show that a missing name does not drop
    // the line.
    tEcrPrg* plus = m_ecr->AddPrg(std::make_unique<tEcrPrgSharp700PLU>());
    db::Table& table = plus->OpenTable();
    table.append();
    table.setValue(QStringLiteral("PLU Num"), 4242);
    table.setValue(QStringLiteral("Price Name 1"), QStringLiteral("COFFEE"));
    table.post();
    plus->CloseTable();
    // The same stored poll is printed again with no new import, so the name must come from the PLU
    // table at print time.
    const QString named = printed(result.pollId);
    EXPECT_TRUE(named.contains(QStringLiteral("COFFEE"))) << named.toStdString();
    EXPECT_TRUE(named.contains(QStringLiteral("5.00"))) << "a PLU the table lacks prints unnamed";
}
