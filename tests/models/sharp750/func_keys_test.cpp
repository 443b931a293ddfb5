// The 750's function keys: the table's file in its blocks, its dialogs on the key rows, the list.
#include "models/sharp750/func_key_table.h"

#include "core/model/work_file.h"
#include "editing/layout_keys.h"
#include "models/sharp750/func_key_dialogs.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/editing/key_option_driver.h"
#include "tests/models/sharp750/machine_750.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using keytest::ControlTexts;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

// The class name by which the fixture looks the program up; prg() goes through it, so every test
// here works on the same table program.
constexpr const char* kFuncKeys = "tEcrPrgSharp750FuncKeys";

// A file whose every key's record is its number in hex, repeated: key 36 is "24" seven times.
QByteArray numberedFile()
{
    QByteArray file;
    // Each record is filled to its own length: two hex digits repeated RecordLength / 2 times, so
    // the file comes out whole only while the lengths are even. Key 36 with its 14 characters gets
    // "24" seven times. Because neighbouring keys differ, a record cut at the wrong offset shows
    // another key's number. The last key, 56, is 38 in hex, so two digits are enough for every
    // key.
    for (int key = 1; key <= tEcrPrgSharp750FuncKeys::kKeys; ++key)
        file += QByteArray::number(key, 16).toUpper().rightJustified(2, '0').repeated(
            tEcrPrgSharp750FuncKeys::RecordLength(key) / 2);
    return file;
}

// The modal dialog once it is up: `act` runs on it, then it is closed by its window button.
struct ModalCloser
{
    // Stays empty when the timer found no modal widget, which is how a test tells that no dialog
    // opened.
    QString caption;
    std::function<void(QWidget&)> act;

    void arm(QObject& context)
    {
        // The zero timer has to be armed before the call that opens the dialog: that call blocks
        // in the dialog's own event loop, and the timer fires inside it. The lambda captures this,
        // so the closer must outlive the timer; destroying `context` drops a timer that has not
        // fired yet.
        QTimer::singleShot(0, &context, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr)
                return;
            caption = dialog->windowTitle();
            if (act)
                act(*dialog);
            // `act` may already have closed the dialog, for example by its OK, and then there is
            // nothing left to close.
            if (dialog->isVisible())
                dialog->close();
        });
    }
};

// Shared ground for the function key tests: direct access to one key's "Options", transfers
// through work files in the fixture's folder, and dialogs built through the registered form
// factories. send() and receive() close the table and keys() opens it again, so a table reference
// must not be kept across a transfer.
class FuncKeys750 : public Machine750Test
{
protected:
    void SetUp() override
    {
        // Widgets need a QApplication, so it is ensured before anything else is set up.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Machine750Test::SetUp();
    }

    tEcrPrgSharp750& prg() const { return *program(kFuncKeys); }
    db::Table& keys() const { return prg().OpenTable(); }

    void setOptions(int key, const QByteArray& options)
    {
        // Editing acts on the current row, so the key has to be found first. The bytes are posted
        // as given, without padding to 136; tests use this to tell an untouched row from one a
        // dialog has rewritten. A failed ASSERT leaves only this helper, not the calling test.
        db::Table& table = keys();
        ASSERT_TRUE(table.findKey({key}));
        table.edit();
        table.setValue(QStringLiteral("Options"), options);
        table.post();
    }
    QByteArray options(int key) const
    {
        // The lookup moves the table's cursor to `key`. Call this only after an open dialog on the
        // same table has been finished.
        db::Table& table = keys();
        EXPECT_TRUE(table.findKey({key})) << key;
        return table.value(QStringLiteral("Options")).toByteArray();
    }

