// The 410's and 420's direct keys, function keys and auto keys on their own: what a direct key's
// record is on each ROM and what the register is refused, the record forms of the direct and auto
// keys, the function-key list and the family's own key dialogs.
#include "models/sharp410/auto_key_table.h"
#include "models/sharp410/direct_key_table.h"
#include "models/sharp410/func_key_dialogs.h"
#include "models/sharp410/func_key_table.h"

#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "editing/layout_keys.h"
#include "models/common/func_key_map.h"
#include "platform/report/document.h"
#include "platform/ui/table_model.h"
#include "tests/models/program_listing.h"
#include "tests/editing/key_option_driver.h"
#include "tests/models/sharp410/tables_410.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <memory>

namespace {

using testsupport::s;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;
using Tables410 = sim::Sharp410Tables;

// Checks the key tables without a register session: records are put into a table by hand or served
// as received data, then read back through the table, a form, a listing or the file a send writes.
// The fixture adds two helpers to the small-table base, one storing a direct key and one returning
// the records of a send, and the value-parameterized suites below derive from it. Tests that need
// the other ROM call make() before they ask for a program. Dialog tests put one function-key
// record in the table, let the dialog edit it and compare the stored digits.
class KeyTables410 : public SmallTables410
{
protected:
    // The records of the next send, the setting file's 10-character heads taken off; empty when
    // it failed.
    QByteArray sentSetting(const char* className)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        program(className).CloseTable();
        const TransferResult result = program(className).FileFromTbl(path, true);
        // A failed send and a file with nothing after its first entry both come back empty, so the
        // tests for refused keys can only tell that no record went out.
        if (!result.ok)
            return {};
        QByteArray records;
        const std::vector<QByteArray> sent = workfile::read(path);
        // The first entry is passed over and the records start with the second; the pieces are
        // joined, so a caller compares the digits however the file cuts them.
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(10);
        return records;
    }
    // The record is always key number 1. The codes are 64-bit because an RCC2A slot takes fourteen
    // digits, more than an int holds; a code left out is 0, an empty slot.
    void directKey(const char* className, int type, qint64 code1, qint64 code2 = 0, qint64 code3 = 0)
    {
        add(className, [&](db::Table& table) {
            table.setValue(s("Number"), 1);
            table.setValue(s("Type"), type);
            table.setValue(s("Code1"), code1);
            table.setValue(s("Code2"), code2);
            table.setValue(s("Code3"), code3);
        });
    }
};

// One key in both its forms: the type and three codes of the table row, and the 18 characters the
// register keeps, six to a slot.
struct DirectKeyRecord410
{
    const char* name;
    int type;
    qint64 codes[3];
    QByteArray record;
};

void PrintTo(const DirectKeyRecord410& c, std::ostream* os)
{
    *os << c.name;
}

class DirectKeyRecords410 : public KeyTables410, public ::testing::WithParamInterface<DirectKeyRecord410>
{
};

// A department is FE and its number padded to four digits, so 5 gives FE0005. A PLU is its number
// padded to six digits, so 1234 gives 001234. A slot with code 0 is FF0000, and a key of type 0
// has that in all three slots.
const DirectKeyRecord410 kDirectKeyRecords410[] = {
    {"Department", 1, {5, 0, 0}, "FE0005FF0000FF0000"},
    {"TwoPlus", 2, {1234, 56, 0}, "001234000056FF0000"},
    {"ThreePlus", 2, {999999, 1, 2}, "999999000001000002"},
    {"Inhibited", 0, {0, 0, 0}, "FF0000FF0000FF0000"},
};

} // namespace

