#pragma once

class QDateTimeEdit;

namespace ui {

// A date, time or moment editor shows its value in the user's forms (the settings file's [Locale]
// ShortDateFormat and LongTimeFormat), as every other date the program shows, never in the forms
// of the machine's language settings.
void useLocaleForms(QDateTimeEdit& edit);

} // namespace ui
