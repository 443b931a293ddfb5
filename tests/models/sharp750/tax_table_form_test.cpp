// The tax-table editor the 750, 600 and 520 tax tables share.
#include "models/sharp750/tax_table_form.h"

#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/machine_750.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ui::MessageKind;

// The stored field's name. Break points count from 1, while the grid's rows count from 0.
QString breakPoint(int n)
{
    return QStringLiteral("Break Point %1").arg(n);
}

// Keeps one tax table row and one editor open on it. A test calls storeRow first and open after
// it, since the form shows the row that is already stored.
class TaxTableEditor : public Machine750Test
{
protected:
    void SetUp() override
    {
        // Widgets cannot be created without a QApplication, so it has to exist before a test opens
        // the form.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Machine750Test::SetUp();
        m_prg = program("tEcrPrgSharp750TaxTbl");
        m_table = &emptyTable(*m_prg);
    }
    void TearDown() override
    {
        // The form was built on a reference to the table, so it goes before the table is closed.
        m_form.reset();
        m_prg->CloseTable();
        Machine750Test::TearDown();
    }

    // One tax table of `type` from a lower limit of 1.00 with the break points given (in cents).
    void storeRow(int type, const std::vector<qint64>& points)
    {
        m_table->append();
        m_table->setValue(QStringLiteral("Number"), 1);
        m_table->setValue(QStringLiteral("Type"), type);
        m_table->setValue(QStringLiteral("Rate"), 6.25);
        m_table->setValue(QStringLiteral("Cycle"), 0.10);
        m_table->setValue(QStringLiteral("Lower Limit"), 1.00);
        m_table->setValue(QStringLiteral("Initial Tax"), 0.07);
        // Writes all the break point fields and sets those past the given points to zero. Points
        // are cents and the fields hold amounts, so 105 is stored as 1.05.
        for (int n = 1; n <= TfrmEcrPrgSharp600TaxTable::kBreakPoints; ++n)
            m_table->setValue(breakPoint(n), n <= int(points.size()) ? double(points[std::size_t(n - 1)]) / 100 : 0.0);
        m_table->post();
    }

    // The form must be shown, because isVisible is false for the controls of a hidden window
    // whatever the chosen type.
    TfrmEcrPrgSharp600TaxTable& open()
    {
        m_form = std::make_unique<TfrmEcrPrgSharp600TaxTable>(nullptr, m_prg, *m_table);
        m_form->show();
        return *m_form;
    }

    // Rounds instead of truncating: 1.15 * 100 is slightly below 115 in floating point and would
    // otherwise come out as 114.
    qint64 storedCents(const QString& field) const { return qRound64(m_table->value(field).toDouble() * 100); }

    tEcrPrg* m_prg = nullptr;
    // Not owned; it belongs to m_prg and is closed through it in TearDown.
    db::Table* m_table = nullptr;
    std::unique_ptr<TfrmEcrPrgSharp600TaxTable> m_form;
};

// The grid has 72 rows for type 2, so the 73rd break point is stored but cannot be seen. Saving
// must write it back and not clear it.
TEST_F(TaxTableEditor, ATypeTwoSaveKeepsAllSeventyThreeBreakPoints)
{
    std::vector<qint64> points;
    for (int n = 1; n <= 73; ++n)
        points.push_back(100 + n);
    storeRow(2, points);
    TfrmEcrPrgSharp600TaxTable& form = open();
    EXPECT_EQ(form.grdBreaks()->rowCount(), 72);
    // The tax column adds a cent a row to the initial tax: 0.07 + 0.01 on the first row.
    EXPECT_EQ(form.grdBreaks()->item(0, 0)->text(), QStringLiteral("$0.08"));
    EXPECT_EQ(form.grdBreaks()->item(71, 1)->text(), QStringLiteral("$1.72"));
    ASSERT_TRUE(form.btnOKClick());
    EXPECT_EQ(storedCents(breakPoint(72)), 172);
    // 1.73 has no row in the grid and survives the save all the same.
    EXPECT_EQ(storedCents(breakPoint(73)), 173);
}

