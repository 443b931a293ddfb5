// The 770's function keys: the file of 69 keys received whole or not at all, a new table of
// every key, the list of the editor and the dialogs on a key's record.
#include "models/sharp770/func_key_table.h"

#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "editing/program_form.h"
#include "models/sharp750/func_key_dialogs.h"
#include "models/sharp770/func_key_dialogs.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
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

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

using keytest::ControlTexts;
using sim::Sharp3300FuncKeyFile;

constexpr const char* kFuncKeys = "tEcrPrgSharp770FuncKeys";

// The Options field is 136 characters wide, the length of the longest record. A shorter record is
// followed by zero bytes, not by the digit "0", and the comparisons below depend on that
// difference.
QByteArray stored(const QByteArray& record)
{
    return record.leftJustified(136, '\0');
}

// Each key is one row whose Options field holds its record as text. The helpers write or read that
// field directly, pass the whole table through work files, or open the dialog of one key.
// receive() and send() close the table, so keys() has to be called again after them.
class FuncKeys770 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp770Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
    }
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
    }

    tEcrPrg& prg() const { return *m_ecr->FindPrgByClass(kFuncKeys); }
    db::Table& keys() const { return prg().OpenTable(); }

    void setOptions(int key, const QByteArray& options)
    {
        db::Table& table = keys();
        // A failed ASSERT leaves only this helper, not the test that called it; the row is then
        // not touched.
        ASSERT_TRUE(table.findKey({key})) << key;
        table.edit();
        table.setValue(QStringLiteral("Options"), options);
        table.post();
    }
    QByteArray options(int key) const
    {
        db::Table& table = keys();
        EXPECT_TRUE(table.findKey({key})) << key;
        return table.value(QStringLiteral("Options")).toByteArray();
    }
    // The result goes back unchecked, since some tests expect the import to fail.
    TransferResult receive(const std::vector<QByteArray>& blocks)
    {
        prg().CloseTable();
        const QString in = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(in, storedBlocks(blocks));
        return prg().FileToTbl(in);
    }
    std::vector<QByteArray> send()
    {
        prg().CloseTable();
        const QString out = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = prg().FileFromTbl(out, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        // A failed send gives an empty list, so callers check the number of blocks before they
        // index into it.
        return result.ok ? workfile::read(out) : std::vector<QByteArray>{};
    }

    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> openDialog(const char* formClass, int key)
    {
        db::Table& table = keys();
        // The dialog edits the row the table stands on, so the key has to be found before the
        // factory runs.
        EXPECT_TRUE(table.findKey({key}));
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(formClass));
        EXPECT_NE(factory, nullptr) << formClass;
        if (factory == nullptr)
            return {};
        // The cast is not checked at run time, so formClass must name one of the key option
        // dialogs. The dialog has no parent, and the returned pointer owns it.
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog(
            static_cast<editing::TFrmEcrPrgKeyOptions*>((*factory)(nullptr, nullptr, table, nullptr)));
        dialog->show();
        return dialog;
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcrSharp770> m_ecr;
};

TEST_F(FuncKeys770, IsSavedAndEditedButNotOfferedForSending)
{
    ASSERT_NE(m_ecr->FindPrgByClass(kFuncKeys), nullptr) << "the 770 lists its function keys";
    EXPECT_EQ(prg().GetPrgCapSet().bits(), 6);
    EXPECT_EQ(prg().GetPrgCode(), 216);
    // 990 is the load of one block and not the length of a key's record, which runs from 2 to 136
    // characters. The 3150 characters of all keys fill three blocks and leave 180 for a fourth.
    EXPECT_EQ(prg().GetPrgRecSize(), 990);
    EXPECT_EQ(prg().GetPrgName(), QStringLiteral("Function Keys"));
    EXPECT_EQ(prg().GetFormClass(), QStringLiteral("TfrmEcrPrgSharp770FuncKeys"));
}

