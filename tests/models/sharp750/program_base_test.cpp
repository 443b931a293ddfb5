/*
 * Checks what the 750's table programs have in common: building the header and data blocks of a
 * send, reading received blocks into a table, starting a new table, and refusing values a field
 * cannot hold. A test fills a table or writes a work file, runs the program on that file and
 * compares the blocks or rows with literal text. Sends of ordinary files need the register's
 * allocation first, through receiveAllocation or allocate, because header and record widths are
 * taken from it; setting files go without. Block heads are compared as eight characters: offset,
 * count and last-block flag.
 */
#include "tests/models/sharp750/machine_750.h"

#include "core/model/sharp/file_alloc.h"
#include "core/model/work_file.h"
#include "models/sharp750/file_alloc_table.h"
#include "models/sharp750/numeric_tables.h"
#include "models/sharp750/plu_list_tables.h"
#include "models/sharp750/text_tables.h"
#include "platform/db/table.h"
#include "platform/ui/prompter.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/support/scripted_prompter.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The helpers share one work file in the machine's own folder, so each send or receive in a test
// replaces the file before it.
class Sharp750ProgramBase : public Machine750Test
{
protected:
    QString workFile(const char* name = "WORK.ECR") const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    // Receives the allocation table entry by entry, as the register sends it.
    void receiveAllocation(const std::vector<QByteArray>& entries)
    {
        // The allocation program is found by class and cast to the shared base; the assertions
        // leave this helper only, and a test would go on after a failure here.
        auto* alloc = objectCast<tEcrPrgSharpFileAlloc>(m_ecr->FindPrgByClass("tEcrPrgSharp750FileAlloc"));
        ASSERT_NE(alloc, nullptr);
        workfile::write(workFile("ALLOC.ECR"), entries);
        ASSERT_TRUE(alloc->FileToTbl(workFile("ALLOC.ECR")).ok);
    }

    // A failed send is reported here and gives back an empty list, so callers check the number of
    // blocks before they index into it.
    std::vector<QByteArray> send(tEcrPrg& prg)
    {
        const TransferResult result = prg.FileFromTbl(workFile(), true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return result.ok ? workfile::read(workFile()) : std::vector<QByteArray>{};
    }

    void fillManagers(int rows)
    {
        db::Table& table = emptyTable(*program("tEcrPrgSharp750Mngr"));
        for (int n = 1; n <= rows; ++n) {
            table.append();
            table.setValue(QStringLiteral("Manager Code"), n);
            // Four digits that differ from row to row; manager 1 gets 1001, which the framing test
            // looks for in the first record.
            table.setValue(QStringLiteral("Secret Code"), 1000 + n);
            table.post();
        }
        // Closed so that the send or receive under test opens the table itself.
        program("tEcrPrgSharp750Mngr")->CloseTable();
    }

    // No test here expects a message; refusals are read from the transfer result.
    testsupport::ScriptedPrompter m_prompter;
};

} // namespace

// --- The send header ------------------------------------------------------------------------------

TEST_F(Sharp750ProgramBase, BuildsTheSendHeaderFromTheReceivedAllocation)
{
    // Mix and match is file 21 (hex 15): table 3, 200 records, field widths 1, 1, 4, 5 and 5.
    receiveAllocation({allocationBlock(0x15, 3, 200, {1, 1, 4, 5, 5}), allocationBlock(0xAB, 9, 50, {1, 90, 0, 0, 12})});
    const std::vector<QByteArray> blocks = send(*program("tEcrPrgSharp750MixandMtchTbl"));
    ASSERT_FALSE(blocks.empty());
    // After the mark come file 15, table 03 and 00C8 for the 200 records, and later the widths 01
    // 01 04 05 05. The written part is 38 characters long, and zeros fill the header up to 120.
    const QByteArray expected = "/HDR1/" "15" "03" "00C8" "000000" "01" "01" "01010405050000" + QByteArray(120 - 38, '0');
    EXPECT_EQ(blocks.front(), expected);
}

