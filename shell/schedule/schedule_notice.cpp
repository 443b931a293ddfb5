/*
 * Shows its text as an informational notice titled "Schedule".
 */
#include "shell/schedule/schedule_notice.h"

#include "platform/ui/notice.h"

#include <QString>

void ShowScheduleNotice(const QString& text)
{
    ui::notice(ui::MessageKind::Information, text, QStringLiteral("Schedule"));
}