TEST_F(FuncKeys770, ANewTableHoldsEveryKeyAsACleared)
{
    db::Table& table = keys();
    EXPECT_EQ(table.recordCount(), 69);
    // Keys 1, 23 and 69 have records of 136, 2 and 10 characters. A cleared record is "0" digits
    // up to its own length and zero bytes beyond.
    EXPECT_EQ(options(1), stored(QByteArray(136, '0')));
    EXPECT_EQ(options(23), stored("00"));
    EXPECT_EQ(options(69), stored(QByteArray(10, '0')));
    // Sent as it is, the register's file comes out whole: 3150 characters of "0".
    const std::vector<QByteArray> sent = send();
    // One header block and four data blocks. The ten leading characters of each data block are
    // dropped below before the file is joined.
    ASSERT_EQ(sent.size(), 5u);
    QByteArray file;
    for (std::size_t b = 1; b < sent.size(); ++b)
        file += sent[b].mid(10);
    EXPECT_EQ(file, QByteArray(3150, '0'));
}

// In the numbered file each record repeats its own key number as two hex digits, so a record cut
// at the wrong place shows at once. Key 18 is 0x12, 66 times over 132 characters, and key 69 is
// 0x45, five times over 10.
TEST_F(FuncKeys770, TheFourBlocksOfTheRegisterGiveSixtyNineKeys)
{
    const QByteArray file = Sharp3300FuncKeyFile::numbered(Sharp3300FuncKeyFile::lengths770());
    ASSERT_EQ(file.size(), 3150);
    // The served text is filled up to four full loads, 3960 characters for a file of 3150. The
    // import has to ignore the 810 characters after the last key.
    const Sharp3300FuncKeyFile served(file, 4 * 990);
    ASSERT_EQ(served.blocks().size(), 5u);
    for (std::size_t b = 1; b < 5; ++b)
        EXPECT_EQ(served.blocks()[b].size(), 1000) << "the register fills every block";

    const TransferResult result = receive(served.blocks());
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(keys().recordCount(), 69);
    EXPECT_EQ(options(1), QByteArray("01").repeated(68));
    EXPECT_EQ(options(18), stored(QByteArray("12").repeated(66)));
    EXPECT_EQ(options(23), stored("17"));
    EXPECT_EQ(options(49), stored(QByteArray("31").repeated(15)));
    EXPECT_EQ(options(66), stored("42"));
    EXPECT_EQ(options(69), stored(QByteArray("45").repeated(5)));

    // The file goes back as 990, 990, 990 and 180 characters, as it came.
    const std::vector<QByteArray> sent = send();
    ASSERT_EQ(sent.size(), 5u);
    for (std::size_t b = 1; b < 4; ++b)
        EXPECT_EQ(sent[b], served.blocks()[b]) << "block " << b + 1;
    // The last block is sent with only the remaining 180 characters, while the register served it
    // filled to 1000. It is therefore compared with the end of the file and not with the served
    // block.
    EXPECT_EQ(sent[4], "05CD005A01" + file.right(180));
}

TEST_F(FuncKeys770, AShortTransferFailsAndKeepsTheKeys)
{
    // Key 5 gets a value that occurs in no numbered record, so an import that wrote even part of
    // the keys before failing would be noticed here.
    setOptions(5, stored(QByteArray(136, 'A')));
    const QByteArray file = Sharp3300FuncKeyFile::numbered(Sharp3300FuncKeyFile::lengths770());
    const std::vector<QByteArray> whole = Sharp3300FuncKeyFile(file, 4 * 990).blocks();

    // The cuts lose the last block, keep only the header and the first data block, and take two
    // characters out of a middle block.
    const std::vector<std::function<void(std::vector<QByteArray>&)>> cuts{
        [](std::vector<QByteArray>& blocks) { blocks.pop_back(); },
        [](std::vector<QByteArray>& blocks) { blocks.resize(2); },
        // Taken by its length, the short block would shift every key after it.
        [](std::vector<QByteArray>& blocks) { blocks[2].chop(2); },
    };
    for (const auto& cut : cuts) {
        // Each cut works on a fresh copy, so the damage does not add up from one round to the
        // next.
        std::vector<QByteArray> blocks = whole;
        cut(blocks);
        const TransferResult result = receive(blocks);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(keys().recordCount(), 69);
        EXPECT_EQ(options(5), stored(QByteArray(136, 'A')));
    }
}

