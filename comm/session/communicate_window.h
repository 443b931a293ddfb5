#pragma once

#include "comm/session/session_line.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCloseEvent;
class tMachine;

// One session's window: "Communicating with: " + machine ID. It shows the session's line (its
// status lights and its progress lines in a memo) and takes the user's Cancel, Cancel All and
// Print; the line does the work. The session owns the line and may outlive the window; a window
// left without its line keeps what it shows and passes no command on.
class TfrmCommunicate : public QWidget
{
    Q_OBJECT

public:
    // Placement by the port's place in the queue; from now on it shows `line`. `machine` is the
    // session's copy and must outlive the window.
    TfrmCommunicate(SessionLine& line, const tMachine& machine, QWidget* parent = nullptr);
    ~TfrmCommunicate() override;

    void setCancelEnabled(bool enabled);
    bool isCancelEnabled() const;
    bool isCancelAllEnabled() const;
    void focusWindow();

    // Called when the user or the no-activity watch closes the window while a session owns it;
    // the close itself is refused, since the session frees the window when its end steps run.
    void setCloseHandler(std::function<void()> handler);
    // The session lets the window go (no more close handler, closing allowed).
    void detachSession();

    // --- User commands ------------------------------------------------------------------------------
    void btnCancelClick();
    void btnCancelAllClick();
    void btPrintClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void showLight(int light, bool on, bool coloured);
    // The memo shows a new line, or text at the end of its last line, with whatever else came
    // within kShowEveryMs.
    void showLater(bool newLine, const QString& text);
    void showProgress();

    struct Impl;
    std::unique_ptr<Impl> m;
};
