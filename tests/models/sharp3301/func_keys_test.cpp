// The 3301's function keys: the longer file, its own dialogs on a key's record, the editor.
#include "models/sharp3301/func_key_table.h"

#include "core/model/polls/all_polls.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "editing/program_form.h"
#include "models/sharp3300/func_key_dialogs.h"
#include "models/sharp3301/func_key_dialogs.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/editing/key_option_driver.h"
#include "tests/sim/sharp3300_func_keys.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

using keytest::ControlTexts;
using sim::Sharp3300FuncKeyFile;

// Pads a record with zero bytes to 136 characters, the length the Options field is compared at
// throughout. "001500" becomes six characters and 130 zero bytes. leftJustified doesn't cut by
// default, so a longer record would come back at its own length and fail the comparison.
QByteArray received(const QByteArray& record)
{
    return record.leftJustified(136, '\0');
}

// Each test gets its own model. The helpers share one table cursor: setOptions, options and
// openDialog each move it to the key they are given, so a later call leaves it on another record.
class FuncKeys3301 : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running. That matters because the widgets
    // built later need the application object to exist first.
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3301Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp3301_2E>();
    }
    // The model goes before the databases are closed, so none of its programs is left when the
    // databases they worked on disappear.
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // Looks the program up by class name and dereferences the result directly, so the model must
    // contain that class.
    tEcrPrg& prg() const { return *m_ecr->FindPrgByClass("tEcrPrgSharp3301FuncKeys"); }
    // Goes through OpenTable on each call. A test may therefore call CloseTable for a file
    // transfer and simply ask keys() again afterwards.
    db::Table& keys() const { return prg().OpenTable(); }

    // Replaces the Options value of an existing row; it adds none. The ASSERT ends only this
    // helper when the key is missing, and the calling test carries on with the failure recorded.
    void setOptions(int key, const QByteArray& options)
    {
        db::Table& table = keys();
        ASSERT_TRUE(table.findKey({key})) << key;
        table.edit();
        table.setValue(QStringLiteral("Options"), options);
        table.post();
    }
    // Uses EXPECT because a gtest ASSERT can't be used in a function that returns a value. With a
    // missing key the failure is recorded and whatever row the cursor is on gets read.
    QByteArray options(int key) const
    {
        db::Table& table = keys();
        EXPECT_TRUE(table.findKey({key})) << key;
        return table.value(QStringLiteral("Options")).toByteArray();
    }

    // Opens a dialog through the registered factory, as the program would by class name. The
    // caller owns the result, which is null when no factory is found under that name.
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> openDialog(const char* formClass, int key)
    {
        db::Table& table = keys();
        // The factory receives the table but no key number, so the row found here decides which
        // record the dialog shows and writes.
        EXPECT_TRUE(table.findKey({key}));
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(formClass));
        EXPECT_NE(factory, nullptr) << formClass;
        if (factory == nullptr)
            return {};
        // The cast is unchecked: formClass has to name a dialog derived from TFrmEcrPrgKeyOptions.
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog(
            static_cast<editing::TFrmEcrPrgKeyOptions*>((*factory)(nullptr, nullptr, table, nullptr)));
        dialog->show();
        return dialog;
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcrSharp3301_2E> m_ecr;
};

TEST_F(FuncKeys3301, IsSavedAndEditedButNotOfferedForSending)
{
    // 6 is 2 + 4, two capabilities; the next check pins down that sending is not one of them.
    EXPECT_EQ(prg().GetPrgCapSet().bits(), 6);
    EXPECT_FALSE(prg().GetPrgCapSet().contains(tEcrPrgCaps::EcrPrgSend));
    EXPECT_EQ(prg().GetPrgCode(), 216);
    EXPECT_EQ(prg().GetPrgName(), QStringLiteral("Function Keys"));
    EXPECT_EQ(prg().GetFormClass(), QStringLiteral("TfrmEcrPrgSharp3301FuncKeys"));
    EXPECT_EQ(keys().recordCount(), 67);
    // A fresh record of key 63 is eight '0' characters followed by 128 zero bytes, so the two
    // kinds of zero are told apart here.
    EXPECT_EQ(options(63), received(QByteArray(8, '0')));
}

