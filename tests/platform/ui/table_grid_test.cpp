/*
 * Checks a grid view over the table model: that the current cell and the model's row move
 * together, how row numbers, titles and columns are sized, and that dates appear in the regional
 * forms. A test fills the table, then builds the model and then the grid, so the grid is destroyed
 * before the model it shows. Sizes are compared with font metrics or with a plain Qt header,
 * because pixel values differ from one machine to another. The date test stands outside the
 * fixture because it needs a table with other columns.
 */
#include "platform/ui/table_grid.h"

#include "platform/base/locale_profile.h"
#include "platform/ui/table_model.h"
#include "tests/platform/ui/plu_table_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

// Adds nothing to the table fixture but a suite name. Rows are left to each test, since many of
// the checks depend on how many there are.
class TableGridTest : public uitest::PluTableTest
{
};

TEST_F(TableGridTest, CurrentCellAndModelRowFollowEachOther)
{
    fill(5);
    ui::TableModel model(database(), table());
    ui::TableGrid grid(&model);
    EXPECT_EQ(grid.currentIndex().row(), 0);

    grid.setCurrentIndex(model.index(3, 1));
    EXPECT_EQ(model.currentRow(), 3);
    EXPECT_EQ(table().value(QStringLiteral("Code")).toInt(), 40);

    // Now the other way round: the model moves and the grid follows, keeping the column chosen
    // before.
    model.setCurrentRow(1);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.currentIndex().column(), 1);
}

TEST_F(TableGridTest, RowThatCannotBeWrittenKeepsTheGridOnIt)
{
    fill(3);
    ui::TableModel model(database(), table());
    ui::TableGrid grid(&model);
    // This only starts an edit in the model; the clash comes up when the row is posted.
    ASSERT_TRUE(model.setData(model.index(0, 0), 20)); // the next row's key
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Error, ui::Button::Ok);
    // Leaving row 0 posts it, the duplicate key is refused with the one scripted error, and the
    // grid has to return from the requested row 2.
    grid.setCurrentIndex(model.index(2, 0));
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(model.currentRow(), 0);
    EXPECT_TRUE(model.isEditing());
}

TEST_F(TableGridTest, RowNumbersFitTheHeaderAsRowsArrive)
{
    fill(1200);
    ui::TableModel model(database(), table());
    ui::TableGrid grid(&model);
    grid.resize(400, 300);
    grid.show();
    // Strictly wider than the number itself, so that some margin is left around it.
    auto fits = [&](int rows) {
        return grid.verticalHeader()->sizeHint().width() >
               grid.verticalHeader()->fontMetrics().horizontalAdvance(QString::number(rows));
    };
    // The model reads its rows in portions. With fewer than 1000 loaded, room for four digits can
    // only come from the table's full count, which is what the next check relies on.
    ASSERT_LT(model.rowCount(), 1000);
    EXPECT_TRUE(fits(1200)) << "as wide as the table's last row number from the start";
    const int width = grid.verticalHeader()->sizeHint().width();
    model.fetchAll();
    EXPECT_TRUE(fits(model.rowCount()));
    EXPECT_EQ(grid.verticalHeader()->sizeHint().width(), width) << "going to the last row moves no column";
    // Delivers the waiting events, so that the header's real width has caught up with its hint.
    QCoreApplication::processEvents();
    EXPECT_GE(grid.verticalHeader()->width(), grid.verticalHeader()->sizeHint().width());
}

TEST_F(TableGridTest, NewRowThatAddsADigitWidensTheRowNumbers)
{
    // 999 is the last count with three digits, so a single new row needs a wider header.
    fill(999);
    ui::TableModel model(database(), table());
    ui::TableGrid grid(&model);
    grid.show();
    const int narrow = grid.verticalHeader()->sizeHint().width();
    model.appendRow();
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_GT(grid.verticalHeader()->sizeHint().width(), narrow);
    EXPECT_GT(grid.verticalHeader()->sizeHint().width(),
              grid.verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("1000")));
    // The appended row was never filled in, so it is dropped here and not left as an open edit
    // when the model goes.
    model.cancel();
}

TEST_F(TableGridTest, FieldTitlesSetTheHeaderHeightAsQtWould)
{
    fill(3);
    ui::TableModel model(database(), table());
    ui::TableGrid grid(&model);
    // A stock header over the same model gives the height to compare with.
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(&model);
    EXPECT_EQ(grid.horizontalHeader()->sizeHint().height(), plain.sizeHint().height());
    // Leaves only column 0 visible: one title is enough to keep the full height.
    for (int column = 1; column < model.columnCount(); ++column)
        grid.setColumnHidden(column, true);
    EXPECT_EQ(grid.horizontalHeader()->sizeHint().height(), plain.sizeHint().height());
    grid.setColumnHidden(0, true);
    EXPECT_EQ(grid.horizontalHeader()->sizeHint().height(), 0) << "no title shown";
}

