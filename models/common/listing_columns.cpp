/*
 * Turns declared column lists into the columns of a grid listing. factoryOf wraps a declaration in
 * a callable that builds the printout, gives it a title when one is declared and hands it to
 * addColumns. There a single column passes through unchanged, while a run is expanded into one
 * right-aligned column per number, with numbered making each field name.
 */
#include "models/common/listing_columns.h"

#include "platform/report/report.h"

#include <memory>

namespace sharp {

namespace {

QString numbered(const char* pattern, int n)
{
    QString name = QString::fromLatin1(pattern);
    // The two-character mark has to be tried first, because the single replacement would fill each
    // "#" by itself: 7 in "##" must give "07", not "77".
    if (name.contains(QLatin1String("##")))
        return name.replace(QLatin1String("##"), QString::number(n).rightJustified(2, QLatin1Char('0')));
    return name.replace(QLatin1Char('#'), QString::number(n));
}

} // namespace

void addColumns(TFrmEcrPrgMntGrdQr& listing, std::span<const Column> columns)
{
    for (const Column& column : columns) {
        if (column.repeat == 1) {
            listing.addColumn(QString::fromLatin1(column.title), QString::fromLatin1(column.field), column.width);
            continue;
        }
        // The heading spans its whole run: 25 columns of width 4 get a heading 100 wide.
        if (column.heading != nullptr)
            listing.addHeading(QString::fromLatin1(column.heading), column.width * column.repeat);
        for (int n = column.first; n < column.first + column.repeat; ++n) {
            const QString number = column.twoDigits ? QString::number(n).rightJustified(2, QLatin1Char('0'))
                                                    : QString::number(n);
            // A run without a heading is titled by its fields ("Linked PLU 1").
            const QString title = column.heading != nullptr ? number : numbered(column.field, n);
            listing.addColumn(title, numbered(column.field, n), column.width, Qt::AlignRight);
        }
    }
}

GridListingFactory factoryOf(const Listing& listing)
{
    return [&listing](db::Database& database, const QString& tableName, const QString& indexName) {
        auto printout = std::make_unique<TFrmEcrPrgMntGrdQr>(database, tableName, indexName);
        if (listing.title != nullptr)
            printout->QuickRep().setTitle(QString::fromLatin1(listing.title));
        addColumns(*printout, listing.columns);
        return printout;
    };
}

} // namespace sharp
