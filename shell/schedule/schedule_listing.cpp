/*
 * Builds the printable list of schedules as a banded report over rows held in memory. The
 * constructor lays out the bands, then reads each schedule by its ID and turns it into one row of
 * four texts; the report is given that row source at the end and its fields refer to it by column
 * name. The event column comes from EventLines, which cuts a long list so that one schedule's band
 * fits the page height the report uses.
 */
#include "shell/schedule/schedule_listing.h"

#include "platform/report/data_source.h"
#include "platform/report/report.h"
#include "shell/schedule/schedule.h"

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

TQrSchedule::TQrSchedule(const QStringList& scheduleIds)
    : m_rows(std::make_unique<report::RowListSource>(
          QStringList{QStringLiteral("ScheduleID"), QStringLiteral("AutoExport"),
                      QStringLiteral("AutoReport"), QStringLiteral("Events")})),
      m_report(std::make_unique<report::Report>())
{
    report::Report& r = *m_report;
    r.setTitle(QStringLiteral("Schedule Listing"));
    r.pageSetup().paper = report::PaperSize::Letter;
    r.pageSetup().orientation = report::Orientation::Portrait;
    r.setPrintIfEmpty(false);
    const qreal pageHeight = r.pageSetup().pageSize().height();
    const qreal width =
        r.pageSetup().pageSize().width() - r.pageSetup().margins.left() - r.pageSetup().margins.right();

    report::Band& title = r.addBand(report::BandKind::Title, 40);
    title.addLabel(QRectF(0, 0, width, 20), QStringLiteral("Schedule Listing")).setBold();
    title.addSystemData(QRectF(0, 22, 200, 14), report::SystemDataKind::DateTime);
    title
        .addSystemData(QRectF(width - 100, 22, 100, 14), report::SystemDataKind::PageNumber,
                       QStringLiteral("Page "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::Band& columns = r.addBand(report::BandKind::ColumnHeader, 20);
    columns.addLabel(QRectF(0, 2, 130, 14), QStringLiteral("Schedule Id")).setBold();
    columns.addLabel(QRectF(135, 2, 65, 14), QStringLiteral("Auto Export")).setBold();
    columns.addLabel(QRectF(205, 2, 65, 14), QStringLiteral("Auto Report")).setBold();
    columns.addLabel(QRectF(275, 2, 200, 14), QStringLiteral("Events")).setBold();

    report::Band& detail = r.addBand(report::BandKind::Detail, kBandHeight);
    detail.addField(QRectF(0, 4, 130, 14), QStringLiteral("ScheduleID"))
        .setName(QStringLiteral("ScheduleID"));
    detail.addField(QRectF(135, 4, 65, 14), QStringLiteral("AutoExport"))
        .setName(QStringLiteral("AutoExport"));
    detail.addField(QRectF(205, 4, 65, 14), QStringLiteral("AutoReport"))
        .setName(QStringLiteral("AutoReport"));
    detail.addMemoField(QRectF(275, 4, width - 275, kLineHeight), QStringLiteral("Events"))
        .setName(QStringLiteral("Events"));

    for (const QString& id : scheduleIds) {
        const std::unique_ptr<tSchedule> schedule = FindSchedule(id);
        if (schedule == nullptr)
            continue;
        // The values stand in the order of the column names given to RowListSource above, so a
        // column added or moved has to change in both places. The event lines become one text for
        // the memo, parted by line breaks.
        m_rows->addRow({schedule->ScheduleId, yesNo(schedule->AutoExport), yesNo(schedule->AutoReport),
                        EventLines(*schedule, pageHeight).join(u'\n')});
    }
    r.setDataSource(m_rows.get());
}

// Defined here, where Report and RowListSource are complete types. m_report is declared after
// m_rows and so is destroyed first, while the row source it points to still exists.
TQrSchedule::~TQrSchedule() = default;

QStringList TQrSchedule::EventLines(const tSchedule& schedule, qreal pageHeight)
{
    QStringList lines;
    qreal band = kBandHeight;
    const qreal limit = pageHeight - kPageBottomReserve;
    for (qint32 i = 1; i <= schedule.EventCount(); ++i) {
        // From the second event on the band grows a line per event; once it would reach too near
        // the page's foot it grows once more for the line that says the rest is left out.
        if (i > 1) {
            // On a page 792 high the limit is 742: event 40 brings the band to 694, and 694 + 34
            // still fits; event 41 brings it to 711, and 745 does not, so 40 events are listed.
            band += kLineHeight;
            if (band + kBandBottomReserve > limit) {
                lines.append(QStringLiteral("More Events Not Listed."));
                break;
            }
        }
        lines.append(schedule.Event(i)->SortKey());
    }
    return lines;
}
