/*
 * Exercises the Table cursor against a real database: walking, searching, ranges, master links,
 * editing, hooks, bookmarks and typed access. TableTest creates one report table and opens a
 * cursor on it, and most tests fill it through add() and read it back through walk() or field().
 * Three parameterized groups go deeper: index order with blank keys, a walk while rows are written
 * around it, and opening one cursor like another. Many checks depend on where the preceding call
 * left the cursor, so the order of the statements within a test matters. Where stored data is the
 * point, a second cursor or refresh() reads it back.
 */
#include "platform/db/table.h"

#include "platform/db/errors.h"
#include "tests/platform/db/db_fixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace db {
namespace {

using testing::alpha;
using testing::field;
using testing::primaryKey;

const QString kPollId = QStringLiteral("Poll Id");
const QString kTableCode = QStringLiteral("Code");
// Names the secondary index in reportTable() as well as the field, so the same constant is passed
// to setIndexName() and to setValue().
const QString kName = QStringLiteral("Name");
const QString kAmount = QStringLiteral("Amount");
const QString kObject = QStringLiteral("Object");

// A report table as the report classes declare them: "Poll Id" leads the primary index.
TableDef reportTable()
{
    // The order of the fields matters: the tests of fieldIndex() and of the typed setters count on
    // "Poll Id" at 0, "Name" at 2 and "Amount" at 3. The sizes 8 and 10 matter to the test that
    // cuts text.
    return TableDef{QStringLiteral("tEcrRptSharp750Plu"),
                    {field(kPollId, FieldKind::LongInt), alpha(kTableCode, 8), alpha(kName, 10),
                     field(kAmount, FieldKind::Money), field(kObject, FieldKind::Binary)},
                    {primaryKey({kPollId, kTableCode}),
                     IndexDef{kName, {kName}, false, false, true, false}}};
}

class TableTest : public testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        database().createTable(reportTable());
        // Opened in capitals and with a .DB ending, while the table was created as
        // "tEcrRptSharp750Plu". Every test of this fixture therefore relies on both being accepted
        // as the same table.
        m_table = std::make_unique<Table>(database(), QStringLiteral("TECRRPTSHARP750PLU.DB"));
        m_table->open();
    }

    Table& table() { return *m_table; }

    // Appends and posts one row and leaves the cursor on it. Without a name the field is stored
    // blank, whereas the amount is always written, so its default is 0 and not blank. A second row
    // with the same poll and code would make post() throw DuplicateKey.
    void add(int poll, const QString& code, const QVariant& name = {}, double amount = 0)
    {
        table().append();
        table().setValue(kPollId, poll);
        table().setValue(kTableCode, code);
        table().setValue(kName, name);
        table().setValue(kAmount, amount);
        table().post();
    }

    // The codes from the cursor's position to the end (or start, going back).
    QStringList walk(bool forward = true)
    {
        QStringList codes;
        // The loop below reads before it moves, so without this check an empty table would yield
        // one empty code.
        if (table().isEmpty())
            return codes;
        // Includes the row the cursor starts on. next() and prior() return false at the end and
        // leave the cursor on the last row reached, so a second walk() in the same direction would
        // give just that row; callers go to first() or last() in between.
        do {
            codes << table().field(kTableCode).asString();
        } while (forward ? table().next() : table().prior());
        return codes;
    }

    std::unique_ptr<Table> m_table;
};

TEST_F(TableTest, WalksThePrimaryIndexBothWays)
{
    // Written out of key order. Sorted by poll and then code, the rows are (1, C), (1, Z), (2, A),
    // (2, B), which gives the C, Z, A, B expected below.
    add(2, QStringLiteral("B"));
    add(1, QStringLiteral("Z"));
    add(2, QStringLiteral("A"));
    add(1, QStringLiteral("C"));

    ASSERT_TRUE(table().first());
    EXPECT_TRUE(table().isBof());
    EXPECT_EQ(walk(), (QStringList{"C", "Z", "A", "B"}));
    EXPECT_TRUE(table().isEof());
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("B")) << "the cursor stays on the last row";

    ASSERT_TRUE(table().last());
    EXPECT_EQ(walk(false), (QStringList{"B", "A", "Z", "C"}));
    EXPECT_TRUE(table().isBof());
    EXPECT_EQ(table().recordCount(), 4);
}

TEST_F(TableTest, EmptyTableIsAtBothEnds)
{
    // With no row to stand on, moves report false and a field reads as null, but deleting is an
    // error and not a silent no-op.
    EXPECT_TRUE(table().isEmpty());
    EXPECT_FALSE(table().first());
    EXPECT_TRUE(table().isEof());
    EXPECT_TRUE(table().isBof());
    EXPECT_FALSE(table().next());
    EXPECT_TRUE(table().field(kTableCode).isNull());
    EXPECT_THROW(table().deleteRecord(), InvalidState);
}

// Blank keys sort before every value. The walk through an index must meet every row once, in
// the same order both ways, however the blanks fall, and whatever length the walk announced. A
// unique index holds each whole key once, but any number of keys with a blank.
struct BlankKeyCase
{
    const char* name;
    bool descending;
    bool caseInsensitive;
    // Has a default so that the cases for indexes that aren't unique can leave it out.
    bool unique = false;
};

// Adds the parameter through WithParamInterface because DatabaseTest is already a test fixture;
// TestWithParam would bring in a second one.
class BlankKeyWalk : public testing::DatabaseTest, public ::testing::WithParamInterface<BlankKeyCase>
{
};

