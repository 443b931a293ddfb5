// The 600's combo meals: the record sized by the register's widths (284 characters, 308 with the
// kitchen-printer text, any other sum refused naming the table), its bytes as the register
// holds them, values it cannot hold refused; received from the simulated register in whole
// sessions and sent back byte for byte behind a header of all 80 widths; the form storing a
// received meal back unchanged; the 3300's listing printing the fields it names.
#include "models/sharp600/combo_meal_form.h"
#include "models/sharp600/combo_meal_table.h"

#include "core/model/work_file.h"
#include "editing/grid_listing.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/table_rows.h"

#include <QComboBox>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;
using Tables = sim::Sharp600Tables;

// The program's class name, which is also its table name and the key for finding it in the
// machine.
constexpr const char* kComboClass = "tEcrPrgSharp600ComboMealTbl";
constexpr int kComboCode = Tables::kComboCode;
// The title's index in the list of field widths; comboWidths changes the width there.
constexpr int kComboTitleField = 26;

// Meal 1 with every field set: condiment entry and table 2, printers 3, 5 and 2, modified output
// on the chit receipt, attribute 4; a PLU of 14 digits; prices 12.34 and 9.99, 0.50 and 0;
// key-data entry 3, CVM character 0x41.
QByteArray comboMeal(int number, const QByteArray& printerText)
{
    // The ten digits are five bytes, after the meal and table numbers: 01 is condiment entry, 02
    // the condiment table, 35 printers 3 and 5, 23 printer 2 with both output bits, 04 the
    // attribute. The nine PLUs follow from character 14, the price pairs from 140. The last pair,
    // 999999 and 1, covers the largest price, 9999.99, and the smallest above zero, 0.01.
    return Tables::combo600(number, number + 10, "0102352304", {Q_INT64_C(12345678901234), 7, 0, 0, 0, 0, 0, 0, 99999},
                            {{1234, 999}, {50, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {999999, 1}}, 3,
                            "BURGER MEAL", 0x41, printerText);
}

std::vector<QByteArray> comboMeals(int count, const QByteArray& printerText)
{
    std::vector<QByteArray> records;
    // Meals count from 1 and differ only in their meal and table numbers, so findKey({n}) reaches
    // the n-th record.
    for (int n = 1; n <= count; ++n)
        records.push_back(comboMeal(n, printerText));
    return records;
}

// The combo file's widths with the title `titleBytes` wide and the kitchen-printer text
// `textBytes`; the characters a record then takes.
std::vector<int> comboWidths(int textBytes, int titleBytes = 16)
{
    std::vector<int> bytes = Tables::comboWidths600(textBytes);
    bytes[kComboTitleField] = titleBytes;
    return bytes;
}
int comboChars(const std::vector<int>& bytes)
{
    // Widths are in bytes and a byte is two hex characters: 142 bytes make 284 characters, and 12
    // bytes of printer text add 24 for 308.
    int chars = 0;
    for (int b : bytes)
        chars += 2 * b;
    return chars;
}

// --- Through work files ------------------------------------------------------------------------

class Sharp600Combos : public Sharp600Machine
{
protected:
    void SetUp() override
    {
        // The forms and the listing need Qt's application object, so it is ensured before the
        // machine is set up.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp600Machine::SetUp();
    }
    QString path(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }
    tEcrPrgSharp600ComboMealTbl& program()
    {
        auto* prg = objectCast<tEcrPrgSharp600ComboMealTbl>(m_ecr->FindPrgByClass(kComboClass));
        EXPECT_NE(prg, nullptr);
        return *prg;
    }
    // The register's allocations, the combo file with `bytes` widths among them.
    void saveAllocations(const std::vector<int>& bytes, int records)
    {
        // The record count and the widths go into the simulated register first; its allocation
        // blocks are built from them.
        m_tables.setFile({kComboCode, 5, records, bytes});
        workfile::write(path("ALLOC.ECR"), storedBlocks(m_tables.fileAllocBlocks()));
        // Loaded through the allocation program as a real receive would be: the combo program
        // takes its record layout from these saved widths.
        ASSERT_TRUE(m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc")->FileToTbl(path("ALLOC.ECR")).ok);
    }
    // The register holds `records` under `bytes` widths; the PC saves them.
    TransferResult receive(const std::vector<int>& bytes, const std::vector<QByteArray>& records)
    {
        // The allocations have to be saved before the records are loaded; otherwise FileToTbl
        // would lay the records out by older widths.
        saveAllocations(bytes, int(records.size()));
        m_tables.setRecords(kComboCode, records);
        workfile::write(path("RECV.ECR"), storedBlocks(m_tables.tableBlocks(kComboCode)));
        return program().FileToTbl(path("RECV.ECR"));
    }
    TransferResult send(std::vector<QByteArray>* blocks = nullptr)
    {
        const TransferResult sent = program().FileFromTbl(path("SEND.ECR"), true);
        // The file is read back after a successful send alone; on a refusal the caller's vector
        // stays as it was.
        if (blocks != nullptr && sent.ok)
            *blocks = workfile::read(path("SEND.ECR"));
        return sent;
    }
    // The records of the next send, one after the other.
    QByteArray sentRecords()
    {
        std::vector<QByteArray> blocks;
        const TransferResult sent = send(&blocks);
        EXPECT_TRUE(sent.ok) << sent.error.toStdString();
        QByteArray records;
        // Block 0 is the header. Each data block loses its head of eight characters, so the
        // records join without gaps.
        for (std::size_t i = 1; i < blocks.size(); ++i)
            records += blocks[i].mid(8);
        return records;
    }
    // Runs `edit` on the first row between edit and post; a callback that just sets fields is
    // enough.
    template <class Edit> void onFirst(Edit edit)
    {
        db::Table& table = program().OpenTable();
        ASSERT_TRUE(table.first());
        table.edit();
        edit(table);
        table.post();
        program().CloseTable();
    }
    // The whole table as text, for comparing its state before and after an operation.
    QStringList rows() { return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program().ProgramTableName()); }

    Tables m_tables;
};

} // namespace

