/*
 * Drives the All Polls form by calling its click handlers directly and then reads what they left
 * in the grid, the poll tables, the settings and the captured documents. Polls are added before a
 * form is made, so that it opens on them. The form and the tests share the index table behind
 * dmAllPolls(), so its current row and index show what the form did. Replies to message boxes are
 * scripted on the prompter before the action that asks, and isDone() then tells whether the
 * expected ones came.
 */
#include "shell/all_polls_form.h"

#include "core/model/polls/all_polls.h"
#include "core/settings/settings_file.h"
#include "platform/db/table.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "shell/poll_caveat_mark.h"
#include "tests/shell/poll_fixture.h"
#include "tests/support/names.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

class AllPollsFormTest : public polltest::PollTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since addPoll() relies on it.
        PollTest::SetUp();
        // In "Poll Date" order: third, first, second.
        polltest::PollSpec a;
        // The same spec is reused, so each later poll differs only in what is changed in between.
        // The dates are cumulative: one day later for the second, then two days back, which puts
        // the third a day before the first.
        first = addPoll(a, {{1, s("GROCERY"), 12.5, 3}, {2, s("DELI"), 4.25, 1}});
        a.machine = 2;
        a.pollDate = a.pollDate.addDays(1);
        second = addPoll(a, {{1, s("GROCERY"), 100, 10}, {7, s("FLOWERS"), 3, 1}});
        a.machine = 3;
        a.pollDate = a.pollDate.addDays(-2);
        // BAKERY has neither amount nor count, which makes it the row that the zero skip box
        // drops.
        third = addPoll(a, {{3, s("PRODUCE"), 7.1, 2}, {4, s("BAKERY"), 0, 0}});
    }

    // Adds the row to the selection without clearing it, so repeated calls build up a selection in
    // the order they are made. The current row is not moved.
    static void select(TfrmAllPolls& form, int row)
    {
        form.DBGrid1()->selectionModel()->select(form.model()->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // One string for each department row, starting with its poll's id and a bar; the three polls
    // of the fixture give six.
    QStringList deptRows() const { return tableRows(s("tEcrRptTestDept")); }

    qint32 first = 0;
    qint32 second = 0;
    qint32 third = 0;
};

TEST_F(AllPollsFormTest, OpensOnTheNewestPollWithTheFourteenColumns)
{
    TfrmAllPolls form;
    EXPECT_EQ(form.windowTitle(), s("All Polls"));
    // The third poll was added last but has the oldest date, so newest goes by poll id, not by
    // date.
    EXPECT_EQ(form.CurrentPollId(), third);
    QStringList shown;
    const QHeaderView* header = form.DBGrid1()->horizontalHeader();
    // Walks the columns as they appear from left to right, since a header section can be moved or
    // hidden without changing its logical index in the model.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            shown << form.model()->headerData(logical, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shown, TfrmAllPolls::GridColumns());
    EXPECT_EQ(shown.size(), 14);

    // Each date and report name shown whole.
    const QFontMetrics metrics(form.DBGrid1()->font());
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(form.DBGrid1()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    for (const char* field : {"Poll Date", "Report Name", "Machine Id"}) {
        const int column = form.model()->column(s(field));
        for (int row = 0; row < form.model()->rowCount(); ++row) {
            // The width is measured on the text the delegate draws, which can be longer than the
            // raw value, as with a date formatted for the locale.
            const QString text = delegate->displayText(form.model()->index(row, column).data(), form.DBGrid1()->locale());
            EXPECT_GT(form.DBGrid1()->columnWidth(column), metrics.horizontalAdvance(text)) << field << " " << text.toStdString();
        }
    }
}

// A poll whose figures carry a caveat (quantities left unscaled) is marked at its report's name,
// the caveat its tip; the list keeps its columns.
TEST_F(AllPollsFormTest, APollWithACaveatIsMarkedAtItsReportName)
{
    const QString caveat = s("Quantities are unscaled: the system parameters were never received");
    TdmAllPolls& index = dmAllPolls();
    index.OpenAllPolls();
    // The edit below changes whichever row the shared cursor is on, so the poll must be found
    // first.
    ASSERT_TRUE(index.FindPoll(second));
    index.tblAllPolls().edit();
    index.tblAllPolls().setValue(allpolls::MiscData(allpolls::kCaveatMiscData), caveat);
    index.tblAllPolls().post();

    TfrmAllPolls form;
    form.show();
    const int name = form.model()->column(s("Report Name"));
    auto* mark = qobject_cast<PollCaveatMark*>(form.DBGrid1()->itemDelegateForColumn(name));
    ASSERT_NE(mark, nullptr);
    const int idColumn = form.model()->column(s("Poll Id"));
    int marked = 0;
    for (int row = 0; row < form.model()->rowCount(); ++row) {
        const QModelIndex cell = form.model()->index(row, name);
        const bool isSecond = form.model()->index(row, idColumn).data(Qt::EditRole).toInt() == second;
        // Rows without a caveat must give an empty string, so a mark put on every row would fail
        // here.
        EXPECT_EQ(mark->caveatAt(cell), isSecond ? caveat : QString());
        if (!isSecond)
            continue;
        ++marked;
        const QRect cellRect = form.DBGrid1()->visualRect(cell);
        // The help event is made by hand and passed straight to the delegate, so no mouse has to
        // hover; the form was shown so that the cell has a real place on the screen.
        QHelpEvent tip(QEvent::ToolTip, cellRect.center(),
                       form.DBGrid1()->viewport()->mapToGlobal(cellRect.center()));
        QStyleOptionViewItem option;
        option.initFrom(form.DBGrid1());
        EXPECT_TRUE(mark->helpEvent(&tip, form.DBGrid1(), option, cell));
        EXPECT_EQ(QToolTip::text(), caveat);
    }
    // Without this count the loop would also pass if the second poll were not listed at all.
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(
        form.DBGrid1()->isColumnHidden(form.model()->column(allpolls::MiscData(allpolls::kCaveatMiscData))));
}

TEST_F(AllPollsFormTest, PreviewFollowsTheZeroSkipBoxAndPrintTakesTheSelectionInOrder)
{
    TfrmAllPolls form;
    ASSERT_TRUE(form.cbxZeroSkip()->isChecked());
    // Nothing is selected, so the preview takes the current poll, the third, which holds both
    // PRODUCE and the empty BAKERY.
    form.BtnPreviewClick();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_FALSE(printed[0]);
    EXPECT_TRUE(documents[0].join(u' ').contains(s("PRODUCE")));
    EXPECT_FALSE(documents[0].join(u' ').contains(s("BAKERY")));

    form.cbxZeroSkip()->click();
    // The default given is true, so false can only come from what the click stored.
    EXPECT_FALSE(settings::OpenSettingsFile(s("Reports"))->readBool(s("Zero Skip"), true));
    form.BtnPreviewClick();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_TRUE(documents[1].join(u' ').contains(s("BAKERY")));

    // Row 1 is selected before row 0, and the second poll is printed before the first: the order
    // of selection decides, not the order in the grid. The current poll, the third, is not
    // selected and is not printed.
    select(form, 1);
    select(form, 0);
    form.btnPrintClick();
    ASSERT_EQ(documents.size(), 4u);
    EXPECT_TRUE(printed[2] && printed[3]);
    EXPECT_TRUE(documents[2].join(u' ').contains(s("FLOWERS")));
    EXPECT_TRUE(documents[3].join(u' ').contains(s("DELI")));
}

TEST_F(AllPollsFormTest, SharpDepartmentTransactionZIsNotAValidReport)
{
    polltest::PollSpec z;
    z.rptClass = s("tEcrRptTestDeptTransZ");
    z.ecrClass = s("tEcrSharp750RAC1A");
    // Added last, so the form opens on it and the preview needs no row chosen.
    addPoll(z, {{1, s("X"), 1, 1}});
    TfrmAllPolls form;
    prompter.expect(ui::MessageKind::Information, s("Not a valid report."), ui::Button::Ok);
    form.BtnPreviewClick();
    EXPECT_TRUE(documents.empty());
    EXPECT_TRUE(prompter.isDone());
}

TEST_F(AllPollsFormTest, AnUnknownReportClassIsAMessage)
{
    polltest::PollSpec stray;
    stray.rptClass = s("tEcrRptGone");
    // The class name is one that nothing registers; the poll can still be listed, and the error
    // comes only when its report is asked for.
    addPoll(stray, {});
    TfrmAllPolls form;
    prompter.expect(ui::MessageKind::Error, s("Class not registered: tEcrRptGone"), ui::Button::Ok);
    form.BtnPreviewClick();
    EXPECT_TRUE(documents.empty());
    EXPECT_TRUE(prompter.isDone());
}

TEST_F(AllPollsFormTest, DeletingAPollRemovesExactlyItsRows)
{
    const QStringList before = deptRows();
    ASSERT_EQ(before.size(), 6);
    TfrmAllPolls form;
    form.model()->setCurrentRow(1);
    form.DBGrid1CellClick(1, Qt::NoModifier);

    // Cancel comes first, to show that nothing is touched until the user confirms; the same poll
    // is then deleted for good.
    prompter.expect(ui::MessageKind::Confirmation, s("Confirm Delete"), ui::Button::Cancel);
    form.DeleteClick();
    EXPECT_EQ(deptRows(), before);
    EXPECT_EQ(tableRows(s("AllPolls")).size(), 3);

    prompter.expect(ui::MessageKind::Confirmation, s("Confirm Delete"), ui::Button::Ok);
    form.DeleteClick();
    QStringList expected = before;
    // The bar is part of the prefix so that id 1 does not also match rows of poll 10.
    expected.removeIf([&](const QString& row) { return row.startsWith(QString::number(second) + u'|'); });
    EXPECT_EQ(deptRows(), expected);
    EXPECT_EQ(deptRows().size(), 4);
    const QStringList index = tableRows(s("AllPolls"));
    ASSERT_EQ(index.size(), 2);
    EXPECT_TRUE(index[0].startsWith(QString::number(first) + u'|'));
    EXPECT_TRUE(index[1].startsWith(QString::number(third) + u'|'));
    EXPECT_EQ(form.model()->rowCount(), 2);
    EXPECT_TRUE(prompter.isDone());
}

TEST_F(AllPollsFormTest, DeletingSelectedPollsKeepsTheUsersOrder)
{
    TfrmAllPolls form;
    form.DBGrid1TitleClick(form.model()->column(s("Poll Date")));
    select(form, 2);
    select(form, 0);
    // In date order row 2 is the second poll and row 0 the third, so the ids come out as they were
    // selected.
    EXPECT_EQ(form.SelectedPollIds(), (QList<qint32>{second, third}));
    prompter.expect(ui::MessageKind::Confirmation, ui::Button::Ok);
    form.DeleteClick();
    const QStringList index = tableRows(s("AllPolls"));
    ASSERT_EQ(index.size(), 1);
    EXPECT_TRUE(index[0].startsWith(QString::number(first) + u'|'));
    EXPECT_EQ(deptRows().size(), 2);
    // Deleting must leave the index the user chose in place.
    EXPECT_EQ(dmAllPolls().tblAllPolls().indexName(), s("Poll Date"));
}

TEST_F(AllPollsFormTest, ShiftClickSelectsTheRangeByPollId)
{
    TfrmAllPolls form;
    select(form, 0);
    // The handler is called without a real mouse press, so the row is selected by hand above; this
    // plain click sets the row from which the shift-click extends.
    form.DBGrid1CellClick(0, Qt::NoModifier);
    form.DBGrid1CellClick(2, Qt::ShiftModifier);
    EXPECT_EQ(form.SelectedPollIds(), (QList<qint32>{first, second, third}));
    EXPECT_EQ(dmAllPolls().tblAllPolls().value(s("Poll Id")).toInt(), third);
}

TEST_F(AllPollsFormTest, TitleClickOrdersByTheColumnsIndex)
{
    TfrmAllPolls form;
    db::Table& polls = dmAllPolls().tblAllPolls();
    form.DBGrid1TitleClick(form.model()->column(s("Poll Date")));
    EXPECT_EQ(polls.indexName(), s("Poll Date"));
    EXPECT_EQ(form.model()->table().indexName(), s("Poll Date"));
    form.DBGrid1TitleClick(form.model()->column(s("Store Number"))); // no index: order kept
    EXPECT_EQ(polls.indexName(), s("Poll Date"));
    form.DBGrid1TitleClick(form.model()->column(s("Machine Id")));
    // Compared by the index's position in the definition, so the test need not know the primary
    // index's name.
    EXPECT_EQ(polls.def().primaryIndex(), polls.def().indexIndex(polls.indexName()));
    form.DBGrid1TitleClick(form.model()->column(s("Report Name")));
    form.accept();
    // Closing the form leaves the shared table on its primary index, whatever order the last title
    // click gave.
    EXPECT_EQ(polls.def().primaryIndex(), polls.def().indexIndex(polls.indexName()));
}

} // namespace

namespace {

TEST_F(AllPollsFormTest, DeletingAFinancialReportTakesItsFivePartsOnly)
{
    const qint32 financial = addFinancialReport();
    TfrmAllPolls form;
    // Three polls from the fixture and seven added with the financial report, which sits at row 3,
    // after the fixture's.
    ASSERT_EQ(form.model()->rowCount(), 10);
    form.model()->setCurrentRow(3);
    ASSERT_EQ(form.CurrentPollId(), financial);
    prompter.expect(ui::MessageKind::Confirmation, s("Confirm Delete"), ui::Button::Ok);
    form.DeleteClick();
    const QStringList index = tableRows(s("AllPolls"));
    ASSERT_EQ(index.size(), 4);
    // The report and its five parts take the ids from financial to financial + 5, so the next one,
    // which is not a part, must survive.
    EXPECT_TRUE(index[3].startsWith(QString::number(financial + 6) + u'|'));
    EXPECT_EQ(deptRows().size(), 7);
    EXPECT_TRUE(prompter.isDone());
}

TEST_F(AllPollsFormTest, TheCrsSettingHidesTheFinancialReportsLaterParts)
{
    polltest::PollSpec part;
    part.rptClass = s("tEcrRptCrs3000Memo");
    part.reportName = s("Memo");
    addPoll(part, {});
    part.rptClass = s("tEcrRptCrs3000Sales");
    part.reportName = s("Sales");
    addPoll(part, {});
    {
        TfrmAllPolls shown;
        for (int row = 0; row < shown.model()->rowCount(); ++row)
            EXPECT_FALSE(shown.DBGrid1()->isRowHidden(row)) << row;
    }
    // Written before the second form is made; the first one, now gone, shows that nothing is
    // hidden without the setting.
    settings::OpenSettingsFile(s("Reporting"))->writeBool(s("CRS3000Fncl"), true);
    TfrmAllPolls filtered;
    ASSERT_EQ(filtered.model()->rowCount(), 5);
    QList<bool> hidden;
    for (int row = 0; row < filtered.model()->rowCount(); ++row)
        hidden << filtered.DBGrid1()->isRowHidden(row);
    // The parts are hidden only in the grid: the model still counts five rows.
    EXPECT_EQ(hidden, (QList<bool>{false, false, false, true, true}));

    // A later part cannot be deleted by itself.
    filtered.model()->setCurrentRow(3);
    // The model can still make a hidden row current, so the delete itself has to refuse. It does
    // so with a message and no question, and all five polls stay.
    prompter.expect(ui::MessageKind::Information,
                    s("You can not delete the individual parts of the \r\nfinancial report separately.  If you "
                      "wish to delete these \r\nrecords please delete the financial report record."),
                    ui::Button::Ok);
    filtered.DeleteClick();
    EXPECT_EQ(tableRows(s("AllPolls")).size(), 5);
    EXPECT_TRUE(prompter.isDone());
}

} // namespace