// A record in the file carries no key number; its place follows from the lengths of the records
// before it. Without key 40, each key from 41 on would land in the wrong place, so the send is
// refused as a whole.
TEST_F(FuncKeys770, ASendRefusesATableWithoutEveryKey)
{
    db::Table& table = keys();
    ASSERT_TRUE(table.findKey({40}));
    table.deleteRecord();
    prg().CloseTable();
    const QString out = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
    const TransferResult result = prg().FileFromTbl(out, true);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("one row for each key from 1 to 69"))) << result.error.toStdString();
}

// --- The dialogs ----------------------------------------------------------------------------------------

struct DialogCase
{
    const char* name;
    const char* dialog;
    int key;
    QByteArray record; // the key's record as the row holds it
    // Control names with their texts. Check boxes use "x" for checked and "-" for unchecked, and a
    // sign box uses "-" and "+". A case may leave the list empty.
    ControlTexts shown;
    ControlTexts typed;
    QByteArray saved; // the record OK stores
};

// GoogleTest finds this function by its name and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

// A tender record with bits no control models: bits 2 and 3 at 2, the top nibble at 4, bit 1
// and 7 at 6, bits 2 and 3 at 8, bits 1-7 at 24 and characters 26-29.
const QByteArray kTender = "12" "0D" "F1" "82" "8C" "414200" "434400" "93" "FF" "ABCD";

