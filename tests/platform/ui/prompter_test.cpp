/*
 * Checks the prompter that the program asks its questions through, the scripted one that answers
 * in tests, and the notices that wait for no answer. While a ScriptedPrompter lives,
 * ui::prompter() returns it; each question is matched against the next expected line and gets that
 * line's answer. Several tests provoke its own failures on purpose and catch them with the
 * gtest-spi macros, so that a mismatch is proved to fail a test.
 */
#include "platform/ui/prompter.h"

#include "platform/ui/notice.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

TEST(Prompter, HelpersAskWithTheirKindAndButtons)
{
    ScriptedPrompter script;
    // Lines are used up in the order given. One without a text accepts whatever text is shown; one
    // with a text must match it.
    script.expect(MessageKind::Information, QStringLiteral("Done."), Button::Ok)
        .expect(MessageKind::Warning, Button::Ok)
        .expect(MessageKind::Error, Button::Ok)
        .expect(MessageKind::Confirmation, QStringLiteral("Delete it?"), Button::Yes)
        .expect(MessageKind::Confirmation, Button::No);

    ui::prompter().information(QStringLiteral("Done."));
    ui::prompter().warning(QStringLiteral("Careful."));
    ui::prompter().error(QStringLiteral("Disk full."));
    EXPECT_TRUE(ui::prompter().confirm(QStringLiteral("Delete it?")));
    EXPECT_FALSE(ui::prompter().confirm(QStringLiteral("Really?")));

    EXPECT_EQ(script.texts(), QStringList({"Done.", "Careful.", "Disk full.", "Delete it?", "Really?"}));
    EXPECT_EQ(script.shown()[0].buttons, ui::Buttons(Button::Ok));
    // Index 3 is the first confirm() call, which offers both buttons where information() offers
    // only Ok.
    EXPECT_EQ(script.shown()[3].buttons, Button::Yes | Button::No);
}

TEST(Prompter, ScriptedPrompterIsCurrentOnlyWhileItLives)
{
    ui::Prompter* before = &ui::prompter();
    {
        ScriptedPrompter script;
        EXPECT_EQ(&ui::prompter(), &script);
    }
    EXPECT_EQ(&ui::prompter(), before);
}

TEST(Prompter, ChoosersAnswerFromTheScript)
{
    ScriptedPrompter script;
    // An empty optional stands for a chooser that the user cancelled.
    script.expectOpenFileName(QStringLiteral("/tmp/in.csv"))
        .expectSaveFileName(std::nullopt)
        .expectDirectory(QStringLiteral("/tmp"))
        .expectColor(QColor(Qt::red))
        .expectFont(std::nullopt);

    EXPECT_EQ(script.openFileName({}, {}, {}), QStringLiteral("/tmp/in.csv"));
    EXPECT_EQ(script.saveFileName({}, {}, {}), std::nullopt);
    EXPECT_EQ(script.directory({}, {}), QStringLiteral("/tmp"));
    EXPECT_EQ(script.chooseColor(QColor()), QColor(Qt::red));
    EXPECT_EQ(script.chooseFont(QFont()), std::nullopt);
    EXPECT_TRUE(script.isDone());
}

// The scripted prompter's own failures: each must fail the test that meets it.

TEST(ScriptedPrompter, UnscriptedMessageFailsNamingItAndCancels)
{
    ScriptedPrompter script;
    // Starts as None, so the Cancel checked below must have come from the call.
    Button answer = Button::None;
    EXPECT_NONFATAL_FAILURE(answer = script.message(MessageKind::Error, QStringLiteral("Port busy"),
                                                    Button::Retry | Button::Cancel, Button::Retry),
                            "Port busy");
    EXPECT_EQ(answer, Button::Cancel);
    // The macro wants exactly one failure, the unscripted message. The inner EXPECT_FALSE must
    // therefore hold, which shows that an unscripted confirm() answers no.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(script.confirm(QStringLiteral("Send?"))), "Send?");
    EXPECT_EQ(script.texts(), QStringList({"Port busy", "Send?"}));
}

