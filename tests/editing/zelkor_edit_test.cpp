// The numeric edit driven as a user drives it: key events into an offscreen window, the focus
// moved by Tab to the next control and back.
#include "editing/zelkor_edit.h"

#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;
using DataType = TZelkorEdit::TDataType;

class ZelkorEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        m_window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(m_window.get());
        // Made first, the other control takes the focus when the window opens: each test enters
        // the numeric edit itself.
        next = new QLineEdit(m_window.get());
        edit = new TZelkorEdit(m_window.get());
        layout->addWidget(edit);
        layout->addWidget(next);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        ASSERT_EQ(QApplication::focusWidget(), next);
    }

    void enter()
    {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }
    // Tab to the next control.
    void leave() { next->setFocus(Qt::TabFocusReason); }
    void type(const QString& keys) { QTest::keyClicks(edit, keys); }
    void key(Qt::Key k) { QTest::keyClick(edit, k); }
    bool editHasFocus() const { return QApplication::focusWidget() == edit; }

    ScriptedPrompter prompter;
    TZelkorEdit* edit = nullptr;
    QLineEdit* next = nullptr;

private:
    std::unique_ptr<QWidget> m_window;
};

TEST_F(ZelkorEditTest, TypingFollowsTheMaskAndLeavingPadsTheDecimals)
{
    edit->SetEditMask(QStringLiteral("00.00"));
    enter();
    type(QStringLiteral("12.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("12.5"));
    // A third integer digit is refused while the caret is before the point.
    key(Qt::Key_Home);
    type(QStringLiteral("3"));
    EXPECT_EQ(edit->text(), QStringLiteral("12.5"));
    // A third decimal is refused.
    key(Qt::Key_End);
    type(QStringLiteral("56"));
    EXPECT_EQ(edit->text(), QStringLiteral("12.55"));
    // Nothing but digits, "-" and ".": letters, a dollar sign, a second point.
    type(QStringLiteral("a$."));
    EXPECT_EQ(edit->text(), QStringLiteral("12.55"));

    const QSignalSpy exited(edit, &TZelkorEdit::exited);
    key(Qt::Key_Backspace);
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("12.50"));
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(exited.count(), 1);
    EXPECT_FALSE(editHasFocus());
}

// The window losing the front (another program, a menu) is no leaving: no range check, no
// padding; coming back is no entering.
TEST_F(ZelkorEditTest, FocusThatGoesWithTheWindowNeitherLeavesNorEnters)
{
    edit->SetEditMask(QStringLiteral("$000"));
    edit->SetRangeHigh(QStringLiteral("255"));
    enter();
    type(QStringLiteral("300"));
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &back);
    EXPECT_EQ(edit->text(), QStringLiteral("300"));
    EXPECT_EQ(edit->cursorPosition(), 3);
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(ZelkorEditTest, TheMinusGoesOnlyAtTheStart)
{
    edit->SetEditMask(QStringLiteral("000"));
    enter();
    type(QStringLiteral("12-"));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    key(Qt::Key_Home);
    type(QStringLiteral("-"));
    EXPECT_EQ(edit->text(), QStringLiteral("-12"));
    key(Qt::Key_End);
    type(QStringLiteral("3"));
    EXPECT_EQ(edit->text(), QStringLiteral("-123"));
    type(QStringLiteral("4"));
    EXPECT_EQ(edit->text(), QStringLiteral("-123"));

    // A range that starts at 0 takes no minus at all, as it is typed.
    for (const char* low : {"0", "1", "0."}) {
        SCOPED_TRACE(low);
        edit->SetRangeLow(QString::fromLatin1(low));
        edit->clear();
        type(QStringLiteral("-5"));
        EXPECT_EQ(edit->text(), QStringLiteral("5"));
    }
}

// A number that must be given: emptied, it stays empty on leaving and OK refuses it with the
// range message, where another control would take it for 0.
TEST_F(ZelkorEditTest, ABlankRefusedOnCheckWhereTheValueMustBeGiven)
{
    edit->SetEditMask(QStringLiteral("00"));
    edit->SetRangeLow(QStringLiteral("0"));
    edit->SetRangeHigh(QStringLiteral("99"));
    edit->SetBlankRefused(true);
    edit->clear();
    prompter.expect(ui::MessageKind::Information, QStringLiteral("The number must be between 0 and 99."), ui::Button::Ok);
    EXPECT_FALSE(edit->CheckValue());
    EXPECT_TRUE(prompter.isDone());
    EXPECT_EQ(edit->text(), QString());
}

// A named control's range message names it; an integer control states its range in whole
// numbers, however the bounds were written.
TEST_F(ZelkorEditTest, TheRangeMessageNamesTheFieldAndAnIntegersBoundsAreWhole)
{
    edit->SetDataType(DataType::DTInteger);
    edit->SetEditMask(QStringLiteral("000000"));
    edit->SetRangeLow(QStringLiteral("0."));
    edit->SetRangeHigh(QStringLiteral("999999.0000"));
    edit->SetFieldName(QStringLiteral("PLU Number"));
    edit->setText(QStringLiteral("1234567"));
    prompter.expect(MessageKind::Information, QStringLiteral("Value for PLU Number must be between 0 and 999999."),
                    Button::Ok);
    EXPECT_FALSE(edit->CheckValue());
    EXPECT_TRUE(prompter.isDone());

    edit->SetDataType(DataType::DTDouble);
    edit->SetEditMask(QStringLiteral("00.00"));
    edit->SetFieldName(QStringLiteral("Price"));
    edit->setText(QStringLiteral("123"));
    prompter.expect(MessageKind::Information, QStringLiteral("Value for Price must be between -99.99 and 99.99."),
                    Button::Ok);
    EXPECT_FALSE(edit->CheckValue());
    EXPECT_TRUE(prompter.isDone());
}

TEST_F(ZelkorEditTest, AValueOutsideTheRangeKeepsTheFocusWithTheMessage)
{
    edit->SetEditMask(QStringLiteral("000"));
    edit->SetRangeLow(QStringLiteral("0"));
    edit->SetRangeHigh(QStringLiteral("255"));
    const QSignalSpy exited(edit, &TZelkorEdit::exited);
    enter();
    type(QStringLiteral("300"));
    prompter.expect(MessageKind::Information, QStringLiteral("The number must be between 0 and 255."),
                    Button::Ok);
    leave();
    EXPECT_TRUE(editHasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("300"));
    EXPECT_EQ(exited.count(), 0);

    edit->selectAll();
    type(QStringLiteral("255"));
    leave();
    EXPECT_FALSE(editHasFocus());
    EXPECT_EQ(exited.count(), 1);
}

// The check a form's OK runs on a value typed and never left: refused values keep the text and
// take the focus with the range message; values that pass are padded as on leaving, and the
// control, not being left, fires no exit event.
TEST_F(ZelkorEditTest, CheckValueJudgesAValueThatWasNeverLeft)
{
    struct Row
    {
        const char* name;
        const char* mask;
        const char* typed;
        bool passes;
        const char* textAfter;
    };
    const Row rows[] = {
        {"in range, padded", "00.00", "12.5", true, "12.50"},
        {"blank becomes zero", "00.00", "", true, "0.00"},
        {"below the range", "00.00", "-100", false, "-100"},
        {"lone sign", "00.00", "-", false, "-"},
        {"lone point", "00.00", ".", false, "."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        edit->SetEditMask(QString::fromLatin1(row.mask));
        edit->SetRangeLow(QStringLiteral("-99.99"));
        edit->SetRangeHigh(QStringLiteral("99.99"));
        // Out of the control with a value it takes, so leaving it judges nothing of this row.
        edit->setText(QStringLiteral("0"));
        leave();
        ASSERT_FALSE(editHasFocus());
        edit->setText(QString::fromLatin1(row.typed));
        const QSignalSpy exited(edit, &TZelkorEdit::exited);
        if (!row.passes)
            prompter.expect(MessageKind::Information,
                            QStringLiteral("The number must be between -99.99 and 99.99."), Button::Ok);
        EXPECT_EQ(edit->CheckValue(), row.passes);
        EXPECT_EQ(edit->text(), QString::fromLatin1(row.textAfter));
        EXPECT_EQ(editHasFocus(), !row.passes);
        EXPECT_EQ(exited.count(), 0);
    }
}

// The first refusal stops the check: the later control is not judged (no second message).
TEST_F(ZelkorEditTest, CheckValuesStopsAtTheFirstRefusal)
{
    TZelkorEdit other(edit->parentWidget());
    for (TZelkorEdit* control : {edit, &other}) {
        control->SetDataType(DataType::DTInteger);
        control->SetEditMask(QStringLiteral("00"));
        control->SetRangeLow(QStringLiteral("0"));
        control->setText(QStringLiteral("-5"));
    }
    prompter.expect(MessageKind::Information, QStringLiteral("The number must be between 0 and 99."), Button::Ok);
    EXPECT_FALSE(TZelkorEdit::CheckValues({edit, &other}));
    EXPECT_TRUE(editHasFocus());
    edit->setText(QStringLiteral("5"));
    other.setText(QStringLiteral("7"));
    EXPECT_TRUE(TZelkorEdit::CheckValues({edit, &other}));
}

// A lone "-" or "." is no number: the range message, the focus kept, nothing thrown.
TEST_F(ZelkorEditTest, ALoneSignOrPointIsRefusedOnLeaving)
{
    edit->SetEditMask(QStringLiteral("00.00"));
    for (const QString& lone : {QStringLiteral("-"), QStringLiteral(".")}) {
        enter();
        edit->clear();
        type(lone);
        ASSERT_EQ(edit->text(), lone);
        prompter.expect(MessageKind::Information,
                        QStringLiteral("The number must be between -99.99 and 99.99."), Button::Ok);
        leave();
        EXPECT_TRUE(editHasFocus()) << lone.toStdString();
        EXPECT_EQ(edit->text(), lone);
    }
}

TEST_F(ZelkorEditTest, TheDollarSignIsOffWhileEditingAndBackInFrontAfter)
{
    edit->SetEditMask(QStringLiteral("$000"));
    EXPECT_EQ(edit->text(), QStringLiteral("$0"));
    enter();
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("0"));
    type(QStringLiteral("12"));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("$12"));
    EXPECT_EQ(edit->AsInteger(), 12);
    EXPECT_EQ(edit->AsFloat(), 12.0);
}

