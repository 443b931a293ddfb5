// The 750's direct keys, employees, printers, servers, recipes and ingredients: what their
// records refuse, what they keep, and how their sizes follow the register's allocation.
#include "tests/models/sharp750/machine_750.h"

#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "models/sharp750/recipe_tables.h"
#include "platform/db/table.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Adds a way to see one record as it would be sent, so that a test can look at single character
// positions without writing a work file.
class Tables750 : public Machine750Test
{
protected:
    // The record the program writes for the table's current row; the codec's refusal
    // propagates.
    QByteArray encode(tEcrPrgSharp750& prg, db::Table& table)
    {
        // The record is written from position 8, behind the room for the block's first eight
        // characters, and only the record's own length is cut out again. Positions in the tests
        // therefore count from the start of the record.
        QByteArray sent(tEcrFnct::kBlockBufferSize, '0');
        int at = 8;
        prg.BufFromRec(sent, table, at, 0);
        return sent.mid(8, prg.GetPrgRecSize());
    }
};

TEST_F(Tables750, ServerDrawerTheBitsCannotHoldIsRefusedNotWrapped)
{
    tEcrPrgSharp750& server = *program("tEcrPrgSharp750Server");
    db::Table& table = emptyTable(server);
    table.append();
    table.setValue(QStringLiteral("Server Code"), 1);
    table.setValue(QStringLiteral("Drawer Num"), 9);
    table.post();
    // Posting drawer 9 succeeded; the refusal comes only when the record is encoded. Cut to the
    // three bits that 0 to 7 need, 9 would have gone out as 1.
    try {
        (void)encode(server, table);
        ADD_FAILURE() << "drawer 9 was sent";
    } catch (const EValueOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Value for Drawer Num must be between 0 and 7.");
    }
    table.edit();
    // The highest drawer that fits, at characters 8 and 9 of the record.
    table.setValue(QStringLiteral("Drawer Num"), 7);
    table.post();
    EXPECT_EQ(encode(server, table).mid(8, 2), "07");
    server.CloseTable();
}

TEST_F(Tables750, ServerAppendSendsTheServerTableOnARac1aOnly)
{
    const tEcrPrg* append = m_ecr->FindPrgByClass("tEcrPrgSharp750ServerAppend");
    ASSERT_NE(append, nullptr);
    // The append program has no table of its own: it names the server table, so both send the same
    // rows.
    EXPECT_EQ(append->GetTableName(), QStringLiteral("tEcrPrgSharp750Server"));
    // Only the lowest bit is set here, while the server program below has 15, the four lowest
    // bits.
    EXPECT_EQ(append->GetPrgCapSet().bits(), 1);
    EXPECT_EQ(append->GetPrgName(), QStringLiteral("Server Append"));
    EXPECT_EQ(m_ecr->FindPrgByClass("tEcrPrgSharp750Server")->GetPrgCapSet().bits(), 15);
    EXPECT_EQ(m_ecr->FindPrgByClass("tEcrPrgSharp750Server")->GetMaxRecsInBlk(), 5);

    // The second model is made apart from the fixture's, to show that it has the server program
    // but not the append.
    const std::unique_ptr<tEcr> rac1b = tEcr::CreateModel(tEcrSharp750RAC1B::StaticClass());
    EXPECT_NE(rac1b->FindPrgByClass("tEcrPrgSharp750Server"), nullptr);
    EXPECT_EQ(rac1b->FindPrgByClass("tEcrPrgSharp750ServerAppend"), nullptr);
}

// A value the register field cannot hold is refused with the field's range message, never
// wrapped or cut; the send it was in writes nothing.
// The refusal of a table whose file the saved allocation does not list; every other case has
// its allocation row.
const std::string noAllocation = "Save the file allocations from the register first";

struct Refusal
{
    std::string name;
    const char* className;
    // Fields and values are set in this order on one new row of an emptied table.
    std::vector<std::pair<const char*, QVariant>> row;
    // Compared with the whole error text. The value noAllocation also tells the test to leave out
    // the allocation row.
    std::string message;
};

// gtest finds this by argument lookup and prints the case name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.name;
}

class Tables750Refusal : public Tables750, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(Tables750Refusal, SendWritesNothingAndSaysWhy)
{
    const Refusal& c = GetParam();
    tEcrPrgSharp750& prg = *program(c.className);
    db::Table& table = emptyTable(prg);
    table.append();
    for (const auto& [field, value] : c.row)
        table.setValue(QString::fromLatin1(field), value);
    table.post();
    prg.CloseTable();
    // With the allocation in place, the send gets as far as the value under test and must fail on
    // its range instead.
    if (c.message != noAllocation)
        allocate(c.className);
    const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
    const TransferResult result = prg.FileFromTbl(path, true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QString::fromStdString(c.message));
    // Even a partly written file would count as a failure, so nothing may be left at the path.
    EXPECT_FALSE(QFile::exists(path));
}

