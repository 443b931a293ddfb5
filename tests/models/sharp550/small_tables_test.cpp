// The 550's smaller tables: the auto keys, logo and transaction texts on the unit stream (units
// that run on from one block into the next), the kitchen printer's flags, the clock built at send
// time, the preset with its reserved characters, and the secret code.
#include "models/sharp550/small_tables.h"

#include "platform/db/table.h"
#include "tests/models/sharp550/machine_550.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using T550 = sim::Sharp550Tables;

// Runs the programs without a line, through block files: serveStream imports a run of characters,
// and dataOf takes the data out of the blocks of a send. The table helpers open the program's
// table and close it again before they return, so a test can import or send between any two of
// them.
class Sharp550SmallTables : public Sharp550Machine
{
protected:
    // The blocks of a register file held as one run of characters.
    void serveStream(const char* className, const QByteArray& text)
    {
        // The stream is stored and cut into blocks under the program's own code, so the file
        // carries the code of the program that imports it.
        const qint32 code = program(className).GetPrgCode();
        T550 tables;
        tables.setStream(code, text);
        workfile::write(workFile("RCV.ECR"), storedBlocks(tables.tableBlocks(code)));
        const TransferResult result = program(className).FileToTbl(workFile("RCV.ECR"));
        // A failed ASSERT leaves this helper alone, not the test that called it; the test goes on
        // with whatever the table holds.
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    // The data of a send: its blocks after the header, each past its 8-character head.
    static QByteArray dataOf(const std::vector<QByteArray>& blocks)
    {
        // Counting starts at 1 to pass over the header, so a send of a header alone gives empty
        // data.
        QByteArray data;
        for (std::size_t i = 1; i < blocks.size(); ++i)
            data += blocks[i].mid(8);
        return data;
    }
    // Appends a row on each call and never looks for an existing one. Fields not named in values
    // are left as the new row has them.
    void setRow(const char* className, const std::vector<std::pair<const char*, QVariant>>& values)
    {
        tEcrPrg& prg = program(className);
        db::Table& table = prg.OpenTable();
        table.append();
        for (const auto& [field, value] : values)
            table.setValue(QString::fromLatin1(field), value);
        table.post();
        prg.CloseTable();
    }
    // Rows count from 1 in the table's order. If there are fewer, the result is an invalid
    // QVariant, which converts to 0, false or an empty string, so an expected 0 or false does not
    // prove that the row exists.
    QVariant valueOf(const char* className, const char* field, int row = 1)
    {
        tEcrPrg& prg = program(className);
        db::Table& table = prg.OpenTable();
        QVariant value;
        bool at = table.first();
        for (int n = 1; at && n < row; ++n)
            at = table.next();
        if (at)
            value = table.value(QString::fromLatin1(field));
        prg.CloseTable();
        return value;
    }
    int rowsOf(const char* className)
    {
        tEcrPrg& prg = program(className);
        int rows = 0;
        db::Table& table = prg.OpenTable();
        for (bool more = table.first(); more; more = table.next())
            ++rows;
        prg.CloseTable();
        return rows;
    }
};

// Auto-key sequence n: key k holds n x 100 + k.
QByteArray autoKeys550(int sequences)
{
    QByteArray text;
    for (int n = 1; n <= sequences; ++n)
        for (int k = 1; k <= 25; ++k)
            text += QByteArray::number(n * 100 + k).rightJustified(4, '0');
    return text;
}

} // namespace

TEST_F(Sharp550SmallTables, AutoKeysAreSentAsFourDigitsAKeyAndAUnitRunsOnIntoTheNextBlock)
{
    // Only two of 25 keys are set; the others go out as "0000". The unit stays 100 characters, 50
    // bytes or hex 32, of which the last 92 are zeros.
    setRow("tEcrPrgSharp550AutoKey", {{"Number", 1}, {"Key 1", 12}, {"Key 2", 345}});
    std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550AutoKey");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], QByteArray("/HDR1/"
                                    "00"
                                    "D4")
                             .leftJustified(56, '0'));
    EXPECT_EQ(blocks[1], "0000"
                         "32"
                         "01"
                         "0012"
                         "0345" +
                             QByteArray(92, '0'));

    // Three sequences: 242 characters hold two and 42 characters of the third.
    serveStream("tEcrPrgSharp550AutoKey", autoKeys550(3));
    // The cut at 242 falls inside key 11 of the third sequence: 42 characters are ten whole keys
    // and two digits. Three rows also mean that the row set above is not left over as a fourth.
    ASSERT_EQ(rowsOf("tEcrPrgSharp550AutoKey"), 3);
    EXPECT_EQ(valueOf("tEcrPrgSharp550AutoKey", "Number", 3).toInt(), 3);
    EXPECT_EQ(valueOf("tEcrPrgSharp550AutoKey", "Key 25", 3).toInt(), 325);
    blocks = sendBlocks("tEcrPrgSharp550AutoKey");
    ASSERT_EQ(blocks.size(), 3u);
    // A block's head is the offset in bytes, the length in bytes and a flag that is 01 on the last
    // block. Hex 79 is 121 bytes, or 242 characters; the second block starts there and brings hex
    // 1D, 29 bytes or 58 characters, which makes 300.
    EXPECT_EQ(blocks[1].left(8), QByteArray("0000"
                                            "79"
                                            "00"));
    EXPECT_EQ(blocks[2].left(8), QByteArray("0079"
                                            "1D"
                                            "01"));
    EXPECT_EQ(dataOf(blocks), autoKeys550(3));
}

