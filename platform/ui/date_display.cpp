/*
 * Picks the display format of a date or time editor from the locale profile.
 */
#include "platform/ui/date_display.h"

#include "platform/base/locale_profile.h"

#include <QDateEdit>
#include <QTimeEdit>

namespace ui {

void useLocaleForms(QDateTimeEdit& edit)
{
    const base::LocaleProfile& profile = base::localeProfile();
    // QDateEdit and QTimeEdit both derive from QDateTimeEdit, so they are tested before the
    // combined form.
    if (qobject_cast<QDateEdit*>(&edit) != nullptr)
        edit.setDisplayFormat(profile.shortDateFormat());
    else if (qobject_cast<QTimeEdit*>(&edit) != nullptr)
        edit.setDisplayFormat(profile.longTimeFormat());
    else
        edit.setDisplayFormat(profile.shortDateFormat() + QLatin1Char(' ') + profile.longTimeFormat());
}

} // namespace ui
