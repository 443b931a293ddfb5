// Register records of the 3300's keyed tables, each read into a row and written back byte for
// byte: from the record the row keeps, and from its fields alone.
#include "tests/models/sharp3300/keyed_tables_rig.h"
#include "tests/models/sharp3300/setting_record.h"

#include <map>

namespace {

QByteArray textHex(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

struct RecordCase
{
    std::string name;
    const char* className;
    std::map<int, int> fieldLen; // widths the register's header gives (characters)
    QByteArray record;
    std::map<QString, QVariant> fields; // read from it; a null QVariant: left blank
};

void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<RecordCase> recordCases()
{
    return {
        {"DeptWithKeyText", "tEcrPrgSharp3300Dept", {{4, 32}, {20, 32}},
         "12" "86" "23" "00" "00" "85" "15" "07" "03" "09" "25" "43" "0E" "1F" "001234" + textHex("COFFEE", 32) +
             textHex("HOT", 32),
         {{"Dept Num", 12}, {"Descriptor", "COFFEE"}, {"Key Text", "HOT"}, {"Price", 12.34}, {"Output KP Num 3", 4},
          {"Key Attribute", 14}, {"Sign", true}}},
        {"DeptWithoutKeyText", "tEcrPrgSharp3300Dept", {{4, 24}, {20, 0}},
         "99" "01" "10" "00" "00" "08" "00" "00" "00" "00" "00" "00" "0F" "00" "000099" + textHex("TEA", 24),
         {{"Dept Num", 99}, {"Descriptor", "TEA"}, {"Key Text", ""}, {"Price", 0.99}, {"Scale Entry", 1},
          {"Taxable4", true}, {"Key Attribute", 15}}},
        {"Employee", "tEcrPrgSharp3300Employee", {},
         "1234567890" "4321" "0012" "03" "0040" "01020304050607" "55" + textHex("ANNA", 16),
         {{"Employee Code", 1234567890.0}, {"Secret Code", 4321}, {"Server Code", 12}, {"Manager Code", 3},
          {"STD Hours", 40}, {"Location 1", 1}, {"Location 7", 7}, {"Empl Sal Limit", 55}, {"Name", "ANNA"}}},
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
    EXPECT_EQ(settingrecord::send(*prg, table), c.record) << "from the record the row keeps";
    EXPECT_EQ(settingrecord::send(*prg, table, true), c.record) << "from the fields alone";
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
    EXPECT_EQ(def.fields[std::size_t(name)].size, 8);

    db::Table& table = settingrecord::emptied(*prg);
    // Two employees may share a name.
    for (const qint64 code : {1, 2}) {
        table.append();
        table.setValue(QStringLiteral("Employee Code"), double(code));
        table.setValue(QStringLiteral("Name"), QStringLiteral("SAM"));
        table.post();
    }
    EXPECT_EQ(table.recordCount(), 2);
    // Thirteen digits are refused, never sent as their last ten.
    table.edit();
    table.setValue(QStringLiteral("Employee Code"), 1234567890123.0);
    table.post();
    EXPECT_THROW(settingrecord::send(*prg, table, true), std::exception);
    prg->CloseTable();
}
