// The 3300's function-key dialogs, each on a key's "Options" row: what a record shows and what
// OK stores.
#include "models/sharp3300/func_key_dialogs.h"

#include "editing/program_form.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/editing/key_option_driver.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using keytest::ControlTexts;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

const QString kOptions = QStringLiteral("Options");

// Joins numbers into the six-digit fields of a record: {77} gives 000077. rightJustified() pads
// but does not cut, so a number above 999999 would shift the fields after it.
QByteArray plus(std::initializer_list<int> numbers)
{
    QByteArray text;
    for (int number : numbers)
        text += QByteArray::number(number).rightJustified(6, '0');
    return text;
}

// Describes one pass through a dialog: load, type, OK. An empty typed list presses OK on an
// untouched record, which still writes it anew.
struct DialogCase
{
    const char* name;
    const char* dialog;
    QByteArray stored; // the key's record as received; empty: a null "Options"
    ControlTexts shown;
    ControlTexts typed;
    QByteArray saved; // the record OK stores; the rest of the 136 characters are "0"
};

void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

// Twenty numbers of six digits are 120 characters, which with the 16 before them in the Percent
// record fill its 136 exactly. kCases is built from this value, so it has to stay above it to be
// initialised first.
const QByteArray kTwentyPlus = plus({123, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 999999});

// Amounts are digits with implied decimals: 01234567 shows as 123.4567 in Conversion and
// 0000012345 as 123.45 in CashInDrawer. Card type text is held as hex character codes, so ABC is
// 414243 and AB is 414200. In Discount, going from Subtotal % to Item % turns 80 into 81. Some
// records change although nothing is typed: EatIn arrives as all F and leaves as 00000F and zeros,
// the employee charge's 7F7F becomes 0F1C, and Tender stores the 7E6000 it loaded as FDFF00.
const DialogCase kCases[] = {
    {"Percent", "TFrmEcrPrgSharp3300FuncKeyPercent", "0012500000298105" + kTwentyPlus,
     {{"edtRate", "12.5"}, {"edtHalo", "0.29"}, {"cbxEntryType", "Item %"}, {"cbxSign", "-"}, {"chkTax3", "x"},
      {"edtPLU1", "123"}, {"edtPLU20", "999999"}},
     {{"edtPLU2", "0"}, {"edtPLU19", "42"}},
     "0012500000298105" +
         plus({123, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 42, 999999})},
    {"Discount", "TFrmEcrPrgSharp3300FuncKeyDiscount", "00100005800F" + kTwentyPlus.left(120),
     {{"edtRate", "10"}, {"edtHalo", "5"}, {"cbxEntryType", "Subtotal %"}, {"cbxSign", "-"}, {"edtPLU20", "999999"}},
     {{"cbxEntryType", "Item %"}, {"edtPLU1", "77"}},
     "00100005810F" + plus({77}) + kTwentyPlus.mid(6, 114)},
    {"Conversion", "TfrmEcrPrgSharp3300FuncKeyConversion", "01234567", {{"edtRate", "123.4567"}},
     {{"edtRate", "0.0001"}}, "00000001"},
    {"RaPo", "TfrmEcrPrgSharp3300FuncKeyRaPo", "07", {{"edtHalo", "7"}}, {}, "07"},
    {"Tender", "TfrmEcrPrgSharp3300FuncKeyTender", "12B10F3563" "414243" "7E6000" "9A01",
     {{"edtHalo", "12"}, {"cbxDrawer", "x"}, {"cbxChangeDue", "x"}, {"cbxClosedGC", "x"}, {"cbxGLU", "Inhibit"},
      {"cbxCAT", "CAT 3 Compulsory"}, {"cbxCat2", "Pre-Approval"}, {"cbxCat3", "Dial"}, {"edtCAT2Type", "ABC"},
      {"edtCAT3Type", "~`"}, {"edtKP2", "10"}, {"edtKP1", "9"}, {"cbxChit", "x"}},
     {{"edtCAT2Type", "AB"}},
     "12B10F3563" "414200" "FDFF00" "9A01"},
    {"EmployeeChargeClearsClosedGcAndGlu", "TfrmEcrPrgSharp3300FuncKeyEmplChg", "00007F7F" + QByteArray(18, '0'),
     {{"cbxFooterBill", "x"}, {"cbxShortAmount", "-"}},
     {},
     "00000F1C" + QByteArray(18, '0')},
    {"EatIn", "TfrmEcrPrgSharp3300FuncKeyEatIn", QByteArray(26, 'F'), {{"chkTax1", "x"}}, {},
     "00000F" + QByteArray(20, '0')},
    {"CashInDrawer", "TfrmEcrPrgSharp3300FuncKeyCID", "0000012345", {{"edtHalo", "123.45"}}, {}, "0000012345"},
    {"CheckCashing", "TfrmEcrPrgSharp3300FuncKeyCaChkHalo", "00000100", {{"edtHalo", "1"}}, {}, "00000100"},
    {"CatCheckCashing", "TfrmEcrPrgSharp3300FuncKeyCaChkCAT", "01", {{"cbxCAT", "CAT1 Compulsory"}},
     {{"cbxCAT", "Non-Compulsory"}}, "00"},
    {"CatCheckCashingOutsideItsItems", "TfrmEcrPrgSharp3300FuncKeyCaChkCAT", "05", {{"cbxCAT", "5"}}, {}, "05"},
    {"CheckChangeWithoutLimit", "TfrmEcrPrgSharp3300FuncKeyChkChangeHalo", "99999999", {{"edtHalo", "999999.99"}},
     {}, "99999999"},
    {"Tip", "TfrmEcrPrgSharp3300FuncKeyTip", "00150020", {{"edtRate", "15"}, {"edtHALO", "20"}}, {}, "00150020"},
    {"Gratuity", "TfrmEcrPrgSharp3300FuncKeyGratuity", "", {{"edtRate", "0"}, {"cbxSign", "+"}},
     {{"edtRate", "1234.56"}}, "1234560000"},
};