// The same record is checked in both directions: first built from the fields, then served and
// taken apart again. The record has no field for the type, so on the way back it has to follow
// from the slots: FE gives 1, digits give 2 and FF gives 0.
TEST_P(DirectKeyRecords410, GoesOutAndComesBackAsTheRegisterKeepsIt)
{
    const DirectKeyRecord410& c = GetParam();
    directKey("tEcrPrgSharp410DirectKey", c.type, c.codes[0], c.codes[1], c.codes[2]);
    EXPECT_EQ(sentSetting("tEcrPrgSharp410DirectKey"), c.record);
    serve("tEcrPrgSharp410DirectKey", Tables410::kDirectKeyCode, {c.record}, {});
    db::Table& table = program("tEcrPrgSharp410DirectKey").OpenTable();
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(s("Number")).toInt(), 1);
    EXPECT_EQ(table.value(s("Type")).toInt(), c.type);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(table.value(QStringLiteral("Code%1").arg(n + 1)).toLongLong(), c.codes[n]) << n;
}

INSTANTIATE_TEST_SUITE_P(Keys, DirectKeyRecords410, ::testing::ValuesIn(kDirectKeyRecords410),
                         [](const auto& info) { return std::string(info.param.name); });

// The 12 in FE1207 must not reach the code: the department is 7, not 1207.
TEST_F(KeyTables410, ADepartmentKeyIgnoresTheCharactersBeforeItsTwoDigits)
{
    serve("tEcrPrgSharp410DirectKey", Tables410::kDirectKeyCode, {"FE1207FF0000FF0000"}, {});
    db::Table& table = program("tEcrPrgSharp410DirectKey").OpenTable();
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(s("Type")).toInt(), 1);
    EXPECT_EQ(table.value(s("Code1")).toInt(), 7);
}

TEST_F(KeyTables410, AKeyTheRegisterCannotHoldSendsNothing)
{
    // Each entry breaks one limit by the smallest step: type 3 follows the highest type used here,
    // 100 is one over the two digits of a department, and 1000000 is one over the six digits of a
    // PLU.
    const std::tuple<const char*, int, qint64> refused[] = {
        {"AnUnknownType", 3, 1}, {"ADepartmentOver99", 1, 100}, {"APluOfSevenDigits", 2, 1000000}};
    for (const auto& [name, type, code] : refused) {
        directKey("tEcrPrgSharp410DirectKey", type, code);
        EXPECT_TRUE(sentSetting("tEcrPrgSharp410DirectKey").isEmpty()) << name;
    }
    // make() changes the model, and the RCC2A direct keys are a program of their own, so the
    // refusal of an unknown type is checked there as well.
    make(tEcrSharp4102A::StaticClass());
    directKey("tEcrPrgSharp410DirectKey2A", 3, 1);
    EXPECT_TRUE(sentSetting("tEcrPrgSharp410DirectKey2A").isEmpty()) << "an RCC2A key of an unknown type";
}

TEST_F(KeyTables410, AnRcc2AKeyTakesFourteenDigitsInEverySlot)
{
    // A slot is fourteen characters here, 42 for the key. The first code has thirteen digits and
    // gains a leading zero, the second fills its slot exactly, and the empty third is FF followed
    // by twelve zeros.
    make(tEcrSharp4102A::StaticClass());
    directKey("tEcrPrgSharp410DirectKey2A", 2, 1234567890123, 99999999999999, 0);
    EXPECT_EQ(sentSetting("tEcrPrgSharp410DirectKey2A"), "01234567890123"
                                                          "99999999999999"
                                                          "FF000000000000");
}