TEST_F(Sharp600Combos, StateTheirConstantsAndA284RecordBeforeAnyHeader)
{
    tEcrPrgSharp600ComboMealTbl& prg = program();
    EXPECT_EQ(prg.GetPrgName(), s("Combo Meal Table"));
    EXPECT_EQ(prg.GetPrgCode(), 172);
    EXPECT_EQ(prg.GetPrgRjeCode(), QByteArray("4228"));
    EXPECT_EQ(prg.GetPrgCapSet().bits(), 7);
    EXPECT_EQ(prg.GetDetailForm(), s("TFrmEcrPrgSharp600Combo"));
    EXPECT_EQ(prg.GetGrdRptForm(), s("TFrmEcrPrgSharp3300ComboMealTblQr"));
    EXPECT_EQ(prg.GetTableName(), s(kComboClass));
    EXPECT_TRUE(prg.HdrIncludesField20());
    EXPECT_TRUE(prg.HdrIncludesAllFields());
    EXPECT_EQ(prg.NextPrgClass(), nullptr);
    // No allocation has been saved yet, so this is the size the program starts with: the record
    // without printer text.
    EXPECT_EQ(prg.GetPrgRecSize(), 284);
    EXPECT_EQ(prg.GetMaxRecsInBlk(), 3);
    const db::TableDef& def = prg.tableDef();
    // An ASSERT, since the lines below index up to field 41.
    ASSERT_GE(def.fields.size(), 42u);
    EXPECT_EQ(def.fields[0].name, s("Combo Number"));
    EXPECT_EQ(def.fields[41].name, s("KP Text"));
    // 14 digits go far beyond a 32-bit integer, so the kind of field matters here.
    EXPECT_EQ(def.fields[9].kind, db::FieldKind::Number) << "PLU numbers of 14 digits";
}