TEST_F(Sharp550SmallTables, AnAutoKeyTheRegisterCannotHoldIsRefused)
{
    // Five digits do not fit the four a key has. The send is refused as a whole, without even a
    // header, rather than cutting the number.
    setRow("tEcrPrgSharp550AutoKey", {{"Number", 1}, {"Key 1", 12345}});
    TransferResult result;
    EXPECT_TRUE(sendBlocks("tEcrPrgSharp550AutoKey", &result).empty());
    EXPECT_FALSE(result.ok);
}

TEST_F(Sharp550SmallTables, TheLogoGoesInTwoBlocksAndItsHeaderEvenWhenEmpty)
{
    const QByteArray header = QByteArray("/HDR1/"
                                         "00"
                                         "D2")
                                  .leftJustified(56, '0');
    // An empty logo still gives a successful list of one block, unlike the tables in the last
    // test, whose empty send gives none.
    EXPECT_EQ(sendBlocks("tEcrPrgSharp550Logo"), std::vector<QByteArray>{header});

    setRow("tEcrPrgSharp550Logo",
           {{"Logo 1", QStringLiteral("ABC")}, {"Logo 6", QStringLiteral("THANK YOU")}});
    const std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550Logo");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1].left(8), QByteArray("0000"
                                            "79"
                                            "00"));
    // The second block starts at byte 121 and holds five bytes, the last 10 of the 252 characters.
    EXPECT_EQ(blocks[2].left(8), QByteArray("0079"
                                            "05"
                                            "01"));
    const QByteArray logo = dataOf(blocks);
    ASSERT_EQ(logo.size(), 252);
    // A line is 42 characters: six for "ABC" and 36 zeros. Read back below, the text comes without
    // that padding.
    EXPECT_EQ(logo.left(42), "414243" + QByteArray(36, '0'));

    serveStream("tEcrPrgSharp550Logo", logo);
    EXPECT_EQ(rowsOf("tEcrPrgSharp550Logo"), 1);
    EXPECT_EQ(valueOf("tEcrPrgSharp550Logo", "Logo 1").toString(), QStringLiteral("ABC"));
    EXPECT_EQ(valueOf("tEcrPrgSharp550Logo", "Logo 6").toString(), QStringLiteral("THANK YOU"));
}

TEST_F(Sharp550SmallTables, TheSixteenthTransactionTextAcrossTwoBlocksIsOneRow)
{
    // Text 16 starts at character 240, and the first block ends at 242. Its first letter, "54", is
    // thus in one block and the rest in the next; an import that began a new unit with each block
    // would break it.
    QByteArray texts;
    for (int n = 1; n <= 16; ++n)
        texts += QByteArray("TEXT" + QByteArray::number(n)).toHex().toUpper().leftJustified(16, '0');
    serveStream("tEcrPrgSharp550TransText", texts);
    ASSERT_EQ(rowsOf("tEcrPrgSharp550TransText"), 16);
    EXPECT_EQ(valueOf("tEcrPrgSharp550TransText", "Number", 16).toInt(), 16);
    EXPECT_EQ(valueOf("tEcrPrgSharp550TransText", "Text", 16).toString(), QStringLiteral("TEXT16"));
    EXPECT_EQ(dataOf(sendBlocks("tEcrPrgSharp550TransText")), texts);
}

TEST_F(Sharp550SmallTables, KitchenPrinterFlagsAreOhOneOrOhOh)
{
    setRow("tEcrPrgSharp550KPPreset", {{"Baud Rate", 5},
                                       {"Exists", true},
                                       {"Skip Code", false},
                                       {"Skip Price", true},
                                       {"Skip Amount", false}});
    const std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550KPPreset");
    ASSERT_EQ(blocks.size(), 2u);
    // After the head come five bytes, the baud rate and the four flags in the order of the fields
    // above: 05, 01, 00, 01, 00.
    EXPECT_EQ(blocks[1], QByteArray("0000"
                                    "05"
                                    "01"
                                    "05"
                                    "01"
                                    "00"
                                    "01"
                                    "00"));
    // The literals are not split by field. The bytes are 03 for the baud rate, 02 for Exists, 01
    // for Skip Code, 11 for Skip Price and 00 for Skip Amount; just 01 reads as true, so 02 and 11
    // both come out false.
    serve("tEcrPrgSharp550KPPreset", {"0302"
                                      "01"
                                      "11"
                                      "00"});
    EXPECT_EQ(valueOf("tEcrPrgSharp550KPPreset", "Baud Rate").toInt(), 3);
    EXPECT_FALSE(valueOf("tEcrPrgSharp550KPPreset", "Exists").toBool()) << "02 is no 01";
    EXPECT_TRUE(valueOf("tEcrPrgSharp550KPPreset", "Skip Code").toBool());
    EXPECT_FALSE(valueOf("tEcrPrgSharp550KPPreset", "Skip Price").toBool());
}

