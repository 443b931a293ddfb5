// The edge cases of the 770's PLU, GLU and T-LOG decoders as tables of cases: price levels from
// the order of the PLU numbers, closed-check quantities rounded half to even, the T-LOG's kinds;
// then the request flags of the PLU report and what happens to a layout longer than its record.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "editing/grid_form.h"
#include "models/sharp750/tlog_report.h"
#include "models/sharp770/drive_thru_glu_reports.h"
#include "models/sharp770/plu_sales_reports.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "models/sharp770/tlog_report.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/ui/table_model.h"
#include "tests/sim/fixture_programs.h"
#include "tests/sim/report_fixture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::s;

QString digits(qint64 value, int width)
{
    // The padding fills on the left but does not cut: 17 at width 6 gives 000017, while a value
    // wider than its field would come out whole and shift what follows it in the record.
    return QString::number(value).rightJustified(width, u'0');
}

// A PLU sales record of the short layout with names 16 bytes wide: the number, the names, an
// amount of 1.00, a quantity of 2, nothing else.
QString pluRecord(int plu)
{
    // The parts add up to 6 + 32 + 18 + 36 = 92 characters. The amount takes ten of the 18 and the
    // quantity eight, the last character of each being its sign, C for plus. A change of width
    // here has to be matched in kPluHeader.
    return digits(plu, 6) + QString(32, u'0') + s("000000100C0000002C") + QString(36, u'0');
}
// The lengths are in bytes, two record characters to a byte: 3 + 16 + 5 + 4 + 5 + 4 + 5 + 4 = 46
// bytes, the 92 characters of pluRecord().
const char* const kPluHeader = "@header 0=3 4=16 8=5 9=4 10=5 11=4 12=5 13=4";

class Sharp770Decoders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its application object.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp770Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
    }
    void TearDown() override
    {
        // The poll index stays open on this test's data folder otherwise.
        dmAllPolls().CloseAllPolls();
        // The model goes while the program and data databases are still open; they are closed
        // after it.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // Imports the fixture text through the model's report of class `reportClass`.
    ReportImportResult import(const char* reportClass, const QStringList& fixtureLines)
    {
        // The name is the same for every import of a test, so a second import overwrites the
        // fixture of the first; Truncate keeps no tail of a longer one.
        const QString fixturePath = QDir(m_root.path()).filePath(s("case.blocks"));
        QFile file(fixturePath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((s("@arithmetic 3300\n") + fixtureLines.join(u'\n') + u'\n').toUtf8());
        file.close();
        QString error;
        const std::optional<sim::ReportFixture> fixture = sim::readReportFixture(fixturePath, &error);
        // This is an EXPECT because a fatal assertion can only stand in a function returning void.
        // The early return below then hands the caller an empty result instead of reading a
        // missing fixture.
        EXPECT_TRUE(fixture.has_value()) << error.toStdString();
        if (!fixture)
            return {};
        // The fixture's program rows go into the model before the work file is decoded, so the
        // import finds them in place.
        sim::applyProgramRows(*fixture, *m_ecr);
        const QString work = QDir(m_root.path()).filePath(s("RPT.ECR"));
        workfile::write(work, sim::workFileBlocks(fixture->blockTexts));
        return FileToTbl(report(reportClass), work);
    }

    // A report the model lists is the model's own object, so flags set by a request before
    // import() are still there when the import runs. For a class it does not list, each call makes
    // another blank object, and settings made through an earlier reference are not carried over.
    tEcrRpt& report(const char* reportClass)
    {
        tEcrRpt* found = m_ecr->FindRptByClass(reportClass);
        if (found == nullptr) {
            // The vector holds pointers, so a reference returned earlier stays valid when a later
            // call makes the vector grow.
            m_extra.push_back(GetStreamableClass(reportClass)->CreateBlank());
            found = dynamic_cast<tEcrRpt*>(m_extra.back().get());
            found->SetOwner(m_ecr.get());
        }
        return *found;
    }

    // The fields of the poll's rows in key order: "a:b" a row, the rows joined by blanks.
    QString columns(const char* reportClass, qint32 pollId, const QStringList& fields)
    {
        std::unique_ptr<db::Table> rows = OpenRptTable(report(reportClass));
        // Both bounds are the one poll number, which keeps rows of earlier polls in the same table
        // out of the result.
        rows->setRange({pollId}, {pollId});
        QStringList lines;
        for (bool more = rows->first(); more; more = rows->next()) {
            QStringList values;
            for (const QString& field : fields)
                values << rows->value(field).toString();
            lines << values.join(u':');
        }
        // An empty poll gives an empty string, so a comparison with expected rows fails plainly
        // rather than passing.
        return lines.join(u' ');
    }

    // Members are destroyed in reverse order, so the data folder, declared first, outlasts the
    // clock, the model and the extra reports.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    std::vector<std::unique_ptr<TObject>> m_extra;
};

// --- Price levels ------------------------------------------------------------------------------------

struct LevelCase
{
    std::string name;
    // These are the numbers in the order the register sends them, which is what decides the level;
    // the expected rows below are sorted by number.
    std::vector<int> plus;
    const char* rows; // "PLU:level" in key order
};

// GoogleTest finds this overload by argument lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameter comes through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class Sharp770PluLevels : public Sharp770Decoders, public ::testing::WithParamInterface<LevelCase>
{
};

} // namespace

