#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace db {
class Database;
class Table;
} // namespace db
namespace report {
class Band;
class Item;
class Report;
struct Document;
} // namespace report

// The base of the printed listings of program tables. A family listing gives its columns; the
// base prints the table in its current order on letter paper, portrait: a page header with the
// listing's title and the column titles, one line a row, and a page footer with the page number,
// the header on the first page and the footer on the last page too. An empty table prints
// nothing.
//
// The listing reads the table through a cursor of its own, so printing never moves the form's
// cursor off a row being edited.
class TFrmEcrPrgMntGrdQr
{
public:
    // The listing of the table `tableName` in `database`, in the order of `indexName`.
    TFrmEcrPrgMntGrdQr(db::Database& database, const QString& tableName, const QString& indexName = {});
    virtual ~TFrmEcrPrgMntGrdQr();
    TFrmEcrPrgMntGrdQr(const TFrmEcrPrgMntGrdQr&) = delete;
    TFrmEcrPrgMntGrdQr& operator=(const TFrmEcrPrgMntGrdQr&) = delete;

    report::Report& QuickRep() { return *m_report; }
    db::Table& tblToUse() { return *m_table; }
    report::Band& PageHeaderBand() { return *m_titleBand; }
    // The column titles sit in the page header, under the title.
    report::Band& ColumnHeaderBand() { return *m_columnHeaderBand; }
    report::Band& DetailBand() { return *m_detailBand; }
    report::Band& FooterBand() { return *m_footerBand; }

    // Adds a column at the right of the last one: its title over it, the field's value in it.
    // `width` in points. A column that would pass the page's right edge starts a new line, in
    // the column titles and in every row alike, so a wide table prints each row on as many lines
    // as it needs.
    void addColumn(const QString& title, const QString& field, qreal width,
                   Qt::Alignment alignment = Qt::AlignLeft);
    // A heading above the titles of the columns added next ("PLU Number" over "1" to "51"),
    // `width` points wide; where they wrap, the heading stays over the first of them.
    void addHeading(const QString& title, qreal width);

    // The pages of the listing; none for an empty table. Money fields without a mask of their
    // own print with two places.
    report::Document Layout();

private:
    std::unique_ptr<db::Table> m_table;
    std::unique_ptr<report::Report> m_report;
    struct Source;
    std::unique_ptr<Source> m_source;
    report::Band* m_titleBand = nullptr;
    report::Band* m_columnHeaderBand = nullptr;
    report::Band* m_detailBand = nullptr;
    report::Band* m_footerBand = nullptr;
    report::Item* m_rule = nullptr;
    qreal m_nextColumn = 0;
    int m_lines = 1;

    void startLineFor(qreal width);
};

// A listing class as the registry makes it, on a table of the program database.
using GridListingFactory =
    std::function<std::unique_ptr<TFrmEcrPrgMntGrdQr>(db::Database& database, const QString& tableName,
                                                      const QString& indexName)>;

// Registers a listing class under the name a program's GetGrdRptForm gives. False when taken.
bool registerGridListing(const QString& className, GridListingFactory factory);
bool unregisterGridListing(const QString& className);
// nullptr when no listing of that name is registered (or the name is empty).
const GridListingFactory* findGridListing(const QString& className);