    TransferResult receive(const std::vector<QByteArray>& texts)
    {
        // The table is closed before the file is read into it, and the next keys() call opens it
        // afresh, so the checks that follow see what was stored. RCV.ECR and SND.ECR are separate
        // files, so a send cannot pass by reading back the blocks that were received.
        prg().CloseTable();
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(texts));
        return prg().FileToTbl(path);
    }
    // The blocks of a send, header first.
    std::vector<QByteArray> send()
    {
        prg().CloseTable();
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = prg().FileFromTbl(path, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return workfile::read(path);
    }
    static QByteArray dataOf(const std::vector<QByteArray>& blocks)
    {
        QByteArray data;
        // Starts at 1 to skip the header block and drops the 8 characters, such as "0000C400",
        // that stand before the data in each block. What is left joins up to the plain file: 392 +
        // 240 = 632 characters.
        for (std::size_t i = 1; i < blocks.size(); ++i)
            data += blocks[i].mid(8);
        return data;
    }

    // The dialog of `formClass` on the row of `key`, shown.
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> openDialog(const char* formClass, int key)
    {
        // The key's row must be current before the factory runs, since the dialog is given only
        // the table and no key number.
        db::Table& table = keys();
        EXPECT_TRUE(table.findKey({key}));
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(formClass));
        EXPECT_NE(factory, nullptr) << formClass;
        if (factory == nullptr)
            return {};
        // The cast is unchecked, so `formClass` must name a form derived from
        // TFrmEcrPrgKeyOptions. The form is built without a parent, which leaves the returned
        // pointer as its owner.
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog(
            static_cast<editing::TFrmEcrPrgKeyOptions*>((*factory)(nullptr, nullptr, table, nullptr)));
        dialog->show();
        return dialog;
    }

    // Stands in for the register: setStream() gives it a file's characters and tableBlocks()
    // returns them cut into the blocks it would serve.
    sim::Sharp750Tables m_register;
};

// --- The table and its file ---------------------------------------------------------------------------

TEST_F(FuncKeys750, ANewTableHoldsEveryKeyAndSendsDigitZerosNeverAZeroByte)
{
    // "Options" holds 136 bytes for every key, while a key's record in the file is shorter. A new
    // row holds zero bytes there, and the send has to turn them into the digit '0'.
    db::Table& table = keys();
    EXPECT_EQ(table.recordCount(), tEcrPrgSharp750FuncKeys::kKeys);
    EXPECT_EQ(options(1), QByteArray(136, '\0'));
    EXPECT_EQ(options(56), QByteArray(136, '\0'));

    const std::vector<QByteArray> blocks = send();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_TRUE(blocks[0].startsWith("/HDR1/00D8")) << blocks[0].toStdString();
    // The numbers in the block prefixes agree with the data: C4 hex is 196, half of the first
    // block's 392 characters, and 78 hex is 120, half of the second block's 240. The second
    // block's 00C4 equals the amount already sent.
    EXPECT_EQ(blocks[1].left(8), "0000C400");
    EXPECT_EQ(blocks[2].left(8), "00C47801");
    EXPECT_EQ(blocks[1].size(), 8 + 392);
    EXPECT_EQ(blocks[2].size(), 8 + 240);
    EXPECT_EQ(dataOf(blocks), QByteArray(632, '0'));
}

TEST_F(FuncKeys750, TheFileIsReceivedWholeAcrossItsBlocksAndSentBackByteForByte)
{
    // The first data block ends at character 391, so key 36 at 382-395 has 10 characters in the
    // first block and 4 in the second. Handling each block separately would break this record,
    // which is why the test checks it by name.
    const QByteArray file = numberedFile();
    ASSERT_EQ(file.size(), 632);
    ASSERT_EQ(file.mid(382, 14), QByteArray("24").repeated(7)) << "key 36 spans characters 382-395";
    m_register.setStream(sim::Sharp750Tables::kFunctionKeysCode, file);
    const std::vector<QByteArray> served = m_register.tableBlocks(sim::Sharp750Tables::kFunctionKeysCode);
    ASSERT_EQ(served.size(), 3u);

    const TransferResult result = receive(served);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(keys().recordCount(), 56);
    // The 14 characters received are filled up with 122 zero bytes to the 136 of "Options".
    EXPECT_EQ(options(36), QByteArray("24").repeated(7) + QByteArray(122, '\0'));
    EXPECT_EQ(options(23).left(2), "17") << "keys without a dialog keep their record";
    EXPECT_EQ(options(24).left(2), "18");

    // A second send from the same object counts its offsets from the start of the file again.
    for (int round = 0; round < 2; ++round) {
        const std::vector<QByteArray> blocks = send();
        ASSERT_EQ(blocks.size(), 3u);
        EXPECT_EQ(blocks[1], served[1]) << "round " << round;
        EXPECT_EQ(blocks[2], served[2]) << "round " << round;
        EXPECT_EQ(dataOf(blocks), file);
    }
}

