// The 600 program base: the 770's framing with 80 field widths a file, and a send header whose
// widths the table chooses.
#include "models/sharp600/tecr_prg_sharp600.h"

#include "core/model/work_file.h"
#include "editing/grid_listing.h"
#include "platform/report/document.h"
#include "models/sharp600/tecr_sharp600.h"
#include "platform/db/table.h"
#include "tests/models/numbered_rows.h"
#include "tests/models/sharp3300/numbered_program.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/support/qt_application.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using framingtest::Numbered;

// A numbered table that names its fields by a pattern, or states every width.
class Patterned : public Numbered<tEcrPrgSharp600>
{
public:
    // The record size counts characters, two to a byte. The pattern and the flag are fixed for the
    // object's life, so each case adds a program of its own.
    Patterned(qint32 code, qint32 recordSize, QByteArray pattern, bool allWidths)
        : Numbered(code, recordSize, false), m_pattern(std::move(pattern)), m_allWidths(allWidths)
    {
    }
    // Twenty hexadecimal digits, 80 bits read from the highest down. Bit k names field k + 1, and
    // field 0 is stated in any case. In "F4000800100000000000" the bits set are 0 to 3, 5, 20 and
    // 35, which gives fields 0, 1 to 4, 6, 21 and 36.
    QByteArray GetPtrnStr() const override { return m_pattern; }
    bool HdrIncludesAllFields() const override { return m_allWidths; }

private:
    QByteArray m_pattern;
    bool m_allWidths;
};

// File 17, which the allocation table names "PLU/UPC"; it appears as "11" in the headers below.
constexpr int kFile = 0x11;

// Width of field k in the allocation of kFile: k + 1 bytes, so that every width shows.
int widthOf(int k)
{
    return k + 1;
}

