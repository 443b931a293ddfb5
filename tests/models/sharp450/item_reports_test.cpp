// The 450's item reports imported from their blocks: codes and types, price levels, fractional
// quantities, departments, and a report kept in "Failed" imported again as it was asked for.
#include "core/model/polls/report_import.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "models/sharp450/item_reports.h"
#include "platform/db/table.h"
#include "tests/models/sharp450/machine_450.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/names.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// Fixture for imports without a register: the helpers turn fixture lines into a work file, import
// it into a report of m_ecr and read the stored rows back as text. The program tables of m_ecr
// carry state between steps, since the import looks up price levels, texts and departments there.
class ItemReports450 : public Sharp450Machine
{
protected:
    // The blocks a fixture's lines give (see tests/sim/report_fixture.h), in a work file.
    QString workFileOf(const QStringList& fixtureLines)
    {
        // Both file names are fixed, so a second call overwrites the blocks of the first; a path
        // returned earlier then names the new contents.
        const QString path = QDir(m_root.path()).filePath(s("case.blocks"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((fixtureLines.join(u'\n') + u'\n').toUtf8());
        file.close();
        QString error;
        const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(path, &error);
        EXPECT_TRUE(fixture.has_value()) << error.toStdString();
        const QString work = QDir(m_root.path()).filePath(s("RPT.ECR"));
        workfile::write(work, sim::workFileBlocks(fixture ? fixture->blockTexts : std::vector<QByteArray>{}));
        return work;
    }
    tEcrRptSharp& report(const char* reportClass)
    {
        auto* found = dynamic_cast<tEcrRptSharp*>(m_ecr->FindRptByClass(reportClass));
        EXPECT_NE(found, nullptr) << reportClass;
        return *found;
    }
    // A report as the link reads it: asked for (GetCode3), then imported.
    ReportImportResult poll(const char* reportClass, const QStringList& fixtureLines)
    {
        // GetCode3 is called for its effect on the report and not for its answer: the import reads
        // the records in the form last asked for, so leaving it out would import under an older
        // request.
        tEcrRptSharp& rpt = report(reportClass);
        (void)rpt.GetCode3();
        return FileToTbl(rpt, workFileOf(fixtureLines));
    }
    // The fields of the poll's rows in key order: "a:b" a row, the rows joined by blanks.
    std::string columns(const char* reportClass, qint32 pollId, const QStringList& fields)
    {
        // The range keeps rows of other polls out, and each field is read as a number, so text
        // fields can't be compared here. Fifteen significant digits print a 14-digit code in full
        // and still give -12.34 without a binary tail.
        std::unique_ptr<db::Table> rows = OpenRptTable(report(reportClass));
        rows->setRange({pollId}, {pollId});
        QStringList lines;
        for (bool more = rows->first(); more; more = rows->next()) {
            QStringList values;
            for (const QString& field : fields)
                values << QString::number(rows->value(field).toDouble(), 'g', 15);
            lines << values.join(u':');
        }
        return lines.join(u' ').toStdString();
    }
    // The allocation of the register's UPC/EAN file: prices of `priceBytes` bytes.
    void allocateUpcs(int priceBytes)
    {
        // The row of file 49 is edited if it exists, so a test can call this twice to change the
        // allocation. With 9 bytes GetCode3 asks for levels ("0100"), with 3 it is empty.
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp450FileAlloc");
        db::Table& table = alloc->OpenTable();
        if (table.findKey({49}))
            table.edit();
        else
            table.append();
        table.setValue(s("File Number"), 49);
        table.setValue(s("Field 03"), priceBytes);
        table.post();
        alloc->CloseTable();
    }
    // The change gets the open table and must post its own row. The ASSERT ends this helper alone,
    // and the calling test runs on.
    template <class Edit> void edit(const char* className, Edit change)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        change(prg->OpenTable());
        prg->CloseTable();
    }
    static QString code14(qint64 code) { return QString::number(code).rightJustified(14, u'0'); }
    // A level-mode record: code, amount and quantity (fields 8 and 9 of 5 and 4 bytes).
    static QString levelRecord(qint64 code, int cents) { return code14(code) + QString::number(cents).rightJustified(9, u'0') + s("0") + s("00000010"); }
};

} // namespace

TEST_F(ItemReports450, CodesSplitIntoTheirNumberAndType)
{
    // Without a row for file 49 the request carries no level parameter. The import below still
    // succeeds and only notes the missing row in its progress.
    ASSERT_TRUE(report("tEcrRptSharp450UPCEAN").GetCode3().isEmpty()) << "no allocation row: plain";
    const QString amounts = s("0000001000") + s("00000010");
    QStringList data{s("@data")};
    for (const char* digits : {"00490123456789", "10000012345670", "50000000123457", "40012345678905", "21234567890128"})
        data << s(digits) + s("4E414D4500000000") + amounts;
    const ReportImportResult result =
        poll("tEcrRptSharp450UPCEAN", {s("@header 4=8 8=5 9=4"), data.join(u' ')});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.progress.join(u'\n').contains(s("no row for file 49"))) << result.progress.join(u'\n').toStdString();
    // The first of the 14 digits chooses the type: 5 gives 0, 4 gives 1, 1 gives 2 and 0 gives 3,
    // and the number is what remains, so 50000000123457 becomes 123457 of type 0. A first digit of
    // 2 fits none: the code stays whole with type -1. Rows come in order of the number, not as
    // sent.
    EXPECT_EQ(columns("tEcrRptSharp450UPCEAN", result.pollId, {s("UPCEAN"), s("UPCType"), s("Level")}),
              "123457:0:1 12345670:2:1 12345678905:1:1 490123456789:3:1 21234567890128:-1:1");
}