// A file allocation of each width sum: 284 without the kitchen-printer text and 308 with it come
// back as rows and go out byte for byte; any other sum is refused on receive (the table keeps
// its rows) and on send (nothing written), naming the table.
namespace {

struct ComboWidthCase
{
    const char* name;
    std::vector<int> bytes;
    // Whether the widths must be taken; this selects the branch of the test, and printerText is
    // used in the accepted branch alone.
    bool accepted;
    QByteArray printerText; // of an accepted file's records
};

// GoogleTest finds this overload by argument type and prints the case's name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const ComboWidthCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp600ComboWidths : public Sharp600Combos, public ::testing::WithParamInterface<ComboWidthCase>
{
};

} // namespace

TEST_P(Sharp600ComboWidths, SizeTheRecordOrRefuseTheFile)
{
    const ComboWidthCase& c = GetParam();
    const int chars = comboChars(c.bytes);
    if (c.accepted) {
        // Seven records at three a block give blocks of 3, 3 and 1, so full blocks and a partly
        // filled last one are both covered.
        const std::vector<QByteArray> records = comboMeals(7, c.printerText);
        // Makes sure that the simulated record agrees with the widths before the program is judged
        // by it.
        ASSERT_EQ(records.front().size(), chars);
        const TransferResult saved = receive(c.bytes, records);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        EXPECT_EQ(program().GetPrgRecSize(), chars);
        db::Table& table = program().OpenTable();
        EXPECT_EQ(table.recordCount(), 7);
        ASSERT_TRUE(table.findKey({7}));
        // Without printer text in the file the field has to be empty; with it, it reads MEALS with
        // no padding.
        EXPECT_EQ(table.value(s("KP Text")).toString(), QString::fromLatin1(c.printerText));
        program().CloseTable();

        std::vector<QByteArray> blocks;
        const TransferResult sent = send(&blocks);
        ASSERT_TRUE(sent.ok) << sent.error.toStdString();
        // The header is the register's allocation entry: every one of the 80 widths.
        EXPECT_EQ(blocks.front(), m_tables.fileAllocBlocks().back());
        ASSERT_EQ(blocks.size(), 4u);
        QByteArray expected;
        for (const QByteArray& record : records)
            expected += record;
        // In this head the count is of records: 03 and 00 for a full block with more to come, 01
        // and 01 for the single record of the last block.
        EXPECT_EQ(blocks[1].left(8), "00000300");
        EXPECT_EQ(blocks[3].left(8), "00000101");
        EXPECT_EQ(blocks[1].mid(8) + blocks[2].mid(8) + blocks[3].mid(8), expected);
        return;
    }
    // The table holds meals of an earlier receive.
    ASSERT_TRUE(receive(comboWidths(0), comboMeals(2, {})).ok);
    // Taken after the good receive; it must be found unchanged once the bad file has been refused.
    const QStringList before = rows();
    std::vector<QByteArray> records;
    // Padded or cut to exactly the length the widths state. The records are then consistent with
    // their file, and the refusal can only come from the widths.
    for (const QByteArray& record : comboMeals(2, "MEALS"))
        records.push_back(record.leftJustified(chars, '0', true));
    const TransferResult saved = receive(c.bytes, records);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(s("Combo Meal Table"))) << saved.error.toStdString();
    // The error must also give the number of characters the refused widths add up to.
    EXPECT_TRUE(saved.error.contains(QString::number(chars))) << saved.error.toStdString();
    EXPECT_EQ(rows(), before);

    // The table still holds two good meals, but the saved allocation is now the refused one, so
    // sending has to fail as well and leave no file behind.
    const TransferResult sent = send();
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.contains(s("Combo Meal Table"))) << sent.error.toStdString();
    EXPECT_FALSE(QFile::exists(path("SEND.ECR")));
}