TEST(ScriptedPrompter, WrongKindFails)
{
    ScriptedPrompter script;
    script.expect(MessageKind::Warning, Button::Ok);
    EXPECT_NONFATAL_FAILURE(script.error(QStringLiteral("Bad")), "script expected: Warning message");
    // The line counts as used although its kind was wrong; otherwise the destructor would report a
    // second failure outside the macro.
    EXPECT_TRUE(script.isDone());
}

TEST(ScriptedPrompter, DifferentTextFailsShowingBoth)
{
    ScriptedPrompter script;
    script.expect(MessageKind::Confirmation, QStringLiteral("Delete PLU 12?"), Button::Yes);
    bool answer = false;
    EXPECT_NONFATAL_FAILURE(answer = script.confirm(QStringLiteral("Delete PLU 13?")), "Delete PLU 12?");
    // The scripted answer is still given after a text mismatch.
    EXPECT_TRUE(answer);
}

TEST(ScriptedPrompter, AnswerThatIsNoButtonOfTheBoxFails)
{
    ScriptedPrompter script;
    // An information box offers only Ok, so a scripted Yes could not have been clicked.
    script.expect(MessageKind::Information, Button::Yes);
    EXPECT_NONFATAL_FAILURE(script.information(QStringLiteral("Saved")), "is not a button");
}

TEST(ScriptedPrompter, ChooserInPlaceOfMessageFails)
{
    ScriptedPrompter script;
    script.expect(MessageKind::Information, Button::Ok);
    // Preset to a text, so the empty result must come from the failed call, which reads as a
    // cancelled chooser.
    std::optional<QString> answer = QStringLiteral("unset");
    EXPECT_NONFATAL_FAILURE(answer = script.openFileName(QStringLiteral("Import"), {}, {}),
                            "open-file chooser \"Import\"");
    EXPECT_EQ(answer, std::nullopt);
}

TEST(ScriptedPrompter, UnusedScriptLinesFailAtTheEnd)
{
    // The inner block ends the script's life inside the macro, because the unused line is reported
    // by the destructor.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter script;
            script.expect(MessageKind::Error, QStringLiteral("Never shown"), Button::Ok);
        },
        "Never shown");
}

// Collects the visible message boxes named "Notice" from the application's top-level windows. A
// closed box is hidden, so it drops out even before it is deleted.
QList<QMessageBox*> openNotices()
{
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget);
            box != nullptr && box->objectName() == QStringLiteral("Notice") && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

// A notice waits for nobody, and one text is one box while it is open; once the user has closed
// it the text may be shown again. Other texts get boxes of their own.
TEST(Notice, ATextShowsOnceWhileItsBoxIsOpen)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    const QString text = QStringLiteral("Machine not found");
    for (int i = 0; i < 3; ++i)
        ui::notice(MessageKind::Information, text);
    ASSERT_EQ(openNotices().size(), 1);
    QMessageBox* box = openNotices().front();
    EXPECT_EQ(box->text(), text);
    EXPECT_FALSE(box->isModal());
    EXPECT_TRUE(ui::isNoticeOpen(text));

    ui::notice(MessageKind::Warning, QStringLiteral("Another"));
    EXPECT_EQ(openNotices().size(), 2);

    box->close();
    // No event loop runs in the test, so pending deletions have to be delivered by hand before the
    // text counts as closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::isNoticeOpen(text));
    ui::notice(MessageKind::Information, text);
    // The box for "Another" is still open, so the repeated text makes two.
    EXPECT_EQ(openNotices().size(), 2);
    // The loop runs over its own list, so deleting the boxes does not disturb it, and no window is
    // left for later tests.
    for (QMessageBox* open : openNotices())
        delete open;
    EXPECT_FALSE(ui::isNoticeOpen(text));
}

} // namespace
