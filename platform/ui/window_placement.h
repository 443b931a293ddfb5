#pragma once

class QApplication;
class QObject;
class QRect;
class QWidget;

// Where windows land. Without a window manager (a bare X display, a kiosk) a window that is not
// moved opens at the corner of the screen at whatever size it asked for, which may be larger than
// the screen; these put it where the user can reach all of it.
namespace ui {

// The area windows may use: the available geometry (without panels and docks) of the screen
// `near` is on, or of the primary screen. Empty when there is no screen.
QRect availableArea(const QWidget* near = nullptr);

// Shrinks the top-level `window` when its frame is larger than `area`, then moves it the least
// that puts the whole frame inside `area`.
void keepInside(QWidget& window, const QRect& area);

// Centres `window` on the window of `parent` (on the available area when there is none), inside
// the available area.
void centreOnParent(QWidget& window, const QWidget* parent);

// Has `window` centred on its parent widget, inside the available area, when it is first shown
// (later shows leave it where the user put it), and kept inside with its frame once the window
// system has framed it.
void centreOnFirstShow(QWidget& window);

// The least width at which the window manager's title bar shows all of `window`'s caption beside
// its icon and buttons (the title font is taken as the window's own in bold).
int captionWidth(const QWidget& window);
// Makes `window` at least captionWidth() wide, so that a narrow window's caption is not cut.
void keepCaptionWhole(QWidget& window);
// Makes every window of `application` that wide as it is shown, or gets a new caption, up to the
// width of its screen: a dialog of a few short fields ("Consolidation Ranges") is narrower than
// its caption, whichever code made it. Answers the watcher, which the application owns; deleting
// it ends the watch.
QObject* keepCaptionsWhole(QApplication& application);

} // namespace ui