// Runs a whole file through the table and out again. Slices of the original text are compared with
// single rows first, then the exported blocks with the served ones, so a wrong offset shows up
// even if reading and writing shared the same mistake.
TEST_F(FuncKeys3301, TheFileOf3150CharactersIsReceivedAndSentBackAsItCame)
{
    const QByteArray file = Sharp3300FuncKeyFile::numbered(Sharp3300FuncKeyFile::lengths3301());
    ASSERT_EQ(file.size(), 3150);
    const Sharp3300FuncKeyFile served(file);
    ASSERT_EQ(served.blocks().size(), 5u);
    EXPECT_EQ(served.blocks()[4].left(10), "05CD005A01");

    // The table is closed before each transfer and reopened by keys() in between for the checks on
    // the rows.
    prg().CloseTable();
    const QString in = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
    workfile::write(in, storedBlocks(served.blocks()));
    const TransferResult result = prg().FileToTbl(in);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(keys().recordCount(), 67);
    // The last records end exactly at the file's end: key 63 takes 8 characters at 3116, key 64
    // takes 8 at 3124, key 65 takes 6 at 3132, key 66 takes 2 at 3138 and key 67 the last 10 from
    // 3140, which gives 3150.
    EXPECT_EQ(options(63), received(file.mid(3116, 8)));
    EXPECT_EQ(options(64), received(file.mid(3124, 8)));
    // Hex 41 is 65, the key's own number, repeated over its six characters.
    EXPECT_EQ(options(65), received(QByteArray("41").repeated(3)));
    EXPECT_EQ(options(67), received(file.right(10)));

    prg().CloseTable();
    const QString out = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
    ASSERT_TRUE(prg().FileFromTbl(out, true).ok);
    const std::vector<QByteArray> sent = workfile::read(out);
    // Fatal, because the loop below indexes five blocks.
    ASSERT_EQ(sent.size(), 5u);
    // Compares the second to the fifth block; the message counts them from 1.
    for (std::size_t b = 1; b < 5; ++b)
        EXPECT_EQ(sent[b], served.blocks()[b]) << "block " << b + 1;
}

// --- The 3301's dialogs ---------------------------------------------------------------------------------

struct DialogCase
{
    // Becomes part of the gtest name, so it has to be unique and limited to letters, digits and
    // underscores.
    const char* name;
    const char* dialog;
    // The row whose record is overwritten with the stored text before the dialog opens.
    int key;
    QByteArray stored; // the key's record as the row holds it
    // Control name and expected state on opening, with check boxes written as "x" or "-". An empty
    // list checks nothing.
    ControlTexts shown;
    // Entered before OK. An empty list presses OK on an untouched dialog, which must give back the
    // loaded record. A typed rate of "12.5" is stored in hundredths as "001250", while receipt
    // number "12" is stored as the hex codes of its characters, "3132", filled up with zeros.
    ControlTexts typed;
    QByteArray saved; // the record OK stores
};

// gtest finds this by argument lookup and prints the case's name; without it a failing case would
// be reported as a dump of the struct's bytes.
void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

// A tender record with a bit set in each byte that no control models: bit 2 and 3 at 2, the
// top nibble at 4, bits 1 and 7 at 6, bits 6 and 7 at 8, bit 5 at 10, the top nibble at 12,
// bits 0-4 at 14, characters 16-19, bits 1-7 at 28.
const QByteArray kTenderWithStrayBits = "12" "0D" "F1" "82" "C5" "20" "F7" "1F" "ABCD" "414243" "9A" "FF";

