/*
 * Tests the three selection dialogs: the model chooser, the program selector in its single and
 * multiple modes, and the report selector. Each test builds a form, shows it, works its list or
 * buttons with simulated input, and then reads the dialog result and the chosen value, which is
 * empty after a cancel. The lists are shown sorted, so the expected texts differ in order from the
 * names passed in. The one-click lists share a parameterised test, fed by factories that hide
 * which form is behind the list.
 */
#include "core/model/forms/selection_forms.h"

#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using ProgramList = ModelChooser::ProgramList;

class SelectionFormTest : public testing::Test
{
protected:
    void SetUp() override { testsupport::ensureApplication(); }

    // Mouse input needs laid-out items on an exposed window, so tests that click call this first.
    // A failed ASSERT returns from this helper alone, and gtest accepts it only in a function
    // returning void.
    static void show(QWidget& form)
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Reads the rows from top to bottom, so comparisons with it check the displayed order as well
    // as the names.
    static QStringList texts(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // An item view takes mouse input on its viewport, and visualItemRect is in viewport
    // coordinates, so the click goes there and not to the list itself. The text must match exactly
    // one item.
    static void clickItem(QListWidget* list, const QString& text, Qt::KeyboardModifiers modifiers = {})
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(found[0]).center());
    }
};

// --- Model chooser ---------------------------------------------------------------------------

TEST_F(SelectionFormTest, ModelChooserCaptionNamesTheLevel)
{
    // The caption is set by the constructor, so a temporary that is never shown is enough.
    EXPECT_EQ(TfmEcrGet(TfmEcrGet::levelName(ModelChooser::Level::Manufacturer)).windowTitle(),
              QStringLiteral("Select Manufacturer"));
    EXPECT_EQ(TfmEcrGet(TfmEcrGet::levelName(ModelChooser::Level::Model)).windowTitle(),
              QStringLiteral("Select Model"));
    EXPECT_EQ(TfmEcrGet(TfmEcrGet::levelName(ModelChooser::Level::RomVersion)).windowTitle(),
              QStringLiteral("Select ROM Version"));
}

