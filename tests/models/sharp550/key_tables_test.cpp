// The 550's keys: the keyboard's codes in one-byte records whose halves may lie in two blocks
// (key 61's), merged into the rows by position and keeping their looks; the overlay placing keys
// 159 and 160 atop its first two columns, an offscreen edit sent with only that key changed; the
// direct keys four characters a key on the unit stream.
#include "models/sharp550/key_tables.h"
#include "models/sharp550/keyboard_form.h"

#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "tests/models/sharp550/machine_550.h"
#include "tests/support/qt_application.h"
#include "tests/support/open_dialogs.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using T550 = sim::Sharp550Tables;

// The register's keyboard file: key n holds code n (its direct key), but for the codes given.
QByteArray keyboardFile550(const std::map<int, int>& codes = {})
{
    // Each code is written as four upper-case hex digits in key order, with no key number beside
    // it, so a key is known only by its place. Key 160 left at its own code gives 00A0, and the
    // file is 160 * 4 = 640 characters long.
    QByteArray text;
    for (int key = 1; key <= tEcrPrgSharp550Keyboard::kPositions; ++key) {
        const auto found = codes.find(key);
        text += QByteArray::number(found != codes.end() ? found->second : key, 16)
                    .toUpper()
                    .rightJustified(4, '0');
    }
    return text;
}

// A fixture for tables that travel as one unbroken stream of characters, not as whole records.
// serveStream() lets the simulated register cut a text into blocks and loads it, and dataOf()
// joins the sent blocks again, so a test can compare whole streams wherever the cuts fall.
// keyValue() and setKeyValue() leave the keyboard table open, and a test calls closeKeys() once
// before it sends. editKeyboard() makes its change through the overlay's modal editor instead.
class Sharp550Keys : public Sharp550Machine
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp550Machine::SetUp();
    }

    void serveStream(const char* className, const QByteArray& text)
    {
        // The stream is filed under the program's own code, which is also the code its blocks are
        // asked for by. No file allocation is loaded first.
        const qint32 code = program(className).GetPrgCode();
        T550 tables;
        tables.setStream(code, text);
        workfile::write(workFile("RCV.ECR"), storedBlocks(tables.tableBlocks(code)));
        const TransferResult result = program(className).FileToTbl(workFile("RCV.ECR"));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    static QByteArray dataOf(const std::vector<QByteArray>& blocks)
    {
        QByteArray data;
        // Leaves out the header block and the first eight characters of each data block, so a key
        // cut in two is whole again in the result.
        for (std::size_t i = 1; i < blocks.size(); ++i)
            data += blocks[i].mid(8);
        return data;
    }
    db::Table& keys() { return program("tEcrPrgSharp550Keyboard").OpenTable(); }
    QVariant keyValue(int position, const char* field)
    {
        db::Table& table = keys();
        // A value has to be returned, so this is an EXPECT and the read goes on even if the key is
        // not found. The failure message names the position.
        EXPECT_TRUE(table.findKey({position})) << position;
        return table.value(QString::fromLatin1(field));
    }
    void setKeyValue(int position, const char* field, const QVariant& value)
    {
        db::Table& table = keys();
        ASSERT_TRUE(table.findKey({position}));
        table.edit();
        table.setValue(QString::fromLatin1(field), value);
        table.post();
    }
    void closeKeys() { program("tEcrPrgSharp550Keyboard").CloseTable(); }

    // Opens the overlay, presses "Keyboard" and runs `edit` on the editor; closing the editor
    // keeps what it shows.
    bool editKeyboard(const std::function<void(TKeyboard&)>& edit)
    {
        const MaintenanceFormFactory* factory =
            findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp550Keyboard"));
        EXPECT_NE(factory, nullptr);
        if (factory == nullptr)
            return false;
        tEcrPrg& prg = program("tEcrPrgSharp550Keyboard");
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
        form->show();
        // The click opens the editor modally, so the edit is handed over in advance and runs while
        // the editor is up. The result tells whether the editor appeared at all.
        const bool opened = testsupport::answerModal<TKeyboard>([&] { static_cast<TfrmEcrPrgSharp550Keyboard&>(*form).btnKeyBoardClick(); }, edit);
        // Cancel here leaves only the overlay form. The changed key is still sent afterwards, so
        // the editor's result must be in the table by the time the editor has closed.
        form->btnCancelClick();
        prg.CloseTable();
        return opened;
    }
};

} // namespace

TEST_F(Sharp550Keys, ANewKeyboardHoldsItsKeysInhibitedAndGrey)
{
    // Nothing has been received, so the program itself must supply a row for each of the 160
    // positions when it opens the table.
    EXPECT_EQ(keys().recordCount(), 160);
    EXPECT_EQ(keyValue(1, "Code").toInt(), 0xFFFF);
    EXPECT_EQ(keyValue(160, "Color").toInt(), 0x808080);
    EXPECT_EQ(keyValue(160, "FontSize").toInt(), 8);
    closeKeys();
}

