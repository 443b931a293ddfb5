// The 770's combo-meal and ingredient tables: their constants, the combo record's bytes, and the
// ingredient record sized from the register's allocation the same way both ways.
#include "models/sharp770/combo_ingredient_tables.h"

#include "core/model/work_file.h"
#include "tests/models/sharp770/record_table_fixture.h"
#include "tests/sim/sharp770_staff_gt_tables.h"

#include <QDir>

using settingrecord::receive;
using settingrecord::send;
using sim::Sharp770StaffGtRecords;

// The class can be reached by name but is missing from the model's list of programs. Counting
// instead of searching also catches the ingredient table being listed twice.
TEST_F(Sharp770RecordTables, ComboMealStatesItsConstantsAndIsInNoList)
{
    tEcrPrgSharp750& prg = program("tEcrPrgSharp770ComboMealTbl");
    EXPECT_EQ(prg.GetPrgCode(), 172);
    EXPECT_EQ(prg.GetPrgName(), s("Combo Meal Table"));
    EXPECT_EQ(prg.GetPrgRjeCode(), QByteArray("4228"));
    EXPECT_EQ(prg.GetPrgRecSize(), 180);
    EXPECT_EQ(prg.GetMaxRecsInBlk(), 5);
    EXPECT_EQ(prg.GetPrgCapSet().bits(), 7);
    EXPECT_TRUE(prg.HdrIncludesField20());
    EXPECT_EQ(prg.GetDetailForm(), s("TFrmEcrPrgSharp770Combo"));
    EXPECT_EQ(prg.GetGrdRptForm(), s("TFrmEcrPrgSharp3300ComboMealTblQr"));
    const std::vector<QByteArray>& listed = sharp770::ProgramClassNames();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), QByteArray("tEcrPrgSharp770ComboMealTbl")), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), QByteArray("tEcrPrgSharp770Ingrdnt")), 1);
}

TEST_F(Sharp770RecordTables, ComboMealRecordBytes)
{
    tEcrPrgSharp750& prg = program("tEcrPrgSharp770ComboMealTbl");
    // A new table holds one row from a blank record.
    db::Table& fresh = prg.OpenTable();
    // The checks that follow read this one row, so the test stops here if a new table does not
    // hold it.
    ASSERT_EQ(fresh.recordCount(), 1);
    ASSERT_TRUE(fresh.first());
    EXPECT_EQ(fresh.value(s("Price 09")).toDouble(), 0.0);
    EXPECT_FALSE(fresh.value(s("Modified")).toBool());
    EXPECT_EQ(fresh.value(s("Text")).toString(), QString());
    prg.CloseTable();

    db::Table& table = receive(prg, Sharp770StaffGtRecords::comboMeal(2));
    EXPECT_EQ(table.value(s("Table Number")).toInt(), 2);
    EXPECT_EQ(table.value(s("Cond. Tbl Num")).toInt(), 4);
    EXPECT_TRUE(table.value(s("Cond. Entry To Menu Item")).toBool());
    EXPECT_EQ(table.value(s("Kp. No 1")).toInt(), 2);
    EXPECT_EQ(table.value(s("Kp. No 2")).toInt(), 5);
    EXPECT_EQ(table.value(s("Kp. No 3")).toInt(), 3);
    EXPECT_TRUE(table.value(s("Chit Receipt")).toBool());
    EXPECT_TRUE(table.value(s("Modified")).toBool());
    EXPECT_EQ(table.value(s("IRC Cntrl Char")).toInt(), 0x21);
    EXPECT_EQ(table.value(s("PLU 09")).toInt(), 29);
    EXPECT_DOUBLE_EQ(table.value(s("Price 03")).toDouble(), 3.01);
    EXPECT_EQ(table.value(s("Text")).toString(), s("COMBO2"));
    EXPECT_EQ(table.value(s("KP Text")).toString(), s("KITCHEN2"));

    table.edit();
    table.setValue(s("Price 03"), 12.34);
    table.setValue(s("Kp. No 1"), 2);
    table.setValue(s("Kp. No 2"), 5);
    table.post();
    QByteArray sent = send(prg, table, true);
    // The nine prices take six digits each from position 70, in hundredths. Price 03 comes after
    // two of them, at 70 + 12 = 82, and 12.34 is sent as 001234. The last price ends at 70 + 54 =
    // 124, where the text starts.
    EXPECT_EQ(sent.mid(70 + 12, 6), QByteArray("001234"));
    // Two printer numbers share these two characters, one hexadecimal digit each: 2 and 5 give 25.
    EXPECT_EQ(sent.mid(8, 2), QByteArray("25"));
    EXPECT_EQ(sent.mid(12, 2), QByteArray("0E"));

    // The kitchen text is edited at the register's twelve characters; a short title is padded.
    EXPECT_EQ(prg.GetFieldEditLength(s("KP Text")), 12);
    table.edit();
    table.setValue(s("Text"), s("AB"));
    table.post();
    // The text is sent as two hexadecimal digits a character, so AB is 4142. The field has 32
    // digits for 16 characters, and the rest is filled with zero bytes, not blanks.
    EXPECT_EQ(send(prg, table).mid(124, 32), QByteArray("4142") + QByteArray(28, '0'));

    // A printer number beyond its four bits is refused.
    table.edit();
    // Four bits hold 0 to 15. The table itself accepts 16; the number is refused only when the
    // record is built, by an exception, so a caller of send has to expect one.
    table.setValue(s("Kp. No 3"), 16);
    table.post();
    EXPECT_THROW(send(prg, table), EValueOutOfRange);
    prg.CloseTable();
}

