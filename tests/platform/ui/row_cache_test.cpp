/*
 * Exercises a sparse cache of values keyed by row number, which reports its rows as runs of
 * neighbours. A run is a half-open pair: {3, 6} means rows 3, 4 and 5. insert() and erase() move
 * the later rows by one, while forget() drops a value and moves nothing. The runs must stay sorted
 * and joined after each change, and the tests compare them whole.
 */
#include "platform/ui/row_cache.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Runs = std::vector<std::pair<std::size_t, std::size_t>>;

// Every cached row holds its own original position as text, so a shift shows in the values.
ui::RowCache<std::string> cacheWith(const std::vector<std::size_t>& rows)
{
    ui::RowCache<std::string> cache;
    for (std::size_t r : rows)
        cache.set(r, std::to_string(r));
    return cache;
}

TEST(RowCache, NeighbouringRowsJoinOneRunInAnyOrder)
{
    auto cache = cacheWith({5, 3, 4, 10, 9});
    EXPECT_EQ(cache.runs(), (Runs{{3, 6}, {9, 11}}));
    // 7 has no cached neighbour yet, 8 links it to the run starting at 9, and 6 closes the gap to
    // 5. That leaves rows 3 to 10, eight in all, in one run.
    cache.set(7, "7");
    cache.set(8, "8");
    cache.set(6, "6");
    EXPECT_EQ(cache.runs(), (Runs{{3, 11}}));
    EXPECT_EQ(cache.cachedCount(), 8u);
    EXPECT_EQ(*cache.find(9), "9");
    EXPECT_EQ(cache.find(2), nullptr);
    EXPECT_EQ(cache.find(11), nullptr);
}

TEST(RowCache, SetReplacesWithoutGrowing)
{
    auto cache = cacheWith({1, 2});
    cache.set(2, "two");
    EXPECT_EQ(*cache.find(2), "two");
    EXPECT_EQ(cache.cachedCount(), 2u);
}

struct EditCase
{
    const char* name;
    std::vector<std::size_t> cached;
    bool insert; // else erase
    std::size_t at;
    Runs runs;
    // Row numbers after the edit, with the text expected there. {3, "4"} says that the value once
    // at row 4 is now at row 3.
    std::vector<std::pair<std::size_t, std::string>> values;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class RowCacheEdit : public testing::TestWithParam<EditCase>
{
};

TEST_P(RowCacheEdit, LaterRowsMoveAndRunsStayJoined)
{
    const EditCase& c = GetParam();
    auto cache = cacheWith(c.cached);
    if (c.insert)
        cache.insert(c.at, "new");
    else
        cache.erase(c.at);
    EXPECT_EQ(cache.runs(), c.runs);
    for (const auto& [row, value] : c.values) {
        ASSERT_NE(cache.find(row), nullptr) << row;
        EXPECT_EQ(*cache.find(row), value) << row;
    }
}

// Erasing row 3 of 2 to 5 brings 4 and 5 down to 3 and 4, giving the one run {2, 5}. Erasing an
// uncached row shifts as well: with 1, 2, 4 and 5 cached, erasing 3 closes the hole. The lambda
// makes each name part of the test's name, so names must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowCacheEdit,
    testing::Values(
        EditCase{"EraseInsideRunSplitsAndRejoins", {2, 3, 4, 5}, false, 3, {{2, 5}}, {{2, "2"}, {3, "4"}, {4, "5"}}},
        EditCase{"EraseFirstOfRun", {2, 3, 4}, false, 2, {{2, 4}}, {{2, "3"}, {3, "4"}}},
        EditCase{"EraseLastOfRun", {2, 3, 4, 8}, false, 4, {{2, 4}, {7, 8}}, {{3, "3"}, {7, "8"}}},
        EditCase{"EraseOnlyRow", {2, 8}, false, 2, {{7, 8}}, {{7, "8"}}},
        EditCase{"EraseUncachedRowJoinsNeighbours", {1, 2, 4, 5}, false, 3, {{1, 5}}, {{3, "4"}, {4, "5"}}},
        EditCase{"EraseAfterEverything", {1, 2}, false, 9, {{1, 3}}, {{1, "1"}}},
        EditCase{"InsertInsideRun", {1, 2, 3}, true, 2, {{1, 5}}, {{1, "1"}, {2, "new"}, {3, "2"}, {4, "3"}}},
        EditCase{"InsertBeforeEverything", {4, 5}, true, 0, {{0, 1}, {5, 7}}, {{0, "new"}, {5, "4"}, {6, "5"}}},
        EditCase{"InsertAtEndOfRunJoins", {1, 2}, true, 3, {{1, 4}}, {{3, "new"}}}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(RowCache, ForgetLeavesAHole)
{
    auto cache = cacheWith({1, 2, 3, 4});
    cache.forget(2);
    EXPECT_EQ(cache.runs(), (Runs{{1, 2}, {3, 5}}));
    EXPECT_EQ(*cache.find(3), "3"); // nothing moved
    // Row 1 was a run of its own, which disappears; row 4 was the end of a run, which gets
    // shorter.
    cache.forget(1);
    cache.forget(4);
    EXPECT_EQ(cache.runs(), (Runs{{3, 4}}));
}

TEST(RowCache, TruncateDropsTheTail)
{
    auto cache = cacheWith({1, 2, 3, 7, 8});
    // The argument is the number of rows kept, so row 2 itself goes and the first run is cut
    // inside.
    cache.truncate(2);
    EXPECT_EQ(cache.runs(), (Runs{{1, 2}}));
}

TEST(RowCache, NearestAndFirstMissing)
{
    const auto cache = cacheWith({10, 11, 12, 40});
    EXPECT_EQ(cache.nearestCached(11), 11u);
    EXPECT_EQ(cache.nearestCached(0), 10u);
    // 20 is 8 rows from 12 and 20 from 40, so 12 wins; 30 is 18 from 12 and 10 from 40, so 40
    // does.
    EXPECT_EQ(cache.nearestCached(20), 12u);
    EXPECT_EQ(cache.nearestCached(30), 40u);
    EXPECT_EQ(cache.nearestCached(99), 40u);
    EXPECT_EQ(ui::RowCache<int>().nearestCached(3), std::nullopt);

    // The end is excluded: 10 to 12 are all cached, and only a range reaching 14 takes in the
    // missing 13. An empty range misses nothing.
    EXPECT_EQ(cache.firstMissing(10, 13), std::nullopt);
    EXPECT_EQ(cache.firstMissing(10, 14), 13u);
    EXPECT_EQ(cache.firstMissing(5, 12), 5u);
    EXPECT_EQ(cache.firstMissing(0, 0), std::nullopt);
}

} // namespace