// Writes rows with each mix of blank and filled key fields, works out their order independently in
// keyLess, and then compares four ways of walking with it: plain steps, steps with an announced
// length, and stretches of rows, each from both ends, along with the bookmarks handed out on the
// way.
TEST_P(BlankKeyWalk, MeetsEveryRowOnceInOrder)
{
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), id = QStringLiteral("Id");
    database().createTable(TableDef{
        QStringLiteral("Blank"),
        {field(id, FieldKind::LongInt), alpha(a, 4), field(b, FieldKind::Date)},
        {IndexDef{QStringLiteral("AB"), {a, b}, false, GetParam().unique, GetParam().caseInsensitive,
                  GetParam().descending}}});
    Table table(database(), QStringLiteral("Blank"));
    table.open();
    // The table is declared without a primary index, so the order under test has to be selected by
    // name.
    table.setIndexName(QStringLiteral("ab"));

    struct Row
    {
        // Numbers the rows in the order written, which identifies a row in the results and decides
        // between equal keys.
        int id;
        std::optional<QString> a;
        std::optional<QDate> b;
    };
    std::vector<Row> rows;
    const std::optional<QString> as[] = {std::nullopt, QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("y")};
    const std::optional<QDate> bs[] = {std::nullopt, QDate(2007, 1, 1), QDate(2008, 1, 1)};
    int next = 0;
    // The second round writes the same keys again, so that an index that isn't unique holds each
    // key twice: 2 rounds of 4 texts and 3 dates make 24 rows.
    for (int repeat = 0; repeat < 2; ++repeat) {
        for (const auto& av : as) {
            for (const auto& bv : bs) {
                // Leaves out what a unique index would refuse. In the first round that is "X" with
                // either date, since "x" and "X" are one key when case is ignored; in the second
                // it is every key without a blank. That leaves 10 + 6 = 16 rows, the same ones for
                // all unique cases, whether or not the index ignores case.
                const bool clashes = GetParam().unique && (repeat > 0 || (av && av->startsWith(u'X'))) && av && bv;
                if (clashes)
                    continue;
                // The increment happens here, so setValue() below writes the same number that the
                // expected row holds.
                rows.push_back({++next, av, bv});
                table.append();
                table.setValue(id, next);
                // An invalid QVariant stores a blank, which isn't the same as an empty default
                // left by chance: each key field is set explicitly.
                table.setValue(a, av ? QVariant(*av) : QVariant());
                table.setValue(b, bv ? QVariant(*bv) : QVariant());
                table.post();
            }
        }
    }
    // The expected order: blanks first, then values; case folded when the index ignores case;
    // all reversed for a descending index; equal keys in the order written.
    auto keyLess = [&](const Row& l, const Row& r) {
        auto cmpA = [&](const std::optional<QString>& x, const std::optional<QString>& y) {
            // A missing value counts as 0 and a present one as 1, so blank against "x" gives -1
            // and two blanks give 0. A tie here passes the decision on to the date.
            if (!x || !y)
                return int(bool(x)) - int(bool(y));
            return x->compare(*y, GetParam().caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        };
        int c = cmpA(l.a, r.a);
        // The dates count only when the texts are equal. When case is ignored, "x" and "X" tie, so
        // their rows mix and are ordered by date.
        if (c == 0)
            c = (!l.b || !r.b) ? int(bool(l.b)) - int(bool(r.b)) : (*l.b < *r.b ? -1 : (*l.b == *r.b ? 0 : 1));
        // Turns the key order round, blanks included, but not the comparison of ids below. In the
        // descending case the rows (y, 2008) have the ids 12 and 24 and come first, still as 12,
        // 24.
        if (GetParam().descending)
            c = -c;
        // Since ids are distinct, no two rows compare as equal, and std::sort gives one definite
        // order although it isn't stable.
        return c != 0 ? c < 0 : l.id < r.id;
    };
    std::sort(rows.begin(), rows.end(), keyLess);
    QList<int> expected;
    for (const Row& row : rows)
        expected << row.id;

    QList<int> forward;
    for (bool more = table.first(); more; more = table.next())
        forward << int(table.field(id).asInteger());
    EXPECT_EQ(forward, expected);

    QList<int> backward;
    // Rows are put in front, so a correct backward walk yields the same list as the forward one,
    // with rows of equal keys reversed as well.
    for (bool more = table.last(); more; more = table.prior())
        backward.prepend(int(table.field(id).asInteger()));
    EXPECT_EQ(backward, expected);

    // For 24 rows, an announcement of 1 or 5 falls short of the real walk and 24 matches it. The
    // number may only guide reading: the walk has to go on past it and lose or repeat nothing.
    for (const int steps : {1, 5, int(rows.size())}) {
        QList<int> announced;
        bool more = table.first();
        // Announced after the cursor has been placed on its first row and before the first step.
        table.expectWalk(steps);
        for (; more; more = table.next())
            announced << int(table.field(id).asInteger());
        EXPECT_EQ(announced, expected) << "forward, " << steps << " steps announced";
        announced.clear();
        more = table.last();
        table.expectWalk(steps);
        for (; more; more = table.prior())
            announced.prepend(int(table.field(id).asInteger()));
        EXPECT_EQ(announced, expected) << "backward, " << steps << " steps announced";
    }

    // Walked a stretch at a time, each stretch one read, from either end: every row once, in
    // order, with a bookmark that leads back to it; the stretch that reaches the end comes short.
    for (const int stretch : {1, 4, int(rows.size()), int(rows.size()) + 3}) {
        for (const bool forward : {true, false}) {
            QList<int> walked;
            int stretches = 0;
            // Runs once for each row passed. The bookmark is tried on a separate cursor, because
            // moving the walking one from inside its own walk would disturb the position being
            // tested. That other cursor selects no index, so the bookmark has to lead to the row
            // without the index it was taken in.
            const auto visit = [&](const Bookmark& mark, const std::vector<QVariant>& values) {
                walked << values[0].toInt();
                Table other(database(), QStringLiteral("Blank"));
                other.open();
                other.gotoBookmark(mark);
                EXPECT_EQ(other.field(id).asInteger(), walked.last());
            };
            // The first stretch starts at the chosen end and includes its first row; walk() then
            // carries on from the last row passed.
            int passed = table.walkFromEnd(forward, stretch, visit);
            // A full stretch doesn't tell whether more rows follow, so the walk ends only with one
            // that comes short, possibly with no row at all.
            while (passed == stretch) {
                ++stretches;
                EXPECT_EQ(table.field(id).asInteger(), walked.last()) << "stands on the last row passed";
                passed = table.walk(forward, stretch, visit);
            }
            EXPECT_TRUE(forward ? table.isEof() : table.isBof());
            // Brings a backward walk into the order of the expected list.
            if (!forward)
                std::reverse(walked.begin(), walked.end());
            EXPECT_EQ(walked, expected) << (forward ? "forward" : "backward") << ", stretches of " << stretch;
            // Counts full stretches only, hence the integer division: 24 rows in stretches of 4
            // give 6 and then one without rows, while a stretch of 27 comes short at once and
            // gives 0.
            EXPECT_EQ(stretches, int(rows.size()) / stretch);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Indexes, BlankKeyWalk,
                         ::testing::Values(BlankKeyCase{"Ascending", false, false},
                                           BlankKeyCase{"CaseInsensitive", false, true},
                                           BlankKeyCase{"Descending", true, false},
                                           BlankKeyCase{"Unique", false, false, true},
                                           BlankKeyCase{"UniqueCaseInsensitive", false, true, true},
                                           BlankKeyCase{"UniqueDescending", true, false, true}),
                         [](const ::testing::TestParamInfo<BlankKeyCase>& info) { return std::string(info.param.name); });

TEST_F(TableTest, SelectsIndexesByNameWithoutRegardToCase)
{
    add(1, QStringLiteral("A"), QStringLiteral("pear"));
    add(2, QStringLiteral("B"), QStringLiteral("Apple"));
    table().setIndexName(QStringLiteral("NAME"));
    EXPECT_EQ(table().indexName(), kName);
    table().first();
    // The order by name, Apple before pear. The primary index would give A, B, so this shows that
    // the index really changed.
    EXPECT_EQ(walk(), (QStringList{"B", "A"}));
    table().setIndexName({});
    // The primary index of this table was declared without a name, so an empty one is reported; a
    // primary index with a name of its own reports that instead.
    EXPECT_EQ(table().indexName(), QString());
    EXPECT_THROW(table().setIndexName(QStringLiteral("Nope")), IndexNotFound);
    // Chooses an index by the fields it is made of, again without regard to case.
    table().setIndexFieldNames({QStringLiteral("name")});
    EXPECT_EQ(table().indexName(), kName);
}

TEST_F(TableTest, FieldsAreFoundWithoutRegardToCaseAndAnEmptyNameFindsNone)
{
    EXPECT_EQ(table().fieldIndex(QStringLiteral("poll id")), 0);
    EXPECT_EQ(table().fieldIndex(kAmount), 3);
    EXPECT_EQ(table().fieldIndex(QString()), -1);
    EXPECT_EQ(table().fieldIndex(QStringLiteral("")), -1);
    EXPECT_EQ(table().fieldIndex(QStringLiteral("AMOUNT")), 3);
    // One letter short and one too many: neither a prefix nor a longer name may match.
    EXPECT_EQ(table().fieldIndex(QStringLiteral("Amoun")), -1);
    EXPECT_EQ(table().fieldIndex(QStringLiteral("Amounts")), -1);
    EXPECT_THROW(table().field(QString()), FieldNotFound);
}

TEST_F(TableTest, FieldNamesBeyondAsciiMatchAsTheirCaseFolds)
{
    // The first field begins with a capital A umlaut and is looked up with the small letter, which
    // folding of ASCII letters alone would miss.
    database().createTable(TableDef{QStringLiteral("Folds"),
                                    {alpha(QStringLiteral("\u00C4pfel"), 4), alpha(QStringLiteral("Kg"), 4),
                                     alpha(QStringLiteral("Wide"), 4)},
                                    {}});
    Table folds(database(), QStringLiteral("Folds"));
    folds.open();
    EXPECT_EQ(folds.fieldIndex(QStringLiteral("\u00E4PFEL")), 0);
    EXPECT_EQ(folds.fieldIndex(QStringLiteral("\u212Ag")), 1); // the Kelvin sign folds to "k"
    EXPECT_EQ(folds.fieldIndex(QStringLiteral("wIDE")), 2);
    // Differs from the first field only in case and a trailing space, and the space counts.
    EXPECT_EQ(folds.fieldIndex(QStringLiteral("\u00E4pfeL ")), -1);
}

TEST_F(TableTest, PrimaryIndexAnswersToItsOwnName)
{
    // Unlike the primary index of reportTable(), this one carries a name.
    TableDef machine{QStringLiteral("Machine"),
                     {alpha(QStringLiteral("MachineId"), 31), field(kObject, FieldKind::Binary)},
                     {IndexDef{QStringLiteral("MachineId"), {QStringLiteral("MachineId")}, true, true, false, false}}};
    database().createTable(machine);
    // This local cursor hides the fixture's table() for the rest of the test.
    Table table(database(), QStringLiteral("machine"));
    table.open();
    EXPECT_EQ(table.indexName(), QStringLiteral("MachineId"));
    table.setIndexName(QStringLiteral("MachineId"));
    table.setIndexName({});
    // An empty name still selects the primary index, but what is reported is the name that index
    // was declared with.
    EXPECT_EQ(table.indexName(), QStringLiteral("MachineId"));
}

TEST_F(TableTest, FindsKeysExactAndNearest)
{
    add(1, QStringLiteral("A"));
    add(1, QStringLiteral("C"));
    add(3, QStringLiteral("A"));
    table().first();

    EXPECT_TRUE(table().findKey({1, QStringLiteral("C")}));
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("C"));
    // (1, B) lies between two existing keys. An exact search must fail there, while the nearest
    // search further down goes on to (1, C).
    EXPECT_FALSE(table().findKey({1, QStringLiteral("B")}));
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("C")) << "a miss leaves the cursor";
    // A key may give only the leading fields of the index; here the poll alone is enough.
    EXPECT_TRUE(table().findKey({3}));
    EXPECT_EQ(table().field(kPollId).asInteger(), 3);

    EXPECT_TRUE(table().findNearest({1, QStringLiteral("B")}));
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("C"));
    // No row has poll 2, so the search stops at the first key after it, (3, A).
    EXPECT_TRUE(table().findNearest({2}));
    EXPECT_EQ(table().field(kPollId).asInteger(), 3);
    EXPECT_TRUE(table().findNearest({9}));
    EXPECT_EQ(table().field(kPollId).asInteger(), 3) << "past every key: the last row";
    // Three values for an index of two fields are refused, not cut down to fit.
    EXPECT_THROW(table().findKey({1, QStringLiteral("A"), 5}), InvalidValue);
}