TEST_F(ZelkorEditTest, LeaveBlankKeepsAnEmptyTextWithoutTheRangeCheck)
{
    edit->SetEditMask(QStringLiteral("000"));
    edit->SetRangeLow(QStringLiteral("1"));
    edit->SetRangeHigh(QStringLiteral("255"));
    edit->SetLeaveBlank(true);
    const QSignalSpy exited(edit, &TZelkorEdit::exited);
    enter();
    leave();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_FALSE(editHasFocus());
    EXPECT_EQ(exited.count(), 0);

    // Without it an empty text becomes 0, which is checked.
    edit->SetLeaveBlank(false);
    enter();
    prompter.expect(MessageKind::Information, QStringLiteral("The number must be between 1 and 255."),
                    Button::Ok);
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    EXPECT_TRUE(editHasFocus());
}

TEST_F(ZelkorEditTest, TakingThePointOutOfANumberThatThenDoesNotFitIsUndone)
{
    edit->SetEditMask(QStringLiteral("00.00"));
    const QSignalSpy changed(edit, &TZelkorEdit::changed);
    enter();
    type(QStringLiteral("12.55"));
    EXPECT_EQ(changed.count(), 5);
    key(Qt::Key_Home);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("12.55"));
    EXPECT_EQ(changed.count(), 5);
    // Where the digits still fit, the point may go.
    edit->setText(QStringLiteral("1.5"));
    key(Qt::Key_Home);
    key(Qt::Key_Right);
    key(Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("15"));
}

