// The 450's function-key dialogs, each on a key's "Options" row: what a record shows, what OK
// stores, and that the record is as long as the table's "Options" (the 450's 14 characters, the
// 410's and 420's 16).
#include "models/sharp450/func_key_dialogs.h"

#include "editing/program_form.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/editing/key_option_driver.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QDir>
#include <QToolButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using keytest::ControlTexts;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

// Runs each function-key dialog on a table of a single row, from the stored characters to the
// shown controls and back. open() builds the database, table and model, has the registered factory
// make the dialog, and shows it; the test then checks the controls, types into them, presses OK
// and reads the row again. Records are compared whole, so a change to characters the dialog does
// not show fails as well. The dialog works on the fixture's table and model, so it has to be
// destroyed before they are replaced.
const QString kOptions450 = QStringLiteral("Options");

// One round through a dialog: `stored` is loaded, `shown` is checked, `typed` is entered, and OK
// must leave `saved`. In a percent record the first six digits are the rate in hundredths, the
// next six the halo in hundredths and the last two the flags: 12.5 and 99.99 give 001250 and
// 009999.
struct Dialog450Case
{
    const char* name;
    // The class name under which the dialog's factory is looked up.
    const char* dialog;
    int width;         // characters of the table's "Options"
    QByteArray stored; // as received; empty: a null "Options"
    // Checked before anything is typed. Controls not listed here are not compared, and an empty
    // list skips the check.
    ControlTexts shown;
    // An empty list presses OK on an untouched dialog, which shows what saving alone does to the
    // record.
    ControlTexts typed;
    QByteArray saved; // the whole "Options" OK stores
};

void PrintTo(const Dialog450Case& c, std::ostream* os)
{
    *os << c.name;
}

