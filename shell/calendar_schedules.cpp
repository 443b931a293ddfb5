/*
 * Lets the calendar plan and run stored schedules without knowing their type. FindSchedule wraps a
 * found schedule in a StoredCopy; the calendar reads its times and keys, calls Plan, and passes
 * the copy to Run or OfferOverdue, which take the schedule out and give it to a window. Ownership
 * moves along that path, and a released copy holds null, so none of its methods may be called
 * afterwards.
 */
#include "shell/calendar_schedules.h"

#include "shell/schedule/schedule.h"
#include "shell/schedule/schedule_window.h"

#include <algorithm>

namespace calendar {

namespace {

class StoredCopy final : public ScheduleCopy
{
public:
    explicit StoredCopy(std::unique_ptr<tSchedule> schedule) : m_schedule(std::move(schedule)) {}

    QString ScheduleId() const override { return m_schedule->ScheduleId; }

    QList<QTime> PollTimes() const override
    {
        QList<QTime> times;
        for (qint32 i = 1; i <= m_schedule->EventCount(); ++i)
            times.append(m_schedule->Event(i)->PollTimeOfDay());
        return times;
    }

    QStringList RunKeys() const override { return schedruns::EventKeys(*m_schedule); }

    void Plan(const std::vector<PlannedEvent>& plan) override
    {
        const QStringList keys = RunKeys();
        std::vector<const tSchEvent*> planned;
        for (const PlannedEvent& p : plan) {
            // Plan positions count from 0 and the schedule's events from 1: index 0 is Event(1),
            // index 2 is Event(3).
            tSchEvent& event = *m_schedule->Event(qint32(p.index) + 1);
            event.Status = tSchStatus::Pending;
            event.Due = p.due;
            event.RunKey = keys.value(p.index);
            event.NextRun = p.start;
            planned.push_back(&event);
        }
        (void)m_schedule->TakeEvents([&](tSchEvent& event) {
            // Events are matched by address, so two with the same time stay distinct. With three
            // events and a plan of indexes 0 and 2, only Event(2) is taken out.
            return std::find(planned.begin(), planned.end(), &event) == planned.end();
        });
    }

    std::unique_ptr<tSchedule> release() { return std::move(m_schedule); }

private:
    std::unique_ptr<tSchedule> m_schedule;
};

// Only this store's own copies come back to it.
std::unique_ptr<tSchedule> scheduleOf(std::unique_ptr<ScheduleCopy> copy)
{
    // The cast is not checked at run time: `copy` must be a non-null StoredCopy.
    return static_cast<StoredCopy&>(*copy).release();
}

} // namespace

QStringList StoredSchedules::LoadAllSchedules(QStringList& notes)
{
    // The leading :: reaches the global function; the plain name would find this member.
    ScheduleIdList list = ::LoadAllSchedules();
    for (const UnreadableSchedule& unreadable : list.unreadable)
        notes.append(unreadable.scheduleId + QStringLiteral(" cannot be read: ") + unreadable.reason);
    return list.ids;
}

std::unique_ptr<ScheduleCopy> StoredSchedules::FindSchedule(const QString& id)
{
    std::unique_ptr<tSchedule> schedule = ::FindSchedule(id);
    if (!schedule)
        return nullptr;
    return std::make_unique<StoredCopy>(std::move(schedule));
}

void StoredSchedules::Run(std::unique_ptr<ScheduleCopy> schedule)
{
    tSchedule::RunAsPlanned(scheduleOf(std::move(schedule)), 1);
}

void StoredSchedules::OfferOverdue(std::unique_ptr<ScheduleCopy> schedule)
{
    // The window frees itself when it closes, and the schedule with it unless it ran.
    auto* window = new TfrmOvedueSched(scheduleOf(std::move(schedule)));
    window->show();
}

} // namespace calendar