// Stores 40 points, 1.50 to 21.00, where type 3 shows 36. The type is then changed twice and set
// back before saving, so the test also proves that switching alone loses no break points.
TEST_F(TaxTableEditor, TheTypeShowsItsControlsAndATypeThreeSaveClearsPastThirtySix)
{
    std::vector<qint64> points;
    for (int n = 1; n <= 40; ++n)
        points.push_back(100 + 50 * n);
    storeRow(3, points);
    TfrmEcrPrgSharp600TaxTable& form = open();
    EXPECT_EQ(form.grdBreaks()->rowCount(), 36);
    EXPECT_TRUE(form.edtCycle()->isVisible());
    form.cbxType()->setCurrentIndex(TfrmEcrPrgSharp600TaxTable::Inhibit);
    EXPECT_FALSE(form.grdBreaks()->isVisible());
    EXPECT_FALSE(form.edtRate()->isVisible());
    form.cbxType()->setCurrentIndex(TfrmEcrPrgSharp600TaxTable::Rate);
    EXPECT_TRUE(form.edtRate()->isVisible());
    EXPECT_TRUE(form.edtLower()->isVisible());
    EXPECT_FALSE(form.edtCycle()->isVisible());
    EXPECT_FALSE(form.edtInitTax()->isVisible());
    form.cbxType()->setCurrentIndex(TfrmEcrPrgSharp600TaxTable::LargeSteps);
    ASSERT_TRUE(form.btnOKClick());
    EXPECT_EQ(storedCents(breakPoint(36)), 100 + 50 * 36);
    // Point 37 was stored as 19.50; the save clears it because type 3 ends at 36.
    EXPECT_EQ(storedCents(breakPoint(37)), 0);
}

// Percent rate uses the rate and the lower limit, so those two stay at 6.25 and 1.00 while the
// fields of the step types are zeroed in the stored row.
TEST_F(TaxTableEditor, SavingPercentRateClearsCycleInitialTaxAndBreakPoints)
{
    storeRow(2, {105, 120, 140});
    TfrmEcrPrgSharp600TaxTable& form = open();
    form.cbxType()->setCurrentIndex(TfrmEcrPrgSharp600TaxTable::Rate);
    ASSERT_TRUE(form.btnOKClick());
    EXPECT_EQ(m_table->value(QStringLiteral("Type")).toInt(), 1);
    EXPECT_DOUBLE_EQ(m_table->value(QStringLiteral("Rate")).toDouble(), 6.25);
    EXPECT_EQ(storedCents(QStringLiteral("Lower Limit")), 100);
    EXPECT_EQ(storedCents(QStringLiteral("Cycle")), 0);
    EXPECT_EQ(storedCents(QStringLiteral("Initial Tax")), 0);
    EXPECT_EQ(storedCents(breakPoint(1)), 0);
}

// A stored type outside the list must not turn into another one by opening and saving the form.
TEST_F(TaxTableEditor, ATypeTheListDoesNotOfferIsKeptWithItsBreakPoints)
{
    storeRow(7, {105, 120, 140});
    TfrmEcrPrgSharp600TaxTable& form = open();
    EXPECT_EQ(form.cbxType()->count(), 5) << "the stored type shows as an item of its own";
    // The added item comes last, after the four regular ones at 0 to 3. Its index 4 is not the
    // type, so the save has to write 7 and not the index.
    EXPECT_EQ(form.cbxType()->currentIndex(), 4);
    ASSERT_TRUE(form.btnOKClick());
    EXPECT_EQ(m_table->value(QStringLiteral("Type")).toInt(), 7);
    EXPECT_EQ(storedCents(breakPoint(3)), 140);
    EXPECT_EQ(storedCents(QStringLiteral("Cycle")), 10);
}

// One edit of the amount column. The row counts from 1, like the break points, and the text is
// what the user would have typed.
struct CellCase
{
    const char* name;
    std::vector<qint64> points;
    int row;
    const char* text;
    const char* message; // nullptr: accepted
    // For a refused edit this is the old value, since a refusal leaves the break point alone.
    qint64 cents;        // the break point after the edit
};

// The base is a plain fixture, so the parameter comes in through WithParamInterface; TestWithParam
// would bring in a second Test base.
class TaxTableCells : public TaxTableEditor, public ::testing::WithParamInterface<CellCase>
{
};