// Two capital digits, so 10 becomes "0A". Longer numbers are not cut, so the value must stay
// within 255; the widths here reach 80.
QByteArray hex2(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

class Sharp600ProgramBase : public Sharp600Machine
{
protected:
    QString workFile(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    // Stores the widths of kFile in the allocation table, where the send looks them up. Tests that
    // expect real widths in a sent header call this first.
    void receiveAllocation()
    {
        std::vector<int> widths;
        for (int k = 0; k < 80; ++k)
            widths.push_back(widthOf(k));
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc");
        ASSERT_NE(alloc, nullptr);
        // The 3 and the 200 come back in the sent header as "03" and "00C8".
        workfile::write(workFile("ALLOC.ECR"), {allocationBlock(kFile, 3, 200, widths, 80)});
        const TransferResult saved = alloc->FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }

    // The machine takes ownership and the caller works through the reference. The tests add
    // several programs with the same file code, so they keep this reference instead of looking the
    // program up again.
    tEcrPrgSharp600& add(std::unique_ptr<tEcrPrgSharp600> prg)
    {
        return static_cast<tEcrPrgSharp600&>(*m_ecr->AddPrg(std::move(prg)));
    }

    // Sends `rows` numbered rows; the blocks as the work file holds them.
    std::vector<QByteArray> send(tEcrPrg& prg, int rows, TransferResult* result = nullptr)
    {
        // The result may be left null when a test only wants the blocks.
        return framingtest::sendNumberedRows(prg, rows, workFile("SEND.ECR"), result);
    }
};

} // namespace

TEST_F(Sharp600ProgramBase, TheTableChoosesTheWidthsItsHeaderStates)
{
    receiveAllocation();
    struct Case
    {
        const char* what;
        QByteArray pattern;
        bool allWidths;
        std::vector<int> stated; // the fields whose widths the header states; the others are 0
    };
    std::vector<int> all;
    for (int k = 0; k < 80; ++k)
        all.push_back(k);
    const Case cases[] = {
        {"no pattern: fields 0 to 7", {}, false, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"the PLU pattern", "F4000800100000000000", false, {0, 1, 2, 3, 4, 6, 21, 36}},
        {"every width (combo meals)", {}, true, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tEcrPrgSharp600& prg = add(std::make_unique<Patterned>(kFile, 8, c.pattern, c.allWidths));
        const std::vector<QByteArray> blocks = send(prg, 1);
        ASSERT_EQ(blocks.size(), 2u);
        const QByteArray& header = blocks.front();
        // 24 characters of fixed fields and 80 widths of two characters: 24 + 160 = 184.
        ASSERT_EQ(header.size(), 184);
        EXPECT_EQ(header.left(24), "/HDR1/" "11" "03" "00C8" "000000" "01" "01");
        for (int k = 0; k < 80; ++k) {
            const bool stated = std::find(c.stated.begin(), c.stated.end(), k) != c.stated.end();
            // Field 36 of the PLU pattern stands at 24 + 72 = 96 and reads "25", its width of 37
            // bytes. A field that is not stated keeps its place as "00", so the later ones don't
            // shift.
            EXPECT_EQ(header.mid(24 + 2 * k, 2), stated ? hex2(widthOf(k)) : QByteArray("00")) << "field " << k;
            // The record is sized from the widths kept: those the header states.
            EXPECT_EQ(prg.FieldLen(k), stated ? 2 * widthOf(k) : 0) << "field " << k;
        }
    }
}

// The first pattern sets only bit 79, which would name field 80, one past the last field, 79. The
// second has a good length but ends in a letter that is no digit. Both come back as an error in
// the result, not as an exception.
TEST_F(Sharp600ProgramBase, APatternBeyondTheRegistersFieldsIsRefused)
{
    receiveAllocation();
    const struct
    {
        QByteArray pattern;
        const char* error;
    } cases[] = {
        {"00000000000000000001", "names field 80"},
        {"F400080010000000000G", "no hexadecimal digit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern.constData());
        tEcrPrgSharp600& prg = add(std::make_unique<Patterned>(kFile, 8, c.pattern, false));
        TransferResult sent;
        send(prg, 1, &sent);
        EXPECT_FALSE(sent.ok);
        EXPECT_TRUE(sent.error.contains(QString::fromLatin1(c.error))) << sent.error.toStdString();
    }
}

TEST_F(Sharp600ProgramBase, DataBlocksCarryWholeRecords)
{
    receiveAllocation();
    // 124-character records: 992 div 124 = 8 a block.
    tEcrPrgSharp600& prg = add(std::make_unique<Patterned>(kFile, 124, QByteArray(), false));
    EXPECT_EQ(prg.GetMaxRecsInBlk(), 8);

    EXPECT_EQ(send(prg, 0).size(), 1u) << "an empty table sends its header only";

    std::vector<QByteArray> blocks = send(prg, 8);
    ASSERT_EQ(blocks.size(), 2u) << "a full block and no empty one after it";
    // The record count, 8, and then "01" for the last block; the nine-row send below has "00"
    // there in its first block.
    EXPECT_EQ(blocks[1].left(8), "0000" "08" "01");
    EXPECT_EQ(blocks[1].size(), 8 + 8 * 124);

    // One row more than a block holds, so the ninth record goes alone into a second data block.
    blocks = send(prg, 9);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1].left(8), "0000" "08" "00");
    EXPECT_EQ(blocks[2].left(8), "0000" "01" "01");
    // The records start after the 8 characters of the block's head, and each begins with its row
    // number.
    EXPECT_EQ(blocks[2].mid(8, 4), "0009");
}

TEST_F(Sharp600ProgramBase, ASettingFileGoesByteOffsetAndCount)
{
    // Five 2-character records of a setting file: one block, offset 0, 5 bytes, the last.
    tEcrPrgSharp600& prg = add(std::make_unique<Patterned>(201, 2, QByteArray(), false));
    // No allocation is received first, because this header states no widths.
    const std::vector<QByteArray> blocks = send(prg, 5);
    ASSERT_EQ(blocks.size(), 2u);
    // Code 201 is C9. The file number before it is "00", and the rest of the 184 characters is
    // filled with zeros.
    EXPECT_EQ(blocks[0], QByteArray("/HDR1/" "00" "C9").leftJustified(184, '0'));
    // The count is in bytes, not records: five records of 2 characters are 10 characters, or 5
    // bytes. It equals the number of rows only because each record is one byte long.
    EXPECT_EQ(blocks[1].left(12), "0000" "0005" "01" "00") << "the model's two extra characters before the records";
}

// No allocation is received here, so the widths can only come from the header in the file itself.
TEST_F(Sharp600ProgramBase, AReceivedHeaderStatesEightyWidths)
{
    tEcrPrgSharp600& prg = add(std::make_unique<Patterned>(kFile, 4, QByteArray(), false));
    std::vector<int> widths(80, 0);
    // The first and the last field, with different widths, so that a header read short or shifted
    // would show. 0x10 is 16 bytes or 32 characters, 0x21 is 33 bytes or 66.
    widths[0] = 0x10;
    widths[79] = 0x21;
    workfile::write(workFile("RECV.ECR"), {allocationBlock(kFile, 3, 1, widths, 80), dataBlock("0007", 1, true)});
    const TransferResult saved = prg.FileToTbl(workFile("RECV.ECR"));
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(prg.FieldLen(0), 32);
    EXPECT_EQ(prg.FieldLen(79), 66);
    db::Table& table = prg.OpenTable();
    EXPECT_EQ(table.recordCount(), 1) << "the header block adds no row";
    prg.CloseTable();
}

TEST_F(Sharp600ProgramBase, TheFileAllocationsHoldEightyWidthsAndTheSixHundredsNames)
{
    receiveAllocation();
    tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc");
    db::Table& table = alloc->OpenTable();
    ASSERT_TRUE(table.first());
    // 80 widths and six other fields, the file number and table name among them.
    EXPECT_EQ(table.def().fields.size(), 86u);
    EXPECT_EQ(table.field(QStringLiteral("File Number")).asInteger(), 17);
    EXPECT_EQ(table.field(QStringLiteral("Table Name")).asString(), QStringLiteral("PLU/UPC"));
    EXPECT_EQ(table.field(QStringLiteral("Field 00")).asInteger(), 1);
    EXPECT_EQ(table.field(QStringLiteral("Field 79")).asInteger(), 80);
    alloc->CloseTable();
}

// The table holds 80 widths; the listing prints fields 00 to 47, as every Sharp family's does.
TEST_F(Sharp600ProgramBase, TheAllocationListingPrintsTheFirstFortyEightWidthsInBands)
{
    // The layout needs a running application, so this comes before the listing is made.
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    receiveAllocation();
    tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc");
    const GridListingFactory* factory = findGridListing(alloc->GetGrdRptForm());
    ASSERT_NE(factory, nullptr) << alloc->GetGrdRptForm().toStdString();
    const report::Document document = (*factory)(*tEcrPrg::ProgDatabase(), alloc->ProgramTableName(), QString())->Layout();
    ASSERT_GE(document.pageCount(), 1);
    // Collected over all pages, so the test doesn't depend on which page a band falls on.
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts << document.texts(page);
    // Field k is k + 1 bytes wide: "47" is field 47's caption, "48" its width.
    for (const char* text : {"File Allocation", "Field Number", "PLU/UPC", "00", "47", "48"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    // Neither the caption of field 48 nor its width (49), nor anything of the fields after it.
    for (const char* text : {"49", "50", "79", "80"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(text))) << text;
    // The bands must fit the width of the paper; the page count checked above guarantees that
    // there is a first page to look at.
    for (const report::PlacedItem& item : document.pages[0].items)
        EXPECT_LE(item.rect.right(), document.pageSetup.pageSize().width());
}
