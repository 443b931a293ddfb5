// The 750's keyboard: received into the rows the PC keeps, shown in the layout editor column by
// column from the bottom up, and written back by key position.
#include "models/sharp750/keyboard_table.h"

#include "core/model/work_file.h"
#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "platform/db/table.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/sharp750/machine_750.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/support/qt_application.h"
#include "tests/support/open_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr const char* kKeyboard = "tEcrPrgSharp750Keyboard";
// The 156 positions fill 13 columns of this height.
constexpr int kRows = 12;

// The editor's cell of a key position: its column, and its row counted from the top.
keyboard::LayoutCell cellOf(int position)
{
    // Position 1 gives column 0, row 11, the bottom of the first column; position 12 gives row 0,
    // its top; position 13 starts again at row 11 of column 1.
    return {0, (position - 1) / kRows, kRows - 1 - (position - 1) % kRows};
}

// Every position a numeric key ("0100", "0101" ...), with position 1 "Auto Key  5" and
// position 7 a pair of codes the catalogue does not know.
std::vector<QByteArray> registerKeys()
{
    std::vector<QByteArray> records;
    // The second code is the last decimal digit of the position, so position 12 gets "0102" and
    // position 156 gets "0106". Tests can work out the code they expect from the position alone.
    for (int position = 1; position <= tEcrPrgSharp750Keyboard::kPositions; ++position)
        records.push_back("01" + QByteArray::number(position % 10, 16).toUpper().rightJustified(2, '0'));
    // Index 0 is position 1. The digits are hexadecimal: "2305" is read as codes 35 and 5, and
    // "6307" below as 99 and 7.
    records[0] = "2305";
    records[6] = "6307";
    return records;
}

// Here the transfers go through work files instead of a link: receive() writes the simulated
// register's blocks to a file and imports it, and sentRecords() exports to a file and returns the
// bare records.
class Keyboard750 : public Machine750Test
{
protected:
    void SetUp() override
    {
        // The layout editor is a widget, and Qt needs the application object before any widget is
        // made.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Machine750Test::SetUp();
        m_register.setRecords(sim::Sharp750Tables::kKeyboardCode, registerKeys());
    }

    tEcrPrgSharp750& prg() const { return *program(kKeyboard); }
    // receive() and sentRecords() close the table, so tests ask for it again through here instead
    // of keeping an earlier reference.
    db::Table& rows() const { return prg().OpenTable(); }
    QVariant value(int position, const char* field) const
    {
        db::Table& table = rows();
        // The lookup moves the table's current row, so a test that edits a row has to find its own
        // row again after calling this.
        EXPECT_TRUE(table.findKey({position})) << position;
        return table.value(QString::fromLatin1(field));
    }

    void receive()
    {
        prg().CloseTable();
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(m_register.tableBlocks(sim::Sharp750Tables::kKeyboardCode)));
        const TransferResult result = prg().FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    QByteArray sentRecords()
    {
        prg().CloseTable();
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = prg().FileFromTbl(path, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        QByteArray records;
        const std::vector<QByteArray> sent = workfile::read(path);
        // Block 0 is the header, and each data block starts with eight characters that are not key
        // data. With both left out, the record of position p starts at character (p - 1) * 4.
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(8);
        return records;
    }

    // Opens the form, presses "Keyboard" and runs `edit` on the editor once it is up; the editor
    // is then closed by its window button.
    void editKeyboard(const std::function<void(TKeyboard&)>& edit)
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp750Keyboard"));
        ASSERT_NE(factory, nullptr);
        // The factory returns a plain pointer and the form has no parent, so the unique_ptr is its
        // owner.
        std::unique_ptr<TfrmEcrPrgSharp750Keyboard> form(
            static_cast<TfrmEcrPrgSharp750Keyboard*>((*factory)(nullptr, &prg(), rows(), nullptr)));
        form->show();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Keyboard Overlay"));
        // The click opens the editor as a modal dialog, so `edit` has to be run from inside that
        // call.
        const bool opened = testsupport::answerModal<TKeyboard>([&] { form->btnKeyBoardClick(); }, edit);
        EXPECT_TRUE(opened);
        // Changes made in the layout editor survive this Cancel: the test that moves a key finds
        // them in the table afterwards.
        form->btnCancelClick();
    }

    sim::Sharp750Tables m_register;
};

TEST_F(Keyboard750, ANewTableHoldsEveryPositionWithTheDefaultLook)
{
    db::Table& table = rows();
    // No receive has run yet; opening the table is enough to fill it with all positions.
    EXPECT_EQ(table.recordCount(), tEcrPrgSharp750Keyboard::kPositions);
    EXPECT_EQ(value(156, "FontName").toString(), QStringLiteral("Arial"));
    EXPECT_EQ(value(156, "FontSize").toInt(), 8);
    EXPECT_EQ(value(156, "Color").toInt(), 16777215);
    EXPECT_EQ(value(156, "BtnType").toInt(), 0);
}