// Each shown column as wide as its title, the cells of the rows shown and the longest text it is
// given; a column already wider keeps its width.
TEST_F(TableGridTest, ColumnsFitTheirTitlesTheRowsShownAndTheLongestTextGiven)
{
    fill(3);
    // fill() left the cursor on the first row, so this changes the record with code 10. Twelve
    // wide letters fill the Name field to its full length.
    table().edit();
    table().setValue(QStringLiteral("Name"), QStringLiteral("WWWWWWWWWWWW"));
    table().post();
    ui::TableModel model(database(), table());
    ui::TableGrid grid(&model);
    grid.resize(700, 300);
    grid.show();
    grid.setColumnWidth(uitest::Code, 400);
    // Far longer than the stored prices, 0.10 to 0.30, so only the text passed in can make the
    // Price column this wide.
    const QString longest(17, u'8');
    grid.fitColumnsToContents({{uitest::Price, longest}});

    const QFontMetrics metrics(grid.font());
    EXPECT_EQ(grid.columnWidth(uitest::Code), 400);
    EXPECT_GT(grid.columnWidth(uitest::Name), metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWWWW")));
    EXPECT_GT(grid.columnWidth(uitest::Price), metrics.horizontalAdvance(longest));
    for (int column = 0; column < model.columnCount(); ++column) {
        EXPECT_GE(grid.columnWidth(column), grid.horizontalHeader()->sectionSizeHint(column)) << column;
        // The drawn cell must be at least as wide as its own size hint, which counts the margins
        // that the plain text measures above leave out.
        for (int row = 0; row < model.rowCount(); ++row)
            EXPECT_GE(grid.visualRect(model.index(row, column)).width(),
                      grid.sizeHintForIndex(model.index(row, column)).width())
                << row << "," << column;
    }
}

// The rows below the screen are neither read nor measured: a name far down leaves its column as
// the names in view have it.
TEST_F(TableGridTest, ColumnsFitTheRowsInViewAlone)
{
    fill(300);
    const QString wide(12, u'W');
    // Code 2000 is row 199 counted from 0, since row i has the code (i + 1) * 10.
    ASSERT_TRUE(table().findKey({2000}));
    table().edit();
    table().setValue(QStringLiteral("Name"), wide);
    table().post();
    // Back to the top before the model and grid are built, so that they open on the first rows
    // with the wide name far below.
    table().first();
    ui::TableModel model(database(), table());
    ui::TableGrid grid(&model);
    grid.resize(700, 300);
    grid.show();
    // The row at the viewport's last pixel is the lowest one in view. Were it 199 or more, the
    // wide name would rightly be measured and the test would prove nothing.
    ASSERT_LT(grid.rowAt(grid.viewport()->height() - 1), 199) << "the wide name shows";
    grid.fitColumnsToContents();

    const QFontMetrics metrics(grid.font());
    EXPECT_GT(grid.columnWidth(uitest::Name), metrics.horizontalAdvance(QStringLiteral("Item 100")));
    EXPECT_LT(grid.columnWidth(uitest::Name), metrics.horizontalAdvance(wide));
}

} // namespace

// A grid shows and edits dates, times and moments in the settings' forms, whatever the machine's
// language settings say: day first here, and a 24-hour clock.
TEST(TableGridDates, ShowAndEditInTheShortDateAndTimeForms)
{
    testsupport::ensureApplication();
    // Declared before the database, so that the data folder outlives it.
    testsupport::TempDataRoot root;
    db::Database database(root.root());
    database.createTable({QStringLiteral("Stamps"),
                          {{QStringLiteral("Day"), db::FieldKind::Date, 0, true, {}},
                           {QStringLiteral("At"), db::FieldKind::Time, 0, false, {}},
                           {QStringLiteral("Changed"), db::FieldKind::Timestamp, 0, false, {}}},
                          {db::IndexDef{{}, {QStringLiteral("Day")}, true, true, false, false}}});
    db::Table table(database, QStringLiteral("Stamps"));
    table.open();
    table.append();
    table.setValue(QStringLiteral("Day"), QDate(2026, 12, 17));
    table.setValue(QStringLiteral("At"), QTime(21, 5, 9));
    table.setValue(QStringLiteral("Changed"), QDateTime(QDate(2026, 12, 17), QTime(9, 41)));
    table.post();
    table.first();

    base::LocaleProfile dayFirst;
    dayFirst.setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    dayFirst.setLongTimeFormat(QStringLiteral("HH:mm:ss"));
    // In force for as long as this object lives. It comes before the model and grid, so they are
    // built, used and destroyed under these settings.
    const base::ScopedLocaleOverride regional(dayFirst);
    ui::TableModel model(database, table);
    ui::TableGrid grid(&model);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("17/12/2026"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("21:05:09"));
    // A timestamp is the short date and the long time together; the 9:41 stored without seconds
    // shows them as 00.
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("17/12/2026 09:41:00"));

    grid.show();
    grid.edit(model.index(0, 0));
    // The view creates its cell editor as a child of the viewport, so it is looked up there once
    // edit() has opened it.
    auto* editor = grid.viewport()->findChild<QDateEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(editor->text(), QStringLiteral("17/12/2026"));
}