TEST_F(KeyTables410, TheDirectKeyFormClearsTheCodesADepartmentHasNoPlaceForAtOnce)
{
    // Three different codes in use, so it shows which of them survive the change of type.
    directKey("tEcrPrgSharp410DirectKey", 2, 11, 22, 33);
    tEcrPrg& prg = program("tEcrPrgSharp410DirectKey");
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    TfrmEcrPrgSharp410DirectKey form(nullptr, &prg, table);
    form.show();
    form.FormActivate();
    auto* type = form.findChild<QComboBox*>(s("cbxType"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->currentText(), s("PLU"));
    const auto code = [&](int n) { return form.findChild<QLineEdit*>(QStringLiteral("edtKeyCode%1").arg(n)); };
    ASSERT_NE(code(3), nullptr);
    EXPECT_TRUE(code(3)->isEnabled());
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user;
    // the test emits it so that the form reacts as it would to a click.
    type->setCurrentIndex(1);
    emit type->activated(1);
    // Checked before OK is pressed: the first code stays, while the other two are already 0 and
    // the second can no longer be typed into.
    EXPECT_EQ(code(1)->text(), s("11"));
    EXPECT_EQ(code(2)->text(), s("0"));
    EXPECT_EQ(code(3)->text(), s("0"));
    EXPECT_TRUE(code(1)->isEnabled());
    EXPECT_FALSE(code(2)->isEnabled());
    ASSERT_TRUE(form.btnOKClick());
    prg.CloseTable();
    // The 11 that was a PLU is now sent as a department, FE0011, with the two cleared slots as
    // FF0000.
    EXPECT_EQ(sentSetting("tEcrPrgSharp410DirectKey"), "FE0011FF0000FF0000");
}

TEST_F(KeyTables410, TheAutoKeyFormShowsACodeItLacksAndStoresItBackUnchanged)
{
    // Four steps hold codes of different kinds and the rest are 0. 0x7777 is the one the form has
    // no item for; it has to survive an OK that changes nothing.
    add("tEcrPrgSharp410AutoKey", [](db::Table& table) {
        table.setValue(s("Auto Key Num"), 1);
        table.setValue(s("Soft Key 1"), 0x7777);
        table.setValue(s("Soft Key 2"), 0x010D);
        table.setValue(s("Soft Key 3"), 0x0216);
        table.setValue(s("Soft Key 4"), 0x0500);
        for (int n = 5; n <= 50; ++n)
            table.setValue(tEcrPrgSharp410AutoKey::SoftKeyName(n), 0);
    });
    tEcrPrg& prg = program("tEcrPrgSharp410AutoKey");
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    {
        // The inner block ends the form's life before the table it works on is closed.
        TFrmEcrPrgSharp410AutoKey form(nullptr, &prg, table);
        form.show();
        form.FormActivate();
        const auto step = [&](int n) { return form.findChild<QComboBox*>(QStringLiteral("cbxKey%1").arg(n)); };
        ASSERT_NE(step(50), nullptr);
        // A code without an item is shown as its four hex digits, so the combo box still has a
        // text that stands for the stored value.
        EXPECT_EQ(step(1)->currentText(), s("Code 7777"));
        EXPECT_EQ(step(2)->currentText(), s("TAX2 SHIFT"));
        EXPECT_EQ(step(3)->currentText(), s("CH2"));
        EXPECT_EQ(step(4)->currentText(), s("Direct Key 5"));
        EXPECT_EQ(step(5)->currentText(), s("INHIBIT"));
        ASSERT_TRUE(form.btnOKClick());
    }
    prg.CloseTable();
    // Each step goes out as four hex digits and a step of 0 as FFFF: four codes and 46 empty steps
    // make the 50 steps of the key.
    EXPECT_EQ(sentSetting("tEcrPrgSharp410AutoKey"), "7777" "010D" "0216" "0500" + QByteArray("FFFF").repeated(46));
}

// The list is filled from the program's key map and not from the table, so it has its 40 rows
// while the table is still empty; only opening a key needs a received record.
TEST_F(KeyTables410, TheFunctionKeyListHoldsFortyKeysInKeyOrder)
{
    make(tEcrSharp4102A::StaticClass());
    tEcrPrg& prg = program("tEcrPrgSharp410FunctionKey2A");
    db::Table& table = prg.OpenTable();
    EXPECT_EQ(table.recordCount(), 0) << "a new table waits for the register's keys";
    TfrmEcrPrgSharp410FunctionKey2A form(nullptr, &prg, table);
    QListWidget* list = form.lbxFctnKeys();
    ASSERT_EQ(list->count(), 40);
    EXPECT_EQ(list->item(0)->text(), s("(-)1"));
    EXPECT_EQ(list->item(4)->text(), s("%1"));
    EXPECT_EQ(list->item(16)->text(), s("Cash"));
    EXPECT_EQ(list->item(17)->text(), s("Cash 2"));
    EXPECT_EQ(list->item(23)->text(), s("Check 1 "));
    EXPECT_EQ(list->item(39)->text(), s("Commission 9"));
    // Rows and key numbers part here. Row 16 is key 17, but row 17 is key 19, so a key number
    // cannot be had by adding one to the row.
    EXPECT_EQ(form.module().keys()[17]->KeyNumber, 19) << "key 18 is not listed";

    ScriptedPrompter prompter;
    // The answer has to be scripted before the click that raises the message.
    prompter.expect(MessageKind::Error, s("Receive the function keys from the register first"), Button::Ok);
    list->setCurrentRow(16);
    form.btnMaintainClick();
    form.btnCancelClick();
    prg.CloseTable();
}

namespace {

// One dialog's round trip. `stored` and `saved` are the 16 characters of the key's options before
// and after; `shown` is what the controls must say on opening, and `typed` is what is entered
// before OK. In check boxes "x" is ticked and "-" is not.
struct KeyDialog410
{
    const char* name;
    const char* dialog;
    QByteArray stored;
    keytest::ControlTexts shown;
    keytest::ControlTexts typed;
    QByteArray saved;
};

void PrintTo(const KeyDialog410& c, std::ostream* os)
{
    *os << c.name;
}

// In the first case 12.5 becomes 001250 and 50 becomes 005000, both in hundredths; D1 takes the
// ticks, entry type and sign, and 02 is the preset amount entry. The drawer of a tender key is
// stored the other way round: 00 shows it ticked, and unticking it writes 02. Characters that no
// control changed must stay, such as the 57, the C0 and the leading 99.
const KeyDialog410 kKeyDialogs410[] = {
    {"PercentStoresEveryField",
     "TFrmEcrPrgSharp410FunctionKeyPercent",
     QByteArray(16, '0'),
     {{"edtRate", "0"}, {"cbxEntryType", "Subtotal %"}, {"cbxSign", "+"}, {"cbxAmtEntryType", "Inhibit"}},
     {{"edtRate", "12.5"},
      {"edtHalo", "50"},
      {"chkTax1", "x"},
      {"chkFoodStamp", "x"},
      {"cbxEntryType", "Item %"},
      {"cbxSign", "-"},
      {"cbxAmtEntryType", "Preset"}},
     "001250005000D102"},
    {"PercentKeepsAnAmountEntryTypeItHasNoItemFor",
     "TFrmEcrPrgSharp410FunctionKeyPercent",
     "0000000000000057",
     {{"cbxAmtEntryType", "57"}},
     {{"edtRate", "2.5"}},
     "0002500000000057"},
    {"CommissionInHundredths", "TfrmEcrPrgSharp410FuncKeyCommission", QByteArray(16, '0'), {{"edtRate", "0"}},
     {{"edtRate", "2.5"}}, "000250" + QByteArray(10, '0')},
    {"CommissionDropsAThousandth", "TfrmEcrPrgSharp410FuncKeyCommission", QByteArray(16, '0'), {},
     {{"edtRate", "12.345"}}, "001234" + QByteArray(10, '0')},
    {"TenderWithoutOpenDrawer",
     "TfrmEcrPrgSharp410FunctionKeyTender1A",
     "05" + QByteArray(14, '0'),
     {{"edtHalo", "5"}, {"cbxDrawer", "x"}, {"cbxChangeDue", "x"}, {"cbxCatType", "Credit"}, {"cbxNumReceipts", "0"}},
     {{"cbxDrawer", "-"}},
     "0502" + QByteArray(12, '0')},
    {"TenderCatByteAndPrinters",
     "TfrmEcrPrgSharp410FunctionKeyTender",
     "00" "00" "00" "00" "C0" "00" "0000",
     {{"cbxCatType", "3"}, {"cbxNumReceipts", "0"}, {"cbxKP1", "-"}},
     {{"cbxNoSign", "x"}, {"cbxKP2", "x"}, {"cbxChit", "x"}},
     "00" "00" "00" "08" "C0" "06" "0000"},
    {"TenderNoHaloKeepsItsFirstCharacters", "TfrmEcrPrgSharp410FunctionKeyTenderNoHalo1A",
     "9900" + QByteArray(12, '0'), {{"cbxAmount", "-"}}, {{"cbxAmount", "x"}}, "9901" + QByteArray(12, '0')},
};

class KeyDialogs410 : public KeyTables410, public ::testing::WithParamInterface<KeyDialog410>
{
};

} // namespace

// The dialog is picked by the case's class name and not by the key, so key 5 is just a row to
// carry the options, and the 1A dialogs run on the RCC2A table too.
TEST_P(KeyDialogs410, ShowTheRecordAndStoreWhatTheControlsSay)
{
    const KeyDialog410& c = GetParam();
    make(tEcrSharp4102A::StaticClass());
    tEcrPrg& prg = program("tEcrPrgSharp410FunctionKey2A");
    db::Table& table = prg.OpenTable();
    table.append();
    table.setValue(s("Key Number"), 5);
    table.setValue(s("Options"), c.stored);
    table.post();
    // The dialog is given the table and no key number, so the table must stand on the row to be
    // edited.
    ASSERT_TRUE(table.findKey({5}));
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(c.dialog));
        ASSERT_NE(factory, nullptr) << c.dialog;
        // The factory returns a more general type and the cast is unchecked, so a case may name
        // only dialogs derived from TFrmEcrPrgKeyOptions.
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog(
            static_cast<editing::TFrmEcrPrgKeyOptions*>((*factory)(nullptr, nullptr, table, nullptr)));
        dialog->show();
        // Looked at before anything is typed, so these texts come from the stored record alone.
        keytest::expectShown(*dialog, c.shown);
        keytest::type(*dialog, c.typed);
        ASSERT_TRUE(dialog->btnOKClick());
        EXPECT_FALSE(dialog->btnNext()->isVisible()) << "a dialog stays on its own key";
    }
    // The row is looked up again so that the check does not depend on where the dialog left the
    // table.
    ASSERT_TRUE(table.findKey({5}));
    EXPECT_EQ(table.value(s("Options")).toByteArray(), c.saved);
    prg.CloseTable();
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeyDialogs410, ::testing::ValuesIn(kKeyDialogs410),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A value typed into the dialog a key opens, and the digits its record then holds at `pos`.
struct TypedRate410
{
    const char* name;
    int key;
    const char* control;
    const char* typed;
    // Counted in characters of the options: 0 for a rate and 6 for a percent key's HALO, which
    // follows the six digits of its rate.
    int pos;
    QByteArray digits;
};

