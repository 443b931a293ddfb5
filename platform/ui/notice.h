#pragma once

#include "platform/ui/prompter.h"

class QString;

// Notices: boxes that wait for nobody. The caller goes on at once (an unattended run, a server
// answering its next client) and the user reads the text when they come to it. While a notice
// with the same text is open it is not shown again, so a caller in a loop opens one box, not one
// per turn.
namespace ui {

// Shows `text` in a box of its own, not modal, named "Notice" (an empty caption takes the
// kind's own); without widgets (no QApplication) the text goes to the log.
void notice(MessageKind kind, const QString& text, const QString& caption = {});
// Whether a notice with `text` is open now.
bool isNoticeOpen(const QString& text);

} // namespace ui
