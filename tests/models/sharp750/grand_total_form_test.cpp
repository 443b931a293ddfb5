/*
 * Drives the 750's grand total form on two program tables, one as the program opens it and one
 * emptied first. Each test hands the open table to the form, types into the editor that belongs to
 * the "GT 2" column and calls btnOKClick(). The value is then read back from that same table, so
 * the checks cover the whole way from editor text to stored row. A QApplication has to exist
 * before a form is built, which the fixture's set-up ensures.
 */
#include "models/sharp750/grand_total_form.h"

#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/machine_750.h"
#include "tests/support/qt_application.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class Sharp750GrandTotalForm : public Machine750Test
{
protected:
    void SetUp() override
    {
        Machine750Test::SetUp();
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
    }
};

} // namespace

TEST_F(Sharp750GrandTotalForm, EditsTheThreeTotals)
{
    tEcrPrg* totals = program("tEcrPrgSharp750GTCurnt");
    db::Table& table = totals->OpenTable();
    TfrmEcrPrgSharp750GT form(nullptr, totals, table);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Grand Total"));
    auto* gt2 = qobject_cast<QLineEdit*>(form.fieldForm()->editor(form.dtsToUse()->column(QStringLiteral("GT 2"))));
    // The cast gives null if the column has no line edit, so the test stops here instead of
    // writing through it.
    ASSERT_NE(gt2, nullptr);
    gt2->setText(QStringLiteral("-12.34"));
    EXPECT_TRUE(form.btnOKClick());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_TRUE(table.first());
    EXPECT_DOUBLE_EQ(table.field(QStringLiteral("GT 2")).asFloat(), -12.34);
    // OK changed the row in place and did not add a second one.
    EXPECT_EQ(table.recordCount(), 1);
    totals->CloseTable();
}

// On a table without rows the form edits a new row: the totals typed are stored by OK, the others
// as the new row's 0, where OK used to close as accepted with what was typed dropped.
TEST_F(Sharp750GrandTotalForm, OkOnAnEmptyTableStoresTheTotalsTyped)
{
    tEcrPrg* totals = program("tEcrPrgSharp750GTCnsldt");
    db::Table& table = emptyTable(*totals);
    TfrmEcrPrgSharp750GT form(nullptr, totals, table);
    form.show();
    EXPECT_EQ(table.state(), db::RowState::Insert);
    auto* gt2 = qobject_cast<QLineEdit*>(form.fieldForm()->editor(form.dtsToUse()->column(QStringLiteral("GT 2"))));
    ASSERT_NE(gt2, nullptr);
    gt2->setText(QStringLiteral("-12.34"));
    EXPECT_TRUE(form.btnOKClick());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(table.recordCount(), 1);
    ASSERT_TRUE(table.first());
    EXPECT_DOUBLE_EQ(table.field(QStringLiteral("GT 2")).asFloat(), -12.34);
    EXPECT_DOUBLE_EQ(table.field(QStringLiteral("GT 1")).asFloat(), 0.0);
    totals->CloseTable();
}