TEST_F(Sharp550Keys, KeySixtyOneEndsTheFirstBlockAndStartsTheSecond)
{
    // Both codes have two different bytes, so a swap of the high and low halves would be visible
    // in the blocks.
    setKeyValue(1, "Code", 0x1B01);
    setKeyValue(61, "Code", 0x0601);
    closeKeys();
    const std::vector<QByteArray> blocks = sendBlocks("tEcrPrgSharp550Keyboard");
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0], QByteArray("/HDR1/"
                                    "00"
                                    "C3")
                             .leftJustified(56, '0'));
    // A full block carries 121 bytes, which is 242 characters after its own eight. Key 61 takes
    // bytes 121 and 122 of the stream, so the cut falls between its halves.
    EXPECT_EQ(blocks[1].size(), 8 + 242);
    // A data block starts with its offset, its byte count and a mark for the last block. Offsets
    // 0000, 0079 and 00F2 are 0, 121 and 242, and the counts 121 + 121 + 78 make 320 bytes, two
    // for each of 160 keys.
    EXPECT_EQ(blocks[1].left(8), QByteArray("0000"
                                            "79"
                                            "00"));
    EXPECT_EQ(blocks[2].left(8), QByteArray("0079"
                                            "79"
                                            "00"));
    EXPECT_EQ(blocks[3].left(8), QByteArray("00F2"
                                            "4E"
                                            "01"));
    EXPECT_EQ(blocks[1].mid(8, 4), QByteArray("1B01"));
    EXPECT_EQ(blocks[1].right(2), QByteArray("06")) << "key 61's high byte ends the first block";
    EXPECT_EQ(blocks[2].mid(8, 2), QByteArray("01")) << "its low byte starts the second";
}

TEST_F(Sharp550Keys, AReceiveMergesTheCodesAndKeepsTheLooks)
{
    // The looks are set before the receive because the stream holds nothing but codes: whatever
    // title or colour is found afterwards must have been kept from the row.
    setKeyValue(5, "Title", QStringLiteral("COFFEE"));
    setKeyValue(5, "BtnType", 3);
    setKeyValue(5, "Color", 0x00FF00);
    closeKeys();
    // Key 2 gets a function code within one block, key 61 one that is split across two. The other
    // keys hold their own numbers, so a code merged one row off would be noticed.
    const QByteArray file = keyboardFile550({{2, 0x0601}, {61, 0x1B01}});
    serveStream("tEcrPrgSharp550Keyboard", file);
    // Still 160: received codes are written into the rows already there and not added as new ones.
    EXPECT_EQ(keys().recordCount(), 160);
    EXPECT_EQ(keyValue(2, "Code").toInt(), 1537) << "CA/AT";
    EXPECT_EQ(keyValue(61, "Code").toInt(), 0x1B01) << "its halves in two blocks";
    EXPECT_EQ(keyValue(160, "Code").toInt(), 160);
    EXPECT_EQ(keyValue(5, "Title").toString(), QStringLiteral("COFFEE"));
    EXPECT_EQ(keyValue(5, "Color").toInt(), 0x00FF00);
    EXPECT_EQ(keyValue(5, "BtnType").toInt(), 0) << "a received key is a single key again";
    closeKeys();
    EXPECT_EQ(dataOf(sendBlocks("tEcrPrgSharp550Keyboard")), file) << "sent back byte for byte";
}

TEST_F(Sharp550Keys, AKeyboardMissingAKeyIsNotSent)
{
    db::Table& table = keys();
    ASSERT_TRUE(table.findKey({7}));
    // The stream names no keys, so sending 159 codes would move each key after the sixth to its
    // neighbour's place. The send is refused instead, and no block comes out.
    table.deleteRecord();
    closeKeys();
    TransferResult result;
    EXPECT_TRUE(sendBlocks("tEcrPrgSharp550Keyboard", &result).empty());
    EXPECT_FALSE(result.ok);
}

TEST_F(Sharp550Keys, TheOverlayOffersItsFunctionsTheDirectKeysAndInhibit)
{
    TdmEcrPrgSharp550Keyboard dm;
    // 69 functions, 160 direct keys and the one for inhibit make 230.
    ASSERT_EQ(dm.keys().size(), 69u + 160u + 1u);
    QStringList titles;
    for (const TFunctionKey* key : dm.keys())
        titles << key->Title;
    // removeDuplicates() returns how many titles it took out. None may repeat, or two entries in
    // the list would look alike to the user.
    EXPECT_EQ(titles.removeDuplicates(), 0);
    for (const char* title : {"0 Key", "9 Key", "000 Key", "%1", "%4", "(-)4", "TAX4 SHIFT", "AUTO", "AUTO 5",
                              "CH8", "CONV4", "SCALE", "Direct Key 1", "Direct Key 160", "INHIBIT"})
        EXPECT_TRUE(titles.contains(QString::fromLatin1(title))) << title;
}

