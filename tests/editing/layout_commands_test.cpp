/*
 * Edits a keyboard layout through commands: fill, copy, cut, paste, move, reshape and delete.
 * LayoutCommands works on a KeyboardLayout and shares a KeyClipboard with it, which holds two
 * separate things: the buffer that a paste reads, and the list of used keys that records what was
 * replaced or removed. UsedKeysGrid shows that list in a layout of its own, rebuilt by refresh(),
 * and its copies go through the same buffer. Ranges count columns and rows from 1, while cells
 * count from 0. Fill and paste return how many keys were refused for lack of room.
 */
#include "editing/layout_commands.h"

#include "tests/editing/key_pictures.h"

#include <gtest/gtest.h>

namespace {

using keyboard::CellRange;
using keyboard::FillKind;
using keyboard::KeyArea;
using keyboard::KeyboardLayout;
using keyboard::KeyboardUnits;
using keyboard::KeyClipboard;
using keyboard::LayoutCell;
using keyboard::LayoutCommands;
using keyboard::PasteKind;
using keyboard::UsedKeysGrid;

KeyboardUnits commandUnits750()
{
    return KeyboardUnits::fromRegisterSizes(0.689, 0.578, 0.042, 0.030, 0.13, false);
}

TButtonProps commandFace(KeyShape shape, int function, const QString& title = QStringLiteral("Key"),
                  quint32 color = base::WinColor::clYellow)
{
    TButtonProps props;
    props.BtnType = int(shape);
    props.FunctionIndex = function;
    props.Title = title;
    props.Color = base::WinColor(color);
    props.Font.size = 10;
    return props;
}

// The top-left cell of every key of an area, as column and row from 0.
std::vector<QPoint> keyCells(const KeyboardLayout& layout, int area = 0)
{
    std::vector<QPoint> cells;
    for (const keyboard::LayoutKey& key : layout.keys())
        if (key.area == area)
            cells.push_back(layout.cellAt(key.rect.topLeft()));
    // Sorted by row and then by column, because the layout keeps its keys in stacking order, which
    // changes when keys are moved or replaced.
    std::sort(cells.begin(), cells.end(),
              [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    return cells;
}

// Keeps the order of recording, oldest first, so a test can check the order as well as the
// content.
std::vector<QString> usedTitles(const KeyClipboard& clipboard)
{
    std::vector<QString> titles;
    for (const KeyClipboard::UsedKey& used : clipboard.usedKeys())
        titles.push_back(used.key.Title);
    return titles;
}

class LayoutCommandsTest : public ::testing::Test
{
protected:
    // The commands hold on to the layout and the clipboard, so both must be declared before them:
    // members are built in this order and destroyed in the reverse one.
    KeyboardLayout layout{commandUnits750(), {13, 12}, KeyArea{4, 3}};
    KeyClipboard clipboard;
    LayoutCommands commands{layout, clipboard};
};

struct FillCase
{
    const char* name;
    KeyShape shape;
    // First and last column, then first and last row, counted from 1 and both ends included: {1,
    // 6, 2, 2} is columns 0 to 5 of row 1 in cell numbers.
    CellRange range;
    std::vector<QPoint> placed;
};

// The base class is a googletest fixture already, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second one.
class FillTest : public LayoutCommandsTest, public ::testing::WithParamInterface<FillCase>
{
};

// The source key lies away from the range.
TEST_P(FillTest, CopiesTheKeyOnTheCellsOfItsShapesPattern)
{
    const FillCase& c = GetParam();
    ASSERT_TRUE(layout.createKey({0, 10, 10}, commandFace(c.shape, 3, QStringLiteral("Src"))));
    EXPECT_EQ(commands.fill(0, c.range, FillKind::Plain), 0);
    // The source in row 10 sorts behind the copies, which all lie in the first rows, so it can be
    // taken off the end.
    std::vector<QPoint> cells = keyCells(layout);
    ASSERT_EQ(cells.back(), QPoint(10, 10)) << "the source stays";
    cells.pop_back();
    EXPECT_EQ(cells, c.placed);
    for (const keyboard::LayoutKey& key : layout.keys()) {
        EXPECT_EQ(key.face.Title, QStringLiteral("Src"));
        EXPECT_EQ(key.face.BtnType, int(c.shape));
        EXPECT_EQ(key.face.FunctionIndex, 3);
    }
    // The cells were empty. Only keys that a fill replaces are recorded.
    EXPECT_TRUE(clipboard.usedKeys().empty());
}

// The copies of the triple key start on the third and the sixth column of the range, not on the
// first. A copy may reach past the range: the one at column 5 covers columns 5 to 7, and the dual
// vertical ones at row 2 also cover row 3.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FillTest,
    ::testing::Values(
        FillCase{"DualHorizontalEveryOtherColumn",
                 KeyShape::DualHorizontal,
                 {1, 6, 2, 2},
                 {{0, 1}, {2, 1}, {4, 1}}},
        FillCase{
            "TripleHorizontalEveryThirdColumn", KeyShape::TripleHorizontal, {1, 6, 2, 2}, {{2, 1}, {5, 1}}},
        FillCase{"QuadEveryOtherColumnOfEveryOtherRow",
                 KeyShape::Quad,
                 {1, 4, 1, 4},
                 {{0, 0}, {2, 0}, {0, 2}, {2, 2}}},
        FillCase{"DualVerticalEveryOtherRow",
                 KeyShape::DualVertical,
                 {2, 3, 1, 3},
                 {{1, 0}, {2, 0}, {1, 2}, {2, 2}}},
        FillCase{"SingleEveryCell", KeyShape::Single, {12, 13, 1, 2}, {{11, 0}, {12, 0}, {11, 1}, {12, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutCommandsTest, FillReplacesTheKeysOnItsCellsAndGoesOnPastAKeyWithoutRoom)
{
    ASSERT_TRUE(layout.createKey({0, 0, 0}, commandFace(KeyShape::DualHorizontal, 1, QStringLiteral("Src"))));
    // Tall covers rows 0 and 1 of column 4. Replacing it in row 0 also frees the cell below for
    // the copy in row 1.
    ASSERT_TRUE(layout.createKey({0, 4, 0}, commandFace(KeyShape::DualVertical, 2, QStringLiteral("Tall"))));
    // In the way of the copy at column 7 of row 2, without lying on its cell.
    ASSERT_TRUE(layout.createKey({0, 7, 1}, commandFace(KeyShape::Single, 3, QStringLiteral("Block"))));
    // The one refusal is the copy at column 6 of row 1 in cell numbers: it would need column 7 as
    // well, where Block stands.
    EXPECT_EQ(commands.fill(0, {1, 8, 1, 2}, FillKind::Plain), 1);
    // Row 1: the source, then copies at columns 3, 5 (replacing Tall) and 7; row 2: 1, 3 and
    // 5 (where Tall was); Block stays.
    EXPECT_EQ(keyCells(layout),
              (std::vector<QPoint>{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {0, 1}, {2, 1}, {4, 1}, {7, 1}}));
    // Just the replaced key is recorded. The source lies on a cell of its own pattern, but it is
    // neither recorded nor counted as refused.
    EXPECT_EQ(usedTitles(clipboard), std::vector<QString>{QStringLiteral("Tall")});
}

// A special fill copies the look, that is shape, colour, font and picture, and leaves title and
// function to the key already there. With a dual key as source the range covers columns 0 and 2:
// the first holds Coffee and the second is empty.
TEST_F(LayoutCommandsTest, SpecialFillKeepsTheTitleAndFunctionOfTheKeyItReplaces)
{
    TButtonProps source = commandFace(KeyShape::DualHorizontal, 2, QStringLiteral("Src"), base::WinColor::clRed);
    source.Font.bold = true;
    source.Picture = KeyPicture::fromBytes(keytest::bitmapBytes());
    ASSERT_TRUE(layout.createKey({0, 0, 5}, source));
    ASSERT_TRUE(layout.createKey({0, 0, 0}, commandFace(KeyShape::Single, 7, QStringLiteral("Coffee"))));
    EXPECT_EQ(commands.fill(0, {1, 4, 1, 1}, FillKind::Special), 0);

    const std::optional<std::size_t> coffee = layout.keyAt({0, 0, 0});
    ASSERT_TRUE(coffee);
    const TButtonProps& shown = layout.keys()[*coffee].face;
    EXPECT_EQ(shown.Title, QStringLiteral("Coffee"));
    EXPECT_EQ(shown.FunctionIndex, 7);
    EXPECT_EQ(shown.BtnType, int(KeyShape::DualHorizontal));
    EXPECT_EQ(shown.Color, source.Color);
    EXPECT_TRUE(shown.Font.bold);
    EXPECT_EQ(shown.Picture, source.Picture);
    const std::optional<std::size_t> empty = layout.keyAt({0, 2, 0});
    ASSERT_TRUE(empty);
    // There is no key here to keep a title or function from, so the new one gets an empty title
    // and no function instead of those of the source.
    EXPECT_EQ(layout.keys()[*empty].face.Title, QString());
    EXPECT_EQ(layout.keys()[*empty].face.FunctionIndex, -1);
    ASSERT_EQ(clipboard.usedKeys().size(), 1u);
    // The record shows Coffee as it was before the fill, still a single key without a picture.
    EXPECT_EQ(clipboard.usedKeys()[0].key, commandFace(KeyShape::Single, 7, QStringLiteral("Coffee")));
    EXPECT_EQ(clipboard.usedKeys()[0].name, QStringLiteral("0"));
}

// Each of the four cells under the Quad yields a full record of it. On pasting, the first entry
// creates a Quad at 5, 5; the other three land on cells that this Quad now covers, so they refill
// it instead of adding keys or being refused.
TEST_F(LayoutCommandsTest, MultiCopyOfAQuadPastesOneQuadThatTheLaterEntriesRefill)
{
    ASSERT_TRUE(layout.createKey({0, 0, 0}, commandFace(KeyShape::Quad, 4, QStringLiteral("Big"))));
    commands.multiCopy({1, 2, 1, 2});
    ASSERT_EQ(clipboard.buffer().size(), 4u);
    // The buffer is a flat list, and its width tells a paste where the next row begins.
    EXPECT_EQ(clipboard.bufferWidth(), 2);
    for (const TButtonProps& entry : clipboard.buffer())
        EXPECT_EQ(entry, commandFace(KeyShape::Quad, 4, QStringLiteral("Big")));
    EXPECT_TRUE(clipboard.keyPasteEnabled);

    EXPECT_EQ(commands.paste({0, 5, 5}, PasteKind::Plain), 0);
    EXPECT_EQ(keyCells(layout), (std::vector<QPoint>{{0, 0}, {5, 5}}));
    const std::optional<std::size_t> pasted = layout.keyAt({0, 6, 6});
    ASSERT_TRUE(pasted);
    EXPECT_EQ(layout.keys()[*pasted].rect.size(), layout.shapeSize(KeyShape::Quad));
    EXPECT_TRUE(clipboard.usedKeys().empty()) << "a grid paste records nothing";
}

// An empty cell still takes up an entry, since otherwise A would move one place to the left. Entry
// 0 lands on column 8 and changes nothing, and entry 1 puts A on column 9.
TEST_F(LayoutCommandsTest, MultiCopyMarksEmptyCellsAndAPasteLeavesThemAlone)
{
    ASSERT_TRUE(layout.createKey({0, 1, 0}, commandFace(KeyShape::Single, 1, QStringLiteral("A"))));
    ASSERT_TRUE(layout.createKey({0, 8, 9}, commandFace(KeyShape::Single, 2, QStringLiteral("Stays"))));
    commands.multiCopy({1, 2, 1, 1});
    ASSERT_EQ(clipboard.buffer().size(), 2u);
    EXPECT_EQ(clipboard.buffer()[0].Title, QStringLiteral("There is No Key"));
    EXPECT_EQ(clipboard.buffer()[0].BtnType, kNoKey);
    EXPECT_EQ(commands.paste({0, 8, 9}, PasteKind::Plain), 0);
    EXPECT_EQ(layout.keys()[*layout.keyAt({0, 8, 9})].face.Title, QStringLiteral("Stays"))
        << "the empty cell's entry leaves the key it lands on alone";
    EXPECT_EQ(layout.keys()[*layout.keyAt({0, 9, 9})].face.Title, QStringLiteral("A"));
}

// The range must be copied before it is emptied. It holds two keys on four cells, so the buffer
// gets four entries, with markers for the empty cells, while the used keys list gets just the two
// keys.
TEST_F(LayoutCommandsTest, MultiCutCopiesThenRemovesAndRecordsTheRange)
{
    ASSERT_TRUE(layout.createKey({0, 0, 0}, commandFace(KeyShape::Single, 1, QStringLiteral("A"))));
    ASSERT_TRUE(layout.createKey({0, 1, 1}, commandFace(KeyShape::Single, 2, QStringLiteral("B"))));
    ASSERT_TRUE(layout.createKey({0, 5, 5}, commandFace(KeyShape::Single, 3, QStringLiteral("Out"))));
    commands.multiCut({1, 2, 1, 2});
    EXPECT_EQ(keyCells(layout), (std::vector<QPoint>{{5, 5}}));
    EXPECT_EQ(clipboard.buffer().size(), 4u);
    EXPECT_TRUE(clipboard.keyPasteEnabled);
    // Deleting goes column by column.
    EXPECT_EQ(usedTitles(clipboard), (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(LayoutCommandsTest, SpecialPasteKeepsTitlesAndGivesNewKeysNone)
{
    ASSERT_TRUE(layout.createKey(
        {0, 0, 0}, commandFace(KeyShape::DualHorizontal, 5, QStringLiteral("Src"), base::WinColor::clRed)));
    ASSERT_TRUE(layout.createKey({0, 4, 4}, commandFace(KeyShape::Single, 7, QStringLiteral("Tea"))));
    // A copied key goes into the buffer as a single entry, so both pastes below use the same
    // source.
    commands.copyKey(0);
    // Tea becomes a dual key. It needs column 5 of its row as well, which is free.
    EXPECT_EQ(commands.pasteOnKey(1, PasteKind::Special), 0);
    EXPECT_EQ(commands.paste({0, 0, 8}, PasteKind::Special), 0);

    const TButtonProps& tea = layout.keys()[*layout.keyAt({0, 4, 4})].face;
    EXPECT_EQ(tea.Title, QStringLiteral("Tea"));
    EXPECT_EQ(tea.FunctionIndex, 7);
    EXPECT_EQ(tea.BtnType, int(KeyShape::DualHorizontal));
    EXPECT_EQ(tea.Color, base::WinColor(base::WinColor::clRed));
    const TButtonProps& fresh = layout.keys()[*layout.keyAt({0, 0, 8})].face;
    EXPECT_EQ(fresh.Title, QString());
    EXPECT_EQ(fresh.FunctionIndex, -1);
    // The paste on the empty cell adds no record.
    EXPECT_EQ(usedTitles(clipboard), std::vector<QString>{QStringLiteral("Tea")})
        << "paste on a key records it";
}

// V1, V2 and V3 go side by side to columns 1, 2 and 3. V2 also needs the cell below it, where
// Block stands, so it is refused, and V3 is still placed.
TEST_F(LayoutCommandsTest, APasteGoesOnPastAnEntryWithoutRoom)
{
    ASSERT_TRUE(layout.createKey({0, 2, 1}, commandFace(KeyShape::Single, 1, QStringLiteral("Block"))));
    clipboard.setBuffer({commandFace(KeyShape::DualVertical, 2, QStringLiteral("V1")),
                         commandFace(KeyShape::DualVertical, 3, QStringLiteral("V2")),
                         commandFace(KeyShape::DualVertical, 4, QStringLiteral("V3"))},
                        3);
    EXPECT_EQ(commands.paste({0, 1, 0}, PasteKind::Plain), 1);
    EXPECT_EQ(keyCells(layout), (std::vector<QPoint>{{1, 0}, {3, 0}, {2, 1}}));
    // The last column of the buffer runs past the grid: nothing there, and no refusal.
    EXPECT_EQ(commands.paste({0, 11, 4}, PasteKind::Plain), 0);
    // The second paste starts at column 11, so entries fall on columns 11, 12 and 13. The grid
    // ends at 12, which makes two new keys on top of the three already there.
    EXPECT_EQ(keyCells(layout).size(), 5u);
}

// A single key may share a cell with another key, but larger shapes need all their cells free.
// Each refused move must leave the key where it was.
TEST_F(LayoutCommandsTest, MovesKeysOntoCellsAndBetweenTheAreas)
{
    ASSERT_TRUE(layout.createKey({0, 0, 0}, commandFace(KeyShape::Single, 1, QStringLiteral("One"))));
    ASSERT_TRUE(layout.createKey({0, 3, 0}, commandFace(KeyShape::DualHorizontal, 2, QStringLiteral("Two"))));
    ASSERT_TRUE(layout.createKey({0, 6, 0}, commandFace(KeyShape::Single, 3, QStringLiteral("Busy"))));

    // A single key may go onto a cell that holds another key; it then lies in front.
    EXPECT_TRUE(layout.moveKey(0, {0, 6, 0}));
    EXPECT_EQ(layout.keys()[*layout.keyAt({0, 6, 0})].face.Title, QStringLiteral("One"));
    // A dual key may not overlap another key, nor leave the grid, but it may overlap itself.
    const std::size_t two = *layout.keyAt({0, 3, 0});
    // It would cover columns 5 and 6, and column 6 is taken.
    EXPECT_FALSE(layout.moveKey(two, {0, 5, 0}));
    // It would need column 13, and the last one is 12.
    EXPECT_FALSE(layout.moveKey(two, {0, 12, 3}));
    // The old place was columns 3 and 4 and the new one is 4 and 5, so the shared column 4 must
    // not count as taken.
    EXPECT_TRUE(layout.moveKey(two, {0, 4, 0}));
    EXPECT_EQ(keyCells(layout), (std::vector<QPoint>{{4, 0}, {6, 0}, {6, 0}}));
    // Onto the second area.
    EXPECT_TRUE(layout.moveKey(*layout.keyAt({0, 4, 0}), {1, 2, 2}));
    EXPECT_EQ(keyCells(layout, 1), (std::vector<QPoint>{{2, 2}}));
    // The second area is four columns wide, so a dual key can start at column 2 at the latest.
    EXPECT_FALSE(layout.moveKey(*layout.keyAt({1, 2, 2}), {1, 3, 2})) << "past the second area's edge";
    EXPECT_FALSE(layout.canMoveKey(0, {1, 4, 0})) << "no such cell";
}

// modifyKey() does not decide by itself whether the old key is worth recording. The caller
// compares the two records with buttonTypeChanged() and passes the answer as the last argument.
TEST_F(LayoutCommandsTest, ChangingAKeyRecordsItOnlyWhenTheDialogSaysSo)
{
    ASSERT_TRUE(layout.createKey({0, 0, 0}, commandFace(KeyShape::Single, 1, QStringLiteral("Old"))));
    const TButtonProps before = keyboard::recordOf(layout.keys()[0]);
    TButtonProps chosen = before;
    ASSERT_FALSE(keyboard::buttonTypeChanged(before, chosen));
    EXPECT_TRUE(commands.modifyKey(0, chosen, false));
    EXPECT_TRUE(clipboard.usedKeys().empty());

    chosen.Title = QStringLiteral("New");
    ASSERT_TRUE(keyboard::buttonTypeChanged(before, chosen));
    EXPECT_TRUE(commands.modifyKey(0, chosen, true));
    EXPECT_EQ(layout.keys()[0].face.Title, QStringLiteral("New"));
    // The record carries the title from before the change, so it has to be made before the new
    // face is applied.
    EXPECT_EQ(usedTitles(clipboard), std::vector<QString>{QStringLiteral("Old")});
}

// A refused change must have no effect at all: neither face nor size nor the used keys list may
// differ afterwards, although recording was asked for. The dual key would need column 1, where
// Next stands.
TEST_F(LayoutCommandsTest, AReshapeWithoutRoomLeavesTheKeyAsItWas)
{
    ASSERT_TRUE(layout.createKey({0, 0, 0}, commandFace(KeyShape::Single, 1, QStringLiteral("Old"))));
    ASSERT_TRUE(layout.createKey({0, 1, 0}, commandFace(KeyShape::Single, 2, QStringLiteral("Next"))));
    TButtonProps chosen = commandFace(KeyShape::DualHorizontal, 3, QStringLiteral("Wide"));
    EXPECT_FALSE(commands.modifyKey(0, chosen, true));
    EXPECT_EQ(layout.keys()[0].face, commandFace(KeyShape::Single, 1, QStringLiteral("Old")));
    EXPECT_EQ(layout.keys()[0].rect.size(), layout.shapeSize(KeyShape::Single));
    EXPECT_TRUE(clipboard.usedKeys().empty());
}

// The order runs from the front to the back through both areas together. Front was created last,
// on the same cell as Back, and therefore comes first; Second lies between them although it is in
// the other area.
TEST_F(LayoutCommandsTest, ClearAllRecordsEveryKeyFrontMostFirst)
{
    ASSERT_TRUE(layout.createKey({0, 0, 0}, commandFace(KeyShape::Single, 1, QStringLiteral("Back"))));
    ASSERT_TRUE(layout.createKey({1, 0, 0}, commandFace(KeyShape::Single, 2, QStringLiteral("Second"))));
    ASSERT_TRUE(layout.createKey({0, 0, 0}, commandFace(KeyShape::Single, 3, QStringLiteral("Front"))));
    commands.clearAll();
    EXPECT_TRUE(layout.keys().empty());
    EXPECT_EQ(usedTitles(clipboard), (std::vector<QString>{QStringLiteral("Front"), QStringLiteral("Second"),
                                                           QStringLiteral("Back")}));
}

TEST(KeyClipboard, RecordsKeysWithTheirFontAtTheNormalZoomUnderACounter)
{
    KeyboardLayout layout(commandUnits750(), {3, 3});
    KeyClipboard clipboard;
    LayoutCommands commands(layout, clipboard);
    TButtonProps big = commandFace(KeyShape::Single, 1, QStringLiteral("Big"));
    big.Font.size = 14;
    big.Picture = KeyPicture::fromBytes(keytest::metafileBytes());
    ASSERT_TRUE(layout.createKey({0, 0, 0}, big));
    ASSERT_TRUE(layout.createKey({0, 1, 0}, commandFace(KeyShape::Single, 2)));
    commands.deleteKey(0);
    // Index 0 again, because the remaining key moved up when the first one was deleted.
    commands.deleteKey(0);
    ASSERT_EQ(clipboard.usedKeys().size(), 2u);
    EXPECT_EQ(clipboard.usedKeys()[0].name, QStringLiteral("0"));
    // The name is a running number, not the title or the position of the key.
    EXPECT_EQ(clipboard.usedKeys()[1].name, QStringLiteral("1"));
    const TButtonProps& recorded = clipboard.usedKeys()[0].key;
    EXPECT_EQ(recorded.Font.size, 14);
    // The test never sets this flag on the key; the record takes it from the picture.
    EXPECT_TRUE(recorded.HasPicture);
    EXPECT_EQ(recorded.Picture.bytes(), keytest::metafileBytes()) << "an undrawable picture keeps its bytes";
}

struct ChangeCase
{
    const char* name;
    // Applied to a copy of the same starting record, so each case differs from it in one respect.
    std::function<void(TButtonProps&)> edit;
    bool changed;
};

class ButtonTypeChangeTest : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(ButtonTypeChangeTest, DecidesWhetherTheKeyIsRecorded)
{
    const TButtonProps before = commandFace(KeyShape::Single, 1, QStringLiteral("Tea"));
    TButtonProps after = before;
    GetParam().edit(after);
    EXPECT_EQ(keyboard::buttonTypeChanged(before, after), GetParam().changed);
}

// One case per field that counts as a change, and one without an edit to show that equal records
// without a picture do not.
INSTANTIATE_TEST_SUITE_P(
    Fields, ButtonTypeChangeTest,
    ::testing::Values(
        ChangeCase{"Nothing", [](TButtonProps&) {}, false},
        ChangeCase{"Title", [](TButtonProps& p) { p.Title = QStringLiteral("Coffee"); }, true},
        ChangeCase{"Shape", [](TButtonProps& p) { p.BtnType = int(KeyShape::Quad); }, true},
        ChangeCase{"Function", [](TButtonProps& p) { p.FunctionIndex = 2; }, true},
        ChangeCase{"Colour", [](TButtonProps& p) { p.Color = base::WinColor(base::WinColor::clRed); }, true},
        ChangeCase{"FontSize", [](TButtonProps& p) { p.Font.size = 12; }, true},
        ChangeCase{"FontName", [](TButtonProps& p) { p.Font.name = QStringLiteral("Arial"); }, true},
        ChangeCase{"FontStyle", [](TButtonProps& p) { p.Font.italic = true; }, true},
        ChangeCase{"FontColour",
                   [](TButtonProps& p) { p.Font.color = base::WinColor(base::WinColor::clRed); }, true},
        ChangeCase{"PictureAdded",
                   [](TButtonProps& p) { p.Picture = KeyPicture::fromBytes(keytest::bitmapBytes()); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture on the old key is enough for a change, even when both records are the same. A key with
// a picture is therefore recorded each time the dialog confirms it.
TEST(ButtonTypeChange, AKeyThatKeepsItsPictureCountsAsChanged)
{
    TButtonProps before = commandFace(KeyShape::Single, 1);
    before.Picture = KeyPicture::fromBytes(keytest::bitmapBytes());
    EXPECT_TRUE(keyboard::buttonTypeChanged(before, before));
    TButtonProps cleared = before;
    cleared.Picture = {};
    EXPECT_TRUE(keyboard::buttonTypeChanged(before, cleared));
}

TEST(KeyZoom, ScalesTheViewOverThreeLevelsAndBack)
{
    keyboard::KeyZoom zoom;
    // The rectangle of a Quad at column 1, row 1: it starts after one cell and a grid line (46 +
    // 1, 39 + 1) and measures 2 x 46 + 1 by 2 x 39 + 1.
    const QRect key(47, 40, 93, 79);
    EXPECT_FALSE(zoom.canZoomOut());
    zoom.zoomIn();
    // Each level doubles the scale, so the three levels show the keys at 1, 2 and 4 times their
    // size.
    EXPECT_EQ(zoom.toView(key), QRect(94, 80, 186, 158));
    EXPECT_EQ(zoom.fontSize(9), 18);
    zoom.zoomIn();
    EXPECT_FALSE(zoom.canZoomIn());
    // A further step at the highest level does nothing, which is why two steps out are enough to
    // get back to the start.
    zoom.zoomIn();
    EXPECT_EQ(zoom.level(), 3);
    EXPECT_EQ(zoom.toView(key), QRect(188, 160, 372, 316));
    EXPECT_EQ(zoom.fontSize(9), 36);
    // Rounds down: 190 / 4 = 47.5 gives 47 and 163 / 4 = 40.75 gives 40, so a point stays on the
    // pixel it was drawn from.
    EXPECT_EQ(zoom.toModel(QPoint(190, 163)), QPoint(47, 40));
    zoom.zoomOut();
    zoom.zoomOut();
    EXPECT_EQ(zoom.toView(key), key);
    EXPECT_EQ(zoom.fontSize(9), 9);
}

// Fourteen records are shown in reverse. Newest and the eleven S keys fill columns 0 to 11 of the
// first row, which leaves one cell there, too few for the triple key.
TEST(UsedKeysGrid, ShowsTheNewestKeysFirstEachOnTheFirstCellItFits)
{
    KeyClipboard clipboard;
    UsedKeysGrid grid(commandUnits750(), clipboard);
    clipboard.record(commandFace(KeyShape::Single, 1, QStringLiteral("Oldest")));
    clipboard.record(commandFace(KeyShape::TripleHorizontal, 2, QStringLiteral("Wide")));
    for (int count = 0; count < 11; ++count)
        clipboard.record(commandFace(KeyShape::Single, 1, QStringLiteral("S%1").arg(count)));
    clipboard.record(commandFace(KeyShape::Single, 3, QStringLiteral("Newest")));
    grid.refresh();

    const KeyboardLayout& shown = grid.layout();
    ASSERT_EQ(shown.keys().size(), 14u);
    EXPECT_EQ(shown.keys()[0].face.Title, QStringLiteral("Newest"));
    EXPECT_EQ(shown.cellAt(shown.keys()[0].rect.topLeft()), QPoint(0, 0));
    EXPECT_EQ(shown.cellAt(shown.keys()[11].rect.topLeft()), QPoint(11, 0));
    // The triple key does not fit on the last column and goes down to the next row.
    EXPECT_EQ(shown.keys()[12].face.Title, QStringLiteral("Wide"));
    EXPECT_EQ(shown.cellAt(shown.keys()[12].rect.topLeft()), QPoint(0, 1));
    EXPECT_EQ(shown.keys()[13].face.Title, QStringLiteral("Oldest"));

    // Refreshing starts again from what the list holds.
    grid.refresh();
    // Still 14 and not 28: the old keys are cleared before the list is shown again.
    EXPECT_EQ(grid.layout().keys().size(), 14u);
}

TEST(UsedKeysGrid, DropsTheKeysLeftWhenTheCellsRunOut)
{
    KeyClipboard clipboard;
    UsedKeysGrid grid(commandUnits750(), clipboard);
    // Four records more than there are cells, each of them a single key.
    for (int count = 0; count < UsedKeysGrid::kColumns * UsedKeysGrid::kRows + 4; ++count)
        clipboard.record(commandFace(KeyShape::Single, 1, QStringLiteral("K%1").arg(count)));
    grid.refresh();
    EXPECT_EQ(grid.layout().keys().size(), std::size_t(UsedKeysGrid::kColumns * UsedKeysGrid::kRows));
    // The newest keys are placed first, so the four oldest, K0 to K3, find no cell and K4 is the
    // last one shown.
    EXPECT_EQ(grid.layout().keys().back().face.Title, QStringLiteral("K4"));
}

// The deleted Quad travels from the used keys list through the grid and the shared buffer back
// into the editor's layout. After that the grid's own paste is checked, which records each entry,
// unlike a paste on the editor's cells.
TEST(UsedKeysGrid, ItsCopyIsTheEditorsPasteAndItsPasteRecordsEachEntry)
{
    KeyboardLayout layout(commandUnits750(), {13, 12});
    KeyClipboard clipboard;
    LayoutCommands commands(layout, clipboard);
    UsedKeysGrid grid(commandUnits750(), clipboard);
    ASSERT_TRUE(layout.createKey({0, 0, 0}, commandFace(KeyShape::Quad, 5, QStringLiteral("Menu"))));
    commands.deleteKey(0);
    grid.refresh();
    ASSERT_EQ(grid.layout().keys().size(), 1u);

    grid.copyKey(0);
    // One copy enables pasting in all three places, since they share the buffer.
    EXPECT_TRUE(clipboard.keyPasteEnabled);
    EXPECT_TRUE(clipboard.gridPasteEnabled);
    EXPECT_TRUE(clipboard.windowPasteEnabled);
    ASSERT_EQ(clipboard.buffer().size(), 1u);
    EXPECT_EQ(commands.paste({0, 4, 4}, PasteKind::Plain), 0);
    // The deletion left the layout empty, so the pasted Quad is key 0. It comes back with the
    // title, function and shape it had.
    EXPECT_EQ(layout.keys()[0].face, commandFace(KeyShape::Quad, 5, QStringLiteral("Menu")));

    // The window's own paste: a new key, then a key reshaped where it has no room.
    clipboard.setBuffer({commandFace(KeyShape::TripleHorizontal, 6, QStringLiteral("Wide"))}, 1);
    EXPECT_EQ(grid.paste({0, 2, 0}), 0);
    EXPECT_EQ(grid.layout().keys().size(), 2u);
    // The cell 1, 1 belongs to the Quad at 0, 0, so the entry would reshape that key. As a triple
    // key it would cover columns 0 to 2 of the first row, and column 2 holds the key pasted just
    // before.
    EXPECT_EQ(grid.paste({0, 1, 1}), 1) << "the Quad would run into the new key";
    EXPECT_EQ(grid.layout().keys()[0].face.BtnType, int(KeyShape::Quad));
    // The deletion made the first record and the two pastes one each. Recording here does not wait
    // for the room test, whereas the editor's modifyKey() records nothing when it refuses.
    EXPECT_EQ(clipboard.usedKeys().size(), 3u) << "each entry is recorded, the refused one too";
}

} // namespace
