// The 600's function keys: the file of 82 keys received whole or not at all (the percent and
// discount keys' PLU lists in fields of their own), a new table of every key, the editor's list
// and the fifteen dialogs on a key's record.
#include "models/sharp600/func_key_table.h"

#include "core/model/work_file.h"
#include "editing/program_form.h"
#include "models/sharp3300/func_key_dialogs.h"
#include "models/sharp600/func_key_dialogs.h"
#include "platform/db/table.h"
#include "tests/editing/key_option_driver.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp3300_func_keys.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTimer>

#include <functional>
#include <typeinfo>

namespace {

using keytest::ControlTexts;
using sim::Sharp600Tables;

constexpr const char* kFuncKeys600 = "tEcrPrgSharp600FuncKeys";

// Key n's record is its number in hex, repeated; the 30 characters the register keeps after the
// keys are "E".
QByteArray numberedDelivery600()
{
    // The lengths of the 82 keys add up to 4014 characters, and the 30 at the end make the 4044
    // that the receive test expects.
    return sim::Sharp3300FuncKeyFile::numbered(Sharp600Tables::funcKeyLengths600()) + QByteArray(30, 'E');
}

// Cuts a delivery into blocks as the simulated register would send it. Each call uses a register
// of its own, so callers can damage the blocks they get without touching another test step.
std::vector<QByteArray> servedBlocks600(const QByteArray& delivered)
{
    Sharp600Tables reg;
    reg.setFuncKeys600(delivered);
    return reg.tableBlocks(Sharp600Tables::kFunctionKeysCode);
}

// Works on the function key table through its program. The helpers find a row by key number, and
// receive and send go through work files in the test's directory. A table reference taken before
// receive or send should be fetched again with keys(), because both close the table first.
class FuncKeys600 : public Sharp600Machine
{
protected:
    void SetUp() override
    {
        // The dialogs and the list are widgets, which need a QApplication before the first one is
        // made.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp600Machine::SetUp();
    }

    tEcrPrg& prg() const { return *m_ecr->FindPrgByClass(kFuncKeys600); }
    db::Table& keys() const { return prg().OpenTable(); }