// Records are hex text, two characters to a byte, and the cases work on single bits. In
// EatInKeepsTheRest, unticking taxes 1 and 3 clears bits 0 and 2 of the byte at 4: FF becomes FA.
// In the service case the byte at 2 drops its top bit, FF to 7F, and "Chg-Sale" clears the top
// three bits at 14, FF to 1F. The print boxes are inverted: a CAT2 byte of 00 has them ticked, and
// unticking them sets bits on the way to 5F.
const DialogCase kDialogCases[] = {
    {"CashTenderNewRecord", "TfrmEcrPrgSharp3301FuncKeyCashTender", 32, QByteArray(30, '0'),
     {{"edtHalo", "0"}, {"cbxDrawer", "x"}, {"cbxChange", "x"}, {"cbxShortAmount", "x"}, {"cbxPrtExpDate", "x"},
      {"cbxPrtCardHolder", "x"}, {"cbxPrtSignatureLn", "x"}, {"cbxPrtCardNumber", "x"}, {"cbxAmount", "-"},
      {"cbxNonAdd", "-"}, {"cbxPrtRcptFooter", "-"}, {"cbxPrtBill", "-"}, {"cbxClosedGC", "-"},
      {"cbGLU", "Enable"}, {"cbCAT", "Non Compulsory"}, {"cbCat2Type", "Credit"},
      {"cbCat2ActionCode", "Post-Authorization"}, {"cbCardFormat", "Partial"}, {"cbCat1ActionCode", "Not Transmit"},
      {"cbCat3ActionCode", "Chg-Sale"}, {"edtAuthRcptNumber", "0"}, {"edtCat3TransType", ""}, {"cbxChit", "-"}},
     {},
     QByteArray(30, '0')},
    {"AuthorizationReceipts", "TfrmEcrPrgSharp3301FuncKeyCashTender", 33, QByteArray(30, '0'), {},
     {{"edtAuthRcptNumber", "7"}}, QByteArray(12, '0') + "07" + QByteArray(16, '0')},
    {"FullCardNumberAndDebit", "TfrmEcrPrgSharp3301FuncKeyCashTender", 33, QByteArray(30, '0'), {},
     {{"cbCardFormat", "Full"}, {"cbCat1ActionCode", "Debit"}}, QByteArray(10, '0') + "88" + QByteArray(18, '0')},
    {"TenderKeepsWhatItDoesNotShow", "TfrmEcrPrgSharp3301FuncKeyCashTender", 40, kTenderWithStrayBits,
     {{"edtHalo", "12"}, {"cbxAmount", "x"}, {"cbxDrawer", "x"}, {"chkTax1", "x"}, {"cbxShortAmount", "x"},
      {"cbCAT", "CAT 1 Compulsory"}, {"cbCat2Type", "Debit"}, {"cbCat2ActionCode", "Post-Authorization"},
      {"cbxPrtExpDate", "x"}, {"cbCardFormat", "Partial"}, {"cbCat1ActionCode", "Not Transmit"},
      {"edtAuthRcptNumber", "7"}, {"cbCat3ActionCode", "Chg-Sale"}, {"edtCat3TransType", "ABC"}, {"edtKP1", "9"},
      {"cbxChit", "x"}},
     {},
     kTenderWithStrayBits},
    {"ServiceChangesOnlyItsOwnBits", "TfrmEcrPrgSharp3301FuncKeyService", 46, QByteArray(30, 'F'),
     {{"cbxBillPrtComp", "x"}, {"cbxCAT", "CAT 3 Compulsory"}, {"cbxCat2ActionType", "3"},
      {"cbxPrtCardHolder", "-"}, {"edtAuthRcptNumber", "15"}, {"cbxCat3ActionCode", "Company Check"}},
     {{"cbxBillPrtComp", "-"}, {"cbxCat3ActionCode", "Chg-Sale"}},
     "FF7FFFFFFFFFFF1F" + QByteArray(14, 'F')},
    {"EatInWritesItsTaxBitsOnly", "TfrmEcrPrgSharp3301FuncKeyEatIn", 47, QByteArray(30, '0'), {},
     {{"chkTax2", "x"}}, "000002" + QByteArray(24, '0')},
    {"EatInKeepsTheRest", "TfrmEcrPrgSharp3301FuncKeyEatIn", 48, QByteArray(30, 'F'), {{"chkTax4", "x"}},
     {{"chkTax1", "-"}, {"chkTax3", "-"}}, "FFFFFA" + QByteArray(24, 'F')},
    {"Cat2AllPrintedPartialNotTransmit", "TfrmEcrPrgSharp3301FuncKeyCaChkCAT2", 59, "5F",
     {{"cbxPrtExpDate", "-"}, {"cbCardFormat", "Full"}, {"cbCAT1", "Dial"}},
     {{"cbxPrtExpDate", "x"}, {"cbxPrtHolderName", "x"}, {"cbxPrtSignatureLn", "x"}, {"cbxPrtCardNumber", "x"},
      {"cbCardFormat", "Partial"}, {"cbCAT1", "Not Transmit"}},
     "00"},
    {"Cat2NothingPrintedFullDial", "TfrmEcrPrgSharp3301FuncKeyCaChkCAT2", 62, "00", {{"cbxPrtExpDate", "x"}},
     {{"cbxPrtExpDate", "-"}, {"cbxPrtHolderName", "-"}, {"cbxPrtSignatureLn", "-"}, {"cbxPrtCardNumber", "-"},
      {"cbCardFormat", "Full"}, {"cbCAT1", "Dial"}},
     "5F"},
    {"ReceiptNumber", "TfrmEcrPrgSharp3301FuncKeyCaChkCATRcpt", 63, "39390000", {{"edtRecptNumber", "99"}},
     {{"edtRecptNumber", "12"}}, "31320000"},
    // The tip keys take only what their records hold: six characters of rate, two of HALO.
    {"TipRate", "TfrmEcrPrgSharp3301FuncKeyTipRate", 65, "001500", {{"edtRate", "15"}}, {{"edtRate", "12.5"}},
     "001250"},
    {"TipHalo", "TfrmEcrPrgSharp3301FuncKeyTipHalo", 66, "20", {{"edtHALO", "20"}}, {{"edtHALO", "7"}}, "07"},
};