TEST_F(Sharp750ProgramBase, TakesTheMenuTitleWidthFromTheAllocation)
{
    // The title is 12 bytes here. Number and body take 1 + 90 bytes, or 182 characters, and the
    // title adds 24 more.
    receiveAllocation({allocationBlock(0xAB, 9, 50, {1, 90, 0, 0, 12})});
    tEcrPrgSharp750* menu = program("tEcrPrgSharp750PLUMenu");
    const std::vector<QByteArray> blocks = send(*menu);
    ASSERT_EQ(blocks.size(), 2u) << "header and the blank menu";
    // Read after the send, which has taken the title width from the allocation by then.
    EXPECT_EQ(menu->GetPrgRecSize(), 182 + 24);
    // An eight-character head and one record of 206 characters.
    EXPECT_EQ(blocks[1].size(), 8 + 206);
}

TEST_F(Sharp750ProgramBase, RefusesACodeTheAllocationLacks)
{
    // A header of table 0 and no widths is one the register drops: nothing is written. The
    // allocations were saved, so the register has no such file: saving them again would not help.
    receiveAllocation({allocationBlock(0x15, 3, 200, {1, 1, 4, 5, 5})});
    // The allocation received above lists only file 21, so this program finds no row of its own.
    const TransferResult result = program("tEcrPrgSharp750LnkPLUTbl")->FileFromTbl(workFile(), true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("The register has no file allocated for Link PLU Table: the file "
                                           "allocations saved from it have no row for file 18"));
    EXPECT_FALSE(QFile::exists(workFile()));
}

TEST_F(Sharp750ProgramBase, SettingFilesGetTheShortHeaderAndByteOffsets)
{
    tEcrPrgSharp750* ssp = program("tEcrPrgSharp750Ssp");
    db::Table& table = emptyTable(*ssp);
    for (int n = 1; n <= 197; ++n) { // one more than a block holds
        table.append();
        table.setValue(QStringLiteral("Number"), n);
        // The value is kept to two digits, the size of the record; row 197 carries 97, which
        // identifies it in the last block.
        table.setValue(QStringLiteral("SSP"), n % 100);
        table.post();
    }
    ssp->CloseTable();
    const std::vector<QByteArray> blocks = send(*ssp);
    ASSERT_EQ(blocks.size(), 3u);
    // Only ten characters are written before the zeros: there is no table number, record count or
    // width, and no allocation was received for this send.
    EXPECT_EQ(blocks[0], "/HDR1/" "00" "C0" + QByteArray(120 - 10, '0'));
    // A block takes 392 characters, which is 196 records of two characters each. The offset and
    // count here are in bytes, hexadecimal: C4 is 196.
    EXPECT_EQ(blocks[1].left(8), "0000" "C4" "00"); // offset 0, 196 bytes, more to come
    EXPECT_EQ(blocks[1].size(), 8 + 196 * 2);
    EXPECT_EQ(blocks[2], "00C4" "01" "01" "97"); // offset 196, one byte, the last block
}

// A setting file sent from a model that takes 244 characters a block: 121 two-character records a
// block (242 characters), one fewer than a full block of the model. Each block's byte offset is
// what the blocks before it carried.
struct SettingOffsetCase
{
    std::string name;
    // Chosen around multiples of 121, so that the last block is either full or holds a single
    // record.
    int rows;
    std::vector<QByteArray> heads; // offset, byte count, last-block flag of each data block
};

