// The 3300's function keys: the file in its four data blocks, the cash and service dialogs on a
// key's record, and the editor's list.
#include "models/sharp3300/func_key_table.h"

#include "core/model/polls/all_polls.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "editing/layout_keys.h"
#include "editing/program_form.h"
#include "models/sharp3300/func_key_dialogs.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/editing/key_option_driver.h"
#include "tests/sim/sharp3300_func_keys.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

using keytest::ControlTexts;
using sim::Sharp3300FuncKeyFile;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

constexpr const char* kFuncKeys = "tEcrPrgSharp3300FuncKeys";

// A key's "Options" as a received row holds it: its record, then zero bytes.
QByteArray received(const QByteArray& record)
{
    // Key 1's record is 136 characters long and fills the column; a cash record of 26 is followed
    // by 110 zero bytes. leftJustified does not cut, so a longer record would come back unchanged.
    return record.leftJustified(136, '\0');
}

// The modal dialog once it is up: `act` runs on it, then it is closed by its window button.
struct ModalCloser
{
    QString caption;
    // Null until a modal dialog was seen, so callers check it first. A type_info lives as long as
    // the program and stays valid after the dialog is gone.
    const std::type_info* type = nullptr;
    std::function<void(QWidget&)> act;

    // Call it before the click that opens the dialog: a modal dialog blocks that click in its own
    // event loop, and that loop fires the zero timer. The lambda keeps `this`, so the closer must
    // stay in place until then; destroying `context` cancels a timer that has not fired.
    void arm(QObject& context)
    {
        QTimer::singleShot(0, &context, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr)
                return;
            caption = dialog->windowTitle();
            type = &typeid(*dialog);
            if (act)
                act(*dialog);
            // An `act` that accepted the dialog has hidden it already; in the other cases closing
            // it here is what ends the modal loop.
            if (dialog->isVisible())
                dialog->close();
        });
    }
};

// A register model on a temporary data root, its function key program reached through prg().
// receive() writes block texts to a work file and reads that into the table, send() goes the other
// way, and openDialog() edits a single row. Both transfers close the table first, so a reference
// from keys() has to be fetched again after them.
class FuncKeys3300 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Widgets need a QApplication. A fatal failure here skips the test body, while TearDown
        // still runs with m_ecr null.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3300Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp33002A>();
    }
    void TearDown() override
    {
        // The model goes first, while the databases are still open; m_root, a member of the
        // fixture, is destroyed only after TearDown.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    tEcrPrg& prg() const { return *m_ecr->FindPrgByClass(kFuncKeys); }
    db::Table& keys() const { return prg().OpenTable(); }

    void setOptions(int key, const QByteArray& options)
    {
        db::Table& table = keys();
        ASSERT_TRUE(table.findKey({key})) << key;
        table.edit();
        table.setValue(QStringLiteral("Options"), options);
        table.post();
    }
    QByteArray options(int key) const
    {
        db::Table& table = keys();
        // A function that returns a value cannot hold an ASSERT, so a missing key is reported and
        // the read goes on.
        EXPECT_TRUE(table.findKey({key})) << key;
        return table.value(QStringLiteral("Options")).toByteArray();
    }

    TransferResult receive(const std::vector<QByteArray>& texts)
    {
        prg().CloseTable();
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(texts));
        return prg().FileToTbl(path);
    }
    TransferResult send(std::vector<QByteArray>* blocks)
    {
        prg().CloseTable();
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = prg().FileFromTbl(path, true);
        // A refused send empties `blocks` rather than reading SND.ECR, which may still hold the
        // file of an earlier send.
        if (blocks != nullptr)
            *blocks = result.ok ? workfile::read(path) : std::vector<QByteArray>{};
        return result;
    }
    static QByteArray dataOf(const std::vector<QByteArray>& blocks)
    {
        QByteArray data;
        // Block 0 is the header; in the others the first 10 characters are a head of offset,
        // length and last-block mark.
        for (std::size_t i = 1; i < blocks.size(); ++i)
            data += blocks[i].mid(10);
        return data;
    }

    // The dialog opens on the table's current row, so the key is looked up first. It is shown, not
    // run modally, so the test can drive it directly. Null comes back when no form is registered
    // under the class name.
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> openDialog(const char* formClass, int key)
    {
        db::Table& table = keys();
        EXPECT_TRUE(table.findKey({key}));
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(formClass));
        EXPECT_NE(factory, nullptr) << formClass;
        if (factory == nullptr)
            return {};
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog(
            static_cast<editing::TFrmEcrPrgKeyOptions*>((*factory)(nullptr, nullptr, table, nullptr)));
        dialog->show();
        return dialog;
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcrSharp33002A> m_ecr;
};