TEST_F(ZelkorEditTest, APointReplacesTheSelectedPointAndFitsWhereItsDecimalsFit)
{
    edit->SetEditMask(QStringLiteral("000.00"));
    enter();
    type(QStringLiteral("123"));
    // Three characters would come after it: more than two decimals.
    key(Qt::Key_Home);
    type(QStringLiteral("."));
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
    key(Qt::Key_Right);
    type(QStringLiteral("."));
    EXPECT_EQ(edit->text(), QStringLiteral("1.23"));
    edit->setSelection(1, 1);
    type(QStringLiteral("."));
    EXPECT_EQ(edit->text(), QStringLiteral("1.23"));
}

TEST_F(ZelkorEditTest, AnIntegerControlRefusesThePoint)
{
    edit->SetDataType(DataType::DTInteger);
    edit->SetEditMask(QStringLiteral("000"));
    EXPECT_EQ(edit->RangeHigh(), QStringLiteral("999"));
    EXPECT_EQ(edit->RangeLow(), QStringLiteral("-999"));
    enter();
    type(QStringLiteral("1.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("15"));
}

TEST(ZelkorEditMask, CleansTheMaskWithItsMessagesAndSetsTheRange)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    ScriptedPrompter prompter;
    TZelkorEdit edit;
    EXPECT_EQ(edit.EditMask(), QStringLiteral("0"));
    EXPECT_EQ(edit.RangeHigh(), QStringLiteral("32767"));
    EXPECT_EQ(edit.RangeLow(), QStringLiteral("-32768"));

    prompter.expect(MessageKind::Information,
                    QStringLiteral("A $ can only be used at the beginning of the mask."), Button::Ok);
    prompter.expect(MessageKind::Information, QStringLiteral("Only values allowed for mask are 0,$, and ."),
                    Button::Ok);
    edit.SetEditMask(QStringLiteral("0a0$"));
    EXPECT_EQ(edit.EditMask(), QStringLiteral("00"));
    EXPECT_EQ(edit.MaxLength(), 3);
    EXPECT_EQ(edit.RangeHigh(), QStringLiteral("99."));

    prompter.expect(MessageKind::Information, QStringLiteral("Only one period allowed in the mask!!!"),
                    Button::Ok);
    edit.SetEditMask(QStringLiteral("0.0.0"));
    EXPECT_EQ(edit.EditMask(), QStringLiteral("0.00"));
    EXPECT_EQ(edit.RangeHigh(), QStringLiteral("9.99"));
    EXPECT_EQ(edit.RangeLow(), QStringLiteral("-9.99"));

    edit.SetEditMask(QStringLiteral("0"));
    EXPECT_EQ(edit.RangeHigh(), QStringLiteral("1.7E+0308"));
    EXPECT_EQ(edit.RangeLow(), QStringLiteral("-1.7E+0308"));

    // A change to integers cuts the mask at its point; the range stays.
    edit.SetEditMask(QStringLiteral("00.0"));
    prompter.expect(MessageKind::Information, QStringLiteral("Floating numbers not allowed for integer!"),
                    Button::Ok);
    edit.SetDataType(DataType::DTInteger);
    EXPECT_EQ(edit.EditMask(), QStringLiteral("00"));
    EXPECT_EQ(edit.RangeHigh(), QStringLiteral("99.9"));
}

TEST(ZelkorEditValues, ConvertTheTextAndSayWhenTheyCannot)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    ScriptedPrompter prompter;
    TZelkorEdit edit;
    edit.SetEditMask(QStringLiteral("$00.00"));
    edit.SetAsFloat(3.5);
    EXPECT_EQ(edit.text(), QStringLiteral("$3.50"));
    EXPECT_EQ(edit.AsFloat(), 3.5);
    edit.SetAsInteger(7);
    EXPECT_EQ(edit.text(), QStringLiteral("$7"));
    EXPECT_EQ(edit.AsInteger(), 7);
    // Text the program sets is never cut to the typing limit.
    edit.SetAsFloat(12345.25);
    EXPECT_EQ(edit.text(), QStringLiteral("$12345.25"));

    for (const char* zero : {"", "-"}) {
        edit.setText(QString::fromLatin1(zero));
        EXPECT_EQ(edit.AsInteger(), 0);
        EXPECT_EQ(edit.AsFloat(), 0.0);
    }
    edit.setText(QStringLiteral("12.5"));
    prompter.expect(MessageKind::Error,
                    QStringLiteral("Error Occured trying to convert String: '12.5 to Integer."), Button::Ok);
    EXPECT_EQ(edit.AsInteger(), 0);
    edit.setText(QStringLiteral("."));
    prompter.expect(MessageKind::Error,
                    QStringLiteral("Error Occured trying to convert string: '. to Float."), Button::Ok);
    EXPECT_EQ(edit.AsFloat(), 0.0);
    EXPECT_EQ(edit.text(), QStringLiteral("."));

    prompter.expect(MessageKind::Information,
                    QStringLiteral("An Error occurred trying to convert the number to a string."),
                    Button::Ok);
    edit.SetAsFloat(std::numeric_limits<double>::infinity());
    EXPECT_EQ(edit.text(), QStringLiteral("."));
}

} // namespace