// FuncKeys3301 already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Dialogs3301 : public FuncKeys3301, public ::testing::WithParamInterface<DialogCase>
{
};

// Starting from records full of F digits or stray bits shows that a dialog merges its controls
// into the loaded record. One that built the record anew would pass the cases that start from
// zeros and fail those.
TEST_P(Dialogs3301, DecodeTheRecordAndWriteOnlyTheirOwnPositions)
{
    const DialogCase& c = GetParam();
    // Has to come before the dialog is opened, since the loaded record is what the controls are
    // checked against.
    setOptions(c.key, received(c.stored));
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = openDialog(c.dialog, c.key);
    ASSERT_NE(dialog, nullptr);
    keytest::expectShown(*dialog, c.shown);
    keytest::type(*dialog, c.typed);
    ASSERT_TRUE(dialog->btnOKClick());
    // The dialog is destroyed before the row is read back, so the check sees only what OK posted.
    dialog.reset();

    const QByteArray stored = options(c.key);
    ASSERT_EQ(stored.size(), 136);
    EXPECT_EQ(stored.left(c.saved.size()), c.saved);
    // The record went in padded with zero bytes and must come back padded with '0' characters. For
    // the two-character tip HALO that is 134 of them.
    EXPECT_EQ(stored.mid(c.saved.size()), QByteArray(136 - c.saved.size(), '0')) << "no zero byte is stored";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Dialogs3301, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FuncKeys3301, ACashKeyHidesChangeDueAndKeepsItsBit)
{
    // The byte at 2 is 10 hex, so one bit is set that a new record has clear. The text is 30
    // characters long and padded to 136 with zero bytes.
    setOptions(30, received("0010" + QByteArray(26, '0')));
    db::Table& table = keys();
    ASSERT_TRUE(table.findKey({30}));
    {
        // Built directly because the mode, 1 here, is a constructor argument that openDialog has
        // no way to pass. The inner scope destroys the form before the record is read again.
        TfrmEcrPrgSharp3301FuncKeyCashTender cash(nullptr, 1, nullptr, table);
        // isVisible() is false for the children of a window that was never shown, so without this
        // call the checks for hidden controls would prove nothing.
        cash.show();
        EXPECT_FALSE(cash.control(QStringLiteral("cbxChange"))->isVisible());
        EXPECT_FALSE(cash.control(QStringLiteral("cbxChange"))->isEnabled());
        EXPECT_FALSE(cash.btnNext()->isVisible());
        ASSERT_TRUE(cash.btnOKClick());
    }
    EXPECT_EQ(options(30), "0010" + QByteArray(132, '0')) << "the hidden box writes back what it loaded";

    db::Table& again = keys();
    ASSERT_TRUE(again.findKey({32}));
    // The counterpart in mode 2: the same control is visible, so it is the mode that hides it and
    // not the dialog as such.
    TfrmEcrPrgSharp3301FuncKeyCashTender tender(nullptr, 2, nullptr, again);
    tender.show();
    EXPECT_TRUE(tender.control(QStringLiteral("cbxChange"))->isVisible());
    tender.btnCancelClick();
}