// The right sum alone is not enough. A 12-byte text with a 4-byte title also makes 284 (308 - 24),
// and a 28-byte title without text makes 308 (284 + 24), yet both are refused. The two files of
// 296 get there by a 6-byte text and by a 10-byte title.
INSTANTIATE_TEST_SUITE_P(
    Sums, Sharp600ComboWidths,
    ::testing::Values(ComboWidthCase{"Of284WithoutText", comboWidths(0), true, {}},
                      ComboWidthCase{"Of308WithText", comboWidths(12), true, "MEALS"},
                      ComboWidthCase{"Of296WithAShortText", comboWidths(6), false, {}},
                      ComboWidthCase{"Of296WithAShortTitle", comboWidths(12, 10), false, {}},
                      ComboWidthCase{"Of284WithTextAndAShortTitle", comboWidths(12, 4), false, {}},
                      ComboWidthCase{"Of308WithoutText", comboWidths(0, 28), false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sharp600Combos, HoldTheirFieldsWhereTheRegisterDoes)
{
    // Bits the record keeps clear arrive set: they go out clear.
    QByteArray record = comboMeal(1, "KITCHEN TEXT");
    // FD is 1111 1101: condiment entry (bit 0) is set, condiment type (bit 1) is clear, and the
    // six bits above them have no field.
    record.replace(4, 2, "FD");
    // 2F keeps printer 2 in its upper half; of the lower half just the two lowest bits mean
    // something, modified output and chit receipt.
    record.replace(10, 2, "2F");
    ASSERT_TRUE(receive(comboWidths(12), {record}).ok);
    {
        db::Table& table = program().OpenTable();
        ASSERT_TRUE(table.first());
        EXPECT_EQ(table.value(s("Combo Number")).toInt(), 1);
        EXPECT_EQ(table.value(s("Table Number")).toInt(), 11);
        EXPECT_TRUE(table.value(s("Cond Entry")).toBool());
        EXPECT_FALSE(table.value(s("Cond Type")).toBool());
        EXPECT_EQ(table.value(s("Cond Tbl Num")).toInt(), 2);
        EXPECT_EQ(table.value(s("Kp. No 1")).toInt(), 3);
        EXPECT_EQ(table.value(s("Kp. No 2")).toInt(), 5);
        EXPECT_EQ(table.value(s("Kp. No 3")).toInt(), 2);
        EXPECT_TRUE(table.value(s("Chit Receipt")).toBool());
        EXPECT_TRUE(table.value(s("Modified")).toBool());
        EXPECT_EQ(table.value(s("Attribute")).toInt(), 4);
        EXPECT_EQ(table.value(s("PLU 01")).toLongLong(), Q_INT64_C(12345678901234));
        EXPECT_EQ(table.value(s("PLU 09")).toLongLong(), 99999);
        EXPECT_DOUBLE_EQ(table.value(s("Price 01")).toDouble(), 12.34);
        EXPECT_DOUBLE_EQ(table.value(s("Price2 01")).toDouble(), 9.99);
        EXPECT_DOUBLE_EQ(table.value(s("Price 02")).toDouble(), 0.5);
        EXPECT_DOUBLE_EQ(table.value(s("Price 09")).toDouble(), 9999.99);
        EXPECT_DOUBLE_EQ(table.value(s("Price2 09")).toDouble(), 0.01);
        EXPECT_EQ(table.value(s("Key Entry")).toInt(), 3);
        EXPECT_EQ(table.value(s("Text")).toString(), s("BURGER MEAL"));
        EXPECT_EQ(table.value(s("CVM")).toInt(), 0x41);
        EXPECT_EQ(table.value(s("KP Text")).toString(), s("KITCHEN TEXT"));
        program().CloseTable();
    }
    QByteArray expected = record;
    // The bits without a field come back as 0: FD turns into 01, and 2F into 23. Every other
    // character must be the one received.
    expected.replace(4, 2, "01");
    expected.replace(10, 2, "23");
    EXPECT_EQ(sentRecords(), expected);

    // Condiment type without entry, printers 15, 0 and 9, a price of 12.345 (a tie: to even).
    onFirst([](db::Table& table) {
        table.setValue(s("Cond Entry"), false);
        table.setValue(s("Cond Type"), true);
        table.setValue(s("Kp. No 1"), 15);
        table.setValue(s("Kp. No 2"), 0);
        table.setValue(s("Kp. No 3"), 9);
        table.setValue(s("Chit Receipt"), false);
        table.setValue(s("Modified"), false);
        table.setValue(s("Price2 05"), 12.345);
        table.setValue(s("PLU 05"), Q_INT64_C(99999999999999));
        table.setValue(s("KP Text"), s("GRILL"));
    });
    const QByteArray sent = sentRecords();
    // With entry off and type on, just bit 1 is left.
    EXPECT_EQ(sent.mid(4, 2), "02");
    // Printers 1 and 2 share a byte, four bits each: 15 and 0 give F0. Printer 3 shares the next
    // byte with the output bits, both off now, so 9 gives 90.
    EXPECT_EQ(sent.mid(8, 2), "F0");
    EXPECT_EQ(sent.mid(10, 2), "90");
    // A price pair takes 12 characters from 140 on, its second price six further in: the fifth
    // stands at 146 + 48 = 194. 12.345 is 1234.5 hundredths and goes to the even 1234.
    EXPECT_EQ(sent.mid(146 + 4 * 12, 6), "001234");
    // PLUs take 14 characters each from 14 on, so the fifth starts at 70; fourteen nines are the
    // largest number that fits.
    EXPECT_EQ(sent.mid(14 + 4 * 14, 14), "99999999999999");
    // Text is sent as the hex codes of its characters and filled with zeros to 12 bytes: GRILL is
    // 474 and so on as 4752494C4C, then 14 zeros.
    EXPECT_EQ(sent.mid(284, 24), QByteArray("GRILL").toHex().toUpper().leftJustified(24, '0'));
}

TEST_F(Sharp600Combos, WithoutThePrinterTextLeaveItEmptyAndWriteNothingPastTheRecord)
{
    ASSERT_TRUE(receive(comboWidths(0), comboMeals(1, {})).ok);
    // The column exists in the table whatever the file's widths are, so a text can be entered that
    // the record has no room for.
    onFirst([](db::Table& table) { table.setValue(s("KP Text"), s("GRILL")); });
    const QByteArray sent = sentRecords();
    // The text is left out without an error, and the record stays at 284 characters.
    EXPECT_EQ(sent, comboMeal(1, {}));
    // A second receive must also clear the GRILL that the edit left in the row.
    ASSERT_TRUE(receive(comboWidths(0), comboMeals(1, {})).ok);
    db::Table& table = program().OpenTable();
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(s("KP Text")).toString(), QString());
    program().CloseTable();
}

// Values the register cannot hold are refused with the field's range, never cut.
TEST_F(Sharp600Combos, RefuseValuesTheRegisterCannotHold)
{
    struct Case
    {
        const char* field;
        QVariant value;
    };
    // Each value is the first one past its limit: printers have four bits, table numbers two
    // digits, the byte fields end at 255, prices at 9999.99 and PLUs at 14 digits.
    const Case cases[] = {{"Table Number", 100},  {"Kp. No 1", 16},     {"Kp. No 3", 16},
                          {"Attribute", 256},     {"Price 01", 10000.0}, {"Price2 09", 10000.0},
                          {"Cond Tbl Num", 100},  {"CVM", 256},         {"Key Entry", 256},
                          {"PLU 03", Q_INT64_C(100000000000000)}};
    for (const Case& c : cases) {
        // Loads a valid meal again, so the value set below is the only reason for the refusal.
        ASSERT_TRUE(receive(comboWidths(0), comboMeals(1, {})).ok);
        onFirst([&](db::Table& table) { table.setValue(s(c.field), c.value); });
        const TransferResult sent = send();
        EXPECT_FALSE(sent.ok) << c.field;
        EXPECT_TRUE(sent.error.contains(s(c.field))) << c.field << ": " << sent.error.toStdString();
    }
}

TEST_F(Sharp600Combos, TheFormShowsTheFourListsAndStoresTheirChoices)
{
    // Two meals: the first goes through the form untouched, the second has its choices changed.
    ASSERT_TRUE(receive(comboWidths(12), comboMeals(2, "MEALS")).ok);
    const QStringList before = rows();
    db::Table& table = program().OpenTable();
    // The form works on the table's current row, so the meal is found before the form is made.
    ASSERT_TRUE(table.findKey({1}));
    auto form = std::make_unique<TFrmEcrPrgSharp600Combo>(nullptr, &program(), table);
    form->show();
    form->FormActivate();
    EXPECT_EQ(form->windowTitle(), s("Combo Meal"));
    for (const char* name : {"edtComboTitle", "DBEdit2", "edtCondTableNum", "DBEdit1", "edOutKp1", "edOutKP2",
                             "edOutKP3", "edtAttribute", "edCVMCTRL", "edtKeyEntry", "edtPLU1", "edtPLU9",
                             "edtPrice1", "edtPrice9", "DBEdit3", "DBEdit11"})
        EXPECT_NE(form->findChild<QWidget*>(s(name)), nullptr) << name;
    // This form has no key colour list, and the accessor says so with a null pointer.
    EXPECT_EQ(form->cbKeyColor(), nullptr);
    ASSERT_NE(form->cbCondEntry(), nullptr);
    ASSERT_NE(form->cbCondType(), nullptr);
    ASSERT_NE(form->cbModOut(), nullptr);
    ASSERT_NE(form->cbChitReceipt(), nullptr);
    EXPECT_EQ(form->cbCondEntry()->currentText(), s("Compulsory"));
    EXPECT_EQ(form->cbCondType()->currentText(), s("No"));
    EXPECT_EQ(form->cbModOut()->currentText(), s("Yes"));
    EXPECT_EQ(form->cbChitReceipt()->currentText(), s("Yes"));
    EXPECT_EQ(form->cbCondType()->count(), 2);
    EXPECT_TRUE(form->btnOKClick());
    // The form goes before the table it works on is closed.
    form.reset();
    program().CloseTable();
    EXPECT_EQ(rows(), before) << "a meal taken unchanged stays as received";

    db::Table& again = program().OpenTable();
    ASSERT_TRUE(again.findKey({2}));
    form = std::make_unique<TFrmEcrPrgSharp600Combo>(nullptr, &program(), again);
    form->show();
    form->FormActivate();
    // Index 0 turns a choice off and index 1 turns it on. The chit receipt list is deliberately
    // left alone: its value has to stay on when the form stores the others.
    form->cbCondEntry()->setCurrentIndex(0);
    form->cbCondType()->setCurrentIndex(1);
    form->cbModOut()->setCurrentIndex(0);
    EXPECT_TRUE(form->btnOKClick());
    form.reset();
    // Found again before reading, so the checks do not depend on the row the form left current.
    ASSERT_TRUE(again.findKey({2}));
    EXPECT_FALSE(again.value(s("Cond Entry")).toBool());
    EXPECT_TRUE(again.value(s("Cond Type")).toBool());
    EXPECT_FALSE(again.value(s("Modified")).toBool());
    EXPECT_TRUE(again.value(s("Chit Receipt")).toBool());
    EXPECT_EQ(again.value(s("PLU 01")).toLongLong(), Q_INT64_C(12345678901234));
    program().CloseTable();
}

TEST_F(Sharp600Combos, PrintWithTheListingOfThe3300ByFieldName)
{
    ASSERT_TRUE(receive(comboWidths(12), comboMeals(1, "KITCHEN")).ok);
    const GridListingFactory* factory = findGridListing(program().GetGrdRptForm());
    ASSERT_NE(factory, nullptr);
    const report::Document document =
        (*factory)(*tEcrPrg::ProgDatabase(), program().ProgramTableName(), QString())->Layout();
    // An ASSERT, since texts(0) below needs a first page.
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    // contains compares whole texts, not parts of them. That is why 9.99 can be expected absent
    // below although 9999.99 is printed; 65 is the CVM value 0x41 in decimal.
    for (const char* text : {"Combo Meal Table", "Tbl Number", "BURGER MEAL", "11", "12.34", "9999.99"})
        EXPECT_TRUE(texts.contains(s(text))) << text << ": " << texts.join(u'|').toStdString();
    // The fields the 3300's table names otherwise, and those it has no column for, print nothing.
    for (const char* text : {"KITCHEN", "9.99", "65"})
        EXPECT_FALSE(texts.contains(s(text))) << text;
}

// --- Whole sessions ------------------------------------------------------------------------------

namespace {

// Runs the same meals through complete sessions with the simulated register, where the fixture
// above passes work files directly to the program.
class Sharp600ComboRegister : public Sharp600Session
{
protected:
    // The register holds `records` under the widths given; the PC has saved its allocations.
    void hold(const std::vector<QByteArray>& records, const std::vector<int>& bytes)
    {
        m_tables.setFile({kComboCode, 5, int(records.size()), bytes});
        m_tables.setRecords(kComboCode, records);
        m_tables.installInto(m_reg);
        // From here on, what the PC sends to the register ends up in m_tables, where records()
        // shows it.
        m_tables.takeSendsOf(m_reg);
        // The allocations come first, because the combo receive lays out its records by them.
        ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
    }
};

// The parameter is the width of the kitchen-printer text in bytes; 0 means the file has none.
class Sharp600ComboSession : public Sharp600ComboRegister, public ::testing::WithParamInterface<int>
{
};

} // namespace

TEST_P(Sharp600ComboSession, MealsComeFromTheRegisterThroughTheFormAndGoBackByteForByte)
{
    const int textBytes = GetParam();
    const std::vector<QByteArray> records = comboMeals(5, textBytes != 0 ? QByteArray("MEALS") : QByteArray());
    hold(records, Tables::comboWidths600(textBytes));
    ASSERT_TRUE(receive(kComboClass));
    withTable(kComboClass, [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 5);
        ASSERT_TRUE(table.findKey({3}));
        EXPECT_EQ(table.value(s("PLU 01")).toLongLong(), Q_INT64_C(12345678901234));
    });
    // Every meal through the form, unchanged.
    {
        // This block holds its own machine object; the table is closed and the machine released
        // before the session sends.
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(kComboClass);
        ASSERT_NE(prg, nullptr);
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg->GetDetailForm());
        ASSERT_NE(factory, nullptr);
        db::Table& table = prg->OpenTable();
        // Each meal gets a new form, which is destroyed at the end of the pass; next() then goes
        // on from the row that OK left current.
        for (bool more = table.first(); more; more = table.next()) {
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, prg, table, nullptr));
            form->show();
            form->FormActivate();
            EXPECT_TRUE(form->btnOKClick());
        }
        prg->CloseTable();
    }
    // The register's records are emptied, so the comparison below can only succeed with what the
    // send delivers.
    m_tables.setRecords(kComboCode, {});
    ASSERT_TRUE(send(kComboClass));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(kComboCode), records);
    ASSERT_FALSE(m_reg.receivedTables().empty());
    // The front block of the last table received is its header; it must match the register's own
    // entry for the combo file.
    EXPECT_EQ(m_reg.receivedTables().back().front(), m_tables.fileAllocBlocks().back().left(184))
        << "the header states all 80 widths";
}

INSTANTIATE_TEST_SUITE_P(PrinterText, Sharp600ComboSession, ::testing::Values(0, 12),
                         [](const auto& info) { return info.param != 0 ? std::string("With") : std::string("Without"); });

TEST_F(Sharp600ComboRegister, AComboFileOf296IsRefusedNamingTheTable)
{
    std::vector<QByteArray> records;
    // 308 less 12 characters is 296, a record whose text is 6 bytes wide. MEALS still fits, so the
    // data agree with the widths set below and the layout alone is at fault.
    for (const QByteArray& record : comboMeals(2, "MEALS"))
        records.push_back(record.left(296));
    hold(records, Tables::comboWidths600(6));
    EXPECT_FALSE(receive(kComboClass));
    // The refusal comes before any row is written: not even the first meal is in the table.
    withTable(kComboClass, [](db::Table& table) { EXPECT_FALSE(table.findKey({1})); });
    // A session reports just success or failure here, so the reason is read from the last row of
    // the log.
    const std::vector<LogRow> log = logRows();
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(log.back().logEntry.contains(s("Combo Meal Table cannot be laid out"))) << log.back().logEntry.toStdString();
}