TEST_F(TableTest, LooksUpOneFieldOfAKeyWithoutMovingTheCursor)
{
    add(1, QStringLiteral("A"), QStringLiteral("Apple"), 1.5);
    add(1, QStringLiteral("C"), {}, 2);
    add(3, QStringLiteral("A"), QStringLiteral("Avocado"));
    table().first();
    // lookUp() takes the position of the field, not its name.
    const int name = table().fieldIndex(kName);

    EXPECT_EQ(table().lookUp({3, QStringLiteral("A")}, name), QVariant(QStringLiteral("Avocado")));
    EXPECT_EQ(table().lookUp({1}, table().fieldIndex(kAmount)), QVariant(1.5))
        << "a key's leading field: its first row";
    // Two levels of absence have to be told apart: no value in the optional means that no row has
    // the key, while a null QVariant inside it means that the row exists and its field is blank.
    const std::optional<QVariant> blank = table().lookUp({1, QStringLiteral("C")}, name);
    ASSERT_TRUE(blank.has_value()) << "a row whose field is blank is found";
    EXPECT_TRUE(blank->isNull());
    EXPECT_FALSE(table().lookUp({2}, name).has_value());
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("A"));
    EXPECT_EQ(table().field(kPollId).asInteger(), 1) << "the cursor stays on the first row";

    // A lookup keeps to the range set on the cursor, though it leaves the cursor's position alone.
    table().setRange({1}, {1});
    EXPECT_FALSE(table().lookUp({3, QStringLiteral("A")}, name).has_value()) << "outside the range";
    table().cancelRange();
    // fieldCount() is one past the last valid position.
    EXPECT_THROW(table().lookUp({1}, table().fieldCount()), FieldNotFound);
    EXPECT_THROW(table().lookUp({1, QStringLiteral("A"), 5}, name), InvalidValue);
}

struct LocateCase
{
    const char* name;
    QString field;
    QVariant value;
    // Two flags: partial match first, then ignoring case. Empty braces leave both off.
    LocateOptions options;
    std::optional<QString> found; // the code found, none for a miss
};

class TableLocate : public TableTest, public ::testing::WithParamInterface<LocateCase>
{
};

TEST_P(TableLocate, FindsTheFirstMatchInIndexOrder)
{
    // All three rows matter to the cases: two names that begin alike but for case, and two
    // amounts, 12 and 125, that begin with the same digits.
    add(1, QStringLiteral("P1"), QStringLiteral("Apples"), 1.5);
    add(1, QStringLiteral("P2"), QStringLiteral("apricots"), 12.0);
    add(2, QStringLiteral("P3"), QStringLiteral("Pears"), 125.0);
    // Starts on P3, the last row. A match on P1 or P2 therefore shows that the search doesn't
    // merely run forward from the cursor, and a miss shows that the cursor stays on P3.
    table().last();
    const LocateCase& c = GetParam();
    EXPECT_EQ(table().locate({c.field}, {c.value}, c.options), c.found.has_value());
    EXPECT_EQ(table().field(kTableCode).asString(), c.found.value_or(QStringLiteral("P3")));
}

