#pragma once

// What the window walks share: a prompter that closes every box, and a watcher that looks at
// every window shown while a command runs. Each window must be a window of its own (not drawn
// inside the window that opened it), carry its caption whole, lie inside a 1024x768 screen and its
// free area, be the active window, show every text whole as it is then laid out (whole_texts.h),
// open a grid (a program's, All Polls', the comm log's) with the keys in it, and close.
//
// Offscreen the walks run with the other shell tests. With KERVALE_WINDOW_SHOTS naming a folder
// (the run on a virtual X display does that) the watcher also saves a picture of the whole screen
// with each window open; with KERVALE_WINDOW_MANAGER set (the run under a window manager) it
// checks each window with the frame the manager put around it.

#include "platform/ui/prompter.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QStringList>

#include <functional>
#include <map>

class QWidget;

namespace shelltest {

inline const QRect kSmallScreen(0, 0, 1024, 768);
// Every wait is for an event the walk expects; the ceiling only ends a walk that went wrong.
inline constexpr int kCeilingMs = 30000;

// Answers every box as if it were closed and every chooser as cancelled, and keeps the texts:
// the walk itself asks nothing of the user.
class ClosingPrompter final : public ui::Prompter
{
public:
    ui::Button message(ui::MessageKind, const QString& text, ui::Buttons buttons, ui::Button defaultButton,
                       const QString& = {}) override;
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override
    {
        return {};
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override
    {
        return {};
    }
    std::optional<QString> directory(const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&) override { return {}; }
    std::optional<QFont> chooseFont(const QFont&) override { return {}; }

    QStringList texts;
};

// Where the window and its frame are, as the window system has them (the widget's own copy of
// the frame is renewed only when it moves).
QRect frameOf(const QWidget& window);

// The run under a window manager (KERVALE_WINDOW_MANAGER names it): windows get their frames,
// title bars among them, after they are shown, and the manager hands out the focus.
bool underWindowManager();

// Under a window manager the frame comes after the show, and the window may move once more to
// fit with it; a busy machine may take its time over both. Waits for the fit too, for as long as
// the walk waits for anything: the checks after it say what is wrong if it never comes. False
// when the window was never framed.
bool waitForFrame(const QPointer<QWidget>& window);

// Watches every window shown while the walk runs. Each one is looked at once it has been placed
// (a queued call, so that a modal window is looked at from inside its own loop), walked into
// when the walk has steps for it, and closed.
class WindowWalker final : public QObject
{
public:
    using Steps = std::function<void(QWidget& window)>;

    explicit WindowWalker(QString shotFolder);
    ~WindowWalker() override;

    // Steps to take inside the first window with `caption`, before it is closed.
    void walkInto(const QString& caption, Steps steps) { m_steps[caption] = std::move(steps); }
    // Steps to take inside every window that has none of its own by caption.
    void walkIntoEvery(Steps steps) { m_everySteps = std::move(steps); }
    void ignore(QWidget* window) { m_seen.insert(window); }

    // Runs `command` and answers the captions of the windows it opened, in the order they
    // opened, each checked and closed by then.
    // A command given inside a window the walk is in (a button menu's) nests.
    QStringList run(const QString& name, const std::function<void()>& command);

    int shotCount() const { return m_shots; }

    // Lets every look that was queued run (nested windows included).
    void settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkNothingDrawnInside(const QSet<QWidget*>& before) const;
    void look(QPointer<QWidget> window);
    void shoot(QWidget& window, const QString& caption);

    QString m_shotFolder;
    QString m_command;
    QStringList m_captions;
    QSet<QWidget*> m_seen;
    std::map<QString, Steps> m_steps;
    Steps m_everySteps;
    int m_pending = 0;
    int m_shots = 0;
};

// Clicks the button `objectName` of `window`.
void click(QWidget& window, const QString& objectName);

} // namespace shelltest