// --- The editor -----------------------------------------------------------------------------------------

struct Opened
{
    QString caption;
    // Stays null when no modal dialog came up, so callers check it before dereferencing. A
    // type_info lives as long as the program, which keeps the pointer usable after the dialog is
    // gone.
    const std::type_info* type = nullptr;
    // Set only for the cash and tender dialog; 0 stands for the other kinds.
    int mode = 0;
    bool changeShown = false;
};

// Puts the list form on top of the model. The form works on the program and table owned by the
// base fixture, which dictates the order of setup and teardown.
class FuncKeyList3301 : public FuncKeys3301
{
protected:
    void SetUp() override
    {
        FuncKeys3301::SetUp();
        const MaintenanceFormFactory* factory = findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp3301FuncKeys"));
        ASSERT_NE(factory, nullptr);
        m_form.reset(static_cast<TfrmEcrPrgSharp3301FuncKeys*>((*factory)(nullptr, &prg(), keys(), nullptr)));
        m_form->show();
    }
    // The form is released first because the base teardown destroys the model whose program and
    // table it was given.
    void TearDown() override
    {
        m_form.reset();
        FuncKeys3301::TearDown();
    }

    // Selects a key by its title, presses Maintain and reports which dialog appeared. The dialog
    // is modal and blocks the click, so a zero timer queued beforehand inspects and closes it from
    // within the dialog's own event loop.
    Opened maintain(const QString& title)
    {
        Opened opened;
        const QList<QListWidgetItem*> found = m_form->lbxFctnKeys()->findItems(title, Qt::MatchExactly);
        // Exactly one match is required; two keys with the same title would make it unclear which
        // one is opened.
        EXPECT_EQ(found.size(), 1) << title.toStdString();
        if (found.size() != 1)
            return opened;
        m_form->lbxFctnKeys()->setCurrentItem(found.front());
        // Declared after `opened` and so destroyed before it. A timer that has not fired by the
        // time this function returns is cancelled with its context and can't write through a dead
        // reference.
        QObject context;
        QTimer::singleShot(0, &context, [&opened] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr)
                return;
            opened.caption = dialog->windowTitle();
            // QWidget is polymorphic, so typeid on the dereferenced pointer yields the dialog's
            // actual class.
            opened.type = &typeid(*dialog);
            if (auto* cash = dynamic_cast<TfrmEcrPrgSharp3301FuncKeyCashTender*>(dialog)) {
                opened.mode = cash->mode();
                opened.changeShown = cash->control(QStringLiteral("cbxChange"))->isVisible();
            }
            // Ends the modal loop; until then the click below does not return.
            dialog->close();
        });
        m_form->btnMaintainClick();
        return opened;
    }

    std::unique_ptr<TfrmEcrPrgSharp3301FuncKeys> m_form;
};