// Some cases have more than one candidate: "AP" without regard to case fits P1 and P2, and "12"
// fits the amounts 12 and 125, so the first in index order is expected. In "a%" the percent sign
// is ordinary text; as a wildcard it would have matched Apples.
INSTANTIATE_TEST_SUITE_P(
    Options, TableLocate,
    ::testing::Values(LocateCase{"Exact", kName, QStringLiteral("apricots"), {}, QStringLiteral("P2")},
                      LocateCase{"ExactIsCaseSensitive", kName, QStringLiteral("APPLES"), {}, std::nullopt},
                      LocateCase{"CaseInsensitive", kName, QStringLiteral("APPLES"), {false, true}, QStringLiteral("P1")},
                      LocateCase{"PartialIsCaseSensitive", kName, QStringLiteral("ap"), {true, false}, QStringLiteral("P2")},
                      LocateCase{"PartialCaseInsensitive", kName, QStringLiteral("AP"), {true, true}, QStringLiteral("P1")},
                      LocateCase{"PartialTakesLikeCharactersLiterally", kName, QStringLiteral("a%"), {true, true}, std::nullopt},
                      LocateCase{"PartialNumber", kAmount, QStringLiteral("12"), {true, false}, QStringLiteral("P2")},
                      LocateCase{"Number", kAmount, 125, {}, QStringLiteral("P3")},
                      LocateCase{"Miss", kTableCode, QStringLiteral("P9"), {}, std::nullopt}),
    [](const ::testing::TestParamInfo<LocateCase>& info) { return std::string(info.param.name); });

TEST_F(TableTest, RangeShowsOnePoll)
{
    for (int poll = 1; poll <= 3; ++poll) {
        for (const char* code : {"A", "B", "C"})
            add(poll, QString::fromLatin1(code));
    }
    // Bounds may give just the leading field, and both are inclusive: this covers every row of
    // poll 2.
    table().setRange({2}, {2});
    EXPECT_EQ(table().recordCount(), 3);
    // No first() is needed, as setRange() already puts the cursor on a row inside the range.
    EXPECT_EQ(table().field(kPollId).asInteger(), 2);
    EXPECT_EQ(walk(), (QStringList{"A", "B", "C"}));
    table().last();
    EXPECT_EQ(walk(false), (QStringList{"C", "B", "A"}));
    EXPECT_FALSE(table().findKey({3, QStringLiteral("A")})) << "outside the range";

    // The bounds are compared as whole keys and not field by field, so the range runs across
    // polls: (1, B), (1, C), (2, A).
    table().setRange({1, QStringLiteral("B")}, {2, QStringLiteral("A")});
    EXPECT_EQ(table().recordCount(), 3);
    table().cancelRange();
    EXPECT_EQ(table().recordCount(), 9);
}

// A whole table read in one go: the rows of the current index and range, in order, with only the
// fields asked for, and the cursor left where it stood.
TEST_F(TableTest, ReadsEveryRowOfTheIndexAndRangeInOneGo)
{
    add(2, QStringLiteral("B"), QStringLiteral("pears"), 2.5);
    add(1, QStringLiteral("Z"), QStringLiteral("apples"), 1);
    add(2, QStringLiteral("A"), {}, 3);
    add(3, QStringLiteral("C"), QStringLiteral("figs"), 4);
    // Places the cursor on a known row, so that the check after the read can tell whether it
    // moved.
    ASSERT_TRUE(table().findKey({1, QStringLiteral("Z")}));

    const auto read = [&](const QStringList& fields) {
        std::vector<std::vector<QVariant>> rows;
        table().forEachRow(fields, [&](const std::vector<QVariant>& row) { rows.push_back(row); });
        return rows;
    };
    // Asks for the fields in another order than the table declares them; each row's values come in
    // the order asked for.
    const std::vector<std::vector<QVariant>> all = read({kName, kTableCode});
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], (std::vector<QVariant>{QStringLiteral("apples"), QStringLiteral("Z")}));
    EXPECT_TRUE(all[1][0].isNull()) << "a blank field stays blank";
    EXPECT_EQ(all[3][1], QStringLiteral("C"));
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("Z")) << "the cursor stays";

    table().setRange({2}, {2});
    const std::vector<std::vector<QVariant>> poll2 = read({kAmount});
    ASSERT_EQ(poll2.size(), 2u);
    // Amount 3 belongs to (2, A) and 2.5 to (2, B), so the rows come in key order and not in the
    // order they were added.
    EXPECT_EQ(poll2[0][0].toDouble(), 3.0);
    EXPECT_EQ(poll2[1][0].toDouble(), 2.5);
    table().cancelRange();

    table().setIndexName(kName);
    // By name the rows are blank, apples, figs, pears, so the last one is B; by the primary index
    // it would be C.
    EXPECT_EQ(read({kTableCode}).back()[0], QStringLiteral("B")) << "the current index's order";
    EXPECT_THROW(read({QStringLiteral("No Such Field")}), FieldNotFound);

    // With each row's bookmark, which brings the cursor back to that row.
    std::vector<std::pair<Bookmark, QString>> marked;
    // Still reads in the order of the name index. The bookmarks are kept and used only after the
    // read is over, in the loop below.
    table().forEachBookmarkedRow({kTableCode}, [&](const Bookmark& mark, const std::vector<QVariant>& row) {
        marked.emplace_back(mark, row[0].toString());
    });
    ASSERT_EQ(marked.size(), 4u);
    for (const auto& [mark, code] : marked) {
        table().gotoBookmark(mark);
        EXPECT_EQ(table().field(kTableCode).asString(), code);
    }
}

TEST_F(TableTest, DetailFollowsItsMaster)
{
    // The AutoInc field numbers the two master rows 1 and 2, which the detail rows added below
    // refer to.
    const TableDef polls{QStringLiteral("AllPolls"),
                         {field(kPollId, FieldKind::AutoInc), alpha(QStringLiteral("EcrRptClass"), 32)},
                         {primaryKey({kPollId, QStringLiteral("EcrRptClass")})}};
    database().createTable(polls);
    Table master(database(), QStringLiteral("AllPolls"));
    master.open();
    for (int i = 0; i < 2; ++i) {
        master.append();
        master.setValue(QStringLiteral("EcrRptClass"), QStringLiteral("tEcrRptSharp750Plu"));
        master.post();
    }
    add(1, QStringLiteral("A"));
    add(2, QStringLiteral("B"));
    add(2, QStringLiteral("C"));
    // Selects an index that doesn't begin with "Poll Id", so that linking has to switch to one
    // that does.
    table().setIndexName(kName);

    table().setMasterLink(master, {kPollId}, {kPollId});
    EXPECT_EQ(table().indexName(), QString()) << "an index that starts with the link field";
    master.first();
    // The detail cursor isn't moved here: moving the master alone brings it to the rows of poll 1.
    EXPECT_EQ(walk(), QStringList{"A"});
    master.next();
    table().first();
    EXPECT_EQ(walk(), (QStringList{"B", "C"}));

    // Only the code is set on this row; the link fills in the poll, which is also what puts the
    // row among the three counted below.
    table().append();
    EXPECT_EQ(table().field(kPollId).asInteger(), 2) << "a new detail row takes the master's key";
    table().setValue(kTableCode, QStringLiteral("D"));
    table().post();
    EXPECT_EQ(table().recordCount(), 3);

    // Deleting a master's rows with its detail's, as the poll index deletes a poll.
    master.hooks().beforeDelete = [this](Table&) {
        // Runs while the master still stands on poll 2, so the detail still shows that poll's
        // rows. Each deletion makes the table one row shorter until the linked set is empty; the
        // rows of poll 1 are out of reach.
        while (!table().isEmpty())
            table().deleteRecord();
    };
    master.deleteRecord();
    EXPECT_EQ(master.recordCount(), 1);
    table().clearMasterLink();
    // With the link gone the whole table shows again, and only (1, A) of poll 1 is left.
    EXPECT_EQ(table().recordCount(), 1);
}

