#pragma once

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

// The dialogs code under test opens without waiting on them (open(), a callback for the answer),
// found where the user would meet them and answered the way the user would.
namespace testsupport {

// The visible top-level dialog of class Form; the newest when several are up, nullptr when none.
template <class Form>
Form* openDialog()
{
    Form* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<Form*>(widget); form != nullptr && form->isVisible())
            found = form;
    }
    return found;
}

// The captions of every dialog still up: a test that answered all it expected finds none.
inline QStringList openDialogCaptions()
{
    QStringList captions;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(widget) != nullptr && widget->isVisible())
            captions.append(widget->windowTitle());
    }
    return captions;
}

// The notices up (ui::notice's boxes, which wait for nobody), oldest first.
inline QList<QMessageBox*> openNotices()
{
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->objectName() == QStringLiteral("Notice") && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

// Closes every notice still up and deletes it, with any closed one whose deletion still waits
// for the event loop. A notice is not shown again while one with its text is left, so a test
// that leaves one behind would hide the next test's.
inline void closeNotices()
{
    for (QMessageBox* box : openNotices())
        box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks the item `text` of `list` as the mouse would.
inline void clickListItem(QListWidget* list, const QString& text)
{
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << "no single item " << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

// Runs `press`, which opens a modal window of class Form and waits on it, and `answer` on that
// window once it is up; the window is then closed by its window button, which keeps what it
// shows. False when no such window came up.
template <class Form>
bool answerModal(const std::function<void()>& press, const std::function<void(Form&)>& answer)
{
    bool opened = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
        if (form == nullptr)
            return;
        opened = true;
        answer(*form);
        form->close();
    });
    press();
    return opened;
}

} // namespace testsupport
