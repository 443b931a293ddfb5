#include "platform/ui/table_model.h"

#include "platform/db/errors.h"
#include "tests/platform/ui/plu_table_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::ScriptedPrompter;
using ui::TableModel;

using namespace uitest;

class TableModelTest : public uitest::PluTableTest
{
protected:
    // The model, checked by Qt's model tester from then on (the tester fetches a chunk itself).
    std::unique_ptr<TableModel> makeModel()
    {
        auto model = std::make_unique<TableModel>(database(), table());
        attachTester(model.get());
        return model;
    }

    void attachTester(TableModel* model)
    {
        m_tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    static int codeAt(const TableModel& model, int row) { return model.index(row, Code).data().toInt(); }

private:
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(TableModelTest, ShowsFieldsAsColumnsAndRowsInChunks)
{
    fill(600);
    auto model = std::make_unique<TableModel>(database(), table());
    EXPECT_EQ(model->rowCount(), TableModel::kChunk);
    attachTester(model.get());
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(Price, Qt::Horizontal).toString(), QStringLiteral("Price"));
    EXPECT_EQ(model->column(QStringLiteral("TAXABLE")), Taxable);
    EXPECT_EQ(model->totalRows(), 600);
    EXPECT_EQ(model->currentRow(), 0);

    while (model->canFetchMore({})) {
        const int before = model->rowCount();
        model->fetchMore({});
        EXPECT_EQ(model->rowCount(), std::min(before + TableModel::kChunk, 600));
    }
    EXPECT_EQ(model->rowCount(), 600);
    EXPECT_EQ(codeAt(*model, 599), 6000);
    EXPECT_EQ(model->index(0, Name).data().toString(), QStringLiteral("Item 10"));
    EXPECT_EQ(model->index(0, Taxable).data().toString(), QStringLiteral("True"));
    EXPECT_EQ(model->index(1, Taxable).data(Qt::EditRole), QVariant(false));
}

TEST_F(TableModelTest, ReadsAnyRowOnDemandAfterFetchAll)
{
    fill(1000);
    auto model = makeModel();
    model->fetchAll();
    ASSERT_EQ(model->rowCount(), 1000);
    // Out of order, far apart: each is read from the nearest known place.
    for (int row : {999, 500, 3, 777, 256, 255})
        EXPECT_EQ(codeAt(*model, row), (row + 1) * 10) << row;
}

TEST_F(TableModelTest, ReadsEveryRowScrollingEitherWay)
{
    fill(1000);
    // Down from the top and up from the bottom, as a view scrolls: every page boundary is
    // crossed from both sides.
    for (const bool upwards : {false, true}) {
        auto model = makeModel();
        model->fetchAll();
        for (int i = 0; i < 1000; ++i) {
            const int row = upwards ? 999 - i : i;
            ASSERT_EQ(codeAt(*model, row), (row + 1) * 10) << row << (upwards ? " upwards" : " downwards");
        }
    }
}

TEST_F(TableModelTest, EmptyTableHasNoRowsAndNoCurrentRow)
{
    auto model = makeModel();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(model->canFetchMore({}));
    EXPECT_EQ(model->currentRow(), -1);
}

TEST_F(TableModelTest, EditStaysPendingWhileOtherRowsAreRead)
{
    fill(600);
    auto model = makeModel();
    ASSERT_TRUE(model->setData(model->index(1, Name), QStringLiteral("Apples")));
    EXPECT_TRUE(model->isEditing());
    EXPECT_EQ(model->currentRow(), 1);
    EXPECT_EQ(model->index(1, Name).data().toString(), QStringLiteral("Apples"));
    EXPECT_EQ(stored(20, QStringLiteral("Name")).toString(), QStringLiteral("Item 20"));

    model->fetchAll();
    EXPECT_EQ(codeAt(*model, 580), 5810); // read by the model's own cursor
    EXPECT_TRUE(model->isEditing());

    model->post();
    EXPECT_FALSE(model->isEditing());
    EXPECT_EQ(stored(20, QStringLiteral("Name")).toString(), QStringLiteral("Apples"));
    EXPECT_EQ(table().value(QStringLiteral("Code")).toInt(), 20);
}

TEST_F(TableModelTest, UnchangedValueStartsNoEdit)
{
    fill(3);
    auto model = makeModel();
    EXPECT_TRUE(model->setData(model->index(2, Name), QStringLiteral("Item 30")));
    EXPECT_FALSE(model->isEditing());
}

TEST_F(TableModelTest, EditingAnotherRowPostsThePendingOne)
{
    fill(5);
    auto model = makeModel();
    ASSERT_TRUE(model->setData(model->index(0, Price), 1.25));
    ASSERT_TRUE(model->setData(model->index(3, Price), 9.5));
    EXPECT_EQ(stored(10, QStringLiteral("Price")).toDouble(), 1.25);
    EXPECT_EQ(model->currentRow(), 3);
    model->cancel();
    EXPECT_EQ(stored(40, QStringLiteral("Price")).toDouble(), 0.4);
    EXPECT_EQ(model->index(3, Price).data().toDouble(), 0.4);
}

TEST_F(TableModelTest, ChangedKeyMovesTheRowToItsPlace)
{
    fill(5);
    auto model = makeModel();
    QSignalSpy current(model.get(), &TableModel::currentRowChanged);
    ASSERT_TRUE(model->setData(model->index(0, Code), 45));
    model->post();
    EXPECT_EQ(model->currentRow(), 3);
    QList<int> codes;
    for (int r = 0; r < model->rowCount(); ++r)
        codes << codeAt(*model, r);
    EXPECT_EQ(codes, QList<int>({20, 30, 40, 45, 50}));
    EXPECT_EQ(current.last().at(0).toInt(), 3);
}

TEST_F(TableModelTest, ValueTheFieldCannotTakeIsReportedAndRefused)
{
    fill(2);
    auto model = makeModel();
    ScriptedPrompter script;
    script.expect(ui::MessageKind::Error, ui::Button::Ok);
    EXPECT_FALSE(model->setData(model->index(0, Code), QStringLiteral("twelve")));
    EXPECT_TRUE(model->takeRefusal());
    EXPECT_FALSE(model->takeRefusal());
    EXPECT_EQ(codeAt(*model, 0), 10);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("Code"))) << script.shown()[0].text.toStdString();
}

