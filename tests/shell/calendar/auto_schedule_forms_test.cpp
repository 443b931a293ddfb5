/*
 * Drives the form that composes an automatic schedule set and the browser that pages through such
 * sets, mostly by calling their click handlers directly. Both work on one list of text lines held
 * by the fixture: the form adds a line on OK, and the browser shows, edits, creates and deletes
 * lines, using the same form for editing. Message boxes are answered by a scripted prompter and
 * modal dialogs by a scoped runner, which has to be in place before the click that opens them.
 */
#include "shell/calendar/auto_schedule_forms.h"

#include "comm/queue/modal_runner.h"
#include "platform/base/locale_profile.h"
#include "shell/calendar/schedule_list_box.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using calendar::TAutoBrowser;
using calendar::TfrmAutoSchedule;
using CalendarRoutines::AutoSet;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

using testsupport::s;

QStringList items(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Uses the program's own date text, so the expected lines follow whatever format the calendar
// writes.
QString date(int y, int m, int d)
{
    return CalendarRoutines::CalendarDateText(QDate(y, m, d));
}

const QStringList kSchedules = {s("Morning"), s("Noon"), s("Night"), s("alpha"), s("Beta")};

class AutoScheduleTest : public ::testing::Test
{
protected:
    // Selects the row and calls the Add handler. The exact match tells "Alpha" from "ALPHA", so
    // rows that differ only in case can be chosen one by one. A failed assertion leaves this
    // helper only, not the calling test.
    void choose(const QString& id)
    {
        const QList<QListWidgetItem*> found = m_form.lstAllSchedules()->findItems(id, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << id.toStdString();
        m_form.lstAllSchedules()->setCurrentItem(found.front());
        m_form.btnAddScheduleClick();
    }

    // Composes a set of Morning and Night from 01/05/2009 to 12/31/2009.
    void compose()
    {
        // Loading starts the form afresh, which lets the table-driven tests compose again and
        // again on one form. The kind is then daily by weekdays with no box ticked, so OK is still
        // refused until a case changes that.
        m_form.LoadNew(kSchedules, QDate(2009, 1, 5));
        choose(s("Morning"));
        choose(s("Night"));
        m_form.cbxEndDate()->setDate(QDate(2009, 12, 31));
    }

    // The part of the written line that is the same for every kind: tab-separated IDs, an equals
    // sign and the two dates. A case adds only its kind fields.
    QString setPart() const { return s("Morning\tNight=") + date(2009, 1, 5) + u',' + date(2009, 12, 31) + u','; }

    // Declared before the form, which is constructed from it and writes its result into it.
    QStringList m_lines;
    TfrmAutoSchedule m_form{m_lines};
};

// Of two IDs that differ only in case the first one added stays, so "ALPHA" is dropped after
// "Alpha". The order compares upper-cased text: "_" is 0x5F, above "Z" at 0x5A but below "a" at
// 0x61, which puts "_x" last.
TEST_F(AutoScheduleTest, KeepsTheSetInUpperCaseOrderWithoutRepeats)
{
    m_form.LoadNew({s("beta"), s("Alpha"), s("ALPHA"), s("_x"), s("Zed")}, QDate(2009, 1, 5));
    for (const char* id : {"beta", "Alpha", "ALPHA", "Zed", "_x"})
        choose(s(id));
    // "_" sorts after the upper-case letters in byte order, though before them without case.
    EXPECT_EQ(m_form.setIds(), (QStringList{s("Alpha"), s("beta"), s("Zed"), s("_x")}));
}

TEST_F(AutoScheduleTest, AddingOrRemovingWithNothingChosenIsAnError)
{
    m_form.LoadNew(kSchedules, QDate(2009, 1, 5));
    ScriptedPrompter prompter;
    // One message for each of the two clicks below, Add first and then Remove.
    prompter.expect(MessageKind::Error, s("No item selected"), Button::Ok);
    prompter.expect(MessageKind::Error, s("No item selected"), Button::Ok);
    m_form.btnAddScheduleClick();
    m_form.btnRemoveScheduleClick();
    EXPECT_TRUE(m_form.setIds().isEmpty());

    choose(s("Noon"));
    choose(s("Morning"));
    // Row 0 is Morning although Noon was added first, because the set keeps itself sorted;
    // removing it leaves Noon.
    m_form.lstSchedulesInSet()->setCurrentRow(0);
    m_form.btnRemoveScheduleClick();
    EXPECT_EQ(m_form.setIds(), QStringList{s("Noon")});
    m_form.btnClearSchedulesClick();
    EXPECT_TRUE(m_form.setIds().isEmpty());
}

TEST_F(AutoScheduleTest, SchedulesDraggedOntoTheSetJoinItAndDropsElsewhereAreRefused)
{
    m_form.LoadNew(kSchedules, QDate(2009, 1, 5));
    m_form.show();
    // The drag works with real widget positions, so the window has to be on screen before they are
    // read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    // Plays a whole drag with mouse events sent to the source list. The target's centre is
    // converted through global coordinates into those of the source viewport, since the button
    // pressed there is also released there.
    const auto dragTo = [&](const char* id, QWidget* target) {
        QListWidget* list = m_form.lstAllSchedules();
        const QList<QListWidgetItem*> found = list->findItems(s(id), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QWidget* viewport = list->viewport();
        const QPoint from = list->visualItemRect(found.front()).center();
        const QPoint to = viewport->mapFromGlobal(target->mapToGlobal(target->rect().center()));
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // The first move goes just past the start distance, so that the press counts as a drag and
        // not as a click.
        QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 2, 0));
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    };
    dragTo("Night", m_form.lstSchedulesInSet()->viewport());
    dragTo("Beta", m_form.lstSchedulesInSet()->viewport());
    dragTo("Noon", m_form.btnOK());
    // Night is in the set already, so this second drop must add nothing.
    dragTo("Night", m_form.lstSchedulesInSet()->viewport());
    EXPECT_EQ(m_form.setIds(), (QStringList{s("Beta"), s("Night")}));
    m_form.hide();
}

// The form is never shown here, so isVisible would be false for every control; isHidden still
// tells which ones were hidden on purpose. Within the daily kinds unused controls are disabled,
// while changing to weekly or monthly hides those of the other kinds.
TEST_F(AutoScheduleTest, KindControlsShowWhatTheKindUses)
{
    m_form.LoadNew(kSchedules, QDate(2009, 1, 5));
    EXPECT_TRUE(m_form.rgpWeekdays()->isChecked());
    EXPECT_FALSE(m_form.rgpEveryday()->isHidden());
    EXPECT_TRUE(m_form.spnNumWeeks()->isHidden());
    EXPECT_TRUE(m_form.spnDayOfMonth()->isHidden());
    EXPECT_TRUE(m_form.cbxWeekday(0)->isEnabled());
    EXPECT_FALSE(m_form.spnNumDays()->isEnabled());

    m_form.rgpEveryNDays()->click();
    EXPECT_FALSE(m_form.cbxWeekday(3)->isEnabled());
    EXPECT_TRUE(m_form.spnNumDays()->isEnabled());
    m_form.rgpEveryday()->click();
    EXPECT_FALSE(m_form.cbxWeekday(3)->isEnabled());
    EXPECT_FALSE(m_form.spnNumDays()->isEnabled());

    // Ticked from code while the box is disabled, to prove that going to weekly clears ticks left
    // over from the daily kind.
    m_form.cbxWeekday(2)->setChecked(true);
    m_form.rgpWeekly()->click();
    EXPECT_TRUE(m_form.rgpEveryday()->isHidden());
    EXPECT_TRUE(m_form.spnNumDays()->isHidden());
    EXPECT_FALSE(m_form.spnNumWeeks()->isHidden());
    EXPECT_TRUE(m_form.cbxWeekday(3)->isEnabled());
    EXPECT_TRUE(m_form.NoWeekdayTicked());

    m_form.rgpMonthly()->click();
    EXPECT_TRUE(m_form.spnNumWeeks()->isHidden());
    EXPECT_TRUE(m_form.cbxWeekday(0)->isHidden());
    EXPECT_FALSE(m_form.spnDayOfMonth()->isHidden());
}

TEST_F(AutoScheduleTest, OkWritesTheSetLineOfEachKind)
{
    struct Case
    {
        const char* name;
        std::function<void(TfrmAutoSchedule&)> set;
        const char* kindPart;
    };
    // The kind fields begin with 1 for daily, 2 for weekly and 3 for monthly. Daily takes an
    // interval in days, or 0 followed by a weekday mask; weekly takes an interval in weeks and a
    // mask; monthly takes the day of the month.
    const std::vector<Case> cases = {
        {"everyday, no box", [](TfrmAutoSchedule& f) { f.rgpEveryday()->click(); }, "1,1"},
        {"weekdays",
         [](TfrmAutoSchedule& f) {
             // Box 0 is Sunday, so boxes 1 to 5 are Monday to Friday and give the mask 0111110.
             for (int d = 1; d <= 5; ++d)
                 f.cbxWeekday(d)->setChecked(true);
         },
         "1,0,0111110"},
        {"every n days",
         [](TfrmAutoSchedule& f) {
             f.rgpEveryNDays()->click();
             f.spnNumDays()->setValue(5);
         },
         "1,5"},
        {"weekly",
         [](TfrmAutoSchedule& f) {
             f.rgpWeekly()->click();
             f.spnNumWeeks()->setValue(2);
             f.cbxWeekday(1)->setChecked(true);
             f.cbxWeekday(4)->setChecked(true);
         },
         "2,2,0100100"},
        {"monthly",
         [](TfrmAutoSchedule& f) {
             f.rgpMonthly()->click();
             f.spnDayOfMonth()->setValue(22);
         },
         "3,22"},
    };
    for (const Case& c : cases) {
        // Each accepted OK adds a line, so the list is emptied to let the size check below see
        // this case alone.
        m_lines.clear();
        compose();
        c.set(m_form);
        // The previous case left the result at Accepted; resetting it makes the check below depend
        // on this click.
        m_form.setResult(QDialog::Rejected);
        m_form.btnOKClick();
        EXPECT_EQ(m_form.result(), QDialog::Accepted) << c.name;
        ASSERT_EQ(m_lines.size(), 1) << c.name;
        EXPECT_EQ(m_lines.front(), setPart() + s(c.kindPart)) << c.name;
        // What the form writes, the run reads back.
        AutoSet read;
        // The parser takes only the text after the equals sign, without the IDs.
        EXPECT_NO_THROW(CalendarRoutines::ParseAutoSet(QStringView(m_lines.front()).mid(m_lines.front().indexOf(u'=') + 1), read))
            << c.name;
    }
}

TEST_F(AutoScheduleTest, OkRefusesAnIncompleteSet)
{
    struct Case
    {
        const char* name;
        std::function<void(TfrmAutoSchedule&)> set;
        const char* message;
    };
    // Each case spoils one thing in a composed set. The two weekday cases need little or no
    // change, because a freshly composed set has no box ticked; the date case ends one day before
    // the start of 5 January.
    const std::vector<Case> cases = {
        {"empty", [](TfrmAutoSchedule& f) { f.btnClearSchedulesClick(); }, "Empty set!"},
        {"end before start", [](TfrmAutoSchedule& f) { f.cbxEndDate()->setDate(QDate(2009, 1, 4)); },
         "Illegal date range!"},
        {"daily weekdays, none ticked", [](TfrmAutoSchedule&) {}, "No weekdays selected!"},
        {"weekly, none ticked", [](TfrmAutoSchedule& f) { f.rgpWeekly()->click(); }, "No weekdays selected!"},
    };
    for (const Case& c : cases) {
        compose();
        c.set(m_form);
        ScriptedPrompter prompter;
        prompter.expect(MessageKind::Error, s(c.message), Button::Ok);
        m_form.setResult(QDialog::Rejected);
        m_form.btnOKClick();
        EXPECT_EQ(m_form.result(), QDialog::Rejected) << c.name;
        // A refused OK must leave the lines alone as well as keep the dialog from being accepted.
        EXPECT_TRUE(m_lines.isEmpty()) << c.name;
    }

    // One day is a range.
    compose();
    m_form.cbxEndDate()->setDate(QDate(2009, 1, 5));
    // Every day needs no ticked box; with the kind left at weekdays, OK would be refused for that
    // reason instead.
    m_form.rgpEveryday()->click();
    m_form.btnOKClick();
    EXPECT_EQ(m_lines.size(), 1);
}

// Adds a browser over the same lines and form as the base fixture, so an edit made through the
// form shows up in m_lines and in what the browser displays.
class AutoBrowserTest : public AutoScheduleTest
{
protected:
    void SetUp() override
    {
        // One set of each kind: daily, monthly and weekly. The second names its IDs out of order
        // on purpose, so that tests can see when they are sorted.
        m_lines = {s("Morning=") + date(2009, 1, 5) + s(",") + date(2009, 12, 31) + s(",1,1"),
                   s("Night\tMorning=") + date(2009, 2, 1) + s(",") + date(2009, 3, 1) + s(",3,22"),
                   s("Noon=") + date(2009, 1, 1) + s(",") + date(2009, 1, 1) + s(",2,3,0100100")};
        m_browser.setAllSchedules(kSchedules);
        // Shows the first set, so the lines and the schedule list have to be filled before it.
        // Tests that change m_lines themselves call it again.
        m_browser.Activate();
    }

    QString shown() const { return m_browser.edtCurrentSet()->text(); }
    QString description() const { return m_browser.mmoDescription()->toPlainText(); }

    TAutoBrowser m_browser{m_lines, m_form};
};

TEST_F(AutoBrowserTest, PagesThroughTheSetsWithTheirDescriptions)
{
    // Descriptions show dates in the locale profile's format, not in the one used inside the
    // lines.
    const base::LocaleProfile& profile = base::localeProfile();
    EXPECT_EQ(shown(), s("Set 1 of 3"));
    EXPECT_EQ(items(m_browser.lstSchedulesInSet()), QStringList{s("Morning")});
    EXPECT_EQ(description(), s("Date range for this set: \n") + profile.dateText(QDate(2009, 1, 5)) + s(" to ")
                                 + profile.dateText(QDate(2009, 12, 31)) + s(".\nPerformed every day."));
    EXPECT_FALSE(m_browser.btnPrev()->isEnabled());
    EXPECT_TRUE(m_browser.btnNext()->isEnabled());

    m_browser.btnNextClick();
    EXPECT_EQ(shown(), s("Set 2 of 3"));
    // Members in the order of the schedule list, not of the line.
    EXPECT_EQ(items(m_browser.lstSchedulesInSet()), (QStringList{s("Morning"), s("Night")}));
    EXPECT_TRUE(description().endsWith(s("\nPerformed every 22-nd day of the month.")));

    m_browser.btnNextClick();
    // The mask 0100100 counts from Sunday, so positions 1 and 4 are Monday and Thursday.
    EXPECT_TRUE(description().endsWith(s("\nPerformed every 3 weeks on the following days:\nMonday, Thursday.")));
    EXPECT_FALSE(m_browser.btnNext()->isEnabled());
    EXPECT_TRUE(m_browser.btnPrev()->isEnabled());
}

TEST_F(AutoBrowserTest, DescribesEveryKind)
{
    struct Case
    {
        quint8 kind;
        quint8 n;
        const char* last;
    };
    AutoSet set;
    set.Start = set.End = QDate(2009, 1, 5);
    // Sunday and Saturday are set for every case; the kinds that use no weekdays must leave them
    // out of the text.
    set.Flags = {true, false, false, false, false, false, true};
    // For kind 1 an n of 0 means the ticked weekdays, 1 means every day and more means an
    // interval. The ordinals cover the exception of the teens: 1, 21 and 31 take "st", but 11
    // takes "th".
    for (const Case& c : {Case{1, 0, "Performed every week on the following days:\nSunday, Saturday."},
                          Case{1, 1, "Performed every day."}, Case{1, 4, "Performed on every 4 days."},
                          Case{2, 2, "Performed every 2 weeks on the following days:\nSunday, Saturday."},
                          Case{3, 1, "Performed every 1-st day of the month."},
                          Case{3, 2, "Performed every 2-nd day of the month."},
                          Case{3, 3, "Performed every 3-rd day of the month."},
                          Case{3, 11, "Performed every 11-th day of the month."},
                          Case{3, 21, "Performed every 21-st day of the month."},
                          Case{3, 23, "Performed every 23-rd day of the month."},
                          Case{3, 31, "Performed every 31-st day of the month."}}) {
        set.Kind = c.kind;
        set.N = c.n;
        // Only the end of the text is compared, so the date range before it is left to other
        // tests. The casts make the byte-sized fields print as numbers instead of characters.
        EXPECT_TRUE(TAutoBrowser::Describe(set).join(u'\n').endsWith(s(c.last))) << int(c.kind) << ' ' << int(c.n);
    }
}

TEST_F(AutoBrowserTest, EditAndOkMovesTheSetToTheEnd)
{
    const QString first = m_lines.at(0);
    const QString third = m_lines.at(2);
    // Takes the user's place while the form is open: the function receives the dialog and returns
    // its modal result. The reference cast throws if some other dialog is opened.
    queue::ScopedModalRunner runner([](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmAutoSchedule&>(dialog);
        // Set first, so that the value returned below can be Accepted only through btnOKClick.
        form.setResult(QDialog::Rejected);
        EXPECT_EQ(form.setIds(), (QStringList{s("Morning"), s("Night")}));
        EXPECT_TRUE(form.rgpMonthly()->isChecked());
        EXPECT_EQ(form.spnDayOfMonth()->value(), 22);
        EXPECT_EQ(form.cbxStartDate()->date(), QDate(2009, 2, 1));
        form.btnOKClick();
        return form.result();
    });
    m_browser.btnNextClick();
    m_browser.btnEditClick();
    EXPECT_EQ(shown(), s("Set 3 of 3"));
    // Written again, with its IDs in order.
    EXPECT_EQ(m_lines, (QStringList{first, third,
                                    s("Morning\tNight=") + date(2009, 2, 1) + u',' + date(2009, 3, 1) + s(",3,22")}));
}

TEST_F(AutoBrowserTest, AnEditThatDoesNotEndInOkPutsTheLineBack)
{
    // The list as a whole is compared later, so a line put back in another place would fail too.
    const QStringList before = m_lines;
    {
        // The inner block ends this runner before the throwing one further down is installed.
        queue::ScopedModalRunner runner([](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmAutoSchedule&>(dialog);
            EXPECT_TRUE(form.rgpWeekly()->isChecked());
            EXPECT_EQ(form.spnNumWeeks()->value(), 3);
            EXPECT_TRUE(form.cbxWeekday(1)->isChecked());
            EXPECT_TRUE(form.cbxWeekday(4)->isChecked());
            EXPECT_FALSE(form.cbxWeekday(0)->isChecked());
            return int(QDialog::Rejected);
        });
        m_browser.btnNextClick();
        m_browser.btnNextClick();
        m_browser.btnEditClick();
    }
    EXPECT_EQ(m_lines, before);
    EXPECT_EQ(shown(), s("Set 3 of 3"));

    queue::ScopedModalRunner failing([](QDialog&) -> int { throw std::runtime_error("form failed"); });
    // Goes to the middle set. Putting the last line back at the end would look right by chance;
    // for this one the original position matters, even when the dialog throws.
    m_browser.btnPrevClick();
    EXPECT_THROW(m_browser.btnEditClick(), std::runtime_error);
    EXPECT_EQ(m_lines, before);
}

TEST_F(AutoBrowserTest, NewAddsASetFromTodayAndShowsIt)
{
    // Fixes today at 10 June 2009, which a new set takes as both its start and its end date.
    testsupport::FakeClock clock(QDateTime(QDate(2009, 6, 10), QTime(8, 0)));
    queue::ScopedModalRunner runner([](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmAutoSchedule&>(dialog);
        EXPECT_TRUE(form.setIds().isEmpty());
        EXPECT_EQ(form.lstAllSchedules()->count(), kSchedules.size());
        EXPECT_EQ(form.cbxStartDate()->date(), QDate(2009, 6, 10));
        EXPECT_EQ(form.cbxEndDate()->date(), QDate(2009, 6, 10));
        EXPECT_TRUE(form.rgpWeekdays()->isChecked());
        EXPECT_TRUE(form.NoWeekdayTicked());
        form.lstAllSchedules()->setCurrentRow(1);
        form.btnAddScheduleClick();
        // A new set starts on weekdays with none ticked, which OK refuses, so another kind is
        // chosen first.
        form.rgpEveryday()->click();
        form.btnOKClick();
        return form.result();
    });
    m_browser.btnNewClick();
    EXPECT_EQ(shown(), s("Set 4 of 4"));
    EXPECT_EQ(m_lines.back(), s("Noon=") + date(2009, 6, 10) + u',' + date(2009, 6, 10) + s(",1,1"));
}

TEST_F(AutoBrowserTest, DeletingTheOnlySetLeavesNothingShown)
{
    m_lines.resize(1);
    // The list was cut to one line behind the browser's back, so it has to be shown anew.
    m_browser.Activate();
    {
        ScriptedPrompter prompter;
        prompter.expect(MessageKind::Confirmation, s("Are you sure you want to delete this AutoSchedSets set?"),
                        Button::No);
        m_browser.btnDeleteClick();
        EXPECT_EQ(m_lines.size(), 1);
    }
    // The deletion and the Edit call at the end both run under this script, which holds one
    // confirmation and one error between them.
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Confirmation, Button::Yes);
    prompter.expect(MessageKind::Error, s("No sets available!"), Button::Ok);
    m_browser.btnDeleteClick();
    EXPECT_TRUE(m_lines.isEmpty());
    EXPECT_EQ(shown(), s("Set 0 of 0"));
    EXPECT_TRUE(description().isEmpty());
    EXPECT_FALSE(m_browser.btnDelete()->isEnabled());
    // Called as a method, so the button's state plays no part. There is no set left to edit, and
    // no modal runner is installed.
    m_browser.btnEditClick();
}

// Deleting the third of three sets leaves the position past the end, so the browser has to step
// back to the second.
TEST_F(AutoBrowserTest, DeletingTheLastOfSeveralShowsTheNewLast)
{
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Confirmation, Button::Yes);
    m_browser.btnNextClick();
    m_browser.btnNextClick();
    m_browser.btnDeleteClick();
    EXPECT_EQ(shown(), s("Set 2 of 2"));
}

} // namespace
