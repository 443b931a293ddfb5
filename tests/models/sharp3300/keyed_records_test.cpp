// Register records of the 3300's keyed tables, each read into a row and written back byte for
// byte: from the record the row keeps, and from its fields alone.
#include "tests/models/sharp3300/keyed_tables_rig.h"
#include "tests/models/sharp3300/setting_record.h"

#include <QTime>

#include <map>

namespace {

// The PLU menu's program code, under which its allocation entry is filed.
constexpr int kMenuFile = 171;

// Gives text as the register holds it: two upper-case hex digits per byte, filled up with zero
// bytes. The length counts hex characters, so "TEA" in 24 is 544541 and 18 zeros. Longer text is
// not cut, so it would make the record too long.
QByteArray keyedTextHex(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

// One record with the row it should give. The parameterized test reads the record, checks the
// listed fields and writes the record again.
struct RecordCase
{
    std::string name;
    const char* className;
    std::map<int, int> fieldLen; // widths the register's header gives (characters)
    QByteArray record;
    std::map<QString, QVariant> fields; // read from it; a null QVariant: left blank
    bool keptOnly = false; // the fields cannot name it: only the kept record gives it back
};

// Found by googletest through the argument's type; it makes a failing case print its name instead
// of its raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<RecordCase> recordCases()
{
    return {
        {"DeptWithKeyText", "tEcrPrgSharp3300Dept", {{4, 32}, {20, 32}},
         "12" "86" "23" "00" "00" "85" "15" "07" "03" "09" "25" "43" "0E" "1F" "001234" + keyedTextHex("COFFEE", 32) +
             keyedTextHex("HOT", 32),
         {{"Dept Num", 12}, {"Descriptor", "COFFEE"}, {"Key Text", "HOT"}, {"Price", 12.34}, {"Output KP Num 3", 4},
          {"Key Attribute", 14}, {"Sign", true}}},
        {"DeptWithoutKeyText", "tEcrPrgSharp3300Dept", {{4, 24}, {20, 0}},
         "99" "01" "10" "00" "00" "08" "00" "00" "00" "00" "00" "00" "0F" "00" "000099" + keyedTextHex("TEA", 24),
         {{"Dept Num", 99}, {"Descriptor", "TEA"}, {"Key Text", ""}, {"Price", 0.99}, {"Scale Entry", 1},
          {"Taxable4", true}, {"Key Attribute", 15}}},
        {"Employee", "tEcrPrgSharp3300Employee", {},
         "1234567890" "4321" "0012" "03" "0040" "01020304050607" "55" + keyedTextHex("ANNA", 16),
         {{"Employee Code", 1234567890.0}, {"Secret Code", 4321}, {"Server Code", 12}, {"Manager Code", 3},
          {"STD Hours", 40}, {"Location 1", 1}, {"Location 7", 7}, {"Empl Sal Limit", 55}, {"Name", "ANNA"}}},
        {"AutoKeyWithEmptySteps", "tEcrPrgSharp3300AutoKey", {},
         "0012" "0102" "FFFF" "0A0B" + QByteArray(22 * 4, 'F') + QByteArray(50, '0'),
         {{"Auto Num", 12}, {"SKSN 01", 0x0102}, {"SKSN 02", 0}, {"SKSN 03", 0x0A0B}, {"SKSN 25", 0}}},
        {"Condiments", "tEcrPrgSharp3300CondTbl", {},
         "07" "000011" "123456" + QByteArray(49 * 6, '0') + "08" "03",
         {{"Cond Tbl Num", 7}, {"PLU 01", 11}, {"PLU 02", 123456}, {"PLU 51", 0}, {"Next Tbl Num", 8}, {"Repeat", 3}}},
        {"GluWithATime", "tEcrPrgSharp3300GLUCode", {}, "00001000" "00001999" "1230" "00005000" "00005999" "0007",
         {{"GLU Start Code", 1000}, {"GLU End Code", 1999}, {"GLU Time", QTime(12, 30)},
          {"Drive Thru Start Code", 5000}, {"Drive Thru End Code", 5999}, {"Drive Thru Code", 7}}},
        {"GluWithoutATime", "tEcrPrgSharp3300GLUCode", {}, "00000001" "00000002" "2575" "00000003" "00000004" "0005",
         {{"GLU Time", QVariant()}, {"Drive Thru Code", 5}}, true},
        {"PluMenuWithMenuEntries", "tEcrPrgSharp3300PLUMenu", {{4, 16}},
         "03" "123456" "FC0012" "000000" "FC0099" + QByteArray(26 * 6, '0') + keyedTextHex("MAINS", 16),
         {{"Number", 3}, {"PLU 1", 123456}, {"Is Menu 1", false}, {"PLU 2", 12}, {"Is Menu 2", true},
          {"PLU 3", 0}, {"Is Menu 3", false}, {"PLU 4", 99}, {"Is Menu 4", true}, {"Text", "MAINS"}}},
        {"RecipeQuantities", "tEcrPrgSharp3300RecipeTbl", {},
         "0042" "0001" "0010" + QByteArray(18 * 4, '0') + "00150000" "00000001" + QByteArray(18 * 8, '0'),
         {{"Table Number", 42}, {"Ingredient 01", 1}, {"Ingredient 02", 10}, {"Quantity 01", 1.5},
          {"Quantity 02", 0.00001}, {"Quantity 20", 0}}},
    };
}

class Keyed3300Record : public Keyed3300Test, public ::testing::WithParamInterface<RecordCase>
{
};

} // namespace

TEST_P(Keyed3300Record, ReadsTheRowAndWritesTheSameRecord)
{
    const RecordCase& c = GetParam();
    tEcrPrgSharp750* prg = program(c.className);
    ASSERT_NE(prg, nullptr);
    // Widths come before the size check and the receive because they change the record's length.
    // With 32 and 32 a department has 28 + 6 + 32 + 32 = 98 characters; with 24 and 0 it has 58.
    for (const auto& [field, chars] : c.fieldLen)
        prg->SetFieldLen(field, chars);
    ASSERT_EQ(prg->GetPrgRecSize(), c.record.size());
    db::Table& table = settingrecord::receive(*prg, c.record);
    for (const auto& [field, value] : c.fields) {
        if (value.isNull())
            EXPECT_TRUE(table.value(field).isNull()) << field.toStdString();
        else
            EXPECT_EQ(table.value(field).toString(), value.toString()) << field.toStdString();
    }
    // The row keeps the record it was read from, and this send may draw on it. That alone could
    // hide a field that is written wrongly, so the send below, with true as its last argument,
    // builds the record from the fields.
    EXPECT_EQ(settingrecord::send(*prg, table), c.record) << "from the record the row keeps";
    if (!c.keptOnly) {
        EXPECT_EQ(settingrecord::send(*prg, table, true), c.record) << "from the fields alone";
    }
    prg->CloseTable();
}

INSTANTIATE_TEST_SUITE_P(Tables, Keyed3300Record, ::testing::ValuesIn(recordCases()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST_F(Keyed3300Test, EmployeeCodesAndNamesLongerThanTheRegisterHolds)
{
    tEcrPrgSharp750* prg = program("tEcrPrgSharp3300Employee");
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->GetPrgCode(), 91);
    EXPECT_EQ(prg->GetPrgName(), QStringLiteral("Employee"));
    EXPECT_EQ(prg->GetMaxRecsInBlk(), 17);
    EXPECT_EQ(prg->GetDetailForm(), QStringLiteral("TFrmEcrPrgSharp3300Employee"));
    const db::TableDef& def = prg->tableDef();
    const int name = def.fieldIndex(QStringLiteral("Name"));
    ASSERT_GE(name, 0);
    // Eight characters of name fill the 16 hex characters at the end of the record.
    EXPECT_EQ(def.fields[std::size_t(name)].size, 8);

    db::Table& table = settingrecord::emptied(*prg);
    // Two employees may share a name.
    for (const qint64 code : {1, 2}) {
        table.append();
        table.setValue(QStringLiteral("Employee Code"), double(code));
        table.setValue(QStringLiteral("Name"), QStringLiteral("SAM"));
        table.post();
    }
    // Both rows are stored, so the name is no unique key; the employee code tells them apart.
    EXPECT_EQ(table.recordCount(), 2);
    // Thirteen digits are refused, never sent as their last ten.
    table.edit();
    table.setValue(QStringLiteral("Employee Code"), 1234567890123.0);
    table.post();
    EXPECT_THROW(settingrecord::send(*prg, table, true), std::exception);
    prg->CloseTable();
}

// Values past the register's digits are refused with the field's range, never sent as their low
// digits.
TEST_F(Keyed3300Test, NumbersPastTheRegistersDigitsAreRefused)
{
    struct Refusal
    {
        const char* className;
        const char* field;
        QVariant value;
    };
    // Each value is just past its field: five digits for a four-digit number, 65536 for four hex
    // digits, seven digits for a six-digit PLU. A quantity of 1000.0 is 100000000 in units of
    // 0.00001, nine digits where eight fit.
    const Refusal refusals[] = {
        {"tEcrPrgSharp3300AutoKey", "Auto Num", 12345},
        {"tEcrPrgSharp3300AutoKey", "SKSN 03", 65536},
        {"tEcrPrgSharp3300CondTbl", "Cond Tbl Num", 123},
        {"tEcrPrgSharp3300CondTbl", "PLU 51", 1234567},
        {"tEcrPrgSharp3300GLUCode", "GLU Start Code", 123456789},
        {"tEcrPrgSharp3300RecipeTbl", "Quantity 01", 1000.0},
        {"tEcrPrgSharp3300Employee", "Empl Sal Limit", 100},
    };
    for (const Refusal& r : refusals) {
        tEcrPrgSharp750* prg = program(r.className);
        ASSERT_NE(prg, nullptr);
        // Starts from no rows, so the refused value is in the one row of the send and no earlier
        // case can cause the exception.
        db::Table& table = settingrecord::emptied(*prg);
        table.append();
        table.setValue(QString::fromLatin1(r.field), r.value);
        table.post();
        EXPECT_THROW(settingrecord::send(*prg, table, true), std::exception) << r.className << " " << r.field;
        prg->CloseTable();
    }
}

TEST_F(Keyed3300Test, EmptyAutoKeyStepsTravelAsFFFF)
{
    tEcrPrgSharp750* prg = program("tEcrPrgSharp3300AutoKey");
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->GetPrgCode(), 181);
    EXPECT_EQ(prg->GetMaxRecsInBlk(), 6);
    // A new table holds the row of an all-zero record: number 0, every step 0.
    db::Table& table = prg->OpenTable();
    ASSERT_EQ(table.recordCount(), 1);
    table.first();
    EXPECT_EQ(table.value(QStringLiteral("Auto Num")).toInt(), 0);
    EXPECT_EQ(table.value(QStringLiteral("SKSN 25")).toInt(), 0);
    // A step of 0 is written as FFFF, the register's mark for an empty step, and is read back as
    // 0. The number stays 0000, and the 50 digits behind the 25 steps stay zero.
    EXPECT_EQ(settingrecord::send(*prg, table, true), "0000" + QByteArray(25 * 4, 'F') + QByteArray(50, '0'));
    // 65535 would go as FFFF and come back as an empty step: it is refused.
    table.edit();
    table.setValue(QStringLiteral("SKSN 01"), 65535);
    table.post();
    EXPECT_THROW(settingrecord::send(*prg, table, true), EValueOutOfRange);
    table.edit();
    // 65534 is the highest step that can travel, as FFFE. It must survive the way out and back, to
    // show that the limit stops at FFFF alone.
    table.setValue(QStringLiteral("SKSN 01"), 65534);
    table.post();
    const QByteArray sent = settingrecord::send(*prg, table, true);
    EXPECT_EQ(sent.mid(4, 4), "FFFE");
    EXPECT_EQ(settingrecord::receive(*prg, sent).value(QStringLiteral("SKSN 01")).toInt(), 65534);
    prg->CloseTable();
}

TEST_F(Keyed3300Test, RecipeQuantitiesRoundHalfEvenToFivePlaces)
{
    tEcrPrgSharp750* prg = program("tEcrPrgSharp3300RecipeTbl");
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->GetMaxRecsInBlk(), 4);
    // In units of 0.00001 the second and third quantities are 1.5 and 2.5, and both go to the even
    // 2. Rounding half up would give 3 for the third. 12.345678 is 1234567.8 units and becomes
    // 1234568.
    const std::pair<double, QByteArray> cases[] = {
        {1.5, "00150000"}, {0.000015, "00000002"}, {0.000025, "00000002"}, {12.345678, "01234568"}, {0.1, "00010000"},
    };
    db::Table& table = settingrecord::emptied(*prg);
    table.append();
    table.post();
    for (const auto& [quantity, digits] : cases) {
        table.edit();
        table.setValue(QStringLiteral("Quantity 20"), quantity);
        table.post();
        // Quantity 20 starts at character 236: four digits of table number, 20 ingredients of four
        // digits and 19 quantities of eight.
        EXPECT_EQ(settingrecord::send(*prg, table, true).mid(236, 8), digits) << quantity;
    }
    prg->CloseTable();
}