// The direct key's limits depend on Key Type: with 1, Level1 runs from 1 to 99, and 0 and 100 lie
// just outside; with 2, a level may be 0 to 999999, and 1000000 is the first one refused. The
// eleven-digit employee code is given as a double, which holds it exactly and is wider than a
// 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Tables, Tables750Refusal,
    ::testing::Values(
        Refusal{"DepartmentKey100", "tEcrPrgSharp750DirectKey",
                {{"Number", 1}, {"Key Pos", 1}, {"Key Type", 1}, {"Level1", 100}},
                "Value for Level1 must be between 1 and 99."},
        Refusal{"DepartmentKey0", "tEcrPrgSharp750DirectKey",
                {{"Number", 1}, {"Key Pos", 1}, {"Key Type", 1}, {"Level1", 0}},
                "Value for Level1 must be between 1 and 99."},
        Refusal{"PluLevelOfSevenDigits", "tEcrPrgSharp750DirectKey",
                {{"Number", 1}, {"Key Pos", 1}, {"Key Type", 2}, {"Level1", 1}, {"Level2", 1000000}},
                "Value for Level2 must be between 0 and 999999."},
        Refusal{"EmployeeCodeOfElevenDigits", "tEcrPrgSharp750Employee",
                {{"Employee Code", 12345678901.0}, {"Name", QStringLiteral("ANN")}},
                "Value for Employee Code must be between 0 and 9999999999."},
        Refusal{"Drawer9", "tEcrPrgSharp750Server", {{"Server Code", 1}, {"Drawer Num", 9}},
                "Value for Drawer Num must be between 0 and 7."},
        Refusal{"RecipeQuantityPast99999", "tEcrPrgSharp750RecipeTbl",
                {{"Table Number", 1}, {"Quantity 20", 100000.0}},
                "Value for Quantity 20 must be between 0.000 and 99999.999."},
        // Without the register's allocation of the ingredient file the record size is unknown.
        Refusal{"IngredientsWithoutAllocation", "tEcrPrgSharp750Ingrdnt", {{"Ingredient Tbl Num", 1}}, noAllocation}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(Tables750, RecipeQuantitiesRoundHalfToEvenAtThreePlaces)
{
    tEcrPrgSharp750& recipe = *program("tEcrPrgSharp750RecipeTbl");
    db::Table& table = emptyTable(recipe);
    table.append();
    table.setValue(QStringLiteral("Table Number"), 1);
    table.setValue(QStringLiteral("Quantity 01"), 1.5);
    table.setValue(QStringLiteral("Quantity 02"), 0.0005);
    table.setValue(QStringLiteral("Quantity 03"), 0.0015);
    table.setValue(QStringLiteral("Quantity 04"), 2.3456);
    table.post();
    const QByteArray record = encode(recipe, table);
    EXPECT_EQ(record.mid(84, 32), "00001500000000000000000200002346");
    recipe.CloseTable();
}

// The ingredient record follows the widths of the register's file, the same both ways.
struct IngredientSize
{
    std::string name;
    // Only the widths a case changes are listed; the other fields keep what the program starts
    // with.
    std::vector<std::pair<int, int>> widths; // field, characters
    int recordChars;
    int perBlock;
};

void PrintTo(const IngredientSize& c, std::ostream* os)
{
    *os << c.name;
}

class IngredientRecordSize : public Tables750, public ::testing::WithParamInterface<IngredientSize>
{
};

TEST_P(IngredientRecordSize, FollowsTheAllocationWidths)
{
    tEcrPrgSharp750& ingredients = *program("tEcrPrgSharp750Ingrdnt");
    // The widths are set directly on the program, so no allocation has to be received for these
    // cases.
    for (const auto& [k, chars] : GetParam().widths)
        ingredients.SetFieldLen(k, chars);
    EXPECT_EQ(ingredients.GetPrgRecSize(), GetParam().recordChars);
    EXPECT_EQ(ingredients.RecordsPerSendBlock(), GetParam().perBlock);
}

// The plain record has 26 characters, and a field 6 of width 8 makes it 34; of width 6 it adds
// nothing. With stock and field 7 the sum is 4 + 6 + 16 + 8 + 16 = 50. The blocks hold 15 x 26 =
// 390, 11 x 34 = 374 and 7 x 50 = 350 characters; one more record would make 416, 408 and 400.
INSTANTIATE_TEST_SUITE_P(
    Tables, IngredientRecordSize,
    ::testing::Values(IngredientSize{"NoStock", {}, 26, 15}, IngredientSize{"Stock", {{6, 8}}, 34, 11},
                      IngredientSize{"StockOfAnotherWidth", {{6, 6}}, 26, 15},
                      IngredientSize{"FiftyWithStock", {{0, 4}, {1, 6}, {2, 16}, {6, 8}, {7, 16}}, 50, 7},
                      IngredientSize{"FiftyWithoutStock", {{0, 4}, {1, 6}, {2, 16}, {7, 24}}, 50, 7},
                      // Widths past field 30 do not count.
                      IngredientSize{"WidthsPastField30", {{0, 4}, {1, 6}, {2, 16}, {6, 8}, {31, 16}}, 34, 11}),
    [](const ::testing::TestParamInfo<IngredientSize>& info) { return info.param.name; });

TEST_F(Tables750, PrinterTableIsNewEmptyAndInTheProgramsOwnSet)
{
    tEcrPrg& printer = *m_ecr->FindPrgByClass("tEcrPrgSharp750Prntr");
    EXPECT_EQ(printer.GetPrgCapSet().bits(), 0);
    EXPECT_EQ(printer.GetPrgName(), QStringLiteral("Printer Programming"));
    // The program's id stands before the dot, so the table name is tied to this program.
    EXPECT_EQ(printer.ProgramTableName(), printer.GetPrgId() + QStringLiteral(".EcrPrgSharp750Printer"));
    db::Table& table = printer.OpenTable();
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_EQ(table.name(), printer.ProgramTableName());
    table.append();
    table.setValue(QStringLiteral("Printer Name"), QStringLiteral("EPSON TM-T85"));
    // Auto Cutter is given as the text True, not as a boolean.
    table.setValue(QStringLiteral("Auto Cutter"), QStringLiteral("True"));
    table.post();
    EXPECT_EQ(table.recordCount(), 1);
    printer.CloseTable();
}

} // namespace