TEST_F(TableModelTest, FailedPostKeepsTheRowPendingAndUnchanged)
{
    fill(3);
    auto model = makeModel();
    ASSERT_TRUE(model->setData(model->index(0, Code), 20));
    EXPECT_THROW(model->post(), db::DuplicateKey);
    EXPECT_TRUE(model->isEditing());
    EXPECT_EQ(codeAt(*model, 0), 20);
    EXPECT_EQ(stored(10, QStringLiteral("Name")).toString(), QStringLiteral("Item 10"));

    ASSERT_TRUE(model->setData(model->index(0, Code), 15));
    model->post();
    EXPECT_EQ(stored(15, QStringLiteral("Name")).toString(), QStringLiteral("Item 10"));
}

TEST_F(TableModelTest, NewRowShowsLastUntilPostedThenTakesItsPlace)
{
    fill(300);
    auto model = makeModel();
    model->appendRow();
    EXPECT_EQ(model->rowCount(), 301);
    EXPECT_EQ(model->currentRow(), 300);
    ASSERT_TRUE(model->setData(model->index(300, Code), 15));
    ASSERT_TRUE(model->setData(model->index(300, Name), QStringLiteral("New")));
    model->post();
    EXPECT_EQ(model->totalRows(), 301);
    EXPECT_EQ(model->rowCount(), 301);
    EXPECT_EQ(model->currentRow(), 1);
    EXPECT_EQ(model->index(1, Name).data().toString(), QStringLiteral("New"));
    EXPECT_EQ(codeAt(*model, 300), 3000);
}

TEST_F(TableModelTest, CancelledNewRowLeavesNothing)
{
    fill(2);
    auto model = makeModel();
    model->setCurrentRow(1);
    model->appendRow();
    model->cancel();
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->currentRow(), 1);
    EXPECT_EQ(table().value(QStringLiteral("Code")).toInt(), 20);
}

// A form that opens on a table without rows puts what is typed into a new row: edit() starts
// one, as the table's own cursor does, and the row it gives is stored like any other.
TEST_F(TableModelTest, EditOnATableWithoutRowsStartsANewRow)
{
    auto model = makeModel();
    model->edit();
    EXPECT_EQ(table().state(), db::RowState::Insert);
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->currentRow(), 0);
    model->edit(); // the new row is being edited already
    EXPECT_EQ(model->rowCount(), 1);
    ASSERT_TRUE(model->setData(model->index(0, Code), 70));
    ASSERT_TRUE(model->setData(model->index(0, Name), QStringLiteral("Plums")));
    model->post();
    EXPECT_EQ(model->totalRows(), 1);
    EXPECT_EQ(stored(70, QStringLiteral("Name")).toString(), QStringLiteral("Plums"));

    model->deleteRow(0);
    ASSERT_EQ(model->totalRows(), 0);
    model->edit();
    model->cancel();
    EXPECT_EQ(model->rowCount(), 0) << "a cancelled new row leaves the table empty";
    EXPECT_EQ(model->currentRow(), -1);
}