// --- The table and its file -----------------------------------------------------------------------------

TEST_F(FuncKeys3300, ANewTableHoldsDigitZerosAndSendsFourBlocksOfThem)
{
    EXPECT_EQ(keys().recordCount(), 61);
    // The zeros are the character '0', not zero bytes. Key 1 fills the whole column; key 30 has 26
    // digits and key 61 only 10, with zero bytes behind them.
    EXPECT_EQ(options(1), QByteArray(136, '0'));
    EXPECT_EQ(options(30), received(QByteArray(26, '0')));
    EXPECT_EQ(options(61), received(QByteArray(10, '0')));

    std::vector<QByteArray> blocks;
    const TransferResult result = send(&blocks);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_TRUE(blocks[0].startsWith("/HDR1/00D8")) << blocks[0].toStdString();
    // Each head is hex: four digits of byte offset, four of byte count, and two that are 01 on the
    // last block. A byte takes two characters, so 01EF is 495 bytes or 990 characters, and 002A is
    // 42 bytes or 84. The last offset, 05CD, is 1485, three times 495.
    const std::pair<QByteArray, int> heads[] = {
        {"000001EF00", 990}, {"01EF01EF00", 990}, {"03DE01EF00", 990}, {"05CD002A01", 84}};
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(blocks[std::size_t(b) + 1].left(10), heads[b].first) << "block " << b + 2;
        EXPECT_EQ(blocks[std::size_t(b) + 1].size(), 10 + heads[b].second) << "block " << b + 2;
    }
    EXPECT_EQ(dataOf(blocks), QByteArray(3054, '0'));
}

// The records checked here hold their key's own number in hex, so a shift into a neighbouring key
// shows: key 49 is 31, key 23 is 17, key 8 is 08.
TEST_F(FuncKeys3300, TheFileIsReceivedWholeKey49AcrossBlocksFourAndFiveAndSentBackAsItCame)
{
    const QByteArray file = Sharp3300FuncKeyFile::numbered(Sharp3300FuncKeyFile::lengths3300());
    ASSERT_EQ(file.size(), 3054);
    const Sharp3300FuncKeyFile served(file);
    ASSERT_EQ(served.blocks().size(), 5u);
    // These 18 characters and the 8 in the next block make up key 49's record of 26, so a receive
    // has to join the blocks' data before it cuts out the keys.
    ASSERT_EQ(served.blocks()[3].right(18), QByteArray("31").repeated(9)) << "key 49 starts in block 4";
    ASSERT_EQ(served.blocks()[4].mid(10, 8), QByteArray("31").repeated(4)) << "and ends in block 5";

    const TransferResult result = receive(served.blocks());
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(keys().recordCount(), 61);
    EXPECT_EQ(options(49), received(QByteArray("31").repeated(13)));
    EXPECT_EQ(options(61), received(file.right(10)));
    EXPECT_EQ(options(23), received("17")) << "keys without a dialog keep their record";
    EXPECT_EQ(options(8), received(QByteArray("08").repeated(68))) << "key 8 runs across blocks 2 and 3";

    // A second send from the same object counts its offsets from the start of the file again.
    for (int round = 0; round < 2; ++round) {
        std::vector<QByteArray> blocks;
        ASSERT_TRUE(send(&blocks).ok);
        ASSERT_EQ(blocks.size(), 5u);
        for (std::size_t b = 1; b < 5; ++b)
            EXPECT_EQ(blocks[b], served.blocks()[b]) << "round " << round << " block " << b + 1;
    }
}

struct ShortReceiveCase
{
    const char* name;
    // Works on the blocks with the header at index 0, so index 2 is block 3 and index 4 is the
    // last one.
    std::function<void(std::vector<QByteArray>&)> cut;
    QString error;
};