TEST_F(FuncKeys750, AReceiveCutAfterItsFirstDataBlockFailsAndKeepsTheKeys)
{
    // A recognisable value that differs from what the register serves for key 5 ("05" repeated),
    // so a partly applied receive would show.
    setOptions(5, "0012500000000000");
    m_register.setStream(sim::Sharp750Tables::kFunctionKeysCode, numberedFile());
    std::vector<QByteArray> served = m_register.tableBlocks(sim::Sharp750Tables::kFunctionKeysCode);
    // Leaves the header and the first data block, which is 392 of the 632 characters.
    served.pop_back();

    const TransferResult result = receive(served);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("The register sent 392 of the 632 characters of the function keys; "
                                           "the table keeps the keys it had."));
    EXPECT_EQ(keys().recordCount(), 56);
    // The 16 characters come back exactly as set, and LastSvd stays invalid, so the failed receive
    // neither rewrote the row nor counted as a save.
    EXPECT_EQ(options(5), "0012500000000000");
    EXPECT_FALSE(prg().LastSvd().isValid());
}

// --- The dialogs ------------------------------------------------------------------------------------------

struct DialogCase
{
    // Becomes the test's name suffix, so gtest needs it to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    const char* dialog;
    int key;
    QByteArray stored; // the key's record as the register holds it; empty: a null "Options"
    ControlTexts shown;
    // Entered over the loaded record. Controls not listed keep what they loaded, and an empty list
    // means OK is pressed with nothing changed.
    ControlTexts typed;
    QByteArray saved; // the record OK stores
};

void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