// Puts one record in a new table and opens the named dialog on it. open() and options() read no
// test parameter, so TEST_F tests can use them too; GetParam() is valid only in the TEST_P ones.
class FuncKeyDialogs3300 : public ::testing::TestWithParam<DialogCase>
{
protected:
    void SetUp() override
    {
        // Qt needs an application object before the first widget is created.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        m_database = std::make_unique<db::Database>(m_folder.path());
        m_database->createTable(db::TableDef{QStringLiteral("Keys"),
                                             {{QStringLiteral("Key Number"), db::FieldKind::Short, 0, false, {}},
                                              {kOptions, db::FieldKind::Bytes, 136, false, {}}},
                                             {db::IndexDef{{}, {QStringLiteral("Key Number")}, true, true, false, false}}});
        m_table = std::make_unique<db::Table>(*m_database, QStringLiteral("Keys"));
        m_table->open();
    }

    // One row holding `stored` as received (zero bytes after it), the dialog open on it.
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> open(const char* dialogClass, const QByteArray& stored)
    {
        m_table->append();
        m_table->setValue(QStringLiteral("Key Number"), 1);
        // An empty record leaves the column null, as in the Gratuity case. A short one is filled
        // up with zero bytes, while OK writes the character 0, so the two can be told apart after
        // saving.
        if (!stored.isEmpty())
            m_table->setValue(kOptions, stored.leftJustified(136, '\0'));
        m_table->post();
        m_model = std::make_unique<ui::TableModel>(*m_database, *m_table);
        // Dialogs are looked up by class name among those SetUpTestSuite() registered; a name not
        // found gives null.
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(dialogClass));
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the empty pointer stops the test at the caller's own ASSERT_NE.
        EXPECT_NE(factory, nullptr) << dialogClass;
        if (factory == nullptr)
            return {};
        // The unique_ptr takes over the form the factory made. The cast is unchecked, so a case
        // may only name dialogs derived from TFrmEcrPrgKeyOptions.
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog(
            static_cast<editing::TFrmEcrPrgKeyOptions*>((*factory)(nullptr, nullptr, *m_table, m_model.get())));
        dialog->show();
        return dialog;
    }
    // Finds the row again by its key, so the result does not depend on where the dialog left the
    // table's cursor.
    QByteArray options()
    {
        EXPECT_TRUE(m_table->findKey({1}));
        return m_table->value(kOptions).toByteArray();
    }

    // Runs once before a suite's first test, not before each case.
    static void SetUpTestSuite() { registerSharp3300FuncKeyDialogs(); }

    // Members are destroyed in reverse order: the model, the table, the database and last the
    // folder. The model and the table are built on the ones above them, so this order has to be
    // kept.
    QTemporaryDir m_folder;
    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<db::Table> m_table;
    std::unique_ptr<ui::TableModel> m_model;
};

TEST_P(FuncKeyDialogs3300, LoadShowsTheRecordAndOkStoresWhatTheControlsSay)
{
    const DialogCase& c = GetParam();
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = open(c.dialog, c.stored);
    ASSERT_NE(dialog, nullptr);
    keytest::expectShown(*dialog, c.shown);
    keytest::type(*dialog, c.typed);
    ASSERT_TRUE(dialog->btnOKClick());
    // The dialog is gone before the record is read, so the comparison sees what the table holds
    // and not what the controls show.
    dialog.reset();
    const QByteArray stored = options();
    ASSERT_EQ(stored.size(), 136);
    EXPECT_EQ(stored.left(c.saved.size()), c.saved);
    // The zero bytes filled in by open() must have become the character 0. For RaPo that is the
    // 134 characters after 07; for Percent nothing is left to compare.
    EXPECT_EQ(stored.mid(c.saved.size()), QByteArray(136 - c.saved.size(), '0'));
}

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, FuncKeyDialogs3300, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A PLU field has six digits, so 1234567 would not fit. OK must then show the message, return
// false and leave the dialog open for a correction.
TEST_F(FuncKeyDialogs3300, APluOfSevenDigitsIsRefusedAndNothingStored)
{
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = open("TFrmEcrPrgSharp3300FuncKeyPercent", "0012500000000000");
    ASSERT_NE(dialog, nullptr);
    keytest::setBy(dialog->control(QStringLiteral("edtPLU7")), QStringLiteral("1234567"));
    {
        // The expected message and its answer are set up before OK is pressed, because the click
        // itself brings the message up.
        ScriptedPrompter prompter;
        prompter.expect(MessageKind::Information, QStringLiteral("Value for PLU 7 must be between 0 and 999999."), Button::Ok);
        EXPECT_FALSE(dialog->btnOKClick());
    }
    EXPECT_TRUE(dialog->isVisible());
    // Cancel ends the dialog without storing, so the record must still begin with the 16
    // characters it was opened with.
    dialog->btnCancelClick();
    dialog.reset();
    EXPECT_EQ(options().left(16), "0012500000000000");
}

} // namespace