// GoogleTest prints the case through this in its messages; without it the struct would appear as
// raw bytes.
void PrintTo(const ShortReceiveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShortReceive3300 : public FuncKeys3300, public ::testing::WithParamInterface<ShortReceiveCase>
{
};

// Key 30 first gets a record that the served file would replace with 1E, its number in hex,
// repeated. Finding it unchanged afterwards shows that the failing receive did not store the part
// that arrived.
TEST_P(ShortReceive3300, FailsWholeAndKeepsTheKeys)
{
    setOptions(30, received("05820000"));
    std::vector<QByteArray> blocks =
        Sharp3300FuncKeyFile(Sharp3300FuncKeyFile::numbered(Sharp3300FuncKeyFile::lengths3300())).blocks();
    GetParam().cut(blocks);

    const TransferResult result = receive(blocks);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(keys().recordCount(), 61);
    EXPECT_EQ(options(30), received("05820000"));
    EXPECT_FALSE(prg().LastSvd().isValid());
}

// Without block 5 three full blocks remain, 3 x 990 = 2970. With block 3 two characters short the
// count stops there, 990 + 988 = 1978, though blocks 4 and 5 are whole. With the last block four
// short it is 2970 + 80 = 3050.
const ShortReceiveCase kShortReceives[] = {
    {"EndsAfterBlockFour", [](std::vector<QByteArray>& blocks) { blocks.pop_back(); },
     QStringLiteral("The register sent 2970 of the 3054 characters of the function keys; "
                    "the table keeps the keys it had.")},
    // Taken by its length, the short block would shift every key after it by two characters.
    {"BlockThreeShortOfItsShare", [](std::vector<QByteArray>& blocks) { blocks[2].chop(2); },
     QStringLiteral("The register sent 1978 of the 3054 characters of the function keys; "
                    "the table keeps the keys it had.")},
    {"LastBlockShort", [](std::vector<QByteArray>& blocks) { blocks[4].chop(4); },
     QStringLiteral("The register sent 3050 of the 3054 characters of the function keys; "
                    "the table keeps the keys it had.")},
};

INSTANTIATE_TEST_SUITE_P(Cuts, ShortReceive3300, ::testing::ValuesIn(kShortReceives),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FuncKeys3300, ASendNeedsExactlyOneRowForEachKey)
{
    const QString refusal = QStringLiteral("Got Exception Converting Data, Aborting: The function key table must hold "
                                           "one row for each key from 1 to 61");
    {
        // The scope keeps this reference away from the send that follows, which closes the table.
        db::Table& table = keys();
        ASSERT_TRUE(table.findKey({30}));
        table.deleteRecord();
    }
    TransferResult result = send(nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, refusal) << "a missing key would shift every later one";

    {
        db::Table& table = keys();
        table.append();
        // Fills the gap made above, so that the next refusal is due to key 62 alone.
        table.setValue(QStringLiteral("Key Number"), 30);
        table.setValue(QStringLiteral("Options"), QByteArray(26, '0'));
        table.post();
        table.append();
        table.setValue(QStringLiteral("Key Number"), 62);
        table.setValue(QStringLiteral("Options"), QByteArray(26, '0'));
        table.post();
    }
    result = send(nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, refusal) << "the register's file has no place for key 62";

    {
        db::Table& table = keys();
        ASSERT_TRUE(table.findKey({62}));
        table.deleteRecord();
    }
    // Keys 1 to 61 have one row each again, and the earlier refusals have left nothing behind that
    // blocks a send.
    EXPECT_TRUE(send(nullptr).ok);
}

// --- The cash and service dialogs ------------------------------------------------------------------------

struct FuncKeyDialogCase
{
    const char* name;
    const char* dialog;
    int key;
    QByteArray stored; // the key's record as the row holds it
    ControlTexts shown;
    // Empty when OK is clicked on an untouched dialog.
    ControlTexts typed;
    QByteArray saved; // the record OK stores
};

void PrintTo(const FuncKeyDialogCase& c, std::ostream* os)
{
    *os << c.name;
}

// A cash record with bits set that no control models: 1C in the byte at 2, F0 at 4, 82 at 6,
// 0C at 8, FE at 24.
const QByteArray kCashWithStrayBits = "07" "1D" "F3" "82" "0C" "414243" "000000" "9A" "FF";

// Flags are single bits, and cbxDrawer is ticked when its bit is clear: Amount x with Drawer -
// turns the second byte into 01 + 02 = 03. Ticking Bill adds 80, so 1D becomes 9D; unticking Chit
// takes 01 away, so FF becomes FE. edtKP1 and edtKP2 share one byte, high digit and low digit: 9
// and 10 give 9A. AB in edtCAT2Type is stored as character codes and filled up with 00, giving
// 414200. kCashWithStrayBits must stay defined above this table, as globals of one file are
// initialized in order of definition.
const FuncKeyDialogCase kDialogCases[] = {
    {"CashNewRecord", "TfrmEcrPrgSharp3300FuncKeyCashTender", 30, QByteArray(26, '0'),
     {{"edtHalo", "0"}, {"cbxDrawer", "x"}, {"cbxShortAmount", "x"}, {"cbxAmount", "-"}, {"cbxNonAdd", "-"},
      {"cbxBill", "-"}, {"cbxClosedGC", "-"}, {"cbxGLU", "Enable"}, {"cbxCAT", "Non Compulsory"},
      {"cbxCat2", "Not Transmit"}, {"cbxCat3", "Not Transmit"}, {"edtCAT2Type", ""}, {"edtCAT3Type", ""},
      {"edtKP1", "0"}, {"cbxChit", "-"}},
     {},
     QByteArray(26, '0')},
    {"CashAmountCompulsoryDrawerShut", "TfrmEcrPrgSharp3300FuncKeyCashTender", 31, QByteArray(26, '0'), {},
     {{"cbxAmount", "x"}, {"cbxDrawer", "-"}}, "0003" + QByteArray(22, '0')},
    {"CashGluCompulsory", "TfrmEcrPrgSharp3300FuncKeyCashTender", 30, QByteArray(26, '0'), {},
     {{"cbxGLU", "Compulsory"}}, "00000040" + QByteArray(18, '0')},
    {"CashTransTypeAndPrinters", "TfrmEcrPrgSharp3300FuncKeyCashTender", 30, QByteArray(26, '0'), {},
     {{"edtCAT2Type", "AB"}, {"edtKP1", "3"}, {"edtKP2", "5"}},
     QByteArray(10, '0') + "414200" + "000000" + "35" + "00"},
    {"CashKeepsWhatItDoesNotShow", "TfrmEcrPrgSharp3300FuncKeyCashTender", 30, kCashWithStrayBits,
     {{"edtHalo", "7"}, {"cbxAmount", "x"}, {"cbxDrawer", "x"}, {"chkTax1", "x"}, {"chkTax3", "-"},
      {"cbxShortAmount", "x"}, {"cbxCAT", "Non Compulsory"}, {"edtCAT2Type", "ABC"}, {"edtKP1", "9"},
      {"edtKP2", "10"}, {"cbxChit", "x"}},
     {},
     kCashWithStrayBits},
    {"CashChangesOnlyItsOwnBits", "TfrmEcrPrgSharp3300FuncKeyCashTender", 30, kCashWithStrayBits,
     {}, {{"cbxBill", "x"}, {"cbxChit", "-"}},
     "07" "9D" "F3" "82" "0C" "414243" "000000" "9A" "FE"},
    {"ServiceKeepsWhatItDoesNotShow", "TfrmEcrPrgSharp3300FuncKeyService", 45, QByteArray(26, 'F'),
     {{"cbxBill", "x"}, {"cbxFooterBill", "x"}, {"cbxHeaderBill", "x"}, {"edtKP2", "15"}, {"edtKP1", "15"},
      {"cbxChit", "x"}},
     {},
     QByteArray(26, 'F')},
    {"ServiceChangesOnlyItsOwnBits", "TfrmEcrPrgSharp3300FuncKeyService", 46, QByteArray(26, 'F'), {},
     {{"cbxBill", "-"}, {"cbxHeaderBill", "-"}, {"edtKP1", "2"}},
     "FF7FFFF7" + QByteArray(14, 'F') + "2F" + "FF"},
    {"ServiceNewRecord", "TfrmEcrPrgSharp3300FuncKeyService", 46, QByteArray(26, '0'), {}, {{"cbxChit", "x"}},
     QByteArray(24, '0') + "01"},
};

class CashServiceDialogs3300 : public FuncKeys3300, public ::testing::WithParamInterface<FuncKeyDialogCase>
{
};

// Bits that no control shows must come back as they were, so OK has to change the stored record in
// place rather than build a new one from the controls.
TEST_P(CashServiceDialogs3300, DecodeTheRecordAndWriteOnlyTheirOwnPositions)
{
    const FuncKeyDialogCase& c = GetParam();
    setOptions(c.key, received(c.stored));
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = openDialog(c.dialog, c.key);
    ASSERT_NE(dialog, nullptr);
    keytest::expectShown(*dialog, c.shown);
    keytest::type(*dialog, c.typed);
    ASSERT_TRUE(dialog->btnOKClick());
    dialog.reset();

    const QByteArray stored = options(c.key);
    ASSERT_EQ(stored.size(), 136);
    EXPECT_EQ(stored.left(26), c.saved);
    // The 110 zero bytes that received() put behind the record have become digits '0' after OK.
    EXPECT_EQ(stored.mid(26), QByteArray(110, '0')) << "no zero byte is stored";
}

INSTANTIATE_TEST_SUITE_P(Kinds, CashServiceDialogs3300, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FuncKeys3300, AnEmptyHaloIsAConversionErrorAndTheRowStaysAsItWas)
{
    setOptions(30, received(kCashWithStrayBits));
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = openDialog("TfrmEcrPrgSharp3300FuncKeyCashTender", 30);
    ASSERT_NE(dialog, nullptr);
    keytest::setBy(dialog->control(QStringLiteral("edtHalo")), QString());
    {
        ScriptedPrompter prompter;
        prompter.expect(MessageKind::Error, QStringLiteral("'' is not a valid integer value"), Button::Ok);
        EXPECT_FALSE(dialog->btnOKClick());
    }
    EXPECT_TRUE(dialog->isVisible());
    dialog->btnCancelClick();
    dialog.reset();
    // The comparison includes the zero bytes, so not even the padding was rewritten.
    EXPECT_EQ(options(30), received(kCashWithStrayBits));
}

TEST_F(FuncKeys3300, NoDialogOffersNextOrPrev)
{
    for (const char* dialogClass :
         {"TfrmEcrPrgSharp3300FuncKeyCashTender", "TfrmEcrPrgSharp3300FuncKeyService", "TFrmEcrPrgSharp3300FuncKeyPercent",
          "TfrmEcrPrgSharp3300FuncKeyTender", "TfrmEcrPrgSharp3300FuncKeyGratuity"}) {
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = openDialog(dialogClass, 30);
        ASSERT_NE(dialog, nullptr);
        // openDialog() has shown the form, so false here speaks of the button and not of a window
        // that is still hidden.
        EXPECT_FALSE(dialog->btnNext()->isVisible()) << dialogClass;
        EXPECT_FALSE(dialog->btnPrev()->isVisible()) << dialogClass;
        for (const char* name : {"Next1", "Prev1"}) {
            // Hiding the button would not by itself stop a shortcut, so the action has to be
            // disabled too.
            const QAction* action = dialog->shortcut(QString::fromLatin1(name));
            ASSERT_NE(action, nullptr);
            EXPECT_FALSE(action->isEnabled()) << dialogClass << " " << name;
        }
        dialog->btnCancelClick();
    }
}

// --- The editor -----------------------------------------------------------------------------------------

class FuncKeyList3300 : public FuncKeys3300
{
protected:
    std::unique_ptr<TfrmEcrPrgSharp3300FuncKeys> openList()
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp3300FuncKeys"));
        EXPECT_NE(factory, nullptr);
        std::unique_ptr<TfrmEcrPrgSharp3300FuncKeys> form(
            static_cast<TfrmEcrPrgSharp3300FuncKeys*>((*factory)(nullptr, &prg(), keys(), nullptr)));
        form->show();
        return form;
    }
    // Maintains the key of `title`; the dialog's caption and class come back in the closer.
    ModalCloser maintain(TfrmEcrPrgSharp3300FuncKeys& form, const QString& title,
                         std::function<void(QWidget&)> act = {})
    {
        // The title must match in full and occur once; otherwise the closer goes back with a null
        // type and nothing is clicked.
        const QList<QListWidgetItem*> found = form.lbxFctnKeys()->findItems(title, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << title.toStdString();
        ModalCloser closer;
        if (found.size() != 1)
            return closer;
        form.lbxFctnKeys()->setCurrentItem(found.front());
        closer.act = std::move(act);
        // Declared after `closer` and so destroyed before it; a timer still waiting because no
        // dialog came up is dropped with it.
        QObject context;
        closer.arm(context);
        form.btnMaintainClick();
        return closer;
    }
};

TEST_F(FuncKeyList3300, ListsFiftyNineKeysByTitleSorted)
{
    std::unique_ptr<TfrmEcrPrgSharp3300FuncKeys> form = openList();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Function Keys"));
    EXPECT_EQ(form->btnMaintain()->text(), QStringLiteral("Maintain"));
    EXPECT_FALSE(form->btnOK()->isVisibleTo(form.get()));
    QStringList titles;
    for (int row = 0; row < form->lbxFctnKeys()->count(); ++row)
        titles << form->lbxFctnKeys()->item(row)->text();
    EXPECT_EQ(titles.size(), 59) << "keys 1 to 61 but 23 and 24";
    QStringList sorted = titles;
    // QString compares by character code, so titles such as %1 and (-)9 sort before the letters.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(titles, sorted);
    for (const char* title : {"%1", "(-)9", "Conversion 4", "Manual Tax", "RA 2", "PO 1", "Cash2", "Check4", "Charge8",
                              "Employee Charge", "Service", "Final", "Eat In 3", "Cash In Drawer Halo",
                              "Check Cashing 4 Halo", "Check Cashing 1 CAT", "Check Change Halo", "Tip", "Gratuity %"})
        EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
}

TEST_F(FuncKeyList3300, EachKeyOpensTheDialogOfItsKindCaptionedWithItsTitle)
{
    std::unique_ptr<TfrmEcrPrgSharp3300FuncKeys> form = openList();
    const std::pair<const char*, const std::type_info*> cases[] = {
        {"Cash2", &typeid(TfrmEcrPrgSharp3300FuncKeyCashTender)},
        {"Final", &typeid(TfrmEcrPrgSharp3300FuncKeyService)},
        {"Employee Charge", &typeid(TfrmEcrPrgSharp3300FuncKeyEmplChg)},
        {"Check1", &typeid(TfrmEcrPrgSharp3300FuncKeyTender)},
        {"Check Cashing 2 CAT", &typeid(TfrmEcrPrgSharp3300FuncKeyCaChkCAT)},
        {"Gratuity %", &typeid(TfrmEcrPrgSharp3300FuncKeyGratuity)},
    };
    for (const auto& [title, type] : cases) {
        const ModalCloser closer = maintain(*form, QString::fromLatin1(title));
        EXPECT_EQ(closer.caption, QString::fromLatin1(title));
        ASSERT_NE(closer.type, nullptr) << title;
        // The type_info objects are compared by value, as their addresses need not be equal for
        // one type.
        EXPECT_EQ(*closer.type, *type) << title;
    }
    // Key 23 has a record but no dialog, and 62 lies past the last key; both give an empty class
    // name.
    EXPECT_EQ(TdmEcrPrgSharp3300FuncKeys::DialogClassOf(23), QString());
    EXPECT_EQ(TdmEcrPrgSharp3300FuncKeys::DialogClassOf(62), QString());
}

TEST_F(FuncKeyList3300, OkOnTheCashDialogStoresTheKeyAndNoOther)
{
    std::unique_ptr<TfrmEcrPrgSharp3300FuncKeys> form = openList();
    maintain(*form, QStringLiteral("Cash1"), [](QWidget& dialog) {
        auto& keyDialog = static_cast<editing::TFrmEcrPrgKeyOptions&>(dialog);
        keytest::setBy(keyDialog.control(QStringLiteral("edtHalo")), QStringLiteral("42"));
        keyDialog.btnOKClick();
    });
    form.reset();
    // Cash1 is key 30. The 42 is stored as its decimal digits, not as hex 2A.
    EXPECT_EQ(options(30), "42" + QByteArray(134, '0')) << "no zero byte is stored";
    // Key 31 still has its zero bytes, which an OK on its row would have turned into digits.
    EXPECT_EQ(options(31), received(QByteArray(26, '0')));
}

TEST_F(FuncKeyList3300, AKeyWithoutADialogIsAnUnsupportedOption)
{
    std::unique_ptr<TfrmEcrPrgSharp3300FuncKeys> form = openList();
    // The list does not offer key 24, so the test builds the key by hand and passes it to the
    // module directly, with the form's table and source set beforehand.
    TFunctionKey orphan;
    orphan.KeyNumber = 24;
    orphan.Title = QStringLiteral("Key 24");
    form->module().KeyTable = &form->tblToUse();
    form->module().KeySource = form->dtsToUse();
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Information, QStringLiteral("Unsupported Option"), Button::Ok);
    form->module().FunctionKey1Maintain(orphan);
}

} // namespace
