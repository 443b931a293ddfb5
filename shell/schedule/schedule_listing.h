#pragma once

#include <QStringList>

#include <memory>

class tSchedule;
namespace report {
class Report;
class RowListSource;
} // namespace report

// "Schedule Listing": one detail band per schedule of the Schedule List (letter, portrait): the
// ID, "Auto Export" and "Auto Report" beside a memo of the SortKey of every event. A schedule too
// long for one page ends its memo with "More Events Not Listed.".
class TQrSchedule
{
public:
    static constexpr qreal kBandHeight = 31;
    static constexpr qreal kLineHeight = 17;
    static constexpr qreal kPageBottomReserve = 50;
    static constexpr qreal kBandBottomReserve = 34;

    // Reads each schedule with FindSchedule; IDs that no longer read are left out.
    explicit TQrSchedule(const QStringList& scheduleIds);
    ~TQrSchedule();
    TQrSchedule(const TQrSchedule&) = delete;
    TQrSchedule& operator=(const TQrSchedule&) = delete;

    report::Report& report() const { return *m_report; }

    // The memo lines of one schedule on a page `pageHeight` high (points).
    static QStringList EventLines(const tSchedule& schedule, qreal pageHeight);

private:
    std::unique_ptr<report::RowListSource> m_rows;
    std::unique_ptr<report::Report> m_report;
};
