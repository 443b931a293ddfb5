/*
 * Tests the base classes for Sharp models with a small test model that has one item program, the
 * file-allocation program and one sales report. Program rows go through the record encoder into a
 * work file and come back through the decoder, while report blocks are handed straight to the
 * report, which turns them into table rows and a poll entry. Allocation headers tie the two sides
 * together: they give field widths and record counts, and are read from a received block or from
 * the saved allocation table. The fixture creates the model before tables are opened and releases
 * it before the databases are closed.
 */
#include "core/model/sharp/file_alloc.h"
#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"

#include "core/model/form_registry.h"
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "core/storage/storage_error.h"
#include "core/storage/stream_registry.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tests/core/model/sharp/test_sharp_model.h"
#include "tests/core/model/test_model.h"
#include "tests/support/fake_clock.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Pads with the character 0 up to the full buffer size, because the readers expect a whole block;
// start must not be longer than that.
QByteArray receivedBlock(const QByteArray& start = {})
{
    QByteArray buf(tEcrFnct::kBlockBufferSize, '0');
    std::copy(start.begin(), start.end(), buf.begin());
    return buf;
}

// The allocation header a register sends for its PLU file (17): table 1, 3000 records, blocks 1
// to 10, field widths 2, 10 and 16 bytes, then 8 bytes for field 47. A header block has "/" as
// its third character.
QByteArray pluAllocHeader()
{
    // Positions matter to the tests that patch this text: file number at 8, table number at 10,
    // records at 12, first block at 22, last block at 24, and from 26 on two characters per field
    // width.
    QByteArray text =
        QByteArrayLiteral("00/HDR00") + "11" + "01" + "0BB8" + "000000" + "01" + "0A" + "020A10";
    // 44 empty widths cover fields 3 to 46, which puts field 47 at position 120 and makes the
    // header 122 characters long, the length the import tests pass for it.
    text += QByteArray(2 * 44, '0') + "08";
    return text;
}

struct Row
{
    qint64 code;
    qint64 price;
    int group;
    bool active;
    QString name;
    bool operator==(const Row&) const = default;
};

// The test library finds this overload by its argument type and uses it to print a row when a
// comparison fails; without it the output would be raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.code << '|' << row.price << '|' << row.group << '|' << row.active << '|'
        << row.name.toStdString();
}

// Reads the row the cursor stands on and does not move it. It serves the item table and the report
// table alike, so both must keep these five field names.
Row readRow(db::Table& table)
{
    return Row{
        table.field(QStringLiteral("Code")).asInteger(), table.field(QStringLiteral("Price")).asInteger(),
        int(table.field(QStringLiteral("Group")).asInteger()), table.field(QStringLiteral("Active")).asBool(),
        table.field(QStringLiteral("Name")).asString()};
}

class SharpModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The classes have to be registered before the lookups by class name below can be relied
        // on.
        registerSharpTestClasses();
        m_ecr = tEcr::CreateModel<tEcrSharpTest>();
        m_items = objectCast<tEcrPrgSharpTestItem>(m_ecr->FindPrgByClass("tEcrPrgSharpTestItem"));
        m_alloc = objectCast<tEcrPrgSharpFileAlloc>(m_ecr->FindPrgByClass("tEcrPrgSharpFileAlloc"));
        m_sales = objectCast<tEcrRptSharpTestSales>(m_ecr->FindRptByClass("tEcrRptSharpTestSales"));
        // A failed assertion here keeps the test body from running, so the tests can use the three
        // pointers without checking them.
        ASSERT_NE(m_items, nullptr);
        ASSERT_NE(m_alloc, nullptr);
        ASSERT_NE(m_sales, nullptr);
    }
    void TearDown() override
    {
        // The model goes first, while the databases its programs and reports work on are still
        // open.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // Lies inside the temporary data folder, so a work file does not outlive the test that wrote
    // it.
    QString workFile() const { return QDir(m_root.path()).filePath(QStringLiteral("KervaleWORKFILE1.ECR")); }

    // Replaces the whole content of the item table. Rows may be given in any order, as the table
    // returns them by key.
    void setItemRows(const std::vector<Row>& rows)
    {
        db::Table& table = m_items->OpenTable();
        // Goes back to the first record after each deletion instead of stepping on, and ends when
        // first() finds nothing.
        while (table.first())
            table.deleteRecord();
        for (const Row& row : rows) {
            table.append();
            table.setValue(QStringLiteral("Code"), row.code);
            table.setValue(QStringLiteral("Price"), row.price);
            table.setValue(QStringLiteral("Group"), row.group);
            table.setValue(QStringLiteral("Active"), row.active);
            table.setValue(QStringLiteral("Name"), row.name);
            table.post();
        }
        m_items->CloseTable();
    }

    // Returns the rows in key order, which is why expected lists are sorted by code before they
    // are compared.
    std::vector<Row> itemRows()
    {
        std::vector<Row> rows;
        db::Table& table = m_items->OpenTable();
        for (bool more = table.first(); more; more = table.next())
            rows.push_back(readRow(table));
        m_items->CloseTable();
        return rows;
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcrSharpTest> m_ecr;
    // These three point into m_ecr, which owns the objects; they are invalid once it is reset.
    tEcrPrgSharpTestItem* m_items = nullptr;
    tEcrPrgSharpFileAlloc* m_alloc = nullptr;
    tEcrRptSharpTestSales* m_sales = nullptr;
};

// --- The maker --------------------------------------------------------------------------------

TEST(tEcrSharp, StatesTheMakerAndItsBaseConstants)
{
    const tEcrSharp sharp;
    EXPECT_EQ(sharp.MfgName(), QStringLiteral("Sharp"));
    // The base class states no sizes of its own. A concrete model has to supply them, as a record
    // size of 0 gives no records per block.
    EXPECT_EQ(sharp.BlkMaxBytes(), 0);
    EXPECT_EQ(sharp.PtrnStrLen(), 0);
    EXPECT_EQ(sharp.RamFlByteSz(), 0);
    EXPECT_EQ(sharp.RAMFileExtraBytes(), 0);
    EXPECT_EQ(sharp.GetNumOfHeaderBytes(), 0);
    EXPECT_EQ(sharp.GetFileAllocPrgName(), QByteArray("tEcrPrgSharpFileAlloc"));
    EXPECT_EQ(sharp.SubModelLevel(), ModelChooser::Level::Model);
    EXPECT_EQ(tEcrSharpTest().SubModelLevel(), std::nullopt)
        << "a Sharp class with programs is a complete model";
}

// The model classes offered, in the order of their places; a family not registered offers none.
// Two stand-in classes carry real model names here: the families are separate libraries that
// this test program does not link.
TEST(tEcrSharp, OffersTheRegisteredModelsInItsOrder)
{
    registerSharpTestClasses();
    // Static, because the registry hands back the addresses of these objects, and the comparison
    // at the end is made on those addresses.
    static const TClass stand3300("tEcrSharp3300", &tEcrSharpTest::StaticClass(), nullptr);
    static const TClass stand420("tEcrSharp420", &tEcrSharpTest::StaticClass(), nullptr);
    // The initializer runs once per process, so repeating the test does not register the same
    // names again.
    static const bool registered = [] {
        registerEcrClass(stand3300);
        tEcrSharp::OfferModel(stand3300, 10);
        registerEcrClass(stand420);
        tEcrSharp::OfferModel(stand420, 2);
        // Offering again changes nothing.
        tEcrSharp::OfferModel(stand3300, 1);
        return true;
    }();
    ASSERT_TRUE(registered);

    // Every family's models in their order: tests/models/common/link_rules_test.cpp.
    const std::vector<const TClass*> models = tEcrSharp().GetSubModels();
    // Must stop the test on a wrong size, since the next two lines index into the list.
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0], &stand420);
    EXPECT_EQ(models[1], &stand3300);
}

TEST(tEcrSharp, RegistersItsClassesAndOptionForms)
{
    registerSharpTestClasses();
    EXPECT_EQ(GetStreamableClass("tEcrSharp"), &tEcrSharp::StaticClass());
    EXPECT_EQ(GetStreamableClass("tEcrPrgSharpFileAlloc"), &tEcrPrgSharpFileAlloc::StaticClass());
    EXPECT_NE(findForm(QStringLiteral("TfmEcrRptOptSharp")), nullptr);
    // The report gives its option form by name, so the form can be opened just as long as that
    // same name is registered.
    EXPECT_EQ(tEcrRptSharp().GetOptFrmClass(), QStringLiteral("TfmEcrRptOptSharp"));
}

// --- Records per block ---------------------------------------------------------------------------

TEST_F(SharpModelTest, RecordsPerBlockComeFromTheOwningModel)
{
    // The limit is computed from the owning model and the object's own record size: the test
    // records take 20 characters, and 60 of them fit in a block.
    EXPECT_EQ(m_items->GetMaxRecsInBlk(), 3);
    EXPECT_EQ(m_sales->GetMaxRecsInBlk(), 3);
    EXPECT_EQ(m_alloc->GetMaxRecsInBlk(), 0) << "no record size, no records";

    // Has no owner yet, so there is no model to ask for a block size, and the call throws instead
    // of guessing a number.
    tEcrPrgSharpTestItem loose;
    EXPECT_THROW((void)loose.GetMaxRecsInBlk(), EInvalidObjectType);
    tEcrTest other;
    loose.SetOwner(&other);
    EXPECT_THROW((void)loose.GetMaxRecsInBlk(), EInvalidObjectType) << "the owner must be a Sharp model";
    tEcrRptSharpTestSales looseReport;
    EXPECT_THROW((void)looseReport.GetMaxRecsInBlk(), EInvalidObjectType);
}

// --- Codecs through a program's record encoder and decoder ---------------------------------------