// Percent reads 001250 as 12.5, 000029 as 0.29, 81 as "-" with "Item %", and 05 as taxes 1 and 3;
// "+" turns 81 into 01, and adding tax 2 makes 05 into 07. Saving 0.29 as 29 needs rounding,
// because 0.29 * 100 falls just below 29 in a double. Tender keeps KP1 and KP2 in one hex pair: 9A
// is 9 and 10, and 93 after KP2 becomes 3. Cash drawer and short amount are shown checked for zero
// bits. Service starts from all F and saves only the bits its controls cover.
const DialogCase kDialogCases[] = {
    {"Percent", "TFrmEcrPrgSharp750FuncKeyPercent", 1, "0012500000298105",
     {{"edtRate", "12.5"}, {"edtHalo", "0.29"}, {"cbxEntryType", "Item %"}, {"cbxSign", "-"}, {"chkTax1", "x"},
      {"chkTax2", "-"}, {"chkTax3", "x"}, {"chkTax4", "-"}},
     {{"edtRate", "0.29"}, {"edtHalo", "12.5"}, {"cbxSign", "+"}, {"chkTax2", "x"}},
     "0000290012500107"},
    {"PercentNull", "TFrmEcrPrgSharp750FuncKeyPercent", 9, "",
     {{"edtRate", "0"}, {"edtHalo", "0"}, {"cbxEntryType", "Subtotal %"}, {"cbxSign", "+"}, {"chkTax1", "-"}},
     {},
     "0000000000000000"},
    {"Discount", "TFrmEcrPrgSharp750FuncKeyDiscount", 10, "00100005800F",
     {{"edtRate", "10"}, {"edtHalo", "5"}, {"cbxEntryType", "Subtotal"}, {"cbxSign", "-"}, {"chkTax4", "x"}},
     {{"edtHalo", "99"}, {"cbxEntryType", "Item"}},
     "00100099810F"},
    {"Conversion", "TfrmEcrPrgSharp750FuncKeyConversion", 19, "01234567", {{"edtRate", "123.4567"}},
     {{"edtRate", "1.5"}}, "00015000"},
    {"RaPo", "TfrmEcrPrgSharp750FuncKeyRaPo", 25, "07", {{"edtHalo", "7"}}, {{"edtHalo", "12"}}, "12"},
    {"CashTender", "TfrmEcrPrgSharp750FuncKeyCashTender", 30, "05000000000000",
     {{"edtHalo", "5"}, {"cbxDrawer", "x"}, {"cbxShortAmount", "x"}, {"cbxGLU", "Enable"}, {"cbxCAT", "Non Compulsory"}},
     {{"cbxDrawer", "-"}, {"cbxBill", "x"}},
     "05820000000000"},
    {"Tender", "TfrmEcrPrgSharp750FuncKeyTender", 32, "12B10F35039A01",
     {{"edtHalo", "12"}, {"cbxAmount", "x"}, {"cbxDrawer", "x"}, {"cbxChangeDue", "x"}, {"cbxNonAdd", "x"},
      {"cbxFooter", "-"}, {"cbxBill", "x"}, {"chkTax1", "x"}, {"cbxClosedGC", "x"}, {"cbxFooterBill", "x"},
      {"cbxHeaderBill", "-"}, {"cbxShortAmount", "-"}, {"cbxGLU", "Inhibit"}, {"cbxCAT", "CAT 3 Compulsory"},
      {"edtKP2", "10"}, {"edtKP1", "9"}, {"cbxChit", "x"}},
     {{"edtKP2", "3"}, {"cbxGLU", "Compulsory"}},
     "12B10F55039301"},
    {"TenderNull", "TfrmEcrPrgSharp750FuncKeyTender", 43, "",
     {{"cbxDrawer", "x"}, {"cbxShortAmount", "x"}, {"cbxAmount", "-"}, {"edtKP1", "0"}},
     {},
     "00000000000000"},
    {"Service", "TfrmEcrPrgSharp750FuncKeyService", 44, "FFFFFFFFFFFFFF",
     {{"cbxBill", "x"}, {"cbxFooterBill", "x"}, {"cbxHeaderBill", "x"}, {"edtKP2", "15"}, {"edtKP1", "15"},
      {"cbxChit", "x"}},
     {},
     "0080000C00FF01"},
    {"EatIn", "TfrmEcrPrgSharp750FuncKeyEatIn", 46, "FFFFFFFFFFFFFF", {{"chkTax1", "x"}, {"chkTax4", "x"}}, {},
     "00000F00000000"},
    {"CashInDrawer", "TfrmEcrPrgSharp750FuncKeyCID", 49, "0000012345", {{"edtHalo", "123.45"}},
     {{"edtHalo", "99999999.99"}}, "9999999999"},
    {"CheckCashing", "TfrmEcrPrgSharp750FuncKeyCaChkHalo", 50, "00000100", {{"edtHalo", "1"}}, {{"edtHalo", "0.29"}},
     "00000029"},
    {"CheckChange", "TfrmEcrPrgSharp750FuncKeyChkChangeHalo", 54, "00001250", {{"edtHalo", "12.5"}}, {}, "00001250"},
    {"Tip", "TfrmEcrPrgSharp750FuncKeyTip", 55, "00150020", {{"edtRate", "15"}, {"edtHALO", "20"}},
     {{"edtRate", "12.5"}}, "00125020"},
    {"Gratuity", "TfrmEcrPrgSharp750FuncKeyGratuity", 56, "0012508005",
     {{"edtRate", "12.5"}, {"cbxSign", "-"}, {"chkTax1", "x"}, {"chkTax2", "-"}, {"chkTax3", "x"}},
     {{"cbxSign", "+"}}, "0012500005"},
};