// Each case pairs a record with the one expected after typing. A percent rate has two decimals in
// six digits, so 12.34 becomes 001234, while a conversion rate has four in eight, so 0.5 becomes
// 00005000. Flags change single bits: in EmployeeCharge the header bill turns 61 into 69, and in
// EatIn clearing tax 1 turns FF into FE. Records full of F, or with bits that no control shows,
// prove that the rest is left alone.
const DialogCase kDialogCases[] = {
    {"PercentAssociatedPlu", "TFrmEcrPrgSharp770FuncKeyPercent", 3, QByteArray(136, '0'),
     {{"edtRate", "0"}, {"cbxEntryType", "Subtotal %"}, {"Edit20", "0"}},
     {{"Edit3", "1234"}}, QByteArray(28, '0') + "001234" + QByteArray(102, '0')},
    {"PercentRateAndSign", "TFrmEcrPrgSharp770FuncKeyPercent", 1, QByteArray(136, '0'), {},
     {{"edtRate", "12.34"}, {"cbxSign", "-"}, {"chkTax2", "x"}}, "001234" "000000" "80" "02" + QByteArray(120, '0')},
    {"DiscountHaloAndLastPlu", "TFrmEcrPrgSharp770FuncKeyDiscount", 10, QByteArray(132, '0'),
     {{"cbxEntryType", "Subtotal %"}}, {{"edtHalo", "7"}, {"Edit20", "999999"}},
     "000000" "07" + QByteArray(118, '0') + "999999"},
    {"Conversion", "TfrmEcrPrgSharp770FuncKeyConversion", 19, "00012345", {{"edtRate", "1.2345"}},
     {{"edtRate", "0.5"}}, "00005000"},
    {"RaPo", "TfrmEcrPrgSharp770FuncKeyRaPo", 26, "42", {{"edtHalo", "42"}}, {{"edtHalo", "9"}}, "09"},
    {"CashKeepsWhatItDoesNotShow", "TfrmEcrPrgSharp770FuncKeyCashTender", 30, kTender,
     {{"edtHalo", "12"}, {"cbxAmount", "x"}, {"cbxDrawer", "x"}, {"chkTax1", "x"}, {"cbxClosedGC", "-"},
      {"cbxShortAmount", "x"}, {"cbxCAT", "Non Compulsory"}, {"cbxCat2", "Not Transmit"}, {"cbxCat3", "Pre-Approval"},
      {"edtCAT2Type", "AB"}, {"edtCAT3Type", "CD"}, {"edtKP1", "9"}, {"edtKP2", "3"}, {"cbxChit", "x"}},
     {},
     kTender},
    {"TenderChangeDue", "TfrmEcrPrgSharp770FuncKeyTender", 32, QByteArray(30, '0'), {{"cbxChangeDue", "-"}},
     {{"cbxChangeDue", "x"}}, "0010" + QByteArray(26, '0')},
    {"TenderTransType", "TfrmEcrPrgSharp770FuncKeyTender", 40, QByteArray(30, '0'), {},
     {{"edtCAT2Type", "AB"}}, QByteArray(10, '0') + "414200" + QByteArray(14, '0')},
    {"EmployeeChargeKeepsClosedGcAndGlu", "TfrmEcrPrgSharp770FuncKeyEmplChg", 44, "0000" "00" "61" + QByteArray(22, '0'),
     {{"cbxShortAmount", "x"}}, {{"cbxHeaderBill", "x"}}, "0000" "00" "69" + QByteArray(22, '0')},
    {"ServiceChangesOnlyItsOwnBits", "TfrmEcrPrgSharp770FuncKeyService", 45, QByteArray(30, 'F'),
     {{"cbxBill", "x"}, {"edtKP1", "15"}, {"cbxChit", "x"}}, {{"cbxBill", "-"}, {"edtKP2", "0"}},
     "FF7F" + QByteArray(18, 'F') + "F0" + QByteArray(6, 'F')},
    {"EatInKeepsTheRest", "TfrmEcrPrgSharp770FuncKeyEatIn", 47, QByteArray(30, 'F'), {{"chkTax4", "x"}},
     {{"chkTax1", "-"}}, "FFFFFE" + QByteArray(24, 'F')},
    {"CashInDrawerIsThe750Dialog", "TfrmEcrPrgSharp750FuncKeyCID", 50, "0000012345", {{"edtHalo", "123.45"}},
     {{"edtHalo", "99999999.99"}}, "9999999999"},
    {"CheckCashingHalo", "TfrmEcrPrgSharp770FuncKeyCaChkHalo", 51, "00001250", {{"edtHalo", "12.5"}},
     {{"edtHalo", "1.05"}}, "00000105"},
    {"CatCompulsory", "TfrmEcrPrgSharp770FuncKeyCaChkCat", 55, "00", {{"cbxCAT", "Non Compulsory"}},
     {{"cbxCAT", "Compulsory"}}, "01"},
    {"CatFAllClearedNotTransmit", "TfrmEcrPrgSharp770FuncKeyCaChkCatF", 59, "C8",
     {{"cbxExpiration", "x"}, {"cbsCardNum", "x"}},
     {{"cbxExpiration", "-"}, {"cbxCardName", "-"}, {"cbsSignature", "-"}, {"cbsCardNum", "-"},
      {"cbxCardPrint", "-"}, {"cbsCat1Action", "Not Transmit"}},
     "17"},
    {"CatrReceipts", "TfrmEcrPrgSharp770FuncKeyCaChkCatr", 63, "03", {{"edtReceipt", "3"}}, {{"edtReceipt", "5"}},
     "05"},
    {"CheckChangeHalo", "TfrmEcrPrgSharp770FuncKeyChkChangeHalo", 67, "00000100", {{"edtHalo", "1"}},
     {{"edtHalo", "20"}}, "00002000"},
    {"Tip", "TfrmEcrPrgSharp770FuncKeyTip", 68, "00150020", {{"edtRate", "15"}, {"edtHALO", "20"}},
     {{"edtRate", "12.5"}}, "00125020"},
    {"Gratuity", "TfrmEcrPrgSharp770FuncKeyGratuity", 69, "0010008001", {{"edtRate", "10"}, {"cbxSign", "-"}},
     {{"cbxSign", "+"}, {"chkTax2", "x"}}, "0010000003"},
};

// Takes the set-up and helpers of the function key fixture and adds the case as a parameter, which
// TEST_P needs.
class Dialogs770 : public FuncKeys770, public ::testing::WithParamInterface<DialogCase>
{
};