TEST_F(ItemReports450, LevelModeCountsFallingCodesUpToThreeAndNotesAFourthPass)
{
    allocateUpcs(9);
    ASSERT_EQ(report("tEcrRptSharp450UPCEAN").GetCode3(), QByteArray("0100"));
    // Level records carry no text, so the descriptor has to come from this table, found by number
    // and type. Code 9 has a leading 0 and is therefore type 3.
    edit("tEcrPrgSharp450UPCEAN", [](db::Table& upcs) {
        upcs.append();
        upcs.setValue(s("UPCEAN Code"), 9.0);
        upcs.setValue(s("Type"), 3);
        upcs.setValue(s("Descriptor"), s("NINE"));
        upcs.post();
    });
    // The level rises when the codes start over: after 12 comes 5, so level 2 begins. Each amount
    // equals its pass number, which shows a record stored under the wrong level. The tenth record
    // would open level 4; it is noted and left out, and the import still succeeds.
    QStringList data{s("@data")};
    for (int pass = 0; pass < 3; ++pass)
        for (qint64 code : {5, 9, 12})
            data << levelRecord(code, 100 * (pass + 1));
    data << levelRecord(5, 400);
    const ReportImportResult result = poll("tEcrRptSharp450UPCEAN", {s("@header 8=5 9=4"), data.join(u' ')});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.progress.join(u'\n').contains(s("pass of level 4 from code 5"))) << result.progress.join(u'\n').toStdString();
    EXPECT_EQ(columns("tEcrRptSharp450UPCEAN", result.pollId, {s("UPCEAN"), s("Level"), s("Amount")}),
              "5:1:1 5:2:2 5:3:3 9:1:1 9:2:2 9:3:3 12:1:1 12:2:2 12:3:3");
    std::unique_ptr<db::Table> rows = OpenRptTable(report("tEcrRptSharp450UPCEAN"));
    ASSERT_TRUE(rows->findKey({result.pollId, 9.0, 3, 2}));
    EXPECT_EQ(rows->value(s("Descriptor")).toString(), s("NINE"));
    ASSERT_TRUE(rows->findKey({result.pollId, 5.0, 3, 1}));
    EXPECT_EQ(rows->value(s("Descriptor")).toString(), s("Undefined"));
}

TEST_F(ItemReports450, AReportKeptInFailedIsReadAgainAsItWasAskedFor)
{
    allocateUpcs(9);
    tEcrRptSharp& upc = report("tEcrRptSharp450UPCByDept");
    ASSERT_EQ(upc.GetCode3(), QByteArray("0100"));
    // The same code twice in a row also starts a new level, as 5 does not rise above 5; hence
    // levels 1 and 2 in the expected rows.
    const QString work =
        workFileOf({s("@header 8=5 9=4"), s("@data ") + levelRecord(5, 100) + u' ' + levelRecord(5, 200)});
    const QString copy = KeepFailedReport(upc, work, s("the import was interrupted"));
    ASSERT_FALSE(copy.isEmpty());

    // The allocation has changed since: a request now would ask for no levels.
    allocateUpcs(3);
    // This request also leaves the report itself set for no levels, so the levels found below can
    // only come from what was kept with the copy.
    ASSERT_TRUE(upc.GetCode3().isEmpty());
    const ReportImportResult result = ImportFailedReport(upc, copy);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(columns("tEcrRptSharp450UPCByDept", result.pollId, {s("Dept"), s("UPCEAN"), s("Level"), s("Amount")}),
              "0:5:1:1 0:5:2:2");
}

TEST_F(ItemReports450, PluQuantitiesFollowTheFractionalSettingAndByDeptNamesTheDepartment)
{
    sim::setReceivedFractional(*m_ecr, true);
    edit("tEcrPrgSharp450PLU", [](db::Table& plus) {
        plus.append();
        plus.setValue(s("PLU Code"), 42);
        plus.setValue(s("Dept Num"), 7);
        plus.post();
    });
    // Field 4 of 12 bytes: 48-character records.
    const QString records = s("@data 000042") + QString(24, u'0') + s("0000001990") + s("0000250C") + u' ' + s("000043") +
                            QString(24, u'0') + s("000001234D") + s("0000001D");
    // Both reports read the same records. With fractional quantities the last three digits are
    // decimals and the final character is the sign: 0000250C is 0.25, 0000001D is -0.001, and the
    // amount 000001234D is -12.34.
    for (const char* rpt : {"tEcrRptSharp450PLU", "tEcrRptSharp450PLUByDept"}) {
        const ReportImportResult result = poll(rpt, {s("@header 4=12"), records});
        ASSERT_TRUE(result.ok) << rpt << result.error.toStdString();
        EXPECT_EQ(report(rpt).GetPrgRecSize(), 48);
        const QStringList fields = QString::fromLatin1(rpt).endsWith(s("Dept"))
                                       ? QStringList{s("Dept"), s("PLU"), s("Amount"), s("Quantity")}
                                       : QStringList{s("PLU"), s("Amount"), s("Quantity")};
        // PLU 43 has no program row and falls to department 0, so it comes before PLU 42 of
        // department 7 when the department leads the key.
        const std::string expected = fields.size() == 4 ? "0:43:-12.34:-0.001 7:42:1.99:0.25" : "42:1.99:0.25 43:-12.34:-0.001";
        EXPECT_EQ(columns(rpt, result.pollId, fields), expected) << rpt;
    }
}