TEST_P(Sharp770PluLevels, FollowTheOrderOfThePluNumbers)
{
    QStringList records;
    for (int plu : GetParam().plus)
        records << pluRecord(plu);
    // The records are joined on one data line, so a case may run past one block without saying so
    // in its fixture.
    const ReportImportResult result =
        import("tEcrRptSharp770Plu", {s(kPluHeader), s("@data ") + records.join(u' ')});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(columns("tEcrRptSharp770Plu", result.pollId, {s("PLU NUM"), s("Level")}), s(GetParam().rows));
}

// A number not above the one before it opens the next level. In 1, 5, 9, 1 the second 1 follows 9
// and gets level 2; an equal number counts as well, as 5, 5 shows. In the falling row 9 to 3, the
// number 5 reaches level 5, and 4 and 3 stay there.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sharp770PluLevels,
    ::testing::Values(LevelCase{"NumbersStartingAgainOpenTheNextLevel", {1, 5, 9, 1, 5, 9}, "1:1 1:2 5:1 5:2 9:1 9:2"},
                      LevelCase{"ARepeatedNumberOpensALevel", {5, 5}, "5:1 5:2"},
                      LevelCase{"TheLevelStopsAtFive", {9, 8, 7, 6, 5, 4, 3}, "3:5 4:5 5:5 6:4 7:3 8:2 9:1"},
                      // Ten records a block: the level carries into the second block.
                      LevelCase{"TheLevelCarriesAcrossBlocks",
                                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2},
                                "1:1 1:2 2:1 2:2 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1"}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// The poll sends 4, then 2, giving levels 1 and 2. Were the last number and level carried over,
// the second import would compare 4 with 2, stay on level 2 and then open level 3 for 2, giving
// "2:3 4:2".
TEST_F(Sharp770Decoders, EachPollStartsAtLevelOne)
{
    const QStringList poll = {s(kPluHeader), s("@data ") + pluRecord(4) + u' ' + pluRecord(2)};
    ASSERT_TRUE(import("tEcrRptSharp770Plu", poll).ok);
    const ReportImportResult second = import("tEcrRptSharp770Plu", poll);
    ASSERT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_EQ(columns("tEcrRptSharp770Plu", second.pollId, {s("PLU NUM"), s("Level")}), s("2:2 4:1"));
}

// --- Closed-check quantities ------------------------------------------------------------------------

