// The 550's setting tables the link and the reports read: grand totals and Z counters (received,
// never sent), the S-mode options (numbered 901 on over the blocks, three- and four-bit
// parameters, bit 7 sent as 0, a value the bits cannot hold refused), the in-line preset
// (received only) and the PC's own broadcast switch.
#include "models/sharp550/counter_tables.h"
#include "models/sharp550/inline_tables.h"

#include "platform/db/table.h"
#include "tests/models/sharp550/machine_550.h"

#include <gtest/gtest.h>

namespace {

using T550 = sim::Sharp550Tables;

// Helpers over the program's own table. Each one opens it, does its work and closes it again, so a
// test can mix them freely with serve and sendBlocks.
class Sharp550Tables : public Sharp550Machine
{
protected:
    // The field of the table's first row (of its row whose "Number" is `number`).
    QVariant valueOf(const char* className, const char* field, int number = 0)
    {
        tEcrPrg& prg = program(className);
        db::Table& table = prg.OpenTable();
        QVariant value;
        // Number 0 stands for "the first row", which suits the one-row tables. When no row is
        // found the QVariant stays invalid and reads as 0, false or an empty string, so
        // expectations of 0 or false lean on rowsOf to show that the row exists.
        if (number == 0 ? table.first() : table.findKey({number}))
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
    void setValue(const char* className, int number, const char* field, const QVariant& value)
    {
        tEcrPrg& prg = program(className);
        db::Table& table = prg.OpenTable();
        // ASSERT_TRUE returns from the enclosing function, which is why this helper has to be
        // void.
        ASSERT_TRUE(table.findKey({number}));
        table.edit();
        table.setValue(QString::fromLatin1(field), value);
        table.post();
        prg.CloseTable();
    }
};

} // namespace

TEST_F(Sharp550Tables, TheGrandTotalsAndCountersAreReceivedAndNeverSent)
{
    struct Case
    {
        const char* cls;
        qint32 code;
        qint32 recordSize;
        qint32 perBlock;
    };
    // Both block sizes come to 224 characters: 4 records of 56, or 7 of 32.
    for (const Case& c :
         {Case{"tEcrPrgSharp550CurrentGT", 196, 56, 4}, Case{"tEcrPrgSharp550ConsolidationGT", 198, 56, 4},
          Case{"tEcrPrgSharp550CurrentZ", 200, 32, 7}}) {
        SCOPED_TRACE(c.cls);
        const tEcrPrg& prg = program(c.cls);
        EXPECT_EQ(prg.GetPrgCode(), c.code);
        EXPECT_EQ(prg.GetPrgRecSize(), c.recordSize);
        EXPECT_EQ(prg.GetMaxRecsInBlk(), c.perBlock);
        // 6 is 2 + 4: 2 alone is what the received-only in-line preset has, 4 alone what the
        // edited-only broadcast switch has. Bit 1, the sending one, is missing.
        EXPECT_EQ(prg.PrgCapSet(), tEcrPrgCapSet::fromBits(6)) << "saved and edited, never sent";
    }
    EXPECT_EQ(program("tEcrPrgSharp550CurrentGT").PrgName(), QStringLiteral("Current GT"));
    EXPECT_EQ(program("tEcrPrgSharp550ConsolidationGT").PrgName(), QStringLiteral("Consolidation GT"));
    EXPECT_EQ(program("tEcrPrgSharp550CurrentZ").PrgName(), QStringLiteral("Current Z Counter"));
}

TEST_F(Sharp550Tables, GrandTotalsAreSignedHundredths)
{
    // The four numbers fill GT 1, GT 2, GT 3 and Train GT in that order; 1234 is read as 12.34.
    serve("tEcrPrgSharp550CurrentGT", {T550::grandTotals550({1234, -1234, 0, 99})});
    EXPECT_DOUBLE_EQ(valueOf("tEcrPrgSharp550CurrentGT", "GT 1").toDouble(), 12.34);
    EXPECT_DOUBLE_EQ(valueOf("tEcrPrgSharp550CurrentGT", "GT 2").toDouble(), -12.34);
    EXPECT_DOUBLE_EQ(valueOf("tEcrPrgSharp550CurrentGT", "GT 3").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(valueOf("tEcrPrgSharp550CurrentGT", "Train GT").toDouble(), 0.99);
    // -5 becomes -0.05: the sign has to survive although the whole part is zero.
    serve("tEcrPrgSharp550ConsolidationGT", {T550::grandTotals550({-5, 6, 7, 8})});
    EXPECT_DOUBLE_EQ(valueOf("tEcrPrgSharp550ConsolidationGT", "GT 1").toDouble(), -0.05);
    EXPECT_EQ(rowsOf("tEcrPrgSharp550ConsolidationGT"), 1);
}

TEST_F(Sharp550Tables, ZCountersAreFourDigitsEach)
{
    // Eight counters of four digits make the 32 characters of the record; 9999 is the most one can
    // hold. All eight values differ, so two swapped fields would show.
    serve("tEcrPrgSharp550CurrentZ", {T550::zCounters550({1, 2, 12, 4, 5, 6, 7, 9999})});
    const std::pair<const char*, int> expected[] = {
        {"General Z1", 1}, {"Consol Z1", 2},  {"Hourly Z1", 12}, {"PLU Z1", 4},
        {"Cashier Z1", 5}, {"General Z2", 6}, {"Consol Z2", 7},  {"Daily Net Z2", 9999}};
    for (const auto& [field, value] : expected)
        EXPECT_EQ(valueOf("tEcrPrgSharp550CurrentZ", field).toInt(), value) << field;
}

TEST_F(Sharp550Tables, SModeOptionsReadTheirBitGroupsAndNumberThemselves)
{
    std::vector<QByteArray> records = T550::sModeOptions550(true);
    // DF is 1101 1111: without bit 7 the upper three bits give 5 and the lower four give 15. 3F
    // gives 3 and 15 in the same way.
    records[2] = "DF3F";
    serve("tEcrPrgSharp550SModeOptions", records);
    EXPECT_EQ(rowsOf("tEcrPrgSharp550SModeOptions"), 4);
    struct Case
    {
        int number;
        int p1, p2, p3, p4;
    };
    // 57: 5 and 7; 10: in-line; DF: bit 7 ignored; 3F: 3 and 15.
    for (const Case& c :
         {Case{901, 5, 7, 0, 0}, Case{902, 1, 0, 0, 0}, Case{903, 5, 15, 3, 15}, Case{904, 0, 0, 0, 0}}) {
        // The four characters of a record hold no number; 901 to 904 come from the record's
        // position alone.
        SCOPED_TRACE(c.number);
        EXPECT_EQ(valueOf("tEcrPrgSharp550SModeOptions", "Param 1", c.number).toInt(), c.p1);
        EXPECT_EQ(valueOf("tEcrPrgSharp550SModeOptions", "Param 2", c.number).toInt(), c.p2);
        EXPECT_EQ(valueOf("tEcrPrgSharp550SModeOptions", "Param 3", c.number).toInt(), c.p3);
        EXPECT_EQ(valueOf("tEcrPrgSharp550SModeOptions", "Param 4", c.number).toInt(), c.p4);
    }
    // Sent back: the same records, but bit 7 always 0.
    const std::vector<QByteArray> sent = sendBlocks("tEcrPrgSharp550SModeOptions");
    // One header block and one data block.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], QByteArray("/HDR1/"
                                  "00"
                                  "C1")
                           .leftJustified(56, '0'));
    // The data block opens with offset 0000, the length 08 and 01 for the last block. The length
    // counts bytes: four records of four hex characters are 16 characters, so 8 bytes. The third
    // record went in as DF3F and leaves as 5F3F.
    EXPECT_EQ(sent[1], QByteArray("0000"
                                  "08"
                                  "01"
                                  "5700"
                                  "1000"
                                  "5F3F"
                                  "0000"));
}