TEST_F(FuncKeyList3301, ListsSixtyFiveKeysByTitleSorted)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Sharp 3301 Function Keys"));
    QStringList titles;
    for (int row = 0; row < m_form->lbxFctnKeys()->count(); ++row)
        titles << m_form->lbxFctnKeys()->item(row)->text();
    // 67 records less the two unlisted keys leave 65 titles.
    EXPECT_EQ(titles.size(), 65) << "keys 1 to 67 but 23 and 24";
    // A sorted copy is compared with the list as shown. QString's `<` goes by character code, so
    // "%3" belongs ahead of the letters.
    QStringList sorted = titles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(titles, sorted);
    for (const char* title : {"Check Cashing CAT2 1", "Check Cashing CAT2 4", "Check Cashing CAT Rcpt No",
                              "Check Change Halo", "Tip rate", "Tip halo", "Gratuity %", "Employee Charge"})
        EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
    EXPECT_FALSE(titles.contains(QStringLiteral("Tip")));
}

// Compares exact types, so a dialog derived from the expected one would not pass. The 3301 mixes
// its own dialogs with several taken from the 3300.
TEST_F(FuncKeyList3301, EachKeyOpensTheDialogOfItsKindCaptionedWithItsTitle)
{
    const Opened cat2 = maintain(QStringLiteral("Check Cashing CAT2 3"));
    EXPECT_EQ(cat2.caption, QStringLiteral("Check Cashing CAT2 3"));
    ASSERT_NE(cat2.type, nullptr);
    EXPECT_EQ(*cat2.type, typeid(TfrmEcrPrgSharp3301FuncKeyCaChkCAT2));

    const Opened employee = maintain(QStringLiteral("Employee Charge"));
    ASSERT_NE(employee.type, nullptr);
    EXPECT_EQ(*employee.type, typeid(TfrmEcrPrgSharp3301FuncKeyCashTender));
    EXPECT_EQ(employee.mode, 2);
    EXPECT_TRUE(employee.changeShown);

    const Opened cash = maintain(QStringLiteral("Cash1"));
    EXPECT_EQ(cash.mode, 1);
    EXPECT_FALSE(cash.changeShown);

    // One title for each remaining kind. Mode and change box are left out, as they are recorded
    // only for the cash and tender dialog.
    const std::pair<const char*, const std::type_info*> others[] = {
        {"%3", &typeid(TFrmEcrPrgSharp3300FuncKeyPercent)},
        {"Service", &typeid(TfrmEcrPrgSharp3301FuncKeyService)},
        {"Eat In 2", &typeid(TfrmEcrPrgSharp3301FuncKeyEatIn)},
        {"Check Cashing 1 CAT", &typeid(TfrmEcrPrgSharp3300FuncKeyCaChkCAT)},
        {"Check Cashing CAT Rcpt No", &typeid(TfrmEcrPrgSharp3301FuncKeyCaChkCATRcpt)},
        {"Check Change Halo", &typeid(TfrmEcrPrgSharp3300FuncKeyChkChangeHalo)},
        {"Tip rate", &typeid(TfrmEcrPrgSharp3301FuncKeyTipRate)},
        {"Tip halo", &typeid(TfrmEcrPrgSharp3301FuncKeyTipHalo)},
        {"Gratuity %", &typeid(TfrmEcrPrgSharp3300FuncKeyGratuity)},
    };
    for (const auto& [title, type] : others) {
        const Opened opened = maintain(QString::fromLatin1(title));
        EXPECT_EQ(opened.caption, QString::fromLatin1(title));
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(opened.type, nullptr) << title;
        EXPECT_EQ(*opened.type, *type) << title;
    }
}

} // namespace