TEST_F(TableTest, DuplicateKeyIsItsOwnErrorAndKeepsTheRow)
{
    add(1, QStringLiteral("A"), QStringLiteral("first"));
    table().append();
    table().setValue(kPollId, 1);
    table().setValue(kTableCode, QStringLiteral("A"));
    // Caught by hand because the message is checked too. It names the table as it was created, not
    // as the fixture spelled it on opening.
    try {
        table().post();
        FAIL() << "no error";
    } catch (const DuplicateKey& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Key violation.\nTable: tEcrRptSharp750Plu"));
    }
    // A failed post() keeps the new row open with its values, so changing the code is enough to
    // post it as (1, B).
    EXPECT_EQ(table().state(), RowState::Insert);
    table().setValue(kTableCode, QStringLiteral("B"));
    table().post();
    EXPECT_EQ(table().recordCount(), 2);

    // The same clash from an edit: renaming (1, B) to (1, A) is refused, and cancel() brings the
    // stored code back.
    table().findKey({1, QStringLiteral("B")});
    table().edit();
    table().setValue(kTableCode, QStringLiteral("A"));
    EXPECT_THROW(table().post(), DuplicateKey);
    table().cancel();
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("B"));
}

TEST_F(TableTest, AlphaTextEndsAtZeroAndIsCutToSize)
{
    table().append();
    table().setValue(kPollId, 1);
    // The length is given explicitly, since a conversion up to the first zero would cut the text
    // before the table saw it.
    table().setValue(kTableCode, QString::fromUtf16(u"AB\0CD", 5));
    table().setValue(kName, QStringLiteral("0123456789ABC"));
    table().post();
    // Reads the row again, so the checks see what was stored and not what was set.
    table().refresh();
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("AB"));
    EXPECT_EQ(table().field(kName).asString(), QStringLiteral("0123456789"));
}

TEST_F(TableTest, BlobsKeepEveryByte)
{
    QByteArray object;
    // 70000 bytes are more than a 16-bit length can count. The values run from 0 to 250, zero
    // bytes included, and a cycle of 251 doesn't line up with blocks whose size is a power of two,
    // so a lost or repeated block would show.
    for (int i = 0; i < 70000; ++i)
        object.append(char(i % 251));
    add(1, QStringLiteral("A"));
    table().edit();
    table().field(kObject).setValue(object);
    table().post();
    // A fresh cursor, so that the bytes come from the table and not from the row just written.
    Table other(database(), reportTable().name);
    other.open();
    EXPECT_EQ(other.field(kObject).asBytes(), object);
}

TEST_F(TableTest, AutoIncNumbersRowsAndNeverRepeats)
{
    const TableDef polls{QStringLiteral("AllPolls"),
                         {field(kPollId, FieldKind::AutoInc), alpha(QStringLiteral("EcrRptClass"), 32)},
                         {primaryKey({kPollId, QStringLiteral("EcrRptClass")})}};
    database().createTable(polls);
    Table t(database(), QStringLiteral("AllPolls"));
    t.open();
    for (int i = 0; i < 3; ++i) {
        t.append();
        t.setValue(QStringLiteral("EcrRptClass"), QStringLiteral("X"));
        t.post();
        EXPECT_EQ(t.field(kPollId).asInteger(), i + 1);
    }
    t.last();
    // Removes number 3, the highest. The next row must get 4, so the number can't be derived from
    // the rows still present.
    t.deleteRecord();
    t.append();
    t.setValue(QStringLiteral("EcrRptClass"), QStringLiteral("X"));
    t.post();
    EXPECT_EQ(t.field(kPollId).asInteger(), 4);
}

TEST_F(TableTest, AutoIncInsideATransactionCountsOnAndIsStoredAtCommit)
{
    const TableDef polls{QStringLiteral("AllPolls"),
                         {field(kPollId, FieldKind::AutoInc), alpha(QStringLiteral("EcrRptClass"), 32)},
                         {primaryKey({kPollId, QStringLiteral("EcrRptClass")})}};
    database().createTable(polls);
    Table t(database(), QStringLiteral("AllPolls"));
    t.open();
    Table other(database(), QStringLiteral("allpolls"));
    other.open();
    // Hides the fixture's add(). Without a number the key field is left alone for the table to
    // fill in, and the number the row ended up with is returned.
    auto add = [](Table& table, const QVariant& number = {}) {
        table.append();
        if (!number.isNull())
            table.setValue(kPollId, number);
        table.setValue(QStringLiteral("EcrRptClass"), QStringLiteral("X"));
        table.post();
        return table.field(kPollId).asInteger();
    };
    {
        Transaction transaction(database());
        EXPECT_EQ(add(t), 1);
        EXPECT_EQ(add(other), 2) << "every handle of the table counts on from the same number";
        // An explicit number moves the count forward as well: after 10 comes 11, not 3.
        EXPECT_EQ(add(t, 10), 10);
        EXPECT_EQ(add(t), 11) << "a row with a number of its own is passed";
        transaction.commit();
    }
    // The last row is number 11, so the 12 that follows can't come from the highest row left,
    // which is 10.
    t.last();
    t.deleteRecord();
    EXPECT_EQ(add(t), 12) << "the number stored at commit never goes back";
    {
        // Ends without commit(), which undoes rows 13 and 14 together with the counting.
        Transaction transaction(database());
        EXPECT_EQ(add(t), 13);
        EXPECT_EQ(add(t), 14);
    }
    EXPECT_EQ(add(other), 13) << "a rolled-back transaction gives its numbers back with its rows";
}

TEST_F(TableTest, EditKeepsTheRowWhenItsKeyMoves)
{
    add(1, QStringLiteral("A"));
    add(2, QStringLiteral("B"));
    table().first();
    table().edit();
    // Moves the row from the front to behind (2, B). The cursor follows it to its new place, which
    // is why next() finds nothing and prior() finds B.
    table().setValue(kPollId, 5);
    table().post();
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("A"));
    EXPECT_FALSE(table().next());
    EXPECT_TRUE(table().prior());
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("B"));
}

// A long walk reads rows ahead of the cursor. Whatever is written while it goes (by the walking
// cursor, by another cursor, by another connection to the file, or taken back by a rollback), each
// step shows the next row as the table holds it then.
class WalkWhileWriting;

// The atRow function makes the changes, and the remaining fields tell how they alter the list of
// codes the walk should show. Left empty, they mean that all rows are expected as set up.
struct WalkCase
{
    const char* name;
    bool forward;
    // Runs with the walking cursor on each row it reaches (its code given).
    std::function<void(WalkWhileWriting&, const QString&)> atRow;
    QStringList gone = {}; // rows removed ahead of the walk
    QString added = {};    // a row added ahead of the walk, after `addedAfter` in key order
    QString addedAfter = {};
    QString lastSeen = {}; // the walk ends here
};

QString rowCode(int i)
{
    // Padding to three digits makes text order equal number order: 7 becomes R007. A code such as
    // R0255 sorts between R025 and R026, which is how the cases add a row in the middle.
    return QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
}

// The cases are functions outside the class, so the members they need are made public here.
class WalkWhileWriting : public TableTest, public ::testing::WithParamInterface<WalkCase>
{
public:
    static constexpr int kRows = 100;
    using TableTest::table;
    using DatabaseTest::database;
    using DatabaseTest::folder;