TEST_F(Sharp550Tables, SModeOptionsNumberOnAcrossBlocks)
{
    // 61 records: the register sends 60 a block.
    std::vector<QByteArray> records(61, "0000");
    // The 61st record is the first of the second block. Its number must go on from the block
    // before, 901 + 60 = 961, and not start at 901 again; 12 then reads as 1 and 2.
    records.back() = "1200";
    serve("tEcrPrgSharp550SModeOptions", records);
    EXPECT_EQ(rowsOf("tEcrPrgSharp550SModeOptions"), 61);
    EXPECT_EQ(valueOf("tEcrPrgSharp550SModeOptions", "Param 1", 961).toInt(), 1);
    EXPECT_EQ(valueOf("tEcrPrgSharp550SModeOptions", "Param 2", 961).toInt(), 2);
}

TEST_F(Sharp550Tables, AParameterItsBitsCannotHoldIsRefusedAndNothingIsSent)
{
    serve("tEcrPrgSharp550SModeOptions", T550::sModeOptions550(false));
    struct Case
    {
        const char* field;
        int value;
    };
    // Params 1 and 3 have three bits (0 to 7), Params 2 and 4 have four (0 to 15). Masking instead
    // of refusing would send a wrong option unnoticed: 9 would become 1, and 16 would become 0.
    for (const Case& c : {Case{"Param 1", 9}, Case{"Param 2", 16}, Case{"Param 3", 8}, Case{"Param 4", -1}}) {
        SCOPED_TRACE(c.field);
        // Received anew for each case; otherwise the value refused in the case before would still
        // be in the row and could cause this refusal.
        serve("tEcrPrgSharp550SModeOptions", T550::sModeOptions550(false));
        setValue("tEcrPrgSharp550SModeOptions", 903, c.field, c.value);
        TransferResult result;
        // Both sides of a refusal are checked: no block comes out, and the result carries the
        // conversion error.
        EXPECT_TRUE(sendBlocks("tEcrPrgSharp550SModeOptions", &result).empty());
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(QStringLiteral("Got Exception Converting Data, Aborting")))
            << result.error.toStdString();
    }
}

