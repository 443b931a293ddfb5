#pragma once

#include "shell/calendar_runner.h"

namespace calendar {

// The stored schedules and the windows that run them, as the calendar uses them: a schedule runs
// in its "Schedule" window as the calendar planned it, a missed one waits in "Schedule Overdue".
class StoredSchedules final : public ScheduleStore, public ScheduleRunner
{
public:
    QStringList LoadAllSchedules(QStringList& notes) override;
    std::unique_ptr<ScheduleCopy> FindSchedule(const QString& id) override;
    void Run(std::unique_ptr<ScheduleCopy> schedule) override;
    void OfferOverdue(std::unique_ptr<ScheduleCopy> schedule) override;
};

} // namespace calendar