    void setFields(int key, const QByteArray& options, const QByteArray& plu1 = {},
                   const QByteArray& plu2 = {})
    {
        db::Table& table = keys();
        ASSERT_TRUE(table.findKey({key})) << key;
        table.edit();
        table.setValue(QStringLiteral("Options"), options);
        // A list that was not given is a null array and leaves its field as it is. An empty array
        // that is not null would be written.
        if (!plu1.isNull())
            table.setValue(QStringLiteral("PLU1"), plu1);
        if (!plu2.isNull())
            table.setValue(QStringLiteral("PLU2"), plu2);
        table.post();
    }
    QByteArray field(int key, const char* name) const
    {
        db::Table& table = keys();
        // Reading a field moves the table to that key's row, so this must not be called while a
        // dialog is still working on another row.
        EXPECT_TRUE(table.findKey({key})) << key;
        return table.value(QString::fromLatin1(name)).toByteArray();
    }
    TransferResult receive(const std::vector<QByteArray>& blocks)
    {
        // The table is closed before the file is taken in, so the next keys() opens it afresh and
        // shows what the receive really stored.
        prg().CloseTable();
        const QString in = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(in, storedBlocks(blocks));
        return prg().FileToTbl(in);
    }
    TransferResult send(std::vector<QByteArray>* blocks)
    {
        prg().CloseTable();
        const QString out = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        // The output vector is filled on success only. After a refusal it is as the caller left
        // it.
        const TransferResult result = prg().FileFromTbl(out, true);
        if (result.ok)
            *blocks = workfile::read(out);
        return result;
    }

    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> openDialog(const QString& formClass, int key)
    {
        db::Table& table = keys();
        // The factory gets the table but no key number: the dialog works on the row that is
        // current, so the row has to be found first.
        EXPECT_TRUE(table.findKey({key}));
        const MaintenanceFormFactory* factory = findMaintenanceForm(formClass);
        EXPECT_NE(factory, nullptr) << formClass.toStdString();
        if (factory == nullptr)
            return {};
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog(
            static_cast<editing::TFrmEcrPrgKeyOptions*>((*factory)(nullptr, nullptr, table, nullptr)));
        dialog->show();
        return dialog;
    }
};

TEST_F(FuncKeys600, StatesItsConstants)
{
    EXPECT_EQ(prg().GetPrgCode(), 216);
    EXPECT_EQ(prg().GetPrgName(), QStringLiteral("Function Keys"));
    // 990 characters is also what a full block carries after its header, so the 4014 characters of
    // the keys take four full blocks and one of 54.
    EXPECT_EQ(prg().GetPrgRecSize(), 990);
    EXPECT_EQ(prg().GetPrgCapSet().bits(), 7);
    EXPECT_EQ(prg().GetFormClass(), QStringLiteral("TfrmEcrPrgSharp600FuncKeys"));
}

TEST_F(FuncKeys600, ANewTableHoldsKeysOneToEightyTwoOfZeros)
{
    EXPECT_EQ(keys().recordCount(), 82);
    EXPECT_EQ(field(1, "Options"), QByteArray(30, '0'));
    // A list field holds ten PLU numbers of 14 digits, 140 characters. PLU1 has numbers 1 to 10
    // and PLU2 has 11 to 20.
    EXPECT_EQ(field(1, "PLU2"), QByteArray(140, '0'));
    EXPECT_EQ(field(82, "Options"), QByteArray(30, '0'));
    std::vector<QByteArray> sent;
    ASSERT_TRUE(send(&sent).ok);
    ASSERT_EQ(sent.size(), 6u);
    QByteArray file;
    // The first block carries no keys. The others have 10 characters of header, which are cut off
    // so that the rest can be compared as one run.
    for (std::size_t b = 1; b < sent.size(); ++b)
        file += sent[b].mid(10);
    // 4014 and not 4044: the 30 characters the register keeps after the keys are not part of what
    // the PC sends.
    EXPECT_EQ(file, QByteArray(4014, '0'));
}

TEST_F(FuncKeys600, TheRegistersDeliveryGivesEightyTwoKeysAndGoesBackAsItCame)
{
    const QByteArray delivered = numberedDelivery600();
    ASSERT_EQ(delivered.size(), 4044);
    const std::vector<QByteArray> served = servedBlocks600(delivered);
    ASSERT_EQ(served.size(), 6u);
    // 07BC is 1980, the bytes in four blocks of 990 characters, and 002A is 42 bytes or 84
    // characters: 54 of keys and the 30 at the end.
    EXPECT_EQ(served[5].left(10), "07BC002A01") << "84 characters at byte 1980";

    const TransferResult result = receive(served);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(keys().recordCount(), 82);
    // Key 1 has 20 characters of options in the file, so ten digits 0 fill the field up to 30. Its
    // PLU lists follow in the file and go to their own fields.
    EXPECT_EQ(field(1, "Options"), QByteArray("01").repeated(10) + QByteArray(10, '0'));
    EXPECT_EQ(field(1, "PLU1"), QByteArray("01").repeated(70));
    EXPECT_EQ(field(5, "PLU2"), QByteArray("05").repeated(70));
    // Key 6 has 16 characters of options, four fewer than key 1, and so gets 14 zeros.
    EXPECT_EQ(field(6, "Options"), QByteArray("06").repeated(8) + QByteArray(14, '0'));
    EXPECT_EQ(field(10, "PLU2"), QByteArray("0A").repeated(70));
    EXPECT_EQ(field(11, "Options"), "0B0B0B0B" + QByteArray(22, '0')) << "padded with the digit 0";
    // A key without a PLU list gets bytes of value 0 here, not the digit 0 that fills up
    // "Options". The two must not be mixed up in comparisons.
    EXPECT_EQ(field(11, "PLU1"), QByteArray(140, '\0'));
    EXPECT_EQ(field(47, "Options"), QByteArray("2F").repeated(15));
    EXPECT_EQ(field(82, "Options"), "52" + QByteArray(28, '0'));

    // The keys go back as 990 x 4 and 54 characters: the register's own blocks but the tail.
    std::vector<QByteArray> sent;
    ASSERT_TRUE(send(&sent).ok);
    ASSERT_EQ(sent.size(), 6u);
    for (std::size_t b = 1; b < 5; ++b)
        EXPECT_EQ(sent[b], served[b]) << "block " << b + 1;
    // 001B is 27 bytes, the 54 characters of keys that start at 4 x 990 = 3960. This header
    // differs from the served block's 002A because the 30 characters are left out.
    EXPECT_EQ(sent[5], "07BC001B01" + delivered.mid(3960, 54));
}

TEST_F(FuncKeys600, ADeliveryCutShortFailsAndKeepsTheKeys)
{
    // Contents that the delivery does not have for key 5, so a partly stored receive would be seen
    // at once.
    setFields(5, QByteArray(30, 'A'), QByteArray(140, '7'));
    const std::vector<QByteArray> whole = servedBlocks600(numberedDelivery600());

    struct Cut
    {
        const char* name;
        std::function<void(std::vector<QByteArray>&)> cut;
    };
    // The cuts take away the last block, all but the first 990 characters, one byte in the middle,
    // and the 30 characters after the keys. The last one fails although the characters of all 82
    // keys are there.
    const Cut cuts[] = {
        {"no last block", [](std::vector<QByteArray>& blocks) { blocks.pop_back(); }},
        {"one block", [](std::vector<QByteArray>& blocks) { blocks.resize(2); }},
        // Taken by its length, the short block would shift every key after it.
        {"a short block", [](std::vector<QByteArray>& blocks) { blocks[2].chop(2); }},
        {"the keys without the tail", [](std::vector<QByteArray>& blocks) { blocks[5].chop(30); }},
    };
    for (const Cut& cut : cuts) {
        // Each cut starts from a fresh copy, so the damage does not add up.
        std::vector<QByteArray> blocks = whole;
        cut.cut(blocks);
        const TransferResult result = receive(blocks);
        EXPECT_FALSE(result.ok) << cut.name;
        EXPECT_FALSE(result.error.isEmpty()) << cut.name;
        EXPECT_EQ(keys().recordCount(), 82) << cut.name;
        // Read through a table opened again after the failed receive, so this is what is stored
        // and not what was still in memory.
        EXPECT_EQ(field(5, "Options"), QByteArray(30, 'A')) << cut.name;
        EXPECT_EQ(field(5, "PLU1"), QByteArray(140, '7')) << cut.name;
    }
}

TEST_F(FuncKeys600, ASendRefusesATableWithoutEveryKey)
{
    db::Table& table = keys();
    ASSERT_TRUE(table.findKey({40}));
    // The file has no key numbers. A key is known by its place alone, so a row left out would move
    // every key behind it, and the send has to refuse.
    table.deleteRecord();
    std::vector<QByteArray> sent;
    const TransferResult result = send(&sent);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("one row for each key from 1 to 82")))
        << result.error.toStdString();
}

// --- The dialogs ----------------------------------------------------------------------------------------

struct DialogCase600
{
    const char* name;
    const char* dialog;
    int key;
    QByteArray options; // "Options" as the row holds it, 30 characters
    // Texts by control name, checked before anything is typed. Controls not named are not checked.
    ControlTexts shown;
    ControlTexts typed;
    QByteArray saved; // "Options" after OK
    // Left null, the lists of the key stay as the new table has them.
    QByteArray plu1 = {};
    QByteArray plu2 = {};
    // Left null, the list is expected to be the same after OK as before it.
    QByteArray savedPlu1 = {};
    QByteArray savedPlu2 = {};
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages in place
// of the raw bytes of the struct.
void PrintTo(const DialogCase600& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray zeros(int n)
{
    return QByteArray(n, '0');
}

// In "shown" and "typed" a check box is "x" or "-", while for "cbxSign" the "-" is the item
// itself. Options are written a byte at a time. In the first case rate 12.345 is cut to 001234 and
// halo 1.05 is 000105, then come 80 for the sign, 10 for food stamp, 04 for group 3 and 07 for the
// entry number: 20 characters, with ten zeros behind them.
const DialogCase600 kDialogCases600[] = {
    {"PercentCutsToTheCentAndTakesTheDecimalsExactly",
     "TFrmEcrPrgSharp600FuncKeyPercent",
     1,
     zeros(30),
     {{"edtRate", "0"}, {"cbxEntryType", "Subtotal %"}, {"edtPLU20", "0"}},
     {{"edtRate", "12.345"},
      {"edtHalo", "1.05"},
      {"cbxSign", "-"},
      {"chkFoodStamp", "x"},
      {"chkGrp3", "x"},
      {"edtKDE", "7"}},
     "001234"
     "000105"
     "80"
     "10"
     "04"
     "07" +
         zeros(10)},
    {"PercentPlusHoldFourteenDigits",
     "TFrmEcrPrgSharp600FuncKeyPercent",
     2,
     zeros(30),
     {{"edtPLU1", "12345678901234"}, {"edtPLU20", "42"}},
     {{"edtPLU11", "99999999999999"}},
     zeros(30),
     "12345678901234" + zeros(126),
     zeros(126) + "00000000000042",
     "12345678901234" + zeros(126),
     "99999999999999" + zeros(112) + "00000000000042"},
    {"DiscountAmountRegEntryAndHalo",
     "TFrmEcrPrgSharp600FuncKeyDiscount",
     6,
     zeros(30),
     {},
     {{"edtRate", "1.5"},
      {"edtHalo", "7"},
      {"chkRegEntry", "x"},
      {"chkGrp1", "x"},
      {"edtKDE", "3"},
      {"edtPLU10", "5"}},
     "000150"
     "07"
     "04"
     "00"
     "01"
     "03" +
         zeros(14),
     zeros(140),
     zeros(140),
     zeros(126) + "00000000000005",
     zeros(140)},
    {"ConversionIsThe3300Dialog",
     "TfrmEcrPrgSharp3300FuncKeyConversion",
     11,
     "00012345" + zeros(22),
     {{"edtRate", "1.2345"}},
     {{"edtRate", "0.5"}},
     "00005000" + zeros(22)},
    {"PoTaxKeepsWhatItDoesNotShow",
     "TfrmEcrPrgSharp600FuncKeyPoTax",
     17,
     "1234" + QByteArray(26, 'A'),
     {{"edtHalo", "12"}, {"edtKDE", "34"}},
     {{"edtKDE", "5"}},
     "1205" + QByteArray(26, 'A')},
    {"RaItcChecks",
     "TfrmEcrPrgSharp600FuncKeyRa",
     18,
     "0102"
     "05" +
         zeros(24),
     {{"chkPos", "x"}, {"chkNeg", "-"}, {"chkITC", "x"}},
     {{"chkITC", "-"}, {"chkNeg", "x"}},
     "0102"
     "03" +
         zeros(24)},
    {"CashOpenDrawerIsInverted",
     "TfrmEcrPrgSharp600FuncKeyCashTender",
     22,
     "12"
     "14"
     "F0" +
         zeros(24),
     {{"edtHalo", "12"}, {"cbxDrawer", "x"}, {"cbxAmount", "-"}, {"cbxShortAmount", "x"}},
     {{"cbxDrawer", "-"}, {"cbxVP", "x"}},
     "12"
     "1E"
     "F0" +
         zeros(24)},
    {"CheckChangeDueAndShortAmountAreInverted",
     "TfrmEcrPrgSharp600FuncKeyCheckCharge",
     27,
     zeros(30),
     {{"cbxChangeDue", "x"}, {"cbxShortAmount", "x"}, {"cbxCAT", "Not Compulsory"}},
     {{"cbxChangeDue", "-"}, {"cbxShortAmount", "-"}, {"cbxCAT", "CAT#2 Compulsory"}},
     "00"
     "10"
     "00"
     "10"
     "00"
     "02" +
         zeros(18)},
    {"ChargeAccountReceiptsAndPrinters",
     "TfrmEcrPrgSharp600FuncKeyCheckCharge",
     32,
     zeros(30),
     {},
     {{"cbxGLU", "Compulsory"},
      {"cbxAcct", "Card Read Compulsory"},
      {"edtCATR", "5"},
      {"edtKP1", "3"},
      {"edtKP2", "4"},
      {"edtKP3", "2"},
      {"cbxChit", "x"},
      {"edtKDE", "12"},
      {"cbxNoName", "x"},
      {"cbxCat2", "Debit"}},
     "00"
     "00"
     "00"
     "40"
     "00"
     "00"
     "82"
     "00"
     "80"
     "05"
     "34"
     "21"
     "00"
     "00"
     "12"},
    {"CashAccountOutsideItsItemsGoesBackUnchanged",
     "TfrmEcrPrgSharp600FuncKeyCashTender",
     23,
     zeros(16) + "C5" + zeros(12),
     {{"edtCATR", "0"}},
     {},
     zeros(16) + "C5" + zeros(12)},
    {"FoodStampTenderWritesOnlyItsBits",
     "TfrmEcrPrgSharp600FuncKeyFSTender",
     47,
     QByteArray(28, 'F') + "12",
     // "GLU / PBLU" 3 is no item: shown as it is, it goes back unchanged.
     {{"cbxBill", "x"}, {"cbxDrawer", "-"}, {"cbxGLU", "3"}},
     {{"cbxBill", "-"}},
     "FF7F" + QByteArray(24, 'F') + "12"},
    {"FinalCardSettings",
     "TfrmEcrPrgSharp600FuncKeyFinalTender",
     42,
     zeros(30),
     {{"cbxCat4", "Credit"}},
     {{"cbxBill", "x"}, {"cbxCat4", "Check"}, {"cbxCat3", "Auth-Only"}, {"cbxNegITC", "x"}},
     "00"
     "80" +
         zeros(10) + "8A" + zeros(14)},
    {"EatInKeepsTheRest",
     "TfrmEcrPrgSharp600FuncKeyEatIn",
     44,
     QByteArray(30, 'F'),
     {{"chkTax4", "x"}},
     {{"chkTax1", "-"}},
     "FFFFFE" + QByteArray(24, 'F')},
    {"DataEntryJob",
     "TfrmEcrPrgSharp600FuncKeyKDE",
     81,
     "07" + QByteArray(28, 'A'),
     {{"edtKDE", "7"}},
     {{"edtKDE", "12"}},
     "12" + QByteArray(28, 'A')},
    {"CheckAndChargeHalo",
     "TfrmEcrPrgSharp600FuncKeyCaChkHalo",
     69,
     "00001250" + zeros(22),
     {{"edtHalo", "12.5"}},
     {{"edtHalo", "1.05"}},
     "00000105" + zeros(22)},
    {"CashInDrawerHaloOfTenDigits",
     "TfrmEcrPrgSharp600FuncKeyCIDHalo",
     48,
     "0000012345" + zeros(20),
     {{"edtHalo", "123.45"}},
     {{"edtHalo", "99999999.99"}},
     "9999999999" + zeros(20)},
    {"Tip",
     "TfrmEcrPrgSharp600FuncKeyTip",
     71,
     "150020" + zeros(24),
     {{"edtRate", "15"}, {"edtHalo", "20"}},
     {{"edtRate", "12.5"}},
     "125020" + zeros(24)},
    {"Gratuity",
     "TfrmEcrPrgSharp600FuncKeyGratuity",
     72,
     "0010008001" + zeros(20),
     {{"edtRate", "10"}, {"cbxSign", "-"}},
     {{"cbxSign", "+"}, {"chkTax2", "x"}},
     "0010000003" + zeros(20)},
    {"GroupDiscount",
     "TfrmEcrPrgSharp600FuncKeyGrpDisc",
     73,
     zeros(30),
     {},
     {{"edtRate", "10"}, {"edtHALO", "100.00"}, {"cbxSign", "-"}, {"chkFoodStamp", "x"}, {"edtKDE", "9"}},
     "001000"
     "010000"
     "80"
     "10"
     "09" +
         zeros(12)},
};

// Each case runs as a test of its own with a new table, so the keys a case does not set hold
// zeros.
class Dialogs600 : public FuncKeys600, public ::testing::WithParamInterface<DialogCase600>
{
};

TEST_P(Dialogs600, DecodeTheRecordAndWriteOnlyTheirOwnPositions)
{
    const DialogCase600& c = GetParam();
    setFields(c.key, c.options, c.plu1, c.plu2);
    // Taken from the table and not from the case, because a case may leave the lists out.
    const QByteArray plu1Before = field(c.key, "PLU1");
    const QByteArray plu2Before = field(c.key, "PLU2");
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = openDialog(QString::fromLatin1(c.dialog), c.key);
    ASSERT_NE(dialog, nullptr);
    // Decoding is checked before typing. Decimal places differ by dialog: 00012345 is a conversion
    // rate of 1.2345, while 150020 shows a tip rate of 15 and a halo of 20.
    keytest::expectShown(*dialog, c.shown);
    // Bits that share a byte must survive. For the cash key 14 becomes 1E: unticking the drawer
    // sets a bit, since that one is stored inverted, and VP sets another, while the bits of 14
    // stay. For the food stamp tender FF becomes 7F, with one bit cleared.
    keytest::type(*dialog, c.typed);
    ASSERT_TRUE(dialog->btnOKClick());
    // The dialog goes before the fields are read, because it and field() use the same table and
    // its current row.
    dialog.reset();

    EXPECT_EQ(field(c.key, "Options"), c.saved);
    // A dialog that shows no PLU list must leave both lists alone, and this holds it to that.
    EXPECT_EQ(field(c.key, "PLU1"), c.savedPlu1.isNull() ? plu1Before : c.savedPlu1);
    EXPECT_EQ(field(c.key, "PLU2"), c.savedPlu2.isNull() ? plu2Before : c.savedPlu2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Dialogs600, ::testing::ValuesIn(kDialogCases600),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FuncKeys600, EveryDialogStoresAReceivedKeyBackUnchanged)
{
    // Records the dialogs can show: digits where the numbered file has hex letters.
    QByteArray digits = numberedDelivery600();
    // A to F become 0 to 5, so the 2F of key 47 turns into 25 and the lengths stay the same.
    for (char& c : digits)
        if (c >= 'A')
            c = char('0' + (c - 'A'));
    ASSERT_TRUE(receive(servedBlocks600(digits)).ok);
    int opened = 0;
    for (int key = 1; key <= tEcrPrgSharp600FuncKeys::kKeys; ++key) {
        const QString dialogClass = TdmEcrPrgSharp600FuncKeys::DialogClassOf(key);
        // Some keys have no dialog. They are passed over and are not part of the count at the end.
        if (dialogClass.isEmpty())
            continue;
        const QByteArray before = field(key, "Options") + field(key, "PLU1") + field(key, "PLU2");
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = openDialog(dialogClass, key);
        ASSERT_NE(dialog, nullptr) << key;
        ASSERT_TRUE(dialog->btnOKClick()) << key;
        dialog.reset();
        ++opened;
        // The characters key has in the register's file. What lies behind them in the row is
        // filling that is not sent.
        const int length = tEcrPrgSharp600FuncKeys::File().RecordLength(key);
        const QByteArray after = field(key, "Options") + field(key, "PLU1") + field(key, "PLU2");
        // Keys 1 to 10 have PLU lists, so the whole row must be the same. For the others the
        // comparison stops at the record's length, and a dialog may rewrite the filling.
        if (key <= 10)
            EXPECT_EQ(after, before) << "key " << key;
        else
            EXPECT_EQ(after.left(length), before.left(length)) << "key " << key;
    }
    // Guards against the loop passing because dialogs were not found: 57 of the 82 keys must have
    // been opened.
    EXPECT_EQ(opened, 57);
}

TEST_F(FuncKeys600, ADialogRefusesAValueItsFieldCannotHold)
{
    struct Refusal
    {
        const char* dialog;
        int key;
        const char* control;
        const char* typed;
        ui::MessageKind kind;
        const char* text;
    };
    // The cases cover a number past its two digits, an empty field, a PLU of 15 digits and an
    // amount one cent past ten digits' worth. The empty text fails as a number and gives an error,
    // while the values out of range give an information message.
    const Refusal refusals[] = {
        // "No. of Receipt" 123 is refused, never stored as 23.
        {"TfrmEcrPrgSharp600FuncKeyCashTender", 22, "edtCATR", "123", ui::MessageKind::Information,
         "Value for No. of Receipt must be between 0 and 99."},
        {"TFrmEcrPrgSharp600FuncKeyPercent", 3, "edtPLU4", "", ui::MessageKind::Error,
         "'' is not a valid integer value"},
        {"TFrmEcrPrgSharp600FuncKeyPercent", 3, "edtPLU4", "123456789012345", ui::MessageKind::Information,
         "Value for PLU 4 must be between 0 and 99999999999999."},
        {"TfrmEcrPrgSharp600FuncKeyCIDHalo", 48, "edtHalo", "100000000", ui::MessageKind::Information,
         "Value for Halo must be between 0 and 99999999.99."},
    };
    for (const Refusal& refusal : refusals) {
        testsupport::ScriptedPrompter prompter;
        // The expected message is set up before OK is clicked, since the answer has to be ready
        // when the dialog asks.
        prompter.expect(refusal.kind, QString::fromLatin1(refusal.text), ui::Button::Ok);
        // The three fields get different digits, so a value written to the wrong one would show.
        setFields(refusal.key, QByteArray(30, '1'), QByteArray(140, '2'), QByteArray(140, '3'));
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog =
            openDialog(QString::fromLatin1(refusal.dialog), refusal.key);
        ASSERT_NE(dialog, nullptr);
        keytest::type(*dialog, {{refusal.control, QString::fromLatin1(refusal.typed)}});
        EXPECT_FALSE(dialog->btnOKClick()) << refusal.control << " " << refusal.typed;
        dialog.reset();
        EXPECT_EQ(field(refusal.key, "Options"), QByteArray(30, '1')) << "nothing is wrapped into the field";
        EXPECT_EQ(field(refusal.key, "PLU1"), QByteArray(140, '2'));
        EXPECT_TRUE(prompter.isDone());
    }
}

// --- The editor -----------------------------------------------------------------------------------------

class FuncKeyList600 : public FuncKeys600
{
protected:
    void SetUp() override
    {
        FuncKeys600::SetUp();
        const MaintenanceFormFactory* factory =
            findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp600FuncKeys"));
        ASSERT_NE(factory, nullptr);
        // The form is given the program and its open table, both of which belong to the machine of
        // the base fixture.
        m_form.reset(static_cast<TfrmEcrPrgSharp600FuncKeys*>((*factory)(nullptr, &prg(), keys(), nullptr)));
        m_form->show();
    }
    void TearDown() override
    {
        // The form goes first, while the program and table it refers to are still there.
        m_form.reset();
        FuncKeys600::TearDown();
    }

    std::unique_ptr<TfrmEcrPrgSharp600FuncKeys> m_form;
};

TEST_F(FuncKeyList600, ListsFiftySevenKeysByTitleAndOpensTheDialogOfEach)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Function Keys"));
    QStringList titles;
    // The list holds titles and not key numbers, so the test reads them in the order shown and
    // compares them with a copy sorted without regard to case.
    for (int row = 0; row < m_form->lbxFctnKeys()->count(); ++row)
        titles << m_form->lbxFctnKeys()->item(row)->text();
    EXPECT_EQ(titles.size(), 57);
    QStringList sorted = titles;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(titles, sorted);
    for (const char* title :
         {"%1",         "(-)5",      "Conversion 3",    "Manual Tax", "RA 2",     "PO 1",
          "Cash 5",     "Check 5",   "Charge 9",        "Service",    "Final",    "Eat-In 3",
          "FS Tend",    "CID Halo",  "Chk/Charge Halo", "Tip",        "Gratuity", "Group Discount% 3",
          "Tax Delete", "SBTL Void", "Refund",          "Return"})
        EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;

    // "Refund" edits the row of key 81, in the dialog of its kind, captioned with its title.
    setFields(81, "42" + QByteArray(28, '0'));
    // An exact match, so a title that merely contains the word does not count, and there must be
    // one row with it.
    const QList<QListWidgetItem*> found =
        m_form->lbxFctnKeys()->findItems(QStringLiteral("Refund"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    m_form->lbxFctnKeys()->setCurrentItem(found.front());
    QString caption;
    QString shown;
    const std::type_info* kind = nullptr;
    QObject context;
    // btnMaintainClick does not return until the modal dialog is closed. The timer is therefore
    // set before the click and fires inside the dialog's own event loop, where it reads what it
    // needs and closes the dialog. Tying it to "context" drops the call if the test ends first,
    // since it writes to local variables.
    QTimer::singleShot(0, &context, [&] {
        auto* dialog = dynamic_cast<editing::TFrmEcrPrgKeyOptions*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        caption = dialog->windowTitle();
        // The type is noted while the dialog exists. A type_info lasts as long as the program, so
        // it can be compared after the dialog is gone.
        kind = &typeid(*dialog);
        shown = keytest::shownBy(dialog->control(QStringLiteral("edtKDE")));
        dialog->close();
    });
    m_form->btnMaintainClick();
    EXPECT_EQ(caption, QStringLiteral("Refund"));
    // Still null if no key dialog was the active window when the timer fired, and then there is no
    // type to compare.
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(*kind, typeid(TfrmEcrPrgSharp600FuncKeyKDE));
    EXPECT_EQ(shown, QStringLiteral("42"));
}

} // namespace