TEST_P(Dialogs770, DecodeTheRecordAndWriteOnlyTheirOwnPositions)
{
    const DialogCase& c = GetParam();
    // The record goes in with zero bytes behind it, as a received key has them, so the dialog also
    // has to cope with that padding.
    setOptions(c.key, stored(c.record));
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = openDialog(c.dialog, c.key);
    ASSERT_NE(dialog, nullptr);
    keytest::expectShown(*dialog, c.shown);
    keytest::type(*dialog, c.typed);
    ASSERT_TRUE(dialog->btnOKClick());
    dialog.reset();

    const QByteArray saved = options(c.key);
    ASSERT_EQ(saved.size(), 136);
    EXPECT_EQ(saved.left(c.saved.size()), c.saved);
    // OK writes the whole field, and the zero bytes behind the record have become "0" digits. For
    // a case that lists all 136 characters both sides are empty.
    EXPECT_EQ(saved.mid(c.saved.size()), QByteArray(136 - c.saved.size(), '0')) << "no zero byte is stored";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Dialogs770, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FuncKeys770, EveryDialogStoresAReceivedKeyBackUnchanged)
{
    const QByteArray file = Sharp3300FuncKeyFile::numbered(Sharp3300FuncKeyFile::lengths770());
    // Records the dialogs can show: digits where the numbered file has hex letters.
    QByteArray digits = file;
    // Letters become digits by their distance from A, so key 26, numbered 1A, reads 10. Lengths do
    // not change, and the file still divides into the same records.
    for (char& c : digits)
        if (c >= 'A')
            c = char('0' + (c - 'A'));
    ASSERT_TRUE(receive(Sharp3300FuncKeyFile(digits, 4 * 990).blocks()).ok);
    for (int key = 1; key <= tEcrPrgSharp770FuncKeys::kKeys; ++key) {
        const QString dialogClass = TdmEcrPrgSharp770FuncKeys::DialogClassOf(key);
        // Keys without a dialog class have nothing to open and are passed over.
        if (dialogClass.isEmpty())
            continue;
        const QByteArray before = options(key);
        std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = openDialog(dialogClass.toLatin1().constData(), key);
        ASSERT_NE(dialog, nullptr) << key;
        ASSERT_TRUE(dialog->btnOKClick()) << key;
        dialog.reset();
        const int length = tEcrPrgSharp770FuncKeys::RecordLength(key);
        // Only the record's own length is compared, because OK replaces the zero bytes behind it
        // with "0" digits and the full fields would differ.
        EXPECT_EQ(options(key).left(length), before.left(length)) << "key " << key;
    }
}

TEST_F(FuncKeys770, ADialogRefusesAValueItsFieldCannotHold)
{
    setOptions(3, stored(QByteArray(136, '0')));
    std::unique_ptr<editing::TFrmEcrPrgKeyOptions> dialog = openDialog("TFrmEcrPrgSharp770FuncKeyPercent", 3);
    ASSERT_NE(dialog, nullptr);
    // Seven digits for a field of six. OK has to return false and leave the row as it was, neither
    // cutting the number nor letting it run into the next field.
    keytest::type(*dialog, {{"Edit3", "1234567"}});
    EXPECT_FALSE(dialog->btnOKClick());
    dialog.reset();
    EXPECT_EQ(options(3), stored(QByteArray(136, '0'))) << "nothing is wrapped into the field";
}

// --- The editor -----------------------------------------------------------------------------------------

class FuncKeyList770 : public FuncKeys770
{
protected:
    void SetUp() override
    {
        FuncKeys770::SetUp();
        const MaintenanceFormFactory* factory = findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp770FuncKeys"));
        ASSERT_NE(factory, nullptr);
        // The editor gets the program as well as its table, unlike the single dialogs above. The
        // fixture owns it, since it has no parent.
        m_form.reset(static_cast<TfrmEcrPrgSharp770FuncKeys*>((*factory)(nullptr, &prg(), keys(), nullptr)));
        m_form->show();
    }
    void TearDown() override
    {
        // The form uses the program and its table, so it goes before the base class destroys the
        // model.
        m_form.reset();
        FuncKeys770::TearDown();
    }