TEST_F(Sharp550Keys, AnOverlayEditIsSentWithOnlyThatKeyChanged)
{
    const QByteArray file = keyboardFile550({{1, 0x1B01}, {2, 0x0601}});
    serveStream("tEcrPrgSharp550Keyboard", file);
    QString top, bottom;
    ASSERT_TRUE(editKeyboard([&](TKeyboard& editor) {
        keyboard::KeyboardLayout& model = editor.model();
        // The first column from the top: key 159, then keys 9 down to 1.
        const auto topKey = model.keyAt({0, 0, 0});
        // The last number counts down the column, so place 9 is key 1 and place 8 is key 2.
        // keyAt() may find nothing, which is why all three results are checked before they are
        // dereferenced.
        const auto key1 = model.keyAt({0, 0, 9});
        const auto key2 = model.keyAt({0, 0, 8});
        ASSERT_TRUE(topKey && key1 && key2);
        // The titles are copied out before the edit and compared after the editor has closed,
        // since the model is reached only inside this callback.
        top = model.keys()[*topKey].face.Title;
        bottom = model.keys()[*key1].face.Title;
        // The face is copied, given key 2's function and set back whole. Only FunctionIndex is
        // altered in the copy, and the code sent for key 1 changes from 1B01 to key 2's 0601.
        TButtonProps face = model.keys()[*key1].face;
        face.FunctionIndex = model.keys()[*key2].face.FunctionIndex;
        model.setKeyFace(*key1, face);
    }));
    EXPECT_EQ(top, QStringLiteral("Direct Key 159"));
    EXPECT_EQ(bottom, QStringLiteral("AUTO"));
    QByteArray expected = file;
    // Key 1 is the first four characters of the stream. The remaining 159 codes are compared too,
    // so a change to another key would fail the test.
    expected.replace(0, 4, "0601");
    EXPECT_EQ(dataOf(sendBlocks("tEcrPrgSharp550Keyboard")), expected);
}

TEST_F(Sharp550Keys, DirectKeysAreFourCharactersAKeyAcrossBlocks)
{
    // 61 keys: the last one's characters lie in two blocks.
    QByteArray file;
    // Sixty keys take 240 of the first block's 242 characters, so the last key's FE ends that
    // block and its 12 starts the next.
    for (int key = 1; key <= 60; ++key)
        file += "FF00";
    file += "FE12";
    serveStream("tEcrPrgSharp550DirectKey", file);
    tEcrPrg& prg = program("tEcrPrgSharp550DirectKey");
    db::Table& table = prg.OpenTable();
    // The number of rows follows the length of the stream, here 61, and is not the keyboard's 160.
    EXPECT_EQ(table.recordCount(), 61);
    ASSERT_TRUE(table.findKey({61}));
    // The digits after FE are decimal: FE12 is function 12, not 18. FF00 is a key that is
    // inhibited.
    EXPECT_EQ(table.value(QStringLiteral("Code")).toInt(), 12);
    EXPECT_FALSE(table.value(QStringLiteral("Is PLU")).toBool());
    EXPECT_FALSE(table.value(QStringLiteral("Inhibit")).toBool());
    ASSERT_TRUE(table.findKey({1}));
    EXPECT_TRUE(table.value(QStringLiteral("Inhibit")).toBool());
    // Key 1 a PLU, key 2 a function.
    table.edit();
    table.setValue(QStringLiteral("Is PLU"), true);
    // Inhibit has to be cleared as well, because key 1 was received as FF00.
    table.setValue(QStringLiteral("Inhibit"), false);
    table.setValue(QStringLiteral("Code"), 123);
    table.post();
    ASSERT_TRUE(table.findKey({2}));
    table.edit();
    table.setValue(QStringLiteral("Inhibit"), false);
    table.setValue(QStringLiteral("Code"), 5);
    table.post();
    prg.CloseTable();
    const QByteArray sent = dataOf(sendBlocks("tEcrPrgSharp550DirectKey"));
    // A PLU fills all four characters with its number, 0123. A function keeps FE and two digits,
    // FE05. Key 3 was not touched and stays FF00.
    EXPECT_EQ(sent.left(12), QByteArray("0123"
                                        "FE05"
                                        "FF00"));
    EXPECT_EQ(sent.right(4), QByteArray("FE12"));

    db::Table& again = prg.OpenTable();
    ASSERT_TRUE(again.findKey({1}));
    again.edit();
    // Key 1 is still a PLU from the edit above, so its number may have four digits at most. The
    // send must fail instead of dropping one of the five.
    again.setValue(QStringLiteral("Code"), 12345);
    again.post();
    prg.CloseTable();
    TransferResult result;
    EXPECT_TRUE(sendBlocks("tEcrPrgSharp550DirectKey", &result).empty());
    EXPECT_FALSE(result.ok) << "a PLU of five digits";
}