    void SetUp() override
    {
        TableTest::SetUp();
        // Fills the table in one transaction. It has to be committed before the tests start,
        // because some cases write through another connection or start a transaction of their own.
        Transaction transaction(database());
        for (int i = 0; i < kRows; ++i)
            add(1, rowCode(i), {}, i);
        transaction.commit();
        // A second cursor on the same Database, so its writes go through the walking cursor's own
        // connection.
        m_other = std::make_unique<Table>(database(), reportTable().name);
        m_other->open();
    }

    Table& other() { return *m_other; }
    void removeRow(Table& cursor, const QString& code)
    {
        // A failed assertion leaves only this helper; it marks the test as failed, but the walk
        // goes on.
        ASSERT_TRUE(cursor.findKey({1, code}));
        cursor.deleteRecord();
    }
    void addRow(Table& cursor, const QString& code)
    {
        cursor.append();
        cursor.setValue(kPollId, 1);
        cursor.setValue(kTableCode, code);
        cursor.post();
    }

    // Kept here so that a case can start a transaction on one row and end it on a later one.
    // Resetting it without commit() rolls back.
    std::optional<Transaction> transaction;

private:
    std::unique_ptr<Table> m_other;
};

TEST_P(WalkWhileWriting, ShowsEachRowAsItStands)
{
    const WalkCase& c = GetParam();
    QStringList expected;
    // Builds the expected codes in ascending order, whatever the direction: leaves out the removed
    // rows and puts the added one after its neighbour.
    for (int i = 0; i < kRows; ++i) {
        if (!c.gone.contains(rowCode(i)))
            expected << rowCode(i);
        if (rowCode(i) == c.addedAfter)
            expected << c.added;
    }
    if (!c.lastSeen.isEmpty())
        expected = expected.mid(0, expected.indexOf(c.lastSeen) + 1);
    if (!c.forward)
        std::reverse(expected.begin(), expected.end());

    QStringList seen;
    for (bool more = c.forward ? table().first() : table().last(); more;
         more = c.forward ? table().next() : table().prior()) {
        // Read before atRow runs, as the case may change the code of this very row.
        const QString code = table().field(kTableCode).asString();
        seen << code;
        c.atRow(*this, code);
    }
    EXPECT_EQ(seen, expected);
}

// Another connection deletes R030 and adds R0255.
void writeElsewhere(WalkWhileWriting& w)
{
    // A second Database on the same folder is a separate connection. It is closed on return,
    // before the walk takes its next step.
    Database elsewhere(w.folder());
    Table cursor(elsewhere, reportTable().name);
    cursor.open();
    w.removeRow(cursor, rowCode(30));
    w.addRow(cursor, QStringLiteral("R0255"));
}

const WalkCase kWalkCases[] = {
    {"OwnEditOfEveryRow", true,
     [](WalkWhileWriting& w, const QString&) {
         // Each row is written just before the cursor leaves it, and the walk must still meet all
         // 100 rows once.
         w.table().edit();
         w.table().setValue(kName, QStringLiteral("seen"));
         w.table().post();
     }},
    {"OwnEditMovesTheRowToTheEnd", true,
     [](WalkWhileWriting& w, const QString& code) {
         if (code != rowCode(20))
             return;
         w.table().edit();
         // "Z" sorts after every R code, so the edited row becomes the last one and the cursor
         // goes with it. The next step finds no row, and the walk ends after R020.
         w.table().setValue(kTableCode, QStringLiteral("Z"));
         w.table().post();
     },
     {}, {}, {}, QStringLiteral("R020")},
    {"OtherCursorWritesAhead", true,
     [](WalkWhileWriting& w, const QString& code) {
         if (code != rowCode(20))
             return;
         w.removeRow(w.other(), rowCode(30));
         w.addRow(w.other(), QStringLiteral("R0255"));
     },
     {QStringLiteral("R030")}, QStringLiteral("R0255"), QStringLiteral("R025")},
    {"OtherCursorWritesAheadGoingBack", false,
     [](WalkWhileWriting& w, const QString& code) {
         if (code != rowCode(79))
             return;
         // The walk goes down from R099, so on R079 both R070 and R0655 still lie ahead. In key
         // order the new row follows R065, so the walk meets it just before that row.
         w.removeRow(w.other(), rowCode(70));
         w.addRow(w.other(), QStringLiteral("R0655"));
     },
     {QStringLiteral("R070")}, QStringLiteral("R0655"), QStringLiteral("R065")},
    {"OtherConnectionWritesAhead", true,
     [](WalkWhileWriting& w, const QString& code) {
         if (code != rowCode(20))
             return;
         writeElsewhere(w);
     },
     {QStringLiteral("R030")}, QStringLiteral("R0255"), QStringLiteral("R025")},
    // The rows after R016 are read inside a transaction of the walking connection, which no
    // other connection can write into; once it has ended, another connection's write is seen.
    {"OtherConnectionWritesAfterATransaction", true,
     [](WalkWhileWriting& w, const QString& code) {
         if (code == rowCode(10)) {
             // Starts the transaction in the middle of the walk; it stays open over the following
             // steps until the walk reaches R018.
             w.transaction.emplace(w.database());
         } else if (code == rowCode(18)) {
             w.transaction->commit();
             w.transaction.reset();
         } else if (code == rowCode(20)) {
             // Two rows after the commit, so the other connection is free to write. R030 and the
             // place of R0255 are still ahead.
             writeElsewhere(w);
         }
     },
     {QStringLiteral("R030")}, QStringLiteral("R0255"), QStringLiteral("R025")},
    // The rows after R021 are read while R030 is deleted; the rollback brings it back.
    {"RollbackBringsBackARowAhead", true,
     [](WalkWhileWriting& w, const QString& code) {
         if (code == rowCode(20)) {
             w.transaction.emplace(w.database());
             // The deletion runs on the walking cursor's connection, inside the open transaction.
             // The case lists no missing rows, because the rollback on R021 must make the walk
             // show R030 again.
             w.removeRow(w.other(), rowCode(30));
         } else if (code == rowCode(21)) {
             w.transaction.reset();
         }
     }},
};

INSTANTIATE_TEST_SUITE_P(Writes, WalkWhileWriting, ::testing::ValuesIn(kWalkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST_F(TableTest, EditWritesOnlyTheFieldsItSet)
{
    add(1, QStringLiteral("A"), QStringLiteral("first"), 1);
    // Opens on the first row, which is the same one that table() edits below.
    Table other(database(), reportTable().name);
    other.open();
    table().first();
    table().edit();
    table().setValue(kName, QStringLiteral("second"));
    // Edits and posts the same row while the first cursor's edit is still open. If that edit then
    // wrote the whole row, the amount would go back from 2 to 1.
    other.edit();
    other.setValue(kAmount, 2);
    other.post();
    table().post();
    table().refresh();
    EXPECT_EQ(table().field(kName).asString(), QStringLiteral("second"));
    EXPECT_EQ(table().field(kAmount).asFloat(), 2) << "a field the edit left alone keeps the other cursor's value";

    table().edit();
    table().setValue(kAmount, 3);
    table().post();
    // The second edit doesn't touch the amount, so the 3 posted just before must stay. It also
    // changes the key, from (1, A) to (1, B).
    table().edit();
    table().setValue(kTableCode, QStringLiteral("B"));
    table().setValue(kName, QStringLiteral("third"));
    table().post();
    // This cursor last saw the row as (1, A), and refresh() still finds it under its new key.
    other.refresh();
    EXPECT_EQ(other.field(kTableCode).asString(), QStringLiteral("B"));
    EXPECT_EQ(other.field(kName).asString(), QStringLiteral("third"));
    EXPECT_EQ(other.field(kAmount).asFloat(), 3);
}

TEST_F(TableTest, DeleteMovesToTheNextRowElseThePrior)
{
    add(1, QStringLiteral("A"));
    add(1, QStringLiteral("B"));
    add(1, QStringLiteral("C"));
    // Starts in the middle: deleting B leads to C, and deleting C, with nothing after it, goes
    // back to A.
    table().findKey({1, QStringLiteral("B")});
    table().deleteRecord();
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("C"));
    table().deleteRecord();
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("A"));
    table().deleteRecord();
    EXPECT_TRUE(table().isEmpty());
    EXPECT_TRUE(table().isEof());
}

