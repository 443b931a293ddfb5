/*
 * Turns a flat list of button records into placed keys and back again, and checks both directions.
 * The list tests follow one path: emptyLayout() makes a record per cell, key() puts a shaped key
 * into some of them, place() builds the keys, and handBack() writes the outcome into the same
 * list. The flag for column or row order decides which cell an entry belongs to, so both calls of
 * a pair get the same value. The other tests create keys one by one and check room, stacking order
 * and the faults reported for a list that cannot be shown.
 */
#include "editing/keyboard_layout.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using keyboard::KeyArea;
using keyboard::KeyboardLayout;
using keyboard::KeyboardUnits;
using keyboard::LayoutCell;

// The colour handBack() gives to a cell where no key starts, whether the cell is empty or covered
// by a neighbour's key.
constexpr base::WinColor kLayoutGrey{8421504};

// The 750's keyboard: keys 0.689 x 0.578 inches.
KeyboardUnits units750()
{
    // The cell becomes 46 x 39 screen pixels, at 1.5 hundredths of an inch to the pixel: 68.9 /
    // 1.5 = 45.9. The gaps and the margin stay in hundredths of an inch: 4, 3 and 13.
    return KeyboardUnits::fromRegisterSizes(0.689, 0.578, 0.042, 0.030, 0.13, false);
}

// The function is an index into a FunctionList, with -1 for a key that has none.
TButtonProps key(KeyShape shape, int function, const QString& title = QStringLiteral("Key"))
{
    TButtonProps props;
    props.BtnType = int(shape);
    props.FunctionIndex = function;
    props.Title = title;
    props.Color = base::WinColor(base::WinColor::clYellow);
    props.Font.size = 10;
    return props;
}

// A default record stands for a cell without a key. The position 77 is a marker: a test that still
// finds it knows that handBack() did not number the cell.
KeyLayout emptyLayout(int cells)
{
    KeyLayout layout(std::size_t(cells), TButtonProps{});
    for (TButtonProps& entry : layout)
        entry.KeyPosition = 77; // an empty cell keeps whatever it held
    return layout;
}

// LayoutFunctions whose Tag (the second code) the test chooses.
class LayoutFunctions
{
public:
    // The order of the tags gives the function index: in {0, 2} the function with Tag 2 has index
    // 1 and the title F1.
    explicit LayoutFunctions(std::initializer_list<int> tags)
    {
        for (int tag : tags) {
            auto function = std::make_unique<TFunctionKey>();
            function->Tag = tag;
            function->Title = QStringLiteral("F%1").arg(m_keys.size());
            // The list holds a bare pointer, so it must be taken before the move below empties the
            // unique_ptr. The function itself stays where it is on the heap when the vector grows.
            list.push_back({function->Title, function.get()});
            m_keys.push_back(std::move(function));
        }
    }

    FunctionList list;

private:
    // Owns the functions the list points to, so this object must live as long as its list is used.
    // A temporary such as LayoutFunctions{0}.list lasts until the end of the whole call, which
    // covers handBack().
    std::vector<std::unique_ptr<TFunctionKey>> m_keys;
};

struct LayoutUnitsCase
{
    const char* name;
    double keyWidth, keyHeight, gapX, gapY, margin;
    bool metric;
    KeyboardUnits expected;
};

class KeyboardUnitsTest : public ::testing::TestWithParam<LayoutUnitsCase>
{
};

TEST_P(KeyboardUnitsTest, ConvertsTheRegisterSizes)
{
    const LayoutUnitsCase& c = GetParam();
    const KeyboardUnits units =
        KeyboardUnits::fromRegisterSizes(c.keyWidth, c.keyHeight, c.gapX, c.gapY, c.margin, c.metric);
    EXPECT_EQ(units.cellWidth, c.expected.cellWidth);
    EXPECT_EQ(units.cellHeight, c.expected.cellHeight);
    EXPECT_EQ(units.gapX, c.expected.gapX);
    EXPECT_EQ(units.gapY, c.expected.gapY);
    EXPECT_EQ(units.margin, c.expected.margin);
}

// A centimetre counts as 39 units and a screen pixel as 1.5 units. For the metric case the width
// is 1.7 x 39 = 66.3 units, or 44.2 pixels, which gives 44; the margin is 0.3 x 39 = 11.7 units,
// which gives 12.
INSTANTIATE_TEST_SUITE_P(
    Sizes, KeyboardUnitsTest,
    ::testing::Values(LayoutUnitsCase{"Inches", 0.689, 0.578, 0.042, 0.030, 0.13, false, {46, 39, 4, 3, 13}},
                      LayoutUnitsCase{"Centimetres", 1.7, 1.4, 0.1, 0.2, 0.3, true, {44, 36, 4, 8, 12}},
                      // 0.5 cm and 1.5 cm are 19.5 and 58.5 units: halves go to the even one.
                      LayoutUnitsCase{"HalvesToEven", 1.5, 1.5, 0.5, 1.5, 0.5, true, {39, 39, 20, 58, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyboardLayout, DualVerticalKeyInColumnOrderHandsBackItsSecondCell)
{
    KeyboardLayout layout(units750(), {13, 12});
    KeyLayout entries = emptyLayout(13 * 12);
    entries[0] = key(KeyShape::DualVertical, 5, QStringLiteral("Cash"));
    ASSERT_FALSE(layout.layoutFault(entries, true, {}));
    EXPECT_TRUE(layout.place(entries, true).empty());
    ASSERT_EQ(layout.keys().size(), 1u);
    // Two cells of 39 pixels and the one pixel grid line between them.
    EXPECT_EQ(layout.keys()[0].rect, QRect(0, 0, 46, 2 * 39 + 1));

    layout.handBack(entries, true, {});
    EXPECT_EQ(entries[0].Title, QStringLiteral("Cash"));
    EXPECT_EQ(entries[0].BtnType, int(KeyShape::DualVertical));
    EXPECT_EQ(entries[0].FunctionIndex, 5);
    // In column order entry 1 is the cell below entry 0, so it is the lower half of the dual key.
    // It has no shape of its own but takes over the function of the key that covers it.
    EXPECT_EQ(entries[1].Title, QStringLiteral("second key"));
    EXPECT_EQ(entries[1].BtnType, kNoKey);
    EXPECT_EQ(entries[1].FunctionIndex, 5);
    EXPECT_EQ(entries[1].CoveringFunction, 5);
    EXPECT_EQ(entries[1].Color, kLayoutGrey);
    EXPECT_FALSE(entries[1].HasPicture);
    EXPECT_EQ(entries[1].KeyPosition, 77) << "column order numbers nothing";
}

TEST(KeyboardLayout, EmptyCellHandsBackUnused)
{
    // In a 2 x 2 grid entry 3 is the bottom right cell in either order, so the same expectations
    // hold for both passes apart from the covering function.
    for (const bool columnMajor : {true, false}) {
        KeyboardLayout layout(units750(), {2, 2});
        KeyLayout entries = emptyLayout(4);
        // The stale title and function must go, since the record has no key shape and place()
        // therefore makes nothing of it.
        entries[3].Title = QStringLiteral("Old");
        entries[3].FunctionIndex = 3;
        layout.place(entries, columnMajor);
        layout.handBack(entries, columnMajor, LayoutFunctions{0, 0, 0, 0}.list);
        EXPECT_EQ(entries[3].Title, QStringLiteral("Unused"));
        EXPECT_EQ(entries[3].BtnType, kNoKey);
        EXPECT_EQ(entries[3].FunctionIndex, -1);
        EXPECT_EQ(entries[3].Color, kLayoutGrey);
        EXPECT_FALSE(entries[3].HasPicture);
        EXPECT_EQ(entries[3].KeyPosition, 77);
        EXPECT_EQ(entries[3].CoveringFunction, columnMajor ? 0 : -2);
    }
}

struct PositionCase
{
    const char* name;
    int coveringTag;
    int coveringFunction; // -1: the dual key has no function
    int coveredPosition;
    int nextPosition;
};

class KeyPositionTest : public ::testing::TestWithParam<PositionCase>
{
};

// Row order: a Dual Horizontal key on the first two cells of row 0 and a Single key after it.
TEST_P(KeyPositionTest, NumbersRowOrderCellsAsTheRegisterCounts)
{
    const PositionCase& c = GetParam();
    // Function 0 belongs to the single keys. Function 1 carries the tag under test and is the one
    // the dual key refers to, unless the case gives it no function.
    LayoutFunctions functions{0, c.coveringTag};
    KeyboardLayout layout(units750(), {13, 12});
    KeyLayout entries = emptyLayout(13 * 12);
    entries[0] = key(KeyShape::DualHorizontal, c.coveringFunction);
    entries[0].FunctionIndex = c.coveringFunction;
    entries[2] = key(KeyShape::Single, 0);
    entries[13] = key(KeyShape::Single, 0);
    ASSERT_FALSE(layout.layoutFault(entries, false, functions.list));
    layout.place(entries, false);
    layout.handBack(entries, false, functions.list);
    EXPECT_EQ(entries[0].KeyPosition, 1);
    EXPECT_EQ(entries[1].Title, QStringLiteral("second key"));
    EXPECT_EQ(entries[1].KeyPosition, c.coveredPosition);
    EXPECT_EQ(entries[2].KeyPosition, c.nextPosition);
    // Entry 13 is the first cell of row 1 and normally number 14. When the covered cell repeats
    // number 1, the next cell is 2 instead of 3, and this one becomes 14 - (3 - 2) = 13.
    EXPECT_EQ(entries[13].KeyPosition, 14 - (3 - c.nextPosition)) << "a skip counts for the rest";
    EXPECT_EQ(entries[3].CoveringFunction, -2);
}

// With tag 2 or 4 on the covering key, the covered cell shares the key's number and the count does
// not advance. In the last case the list does hold a function with tag 2, but the key does not
// refer to it, so the cell counts normally.
INSTANTIATE_TEST_SUITE_P(Tags, KeyPositionTest,
                         ::testing::Values(PositionCase{"OrdinaryFunction", 0, 1, 2, 3},
                                           PositionCase{"TagFive", 5, 1, 2, 3},
                                           PositionCase{"TagTwoIsSkipped", 2, 1, 1, 2},
                                           PositionCase{"TagFourIsSkipped", 4, 1, 1, 2},
                                           PositionCase{"NoFunctionCountsAsTagZero", 2, -1, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grid has 6 cells and the list 10 entries, so entries 6 to 9 belong to no cell.
TEST(KeyboardLayout, WithoutSecondAreaEntriesBeyondTheMainCellsStayUntouched)
{
    KeyboardLayout layout(units750(), {3, 2});
    KeyLayout entries = emptyLayout(10);
    entries[7].Title = QStringLiteral("Beyond");
    layout.place(entries, false);
    layout.handBack(entries, false, {});
    EXPECT_EQ(entries[5].Title, QStringLiteral("Unused"));
    for (std::size_t index = 6; index < entries.size(); ++index) {
        // Comparing whole records catches a change to a field that the test does not name.
        TButtonProps untouched;
        untouched.KeyPosition = 77;
        if (index == 7)
            untouched.Title = QStringLiteral("Beyond");
        EXPECT_EQ(entries[index], untouched) << index;
    }
}

// Entries 0 and 1 are the main area and entries 2 to 4 the second one. Numbering starts again
// there, so the triple key on entry 2 is number 1 and its last covered cell number 3.
TEST(KeyboardLayout, SecondAreaFollowsTheMainAreaAndNumbersFromOne)
{
    KeyboardLayout layout(units750(), {2, 1}, KeyArea{3, 1});
    KeyLayout entries = emptyLayout(5);
    entries[2] = key(KeyShape::TripleHorizontal, 0, QStringLiteral("Total"));
    layout.place(entries, false);
    ASSERT_EQ(layout.keys().size(), 1u);
    EXPECT_EQ(layout.keys()[0].area, 1);
    layout.handBack(entries, false, LayoutFunctions{0}.list);
    EXPECT_EQ(entries[2].Title, QStringLiteral("Total"));
    EXPECT_EQ(entries[2].KeyPosition, 1);
    EXPECT_EQ(entries[4].Title, QStringLiteral("second key"));
    EXPECT_EQ(entries[4].KeyPosition, 3);
    EXPECT_EQ(entries[0].Title, QStringLiteral("Unused"));
}

TEST(KeyboardLayout, RefusesKeysThatOverlapOrLeaveTheGrid)
{
    KeyboardLayout layout(units750(), {4, 3});
    EXPECT_TRUE(layout.createKey({0, 0, 0}, key(KeyShape::Quad, 0)));
    // A Dual key on a cell the Quad covers, and one that would cover its edge.
    EXPECT_FALSE(layout.createKey({0, 1, 1}, key(KeyShape::DualHorizontal, 0)));
    // The dual key would take rows 1 and 2 of column 0, and the Quad already holds row 1.
    EXPECT_FALSE(layout.createKey({0, 0, 1}, key(KeyShape::DualVertical, 0)));
    // Past the right and the bottom edge.
    EXPECT_FALSE(layout.createKey({0, 3, 0}, key(KeyShape::DualHorizontal, 0)));
    // The key would need columns 2 to 4, and the last column is 3.
    EXPECT_FALSE(layout.createKey({0, 2, 0}, key(KeyShape::TripleHorizontal, 0)));
    EXPECT_FALSE(layout.createKey({0, 3, 2}, key(KeyShape::DualVertical, 0)));
    // Beside it there is room.
    EXPECT_TRUE(layout.createKey({0, 2, 0}, key(KeyShape::DualHorizontal, 0)));
    EXPECT_TRUE(layout.createKey({0, 3, 1}, key(KeyShape::DualVertical, 0)));
    // A refused key leaves nothing behind: the Quad and the two accepted dual keys remain.
    EXPECT_EQ(layout.keys().size(), 3u);
}

TEST(KeyboardLayout, TheRoomTestIgnoresTheKeyBeingReshaped)
{
    KeyboardLayout layout(units750(), {4, 3});
    ASSERT_TRUE(layout.createKey({0, 0, 0}, key(KeyShape::DualHorizontal, 0)));
    const QRect quad(QPoint(0, 0), layout.shapeSize(KeyShape::Quad));
    EXPECT_FALSE(layout.hasRoom(0, quad, KeyShape::Quad));
    // The last argument is the index of a key to leave out of the test. Without it a key could not
    // grow over the cells it already occupies.
    EXPECT_TRUE(layout.hasRoom(0, quad, KeyShape::Quad, 0));
}

// The room test looks at points of the new rectangle. The point (40, 30) lies on the 46 x 39 key,
// while the top middle, near x = 70, lies to its right. Starting at x = 0 instead puts the top
// middle near x = 30, on the key again.
TEST(KeyboardLayout, TheUsedKeysWindowsRoomTestLeavesOutTheTopLeftPoint)
{
    KeyboardLayout layout(units750(), {4, 3});
    ASSERT_TRUE(layout.createKey({0, 0, 0}, key(KeyShape::Single, 0)));
    // Only the new key's top-left point lies on the single key.
    const QRect overlapping(40, 30, 60, 60);
    EXPECT_FALSE(layout.hasRoom(0, overlapping, KeyShape::Quad));
    layout.setRoomProbes(keyboard::RoomProbes::WithoutTopLeft);
    EXPECT_TRUE(layout.hasRoom(0, overlapping, KeyShape::Quad));
    EXPECT_FALSE(layout.hasRoom(0, QRect(0, 30, 60, 60), KeyShape::Quad)) << "its top-middle point";
}

// A higher index means further to the front, so where two keys share a cell the one created later
// is found.
TEST(KeyboardLayout, FindsTheFrontMostKeyAtACell)
{
    KeyboardLayout layout(units750(), {4, 3});
    ASSERT_TRUE(layout.createKey({0, 0, 0}, key(KeyShape::DualHorizontal, 1)));
    // A single key always has room, even over another key; it lies in front.
    ASSERT_TRUE(layout.createKey({0, 1, 0}, key(KeyShape::Single, 2)));
    EXPECT_EQ(layout.keyAt({0, 0, 0}), 0u);
    EXPECT_EQ(layout.keyAt({0, 1, 0}), 1u);
    EXPECT_EQ(layout.keyAt({0, 2, 0}), std::nullopt);
    EXPECT_EQ(layout.keyAt({0, 0, 1}), std::nullopt);
}

// A key that does not fit is left out and its entry index returned, and placing carries on: entry
// 8 still gets its key.
TEST(KeyboardLayout, PlacingReportsEachKeyThatDoesNotFit)
{
    KeyboardLayout layout(units750(), {3, 3});
    KeyLayout entries = emptyLayout(9);
    entries[0] = key(KeyShape::Quad, 0, QStringLiteral("Big"));
    entries[1] = key(KeyShape::DualHorizontal, 0, QStringLiteral("Overlaps"));
    entries[2] = key(KeyShape::DualHorizontal, 0, QStringLiteral("Too wide"));
    entries[8] = key(KeyShape::Single, 0, QStringLiteral("Fits"));
    // Row order: cell 1 is column 1 of row 0, inside the Quad; cell 2 is the last column.
    EXPECT_EQ(layout.place(entries, false), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(layout.keys().size(), 2u);
}

TEST(KeyboardLayout, RefusesALayoutItCannotShow)
{
    LayoutFunctions functions{0, 0};
    KeyboardLayout layout(units750(), {3, 2});
    EXPECT_EQ(layout.layoutFault(emptyLayout(5), true, functions.list),
              QStringLiteral("The keyboard layout holds 5 keys; the keyboard has 6."));

    KeyLayout entries = emptyLayout(6);
    // With two functions the valid indexes are 0 and 1. The message counts keys from 1, so entry 4
    // is reported as key 5.
    entries[4] = key(KeyShape::Single, 2);
    EXPECT_EQ(
        layout.layoutFault(entries, false, functions.list),
        QStringLiteral("Key 5 of the keyboard layout has a function that is not in the function list."));
    EXPECT_FALSE(layout.layoutFault(entries, true, functions.list))
        << "column order does not look functions up";
    // An index of -1 means no function and is accepted in row order, where other indexes are
    // looked up.
    entries[4].FunctionIndex = -1;
    EXPECT_FALSE(layout.layoutFault(entries, false, functions.list));

    entries[2].BtnType = 9;
    EXPECT_EQ(layout.layoutFault(entries, true, functions.list),
              QStringLiteral("Key 3 of the keyboard layout has an unknown shape (9)."));
}

// The main area has 156 cells and the second one 4 x 8 = 32, so a list that covers just the main
// area is refused as too short.
TEST(KeyboardLayout, CountsTheCellsOfBothAreas)
{
    KeyboardLayout layout(units750(), {13, 12}, KeyArea{4, 8});
    EXPECT_EQ(layout.cellCount(), 13 * 12 + 32);
    EXPECT_EQ(layout.layoutFault(emptyLayout(13 * 12), true, {}),
              QStringLiteral("The keyboard layout holds 156 keys; the keyboard has 188."));
}

} // namespace
