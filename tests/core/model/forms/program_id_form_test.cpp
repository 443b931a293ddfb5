/*
 * Tests the grid in which program IDs are edited, one row per program. The form is given a list of
 * entries, each with a name, an ID, two times and a setter, and it reports changes by calling the
 * setters. The fixture's setters record the last ID and a call count per program, so the tests can
 * tell what was stored from what was merely shown. They cover the three ways an ID is stored:
 * ending a cell edit, setting them all to the default, and closing the form.
 */
#include "core/model/forms/program_id_form.h"

#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Programs whose stored set the test can read back, with the number of times each was set.
class ProgramIdFormTest : public testing::Test
{
protected:
    void SetUp() override { testsupport::ensureApplication(); }

    // Entry 1 gets an empty ID: programs(3) gives Store0, empty and Store2. The setters capture
    // the fixture and write by index, so calling this again resets the records that earlier
    // entries write to.
    std::vector<ProgramIdEntry> programs(int count)
    {
        m_ids.assign(size_t(count), QString());
        m_sets.assign(size_t(count), 0);
        std::vector<ProgramIdEntry> out;
        for (int i = 0; i < count; ++i) {
            m_ids[size_t(i)] = i == 1 ? QString() : QStringLiteral("Store%1").arg(i);
            out.push_back({QStringLiteral("Program %1").arg(i), m_ids[size_t(i)], QDateTime(), QDateTime(),
                           [this, i](const QString& id) {
                               m_ids[size_t(i)] = id;
                               ++m_sets[size_t(i)];
                           }});
        }
        return out;
    }

    // The view makes its editor as a child of the viewport, which is where it is looked up. The
    // result is null if no edit began, so callers assert on it before typing.
    static QLineEdit* startEdit(TfmEcrPrgOpts& form, int row)
    {
        QTableWidget* grid = form.grid();
        grid->setCurrentCell(row, TfmEcrPrgOpts::IdColumn);
        grid->editItem(grid->item(row, TfmEcrPrgOpts::IdColumn));
        return grid->viewport()->findChild<QLineEdit*>();
    }

    std::vector<QString> m_ids;
    std::vector<int> m_sets;
};

TEST_F(ProgramIdFormTest, ShowsOneRowPerProgramWithTheDefaultForAnEmptySet)
{
    std::vector<ProgramIdEntry> list = programs(3);
    // The afternoon hour and the one-digit day exercise the format: 14:07 on the 5th reads "March
    // 5" and "02:07 PM".
    list[0].lastSent = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    list[0].lastSaved = QDateTime(QDate(2024, 3, 15), QTime(9, 30));
    TfmEcrPrgOpts form(std::move(list), QStringLiteral("Default"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit Ecr - Program ID's"));
    EXPECT_EQ(form.btnSetPrgId()->text(), QStringLiteral("&Set All Program ID's to Default"));
    EXPECT_EQ(form.btnExit()->text(), QStringLiteral("E&xit"));

    QTableWidget* grid = form.grid();
    ASSERT_EQ(grid->rowCount(), 3);
    QStringList headings;
    for (int c = 0; c < grid->columnCount(); ++c)
        headings << grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, QStringList({"Program Name", "Program ID", "Last Sent", "Last Saved"}));
    EXPECT_FALSE(grid->verticalHeader()->isHidden());

    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Program 0"));
    EXPECT_EQ(form.rowId(0), QStringLiteral("Store0"));
    // The default is displayed but not stored, as the zero counts at the end show.
    EXPECT_EQ(form.rowId(1), QStringLiteral("Default"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Tuesday, March 5, 2024, 02:07 PM"));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("Friday, March 15, 2024, 09:30 AM"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("Never"));
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(m_sets, std::vector<int>({0, 0, 0})); // showing stores nothing
}

TEST_F(ProgramIdFormTest, AnEditedCellGoesToItsProgramAtOnce)
{
    TfmEcrPrgOpts form(programs(3), QStringLiteral("Default"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QLineEdit* editor = startEdit(form, 2);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), TfmEcrPrgOpts::kMaxIdLength);
    editor->setText(QStringLiteral("Branch"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view ends an edit with a queued call
    EXPECT_EQ(m_ids[2], QStringLiteral("Branch"));
    EXPECT_EQ(m_sets, std::vector<int>({0, 0, 1}));
}

TEST_F(ProgramIdFormTest, SetAllGivesEveryRowAndProgramTheDefaultAndDropsTheEdit)
{
    TfmEcrPrgOpts form(programs(12), QStringLiteral("Machine 7"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QLineEdit* editor = startEdit(form, 4);
    ASSERT_NE(editor, nullptr);
    // Still uncommitted when the button is pressed, so the default has to win over it in row 4.
    editor->setText(QStringLiteral("Typed"));

    QTest::mouseClick(form.btnSetPrgId(), Qt::LeftButton);
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(form.rowId(row), QStringLiteral("Machine 7")) << row;
        EXPECT_EQ(m_ids[size_t(row)], QStringLiteral("Machine 7")) << row;
    }
    // One store per row: had the typed text been stored first, row 4 would count 2.
    EXPECT_EQ(m_sets, std::vector<int>(12, 1));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ProgramIdFormTest, ClosingKeepsTheEditInProgressAndStoresEveryRow)
{
    TfmEcrPrgOpts form(programs(3), QStringLiteral("Default"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QLineEdit* editor = startEdit(form, 0);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Late"));

    QTest::mouseClick(form.btnExit(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // Row 0 takes the text still in its editor, row 1 the default that stood in for its empty ID,
    // and row 2 keeps its value.
    EXPECT_EQ(m_ids, std::vector<QString>({"Late", "Default", "Store2"}));
}

TEST_F(ProgramIdFormTest, HoldsAtMostEightyRows)
{
    // 85 programs go in, and the grid stops at kMaxRows instead of growing or failing.
    TfmEcrPrgOpts form(programs(85), QStringLiteral("Default"));
    EXPECT_EQ(form.grid()->rowCount(), TfmEcrPrgOpts::kMaxRows);
}

} // namespace