TEST_F(Sharp550SmallTables, TheClockIsTheComputersAtSendTimeUnlessTheRowIsChosen)
{
    // The clock must be set before the table is first opened, since a new table takes its row from
    // it.
    m_clock.setNow(QDateTime(QDate(2026, 3, 14), QTime(9, 5)));
    tEcrPrg& prg = program("tEcrPrgSharp550DateTime");
    EXPECT_EQ(valueOf("tEcrPrgSharp550DateTime", "Year").toInt(), 26)
        << "a new table holds the year less 2000";
    EXPECT_EQ(valueOf("tEcrPrgSharp550DateTime", "Computer").toInt(), 0);
    // Moving the clock away from the row's date makes the two sources differ, so the block shows
    // which one was used.
    m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(14, 30)));
    std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550DateTime");
    ASSERT_EQ(blocks.size(), 2u);
    // Year, month and day, then 02, then hour and minute. The 02 agrees with the weekday, a
    // Tuesday counted from Monday as 1; the row's date further down is a Saturday and has 06.
    EXPECT_EQ(blocks[1].mid(8), QByteArray("261215021430")) << "the clock when the block was built";

    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    table.edit();
    // With Computer at 1 the row's own values are sent, still those of 14 March 09:05, although
    // the clock now says December.
    table.setValue(QStringLiteral("Computer"), 1);
    table.post();
    prg.CloseTable();
    blocks = sendBlocks("tEcrPrgSharp550DateTime");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].mid(8), QByteArray("260314060905")) << "the row's date and time";
}

TEST_F(Sharp550SmallTables, PresetOneKeepsItsOptionsAndSendsItsReservedDigitsAsZero)
{
    // The "9999" after the seven options stands in the reserved place, so that an import which
    // kept it would show up in the send.
    const QByteArray record = "01"
                              "02"
                              "03"
                              "04"
                              "05"
                              "06"
                              "07"
                              "9999"
                              "02"
                              "03"
                              "1234"
                              "2345"
                              "3456"
                              "0120"
                              "01"
                              "09";
    serve("tEcrPrgSharp550Preset1", {record});
    EXPECT_EQ(valueOf("tEcrPrgSharp550Preset1", "Till Timer").toInt(), 120);
    EXPECT_EQ(valueOf("tEcrPrgSharp550Preset1", "Option 7").toInt(), 7);
    const std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550Preset1");
    ASSERT_EQ(blocks.size(), 2u);
    QByteArray expected = record;
    // Seven options of two digits take characters 0 to 13, so the reserved four start at 14. The
    // record stays 42 characters, the 21 bytes that the head gives as hex 15.
    expected.replace(14, 4, "0000");
    EXPECT_EQ(blocks[1], "0000"
                         "15"
                         "01" +
                             expected);

    serve("tEcrPrgSharp550PGM2Code", {"4321"});
    EXPECT_EQ(valueOf("tEcrPrgSharp550PGM2Code", "Code").toInt(), 4321);
    // The single data block is the last one; its four digits are two bytes, hence the "02".
    EXPECT_EQ(sendBlocks("tEcrPrgSharp550PGM2Code").back(), QByteArray("0000"
                                                                       "02"
                                                                       "01"
                                                                       "4321"));
}

TEST_F(Sharp550SmallTables, NewTablesAreEmptyAndAreNotSent)
{
    // The logo and the clock are left out on purpose of the rule: an empty logo is sent as a
    // header, and a new clock table already has a row.
    for (const char* cls : {"tEcrPrgSharp550Preset1", "tEcrPrgSharp550PGM2Code", "tEcrPrgSharp550KPPreset",
                            "tEcrPrgSharp550TransText", "tEcrPrgSharp550AutoKey"}) {
        SCOPED_TRACE(cls);
        EXPECT_EQ(rowsOf(cls), 0);
        TransferResult result;
        EXPECT_TRUE(sendBlocks(cls, &result).empty());
        EXPECT_FALSE(result.ok);
        // Compares the message's text, so a change of its wording must be made here too.
        EXPECT_TRUE(result.error.contains(QStringLiteral("The table is empty; nothing to send")))
            << result.error.toStdString();
    }
}