// Found through the argument type, so that a failing case is printed by its name.
void PrintTo(const SettingOffsetCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp750SettingOffsets : public Sharp750ProgramBase, public ::testing::WithParamInterface<SettingOffsetCase>
{
};

TEST_P(Sharp750SettingOffsets, FollowTheBytesSentBefore)
{
    tEcrSharp750 plain;
    tEcrPrgSharp750Ssp ssp;
    // Ties the program to a plain model; the owner decides how many characters fit in a block.
    ssp.SetOwner(&plain);
    db::Table& table = emptyTable(ssp);
    for (int n = 1; n <= GetParam().rows; ++n) {
        table.append();
        table.setValue(QStringLiteral("Number"), n);
        table.setValue(QStringLiteral("SSP"), n % 100);
        table.post();
    }
    ssp.CloseTable();
    const std::vector<QByteArray> blocks = send(ssp);
    // One more than the heads, for the header block that comes first.
    ASSERT_EQ(blocks.size(), GetParam().heads.size() + 1);
    int records = 0;
    for (std::size_t i = 0; i < GetParam().heads.size(); ++i) {
        EXPECT_EQ(blocks[i + 1].left(8), GetParam().heads[i]) << "block " << i + 2;
        // Each record is two characters after the eight of the head. The sum shows that no row is
        // lost or repeated where one block ends and the next begins.
        records += int(blocks[i + 1].size() - 8) / 2;
    }
    EXPECT_EQ(records, GetParam().rows);
}

// 121 is hexadecimal 79. The third block starts at 00F2, which is 242, the bytes of the two blocks
// before it.
INSTANTIATE_TEST_SUITE_P(
    Tables, Sharp750SettingOffsets,
    ::testing::Values(SettingOffsetCase{"OneBlock", 121, {"0000" "79" "01"}},
                      SettingOffsetCase{"TwoBlocks", 122, {"0000" "79" "00", "0079" "01" "01"}},
                      SettingOffsetCase{"ThreeBlocks", 243, {"0000" "79" "00", "0079" "79" "00", "00F2" "01" "01"}}),
    [](const ::testing::TestParamInfo<SettingOffsetCase>& info) { return info.param.name; });

// --- Data blocks ------------------------------------------------------------------------------------

struct FramingCase
{
    std::string name;
    // 0, 39 and 40 rows: nothing to send, exactly one full block, and one record too many for it.
    int rows;
    std::vector<QByteArray> heads; // the head of each data block
};

void PrintTo(const FramingCase& c, std::ostream* os)
{
    *os << c.name;
}

// Unlike setting files, these blocks count whole records, and their offset stays 0000.
class Sharp750Framing : public Sharp750ProgramBase, public ::testing::WithParamInterface<FramingCase>
{
};

// Managers: 6-character records, 39 a block (fewer than the 65 that would fit).
TEST_P(Sharp750Framing, PacksWholeRecordsAndMarksTheLastBlock)
{
    fillManagers(GetParam().rows);
    // Managers are an ordinary file, so without an allocation the send would be refused.
    allocate("tEcrPrgSharp750Mngr");
    const std::vector<QByteArray> blocks = send(*program("tEcrPrgSharp750Mngr"));
    ASSERT_EQ(blocks.size(), GetParam().heads.size() + 1);
    EXPECT_EQ(blocks.front().size(), 120);
    for (std::size_t i = 0; i < GetParam().heads.size(); ++i) {
        EXPECT_EQ(blocks[i + 1].left(8), GetParam().heads[i]) << "data block " << i + 1;
        const int count = blocks[i + 1].mid(4, 2).toInt(nullptr, 16);
        // The count in the head must agree with the length, so a record is never split between
        // blocks.
        EXPECT_EQ(blocks[i + 1].size(), 8 + 6 * count);
    }
    if (GetParam().rows > 0) {
        // Manager code 01 followed by secret code 1001.
        EXPECT_EQ(blocks[1].mid(8, 6), "011001");
    }
}

// Hexadecimal 27 is 39. An empty table gives the header alone, without a data block.
INSTANTIATE_TEST_SUITE_P(Tables, Sharp750Framing,
                         ::testing::Values(FramingCase{"EmptyTable", 0, {}},
                                           FramingCase{"OneFullBlock", 39, {"00002701"}},
                                           FramingCase{"OneMore", 40, {"00002700", "00000101"}}),
                         [](const ::testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

TEST_F(Sharp750ProgramBase, FewerRecordsABlockOnAnotherModel)
{
    // A 750 table sent from a model that is no RAC1A or RAC1B packs 242 characters of records.
    tEcrSharp750 plain;
    tEcrPrgSharp750JobLocTbl jobs;
    jobs.SetOwner(&plain);
    // Integer division: 8 records of 28 characters use 224 of the 242, and the rest stays unused.
    // On the machine's own model 392 / 28 is exactly 14.
    EXPECT_EQ(jobs.RecordsPerSendBlock(), 242 / 28);
    EXPECT_EQ(program("tEcrPrgSharp750JobLocTbl")->RecordsPerSendBlock(), 392 / 28);
}

// --- Receive --------------------------------------------------------------------------------------

TEST_F(Sharp750ProgramBase, ReceivesRecordsInTheRegistersOwnTitleWidth)
{
    tEcrPrgSharp750* menu = program("tEcrPrgSharp750PLUMenu");
    // The register states a 6-byte title; its records are 182 + 12 characters.
    const QByteArray record = "07" + QByteArray(180, '0') + "534F55503100";
    // The allocation block at the head of the received file states the widths, here a title of 6
    // bytes; no allocation has been saved beforehand.
    workfile::write(workFile(), {allocationBlock(0xAB, 9, 1, {1, 90, 0, 0, 6}), dataBlock(record, 1, true)});
    ASSERT_TRUE(menu->FileToTbl(workFile()).ok);
    db::Table& table = menu->OpenTable();
    ASSERT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.value(QStringLiteral("Number")).toInt(), 7);
    // The title arrives as hexadecimal character codes, and the zero byte that pads it is not part
    // of the text.
    EXPECT_EQ(table.value(QStringLiteral("Text")).toString(), QStringLiteral("SOUP1"));
    menu->CloseTable();
}

TEST_F(Sharp750ProgramBase, ABlockOfBrokenRecordsKeepsTheOldRows)
{
    fillManagers(3);
    tEcrPrgSharp750* managers = program("tEcrPrgSharp750Mngr");
    // The widths 1 and 2 make a record of 6 characters, but the block carries 7 for its one
    // record.
    workfile::write(workFile(), {allocationBlock(0x5A, 1, 1, {1, 2}), dataBlock("0112345", 1, true)});
    const TransferResult result = managers->FileToTbl(workFile());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Block Size Mismatch, got: 7"))) << result.error.toStdString();
    // The three rows from before are still there, so a receive that fails does not cost the user
    // the old table.
    EXPECT_EQ(managers->OpenTable().recordCount(), 3);
    managers->CloseTable();
}

TEST_F(Sharp750ProgramBase, AReceiveKeepsWhatOnlyThePcHolds)
{
    tEcrPrgSharp750* groups = program("tEcrPrgSharp750DeptGrp");
    db::Table& table = emptyTable(*groups);
    table.append();
    table.setValue(QStringLiteral("Dept Num"), 9);
    // Longer than the eight characters the register holds. What comes back is "BAKERY F", the
    // beginning of this text, so the PC's full text is kept.
    table.setValue(QStringLiteral("Desc"), QStringLiteral("BAKERY F. BREAD"));
    table.post();
    table.append();
    table.setValue(QStringLiteral("Dept Num"), 4);
    // The register sends "MEATS" for this group, which is not how the PC's text begins, so the
    // received name replaces it.
    table.setValue(QStringLiteral("Desc"), QStringLiteral("MEAT AND POULTRY"));
    table.post();
    // The register keeps eight characters; group 4 was renamed at the register.
    workfile::write(workFile(), {allocationBlock(0xA3, 1, 2, {1, 8}),
                                 dataBlock("09" "42414B4552592046" "04" "4D45415453000000", 2, true)});
    // The same receive again, as the next job of a session: what the PC kept the first time
    // is what it keeps again.
    for (int receive = 1; receive <= 2; ++receive) {
        // The second pass starts from the rows the first one stored, so the long text must survive
        // being merged twice.
        ASSERT_TRUE(groups->FileToTbl(workFile()).ok) << "receive " << receive;
        db::Table& after = groups->OpenTable();
        EXPECT_EQ(after.recordCount(), 2);
        ASSERT_TRUE(after.findKey({9}));
        EXPECT_EQ(after.value(QStringLiteral("Desc")).toString(), QStringLiteral("BAKERY F. BREAD"))
            << "receive " << receive;
        ASSERT_TRUE(after.findKey({4}));
        EXPECT_EQ(after.value(QStringLiteral("Desc")).toString(), QStringLiteral("MEATS"))
            << "receive " << receive;
        groups->CloseTable();
    }
}

// --- New tables -----------------------------------------------------------------------------------

TEST_F(Sharp750ProgramBase, NewTablesStartFromBlankRecords)
{
    db::Table& counts = program("tEcrPrgSharp750ZCounts")->OpenTable();
    ASSERT_EQ(counts.recordCount(), 1);
    // Null and not zero: the row exists, but its counters have no value yet.
    EXPECT_TRUE(counts.field(QStringLiteral("Department Z2")).isNull()) << "counters start blank";
    program("tEcrPrgSharp750ZCounts")->CloseTable();

    db::Table& preset = program("tEcrPrgSharp750Preset")->OpenTable();
    ASSERT_EQ(preset.recordCount(), 1);
    // In a blank record an inverted switch reads as on and a direct one as off, so the two checks
    // together show that both kinds are read the right way round.
    EXPECT_TRUE(preset.value(QStringLiteral("Disc Entry In REG")).toBool()) << "an inverted switch";
    EXPECT_FALSE(preset.value(QStringLiteral("Auto Hourly Report")).toBool()) << "a direct switch";
    EXPECT_EQ(preset.value(QStringLiteral("Reg Code")).toInt(), 0);
    program("tEcrPrgSharp750Preset")->CloseTable();

    db::Table& srv = program("tEcrPrgSharp750Srv")->OpenTable();
    ASSERT_EQ(srv.recordCount(), 1);
    EXPECT_EQ(srv.value(QStringLiteral("GLU PBLU System")).toInt(), 1);
    EXPECT_TRUE(srv.value(QStringLiteral("GLU PBLU Code Entry Compu")).toBool());
    EXPECT_EQ(srv.value(QStringLiteral("SRN Carrier Off Wait")).toInt(), 3);
    EXPECT_TRUE(srv.value(QStringLiteral("Printing Of Date")).toBool());
    program("tEcrPrgSharp750Srv")->CloseTable();

    db::Table& texts = program("tEcrPrgSharp750FunctionText")->OpenTable();
    EXPECT_EQ(texts.recordCount(), 3);
    ASSERT_TRUE(texts.findKey({3}));
    // The label of row 3 is 2, while its text is numbered like the row.
    EXPECT_EQ(texts.value(QStringLiteral("Label")).toInt(), 2);
    EXPECT_EQ(texts.value(QStringLiteral("Text")).toString(), QStringLiteral("Text3"));
    program("tEcrPrgSharp750FunctionText")->CloseTable();

    db::Table& clock = program("tEcrPrgSharp750DateTime")->OpenTable();
    ASSERT_EQ(clock.recordCount(), 1);
    EXPECT_EQ(clock.value(QStringLiteral("Year")).toInt(), 24); // the fake clock's 2024-03-15 09:30
    // 15 March 2024 is a Friday, day 5.
    EXPECT_EQ(clock.value(QStringLiteral("Day of Week")).toInt(), 5);
    // 0 makes a send use the PC clock; Sharp750Refusals sets 1 to send the row itself.
    EXPECT_EQ(clock.value(QStringLiteral("Computer")).toInt(), 0);
    program("tEcrPrgSharp750DateTime")->CloseTable();
}

TEST_F(Sharp750ProgramBase, ADateTimeSendGivesThePcClockUnlessTheRowIsChosen)
{
    tEcrPrgSharp750* clock = program("tEcrPrgSharp750DateTime");
    std::vector<QByteArray> blocks = send(*clock);
    ASSERT_EQ(blocks.size(), 2u);
    // Year, month, day, weekday and time in two digits each: 24 03 15 05 09 30.
    EXPECT_EQ(blocks[1].mid(8), "240315050930");
    m_clock.advanceMs(60'000);
    // The row is unchanged since the first send, so the new minute can only come from reading the
    // clock again.
    blocks = send(*clock);
    EXPECT_EQ(blocks[1].mid(8), "240315050931");
}

// --- Values the register cannot hold (sent nothing, named) ---------------------------------------

struct RefusalCase
{
    std::string name;
    const char* className;
    // The column that gets the bad value; the other columns keep what the new table or appended
    // row gave them.
    const char* field;
    // A variant, because the cases hold whole numbers as well as a price.
    QVariant value;
    const char* text;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp750Refusals : public Sharp750ProgramBase, public ::testing::WithParamInterface<RefusalCase>
{
};

// Puts one bad value into a row, sends the table and expects the field's name and range in the
// error and no work file.
TEST_P(Sharp750Refusals, FailTheSendWithTheFieldsRange)
{
    const RefusalCase& c = GetParam();
    tEcrPrgSharp750* prg = program(c.className);
    db::Table& table = prg->OpenTable();
    // A table that opens with a row has that row edited; an empty one gets a new row.
    if (table.isEmpty())
        table.append();
    else
        table.edit();
    // Only a table with this column is affected. Without the 1 the PC clock would be sent, and the
    // bad minute or month would never be looked at.
    if (table.fieldIndex(QStringLiteral("Computer")) >= 0)
        table.setValue(QStringLiteral("Computer"), 1); // send the row's date and time
    table.setValue(QString::fromLatin1(c.field), c.value);
    table.post();
    prg->CloseTable();
    // Done before the send, so that the refusal is about the value and not about a missing
    // allocation.
    allocate(c.className);
    const TransferResult result = prg->FileFromTbl(workFile(), true);
    EXPECT_FALSE(result.ok);
    // The whole message is compared, so its wording and the decimals of a price range are fixed by
    // the cases.
    EXPECT_EQ(result.error, QString::fromLatin1(c.text));
    EXPECT_FALSE(QFile::exists(workFile()));
}

// Each value lies outside its field's range, and the month case also shows a lower limit of 1. For
// a key number 65535 fits four hexadecimal digits as FFFF but is still refused; 65534 is the
// highest allowed.
INSTANTIATE_TEST_SUITE_P(
    Tables, Sharp750Refusals,
    ::testing::Values(
        RefusalCase{"MinuteOutOfRange", "tEcrPrgSharp750DateTime", "Minute", 75,
                    "Value for Minute must be between 0 and 59."},
        RefusalCase{"CounterOfFiveDigits", "tEcrPrgSharp750ZCounts", "Server", 12345,
                    "Value for Server must be between 0 and 9999."},
        RefusalCase{"MonthThirteen", "tEcrPrgSharp750DateTime", "Month", 13, "Value for Month must be between 1 and 12."},
        RefusalCase{"PriceTooLarge", "tEcrPrgSharp750MixandMtchTbl", "Price", 1234567.0,
                    "Value for Price must be between 0.00 and 999999.99."},
        RefusalCase{"KeyNumberFFFF", "tEcrPrgSharp750AutoKey", "SKSN 03", 65535,
                    "Value for SKSN 03 must be between 0 and 65534."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });
