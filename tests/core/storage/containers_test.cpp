/*
 * Exercises the lists, the array, the stack and the string combo: item order, the current
 * position, searching, growth, class checks and who frees what. The containers hold raw object
 * pointers and get the accepted item class and a compare function when they are built. The shared
 * fixture counts live test items, so a leak or a double free fails the test that caused it. A
 * parameterized group then runs refused calls against a list and an array and checks that neither
 * has changed.
 */
#include "core/storage/containers.h"

#include "core/storage/storage_error.h"
#include "tests/core/storage/test_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every test ends with no TTestItem alive: containers free exactly what they own.
class ContainerTest : public testing::Test
{
protected:
    void SetUp() override { TTestItem::s_live = 0; }
    // This runs after the test body has returned, so probes and unique_ptr locals are already
    // destroyed and no longer count.
    void TearDown() override { EXPECT_EQ(TTestItem::s_live, 0) << "items leaked or freed twice"; }

    // The pointer has no owner yet. An owning container takes it over when the add succeeds; after
    // a refused add the caller still has to delete it.
    static TTestItem* item(qint32 key, const char* name = "") { return new TTestItem(key, name); }

    // Names tell items with equal keys apart, which the keys alone cannot do.
    static std::vector<QByteArray> names(const TContainer& c)
    {
        std::vector<QByteArray> out;
        c.ForEach([&out](TObject* obj) { out.push_back(static_cast<TTestItem*>(obj)->m_name); });
        return out;
    }
    // Walking with ForEach does not move the current position; the failure tests rely on that when
    // they check the current item after calling this.
    static std::vector<qint32> keys(const TContainer& c)
    {
        std::vector<qint32> out;
        c.ForEach([&out](TObject* obj) { out.push_back(static_cast<TTestItem*>(obj)->m_key); });
        return out;
    }
};

using V = std::vector<qint32>;
using N = std::vector<QByteArray>;

// ---- node lists ----

TEST_F(ContainerTest, OrderedListKeepsCompareOrderAndPutsEqualItemsFirst)
{
    // The compare function looks at the key and not the name, so b1 and b2 are equal to the list.
    // The later one goes in front of the first item that is not less than it.
    TOrderedList list(&TTestItem::StaticClass(), &CompareTestItems);
    list.Add(item(3, "c"));
    list.Add(item(1, "a"));
    list.Add(item(2, "b1"));
    list.Add(item(2, "b2"));
    EXPECT_EQ(names(list), (N{"a", "b2", "b1", "c"}));
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_name, "b2"); // the new node is current
}

TEST_F(ContainerTest, OrderedListFindsTheNthMatchOrKeepsThePosition)
{
    TOrderedList list(&TTestItem::StaticClass(), &CompareTestItems);
    list.Add(item(1, "a"));
    list.Add(item(2, "b"));
    list.Add(item(3, "c"));
    // The starting point is neither the match nor the first node, so a search that moved the
    // position before failing would be noticed.
    list.GoTo(3);
    const TTestItem probe(2);
    // Only one item has key 2, so a second occurrence does not exist and the list stays on c.
    EXPECT_FALSE(list.Find(&probe, 2));
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_name, "c");
    EXPECT_TRUE(list.Find(&probe, 1));
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_name, "b");
    // Occurrences count from 1; 0 is an error and not merely a failed search.
    EXPECT_THROW(list.Find(&probe, 0), EInvalidOccurrenceSought);
    // Key 0 sorts before the first item, so this search can fail at the very start of the list.
    const TTestItem absent(0);
    EXPECT_FALSE(list.Find(&absent));
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_name, "b");
}

TEST_F(ContainerTest, UnorderedListAddsAfterCurrentAndFindsNthMatch)
{
    TUnorderedList list(&TTestItem::StaticClass(), &CompareTestItems);
    list.Add(item(1, "a"));
    list.Add(item(2, "b"));
    list.GoTo(1);
    list.Add(item(3, "c")); // right after the current node
    // Append goes to the end wherever the current position is; an Add here would have put d right
    // behind c.
    list.Append(item(3, "d"));
    EXPECT_EQ(names(list), (N{"a", "c", "b", "d"}));
    const TTestItem three(3);
    EXPECT_TRUE(list.Find(&three, 2));
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_name, "d");
    // The match found before is the last one there is, so the failed search leaves the list on d.
    EXPECT_FALSE(list.Find(&three, 3));
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_name, "d");
}

TEST_F(ContainerTest, GoToReachesEveryPositionFromEitherEnd)
{
    TUnorderedList list(&TTestItem::StaticClass(), &CompareTestItems);
    // Seven nodes give a middle position and three on either side of it, so a walk that is off by
    // one from the front or the back shows up.
    for (qint32 k = 1; k <= 7; ++k)
        list.Add(item(k));
    for (qint32 n = 1; n <= 7; ++n)
        EXPECT_EQ(list.GoToAs<TTestItem>(n)->m_key, n);
}

TEST_F(ContainerTest, DetachCurrentMovesToFollowingThenNewLastThenNone)
{
    TUnorderedList list(&TTestItem::StaticClass(), &CompareTestItems);
    list.Add(item(1));
    list.Add(item(2));
    list.Add(item(3));
    list.GoTo(2);
    // Detaching hands ownership to the caller, hence the unique_ptr. The node after the removed
    // one becomes current, here 3.
    std::unique_ptr<TObject> second(list.DetachCurrent());
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_key, 3);
    // Item 3 had no follower, so the position falls back to the new last node.
    std::unique_ptr<TObject> last(list.DetachCurrent());
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_key, 1); // the new last node
    std::unique_ptr<TObject> only(list.DetachCurrent());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.First());
    EXPECT_THROW(list.Current(), EContainerIsEmpty);
    EXPECT_THROW(list.DetachCurrent(), EContainerIsEmpty);
    // An empty list is reported before the argument is looked at; a null item added to a list
    // raises the class error instead.
    EXPECT_THROW(list.ReplaceCurrent(nullptr), EContainerIsEmpty);
    EXPECT_EQ(TTestItem::s_live, 3); // detached items belong to the caller
}

TEST_F(ContainerTest, NextAndPriorStopAtTheEndsOfAnOrderedList)
{
    TUnorderedList list(&TTestItem::StaticClass(), &CompareTestItems);
    // On an empty list a move only reports false, while Current and DetachCurrent throw.
    EXPECT_FALSE(list.Next());
    list.Add(item(1));
    list.Add(item(2));
    // A failed move leaves the position where it was, as the next check shows.
    EXPECT_FALSE(list.Next());
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_key, 2);
    EXPECT_TRUE(list.Prior());
    EXPECT_FALSE(list.Prior());
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_key, 1);
}

TEST_F(ContainerTest, CircularListWrapsAround)
{
    TCircularList list(&TTestItem::StaticClass(), &CompareTestItems);
    EXPECT_FALSE(list.Next());
    EXPECT_FALSE(list.Prior());
    list.Add(item(1));
    list.Add(item(2));
    // The last item added is current, so Next wraps from 2 to 1 and Prior wraps back to 2.
    EXPECT_TRUE(list.Next());
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_key, 1);
    EXPECT_TRUE(list.Prior());
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_key, 2);
}

TEST_F(ContainerTest, ReplaceRemoveAndDeleteDisposeOwnedItems)
{
    TUnorderedList list(&TTestItem::StaticClass(), &CompareTestItems);
    list.Add(item(1));
    list.Add(item(2));
    // Item 2 is current and is freed by the replacement, which leaves 1 and 5 alive.
    list.ReplaceCurrent(item(5));
    EXPECT_EQ(TTestItem::s_live, 2);
    const TTestItem probe(1);
    // The probe only describes what to look for: the list removes and frees its own item with key
    // 1, and the probe on the stack is untouched.
    EXPECT_TRUE(list.Remove(&probe));
    EXPECT_FALSE(list.Remove(&probe));
    EXPECT_EQ(keys(list), V{5});
    list.DeleteCurrent();
    EXPECT_EQ(TTestItem::s_live, 1); // only the probe
}

TEST_F(ContainerTest, NonOwningContainerLeavesItemsAlive)
{
    std::vector<std::unique_ptr<TTestItem>> mine;
    for (qint32 k = 1; k <= 3; ++k)
        mine.push_back(std::make_unique<TTestItem>(k));
    {
        TUnorderedList list(&TTestItem::StaticClass(), &CompareTestItems);
        // Ownership must be off before the list disposes of anything, because the unique_ptrs in
        // mine free the same items later.
        list.SetOwnsObjects(false);
        for (auto& p : mine)
            list.Add(p.get());
        list.DeleteCurrent();
        list.Clear();
        // One item is left in the list on purpose, so that the destructor is tested as well as
        // DeleteCurrent and Clear.
        list.Add(mine[0].get());
    }
    EXPECT_EQ(TTestItem::s_live, 3);
}

TEST_F(ContainerTest, OwningContainerFreesItemsOnClearAndDestruction)
{
    TArray array(&TTestItem::StaticClass(), &CompareTestItems, 2, 2);
    array.Add(item(1));
    array.Add(item(2));
    array.Clear();
    EXPECT_EQ(TTestItem::s_live, 0);
    // Clear frees the items but keeps the slots.
    EXPECT_EQ(array.Capacity(), 2);
    {
        TStack stack(&TTestItem::StaticClass(), &CompareTestItems);
        // Items go in through the inner list, and the stack's own Count reports them.
        stack.List().Add(item(1));
        TOrderedList list(&TTestItem::StaticClass(), &CompareTestItems);
        list.AddOwned(std::make_unique<TTestItem>(2));
        EXPECT_EQ(stack.Count(), 1);
    }
    EXPECT_EQ(TTestItem::s_live, 0);
}

TEST_F(ContainerTest, StackSetsOwnershipOnItsInnerList)
{
    auto kept = std::make_unique<TTestItem>(1);
    {
        TStack stack(&TTestItem::StaticClass(), &CompareTestItems);
        // The setting has to reach the inner list; otherwise the stack would free the item and the
        // unique_ptr would free it again.
        stack.SetOwnsObjects(false);
        stack.List().Add(kept.get());
    }
    EXPECT_EQ(TTestItem::s_live, 1);
}

// ---- TArray ----

TEST_F(ContainerTest, ArrayNeedsACapacityOfAtLeastOne)
{
    // The last two arguments are the starting capacity and the number of slots added when the
    // array is full.
    EXPECT_THROW(TArray(&TTestItem::StaticClass(), &CompareTestItems, 0, 1), EInvalidArrayCapacity);
    TArray array(&TTestItem::StaticClass(), &CompareTestItems, 1, 1);
    for (qint32 k = 1; k <= 3; ++k) {
        array.Add(item(k));
        EXPECT_EQ(array.Capacity(), k); // one more item, one more slot
    }
    EXPECT_THROW(array.SetCapacity(0), EInvalidArrayCapacity);
    // Three items are stored, so two slots are refused. The call with 0 above gets its own error,
    // although 0 is also below the count.
    EXPECT_THROW(array.SetCapacity(2), ENewArraySizeTooSmall);
    array.SetCapacity(10);
    EXPECT_EQ(array.Capacity(), 10);
}

TEST_F(ContainerTest, ArrayWithoutGrowDeltaIsFull)
{
    // With a grow delta of 0 the array cannot get larger by itself, so the third item is refused.
    TArray array(&TTestItem::StaticClass(), &CompareTestItems, 2, 0);
    array.Add(item(1));
    array.Add(item(2));
    TTestItem* third = item(3);
    EXPECT_THROW(array.Add(third), EContainerIsFull);
    delete third; // a refused item stays the caller's
    EXPECT_EQ(array.Count(), 2);
}

TEST_F(ContainerTest, ArrayDeleteMovesTheLastItemIntoTheHole)
{
    TArray array(&TTestItem::StaticClass(), &CompareTestItems, 4, 4);
    // The items share key 0, so only their names show which one moved.
    for (const char* n : {"A", "B", "C", "D"})
        array.Add(item(0, n));
    // D fills the place of B, which keeps the items contiguous but not in their old order.
    array.Delete(2);
    EXPECT_EQ(names(array), (N{"A", "D", "C"}));
    // Position 3 is now the last one, so nothing has to move.
    array.Delete(3);
    EXPECT_EQ(names(array), (N{"A", "D"}));
}

TEST_F(ContainerTest, ArraySortedFlagFollowsAddPutDeleteAndSort)
{
    TArray array(&TTestItem::StaticClass(), &CompareTestItems, 4, 4);
    const TTestItem one(1);
    // An empty array counts as sorted, so the search answers 0, meaning not found, and does not
    // throw.
    EXPECT_EQ(array.Find(&one), 0);
    array.Add(item(2, "B"));
    // Key 1 after key 2 breaks the order and clears the flag; Find then refuses to run, because a
    // binary search needs sorted items.
    array.Add(item(1, "A"));
    EXPECT_FALSE(array.Sorted());
    EXPECT_THROW(array.Find(&one), EArrayNotSorted);
    array.Sort();
    EXPECT_TRUE(array.Sorted());
    EXPECT_EQ(array.Find(&one), 1);
    // Key 3 is not less than the last key, so the flag survives the add.
    array.Add(item(3, "C"));
    EXPECT_TRUE(array.Sorted());
    // Key 9 in front of 2 and 3 breaks the order. The replaced item A is freed by the array, or
    // the fixture would report a leak.
    array.Put(1, item(9, "Z"));
    EXPECT_FALSE(array.Sorted());
    array.Delete(1);
    EXPECT_FALSE(array.Sorted()); // [C, B]: still out of order
    array.Delete(1);
    EXPECT_TRUE(array.Sorted()); // fewer than two items
}

TEST_F(ContainerTest, ArraySortAndBinarySearchAgreeOnManyItems)
{
    TArray array(&TTestItem::StaticClass(), &CompareTestItems, 8, 8);
    // Ten items exceed the eight slots, so the array also grows once on the way. The keys differ,
    // which gives every probe just one correct position.
    for (qint32 k : {17, 3, 11, 5, 2, 13, 7, 19, 23, 1})
        array.Add(item(k));
    array.Sort();
    EXPECT_EQ(keys(array), (V{1, 2, 3, 5, 7, 11, 13, 17, 19, 23}));
    for (qint32 i = 1; i <= array.Count(); ++i) {
        const TTestItem probe(array.ItemsAs<TTestItem>(i)->m_key);
        EXPECT_EQ(array.Find(&probe), i);
        EXPECT_EQ(array.IndexOf(&probe), i);
    }
    // Key 4 falls between two stored keys, so the search has to narrow down to nothing before it
    // answers 0.
    const TTestItem absent(4);
    EXPECT_EQ(array.Find(&absent), 0);
    EXPECT_EQ(array.IndexOf(&absent), 0);
}

// ---- failures alike across containers ----

struct ContainerFailureRow
{
    const char* name;
    std::function<void(TUnorderedList&, TArray&)> act;
    std::string expectedText;
};

// The parameter comes in through WithParamInterface because ContainerTest already brings the gtest
// base class; TestWithParam would add it a second time.
class ContainerFailure : public ContainerTest, public testing::WithParamInterface<ContainerFailureRow>
{
};

// Both containers start with keys 1 and 2, and the list stands on item 1, so a refused call that
// altered contents or position is visible afterwards.
TEST_P(ContainerFailure, RaisesAndChangesNothing)
{
    TUnorderedList list(&TTestItem::StaticClass(), &CompareTestItems);
    TArray array(&TTestItem::StaticClass(), &CompareTestItems, 4, 4);
    for (qint32 k = 1; k <= 2; ++k) {
        list.Add(item(k));
        array.Add(item(k));
    }
    list.GoTo(1);
    try {
        GetParam().act(list, array);
        // This records the failure without leaving the test, so the checks on the unchanged state
        // still run.
        ADD_FAILURE() << "no exception";
    } catch (const EStorageError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().expectedText);
    }
    EXPECT_EQ(keys(list), (V{1, 2}));
    EXPECT_EQ(keys(array), (V{1, 2}));
    EXPECT_EQ(list.CurrentAs<TTestItem>()->m_key, 1);
}

// The class does not match the one the containers were built for. The rows expect it to be refused
// before it is stored, so no container would try to free this static object.
const TTestOther kOther;
// Positions count from 1, so with two items the nearest bad ones are 0 and 3.
const std::string kBadIndex = "Invalid index in TContainer";
const std::string kBadType = "Invalid object type in TContainer";

INSTANTIATE_TEST_SUITE_P(
    Cases, ContainerFailure,
    testing::Values(
        ContainerFailureRow{"ItemsZero", [](TUnorderedList&, TArray& a) { a.Items(0); }, kBadIndex},
        ContainerFailureRow{"ItemsCountPlusOne", [](TUnorderedList&, TArray& a) { a.Items(3); }, kBadIndex},
        ContainerFailureRow{"PutBeyondCount",
                            [](TUnorderedList&, TArray& a) {
                                // The unique_ptr keeps ownership and frees the item while the
                                // exception leaves the lambda.
                                std::unique_ptr<TTestItem> x(new TTestItem(9));
                                a.Put(3, x.get());
                            },
                            kBadIndex},
        ContainerFailureRow{"DeleteZero", [](TUnorderedList&, TArray& a) { a.Delete(0); }, kBadIndex},
        ContainerFailureRow{"GoToZero", [](TUnorderedList& l, TArray&) { l.GoTo(0); }, kBadIndex},
        ContainerFailureRow{"GoToCountPlusOne", [](TUnorderedList& l, TArray&) { l.GoTo(3); }, kBadIndex},
        ContainerFailureRow{"ListAddOtherClass",
                            [](TUnorderedList& l, TArray&) { l.Add(const_cast<TTestOther*>(&kOther)); },
                            kBadType},
        ContainerFailureRow{"ListAddNull", [](TUnorderedList& l, TArray&) { l.Add(nullptr); }, kBadType},
        ContainerFailureRow{"ListAppendOtherClass",
                            [](TUnorderedList& l, TArray&) { l.Append(const_cast<TTestOther*>(&kOther)); },
                            kBadType},
        ContainerFailureRow{"ListFindOtherClass", [](TUnorderedList& l, TArray&) { l.Find(&kOther); },
                            kBadType},
        ContainerFailureRow{"ListRemoveOtherClass", [](TUnorderedList& l, TArray&) { l.Remove(&kOther); },
                            kBadType},
        ContainerFailureRow{"ArrayAddOtherClass",
                            [](TUnorderedList&, TArray& a) { a.Add(const_cast<TTestOther*>(&kOther)); },
                            kBadType},
        ContainerFailureRow{"ArrayPutOtherClass",
                            [](TUnorderedList&, TArray& a) { a.Put(1, const_cast<TTestOther*>(&kOther)); },
                            kBadType},
        ContainerFailureRow{"ArrayFindOtherClass", [](TUnorderedList&, TArray& a) { a.Find(&kOther); },
                            kBadType},
        ContainerFailureRow{"ArrayIndexOfOtherClass", [](TUnorderedList&, TArray& a) { a.IndexOf(&kOther); },
                            kBadType},
        ContainerFailureRow{"RemoveOccurrenceZero",
                            [](TUnorderedList& l, TArray&) {
                                // Key 1 is in the list, so only the occurrence number can be the
                                // reason for the refusal.
                                const TTestItem probe(1);
                                l.Remove(&probe, 0);
                            },
                            "Invalid occurrence sought in TContainer"},
        ContainerFailureRow{"ArraySetCapacityBelowCount",
                            [](TUnorderedList&, TArray& a) { a.SetCapacity(1); },
                            "TArray new size is too small"}),
    [](const testing::TestParamInfo<ContainerFailureRow>& info) { return std::string(info.param.name); });

TEST_F(ContainerTest, SubclassItemsPassTheClassCheck)
{
    TUnorderedList list(&TTestItem::StaticClass(), &CompareTestItems);
    list.Add(new TTestSubItem(1));
    EXPECT_EQ(list.Count(), 1);
    // The check works one way only: a subclass item fits a base class list, but a base item does
    // not fit a subclass list. It applies even to a probe and to an empty list, where Find could
    // simply have answered false.
    TUnorderedList subOnly(&TTestSubItem::StaticClass(), &CompareTestItems);
    const TTestItem base(1);
    EXPECT_THROW(subOnly.Find(&base), EInvalidObjectType);
}

TEST_F(ContainerTest, StringComboFreesItsObjectOnlyWhenItOwnsIt)
{
    auto kept = std::make_unique<TTestItem>(1);
    {
        TStringCombo owning("a", new TTestItem(2));
        // The third argument turns ownership off, so kept stays with its unique_ptr.
        TStringCombo borrowing("b", kept.get(), false);
        owning.SetObj(new TTestItem(3)); // the old one goes
        // The two left are kept and the new item 3; item 2 was freed when it was replaced.
        EXPECT_EQ(TTestItem::s_live, 2);
    }
    EXPECT_EQ(TTestItem::s_live, 1);
    const TStringCombo upper("ABC");
    const TStringCombo lower("abc");
    EXPECT_EQ(CompareStringComboNoCase(&upper, &lower), TCompareResult::Equal);
    EXPECT_NE(CompareStringCombo(&upper, &lower), TCompareResult::Equal);
}

TEST(StorageErrors, CarryTheirExactTexts)
{
    // The texts are copied into std::string at once, because what() points into exception objects
    // that are temporaries here.
    const std::pair<std::string, std::string> cases[] = {
        {EInvalidObjectType().what(), "Invalid object type in TContainer"},
        {EContainerIsEmpty().what(), "TContainer is empty"},
        {EContainerIsFull().what(), "TContainer is full"},
        {EInvalidIndex().what(), "Invalid index in TContainer"},
        {ENewArraySizeTooSmall().what(), "TArray new size is too small"},
        {EArrayNotSorted().what(), "TArray is not sorted"},
        {EInvalidOccurrenceSought().what(), "Invalid occurrence sought in TContainer"},
        {EInvalidArrayCapacity().what(), "Invalid array capacity in TArray"},
        {EClassNotRegistered().what(), "Class not registered"},
        {ECompareFuncNotRegistered().what(), "Compare function not registered"},
        {EClassVersionNotRegistered().what(), "Class version not registered"},
        {EDuplicateCompareFunc().what(), "Duplicate compare function"},
        {EDuplicateRegisteredClass().what(), "Duplicate registered class"},
        {EReadError(EReadError::Kind::InvalidStreamFormat).what(), "Invalid stream format"},
        {EReadError(EReadError::Kind::InvalidPropertyValue).what(), "Invalid property value"},
        {EReadError(EReadError::Kind::StreamReadError).what(), "Stream read error"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

} // namespace
