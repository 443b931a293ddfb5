/*
 * Builds a printable report over a database table and keeps a registry of factories for such
 * listings, keyed by class name. The constructor opens the table and sets up bands with room for
 * one line of columns. addColumn() and addHeading() then place items from left to right, sharing
 * m_nextColumn and m_lines, while startLineFor() enlarges the bands when a line is full. Layout()
 * comes last, since it works on the items added so far.
 */
#include "editing/grid_listing.h"

#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/report/table_source.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr qreal kTitleHeight = 40;
constexpr qreal kLineHeight = 13;
// The 8.5 inch sheet less both margins leaves 7.5 inches, at 72 points an inch.
constexpr qreal kPageWidth = 540; // letter, portrait, half-inch margins

QHash<QString, GridListingFactory>& gridListingFactories()
{
    // Made on the first call, so a registration that runs during static initialisation finds it
    // ready, whatever the order of the source files.
    static QHash<QString, GridListingFactory> registry;
    return registry;
}

} // namespace

struct TFrmEcrPrgMntGrdQr::Source
{
    explicit Source(db::Table& table) : rows(table) {}
    report::TableSource rows;
};

TFrmEcrPrgMntGrdQr::TFrmEcrPrgMntGrdQr(db::Database& database, const QString& tableName, const QString& indexName)
    : m_table(std::make_unique<db::Table>(database, tableName))
    , m_report(std::make_unique<report::Report>())
{
    m_table->open();
    m_table->setIndexName(indexName);
    m_source = std::make_unique<Source>(*m_table);

    report::PageSetup& page = m_report->pageSetup();
    page.paper = report::PaperSize::Letter;
    page.orientation = report::Orientation::Portrait;
    page.font.size = 9;
    m_report->setPageHeaderOnFirstPage(true);
    m_report->setPageFooterOnLastPage(true);
    m_report->setPrintIfEmpty(false);
    m_report->setDataSource(&m_source->rows, QStringLiteral("tblToUse"));

    // Each line of columns has a row for headings above its row of column titles.
    m_titleBand = &m_report->addBand(report::BandKind::PageHeader, kTitleHeight + 2 * kLineHeight + 4);
    m_titleBand->setName(QStringLiteral("PageHeaderBand1"));
    m_titleBand->addSystemData({0, 0, kPageWidth, 20}, report::SystemDataKind::ReportTitle)
        .setName(QStringLiteral("qrTitle"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
        .setBold()
        .setFontSize(14);
    m_titleBand->addSystemData({0, 22, 200, kLineHeight}, report::SystemDataKind::Date)
        .setName(QStringLiteral("qrDate"));
    m_rule = &m_titleBand->addShape({0, kTitleHeight + 2 * kLineHeight + 2, kPageWidth, 1},
                                    report::ShapeKind::HorizontalLine);
    // The same band under a second name: the height startLineFor() adds to m_titleBand is the room
    // the column titles need.
    m_columnHeaderBand = m_titleBand;
    m_detailBand = &m_report->addBand(report::BandKind::Detail, kLineHeight);
    m_detailBand->setName(QStringLiteral("DetailBand1"));
    m_footerBand = &m_report->addBand(report::BandKind::PageFooter, kLineHeight + 4);
    m_footerBand->setName(QStringLiteral("PageFooterBand1"));
    m_footerBand->addSystemData({0, 4, kPageWidth, kLineHeight}, report::SystemDataKind::PageOfCount)
        .setName(QStringLiteral("qrPage"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// Defaulted here, where Source is complete; the header only declares it, and unique_ptr needs the
// whole type to delete it.
TFrmEcrPrgMntGrdQr::~TFrmEcrPrgMntGrdQr() = default;

// With m_nextColumn at 500, a width of 60 would end at 560, past 540: m_lines becomes 2, the title
// band grows from 70 to 96, the detail band from 13 to 26, and the rule moves from 68 to 94. The
// first item of a line never wraps, so one wider than the page leaves no empty line before it.
void TFrmEcrPrgMntGrdQr::startLineFor(qreal width)
{
    if (m_nextColumn == 0 || m_nextColumn + width <= kPageWidth)
        return;
    ++m_lines;
    m_nextColumn = 0;
    m_titleBand->setHeight(m_titleBand->height() + 2 * kLineHeight);
    m_detailBand->setHeight(m_lines * kLineHeight);
    m_rule->setRect({0, kTitleHeight + 2 * kLineHeight * m_lines + 2, kPageWidth, 1});
}

void TFrmEcrPrgMntGrdQr::addColumn(const QString& title, const QString& field, qreal width, Qt::Alignment alignment)
{
    startLineFor(width);
    const qreal line = m_lines - 1;
    // Column titles sit 13 points below their line's heading row: at 53 on the first line, at 79
    // on the second. The 4 points taken off the width are the gap to the next column.
    m_columnHeaderBand->addLabel({m_nextColumn, kTitleHeight + (2 * line + 1) * kLineHeight, width - 4, kLineHeight}, title)
        .setBold()
        .setAlignment(alignment | Qt::AlignTop);
    m_detailBand->addField({m_nextColumn, line * kLineHeight, width - 4, kLineHeight}, field)
        .setAlignment(alignment | Qt::AlignTop);
    m_nextColumn += width;
}

// Leaves m_nextColumn alone, so the next addColumn() starts right under the heading; call this
// before the columns it covers.
void TFrmEcrPrgMntGrdQr::addHeading(const QString& title, qreal width)
{
    startLineFor(std::min(width, kPageWidth));
    const qreal line = m_lines - 1;
    m_columnHeaderBand
        ->addLabel({m_nextColumn, kTitleHeight + 2 * line * kLineHeight, std::min(width, kPageWidth - m_nextColumn),
                    kLineHeight},
                   title)
        .setBold()
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

report::Document TFrmEcrPrgMntGrdQr::Layout()
{
    // Money prints with its cents, "0.00" and not "0", wherever the listing gave no mask.
    const db::TableDef& def = m_table->def();
    // Setting masks at layout time lets a listing put its own mask on an item after addColumn()
    // and keep it.
    for (const std::unique_ptr<report::Item>& item : m_detailBand->items()) {
        if (item->kind() != report::ItemKind::Field || !item->format().mask.isEmpty())
            continue;
        const int index = def.fieldIndex(item->field());
        if (index >= 0 && def.fields[std::size_t(index)].kind == db::FieldKind::Money)
            item->setMask(QStringLiteral("0.00"));
    }
    return report::layout(*m_report);
}

// The first registration of a name stays; an empty name or an empty factory is refused as well.
bool registerGridListing(const QString& className, GridListingFactory factory)
{
    if (className.isEmpty() || !factory || gridListingFactories().contains(className))
        return false;
    gridListingFactories().insert(className, std::move(factory));
    return true;
}

bool unregisterGridListing(const QString& className)
{
    return gridListingFactories().remove(className) > 0;
}

const GridListingFactory* findGridListing(const QString& className)
{
    if (className.isEmpty())
        return nullptr;
    const auto it = gridListingFactories().constFind(className);
    // The pointer leads into the registry itself, so use it before the next registration or
    // removal.
    return it == gridListingFactories().constEnd() ? nullptr : &it.value();
}
