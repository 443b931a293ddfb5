/*
 * Builds the printout of the log table as a report and lays it out into pages when asked. The
 * constructor sets up the page, ties the report to a source over the caller's table, and adds a
 * title, a column header and a detail band. One column array drives both header and detail, so
 * titles and values share the same positions. The source and the report live together in a private
 * struct, and layout works on that same report.
 */
#include "comm/logview/log_table_printout.h"

#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/report/table_source.h"

#include <QRectF>

namespace {

// Column title, field, width in points; the widths fill the letter page's 540 points between
// its margins.
struct LogColumn
{
    const char* title;
    // Names the data field and also ends the object names: "StoreNumber" gives "qrlStoreNumber"
    // for the title and "qrStoreNumber" for the value.
    const char* field;
    qreal width;
};

constexpr LogColumn kColumns[] = {
    {"Number", "ID", 40},
    {"Result", "Result", 62},
    {"Machine ID", "MachineID", 66},
    {"Store #", "StoreNumber", 36},
    {"Machine #", "MachineNumber", 44},
    {"Comm Type", "CommType", 76},
    {"Start Time", "StartTime", 88},
    {"End Time", "EndTime", 88},
    {"Duration", "Duration", 40},
};

constexpr qreal kPageWidth = 540;
constexpr qreal kRowHeight = 12;
constexpr qreal kFontSize = 8;

} // namespace

struct TQrLogTable::Impl
{
    explicit Impl(db::Table& table) : source(table) {}

    // Declared before the report, which is given its address, so it is destroyed after the report.
    report::TableSource source;
    report::Report report;
};

TQrLogTable::TQrLogTable(db::Table& table) : m(std::make_unique<Impl>(table))
{
    report::Report& r = m->report;
    r.setTitle(QStringLiteral("Log Table"));
    r.pageSetup().paper = report::PaperSize::Letter;
    r.pageSetup().orientation = report::Orientation::Portrait;
    r.pageSetup().font.size = kFontSize;
    r.setDataSource(&m->source, QStringLiteral("tblLog"));

    report::Band& title = r.addBand(report::BandKind::Title, 44);
    title.setName(QStringLiteral("TitleBand1"));
    title.addSystemData({0, 0, kPageWidth, 20}, report::SystemDataKind::ReportTitle)
        .setName(QStringLiteral("qrTitle"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
        .setBold()
        .setFontSize(14);
    title.addSystemData({0, 24, 200, 14}, report::SystemDataKind::DateTime)
        .setName(QStringLiteral("qrDateTime"));
    title
        .addSystemData({kPageWidth - 100, 24, 100, 14}, report::SystemDataKind::PageNumber,
                       QStringLiteral("Page "))
        .setName(QStringLiteral("qrPage"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::Band& header = r.addBand(report::BandKind::ColumnHeader, kRowHeight + 6);
    header.setName(QStringLiteral("ColumnHeaderBand1"));
    report::Band& detail = r.addBand(report::BandKind::Detail, kRowHeight);
    detail.setName(QStringLiteral("DetailBand1"));
    qreal x = 0;
    // x is the running left edge: Number starts at 0, Result at 40, Machine ID at 102. Each box is
    // 2 points narrower than its column, which keeps neighbouring texts apart.
    for (const LogColumn& column : kColumns) {
        const QString field = QString::fromLatin1(column.field);
        header.addLabel({x, 0, column.width - 2, kRowHeight}, QString::fromLatin1(column.title))
            .setName(QStringLiteral("qrl") + field)
            .setBold();
        detail.addField({x, 0, column.width - 2, kRowHeight}, field).setName(QStringLiteral("qr") + field);
        x += column.width;
    }
    // At y = 14 in a band 18 points high, the rule sits just below the titles with a little space
    // under it.
    header.addShape({0, kRowHeight + 2, kPageWidth, 1}, report::ShapeKind::HorizontalLine);
}

TQrLogTable::~TQrLogTable() = default;

report::Report& TQrLogTable::Report() const
{
    return m->report;
}

report::Document TQrLogTable::Layout()
{
    return report::layout(m->report);
}