// Moving off a new row, as a grid does when the user goes elsewhere, stores it only when
// something was typed into it: a new row nobody filled in never reaches the table. Post stores
// it as it stands.
struct LeaveCase
{
    const char* name;
    bool typed;
    void (*step)(TableModel& model);
    qint64 rowsAfter;
};

class TableModelLeave : public TableModelTest, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(TableModelLeave, StoresANewRowOnlyWhenSomethingWasTyped)
{
    const LeaveCase& c = GetParam();
    fill(2);
    // The new row's defaults, as a form gives them: a key of its own.
    table().hooks().onNewRecord = [](db::Table& t) { t.setValue(QStringLiteral("Code"), 5); };
    auto model = makeModel();
    model->appendRow();
    if (c.typed) {
        ASSERT_TRUE(model->setData(model->index(2, Name), QStringLiteral("Figs")));
    }
    c.step(*model);
    EXPECT_EQ(model->totalRows(), c.rowsAfter);
    EXPECT_EQ(stored(5, QStringLiteral("Code")).toInt(), c.rowsAfter == 3 ? 5 : 0);
    EXPECT_NE(table().state(), db::RowState::Insert);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TableModelLeave,
    ::testing::Values(
        LeaveCase{"MoveTyped", true, [](TableModel& m) { m.setCurrentRow(0); }, 3},
        LeaveCase{"MoveUntouched", false, [](TableModel& m) { m.setCurrentRow(0); }, 2},
        // A form's submit writes every editor back: its default unchanged is no change.
        LeaveCase{"MoveDefaultRetyped", false,
                  [](TableModel& m) {
                      (void)m.setData(m.index(2, Code), 5);
                      m.setCurrentRow(0);
                  },
                  2},
        LeaveCase{"InsertUntouched", false, [](TableModel& m) { m.appendRow(); m.cancel(); }, 2},
        LeaveCase{"IndexUntouched", false, [](TableModel& m) { m.setIndexName(QStringLiteral("ByName")); }, 2},
        LeaveCase{"LocateUntouched", false, [](TableModel& m) { (void)m.locate({QStringLiteral("Code")}, {20}); }, 2},
        LeaveCase{"LeaveTyped", true, [](TableModel& m) { m.leaveRow(); }, 3},
        LeaveCase{"LeaveUntouched", false, [](TableModel& m) { m.leaveRow(); }, 2},
        LeaveCase{"PostUntouched", false, [](TableModel& m) { m.post(); }, 3}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(TableModelTest, DeletedRowGoesAndTheNextBecomesCurrent)
{
    fill(4);
    auto model = makeModel();
    model->deleteRow(1);
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->currentRow(), 1);
    EXPECT_EQ(codeAt(*model, 1), 30);
    EXPECT_EQ(table().value(QStringLiteral("Code")).toInt(), 30);
    EXPECT_EQ(stored(20, QStringLiteral("Code")).toString(), QStringLiteral("<no row 20>"));
}

TEST_F(TableModelTest, RangeAndIndexApplyToBothCursors)
{
    fill(50);
    auto model = makeModel();
    model->setRange({100}, {200});
    EXPECT_EQ(model->rowCount(), 11);
    EXPECT_EQ(codeAt(*model, 0), 100);
    EXPECT_EQ(table().value(QStringLiteral("Code")).toInt(), 100);
    model->cancelRange();
    EXPECT_EQ(model->rowCount(), 50);

    model->setIndexName(QStringLiteral("ByName"));
    EXPECT_EQ(model->index(1, Name).data().toString(), QStringLiteral("Item 100"));
}

TEST_F(TableModelTest, LocateShowsTheFoundRowEvenBeyondTheFetchedOnes)
{
    fill(700);
    auto model = std::make_unique<TableModel>(database(), table()); // the tester would fetch all
    ASSERT_LT(model->rowCount(), 690);
    EXPECT_TRUE(model->locate({QStringLiteral("Name")}, {QStringLiteral("item 69")},
                              {.partial = true, .caseInsensitive = true}));
    EXPECT_EQ(model->currentRow(), 68); // "Item 690": the first in code order, within the shown rows

    EXPECT_TRUE(model->locate({QStringLiteral("Code")}, {6900}));
    EXPECT_EQ(model->currentRow(), 689);
    EXPECT_GE(model->rowCount(), model->currentRow() + 1);
    EXPECT_EQ(table().value(QStringLiteral("Code")).toInt(), codeAt(*model, model->currentRow()));

    EXPECT_FALSE(model->locate({QStringLiteral("Name")}, {QStringLiteral("Pears")}));
    EXPECT_EQ(table().value(QStringLiteral("Code")).toInt(), codeAt(*model, model->currentRow()));
}

// What another connection writes reaches the model as the model reads: the form's row is found
// where the table holds it now, though the form read it at the top before the write, and a page
// read after a write shows it. A model that took the form's earlier read for its own, or a
// cursor that kept rows read ahead across the write, would show the rows as they were.
class TableModelElsewhere : public TableModelTest
{
protected:
    void writeElsewhere(const std::function<void(db::Table&)>& write)
    {
        db::Database elsewhere(database().path());
        db::Table cursor(elsewhere, QString::fromLatin1(kTable));
        cursor.open();
        write(cursor);
    }