// 12.345 is 1234.5 hundredths and rounds to the even 1234, while 12.355 goes up to 1236. A
// discount's amount is in thousandths (1.5 is 001500), a conversion rate in ten-thousandths
// (1.2345 is 00012345). The tender's drawer and change-due boxes work in reverse: zeros show them
// checked, and clearing both turns the second pair from 00 to 12. Clearing the slip box turns 8C
// to 0C and leaves F3 and AB alone. Where a record is written as two or more literals, the
// compiler joins them.
const Dialog450Case kDialog450Cases[] = {
    {"PercentStoresRateHaloAndFlags",
     "TFrmEcrPrgSharp450FunctionKeyPercent",
     14,
     "00000000000000",
     {{"edtRate", "0"}, {"cbxEntryType", "Subtotal %"}, {"cbxSign", "+"}},
     {{"edtRate", "12.5"},
      {"edtHalo", "99.99"},
      {"cbxEntryType", "Item %"},
      {"cbxSign", "-"},
      {"chkTax2", "x"},
      {"chkFoodStamp", "x"}},
     "001250009999D2"},
    {"PercentRoundsHalfEven",
     "TFrmEcrPrgSharp450FunctionKeyPercent",
     14,
     "00000000000000",
     {},
     {{"edtRate", "12.345"}, {"edtHalo", "0.015"}},
     "00123400000200"},
    // Where the 410 and 420 cut their percent key's figures (1235 and 1), the 450 rounds.
    {"PercentRoundsWhatThe410Cuts",
     "TFrmEcrPrgSharp450FunctionKeyPercent",
     14,
     "00000000000000",
     {},
     {{"edtRate", "12.355"}, {"edtHalo", "0.019"}},
     "00123600000200"},
    {"DiscountInThousandths",
     "TFrmEcrPrgSharp450FunctionKeyDiscount",
     14,
     "0000000740"
     "0000",
     {{"edtHalo", "7"}, {"cbxEntryType", "Item -"}, {"chkTax3", "-"}},
     {{"edtAmount", "1.5"}},
     "0015000740"
     "0000"},
    {"DiscountOnTheSixteenCharactersOfA410Key",
     "TFrmEcrPrgSharp450FunctionKeyDiscount",
     16,
     "0012340183"
     "ABCDEF",
     {{"edtAmount", "1.234"}, {"edtHalo", "1"}, {"cbxSign", "-"}, {"chkTax1", "x"}},
     {{"edtHalo", "2"}},
     "0012340283"
     "ABCDEF"},
    {"Conversion",
     "TfrmEcrPrgSharp450FunctionKeyConversion",
     14,
     "",
     {{"edtRate", "0"}},
     {{"edtRate", "1.2345"}},
     "00012345"
     "000000"},
    {"RaPoRoundsAWholeHalo",
     "TfrmEcrPrgSharp450FunctionKeyRaPo",
     14,
     "07",
     {{"edtHalo", "7"}},
     {{"edtHalo", "3.5"}},
     "04" + QByteArray(12, '0')},
    {"TenderDrawerAndChangeDueChecked",
     "TfrmEcrPrgSharp450FunctionKeyTender",
     14,
     "",
     {{"cbxDrawer", "x"}, {"cbxChangeDue", "x"}, {"cbxVP", "-"}},
     {},
     QByteArray(14, '0')},
    {"TenderNeitherChecked",
     "TfrmEcrPrgSharp450FunctionKeyTender",
     14,
     "05000000",
     {{"edtHalo", "5"}},
     {{"cbxDrawer", "-"}, {"cbxChangeDue", "-"}},
     "05120000"
     "000000"},
    {"TenderKeepsWhatItDoesNotShow",
     "TfrmEcrPrgSharp450FunctionKeyTender",
     14,
     "05"
     "8C"
     "F3"
     "AB",
     {{"cbxSlip", "x"}, {"cbxVP", "x"}, {"chkTax1", "x"}, {"chkTax3", "-"}},
     {{"cbxSlip", "-"}},
     "05"
     "0C"
     "F3"
     "AB"
     "000000"},
    {"TenderNoHaloKeepsItsFirstDigits",
     "TfrmEcrPrgSharp450FunctionKeyTenderNoHalo",
     14,
     "99000000",
     {{"cbxAmount", "-"}},
     {{"cbxAmount", "x"}},
     "99010000"
     "000000"},
    {"CashInDrawer",
     "TfrmEcrPrgSharp450FunctionKeyCID",
     14,
     "0000012345",
     {{"edtHalo", "123.45"}},
     {},
     "0000012345"
     "0000"},
    {"CheckCashing",
     "TfrmEcrPrgSharp450FunctionKeyCaChk",
     14,
     "00000100",
     {{"edtHalo", "1"}},
     {{"edtHalo", "999999.99"}},
     "99999999"
     "000000"},
};

class FuncKeyDialogs450 : public ::testing::TestWithParam<Dialog450Case>
{
protected:
    // Runs before the first test of a suite, so the factories are in place when open() looks them
    // up by class name.
    static void SetUpTestSuite() { registerSharp450FunctionKeyDialogs(); }

    // Widgets need a running application object. If this fails, gtest skips the test's body.
    void SetUp() override { ASSERT_NE(testsupport::ensureApplication(), nullptr); }