TEST_F(TableTest, HooksSeeAndVetoChanges)
{
    QStringList seen;
    // The hook runs inside append(). What it sets shows in the new row but doesn't count as a
    // modification.
    table().hooks().onNewRecord = [&](Table& t) { t.setValue(kAmount, 9.5); };
    table().hooks().beforePost = [&](Table& t) {
        // Throwing is how a hook refuses a change. This happens before the line is recorded, so
        // the refused attempt leaves nothing in the list.
        if (t.field(kTableCode).asString() == QStringLiteral("NO"))
            throw Error(QStringLiteral("refused"));
        seen << QStringLiteral("post ") + t.field(kTableCode).asString();
    };
    table().hooks().afterScroll = [&](Table& t) { seen << QStringLiteral("at ") + t.field(kTableCode).asString(); };
    table().hooks().beforeDelete = [&](Table&) { throw Error(QStringLiteral("kept")); };

    table().append();
    EXPECT_EQ(table().field(kAmount).asFloat(), 9.5);
    EXPECT_FALSE(table().isModified()) << "starting values are no change";
    table().setValue(kPollId, 1);
    table().setValue(kTableCode, QStringLiteral("NO"));
    EXPECT_THROW(table().post(), Error);
    // The refusal leaves the new row open, so a corrected code can be posted without starting
    // over.
    EXPECT_EQ(table().state(), RowState::Insert);
    table().setValue(kTableCode, QStringLiteral("OK"));
    table().post();
    table().first();
    EXPECT_THROW(table().deleteRecord(), Error);
    EXPECT_EQ(table().recordCount(), 1);
    // Just one "at" entry, from first(): neither append() nor post() runs afterScroll here, and
    // the vetoed deletion leaves no trace.
    EXPECT_EQ(seen, (QStringList{"post OK", "at OK"}));
}

TEST_F(TableTest, StatesGuardEdits)
{
    // An open table is only browsed until append() or edit() is called, and a value can't be set
    // before that.
    EXPECT_THROW(table().setValue(kTableCode, QStringLiteral("A")), InvalidState);
    EXPECT_THROW(table().field(QStringLiteral("Nope")), FieldNotFound);
    table().edit(); // on an empty table: a new row
    EXPECT_EQ(table().state(), RowState::Insert);
    table().setValue(kPollId, 1);
    table().setValue(kTableCode, QStringLiteral("A"));
    table().next(); // leaving a changed row posts it
    EXPECT_EQ(table().state(), RowState::Browse);
    EXPECT_EQ(table().recordCount(), 1);
    table().close();
    EXPECT_THROW(table().first(), InvalidState);
}

TEST_F(TableTest, RequiredFieldMustBeFilled)
{
    // The third argument of alpha() makes the field required. The table has no index, so the
    // refusal can't come from a key.
    database().createTable(TableDef{QStringLiteral("Req"), {alpha(kTableCode, 4, true)}, {}});
    Table t(database(), QStringLiteral("Req"));
    t.open();
    t.append();
    try {
        t.post();
        FAIL() << "no error";
    } catch (const FieldRequired& error) {
        // Names the field as well as the table.
        EXPECT_EQ(error.text(), QStringLiteral("Field value required.\nField: Code\nTable: Req"));
    }
}

TEST_F(TableTest, ANewRowHoldsItsDefaultsNotTheRowWrittenBefore)
{
    database().createTable(TableDef{QStringLiteral("Deflt"),
                                    {field(kPollId, FieldKind::LongInt), alpha(kName, 10),
                                     field(kAmount, FieldKind::Money, 7.5)},
                                    {primaryKey({kPollId})}});
    Table t(database(), QStringLiteral("Deflt"));
    t.open();
    // Poll 1 sets both fields, poll 2 leaves them alone and is posted, and poll 3 does the same
    // but is cancelled.
    for (int poll = 1; poll <= 3; ++poll) {
        t.append();
        t.setValue(kPollId, poll);
        if (poll == 1) {
            t.setValue(kName, QStringLiteral("Set"));
            t.setValue(kAmount, 3);
        }
        // What the row written before held is not this row's.
        EXPECT_EQ(t.field(kName).isNull(), poll != 1);
        // The 3 written for poll 1 mustn't carry over: polls 2 and 3 start again from the default
        // of 7.5.
        EXPECT_EQ(t.field(kAmount).asFloat(), poll == 1 ? 3.0 : 7.5);
        if (poll == 3)
            t.cancel();
        else
            t.post();
    }
    // A new row after one that was edited.
    ASSERT_TRUE(t.findKey({1}));
    // An edit writes another set of fields than an append does, so the row appended after it is
    // checked separately, as poll 4.
    t.edit();
    t.setValue(kName, QStringLiteral("Edited"));
    t.post();
    t.append();
    t.setValue(kPollId, 4);
    t.post();

    std::vector<QVariantList> rows;
    t.forEachRow({kPollId, kName, kAmount}, [&](const std::vector<QVariant>& row) {
        // Poll and amount are converted so that they compare as plain int and double. The name is
        // passed on as it is, so that a blank compares with a null QVariant.
        rows.push_back({row[0].toInt(), row[1], row[2].toDouble()});
    });
    const std::vector<QVariantList> expected{{1, QStringLiteral("Edited"), 3.0},
                                             {2, QVariant(), 7.5},
                                             {4, QVariant(), 7.5}};
    EXPECT_EQ(rows, expected);
}