TEST_F(Keyboard750, AReceiveUpdatesTheCodesAndKeepsEveryRowsLook)
{
    db::Table& table = rows();
    // Row 2 gets a value other than the default in each field set here, so a receive that rebuilt
    // the row would show.
    ASSERT_TRUE(table.findKey({2}));
    table.edit();
    table.setValue(QStringLiteral("Title"), QStringLiteral("Cash"));
    table.setValue(QStringLiteral("Color"), 255);
    table.setValue(QStringLiteral("FontName"), QStringLiteral("Tahoma"));
    table.setValue(QStringLiteral("FontBold"), true);
    table.setValue(QStringLiteral("Picture"), QByteArray("BM-picture"));
    table.setValue(QStringLiteral("BtnType"), 2);
    table.post();
    ASSERT_TRUE(table.findKey({156}));
    // Removing the last position checks that a receive adds a missing row as well as updating
    // those present.
    table.deleteRecord();

    receive();
    EXPECT_EQ(rows().recordCount(), 156);
    EXPECT_EQ(value(1, "Key Code 1").toInt(), 35);
    EXPECT_EQ(value(1, "Key Code 2").toInt(), 5);
    EXPECT_EQ(value(2, "Key Code 1").toInt(), 1);
    EXPECT_EQ(value(2, "Key Code 2").toInt(), 2);
    EXPECT_EQ(value(2, "Title").toString(), QStringLiteral("Cash"));
    EXPECT_EQ(value(2, "Color").toInt(), 255);
    EXPECT_EQ(value(2, "FontName").toString(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(value(2, "FontBold").toBool());
    EXPECT_EQ(value(2, "Picture").toByteArray(), QByteArray("BM-picture"));
    EXPECT_EQ(value(2, "BtnType").toInt(), 0) << "a received key is a single key";
    // The position the table lacked comes back with the default look.
    EXPECT_EQ(value(156, "Key Code 2").toInt(), 6);
    EXPECT_EQ(value(156, "FontName").toString(), QStringLiteral("Arial"));
    EXPECT_EQ(value(156, "FontSize").toInt(), 8);
    EXPECT_EQ(value(156, "Color").toInt(), 16777215);
    // A block holds 98 records of four characters, so position 99 opens the second one; its code
    // is 99 % 10 = 9.
    EXPECT_EQ(value(99, "Key Code 2").toInt(), 9) << "the second block's first record is position 99";
}

TEST_F(Keyboard750, TheEditorShowsEachColumnFromTheBottomUpAndNamesEveryPair)
{
    receive();
    QStringList shown;
    editKeyboard([&](TKeyboard& editor) {
        // These are the bottom and top of the first column, the bottom of the second, and the pair
        // without a name.
        for (int position : {1, 12, 13, 7}) {
            const std::optional<std::size_t> key = editor.model().keyAt(cellOf(position));
            shown << (key ? editor.model().keys()[*key].face.Title : QStringLiteral("none"));
        }
    });
    EXPECT_EQ(shown, (QStringList{"Auto Key  5", "2 Key", "3 Key", "Unknown (99/7)"}));
    // Nothing was changed: the same codes go out.
    QByteArray served;
    for (const QByteArray& record : registerKeys())
        served += record;
    // Opening and closing the editor must also leave the unknown pair of position 7 intact, not
    // just the codes it can name.
    EXPECT_EQ(sentRecords(), served);
}

TEST_F(Keyboard750, AMovedKeyAndAClearedOneAreWrittenBackByPosition)
{
    receive();
    editKeyboard([](TKeyboard& editor) {
        keyboard::KeyboardLayout& model = editor.model();
        const std::optional<std::size_t> cleared = model.keyAt(cellOf(3));
        // A failed ASSERT in here leaves the lambda, not the test; editKeyboard() still goes on to
        // close the form.
        ASSERT_TRUE(cleared.has_value());
        model.removeKey(*cleared);
        // The key is looked up after the removal, so the test does not depend on key indexes
        // staying the same across it.
        const std::optional<std::size_t> moved = model.keyAt(cellOf(5));
        ASSERT_TRUE(moved.has_value());
        ASSERT_TRUE(model.moveKey(*moved, cellOf(3)));
    });
    EXPECT_EQ(value(3, "Key Code 1").toInt(), 1);
    EXPECT_EQ(value(3, "Key Code 2").toInt(), 5);
    // Position 5 lost its key to position 3, and an empty position is stored as 255 in both codes,
    // which is sent as "FFFF".
    EXPECT_EQ(value(5, "Key Code 1").toInt(), 255);
    EXPECT_EQ(value(5, "Key Code 2").toInt(), 255);
    EXPECT_EQ(value(5, "Title").toString(), QString(QChar(1))) << "an empty caption";
    EXPECT_EQ(value(7, "Key Code 1").toInt(), 99);
    EXPECT_EQ(value(7, "Key Code 2").toInt(), 7);
    const QByteArray sent = sentRecords();
    // Four characters per key put position 3 at offset 8, position 5 at 16 and position 7 at 24.
    EXPECT_EQ(sent.mid(8, 4), "0105");
    EXPECT_EQ(sent.mid(16, 4), "FFFF");
    EXPECT_EQ(sent.mid(24, 4), "6307");
}

} // namespace