TEST_F(SharpModelTest, ProgramRecordsTravelAsHexText)
{
    // The rows cover the edges of the record: the largest code, negative prices, an empty name, a
    // full group of bits, and the characters that have a special byte. They are deliberately not
    // in key order.
    const std::vector<Row> rows{
        {300, -12345, 5, true, QStringLiteral("A~`\u00e9")},
        {65535, 99999, 7, false, QStringLiteral("ZZ")},
        {0, 0, 0, false, QString()},
        {1, -1, 1, true, QStringLiteral("\u20ac")},
    };
    setItemRows(rows);
    const TransferResult sent = m_items->FileFromTbl(workFile(), true);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    const std::vector<QByteArray> blocks = workfile::read(workFile());
    // Four rows at three per block leave one row for the second block.
    ASSERT_EQ(blocks.size(), 2u) << "three records a block";
    // In key order: codes 0, 1 and 300 in the first block, 65535 in the second.
    EXPECT_EQ(blocks[0], QByteArray("0000"
                                    "000000"
                                    "00"
                                    "00000000"
                                    "0001"
                                    "00001D"
                                    "81"
                                    "80000000"
                                    "012C"
                                    "12345D"
                                    "85"
                                    "41FDFFE9"));
    // A positive price ends in 0, so 99999 becomes 999990. The block stops after its one record
    // and is not filled up to three.
    EXPECT_EQ(blocks[1], QByteArray("FFFF"
                                    "999990"
                                    "07"
                                    "5A5A0000"));

    // Empties the table first, so the rows found afterwards can come from the work file alone.
    setItemRows({});
    const TransferResult received = m_items->FileToTbl(workFile());
    ASSERT_TRUE(received.ok) << received.error.toStdString();
    std::vector<Row> expected = rows;
    std::sort(expected.begin(), expected.end(), [](const Row& a, const Row& b) { return a.code < b.code; });
    EXPECT_EQ(itemRows(), expected);
}

// A program that leaves part of its record unwritten (fields the register keeps as they are).
class tEcrPrgSharpGapItem : public tEcrPrgSharpTestItem
{
    KV_OBJECT(tEcrPrgSharpGapItem, tEcrPrgSharpTestItem)
public:
    // Shares the table of the test item program, so rows stored with setItemRows are the ones this
    // program sends.
    QString GetTableName() const override { return QStringLiteral("tEcrPrgSharpTestItem"); }
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int) override
    {
        BinNumToBuf(Buf, Pos, 4, Table.field(QStringLiteral("Code")).asInteger());
        // Moves on by a whole record although four characters were written. Otherwise the next
        // record would start inside this one.
        Pos += sharptest::kRecordSize;
    }
};
KV_DEFINE_OBJECT(tEcrPrgSharpGapItem)

TEST_F(SharpModelTest, UnwrittenCharactersOfASendAreDigitZeroNeverZeroBytes)
{
    setItemRows({{300, 1, 1, true, QStringLiteral("X")}, {7, 2, 2, false, QStringLiteral("Y")}});
    tEcrPrg* gap = m_ecr->AddPrg(std::make_unique<tEcrPrgSharpGapItem>());
    ASSERT_TRUE(gap->FileFromTbl(workFile(), true).ok);
    const std::vector<QByteArray> blocks = workfile::read(workFile());
    ASSERT_EQ(blocks.size(), 1u);
    // Each record is 4 written characters and 16 untouched ones. Code 7 comes first because the
    // rows are sent in key order.
    EXPECT_EQ(blocks[0], QByteArray("0007") + QByteArray(16, '0') + "012C" + QByteArray(16, '0'));
}

TEST_F(SharpModelTest, TextKeepsOrTurnsByte255ByKind)
{
    const QByteArray buf = receivedBlock("FFFD41");
    // The same bytes read differently by kind: a program turns FF into a grave accent, a report
    // keeps it as byte 255, and both turn FD into a tilde.
    EXPECT_EQ(m_items->StrFromBuf(buf, 0, 6), QByteArray("`~A"));
    EXPECT_EQ(m_sales->StrFromBuf(buf, 0, 6), QByteArray("\xFF~A"));
    EXPECT_EQ(m_sales->TextFromBuf(buf, 0, 6), QStringLiteral("\u00ff~A"));
    // The B after the zero byte is dropped, so whatever a register leaves behind the end of a text
    // does not reach the table.
    EXPECT_EQ(m_sales->TextFromBuf(receivedBlock("4100420000"), 0, 10), QStringLiteral("A")) << "text ends at code 0";
}

// Decision 10: a value its field cannot hold fails the send with the field's range message, and
// no work file is written.
struct RefusalRow
{
    const char* name;
    Row row;
    const char* message;
};

class SharpRangeRefusal : public SharpModelTest, public ::testing::WithParamInterface<RefusalRow>
{
};

TEST_P(SharpRangeRefusal, SendsNothing)
{
    // The valid row shows that one bad value fails the whole send: a record that could be encoded
    // is not sent without the other.
    setItemRows({{1, 1, 1, true, QStringLiteral("OK")}, GetParam().row});
    const TransferResult sent = m_items->FileFromTbl(workFile(), true);
    EXPECT_FALSE(sent.ok);
    EXPECT_EQ(sent.error.toStdString(), GetParam().message);
    EXPECT_FALSE(QFile::exists(workFile()));
}