    // One row holding `stored` in an "Options" of `width`, the dialog open on it.
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> open(const char* dialogClass, int width,
                                                        const QByteArray& stored)
    {
        // A folder of its own for each table.
        const QString folder = QDir(m_folder.path()).filePath(QString::number(++m_opened));
        QDir().mkpath(folder);
        // Destroys the database of an earlier open(). A test that opens more than once must
        // therefore let go of the dialog, model and table first.
        m_database = std::make_unique<db::Database>(folder);
        m_database->createTable(
            db::TableDef{QStringLiteral("Keys"),
                         {{QStringLiteral("Key Number"), db::FieldKind::Short, 0, false, {}},
                          {kOptions450, db::FieldKind::Bytes, width, false, {}}},
                         {db::IndexDef{{}, {QStringLiteral("Key Number")}, true, true, false, false}}});
        m_table = std::make_unique<db::Table>(*m_database, QStringLiteral("Keys"));
        m_table->open();
        m_table->append();
        m_table->setValue(QStringLiteral("Key Number"), 1);
        // A short record is filled up with the character 0 on the right: "07" at width 14 becomes
        // 07 and twelve zeros. An empty one leaves the field null, which is not the same as a
        // field of zeros.
        if (!stored.isEmpty())
            m_table->setValue(kOptions450, stored.leftJustified(width, '0'));
        m_table->post();
        m_model = std::make_unique<ui::TableModel>(*m_database, *m_table);
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(dialogClass));
        // A fatal assertion is not possible in a function that returns a value, so a missing
        // factory is recorded here and the caller stops on the null pointer.
        EXPECT_NE(factory, nullptr) << dialogClass;
        if (factory == nullptr)
            return {};
        // The cast is unchecked, so `dialogClass` must name a dialog derived from
        // TFrmEcrPrgKeyOptions. The dialog gets no parent, which leaves the returned pointer its
        // only owner.
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog(static_cast<editing::TFrmEcrPrgKeyOptions*>(
            (*factory)(nullptr, nullptr, *m_table, m_model.get())));
        dialog->show();
        return dialog;
    }
    // Looks up key 1, the only row open() makes, and reads the field from the table rather than
    // from the dialog.
    QByteArray options()
    {
        EXPECT_TRUE(m_table->findKey({1}));
        return m_table->value(kOptions450).toByteArray();
    }

    // Members are destroyed from the last to the first: model, table, database, then the folder
    // with its files. Each is gone before what it was built on, so keep this order.
    QTemporaryDir m_folder;
    int m_opened = 0;
    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<db::Table> m_table;
    std::unique_ptr<ui::TableModel> m_model;
};

TEST_P(FuncKeyDialogs450, LoadShowsTheRecordAndOkStoresWhatTheControlsSay)
{
    const Dialog450Case& c = GetParam();
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = open(c.dialog, c.width, c.stored);
    ASSERT_NE(dialog, nullptr);
    keytest::expectShown(*dialog, c.shown);
    keytest::type(*dialog, c.typed);
    ASSERT_TRUE(dialog->btnOKClick());
    // The dialog is gone before the row is read, so the comparison sees only what OK stored.
    dialog.reset();
    EXPECT_EQ(options(), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FuncKeyDialogs450, ::testing::ValuesIn(kDialog450Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Not parameterized although its fixture is, so GetParam() must not be called here.
TEST_F(FuncKeyDialogs450, AValueWiderThanItsFieldIsRefusedAndNothingStored)
{
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = open("TfrmEcrPrgSharp450FunctionKeyCaChk", 14,
                                                                 "00000100"
                                                                 "000000");
    ASSERT_NE(dialog, nullptr);
    // The halo has eight digits of hundredths. 999999.99 fills them as 99999999, while 1000000
    // would need nine.
    keytest::setBy(dialog->control(QStringLiteral("edtHalo")), QStringLiteral("1000000"));
    {
        ScriptedPrompter prompter;
        prompter.expect(MessageKind::Information,
                        QStringLiteral("Value for Halo must be between 0 and 999999.99."), Button::Ok);
        // A refused OK returns false, and the dialog is then left by Cancel. The record must still
        // be the one it was opened on.
        EXPECT_FALSE(dialog->btnOKClick());
    }
    dialog->btnCancelClick();
    dialog.reset();
    EXPECT_EQ(options(), "00000100"
                         "000000");
}

// These are the captions the dialogs carry on their own. Opened from the key list, they show the
// key's title instead.
TEST_F(FuncKeyDialogs450, CaptionsAsTheirForms)
{
    const std::pair<const char*, const char*> captions[] = {
        {"TFrmEcrPrgSharp450FunctionKeyPercent", "Percent Key"},
        {"TFrmEcrPrgSharp450FunctionKeyDiscount", "Percent Key"},
        {"TfrmEcrPrgSharp450FunctionKeyTender", "Cash"},
        {"TfrmEcrPrgSharp450FunctionKeyTenderNoHalo", "Cash"},
    };
    for (const auto& [dialogClass, caption] : captions) {
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = open(dialogClass, 14, "");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(caption)) << dialogClass;
        EXPECT_FALSE(dialog->btnNext()->isVisible()) << dialogClass;
        dialog->btnCancelClick();
        dialog.reset();
        // The model goes before the table it was built on, and both before the next open()
        // replaces their database.
        m_model.reset();
        m_table.reset();
    }
}

} // namespace