const CellCase kCells[] = {
    {"DollarSignBetweenNeighbours", {105, 120, 140}, 3, "$1.30", nullptr, 130},
    {"LastFilledRowRises", {105, 120, 140}, 4, "1.45", nullptr, 145},
    {"FirstNotBelowNext", {105, 120, 140}, 1, "1.30",
     "Amount must be smaller than the next amount.", 105},
    {"MiddleNotBelowNext", {105, 120, 140}, 2, "1.50",
     "Amount must be greater than the previous amount and less than the next amount.  There can not be 0's between "
     "break points.", 120},
    {"ZeroBeforeZeroBelow", {105, 0, 0}, 3, "2.00",
     "Amount must be greater than the previous amount.  There can not be 0's between break points.", 0},
    {"ZeroBeforeAmountBelow", {105, 0, 140, 150}, 3, "2.00",
     "Amount must be greater than the previous amount and less than the next amount.  There can not be 0's between "
     "break points.", 140},
    {"NotAnAmount", {105, 120, 140}, 2, "abc", "abc is not a valid currency value.", 120},
    {"StepTooWideForTypeTwo", {105, 120, 140}, 4, "2.65",
     "Value for Break Point 4 must be between 0.00 and 0.99.", 0},
    {"FirstStepFromTheLowerLimit", {105, 120, 140}, 1, "0.50",
     "Value for Break Point 1 must be between 0.00 and 0.99.", 105},
};

TEST_P(TaxTableCells, AnAmountIsCheckedAgainstItsNeighbours)
{
    const CellCase& c = GetParam();
    storeRow(2, c.points);
    testsupport::ScriptedPrompter prompter;
    // A refusal is expected to show one information box, answered with Ok. Accepted edits script
    // no answer.
    if (c.message != nullptr)
        prompter.expect(MessageKind::Information, QString::fromLatin1(c.message), ui::Button::Ok);
    TfrmEcrPrgSharp600TaxTable& form = open();
    // Column first, then the row counted from 1. The table widget's item() takes the row first and
    // counts from 0, hence the row - 1 further down.
    form.grdBreaksSetEditText(1, c.row, QString::fromLatin1(c.text));
    EXPECT_EQ(form.breakPoint(c.row), c.cents);
    // An accepted amount shows as money; a text that is no amount stays as typed.
    const QString shown = c.message == nullptr ? QStringLiteral("$%1").arg(double(c.cents) / 100, 0, 'f', 2)
                          : QString::fromLatin1(c.message).contains(QLatin1String("valid"))
                              ? QString::fromLatin1(c.text)
                              : QStringLiteral("$%1").arg(double(c.cents) / 100, 0, 'f', 2);
    EXPECT_EQ(form.grdBreaks()->item(c.row - 1, 1)->text(), shown);
}

INSTANTIATE_TEST_SUITE_P(Cells, TaxTableCells, ::testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.name); });

// Types through the cell's real editor, unlike the cases above, which hand the finished text to
// the form.
TEST_F(TaxTableEditor, TypedKeysWaitForTheEditToFinishAndALetterEntersZero)
{
    storeRow(2, {105, 120, 140});
    testsupport::ScriptedPrompter prompter;
    TfrmEcrPrgSharp600TaxTable& form = open();
    QTableWidget& grid = *form.grdBreaks();
    grid.setFocus();
    // Row index 3 is break point 4, the first empty one after the three stored.
    grid.setCurrentCell(3, 1);
    grid.editItem(grid.item(3, 1));
    // The editor is a child of the grid's viewport and exists once editItem has opened it.
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The editor opens with the cell's present text, which would otherwise mix with the typed
    // keys.
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("1.5x"));
    // The x is replaced by a 0, so "1.5x" becomes "1.50".
    EXPECT_EQ(editor->text(), QStringLiteral("1.50"));
    EXPECT_TRUE(form.isEditPending());
    EXPECT_EQ(form.breakPoint(4), 0) << "nothing is taken while the edit is pending";
    // Saving finishes the edit first.
    ASSERT_TRUE(form.btnOKClick());
    // 1.50 follows 1.40 by a step of 0.10, so finishing the edit accepts it and the save stores
    // it.
    EXPECT_EQ(storedCents(breakPoint(4)), 150);
}

TEST_F(TaxTableEditor, TheTaxColumnFollowsTheInitialTaxAndCannotBeTyped)
{
    storeRow(2, {105, 120, 140});
    TfrmEcrPrgSharp600TaxTable& form = open();
    form.edtInitTax()->setText(QStringLiteral("0.20"));
    // Recomputed as soon as the initial tax changes, without a save: 0.20 + 0.01.
    EXPECT_EQ(form.grdBreaks()->item(0, 0)->text(), QStringLiteral("$0.21"));
    form.grdBreaksSetEditText(0, 2, QStringLiteral("9.99"));
    // Column 0 is the tax. The typed 9.99 is dropped and row 2 keeps 0.20 + 0.02.
    EXPECT_EQ(form.grdBreaks()->item(1, 0)->text(), QStringLiteral("$0.22"));
    form.btnCancelClick();
}

} // namespace
