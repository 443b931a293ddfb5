#pragma once

class QString;

// Tells the user about an event that could not start, as a notice (platform/ui/notice.h), which
// waits for nobody: a schedule runs unattended, and its other events go on while the notice is
// up. A text already showing is not shown twice.
void ShowScheduleNotice(const QString& text);
