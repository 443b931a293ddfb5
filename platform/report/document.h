#pragma once

#include "platform/report/report.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A laid-out report: pages of placed texts, lines, shapes and pictures in points from the
// paper's top-left corner. The layout has done every measurement (line breaks included), so
// each renderer only draws what it finds here and all of them agree.
namespace report {

enum class PlacedKind { Text, Line, Rectangle, RoundedRectangle, Ellipse, Picture };

struct PlacedItem
{
    PlacedKind kind = PlacedKind::Text;
    QRectF rect;           // the item's box on the page
    QString name;          // the declaring item's name, for finding it again
    // Text.
    QStringList lines;     // as broken by the layout
    qreal lineHeight = 0;  // points from one line's top to the next
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    std::optional<double> number; // the value behind a numeric text, for spreadsheets
    QString mask;                 // the display mask it was written with, if any
    // Text colour; pen of lines and shapes.
    QColor color = Qt::black;
    qreal penWidth = 0.5;
    QColor fill;           // shapes; invalid: not filled
    QLineF line;           // Line
    QImage picture;        // Picture, drawn into `rect`

    QString text() const { return lines.join(u'\n'); }
    // The box of line `index` (0-based) inside `rect`, after vertical alignment.
    QRectF lineRect(int index) const;
};

struct PlacedBand
{
    BandKind kind = BandKind::Detail;
    QString name;
    QRectF rect;
};

struct Page
{
    std::vector<PlacedItem> items;
    std::vector<PlacedBand> bands;
};

struct Document
{
    PageSetup pageSetup;
    QString title;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    // Every text of a page in placing order (each multi-line text once, lines joined by "\n").
    QStringList texts(int page) const;
    // The first text item of `page` whose text is `text`, or nullptr.
    const PlacedItem* findText(int page, const QString& text) const;
};

// The texts of a page gathered into printed lines, top to bottom, each line's items left to
// right: what the line-oriented exports (RTF, Excel) write as one paragraph or row. Items whose
// boxes overlap vertically by at least half of the lower one's first line share a line.
std::vector<std::vector<const PlacedItem*>> textLines(const Page& page);

} // namespace report
