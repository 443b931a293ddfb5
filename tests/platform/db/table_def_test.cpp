/*
 * Checks how a declared table definition is compared with the one a table actually has. Each diff
 * case starts from two equal copies of machineTable(), changes the declared one and lists the
 * changes diff() must report, each with a flag that tells whether data is lost. The remaining
 * tests cover the lookup of fields and indexes by name, equality by value, and which field kinds
 * convert into each other. The tests work on definitions in memory and open no table.
 */
#include "platform/db/table_def.h"

#include "tests/platform/db/db_fixture.h"

#include <gtest/gtest.h>

namespace db {
namespace {

using testing::alpha;
using testing::field;
using testing::primaryKey;
using Kind = TableChange::Kind;

// The cases below reach into this definition by position: fields[0] is the 31-character key,
// fields[1] the binary field and indexes[0] the primary index. Reordering them would change what
// those cases test.
TableDef machineTable()
{
    return TableDef{QStringLiteral("Machine"),
                    {alpha(QStringLiteral("MachineId"), 31), field(QStringLiteral("Object"), FieldKind::Binary)},
                    {primaryKey({QStringLiteral("MachineId")})}};
}

struct DiffCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::function<void(TableDef&)> change; // applied to the declared copy of machineTable()
    // Compared as a whole vector, so the order and the number of the changes count too.
    std::vector<std::pair<Kind, bool>> expected; // kind, losesData
};

class DiffTest : public ::testing::TestWithParam<DiffCase>
{
};

TEST_P(DiffTest, ListsTheChanges)
{
    const TableDef actual = machineTable();
    TableDef declared = machineTable();
    // Only the declared side changes, which sets the direction: a field pushed onto it is an
    // AddField, one popped from it a DropField, and a size of 40 against the actual 31 a widening.
    GetParam().change(declared);
    std::vector<std::pair<Kind, bool>> got;
    for (const TableChange& change : diff(declared, actual))
        got.emplace_back(change.kind, change.losesData);
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DiffTest,
    ::testing::Values(
        DiffCase{"Same", [](TableDef&) {}, {}},
        DiffCase{"OtherCaseOfTableName", [](TableDef& d) { d.name = QStringLiteral("MACHINE"); }, {}},
        DiffCase{"RespelledFieldIsTheSameField",
                 [](TableDef& d) {
                     // Both the field and the index's reference to it change case. One attribute
                     // change is expected, with no pair of dropped and added fields and no
                     // ChangeIndex.
                     d.fields[0].name = QStringLiteral("machineid");
                     d.indexes[0].fields = {QStringLiteral("MACHINEID")};
                 },
                 {{Kind::ChangeAttributes, false}}},
        DiffCase{"AddField",
                 [](TableDef& d) { d.fields.push_back(field(QStringLiteral("Count"), FieldKind::LongInt)); },
                 {{Kind::AddField, false}}},
        DiffCase{"DropFieldLosesData", [](TableDef& d) { d.fields.pop_back(); }, {{Kind::DropField, true}}},
        DiffCase{"WidenAlpha", [](TableDef& d) { d.fields[0].size = 40; }, {{Kind::ResizeAlpha, false}}},
        DiffCase{"NarrowAlphaLosesData", [](TableDef& d) { d.fields[0].size = 8; }, {{Kind::ResizeAlpha, true}}},
        DiffCase{"ConvertibleKind", [](TableDef& d) { d.fields[1].kind = FieldKind::Bytes; },
                 {{Kind::ConvertField, false}}},
        DiffCase{"UnconvertibleKindLosesData", [](TableDef& d) { d.fields[1].kind = FieldKind::Date; },
                 {{Kind::ConvertField, true}}},
        DiffCase{"RequiredAndDefault",
                 [](TableDef& d) {
                     d.fields[0].required = true;
                     d.fields[0].defaultValue = QStringLiteral("A");
                 },
                 {{Kind::ChangeAttributes, false}}},
        DiffCase{"Reorder", [](TableDef& d) { std::swap(d.fields[0], d.fields[1]); }, {{Kind::ReorderFields, false}}},
        DiffCase{"PrimaryIndexMatchedByRoleNotName",
                 [](TableDef& d) { d.indexes[0].name = QStringLiteral("MachineId"); },
                 {{Kind::ChangeIndex, false}}},
        DiffCase{"AddIndex",
                 [](TableDef& d) {
                     // The four flags are primary, unique, case-insensitive and descending, in
                     // that order.
                     d.indexes.push_back(IndexDef{QStringLiteral("ById"), {QStringLiteral("MachineId")}, false,
                                                  false, true, false});
                 },
                 {{Kind::AddIndex, false}}},
        DiffCase{"DropIndex", [](TableDef& d) { d.indexes.clear(); }, {{Kind::DropIndex, false}}},
        DiffCase{"IndexFlags", [](TableDef& d) { d.indexes[0].descending = true; }, {{Kind::ChangeIndex, false}}}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

TEST(TableDef, FindsFieldsAndIndexesWithoutRegardToCase)
{
    TableDef def = machineTable();
    def.indexes.push_back(IndexDef{QStringLiteral("Machine Id"), {QStringLiteral("MachineId")}, false, false, true,
                                   false});
    EXPECT_EQ(def.fieldIndex(QStringLiteral("OBJECT")), 1);
    EXPECT_EQ(def.fieldIndex(QStringLiteral("Nothing")), -1);
    // An empty name asks for the primary index, here at position 0.
    EXPECT_EQ(def.indexIndex({}), 0);
    EXPECT_EQ(def.indexIndex(QStringLiteral("machine id")), 1);
    EXPECT_EQ(def.indexIndex(QStringLiteral("Other")), -1);
}

TEST(TableDef, ComparesByValue)
{
    TableDef a = machineTable();
    TableDef b = machineTable();
    EXPECT_EQ(a, b);
    b.fields[0].size = 30;
    EXPECT_NE(a, b);
}

TEST(FieldKind, ConversionsThatKeepValues)
{
    // The answer depends on the two kinds alone, so text to LongInt counts as convertible whatever
    // a particular text holds.
    EXPECT_TRUE(canConvert(FieldKind::Short, FieldKind::Money));
    EXPECT_TRUE(canConvert(FieldKind::Number, FieldKind::Alpha));
    EXPECT_TRUE(canConvert(FieldKind::Alpha, FieldKind::LongInt));
    EXPECT_TRUE(canConvert(FieldKind::Timestamp, FieldKind::Date));
    EXPECT_FALSE(canConvert(FieldKind::Binary, FieldKind::LongInt));
    EXPECT_FALSE(canConvert(FieldKind::Date, FieldKind::Number));
    FieldKind kind{};
    ASSERT_TRUE(fieldKindFromName(QStringLiteral("autoinc"), &kind));
    EXPECT_EQ(kind, FieldKind::AutoInc);
}

} // namespace
} // namespace db