void PrintTo(const TypedRate410& c, std::ostream* os)
{
    *os << c.name;
}

// The commission rate and the percent key's rate and HALO are cut toward zero at hundredths; a
// rounding dialog would store 1236 for 12.355, 2 for 0.019, and refuse 9999.999 as too wide.
const TypedRate410 kTypedRates410[] = {
    {"CommissionCutsAThirdDecimal", 33, "edtRate", "12.355", 0, "001235"},
    {"CommissionCutsBelowOneHundredth", 41, "edtRate", "0.019", 0, "000001"},
    {"CommissionKeepsHundredths", 33, "edtRate", "12.34", 0, "001234"},
    {"CommissionCutsTheHighestRateIntoItsField", 33, "edtRate", "9999.999", 0, "999999"},
    {"PercentRateCutsAThirdDecimal", 5, "edtRate", "12.355", 0, "001235"},
    {"PercentRateCutsBelowOneHundredth", 6, "edtRate", "0.019", 0, "000001"},
    {"PercentRateKeepsHundredths", 5, "edtRate", "7.5", 0, "000750"},
    {"PercentHaloCutsAThirdDecimal", 8, "edtHalo", "12.355", 6, "001235"},
    {"PercentHaloCutsBelowOneHundredth", 8, "edtHalo", "0.019", 6, "000001"},
    {"PercentHaloKeepsHundredths", 8, "edtHalo", "99.99", 6, "009999"},
    // The CA/CHK key opens the 450's dialog, which keeps the 450's rounding.
    {"CheckCashingHaloRoundsAsOnThe450", 30, "edtHalo", "12.355", 0, "00001236"},
};