TEST_F(Keyed3300Test, PluMenuTitleTakesTheRegistersWidthAndFourRecordsFillABlock)
{
    tEcrPrgSharp750* prg = program("tEcrPrgSharp3300PLUMenu");
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->GetPrgCode(), 171);
    EXPECT_EQ(prg->GetPrgRjeCode(), QByteArray("4218"));
    EXPECT_EQ(prg->GetMaxRecsInBlk(), 4);
    const db::TableDef& def = prg->tableDef();
    // Entry n has its PLU at field 2n and its menu flag at 2n + 1, so the last flag, for entry 30,
    // is field 61.
    EXPECT_EQ(def.fields[2].name, QStringLiteral("PLU 1"));
    EXPECT_EQ(def.fields[3].name, QStringLiteral("Is Menu 1"));
    EXPECT_EQ(def.fields[61].name, QStringLiteral("Is Menu 30"));

    // Gives the title 12 bytes, or 24 characters, and must precede the send, whose record length
    // depends on it.
    allocate(kMenuFile, 1, 5, {1, 90, 0, 0, 12});
    db::Table& table = settingrecord::emptied(*prg);
    for (int n = 1; n <= 5; ++n) {
        table.append();
        table.setValue(QStringLiteral("Number"), n);
        table.setValue(QStringLiteral("Text"), QStringLiteral("MENU %1").arg(n));
        table.post();
    }
    std::vector<QByteArray> blocks;
    ASSERT_TRUE(send(*prg, &blocks).ok);
    // Five rows at four to a block make two data blocks behind the header.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1].mid(4, 4), "0400");
    // After the eight-character head come four records of 206 characters: two for the number, 30
    // entries of six digits, and 24 for the title.
    EXPECT_EQ(blocks[1].size(), 8 + 4 * (182 + 24));
    // The second block carries one record, 01, and the last mark, 01; the first had 04 and 00.
    EXPECT_EQ(blocks[2].mid(4, 4), "0101");
}