    static void addRow(db::Table& cursor, int code)
    {
        cursor.append();
        cursor.setValue(QStringLiteral("Code"), code);
        cursor.setValue(QStringLiteral("Name"), QStringLiteral("Added"));
        cursor.post();
    }
};

TEST_F(TableModelElsewhere, FindsTheFormsRowWhereTheTableHoldsItNow)
{
    fill(100);
    ASSERT_TRUE(table().isBof());
    writeElsewhere([](db::Table& cursor) { addRow(cursor, 5); });
    auto model = makeModel();
    EXPECT_EQ(model->currentRow(), 1);
    EXPECT_EQ(codeAt(*model, 0), 5);
    EXPECT_EQ(codeAt(*model, 1), table().value(QStringLiteral("Code")).toInt());
}

// The model's cursor takes the form's first row from the form's cursor, just opened, only while
// nothing has written to the file since: a write by another connection in between shows.
struct FormsFirstRowCase
{
    const char* name;
    std::function<void(db::Table&)> write; // by another connection, after the form's open
    int firstCode;
    const char* firstName;
    int total;
};

class TableModelFormsFirstRow : public TableModelElsewhere,
                                public ::testing::WithParamInterface<FormsFirstRowCase>
{
};

TEST_P(TableModelFormsFirstRow, ShowsItAsTheTableHoldsIt)
{
    const FormsFirstRowCase& c = GetParam();
    fill(100);
    table().close();
    table().open();
    if (c.write)
        writeElsewhere(c.write);
    auto model = makeModel();
    EXPECT_EQ(codeAt(*model, 0), c.firstCode);
    EXPECT_EQ(model->index(0, Name).data().toString(), QString::fromLatin1(c.firstName));
    EXPECT_EQ(model->totalRows(), c.total);
}

const FormsFirstRowCase kFormsFirstRowCases[] = {
    {"NothingWritten", {}, 10, "Item 10", 100},
    {"Renamed",
     [](db::Table& cursor) {
         ASSERT_TRUE(cursor.findKey({10}));
         cursor.edit();
         cursor.setValue(QStringLiteral("Name"), QStringLiteral("Renamed"));
         cursor.post();
     },
     10, "Renamed", 100},
    {"Deleted",
     [](db::Table& cursor) {
         ASSERT_TRUE(cursor.findKey({10}));
         cursor.deleteRecord();
     },
     20, "Item 20", 99},
    {"AddedBefore",
     [](db::Table& cursor) {
         cursor.append();
         cursor.setValue(QStringLiteral("Code"), 5);
         cursor.setValue(QStringLiteral("Name"), QStringLiteral("Added"));
         cursor.post();
     },
     5, "Added", 101},
};

INSTANTIATE_TEST_SUITE_P(Writes, TableModelFormsFirstRow, ::testing::ValuesIn(kFormsFirstRowCases),
                         [](const ::testing::TestParamInfo<FormsFirstRowCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TableModelElsewhere, PagesReadAfterAWriteShowIt)
{
    fill(300);
    auto model = makeModel();
    model->fetchAll();
    // The pages down to row 95 read, walking on from one to the next.
    for (int row = 0; row < 96; ++row)
        ASSERT_EQ(codeAt(*model, row), (row + 1) * 10);
    writeElsewhere([](db::Table& cursor) {
        ASSERT_TRUE(cursor.findKey({970}));
        cursor.edit();
        cursor.setValue(QStringLiteral("Name"), QStringLiteral("Renamed"));
        cursor.post();
    });
    EXPECT_EQ(model->index(96, Name).data().toString(), QStringLiteral("Renamed"));
    EXPECT_EQ(model->index(97, Name).data().toString(), QStringLiteral("Item 980"));
    // Read from the end, after a write there.
    writeElsewhere([](db::Table& cursor) {
        ASSERT_TRUE(cursor.findKey({2990}));
        cursor.edit();
        cursor.setValue(QStringLiteral("Name"), QStringLiteral("Last but 1"));
        cursor.post();
    });
    EXPECT_EQ(model->index(298, Name).data().toString(), QStringLiteral("Last but 1"));
    EXPECT_EQ(codeAt(*model, 299), 3000);
}

} // namespace