class FuncKeyDialogs750 : public FuncKeys750, public ::testing::WithParamInterface<DialogCase>
{
};

TEST_P(FuncKeyDialogs750, LoadShowsTheRecordAndOkStoresWhatTheControlsSay)
{
    const DialogCase& c = GetParam();
    if (!c.stored.isEmpty()) {
        // Builds the row as a receive leaves it, with the record first and zero bytes up to 136.
        // An empty `stored` takes the other branch and posts a null value, which the dialog must
        // show as its defaults.
        QByteArray received(136, '\0');
        received.replace(0, c.stored.size(), c.stored);
        setOptions(c.key, received);
    } else {
        setOptions(c.key, QByteArray());
    }
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = openDialog(c.dialog, c.key);
    ASSERT_NE(dialog, nullptr);
    keytest::expectShown(*dialog, c.shown);
    keytest::type(*dialog, c.typed);
    ASSERT_TRUE(dialog->btnOKClick());
    // The dialog works on the same table, so it is gone before options() moves the cursor.
    dialog.reset();

    const QByteArray stored = options(c.key);
    // OK writes the whole option field and not just the record, and its padding is the digit '0'
    // where the loaded row had zero bytes.
    ASSERT_EQ(stored.size(), 136);
    EXPECT_EQ(stored.left(c.saved.size()), c.saved);
    EXPECT_EQ(stored.mid(c.saved.size()), QByteArray(136 - c.saved.size(), '0'))
        << "the rest of the options are digit zeros";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FuncKeyDialogs750, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase
{
    const char* name;
    const char* dialog;
    int key;
    const char* control;
    QString typed;
    // Text that cannot be parsed is reported as an Error, while a number outside the field's range
    // is reported as Information.
    MessageKind kind;
    QString message;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// The limits follow from the digits in the record: a rate of six digits with two decimals ends at
// 9999.99, and the discount's two-digit HALO ends at 99. An empty field is refused like any other
// text that is no number, not taken as 0.
const RefusalCase kRefusals[] = {
    {"NegativeRate", "TFrmEcrPrgSharp750FuncKeyPercent", 1, "edtRate", "-5", MessageKind::Information,
     "Value for Rate % must be between 0 and 9999.99."},
    {"RateTooWide", "TFrmEcrPrgSharp750FuncKeyPercent", 1, "edtRate", "12345.67", MessageKind::Information,
     "Value for Rate % must be between 0 and 9999.99."},
    {"RateNoNumber", "TFrmEcrPrgSharp750FuncKeyPercent", 1, "edtRate", "abc", MessageKind::Error,
     "'abc' is not a valid floating point value"},
    {"EmptyRate", "TfrmEcrPrgSharp750FuncKeyConversion", 19, "edtRate", "", MessageKind::Error,
     "'' is not a valid floating point value"},
    {"DiscountHaloOfThreeDigits", "TFrmEcrPrgSharp750FuncKeyDiscount", 10, "edtHalo", "123", MessageKind::Information,
     "Value for HALO must be between 0 and 99."},
    {"TenderHaloNotWhole", "TfrmEcrPrgSharp750FuncKeyTender", 32, "edtHalo", "1.5", MessageKind::Error,
     "'1.5' is not a valid integer value"},
    {"KitchenPrinterNoNumber", "TfrmEcrPrgSharp750FuncKeyTender", 32, "edtKP1", "X", MessageKind::Error,
     "'X' is not a valid integer value"},
};

class FuncKeyRefusals750 : public FuncKeys750, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(FuncKeyRefusals750, ARefusedValueStoresNothingAndKeepsTheDialogOpen)
{
    const RefusalCase& c = GetParam();
    setOptions(c.key, "0000990000000000");
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = openDialog(c.dialog, c.key);
    ASSERT_NE(dialog, nullptr);
    keytest::setBy(dialog->control(QString::fromLatin1(c.control)), c.typed);
    {
        // The scripted prompter covers only the OK click, which must bring up exactly this message
        // and return false.
        ScriptedPrompter prompter;
        prompter.expect(c.kind, c.message, Button::Ok);
        EXPECT_FALSE(dialog->btnOKClick());
    }
    EXPECT_TRUE(dialog->isVisible());
    // The row is still in edit after the refusal, so the user can correct the value. Cancel then
    // has to give up that edit before the stored bytes are compared.
    EXPECT_TRUE(dialog->dtsToUse()->isEditing());
    dialog->btnCancelClick();
    dialog.reset();
    EXPECT_EQ(options(c.key), "0000990000000000");
}

INSTANTIATE_TEST_SUITE_P(Values, FuncKeyRefusals750, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The data module and the list -----------------------------------------------------------------------

class FuncKeyList750 : public FuncKeys750
{
protected:
    // Unlike the key dialogs, the list form is also given the program. It has no parent either, so
    // the caller owns it.
    std::unique_ptr<TfrmEcrPrgSharp750FuncKeys> openList()
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp750FuncKeys"));
        EXPECT_NE(factory, nullptr);
        std::unique_ptr<TfrmEcrPrgSharp750FuncKeys> form(
            static_cast<TfrmEcrPrgSharp750FuncKeys*>((*factory)(nullptr, &prg(), keys(), nullptr)));
        form->show();
        return form;
    }
    void choose(TfrmEcrPrgSharp750FuncKeys& form, const QString& title)
    {
        // Rows are sorted by title and do not follow the key numbers, so a key is chosen by its
        // text. The match has to be exact, or "%1" could also find longer titles that contain it.
        const QList<QListWidgetItem*> found = form.lbxFctnKeys()->findItems(title, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        form.lbxFctnKeys()->setCurrentItem(found.front());
    }
};

TEST_F(FuncKeyList750, ListsTheEditableKeysByTitleSorted)
{
    std::unique_ptr<TfrmEcrPrgSharp750FuncKeys> form = openList();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Function Keys"));
    // isVisibleTo() asks whether the button itself is hidden, whatever the state of the window
    // around it.
    EXPECT_FALSE(form->btnOK()->isVisibleTo(form.get()));
    QStringList titles;
    for (int row = 0; row < form->lbxFctnKeys()->count(); ++row)
        titles << form->lbxFctnKeys()->item(row)->text();
    // Two of the 56 keys are not offered. Key 23 is one of them, as its empty dialog class below
    // shows.
    EXPECT_EQ(titles.size(), 54);
    QStringList sorted = titles;
    // QString's operator< compares code units, so a list sorted by locale rules could fail here.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(titles, sorted);
    for (const char* title : {"%1", "(-)9", "Conversion 4", "Manual Tax", "RA2", "PO1", "Cash 2", "Check 4",
                              "Charge 8", "Service", "Final", "Eat In 3", "Cash In Drawer Halo",
                              "Check Cashing 4 Halo", "Check / Change Halo", "Tip", "Gratuity %"})
        EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
    EXPECT_EQ(TdmEcrPrgSharp750FuncKeys::DialogClassOf(23), QString());
    // 57 lies past the last key and gives an empty name, just like a key that has no dialog.
    EXPECT_EQ(TdmEcrPrgSharp750FuncKeys::DialogClassOf(57), QString());
}

TEST_F(FuncKeyList750, MaintainOpensTheKeysDialogOnItsRowAndOkStoresIt)
{
    setOptions(36, "00000000000000");
    std::unique_ptr<TfrmEcrPrgSharp750FuncKeys> form = openList();
    choose(*form, QStringLiteral("Charge 1"));
    ModalCloser closer;
    closer.act = [](QWidget& dialog) {
        auto& keyDialog = static_cast<editing::TFrmEcrPrgKeyOptions&>(dialog);
        keytest::setBy(keyDialog.control(QStringLiteral("edtHalo")), QStringLiteral("42"));
        keyDialog.btnOKClick();
    };
    {
        QObject context;
        closer.arm(context);
        QWidget* list = form->lbxFctnKeys()->viewport();
        const QPoint at = form->lbxFctnKeys()->visualItemRect(form->lbxFctnKeys()->currentItem()).center();
        // The press has to come first, because an item view emits doubleClicked only for the item
        // that took the last press. Both events go to the viewport, which is the widget that
        // receives an item view's mouse input.
        QTest::mousePress(list, Qt::LeftButton, {}, at);
        QTest::mouseDClick(list, Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(closer.caption, QStringLiteral("Charge 1"));
    form.reset();
    EXPECT_EQ(options(36).left(14), "42000000000000");
    // Zero bytes, not digit zeros, show that no dialog has stored this neighbouring row.
    EXPECT_EQ(options(35).left(14), QByteArray(14, '\0')) << "no other key changed";
}

TEST_F(FuncKeyList750, ADialogClosedByItsWindowButtonLeavesTheRowUnchanged)
{
    setOptions(1, "0012500000000000");
    std::unique_ptr<TfrmEcrPrgSharp750FuncKeys> form = openList();
    choose(*form, QStringLiteral("%1"));
    ModalCloser closer;
    // Changes the rate without pressing OK. The closer then shuts the dialog, and the typed 50 has
    // to be dropped.
    closer.act = [](QWidget& dialog) {
        keytest::setBy(static_cast<editing::TFrmEcrPrgKeyOptions&>(dialog).control(QStringLiteral("edtRate")),
                       QStringLiteral("50"));
    };
    {
        QObject context;
        closer.arm(context);
        form->btnMaintainClick();
    }
    EXPECT_EQ(closer.caption, QStringLiteral("%1"));
    // Closing the window must also end the edit on the shared table, or the list would be left
    // with a half-edited row.
    EXPECT_FALSE(form->dtsToUse()->isEditing());
    form.reset();
    EXPECT_EQ(options(1), "0012500000000000");
}

TEST_F(FuncKeyList750, AKeyWithoutARowOpensNothing)
{
    db::Table& table = keys();
    ASSERT_TRUE(table.findKey({5}));
    table.deleteRecord();
    // With row 5 deleted, the cursor stands on some other row. Key 6 gets a known value so that an
    // edit landing on this neighbour would be noticed.
    setOptions(6, "0012500000000000");
    std::unique_ptr<TfrmEcrPrgSharp750FuncKeys> form = openList();
    // "%5" is still offered, so the list does not depend on the rows that exist; the missing row
    // is found only on Maintain.
    choose(*form, QStringLiteral("%5"));
    ModalCloser closer;
    {
        ScriptedPrompter prompter;
        prompter.expect(MessageKind::Error, QStringLiteral("The function key table holds no row for key 5 (%5)."),
                        Button::Ok);
        QObject context;
        closer.arm(context);
        form->btnMaintainClick();
        // Lets the armed timer run while `context` still lives. It finds no modal widget, so the
        // caption stays empty.
        QApplication::processEvents();
    }
    EXPECT_TRUE(closer.caption.isEmpty()) << "no dialog opened";
    form.reset();
    EXPECT_EQ(options(6), "0012500000000000");
}

TEST_F(FuncKeyList750, AKeyWithoutADialogIsAnUnsupportedOption)
{
    std::unique_ptr<TfrmEcrPrgSharp750FuncKeys> form = openList();
    // The list never offers key 23, so the data module is called directly with a hand-made key.
    // Its table and source are therefore set here first.
    TFunctionKey orphan;
    orphan.KeyNumber = 23;
    orphan.Title = QStringLiteral("Key 23");
    form->dataModule().KeyTable = &form->tblToUse();
    form->dataModule().KeySource = form->dtsToUse();
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Information, QStringLiteral("Unsupported Option"), Button::Ok);
    form->dataModule().FunctionKey1Maintain(orphan);
}

} // namespace
