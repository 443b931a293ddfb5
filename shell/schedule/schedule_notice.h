#pragma once

class QString;

// Tells the user about an event that could not start, in a box that does not wait: a schedule
// runs unattended, and its other events go on while the box is up. The box is named
// "SchedNotice"; without widgets the text goes to the log.
void ShowScheduleNotice(const QString& text);