    // The caption and class of the dialog "Maintain" opens on the key of `title`.
    std::pair<QString, const std::type_info*> maintain(const QString& title)
    {
        // A null type means that no dialog was seen; callers test it before they use it.
        std::pair<QString, const std::type_info*> opened{QString(), nullptr};
        const QList<QListWidgetItem*> found = m_form->lbxFctnKeys()->findItems(title, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << title.toStdString();
        if (found.size() != 1)
            return opened;
        m_form->lbxFctnKeys()->setCurrentItem(found.front());
        QObject context;
        // btnMaintainClick() does not return while the modal dialog is open, so the check is
        // queued beforehand and runs in the dialog's own event loop. If no dialog opens, the timer
        // may still be pending on return; context is destroyed before opened, which cancels the
        // call and its reference to that local.
        QTimer::singleShot(0, &context, [&opened] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr)
                return;
            // typeid on the dereferenced widget gives the class of the actual dialog, not QWidget.
            // Type information lives as long as the program, so the pointer stays valid after the
            // dialog is gone.
            opened = {dialog->windowTitle(), &typeid(*dialog)};
            // Closing the dialog ends its event loop and lets btnMaintainClick() return; without
            // this the test would hang.
            dialog->close();
        });
        m_form->btnMaintainClick();
        return opened;
    }

    std::unique_ptr<TfrmEcrPrgSharp770FuncKeys> m_form;
};

TEST_F(FuncKeyList770, ListsSixtySevenKeysByTitleSorted)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Function Keys"));
    QStringList titles;
    for (int row = 0; row < m_form->lbxFctnKeys()->count(); ++row)
        titles << m_form->lbxFctnKeys()->item(row)->text();
    EXPECT_EQ(titles.size(), 67) << "keys 1 to 69 but 23 and 24";
    // A sample of titles from the different kinds of key. Only their presence is checked here, not
    // their place in the list.
    for (const char* title : {"%1", "(-)9", "Conversion 4", "Manual Tax", "RA2", "PO1", "Cash 2", "Check 4",
                              "Charge 8", "Employee Charge", "Final", "Eat In 3", "CID Halo", "Check Cashing 4 Halo",
                              "Check Cashing CAT 1", "Check Cashing CATF 4", "Check Cashing CATR 2",
                              "Check Change Halo", "Tip", "Gratuity"})
        EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
}

// Caption and class are checked together, because one class serves several keys and only the
// caption tells which key was opened.
TEST_F(FuncKeyList770, EachKeyOpensTheDialogOfItsKindCaptionedWithItsTitle)
{
    const std::pair<const char*, const std::type_info*> cases[] = {
        {"%3", &typeid(TFrmEcrPrgSharp770FuncKeyPercent)},
        {"(-)2", &typeid(TFrmEcrPrgSharp770FuncKeyDiscount)},
        {"Cash 1", &typeid(TfrmEcrPrgSharp770FuncKeyCashTender)},
        {"Charge 3", &typeid(TfrmEcrPrgSharp770FuncKeyTender)},
        {"Employee Charge", &typeid(TfrmEcrPrgSharp770FuncKeyEmplChg)},
        {"CID Halo", &typeid(TfrmEcrPrgSharp750FuncKeyCID)},
        {"Check Cashing CATF 2", &typeid(TfrmEcrPrgSharp770FuncKeyCaChkCatF)},
        {"Gratuity", &typeid(TfrmEcrPrgSharp770FuncKeyGratuity)},
    };
    for (const auto& [title, type] : cases) {
        const auto [caption, opened] = maintain(QString::fromLatin1(title));
        EXPECT_EQ(caption, QString::fromLatin1(title));
        ASSERT_NE(opened, nullptr) << title;
        // The type objects are compared by value, as the language does not promise one address for
        // each type.
        EXPECT_EQ(*opened, *type) << title;
    }
}

} // namespace