TEST_F(TableTest, TypedSettersStoreAsSetValueWould)
{
    table().append();
    // The typed setters take positions: 0 is "Poll Id", 2 "Name" and 3 "Amount".
    table().setInteger(0, 2);
    table().setValue(kTableCode, QStringLiteral("A"));
    table().setNumber(3, 12.25);
    EXPECT_EQ(table().field(kPollId).value(), QVariant(qint64(2)));
    EXPECT_EQ(table().field(kAmount).value(), QVariant(12.25));
    // Through the conversions of setValue: a whole number into a money field, a fraction into
    // an integer one (half to even).
    table().setInteger(3, 5);
    EXPECT_EQ(table().field(kAmount).value(), QVariant(5.0));
    // Too large for 32 bits but below 2^53, so a double holds it exactly.
    table().setInteger(3, 12345678901234);
    EXPECT_EQ(table().field(kAmount).value(), QVariant(12345678901234.0));
    table().setInteger(3, 5);
    table().setNumber(0, 2.5);
    EXPECT_EQ(table().field(kPollId).value(), QVariant(qint64(2)));
    // Text as setValue cuts it: at its first zero character, to the field's size; empty is blank.
    table().setText(2, QStringLiteral("Short"));
    EXPECT_EQ(table().field(kName).value(), QVariant(QStringLiteral("Short")));
    // Fifteen characters into a field of ten: "A name too" is what fits.
    table().setText(2, QStringLiteral("A name too long"));
    EXPECT_EQ(table().field(kName).value(), QVariant(QStringLiteral("A name too")));
    table().setText(2, QStringLiteral("Cut") + QChar(0) + QStringLiteral("here"));
    EXPECT_EQ(table().field(kName).value(), QVariant(QStringLiteral("Cut")));
    table().setText(2, QString());
    EXPECT_TRUE(table().field(kName).isNull());
    // In an integer field true becomes 1. The poll is set back to 2 afterwards.
    table().setBool(0, true);
    EXPECT_EQ(table().field(kPollId).value(), QVariant(qint64(1)));
    table().setInteger(0, 2);
    // And their refusals.
    EXPECT_THROW(table().setInteger(0, qint64(1) << 40), InvalidValue);
    // NaN has no place in a money field and is refused, as is a whole number too large for a
    // LongInt.
    EXPECT_THROW(table().setNumber(3, std::nan("")), InvalidValue);
    // The table has five fields, so position 9 doesn't exist.
    EXPECT_THROW(table().setNumber(9, 1), FieldNotFound);
    table().post();
    // The refused calls left the row as it was, so the 5 set earlier is what gets posted.
    EXPECT_EQ(table().field(kAmount).asFloat(), 5.0);
    EXPECT_THROW(table().setInteger(0, 3), InvalidState);
}

TEST_F(TableTest, BookmarksReturnToARow)
{
    add(1, QStringLiteral("A"));
    add(1, QStringLiteral("B"));
    table().findKey({1, QStringLiteral("B")});
    const Bookmark mark = table().bookmark();
    table().first();
    // The bookmark was taken in the primary index and is used in another one, so it must identify
    // the row and not a position in an index.
    table().setIndexName(kName);
    table().gotoBookmark(mark);
    EXPECT_EQ(table().field(kTableCode).asString(), QStringLiteral("B"));
    table().deleteRecord();
    EXPECT_THROW(table().gotoBookmark(mark), RecordNotFound);
    // A bookmark that was never taken from a row fails in the same way as one whose row is gone.
    EXPECT_THROW(table().gotoBookmark(Bookmark()), RecordNotFound);
}

// A cursor opened like another stands on the first row of the other's index as the file holds
// it now: taken from the other while it stands on the first row it read on open and nothing has
// written to the file since, read again otherwise.
class OpenLike;

struct OpenLikeCase
{
    const char* name;
    // Runs between the first cursor's open and the second's.
    std::function<void(OpenLike&, Table& first)> between;
    const char* codes;     // the rows' codes from the one the second cursor opens on, in its order
    const char* firstName; // that row's name as stored
};

class OpenLike : public TableTest, public ::testing::WithParamInterface<OpenLikeCase>
{
public:
    using DatabaseTest::database;
    using DatabaseTest::folder;
    using TableTest::add;
    using TableTest::table;

    // Renames the first row, (1, B).
    static void rename(Table& cursor)
    {
        // Static, with the cursor passed in, so that one rename serves a cursor of another
        // connection, the fixture's own cursor and the first cursor itself.
        ASSERT_TRUE(cursor.findKey({1, QStringLiteral("B")}));
        cursor.edit();
        cursor.setValue(kName, QStringLiteral("Renamed"));
        cursor.post();
    }

    void elsewhere(const std::function<void(Table&)>& write)
    {
        // A connection of its own for a single write. Cursor and connection are gone on return, so
        // the write is finished before the second cursor opens.
        Database other(folder());
        Table cursor(other, reportTable().name);
        cursor.open();
        write(cursor);
    }
};

TEST_P(OpenLike, StandsOnTheFirstRowAsTheFileHoldsIt)
{
    const OpenLikeCase& c = GetParam();
    // By the primary index the codes run B, C, A; by name they run A, B, C. The codes a case
    // expects thus tell which index the second cursor follows.
    add(1, QStringLiteral("B"), QStringLiteral("Bee"));
    add(1, QStringLiteral("C"), QStringLiteral("Cee"));
    add(2, QStringLiteral("A"), QStringLiteral("Ay"));
    Table first(database(), reportTable().name);
    first.open();
    // The case in which nothing is written has no function, and calling an empty std::function
    // would throw.
    if (c.between)
        c.between(*this, first);
    Table second(database(), reportTable().name);
    second.openLike(first);
    EXPECT_EQ(second.indexName(), first.indexName());
    EXPECT_EQ(second.field(kName).asString(), QString::fromLatin1(c.firstName));
    EXPECT_TRUE(second.isBof());
    // And it walks on from there as a cursor that read it.
    QStringList codes;
    // Reads before it moves, so the row the cursor opened on is part of the result.
    do
        codes << second.field(kTableCode).asString();
    while (second.next());
    EXPECT_EQ(codes.join(QString()), QString::fromLatin1(c.codes));
}

const OpenLikeCase kOpenLikeCases[] = {
    {"NothingWritten", {}, "BCA", "Bee"},
    {"RenamedElsewhere",
     [](OpenLike& t, Table&) { t.elsewhere([](Table& cursor) { OpenLike::rename(cursor); }); }, "BCA",
     "Renamed"},
    {"AddedBeforeItElsewhere",
     [](OpenLike& t, Table&) {
         t.elsewhere([](Table& cursor) {
             cursor.append();
             // Poll 0 sorts before all rows present, so the row the first cursor read on opening
             // is no longer the first one.
             cursor.setValue(kPollId, 0);
             cursor.setValue(kTableCode, QStringLiteral("Z"));
             cursor.setValue(kName, QStringLiteral("Zed"));
             cursor.post();
         });
     },
     "ZBCA", "Zed"},
    {"DeletedElsewhere",
     [](OpenLike& t, Table&) {
         t.elsewhere([](Table& cursor) {
             // Removes the very row the first cursor stands on; the second must not show it.
             ASSERT_TRUE(cursor.findKey({1, QStringLiteral("B")}));
             cursor.deleteRecord();
         });
     },
     "CA", "Cee"},
    {"RenamedOnTheSameConnection", [](OpenLike& t, Table&) { OpenLike::rename(t.table()); }, "BCA",
     "Renamed"},
    {"RenamedByTheFirstCursor", [](OpenLike&, Table& first) { OpenLike::rename(first); }, "BCA", "Renamed"},
    {"FirstMovedOn", [](OpenLike&, Table& first) { ASSERT_TRUE(first.next()); }, "BCA", "Bee"},
    {"FirstOnAnotherIndex", [](OpenLike&, Table& first) { first.setIndexName(kName); }, "ABC", "Ay"},
};

// In the last two cases of the list no row is written and only the first cursor changes. Having
// moved on to C, it must not pull the second one along, but its choice of index must be taken
// over.
INSTANTIATE_TEST_SUITE_P(Writes, OpenLike, ::testing::ValuesIn(kOpenLikeCases),
                         [](const ::testing::TestParamInfo<OpenLikeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TableTest, OpeningAMissingTableFails)
{
    // Creating the cursor on a missing table raises nothing; the error comes from open().
    Table t(database(), QStringLiteral("Nothing"));
    try {
        t.open();
        FAIL() << "no error";
    } catch (const TableNotFound& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Table does not exist.\nTable: Nothing"));
    }
    // A failed open() leaves the cursor closed.
    EXPECT_FALSE(t.isOpen());
}

} // namespace
} // namespace db