namespace {

// The amount is the rounded count times the price, not the raw quantity times the price: 2.50 at
// 2.000 becomes 2 pieces and 4, where the unrounded product would be 5.
struct ItemCase
{
    std::string name;
    const char* quantity; // 8 digits, hundredths
    const char* price;    // 10 digits, thousandths
    const char* row;      // "Quantity:Amount"
};

void PrintTo(const ItemCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp770GluItems : public Sharp770Decoders, public ::testing::WithParamInterface<ItemCase>
{
};

} // namespace

TEST_P(Sharp770GluItems, CountWholeUnitsHalvesToEven)
{
    // The named parts take 8 + 4 + 6 + 2 + 8 + 10 = 38 characters. Zeros on the right fill the
    // record to 160, the 80 bytes its header states. 000101 is the PLU number, read back as 101.
    const QString record = (s("00000012") + s("0200") + s("000101") + s("00") + s(GetParam().quantity) +
                            s(GetParam().price))
                               .leftJustified(160, u'0');
    const ReportImportResult result = import("tEcrRptSharp770GluClsd", {s("@header 0=80"), s("@data ") + record});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(columns("tEcrRptSharp770GluClsd", result.pollId, {s("PLU Num"), s("Quantity"), s("Amount")}),
              s("101:") + s(GetParam().row));
}

// The three exact halves tell rounding to even from rounding up: 2.50 gives 2 where rounding up
// gives 3, and 0.50 gives 0. 1.50 and 3.50 go up to the even 2 and 4. 1.49 at 1.250 checks that
// anything under a half is dropped, leaving 1 piece for 1.25.
INSTANTIATE_TEST_SUITE_P(Cases, Sharp770GluItems,
                         ::testing::Values(ItemCase{"OneAndAHalfIsTwo", "00000150", "0000002000", "2:4"},
                                           ItemCase{"TwoAndAHalfIsTwo", "00000250", "0000002000", "2:4"},
                                           ItemCase{"ThreeAndAHalfIsFour", "00000350", "0000000500", "4:2"},
                                           ItemCase{"AHalfIsNothing", "00000050", "0000002000", "0:0"},
                                           ItemCase{"BelowAHalfRoundsDown", "00000149", "0000001250", "1:1.25"}),
                         [](const ::testing::TestParamInfo<ItemCase>& info) { return info.param.name; });

// --- T-LOG kinds -------------------------------------------------------------------------------------

namespace {

struct KindCase
{
    std::string name;
    const char* characters;
    qint64 kind;
    // This is handed to Descriptor() beside the kind; KindOf() does not produce it from the four
    // characters.
    qint64 changeType;
    const char* descriptor;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

// Both functions under test are static, so these cases need neither a model nor a data folder.
class Sharp770TLogKinds : public ::testing::TestWithParam<KindCase>
{
};

} // namespace

TEST_P(Sharp770TLogKinds, AreReadDigitByDigitAndNamed)
{
    const KindCase& c = GetParam();
    EXPECT_EQ(sharp::TLogDecoder::KindOf(QByteArray(c.characters)), c.kind);
    EXPECT_EQ(tEcrRptSharp770TLog::Descriptor(c.kind, c.changeType), s(c.descriptor));
}

// The four characters are weighted 1000, 100, 10 and 1, and a letter counts 10 upward from A. A001
// is 10 x 1000 + 1 = 10001, 0A01 is 10 x 100 + 1 = 1001, and B802 is 11000 + 800 + 2 = 11802. A
// kind without a name gives an empty text, not an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sharp770TLogKinds,
    ::testing::Values(KindCase{"ALetterCountsTen", "A001", 10001, 0, "RA 1 (Direct)"},
                      KindCase{"ALetterInTheMiddle", "0A01", 1001, 0, ""},
                      KindCase{"EmployeeSales", "B802", 11802, 0, "RA 2 Empl Sales"},
                      KindCase{"ChargeTotalsHaveNoName", "1409", 1409, 0, ""},
                      KindCase{"DepartmentLine", "0100", 100, 0, "Department"},
                      KindCase{"ChangeCash", "1501", 1501, 0, "Change Cash 1"},
                      KindCase{"ChangeOfNoType", "1504", 1504, 4, ""},
                      KindCase{"ItemPercent", "0309", 309, 0, "% 9"},
                      KindCase{"SubtotalDiscount", "0601", 601, 0, "Subtotal (-) 1"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

// --- The PLU report's request and record ------------------------------------------------------------

TEST_F(Sharp770Decoders, TheRequestFollowsThePluFilesAllocation)
{
    auto& plu = dynamic_cast<tEcrRptSharp770Plu&>(report("tEcrRptSharp770Plu"));
    EXPECT_EQ(plu.GetIntOpt(8), 1);
    // No allocation row for file 17: both flags clear.
    EXPECT_EQ(plu.GetCode3(), QByteArray());
    // The flags are a by-product of GetCode3(), which looks up the allocation row; they have to be
    // read after it, here and in the loop below.
    EXPECT_FALSE(plu.LongPluField());
    EXPECT_FALSE(plu.SeveralPriceNames());

    struct Allocation
    {
        int pluBytes;
        int namesBytes;
        const char* code3;
        bool several;
    };
    // The pairs sit on either side of both limits: a PLU field of 4 bytes is long and one of 3 is
    // not, and 17 bytes of names mean several names while 16 do not. The last pair, 2 and 80,
    // shows that the two flags are set independently, as several names alone leave the code empty.
    for (const Allocation& a : {Allocation{3, 16, "", false}, Allocation{4, 16, "010001000100", false},
                                Allocation{4, 17, "010001000100", true}, Allocation{2, 80, "", true}}) {
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp770FileAlloc");
        db::Table& table = alloc->OpenTable();
        // Deleting until first() finds nothing leaves the row appended next as the only one, so no
        // earlier pair can answer for file 17.
        while (table.first())
            table.deleteRecord();
        table.append();
        table.setValue(s("File Number"), 17);
        table.setValue(s("Field 03"), a.pluBytes);
        table.setValue(s("Field 04"), a.namesBytes);
        table.post();
        alloc->CloseTable();
        // The trace number joins both sizes: 4 and 17 show as 417.
        SCOPED_TRACE(a.pluBytes * 100 + a.namesBytes);
        EXPECT_EQ(plu.GetCode3(), QByteArray(a.code3));
        // A long PLU field and a code that is not empty go together; the names never change the
        // code.
        EXPECT_EQ(plu.LongPluField(), !QByteArray(a.code3).isEmpty());
        EXPECT_EQ(plu.SeveralPriceNames(), a.several);
    }
}

// The poll reads file 17's row beside a File Allocations grid the user has open: the grid stays
// open, on the row it stood on.
TEST_F(Sharp770Decoders, ThePluRequestLeavesAnOpenAllocationGridOnItsRow)
{
    tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp770FileAlloc");
    db::Table& table = alloc->OpenTable();
    for (const int file : {1, 17, 81}) {
        table.append();
        table.setValue(s("File Number"), file);
        table.setValue(s("Field 03"), 4);
        table.post();
    }
    {
        // The grid works on the caller's table by reference, so it lives in a block of its own and
        // is gone before the table is closed.
        TFrmEcrPrgMntGrd grid(nullptr, alloc, table);
        grid.show();
        grid.FormActivate();
        ui::TableModel& model = *grid.dtsToUse();
        model.setCurrentRow(2);
        // Rows count from 0, so row 2 is the third one, file 81. This is asserted first because
        // the checks after the request mean nothing if the grid did not start there.
        ASSERT_EQ(grid.tblToUse().value(s("File Number")).toInt(), 81);
        // The code can only come from file 17's row with its 4-byte PLU field, while the grid
        // stands on file 81; the request must find that row without moving the grid's cursor.
        EXPECT_EQ(dynamic_cast<tEcrRptSharp770Plu&>(report("tEcrRptSharp770Plu")).GetCode3(),
                  QByteArray("010001000100"));
        EXPECT_TRUE(grid.tblToUse().isOpen());
        EXPECT_EQ(model.currentRow(), 2);
        EXPECT_EQ(grid.tblToUse().value(s("File Number")).toInt(), 81);
        grid.btnCancelClick();
    }
    alloc->CloseTable();
}

// The request runs first, as it is the step that looks for the allocation. A missing row is not an
// error: the short layout is used, the import succeeds, and only a progress line tells the user.
TEST_F(Sharp770Decoders, APollReadWithoutTheAllocationSaysSo)
{
    (void)dynamic_cast<tEcrRptSharp770Plu&>(report("tEcrRptSharp770Plu")).GetCode3();
    const ReportImportResult result =
        import("tEcrRptSharp770Plu", {s(kPluHeader), s("@data ") + pluRecord(1)});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.progress.join(u'\n').contains(s("no row for file 17"))) << result.progress.join(u'\n').toStdString();
}

TEST_F(Sharp770Decoders, ALayoutLongerThanItsRecordFailsTheImportAndStoresNothing)
{
    // The values need 60 characters after the names; this header gives the record 44.
    const QString record = digits(1, 6) + QString(32, u'0') + s("000000");
    // The header's 3 + 16 + 3 bytes make 44 characters, exactly what each record holds, so record
    // and header agree and only the layout asks for more. It reads to 92, the length pluRecord()
    // builds.
    const ReportImportResult plu =
        import("tEcrRptSharp770Plu", {s("@header 0=3 4=16 8=3"), s("@data ") + record + u' ' + record});
    EXPECT_FALSE(plu.ok);
    EXPECT_TRUE(plu.error.contains(s("is read to character 92"))) << plu.error.toStdString();

    // The stock layout reads 22 characters beside the names.
    const ReportImportResult stock =
        import("tEcrRptSharp770PluStck", {s("@header 0=3 4=8"), s("@data ") + digits(1, 6) + QString(16, u'0')});
    EXPECT_FALSE(stock.ok);
    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    // The index is checked once after both failures, so a poll left behind by either of them is
    // caught.
    EXPECT_TRUE(index.tblAllPolls().isEmpty()) << "no poll is kept of a failed import";
}

TEST_F(Sharp770Decoders, AFailedPollIsKeptWithTheLayoutItWasAskedFor)
{
    // The register's PLU file has a long PLU field and a name a price level.
    tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp770FileAlloc");
    db::Table& table = alloc->OpenTable();
    table.append();
    table.setValue(s("File Number"), 17);
    table.setValue(s("Field 03"), 4);
    // 80 bytes of names are above the limit of 16, so together with the 4-byte PLU field both
    // flags are set.
    table.setValue(s("Field 04"), 80);
    table.post();
    alloc->CloseTable();
    auto& plu = dynamic_cast<tEcrRptSharp770Plu&>(report("tEcrRptSharp770Plu"));
    // This call also sets the flags on the report that import() uses next; the note can only show
    // them if the request came before the import.
    ASSERT_EQ(plu.GetCode3(), QByteArray("010001000100"));

    // A record shorter than its layout: the import fails and the poll is kept to import again.
    const ReportImportResult result =
        import("tEcrRptSharp770Plu", {s("@header 0=3 4=8"), s("@data ") + digits(1, 6) + QString(16, u'0')});
    ASSERT_FALSE(result.ok);
    ASSERT_FALSE(result.failedFile.isEmpty());
    // The note has the name of the kept work file, with its last four characters, the dot and
    // extension, replaced by .txt.
    QFile note(result.failedFile.chopped(4) + s(".txt"));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly)) << note.fileName().toStdString();
    const QStringList lines = QString::fromUtf8(note.readAll()).split(u'\n');
    // Whole lines are compared, so the order of the lines does not matter, but extra text on one
    // of them would fail the check.
    for (const char* line : {"Report class: tEcrRptSharp770Plu", "Long PLU Field: 1", "Several Price Names: 1",
                             "Code3: 010001000100"})
        EXPECT_TRUE(lines.contains(s(line))) << line << "\n" << lines.join(u'\n').toStdString();
}

// A read imported later (again, from "Failed") is decoded with the layout the note beside its
// work file gives, not with what the object's last request set.
TEST_F(Sharp770Decoders, TheLayoutFlagsComeBackFromTheNote)
{
    auto& plu = dynamic_cast<tEcrRptSharp770Plu&>(report("tEcrRptSharp770Plu"));
    // With no allocation row the request clears both flags, so the values found after the note can
    // only come from the note.
    ASSERT_TRUE(plu.GetCode3().isEmpty());
    plu.UseRequestNotes({s("Machine: REG"), s("Long PLU Field: 1"), s("Several Price Names: 1"),
                         s("PLU File Allocated: 1"), s("Code3: 010001000100")});
    EXPECT_TRUE(plu.LongPluField());
    EXPECT_TRUE(plu.SeveralPriceNames());
    // A note without the lines leaves the flags as they are.
    plu.UseRequestNotes({s("Machine: REG")});
    EXPECT_TRUE(plu.LongPluField());
    // A flag changes only when its own line is there: 0 clears it, 1 sets it, and a missing line
    // keeps the last value.
    plu.UseRequestNotes({s("Long PLU Field: 0")});
    EXPECT_FALSE(plu.LongPluField());
}

// --- What each class states --------------------------------------------------------------------------

namespace {

struct Statement
{
    const char* className;
    const char* name;
    qint32 code;
    const char* rjeRead;
    const char* rjeReset;
    const char* code3; // the PLU reports' without an allocation row
    // Only the PLU reports' size follows the fields, 6 + 16 = 22 here. The GLU's 94 and the closed
    // GLU's 160 are the 47 and 80 bytes that the fixtures' headers state.
    qint32 recordSize; // with fields 0 and 4 of 6 and 16 characters, the rest 0
    // The table name is a statement of its own and not always the class name: the closed
    // drive-thru report stores under a shorter one.
    const char* table;
    const char* optionForm;
    const char* printout;
};

} // namespace

TEST_F(Sharp770Decoders, EachClassStatesItsCodesTableAndForms)
{
    const Statement statements[] = {
        {"tEcrRptSharp770TLog", "T-LOG", 136, "", "5999", "", 52, "tEcrRptSharp770TLog", "TfrmEcrRptOptSharp750TLog",
         "TQrEcrRptSharp750TLog"},
        {"tEcrRptSharp770Plu", "PLU", 17, "20", "20", "", 22, "tEcrRptSharp770Plu", "TfmEcrRptOptSharp750",
         "TQrEcrRptSharp770PLU"},
        {"tEcrRptSharp770PluByDept", "PLU By Dept", 17, "20", "20", "", 22, "tEcrRptSharp770PluByDept",
         "TfmEcrRptOptSharp750", "TQrEcrRptSharp770PLUByDept"},
        {"tEcrRptSharp770PluStck", "PLU Stock", 17, "", "", "140000000000", 22, "tEcrRptSharp770PluStck",
         "TfrmEcrRptOptSharp750NoArea2NoZNoZero", "TQrEcrRptSharp750PLUStck"},
        {"tEcrRptSharp770DrvThru", "Drive Thru", 147, "85", "85", "800000000000", 94, "tEcrRptSharp770DrvThru",
         "TfrmEcrRptOptSharp750NoArea2NoZero", "TQrEcrRptSharp750DrvThru"},
        {"tEcrRptSharp770DrvThruClsd", "Drive Thru Closed", 148, "87", "87", "800000000000", 480,
         "tEcrRptSharp770DrvCld", "TfrmEcrRptOptSharp750NoArea2NoZero", "TQrEcrRptSharp770ClsdDrvThru"},
        {"tEcrRptSharp770Glu", "GLU", 145, "80", "80", "800000000000", 94, "tEcrRptSharp770Glu",
         "TfrmEcrRptOptSharp750NoArea2NoZero", "TQrEcrRptSharp770GLU"},
        {"tEcrRptSharp770GluClsd", "GLU Closed", 146, "80", "80", "800000000000", 160, "tEcrRptSharp770GluClsd",
         "TfrmEcrRptOptSharp750NoArea2NoZero", "TQrEcrRptSharp750GLU"},
    };
    for (const Statement& c : statements) {
        SCOPED_TRACE(c.className);
        auto* rpt = dynamic_cast<tEcrRptSharp770*>(&report(c.className));
        ASSERT_NE(rpt, nullptr);
        // The lengths must be set before GetPrgRecSize() is asked. They are in characters here,
        // twice the byte counts of a fixture header.
        rpt->SetFieldLen(0, 6);
        rpt->SetFieldLen(4, 16);
        EXPECT_EQ(rpt->RptName(), s(c.name));
        EXPECT_EQ(rpt->GetRptCode(), c.code);
        // Option 5 chooses between reading (0) and resetting (1). The T-LOG has a code for the
        // reset only, and the PLU stock has none for either. The option goes back to 0 before the
        // remaining checks.
        rpt->SetIntOpt(5, 0);
        EXPECT_EQ(rpt->GetRjeCode(), QByteArray(c.rjeRead));
        rpt->SetIntOpt(5, 1);
        EXPECT_EQ(rpt->GetRjeCode(), QByteArray(c.rjeReset));
        rpt->SetIntOpt(5, 0);
        EXPECT_EQ(rpt->GetCode3(), QByteArray(c.code3));
        EXPECT_EQ(rpt->GetPrgRecSize(), c.recordSize);
        EXPECT_EQ(rpt->GetTableName(), s(c.table));
        EXPECT_EQ(rpt->GetOptFrmClass(), s(c.optionForm));
        EXPECT_EQ(rpt->GetRptFormClass(), s(c.printout));
        EXPECT_NE(MakePrintout(rpt->GetRptFormClass(), *rpt), nullptr) << "no printout registered";
    }
}

// --- The GLU printout ---------------------------------------------------------------------------------

TEST_F(Sharp770Decoders, TheGluPrintoutCountsEachRunAfresh)
{
    // Two checks: totals 12.500 for 2.5 and 0.250 for 1.0; the header lines carry no amount.
    const QString header = (s("00000012") + s("0001") + s("000703050009") + s("05")).leftJustified(94, u'0');
    // The amount is in thousandths and the quantity in tenths: 0000012500 is 12.500 and 0000000025
    // is 2.5.
    const QString total1 = (s("00000012") + s("0006") + s("0000012500") + s("0000000025")).leftJustified(94, u'0');
    const QString total2 = (s("00000013") + s("0006") + s("0000000250") + s("0000000010")).leftJustified(94, u'0');
    const ReportImportResult result = import(
        "tEcrRptSharp770Glu", {s("@header 0=47"), s("@data ") + QStringList{header, total1, total2}.join(u' ')});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    std::unique_ptr<TQrEcrRpt> printout = MakePrintout(s("TQrEcrRptSharp770GLU"), report("tEcrRptSharp770Glu"));
    ASSERT_NE(printout, nullptr);
    ASSERT_EQ(printout->OpenPoll(result.pollId), TQrEcrRpt::PollState::Ready);
    // A print started from the preview lays the same printout out again.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The sums are 12.500 + 0.250 = 12.75 and 2.5 + 1.0 = 3.5. If the second run kept the
        // totals of the first, it would print 25.50 and 7 instead.
        const QStringList texts = printout->Layout().texts(0);
        EXPECT_TRUE(texts.contains(s("$12.75"))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(s("3.5"))) << texts.join(u'|').toStdString();
        EXPECT_EQ(texts.count(s("Check Total:")), 2);
    }
}