TEST_F(Sharp770RecordTables, IngredientRecordFollowsTheAllocationBothWays)
{
    tEcrPrgSharp750& prg = program("tEcrPrgSharp770Ingrdnt");
    EXPECT_EQ(prg.GetPrgCode(), 23);
    EXPECT_EQ(prg.GetPrgName(), s("Ingredient"));
    EXPECT_EQ(prg.GetPrgRjeCode(), QByteArray("4227"));
    EXPECT_EQ(prg.GetPrgCapSet().bits(), 7);
    EXPECT_EQ(prg.GetDetailForm(), s("TFrmEcrPrgSharp750Ingrdnt"));
    EXPECT_EQ(prg.GetGrdRptForm(), s("TfrmEcrPrgSharp750IngrdntQr"));
    EXPECT_TRUE(prg.RecordSizeFollowsAllocation());

    struct Sized
    {
        int stock;
        int own;
        int size;
        int perBlock;
    };
    // The fixed fields take 4 + 6 + 16 = 26 characters. A stock field of 8 adds 8 and the further
    // field its own 16, which gives 34 and 50; a stock length of 4 adds nothing. Blocks stay below
    // 1000 characters: 38 x 26 = 988, 29 x 34 = 986 and 19 x 50 = 950, where a twentieth record of
    // 50 would reach 1000.
    for (const Sized& c : {Sized{0, 0, 26, 38}, Sized{8, 0, 34, 29}, Sized{8, 16, 50, 19}, Sized{4, 0, 26, 38}}) {
        // The lengths stay on the program object between cases, so they are cleared first;
        // otherwise the 16 of the third case would still count in the fourth.
        for (int k = 0; k < 48; ++k)
            prg.SetFieldLen(k, 0);
        prg.SetFieldLen(0, 4);
        prg.SetFieldLen(1, 6);
        prg.SetFieldLen(2, 16);
        prg.SetFieldLen(6, c.stock);
        prg.SetFieldLen(7, c.own);
        EXPECT_EQ(prg.GetPrgRecSize(), c.size) << c.stock << "/" << c.own;
        EXPECT_EQ(prg.GetMaxRecsInBlk(), c.perBlock) << c.stock << "/" << c.own;
    }

    // Without the stock field the stock is saved as 0.
    prg.SetFieldLen(6, 0);
    prg.SetFieldLen(7, 0);
    db::Table& plain = receive(prg, Sharp770StaffGtRecords::ingredient(3, false));
    EXPECT_EQ(plain.value(s("Stock")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(plain.value(s("Cost")).toDouble(), 1.25);
    EXPECT_EQ(plain.value(s("Descriptor")).toString(), s("ING3"));
    prg.CloseTable();

    // The length has to be set before the record is received, as it decides whether the eight
    // characters after the first 26 are read as stock.
    prg.SetFieldLen(6, 8);
    db::Table& stocked = receive(prg, Sharp770StaffGtRecords::ingredient(3, true));
    EXPECT_DOUBLE_EQ(stocked.value(s("Stock")).toDouble(), -2.5);
    stocked.edit();
    stocked.setValue(s("Stock"), -2.5);
    stocked.post();
    // What follows the 26 fixed characters is the stock alone: seven digits in thousandths and a
    // sign, D for minus, so -2.5 is 0002500D.
    EXPECT_EQ(send(prg, stocked, true).mid(26), QByteArray("0002500D"));
    prg.CloseTable();
}

// The record's size depends on the register's allocation, and none has been saved here. The
// transfer therefore ends with a message telling the user what to do first, not with a record of a
// guessed size.
TEST_F(Sharp770RecordTables, IngredientIsNotSentWithoutItsAllocationRow)
{
    tEcrPrg& prg = program("tEcrPrgSharp770Ingrdnt");
    const QString path = QDir(m_root.path()).filePath(s("SND.ECR"));
    const TransferResult result = prg.FileFromTbl(path, true);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(s("Save the file allocations from the register first"))) << result.error.toStdString();
}