class TypedRates410 : public KeyTables410, public ::testing::WithParamInterface<TypedRate410>
{
};

} // namespace

TEST_P(TypedRates410, StoreTheDigitsTheRegisterTakes)
{
    const TypedRate410& c = GetParam();
    // The rest of the record must stay zero. A HALO of 12.355 at position 6 gives 000000, 001235
    // and 0000, so digits written one place off would fail as well.
    QByteArray expected(16, '0');
    expected.replace(c.pos, c.digits.size(), c.digits);
    // Both function-key programs run the same case, each with its own key map, as the map decides
    // which dialog a key opens.
    const struct
    {
        const TClass& model;
        const char* program;
        const sharp::FuncKeyMap& keys;
    } roms[] = {
        {tEcrSharp4101A::StaticClass(), "tEcrPrgSharp410FunctionKey", tEcrPrgSharp410FunctionKey::Map()},
        {tEcrSharp4102A::StaticClass(), "tEcrPrgSharp410FunctionKey2A", tEcrPrgSharp410FunctionKey2A::Map()},
    };
    for (const auto& rom : roms) {
        make(rom.model);
        tEcrPrg& prg = program(rom.program);
        db::Table& table = prg.OpenTable();
        table.append();
        table.setValue(s("Key Number"), c.key);
        table.setValue(s("Options"), QByteArray(16, '0'));
        table.post();
        ASSERT_TRUE(table.findKey({c.key}));
        {
            // Unlike the dialog cases above, this goes from the key number to the class name
            // through the map, so a key mapped to the wrong dialog fails here too.
            const MaintenanceFormFactory* factory = findMaintenanceForm(rom.keys.DialogOf(c.key));
            ASSERT_NE(factory, nullptr) << rom.program;
            std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog(
                static_cast<editing::TFrmEcrPrgKeyOptions*>((*factory)(nullptr, nullptr, table, nullptr)));
            dialog->show();
            keytest::type(*dialog, {{c.control, s(c.typed)}});
            ASSERT_TRUE(dialog->btnOKClick()) << rom.program;
        }
        ASSERT_TRUE(table.findKey({c.key}));
        EXPECT_EQ(table.value(s("Options")).toByteArray(), expected) << rom.program;
        prg.CloseTable();
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedRates410, ::testing::ValuesIn(kTypedRates410),
                         [](const auto& info) { return std::string(info.param.name); });

// Every code means the last step as well: only step 50 of the auto key is set, so 4711 can come
// from nowhere else.
TEST_F(KeyTables410, TheDirectKeyAndAutoKeyListingsPrintEveryCode)
{
    serve("tEcrPrgSharp410DirectKey", Tables410::kDirectKeyCode, {"001234000056FF0000"}, {});
    add("tEcrPrgSharp410AutoKey", [](db::Table& table) {
        table.setValue(s("Auto Key Num"), 3);
        // 4711 is a decimal value here, 0x1267, and is listed in decimal, whereas the auto key's
        // form shows an unknown code in hex.
        for (int n = 1; n <= 50; ++n)
            table.setValue(tEcrPrgSharp410AutoKey::SoftKeyName(n), n == 50 ? 4711 : 0);
    });
    const std::pair<const char*, std::vector<const char*>> listings[] = {
        {"tEcrPrgSharp410DirectKey", {"Direct Key", "Number", "Type", "Code 1", "Code 3", "1234", "56"}},
        {"tEcrPrgSharp410AutoKey", {"Auto Key", "Auto Key Number", "Soft Key Number", "50", "3", "4711"}},
    };
    for (const auto& [cls, expected] : listings) {
        tEcrPrg& prg = program(cls);
        const report::Document document = programListing(prg);
        ASSERT_GE(document.pageCount(), 1) << cls;
        // Only the first page is searched, and a text must match a whole printed item, not a part
        // of one.
        const QStringList texts = document.texts(0);
        for (const char* text : expected)
            EXPECT_TRUE(texts.contains(s(text))) << cls << ": " << text;
    }
}