TEST_F(SelectionFormTest, ModelChooserSortsSelectsTheLastAndAnswersTheClickedPayload)
{
    TfmEcrGet form(QStringLiteral("Model"));
    form.addItem(QStringLiteral("750"), 0);
    form.addItem(QStringLiteral("3300"), 1);
    form.addItem(QStringLiteral("410"), 2);
    show(form);
    // Sorted as text, not as numbers: "3300" comes before "410" because '3' is below '4'.
    EXPECT_EQ(texts(form.lbMfgGet()), QStringList({"3300", "410", "750"}));
    // The preselected row is the last one after sorting, not "410", which was added last.
    EXPECT_EQ(form.lbMfgGet()->currentItem()->text(), QStringLiteral("750"));
    // A preselected row is not yet a choice; chosen() stays empty until the user acts.
    EXPECT_EQ(form.chosen(), std::nullopt);

    clickItem(form.lbMfgGet(), QStringLiteral("3300"));
    // The payload given to addItem comes back, not the row: "3300" sits in row 0 but was added
    // with 1.
    EXPECT_EQ(form.chosen(), 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SelectionFormTest, ModelChooserWithOneItemShowsItSelected)
{
    TfmEcrGet form(QStringLiteral("ROM Version"));
    form.addItem(QStringLiteral("ROM A"), 0);
    show(form);
    EXPECT_TRUE(form.isVisible());
    ASSERT_NE(form.lbMfgGet()->currentItem(), nullptr);
    EXPECT_EQ(form.lbMfgGet()->currentItem()->text(), QStringLiteral("ROM A"));
    // The list shrinks to its content: with one item it is no taller than two rows.
    EXPECT_LE(form.lbMfgGet()->height(), 2 * form.lbMfgGet()->sizeHintForRow(0));
}

TEST_F(SelectionFormTest, ModelChooserClosedWithoutAClickChoosesNothing)
{
    TfmEcrGet form(QStringLiteral("Model"));
    form.addItem(QStringLiteral("750"), 0);
    show(form);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // The single item was preselected when Escape was pressed, yet it does not count as chosen.
    EXPECT_EQ(form.chosen(), std::nullopt);
}

// --- Program selector --------------------------------------------------------------------------

const QStringList kPrograms{QStringLiteral("PLU"), QStringLiteral("Department"), QStringLiteral("Clerk")};

TEST_F(SelectionFormTest, SingleChoiceReturnsAtOnceAndHidesAccept)
{
    TfmEcrPrgSlct form(TfmEcrPrgSlct::Mode::Single, ProgramList::ToSend, kPrograms);
    show(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Program Selector"));
    EXPECT_EQ(form.lblPrgSlct()->text(), QStringLiteral("Select a program or cancel"));
    EXPECT_EQ(form.btnCancel()->text(), QStringLiteral("Cancel"));
    // Meaningful because the form is on screen: a child of a window not yet shown reports itself
    // invisible too.
    EXPECT_FALSE(form.acceptButton()->isVisible());
    EXPECT_EQ(texts(form.lbPrgSlct()), QStringList({"Clerk", "Department", "PLU"}));

    clickItem(form.lbPrgSlct(), QStringLiteral("PLU"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.chosenProgram(), QStringLiteral("PLU"));
}

TEST_F(SelectionFormTest, SingleChoiceCancelChoosesNothing)
{
    TfmEcrPrgSlct form(TfmEcrPrgSlct::Mode::Single, ProgramList::ToSave, kPrograms);
    show(form);
    QTest::mouseClick(form.btnCancel(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.chosenProgram(), std::nullopt);
}

// One row of the caption test. The name becomes the end of the test's name, so it must be unique
// and made of characters gtest allows there.
struct CaptionCase
{
    const char* name;
    ProgramList list;
    const char* caption;
};

// gtest finds this by argument-dependent lookup and prints the name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class MultipleChoiceCaption : public SelectionFormTest, public testing::WithParamInterface<CaptionCase>
{
};

TEST_P(MultipleChoiceCaption, NamesTheList)
{
    TfmEcrPrgSlct form(TfmEcrPrgSlct::Mode::Multiple, GetParam().list, kPrograms);
    EXPECT_EQ(form.windowTitle(), QString::fromLatin1(GetParam().caption));
    EXPECT_EQ(form.acceptButton()->text(), QStringLiteral("Accept"));
}

// The last argument names the cases, giving for example
// Lists/MultipleChoiceCaption.NamesTheList/Send instead of a trailing index.
INSTANTIATE_TEST_SUITE_P(Lists, MultipleChoiceCaption,
                         testing::Values(CaptionCase{"Send", ProgramList::ToSend, "Programs To Send"},
                                         CaptionCase{"Save", ProgramList::ToSave, "Programs To Save"},
                                         CaptionCase{"Maintain", ProgramList::ToMaintain, "Programs To Maintain"}),
                         [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionFormTest, MultipleChoiceAcceptsTheSelectedNamesInListOrder)
{
    TfmEcrPrgSlct form(TfmEcrPrgSlct::Mode::Multiple, ProgramList::ToSend, kPrograms);
    show(form);
    EXPECT_TRUE(form.acceptButton()->isVisible());
    clickItem(form.lbPrgSlct(), QStringLiteral("PLU"));
    EXPECT_TRUE(form.isVisible()); // a click only selects
    // Control adds to the selection; a plain click would replace PLU with Clerk.
    clickItem(form.lbPrgSlct(), QStringLiteral("Clerk"), Qt::ControlModifier);
    QTest::mouseClick(form.acceptButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // PLU was clicked first, but the names follow the sorted list, so Clerk leads.
    EXPECT_EQ(form.chosenPrograms(), QStringList({"Clerk", "PLU"}));
}

TEST_F(SelectionFormTest, MultipleChoiceAcceptWithNothingSelectedGivesAnEmptyList)
{
    TfmEcrPrgSlct form(TfmEcrPrgSlct::Mode::Multiple, ProgramList::ToSave, kPrograms);
    show(form);
    QTest::mouseClick(form.acceptButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Accepting with nothing selected still closes the form as accepted, with an empty list; this
    // differs from a cancel, which ends as Rejected.
    EXPECT_TRUE(form.chosenPrograms().isEmpty());
}

TEST_F(SelectionFormTest, MultipleChoiceAcceptOnAnEmptyListDoesNothing)
{
    TfmEcrPrgSlct form(TfmEcrPrgSlct::Mode::Multiple, ProgramList::ToMaintain, {});
    show(form);
    // With no rows at all, accept leaves the form open and Cancel is what ends it, unlike a filled
    // list with nothing selected.
    QTest::mouseClick(form.acceptButton(), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.btnCancel(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

// --- Report selector ---------------------------------------------------------------------------

TEST_F(SelectionFormTest, ReportSelectorAnswersTheClickedReport)
{
    TfmEcrRptSlct form({QStringLiteral("Financial"), QStringLiteral("Clerk"), QStringLiteral("PLU")});
    show(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Report Selection"));
    EXPECT_EQ(form.lblRptSlct()->text(), QStringLiteral("Select a report  or cancel"));
    EXPECT_EQ(texts(form.lbRptSlct()), QStringList({"Clerk", "Financial", "PLU"}));
    clickItem(form.lbRptSlct(), QStringLiteral("Financial"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.chosenReport(), QStringLiteral("Financial"));
}

TEST_F(SelectionFormTest, ReportSelectorCancelChoosesNothing)
{
    TfmEcrRptSlct form({QStringLiteral("Financial")});
    show(form);
    QTest::mouseClick(form.btnCancel(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.chosenReport(), std::nullopt);
}

// --- What the lists share ----------------------------------------------------------------------

// A list that chooses on one click, as a test drives it: the form, its list, and what it chose
// (empty for nothing).
struct OneClickForm
{
    // Owns the form. list and chosen point into it, so neither may be used once this is gone.
    std::unique_ptr<QDialog> form;
    QListWidget* list;
    std::function<QString()> chosen;
};

struct OneClickCase
{
    const char* name;
    // Builds a fresh form on each call, which the test relies on since it needs two per case.
    std::function<OneClickForm()> make;
};

class OneClickList : public SelectionFormTest, public testing::WithParamInterface<OneClickCase>
{
protected:
    // The second press of a double-click whose first click opened the form, as the window
    // system hands it to the list under the mouse: the double-click event, then its release.
    static void doubleClickRest(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QPoint at = list->visualItemRect(found[0]).center();
        const QPoint global = list->viewport()->mapToGlobal(at);
        // Sent by hand because QTest::mouseDClick would first deliver a full press and release,
        // and that click alone would choose the item.
        QMouseEvent press(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(list->viewport(), &release);
    }
};

TEST_P(OneClickList, IgnoresTheRestOfADoubleClickAndChoosesOnAClickOrReturn)
{
    {
        OneClickForm f = GetParam().make();
        show(*f.form);
        doubleClickRest(f.list, QStringLiteral("Clerk"));
        EXPECT_TRUE(f.form->isVisible());
        // The stray double-click must neither close the form nor leave a choice behind.
        EXPECT_EQ(f.chosen(), QString());
        // A click of its own still chooses.
        clickItem(f.list, QStringLiteral("Clerk"));
        EXPECT_EQ(f.form->result(), QDialog::Accepted);
        EXPECT_EQ(f.chosen(), QStringLiteral("Clerk"));
    }
    // Accepting closed the first form, so the Return key is tried on a new one.
    OneClickForm f = GetParam().make();
    show(*f.form);
    f.list->setFocus();
    // Makes PLU current without a click, so that the choice can come only from Return.
    f.list->setCurrentItem(f.list->findItems(QStringLiteral("PLU"), Qt::MatchExactly).value(0));
    QTest::keyClick(f.list, Qt::Key_Return);
    EXPECT_EQ(f.form->result(), QDialog::Accepted);
    EXPECT_EQ(f.chosen(), QStringLiteral("PLU"));
}

// The order matters to the model chooser case below, which uses the position of a name as its
// payload.
const QStringList kNames{QStringLiteral("PLU"), QStringLiteral("Department"), QStringLiteral("Clerk")};

// Each factory takes a raw pointer to its form before moving the unique_ptr into the result. The
// move changes the owner, not the address, so the list and the lambda stay valid.
const OneClickCase kOneClickCases[] = {
    {"ModelChooser",
     [] {
         auto form = std::make_unique<TfmEcrGet>(QStringLiteral("Model"));
         // The payload is the index into kNames, so chosen() can be turned back into text: Clerk
         // is added with 2, and kNames.value(2) is "Clerk".
         for (int i = 0; i < kNames.size(); ++i)
             form->addItem(kNames[i], i);
         TfmEcrGet* f = form.get();
         QListWidget* list = f->lbMfgGet();
         return OneClickForm{std::move(form), list,
                             [f] { return f->chosen() ? kNames.value(*f->chosen()) : QString(); }};
     }},
    {"ProgramSelector",
     [] {
         auto form = std::make_unique<TfmEcrPrgSlct>(TfmEcrPrgSlct::Mode::Single, ProgramList::ToSend, kNames);
         TfmEcrPrgSlct* f = form.get();
         QListWidget* list = f->lbPrgSlct();
         return OneClickForm{std::move(form), list, [f] { return f->chosenProgram().value_or(QString()); }};
     }},
    {"ReportSelection",
     [] {
         auto form = std::make_unique<TfmEcrRptSlct>(kNames);
         TfmEcrRptSlct* f = form.get();
         QListWidget* list = f->lbRptSlct();
         return OneClickForm{std::move(form), list, [f] { return f->chosenReport().value_or(QString()); }};
     }},
};

INSTANTIATE_TEST_SUITE_P(Lists, OneClickList, testing::ValuesIn(kOneClickCases),
                         [](const testing::TestParamInfo<OneClickCase>& info) { return info.param.name; });

TEST_F(SelectionFormTest, MultipleChoiceReturnAcceptsTheSelectedNames)
{
    TfmEcrPrgSlct form(TfmEcrPrgSlct::Mode::Multiple, ProgramList::ToSend, kPrograms);
    show(form);
    form.lbPrgSlct()->setFocus();
    // Row 0 is Clerk and row 2 is PLU after sorting; setSelected adds PLU and leaves Clerk
    // selected.
    form.lbPrgSlct()->setCurrentRow(0);
    form.lbPrgSlct()->item(2)->setSelected(true);
    QTest::keyClick(form.lbPrgSlct(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.chosenPrograms(), QStringList({"Clerk", "PLU"}));
}

} // namespace
