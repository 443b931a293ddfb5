/*
 * Exercises the base maintenance form against the three goods of the fixture's table: opening,
 * adding a row, storing, cancelling and printing. The form edits the fixture's own table object
 * through dtsToUse(), so a test can read the same state from the form, from m_table or, with
 * storedRows(), from a second cursor. Editing of an existing row begins at show(), not in the
 * constructor. A test ends its edit with OK, Cancel or cancel() before the fixture closes the
 * table.
 */
#include "editing/program_form.h"

#include "core/model/polls/printout.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/ui/table_model.h"
#include "tests/editing/program_table_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

// A model form with one check of its own: it refuses the row while `refuse` is set.
class RefusingForm : public TFrmEcrPrgMnt
{
public:
    using TFrmEcrPrgMnt::TFrmEcrPrgMnt;
    bool refuse = false;

protected:
    bool AcceptRow() override { return !refuse; }
};

class ProgramForm : public edittest::ProgramTableTest
{
};

TEST_F(ProgramForm, IsCaptionedWithTheProgramAndEditsTheRowWhenShown)
{
    TFrmEcrPrgMnt form(nullptr, &m_prg, *m_table);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Goods"));
    EXPECT_FALSE(form.dtsToUse()->isEditing());
    form.show();
    EXPECT_TRUE(form.dtsToUse()->isEditing());
    EXPECT_EQ(m_table->state(), db::RowState::Edit);
    form.btnCancelClick();
}

TEST_F(ProgramForm, ANewRowStartsWithNeutralValuesByKind)
{
    TFrmEcrPrgMnt form(nullptr, &m_prg, *m_table);
    // The form is not shown here, so the neutral values have to come with the append itself and
    // not from showing the form.
    form.dtsToUse()->appendRow();
    EXPECT_EQ(m_table->value(QStringLiteral("Added")).toDate(), QDate(1999, 1, 1));
    EXPECT_EQ(m_table->value(QStringLiteral("At")).toTime(), QTime(1, 0, 0));
    EXPECT_EQ(m_table->value(QStringLiteral("Active")), QVariant(false));
    EXPECT_EQ(m_table->value(QStringLiteral("Stamp")).toDateTime(), m_clock.now());
    EXPECT_EQ(m_table->value(QStringLiteral("Tag")).toByteArray(), QByteArray(4, '\0'));
    EXPECT_EQ(m_table->value(QStringLiteral("Price")).toDouble(), 0.0);
    EXPECT_EQ(m_table->value(QStringLiteral("Num")).toInt(), 0);
    EXPECT_TRUE(m_table->field(QStringLiteral("Name")).asString().isEmpty());
    form.dtsToUse()->cancel();
}

TEST_F(ProgramForm, OkPostsAndClosesUnlessTheModelFormRefusesTheRow)
{
    RefusingForm form(nullptr, &m_prg, *m_table);
    form.show();
    // Row 0 is goods 1 and column 1 is Name, by the field order of the table definition. setData()
    // changes the row being edited and stores nothing yet.
    form.dtsToUse()->setData(form.dtsToUse()->index(0, 1), QStringLiteral("Apricots"));
    form.refuse = true;
    EXPECT_FALSE(form.btnOKClick());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.dtsToUse()->isEditing()) << "what was typed stays";

    form.refuse = false;
    EXPECT_TRUE(form.btnOKClick());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(storedRows({QStringLiteral("Name")}).front().front().toString(), QStringLiteral("Apricots"));
}

TEST_F(ProgramForm, CancelOnANewRowDiscardsIt)
{
    TFrmEcrPrgMnt form(nullptr, &m_prg, *m_table);
    form.show();
    form.dtsToUse()->appendRow();
    // The new row comes after rows 0 to 2, so its index is 3. With a number typed into it, Cancel
    // has a changed row to discard.
    form.dtsToUse()->setData(form.dtsToUse()->index(3, 0), 9);
    form.btnCancelClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(storedRows({QStringLiteral("Num")}).size(), 3u);
}

TEST_F(ProgramForm, AFormThatOnlyLooksAtTheRowWritesNothing)
{
    int posts = 0;
    m_table->hooks().afterPost = [&posts](db::Table&) { ++posts; };
    TFrmEcrPrgMnt form(nullptr, &m_prg, *m_table);
    form.show();
    // Storing the values it shows, unchanged, as a form's submit does.
    for (int column = 0; column < form.dtsToUse()->columnCount(); ++column) {
        const QModelIndex cell = form.dtsToUse()->index(0, column);
        form.dtsToUse()->setData(cell, cell.data(Qt::EditRole));
    }
    EXPECT_TRUE(form.btnOKClick());
    // OK succeeds although there is nothing to store, so a true result from it does not mean that
    // a post took place.
    EXPECT_EQ(posts, 0);
    // The hook refers to the local counter while the table lives on into TearDown, so it has to go
    // before the test returns.
    m_table->hooks().afterPost = nullptr;
}

TEST_F(ProgramForm, PrintPrintsTheFormsImageFittedToOnePage)
{
    std::vector<std::pair<report::Document, bool>> printed;
    SetPrintoutOutput([&](const report::Document& document, bool print) { printed.emplace_back(document, print); });
    TFrmEcrPrgMnt form(nullptr, &m_prg, *m_table);
    form.resize(2000, 300); // wider than the page
    form.show();
    form.btnPrintClick();
    // Cleared before the first ASSERT, which may return from the test: the output function refers
    // to the local vector.
    SetPrintoutOutput({});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].second) << "printed, not previewed";
    const report::Document& document = printed[0].first;
    ASSERT_EQ(document.pageCount(), 1);
    const report::PageSetup& page = document.pageSetup;
    const QSizeF area = page.pageSize().shrunkBy(page.margins);
    bool picture = false;
    for (const report::PlacedItem& item : document.pages[0].items) {
        if (item.kind == report::PlacedKind::Picture) {
            picture = true;
            EXPECT_LE(item.rect.width(), area.width() + 0.5);
        }
    }
    // Without this flag a page holding no picture would pass the loop with nothing checked.
    EXPECT_TRUE(picture);
    form.btnCancelClick();
}

} // namespace
