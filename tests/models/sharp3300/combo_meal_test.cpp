// The 3300 combo meals: records read into rows and sent back byte for byte behind a header that
// carries the width of field 20, the prices in cents, the printers sharing a byte; the detail
// form on a received meal.
#include "models/sharp3300/combo_meal_form.h"
#include "models/sharp3300/combo_meal_table.h"

#include "models/sharp3300/key_colors.h"
#include "platform/db/table.h"
#include "tests/models/sharp3300/key_tables_fixture.h"
#include "tests/sim/sharp3300_key_tables.h"

#include <QColor>
#include <QComboBox>

namespace {

using Register = sim::Sharp3300KeyTables;
constexpr const char* kComboClass = "tEcrPrgSharp3300ComboMealTbl";

// Fixture for the combo meal program. m_keys builds the register's blocks and its allocation;
// m_records keeps the records as served, so that a send can be compared with them character by
// character.
class ComboMeals3300 : public keytables::KeyTables
{
protected:
    // Serves meals 1 to `count`. The allocation is saved before the blocks are received, from the
    // same m_keys that holds the records.
    void serveCombos(int count)
    {
        std::vector<QByteArray> records;
        for (int n = 1; n <= count; ++n)
            records.push_back(Register::comboMeal(n));
        m_records = records;
        m_keys.setRecords(Register::kComboCode, records);
        saveAllocation(m_keys);
        const TransferResult result = receiveBlocks(kComboClass, m_keys.tableBlocks(Register::kComboCode));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    // The register's allocation of the combo file, with a width for field 20.
    void loadAllocation()
    {
        // The widths are indexed by field number, so 21 entries are needed to reach field 20; the
        // fields left at 0 have no width.
        std::vector<int> widths(21, 0);
        widths[0] = 1;
        widths[20] = 16;
        m_keys.setFile({Register::kComboCode, 12, 20, widths});
        saveAllocation(m_keys);
    }

    Register m_keys;
    std::vector<QByteArray> m_records;
};

} // namespace

TEST_F(ComboMeals3300, RecordsComeBackAsRowsAndGoOutByteForByte)
{
    // Gives field 20 its width before anything is transferred, because the header sent further
    // down is checked for it.
    loadAllocation();
    serveCombos(7);
    {
        db::Table& table = program(kComboClass).OpenTable();
        EXPECT_EQ(table.recordCount(), 7);
        // The meals are numbered from 1, and the values expected here are those
        // Register::comboMeal(6) makes, such as PLU 01 as 1000 + 6 and PLU 02 as 2000 + 6.
        ASSERT_TRUE(table.findKey({6}));
        EXPECT_EQ(table.value(QStringLiteral("Cond. Tbl Num")).toInt(), 3);
        EXPECT_TRUE(table.value(QStringLiteral("Cond. Entry To Menu Item")).toBool());
        EXPECT_FALSE(table.value(QStringLiteral("Cond. Type")).toBool());
        EXPECT_EQ(table.value(QStringLiteral("Priority Group")).toInt(), 2);
        EXPECT_EQ(table.value(QStringLiteral("Kp. No 1")).toInt(), 3);
        EXPECT_EQ(table.value(QStringLiteral("Kp. No 2")).toInt(), 5);
        EXPECT_TRUE(table.value(QStringLiteral("Chit Receipt")).toBool());
        EXPECT_FALSE(table.value(QStringLiteral("Modified")).toBool());
        EXPECT_EQ(table.value(QStringLiteral("Key Attribute")).toInt(), 4);
        EXPECT_EQ(table.value(QStringLiteral("PLU 01")).toInt(), 1006);
        EXPECT_EQ(table.value(QStringLiteral("PLU 02")).toInt(), 2006);
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Price 01")).toDouble(), 1.5);
        EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Price 02")).toDouble(), 12.34);
        EXPECT_EQ(table.value(QStringLiteral("Text")).toString(), QStringLiteral("COMBO 6"));
        EXPECT_EQ(table.value(QStringLiteral("Key Text")).toString(), QStringLiteral("KEY C6"));
        program(kComboClass).CloseTable();
    }

    const std::vector<QByteArray> sent = sentBlocks(kComboClass);
    // The header and two data blocks: seven records go as five and two.
    ASSERT_EQ(sent.size(), 3u);
    // 0C and 0014 are the 12 and 20 of the allocation in hexadecimal.
    EXPECT_TRUE(sent[0].startsWith("/HDR1/AC0C0014"));
    // The width of field 20 stands at character 64 of the header: 16 bytes, 10 in hexadecimal.
    EXPECT_EQ(sent[0].mid(64, 2), "10");
    // The head has eight characters: four zeros, the record count and the flag for the last block,
    // so 05 with 00 here and 02 with 01 in the next.
    EXPECT_EQ(sent[1].left(8), "00000500");
    EXPECT_EQ(sent[2].left(8), "00000201");
    QByteArray expected;
    for (const QByteArray& record : m_records)
        expected += record;
    EXPECT_EQ(sent[1].mid(8) + sent[2].mid(8), expected);
}

TEST_F(ComboMeals3300, PricesGoInCentsAndTheLargestComesBack)
{
    serveCombos(1);
    db::Table& table = program(kComboClass).OpenTable();
    table.first();
    table.edit();
    table.setValue(QStringLiteral("Price 05"), 1.5);
    // 9999.99 is 999999 cents, the most that the six digits of a price can hold.
    table.setValue(QStringLiteral("Price 09"), 9999.99);
    table.setValue(QStringLiteral("Text"), QStringLiteral("ABCDEFGHIJKLMNOP"));
    table.post();
    program(kComboClass).CloseTable();
    // With one meal served, the first data block without its eight-character head is exactly that
    // meal's record.
    const QByteArray record = sentBlocks(kComboClass).at(1).mid(8);
    // The nine prices start at character 70, six digits each. Price 05 is the fifth, at 70 + 24 =
    // 94, and Price 09 ends at character 123, right before the text.
    EXPECT_EQ(record.mid(70 + 4 * 6, 6), "000150");
    EXPECT_EQ(record.mid(70 + 8 * 6, 6), "999999");
    // Sixteen letters fill the 32 characters of the text completely, so there is no padding to
    // compare.
    EXPECT_EQ(record.mid(124, 32), QByteArray("ABCDEFGHIJKLMNOP").toHex().toUpper());

    // The record just sent is served back as the register's own, which shows that reading undoes
    // writing at the top of the price range.
    m_keys.setRecords(Register::kComboCode, {record});
    ASSERT_TRUE(receiveBlocks(kComboClass, m_keys.tableBlocks(Register::kComboCode)).ok);
    db::Table& again = program(kComboClass).OpenTable();
    again.first();
    EXPECT_DOUBLE_EQ(again.value(QStringLiteral("Price 09")).toDouble(), 9999.99);
    program(kComboClass).CloseTable();
}

TEST_F(ComboMeals3300, TheFormStoresAReceivedMealBackAndShowsItsKeyColour)
{
    serveCombos(3);
    // The rows before any form is opened. Pressing OK on an untouched form writes the row back, so
    // a control that loads or stores a field wrongly shows up as a difference afterwards.
    const QStringList before = rowsOf(kComboClass);
    for (int number : {1, 2, 3}) {
        db::Table& table = program(kComboClass).OpenTable();
        ASSERT_TRUE(table.findKey({number}));
        auto form = std::make_unique<TFrmEcrPrgSharp3300Combo>(nullptr, &program(kComboClass), table);
        form->show();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Combo Meal"));
        EXPECT_TRUE(form->btnOKClick());
        // The form works on the table it was given, so it is destroyed while that table is still
        // open.
        form.reset();
        program(kComboClass).CloseTable();
    }
    EXPECT_EQ(rowsOf(kComboClass), before);

    db::Table& table = program(kComboClass).OpenTable();
    ASSERT_TRUE(table.findKey({2}));
    auto form = std::make_unique<TFrmEcrPrgSharp3300Combo>(nullptr, &program(kComboClass), table);
    form->show();
    ASSERT_NE(form->cbKeyColor(), nullptr);
    EXPECT_EQ(form->cbKeyColor()->count(), 16);
    EXPECT_EQ(form->cbKeyColor()->currentText(), QStringLiteral("Red"));
    ASSERT_NE(form->ColorPanel(), nullptr);
    EXPECT_EQ(form->ColorPanel()->color(), QColor(255, 0, 0));
    EXPECT_EQ(form->cbCondEntry()->currentText(), QStringLiteral("Compulsory"));
    EXPECT_EQ(form->cbChitReceipt()->currentText(), QStringLiteral("Yes"));
    EXPECT_EQ(form->cbModOut()->currentText(), QStringLiteral("No"));
    // The controls are looked up by object name, so the spelling, mixed case included, has to
    // match the form's.
    for (const char* name : {"edtComboTitle", "edtCondTableNum", "edOutKp1", "edOutKP2", "DBEdit1", "edCVMCTRL",
                             "edPriorGr", "edtPLU1", "edtPLU9", "edtPrice1", "edtPrice9"})
        EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;

    // A new colour goes to the panel and into the row; no colour chosen keeps the row's.
    form->cbKeyColor()->setCurrentIndex(14);
    // The colour's position in the list is the value stored: entry 14 turns the panel yellow at
    // once, and 14 is found in Key Attribute after OK.
    EXPECT_EQ(form->ColorPanel()->color(), QColor(255, 255, 0));
    form->cbModOut()->setCurrentIndex(1);
    EXPECT_TRUE(form->btnOKClick());
    form.reset();
    // The row is looked up again, so the values come from the table and not from the form's
    // controls.
    ASSERT_TRUE(table.findKey({2}));
    EXPECT_EQ(table.value(QStringLiteral("Key Attribute")).toInt(), 14);
    EXPECT_TRUE(table.value(QStringLiteral("Modified")).toBool());

    form = std::make_unique<TFrmEcrPrgSharp3300Combo>(nullptr, &program(kComboClass), table);
    form->show();
    // Index -1 is a combo box with nothing chosen. Storing it as it stands would put -1 in the
    // row, so the 14 saved by the form before has to survive.
    form->cbKeyColor()->setCurrentIndex(-1);
    EXPECT_TRUE(form->btnOKClick());
    form.reset();
    ASSERT_TRUE(table.findKey({2}));
    EXPECT_EQ(table.value(QStringLiteral("Key Attribute")).toInt(), 14);
    program(kComboClass).CloseTable();
}