// The limits follow from the field widths: four hex characters end at 65535, six decimal
// characters with a sign leave five digits, and three bits end at 7. The message names the field,
// which the plain codec functions do not do.
INSTANTIATE_TEST_SUITE_P(
    Sharp, SharpRangeRefusal,
    ::testing::Values(
        RefusalRow{
            "CodeAboveTwoBytes", {65536, 0, 0, false, {}}, "Value for Code must be between 0 and 65535."},
        RefusalRow{"NegativeCode", {-1, 0, 0, false, {}}, "Value for Code must be between 0 and 65535."},
        RefusalRow{"PriceAboveFiveDigits",
                   {2, 100000, 0, false, {}},
                   "Value for Price must be between -99999 and 99999."},
        RefusalRow{"PriceBelowFiveDigits",
                   {2, -100000, 0, false, {}},
                   "Value for Price must be between -99999 and 99999."},
        RefusalRow{"GroupAboveThreeBits", {2, 0, 8, false, {}}, "Value for Group must be between 0 and 7."}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

// A record layout that reaches past the buffer or out of one byte is a fault of the layout, and
// the buffer is left as it was.
struct LayoutRow
{
    const char* name;
    // Gets a program and a buffer and makes the one faulty call; read calls discard their result,
    // as the exception is what counts.
    std::function<void(const tEcrPrgSharp&, QByteArray&)> call;
};

class SharpLayoutFault : public ::testing::TestWithParam<LayoutRow>
{
};

TEST_P(SharpLayoutFault, RaisesAndWritesNothing)
{
    // Needs no owner: these field readers and writers work on the buffer they are given, unlike
    // the records-per-block limit.
    const tEcrPrgSharp prg;
    QByteArray buf = receivedBlock("81");
    const QByteArray before = buf;
    EXPECT_THROW(GetParam().call(prg, buf), EFieldLayout);
    // The layout is checked before the first character is written, so not even the part of a field
    // that lies inside the buffer changes.
    EXPECT_EQ(buf, before);
}

// Each row breaks one rule. Three bits from bit 6 would need bit 8, and a text of four characters
// from 5998 runs past the end. The hex length of 18 is even, so it is refused for its size and not
// as an odd length; 20 signed decimal characters would hold 19 digits, one more than allowed.
INSTANTIATE_TEST_SUITE_P(
    Sharp, SharpLayoutFault,
    ::testing::Values(
        LayoutRow{"BitGroupPastTheByte",
                  [](const tEcrPrgSharp& p, QByteArray& b) { p.BitsToBuf(b, 0, 6, 3, 1); }},
        LayoutRow{"BitNumberEight", [](const tEcrPrgSharp& p, QByteArray& b) { p.BoolToBuf(b, 0, 8, true); }},
        LayoutRow{"ReadBitNumberEight",
                  [](const tEcrPrgSharp& p, QByteArray& b) { (void)p.BoolFromBuf(b, 0, 8); }},
        LayoutRow{"SignedFieldWithoutDigits",
                  [](const tEcrPrgSharp& p, QByteArray& b) { p.BcdNumToBuf(b, 0, 0, true, 0); }},
        LayoutRow{"OddHexLength", [](const tEcrPrgSharp& p, QByteArray& b) { p.BinNumToBuf(b, 0, 3, 1); }},
        LayoutRow{"NumberPastTheBuffer",
                  [](const tEcrPrgSharp& p, QByteArray& b) { p.BcdNumToBuf(b, 5999, 4, false, 1); }},
        LayoutRow{"TextPastTheBuffer",
                  [](const tEcrPrgSharp& p, QByteArray& b) { p.StrToBuf(b, 5998, 4, "AB"); }},
        LayoutRow{"ReadPastTheBuffer",
                  [](const tEcrPrgSharp& p, QByteArray& b) { (void)p.BinNumFromBuf(b, 6000, 2); }},
        // A register header may declare numeric fields of any width; past what a number holds,
        // the block is refused rather than read into an overflowing number.
        LayoutRow{"DecimalLongerThanANumber",
                  [](const tEcrPrgSharp& p, QByteArray& b) { (void)p.BcdNumFromBuf(b, 0, 40, false); }},
        LayoutRow{"HexLongerThanANumber",
                  [](const tEcrPrgSharp& p, QByteArray& b) { (void)p.BinNumFromBuf(b, 0, 18); }},
        LayoutRow{"WriteDecimalLongerThanANumber",
                  [](const tEcrPrgSharp& p, QByteArray& b) { p.BcdNumToBuf(b, 0, 20, true, 1); }}),
    [](const ::testing::TestParamInfo<LayoutRow>& info) { return std::string(info.param.name); });

// --- Allocation headers ---------------------------------------------------------------------------

TEST_F(SharpModelTest, ReportReadsTheAllocationHeaderOfItsFirstBlock)
{
    // The two-character numbers in the header are hexadecimal: 11 is file 17 and 0A is block 10,
    // while the four characters 0BB8 are 3000 records.
    m_sales->ReadAllocHeader(receivedBlock(pluAllocHeader()));
    EXPECT_EQ(m_sales->FileNum(), 17);
    EXPECT_EQ(m_sales->TableNum(), 1);
    EXPECT_EQ(m_sales->Records(), 3000);
    EXPECT_EQ(m_sales->FirstBlk(), 1);
    EXPECT_EQ(m_sales->MaxBlk(), 10);
    EXPECT_EQ(m_sales->FieldLen(0), 4) << "widths are characters, twice the bytes";
    EXPECT_EQ(m_sales->FieldLen(1), 20);
    EXPECT_EQ(m_sales->FieldLen(2), 32);
    EXPECT_EQ(m_sales->FieldLen(3), 0);
    // 08 stands at the last width of the header, so this also shows that the reader steps through
    // all 48 places.
    EXPECT_EQ(m_sales->FieldLen(47), 16);

    // The same header on a program (the receive path of the model program bases).
    m_items->ReadAllocHeader(receivedBlock(pluAllocHeader()));
    EXPECT_EQ(m_items->Records(), 3000);
    EXPECT_EQ(m_items->FieldLen(2), 32);
}

TEST_F(SharpModelTest, AHeaderBeyondItsFieldsIsRefusedWhole)
{
    // Loads valid values first, so there is something a refused header could wrongly overwrite.
    m_sales->ReadAllocHeader(receivedBlock(pluAllocHeader()));
    QByteArray header = receivedBlock(pluAllocHeader());
    // 8000 hex is 32768, one above the largest record count accepted.
    header.replace(12, 4, "8000");
    // The file number comes before the record count and is valid by itself. If values were stored
    // while reading, it would have changed to 34 by the time the records are refused.
    header.replace(8, 2, "22");
    try {
        m_sales->ReadAllocHeader(header);
        FAIL() << "32768 records do not fit";
    } catch (const EValueOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Value for Records must be between 0 and 32767.");
    }
    EXPECT_EQ(m_sales->FileNum(), 17) << "the header keeps the values it had";
    // These 12 characters end after the table number, so the record count would have to be read
    // beyond the end.
    EXPECT_THROW(m_sales->ReadAllocHeader(QByteArray("00/HDR001101")), EFieldLayout) << "a block cut short";
}

// The record size of a report taking every field is the widths' sum, whichever way they were set.
TEST_F(SharpModelTest, TheWidthsSumFollowsTheHeaderAndEachWidthSet)
{
    // Adds up the widths one by one as an independent check of FieldLenSum.
    const auto added = [this] {
        qint32 sum = 0;
        for (int i = 0; i < sharp::kMaxAllocFieldCount; ++i)
            sum += m_sales->FieldLen(i);
        return sum;
    };
    EXPECT_EQ(m_sales->FieldLenSum(), 0);
    m_sales->ReadAllocHeader(receivedBlock(pluAllocHeader()));
    // The header gives 4 + 20 + 32 + 16 = 72 characters.
    EXPECT_EQ(m_sales->FieldLenSum(), added());
    EXPECT_GT(m_sales->FieldLenSum(), 0);
    m_sales->SetFieldLen(1, 6);
    // A width beyond the 48 places of the header counts as well: replacing 20 by 6 and adding 10
    // takes the sum from 72 to 68.
    m_sales->SetFieldLen(79, 10);
    EXPECT_EQ(m_sales->FieldLenSum(), added());
    QByteArray header = receivedBlock(pluAllocHeader());
    header.replace(12, 4, "8000");
    EXPECT_THROW(m_sales->ReadAllocHeader(header), EValueOutOfRange);
    EXPECT_EQ(m_sales->FieldLenSum(), added()) << "a refused header changes no width";
}

// --- File allocations ---------------------------------------------------------------------------

TEST(tEcrPrgSharpFileAlloc, DeclaresItsProgramAndTable)
{
    const tEcrPrgSharpFileAlloc alloc;
    EXPECT_EQ(alloc.PrgName(), QStringLiteral("File Allocations"));
    EXPECT_EQ(alloc.PrgCapSet(), (tEcrPrgCapSet{tEcrPrgCaps::EcrPrgReceive, tEcrPrgCaps::EcrPrgMaint}));
    EXPECT_EQ(alloc.GetFormClass(), QStringLiteral("TFrmEcrPrgMntGrd"));
    EXPECT_EQ(alloc.GetGrdRptForm(), QStringLiteral("TFrmEcrPrgSharpFileAllocQr"));
    EXPECT_TRUE(alloc.GetDetailForm().isEmpty());

    const db::TableDef& def = alloc.tableDef();
    // Six leading fields and 48 width fields, numbered 00 to 47, make 54; width n is therefore at
    // index n + 6.
    ASSERT_EQ(def.fields.size(), 54u);
    EXPECT_EQ(def.fields[2].name, QStringLiteral("Table Name"));
    EXPECT_EQ(def.fields[2].kind, db::FieldKind::Alpha);
    EXPECT_EQ(def.fields[2].size, 16);
    EXPECT_EQ(def.fields[6].name, QStringLiteral("Field 00"));
    EXPECT_EQ(def.fields[53].name, QStringLiteral("Field 47"));
    for (const db::FieldDef& field : def.fields) {
        if (field.name != QStringLiteral("Table Name")) {
            // A short number ends at 32767, which is the limit the record count is checked
            // against.
            EXPECT_EQ(field.kind, db::FieldKind::Short) << field.name.toStdString();
        }
    }
    ASSERT_EQ(def.primaryIndex(), 0);
    // The file number is the key, so the table can hold one row per file.
    EXPECT_EQ(def.indexes[0].fields, QStringList{QStringLiteral("File Number")});
}

struct FileNameRow
{
    const char* name;
    const char* fileNumber; // two hex characters
    const char* tableName;
};

class FileAllocNames : public SharpModelTest, public ::testing::WithParamInterface<FileNameRow>
{
};

TEST_P(FileAllocNames, NameTheFileByItsNumber)
{
    QByteArray entry = pluAllocHeader();
    // Patches the two characters of the file number and leaves the rest valid, so the name can
    // depend on nothing else.
    entry.replace(8, 2, GetParam().fileNumber);
    workfile::write(workFile(), {entry});
    ASSERT_TRUE(m_alloc->FileToTbl(workFile()).ok);
    db::Table& table = m_alloc->OpenTable();
    EXPECT_EQ(table.field(QStringLiteral("Table Name")).asString(),
              QString::fromLatin1(GetParam().tableName));
    m_alloc->CloseTable();
}

// Covers named files, a number without a name and zero, both of which give an empty text and no
// error. The lower-case b9 must be read as 185 just like B9.
INSTANTIATE_TEST_SUITE_P(Sharp, FileAllocNames,
                         ::testing::Values(FileNameRow{"PLU", "11", "PLU"},
                                           FileNameRow{"BillBuffer", "B8", "Bill Buffer"},
                                           FileNameRow{"Unnamed", "BA", ""}, FileNameRow{"Zero", "00", ""},
                                           FileNameRow{"CopyBuffer", "b9", "Copy Buffer"}),
                         [](const ::testing::TestParamInfo<FileNameRow>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SharpModelTest, FileAllocationsKeepOneRowPerBlockOfTheLastSave)
{
    QByteArray dept = pluAllocHeader();
    // The six characters replace the first half of the record count too, which becomes G0B8 and
    // reads as 184 with the G counting 0.
    dept.replace(8, 6, "0102G0"); // file 1, table 2, records "G0": a non-hex digit counts 0
    workfile::write(workFile(), {pluAllocHeader(), dept});
    ASSERT_TRUE(m_alloc->FileToTbl(workFile()).ok);

    // The second save has no entry for file 1, so that row must be gone afterwards, while file 17
    // appears in both saves and must not be doubled.
    QByteArray server = pluAllocHeader();
    server.replace(8, 2, "51");
    workfile::write(workFile(), {pluAllocHeader(), server});
    const TransferResult again = m_alloc->FileToTbl(workFile());
    ASSERT_TRUE(again.ok) << again.error.toStdString();

    db::Table& table = m_alloc->OpenTable();
    QStringList rows;
    for (bool more = table.first(); more; more = table.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7/%8/%9/%10")
                    .arg(table.field(QStringLiteral("File Number")).asInteger())
                    .arg(table.field(QStringLiteral("Table Name")).asString())
                    .arg(table.field(QStringLiteral("Table Number")).asInteger())
                    .arg(table.field(QStringLiteral("Records")).asInteger())
                    .arg(table.field(QStringLiteral("First Block")).asInteger())
                    .arg(table.field(QStringLiteral("Max Block")).asInteger())
                    .arg(table.field(QStringLiteral("Field 00")).asInteger())
                    .arg(table.field(QStringLiteral("Field 01")).asInteger())
                    .arg(table.field(QStringLiteral("Field 02")).asInteger())
                    .arg(table.field(QStringLiteral("Field 47")).asInteger());
    m_alloc->CloseTable();
    // Widths stay in bytes in this table, 2/10/16/8, where a program or report that loads them
    // holds 4/20/32/16 characters.
    EXPECT_EQ(rows, QStringList({"17 PLU 1 3000 1 10 2/10/16/8", "81 Server 1 3000 1 10 2/10/16/8"}))
        << "byte widths are stored as the register states them";
}

TEST_F(SharpModelTest, AFileAllocationReceiveBeyondItsFieldsKeepsTheTable)
{
    // The first receive gives the table a row to lose; the second one, with 65535 records, must
    // fail before that row is removed.
    workfile::write(workFile(), {pluAllocHeader()});
    ASSERT_TRUE(m_alloc->FileToTbl(workFile()).ok);
    QByteArray tooMany = pluAllocHeader();
    tooMany.replace(12, 4, "FFFF");
    workfile::write(workFile(), {tooMany});
    testsupport::ScriptedPrompter prompter;
    const TransferResult received = m_alloc->FileToTbl(workFile());
    EXPECT_FALSE(received.ok);
    EXPECT_EQ(received.error, QStringLiteral("Value for Records must be between 0 and 32767."));
    db::Table& table = m_alloc->OpenTable();
    // Both checks are needed: the count shows that nothing was added or deleted, and the value
    // that the row was not overwritten.
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.field(QStringLiteral("Records")).asInteger(), 3000);
    m_alloc->CloseTable();
}

// The header a send carries comes from the file-allocation row of the program's file.
TEST_F(SharpModelTest, ProgramLoadsItsAllocationHeaderFromTheAllocationTable)
{
    workfile::write(workFile(), {pluAllocHeader()});
    ASSERT_TRUE(m_alloc->FileToTbl(workFile()).ok);

    // File 5 is not in the table. The result is false and not an exception, so the caller has to
    // look at it before using the header.
    EXPECT_FALSE(m_items->LoadAllocHeader(5));
    EXPECT_EQ(m_items->Records(), 0) << "no row: the header is left as it was";

    ASSERT_TRUE(m_items->LoadAllocHeader(17));
    EXPECT_EQ(m_items->FileNum(), 17);
    EXPECT_EQ(m_items->TableNum(), 1);
    EXPECT_EQ(m_items->Records(), 3000);
    EXPECT_EQ(m_items->FirstBlk(), 1);
    EXPECT_EQ(m_items->MaxBlk(), 10);
    // The row stores 10 bytes, and loading doubles that, which gives the same widths as reading
    // the header from a block.
    EXPECT_EQ(m_items->FieldLen(1), 20) << "character widths: twice the bytes of the row";
    EXPECT_EQ(m_items->FieldLen(47), 16);

    // A model that names another allocation program has none to read from.
    tEcrSharp bare;
    tEcrPrgSharpTestItem lone;
    lone.SetOwner(&bare);
    EXPECT_FALSE(lone.LoadAllocHeader(17));
}

// An allocation row is read by a cursor of its own: the table an editor shows stays open and on
// the row the user stands on, whoever reads (a send's header, a report's request).
TEST_F(SharpModelTest, TheAllocationRowIsReadBesideAnEditorOfTheTable)
{
    QByteArray server = pluAllocHeader();
    server.replace(8, 2, "51");
    workfile::write(workFile(), {pluAllocHeader(), server});
    ASSERT_TRUE(m_alloc->FileToTbl(workFile()).ok);
    db::Table& shown = m_alloc->OpenTable();
    // Puts the editor's cursor on file 81, while the lookups below ask for 17 and 5. A lookup
    // through the shared cursor would move it.
    ASSERT_TRUE(shown.findKey({81}));

    const std::optional<sharp::AllocEntry> entry =
        tEcrPrgSharpFileAlloc::EntryOf(m_ecr.get(), "tEcrPrgSharpFileAlloc", 17);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->records, 3000);
    // The entry holds byte widths as stored; doubling them to characters is left to whoever fills
    // a header from it.
    EXPECT_EQ(entry->fieldBytes[1], 10);
    EXPECT_EQ(entry->fieldBytes[47], 8);
    EXPECT_FALSE(tEcrPrgSharpFileAlloc::EntryOf(m_ecr.get(), "tEcrPrgSharpFileAlloc", 5).has_value());
    // An unknown program class gives an empty result just as a missing file number does, so the
    // two cannot be told apart by the caller.
    EXPECT_FALSE(tEcrPrgSharpFileAlloc::EntryOf(m_ecr.get(), "tEcrPrgNoSuchAlloc", 17).has_value());
    // Goes the way a send does and has to leave the editor's cursor alone too.
    ASSERT_TRUE(m_items->LoadAllocHeader(17));

    EXPECT_TRUE(shown.isOpen());
    EXPECT_EQ(shown.field(QStringLiteral("File Number")).asInteger(), 81) << "the editor's row";
    m_alloc->CloseTable();
}

// --- Report blocks into rows ---------------------------------------------------------------------

class SharpReportImport : public SharpModelTest
{
protected:
    void SetUp() override
    {
        // Must run first, because the report whose table is opened next is found there.
        SharpModelTest::SetUp();
        m_table = OpenRptTable(*m_sales);
    }
    void TearDown() override
    {
        // The table has to be released before the base class drops the model and closes the
        // databases.
        m_table.reset();
        SharpModelTest::TearDown();
    }

    // Block number and length are set on the report before the block is handed over, since the
    // buffer itself has a fixed size and does not tell how much of it is filled. For record blocks
    // blkLen counts the record characters without the ten in front of them.
    void store(int blkNum, const QByteArray& content, int blkLen)
    {
        m_sales->SetBlkNum(blkNum);
        m_sales->SetBlkLen(blkLen);
        m_sales->BufToTbl(*m_table, receivedBlock(content));
    }

    static QByteArray records(const std::vector<QByteArray>& recs)
    {
        // Ten characters stand before the records. The third is 0 and not a slash, which makes
        // this a record block and not a header.
        QByteArray text = "0000030000";
        for (const QByteArray& rec : recs)
            text += rec;
        return text;
    }

    // Pairs each row with its poll id, so a test can see that the rows of one import belong to the
    // same poll.
    std::vector<std::pair<qint64, Row>> reportRows()
    {
        std::vector<std::pair<qint64, Row>> rows;
        for (bool more = m_table->first(); more; more = m_table->next())
            rows.emplace_back(m_table->field(QStringLiteral("Poll Id")).asInteger(), readRow(*m_table));
        return rows;
    }

    std::unique_ptr<db::Table> m_table;
};

TEST_F(SharpReportImport, SecondBlockFillsTheFirstBlocksRowAndAddsTheRest)
{
    // Set before the first block, as that block creates the poll entry. 1 in option 5 gives poll
    // type Z, and 1 in option 1 gives the second area.
    m_sales->SetIntOpt(5, 1);
    m_sales->SetIntOpt(1, 1);
    store(1, pluAllocHeader(), 122);
    const qint32 pollId = m_sales->PollId();
    ASSERT_GT(pollId, 0);
    ASSERT_EQ(reportRows().size(), 1u) << "the first block makes the poll's row";
    // The row exists with empty data fields and waits for the first record.
    EXPECT_TRUE(m_table->field(QStringLiteral("Code")).isNull());

    // The first record goes into the waiting row and the other two are added, so three rows result
    // and not four. In it, 000A is code 10, 00015D is -15, and 03 is group 3 with the active bit
    // off.
    store(2,
          records({"000A"
                   "00015D"
                   "03"
                   "41420000",
                   "000B"
                   "000200"
                   "80"
                   "43000000",
                   "000C"
                   "000000"
                   "00"
                   "00000000"}),
          60);
    const std::vector<std::pair<qint64, Row>> expected{
        {pollId, Row{10, -15, 3, false, QStringLiteral("AB")}},
        {pollId, Row{11, 20, 0, true, QStringLiteral("C")}},
        {pollId, Row{12, 0, 0, false, QString()}},
    };
    EXPECT_EQ(reportRows(), expected);

    // A further header block stores nothing and reads the header again.
    QByteArray header = pluAllocHeader();
    // Width 05 becomes 10 characters, which proves that the later header was really read.
    header.replace(26, 2, "05");
    store(3, header, 122);
    EXPECT_EQ(reportRows().size(), 3u);
    EXPECT_EQ(m_sales->FieldLen(0), 10);

    db::Table& polls = dmAllPolls().tblAllPolls();
    ASSERT_TRUE(dmAllPolls().FindPoll(pollId));
    EXPECT_EQ(polls.field(QStringLiteral("EcrRptClass")).asString(), QStringLiteral("tEcrRptSharpTestSales"));
    EXPECT_EQ(polls.field(QStringLiteral("Poll Type")).asString(), QStringLiteral("Z"));
    EXPECT_EQ(polls.field(QStringLiteral("Polled Area")).asString(), QStringLiteral("AREA 2"));
    // Both dates come from the test clock, so they can be compared exactly.
    EXPECT_EQ(polls.field(QStringLiteral("Ecr Date")).asDateTime(), m_clock.now());
    EXPECT_EQ(polls.field(QStringLiteral("Poll Date")).asDateTime(), m_clock.now());
    EXPECT_EQ(polls.field(QStringLiteral("Z Counter")).asInteger(), 0);
}

TEST_F(SharpReportImport, AReadPollIsXInTheDailyArea)
{
    // No option is set, so the defaults of 0 give type X and the first area. The poll entry
    // already exists after the header block alone.
    store(1, pluAllocHeader(), 122);
    ASSERT_TRUE(dmAllPolls().FindPoll(m_sales->PollId()));
    db::Table& polls = dmAllPolls().tblAllPolls();
    EXPECT_EQ(polls.field(QStringLiteral("Poll Type")).asString(), QStringLiteral("X"));
    EXPECT_EQ(polls.field(QStringLiteral("Polled Area")).asString(), QStringLiteral("AREA 1"));
}

TEST_F(SharpReportImport, LaterBlocksEachAddTheirRecords)
{
    store(1, pluAllocHeader(), 122);
    store(2,
          records({"0001"
                   "000010"
                   "00"
                   "00000000"}),
          20);
    // The waiting row was used up by block 2, so both records here are added. An import that
    // reused it would lose code 1.
    store(3,
          records({"0002"
                   "000020"
                   "00"
                   "00000000",
                   "0003"
                   "000030"
                   "00"
                   "00000000"}),
          40);
    std::vector<qint64> codes;
    for (const auto& [pollId, row] : reportRows())
        codes.push_back(row.code);
    EXPECT_EQ(codes, (std::vector<qint64>{1, 2, 3}));
}

TEST_F(SharpReportImport, ABlockThatIsNoWholeNumberOfRecordsStopsWithRowsKept)
{
    store(1, pluAllocHeader(), 122);
    store(2,
          records({"0001"
                   "000010"
                   "00"
                   "00000000"}),
          20);
    try {
        // The record is complete, but a length of 30 is one and a half records of 20. The 60 in
        // the message is the full block of three records.
        store(3,
              records({"0002"
                       "000020"
                       "00"
                       "00000000"}),
              30);
        FAIL() << "30 characters are no whole number of records";
    } catch (const ERecMismatch& e) {
        EXPECT_STREQ(e.what(), "Block Size Mismatch, got: 30  expecting: 60");
    }
    // 80 is a whole number of records but one more than the three allowed. The length alone
    // decides, as no records are passed.
    EXPECT_THROW(store(4, records({}), 80), ERecMismatch) << "four records are more than a block holds";
    // The row from block 2 stays, and neither refused block has added one.
    EXPECT_EQ(reportRows().size(), 1u);
}

} // namespace