TEST_F(Sharp550Tables, TheInlinePresetIsReceivedOnly)
{
    const tEcrPrg& prg = program("tEcrPrgSharp550InlinePreset");
    EXPECT_EQ(prg.GetPrgCode(), 240);
    EXPECT_EQ(prg.PrgCapSet(), tEcrPrgCapSet::fromBits(2));
    // Two register numbers are given; the remaining positions come as six zeros and are stored as
    // such. The numbers are compared as text, because their leading zeros belong to them.
    serve("tEcrPrgSharp550InlinePreset", {T550::inlinePreset550({"000123", "000102"})});
    EXPECT_EQ(rowsOf("tEcrPrgSharp550InlinePreset"), 1);
    EXPECT_EQ(valueOf("tEcrPrgSharp550InlinePreset", "Self Num").toInt(), 1);
    EXPECT_EQ(valueOf("tEcrPrgSharp550InlinePreset", "Master Num").toInt(), 2);
    EXPECT_TRUE(valueOf("tEcrPrgSharp550InlinePreset", "Manager Retry").toBool());
    EXPECT_FALSE(valueOf("tEcrPrgSharp550InlinePreset", "Exec End Flag").toBool());
    EXPECT_EQ(valueOf("tEcrPrgSharp550InlinePreset", "Register 1").toString(), QStringLiteral("000123"));
    EXPECT_EQ(valueOf("tEcrPrgSharp550InlinePreset", "Register 2").toString(), QStringLiteral("000102"));
    EXPECT_EQ(valueOf("tEcrPrgSharp550InlinePreset", "Register 3").toString(), QStringLiteral("000000"))
        << "an empty position";
    EXPECT_EQ(valueOf("tEcrPrgSharp550InlinePreset", "Terminal 2").toInt(), 2);
    EXPECT_EQ(valueOf("tEcrPrgSharp550InlinePreset", "Terminal 16").toInt(), 0);
}

TEST_F(Sharp550Tables, AnInlinePresetFlagIsOnlyTrueAsOhOne)
{
    // 11 has its lowest bit set and still reads as false, so the whole pair is compared with 01
    // and no single bit is tested. 02 shows that not every non-zero value counts as true.
    for (const char* digits : {"00", "02", "11"}) {
        SCOPED_TRACE(digits);
        QByteArray record = T550::inlinePreset550({});
        // Characters 4 and 5, the record's third byte, hold Manager Retry.
        record.replace(4, 2, digits);
        serve("tEcrPrgSharp550InlinePreset", {record});
        EXPECT_FALSE(valueOf("tEcrPrgSharp550InlinePreset", "Manager Retry").toBool());
    }
}

TEST_F(Sharp550Tables, TheBroadcastSwitchIsThePCsOwn)
{
    const tEcrPrg& prg = program("tEcrPrgSharp550InlineBroadcast");
    EXPECT_EQ(prg.PrgName(), QStringLiteral("Inline Broadcast"));
    EXPECT_EQ(prg.GetPrgCode(), 0);
    EXPECT_EQ(prg.PrgCapSet(), tEcrPrgCapSet::fromBits(4)) << "edited only";
    // Nothing has been served here: the single row comes with the table when it is first opened,
    // so the switch can be edited without any transfer.
    EXPECT_EQ(rowsOf("tEcrPrgSharp550InlineBroadcast"), 1);
    EXPECT_FALSE(valueOf("tEcrPrgSharp550InlineBroadcast", "Broadcast").toBool())
        << "a new table: no broadcast";
}
