#pragma once

#include "platform/report/expression.h"
#include "platform/report/format.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// A printout declared as bands of items (title, headers, detail, groups, summary, footer), laid
// out by report::layout() into pages that any renderer (printer, preview, PDF, RTF, Excel, HTML,
// WMF) draws.
//
// Units: every length is in points (1/72 inch), page coordinates from the paper's top-left
// corner; mm() and inch() convert. An item's rectangle is relative to its band: x from the left
// margin, y from the band's top.
//
// Printouts keep pointers to the bands and items they change at print time: a band's
// before-print handler may set an item's text, show or hide it, or leave the band out. Such
// changes stay until changed again, so a report's before-print handler resets what it relies on.
namespace report {

class DataSource;
class Report;

constexpr qreal mm(qreal millimetres) { return millimetres * 72.0 / 25.4; }
constexpr qreal inch(qreal inches) { return inches * 72.0; }

enum class Orientation { Portrait, Landscape };
enum class PaperSize { Letter, Legal, A4, Custom };

struct FontSpec
{
    // Liberation Sans is metric-compatible with Arial: layouts come out the same everywhere.
    QString family = QStringLiteral("Liberation Sans");
    qreal size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct PageSetup
{
    PaperSize paper = PaperSize::Letter;
    QSizeF customSize; // points, portrait, for PaperSize::Custom
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{36, 36, 36, 36}; // points
    FontSpec font;                       // items without a font of their own use it

    // The paper in points, turned for the orientation.
    QSizeF pageSize() const;
};

// What the layout knows while it prints a band: the row the band prints for (for a group footer,
// the last row of its group), the page, the print time.
class PrintContext
{
public:
    virtual ~PrintContext() = default;

    // A field of the report's data source; an invalid QVariant when there is no such field.
    virtual QVariant value(const QString& field) const = 0;
    // A field of a named source: a lookup source of the report, else the data source.
    virtual QVariant value(const QString& source, const QString& field) const = 0;
    virtual int pageNumber() const = 0;
    // Rows taken so far (the row filter's leavings count not), from 1.
    virtual int rowNumber() const = 0;
    virtual QDateTime printTime() const = 0;
    virtual const Report& report() const = 0;

    bool isNull(const QString& field) const;
    // Null and text that is no number count as 0.
    double number(const QString& field) const;
    // Null, empty text and 0 are zero.
    bool isZero(const QString& field) const;
};

using Predicate = std::function<bool(const PrintContext&)>;
using ValueFunction = std::function<QVariant(const PrintContext&)>;
using Formatter = std::function<QString(const QVariant&)>;

enum class ItemKind {
    Label,       // fixed text
    Field,       // a data field
    Expression,  // an expression or a C++ function of the row
    SystemData,  // page number, page count, date, time, title
    Memo,        // word-wrapped text, its band grows to show it all
    Shape,       // line, rectangle, ellipse
    Picture,
};

enum class SystemDataKind {
    PageNumber,  // "3"
    PageCount,   // "7"
    PageOfCount, // "Page 3 of 7"
    Date,
    Time,
    DateTime,
    ReportTitle,
    RowNumber,
};

enum class ShapeKind { HorizontalLine, VerticalLine, Rectangle, RoundedRectangle, Ellipse };

class Item
{
public:
    Item(ItemKind kind, const QRectF& rect);

    ItemKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    Item& setName(const QString& name);
    const QRectF& rect() const { return m_rect; }
    Item& setRect(const QRectF& rect);

    // Label and memo text; for system data a prefix written before the value ("Page: ").
    const QString& text() const { return m_text; }
    Item& setText(const QString& text);

    bool isEnabled() const { return m_enabled; }
    Item& setEnabled(bool enabled);
    Item& setPrintIf(const QString& expression); // throws report::Error when malformed
    Item& setPrintIf(Predicate predicate);

    Qt::Alignment alignment() const { return m_alignment; }
    Item& setAlignment(Qt::Alignment alignment);
    const std::optional<FontSpec>& font() const { return m_font; }
    Item& setFont(const FontSpec& font);
    // Shorthands on the page's font.
    Item& setBold(bool bold = true);
    Item& setFontSize(qreal points);
    const QColor& color() const { return m_color; }
    Item& setColor(const QColor& color); // text, line and frame colour
    const QColor& fill() const { return m_fill; }
    Item& setFill(const QColor& color); // shapes; invalid: not filled
    qreal penWidth() const { return m_penWidth; }
    Item& setPenWidth(qreal points);

    // Wrapping breaks the text at the item's width; stretching lets the item, and its band,
    // grow to show every line. Memos do both; others neither unless asked.
    bool wordWrap() const { return m_wordWrap; }
    Item& setWordWrap(bool wrap);
    bool stretches() const { return m_stretch; }
    Item& setStretch(bool stretch);

    const ValueFormat& format() const { return m_format; }
    Item& setMask(const QString& mask);
    Item& setDateFormat(const QString& format);
    Item& setTimeFormat(const QString& format);
    Item& setFormatter(Formatter formatter);

    // Data items.
    const QString& source() const { return m_source; }
    const QString& field() const { return m_field; }
    Item& setField(const QString& field, const QString& source = {});
    const Expression& expression() const { return m_expression; }
    Item& setExpression(const QString& expression); // throws report::Error when malformed
    Item& setValueFunction(ValueFunction function);
    // Aggregates (SUM, COUNT...) start again after the item prints: the default for items of
    // group footers, so each group shows its own totals; elsewhere they run over the report.
    std::optional<bool> resetAfterPrint() const { return m_resetAfterPrint; }
    Item& setResetAfterPrint(bool reset);

    SystemDataKind systemData() const { return m_systemData; }
    ShapeKind shape() const { return m_shape; }
    const QImage& picture() const { return m_picture; }
    Item& setPicture(const QImage& picture);
    // Pictures: keep the picture's proportions inside the rectangle (else stretch to fill it).
    bool keepsAspectRatio() const { return m_keepAspect; }
    Item& setKeepAspectRatio(bool keep);

private:
    friend class Band;
    friend class LayoutEngine;

    ItemKind m_kind;
    QString m_name;
    QRectF m_rect;
    QString m_text;
    bool m_enabled = true;
    Expression m_printIfExpression;
    Predicate m_printIf;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    std::optional<FontSpec> m_font;
    std::optional<bool> m_bold;
    std::optional<qreal> m_fontSize;
    QColor m_color = Qt::black;
    QColor m_fill;
    qreal m_penWidth = 0.5;
    bool m_wordWrap = false;
    bool m_stretch = false;
    ValueFormat m_format;
    Formatter m_formatter;
    QString m_source;
    QString m_field;
    Expression m_expression;
    ValueFunction m_valueFunction;
    std::optional<bool> m_resetAfterPrint;
    SystemDataKind m_systemData = SystemDataKind::PageNumber;
    ShapeKind m_shape = ShapeKind::Rectangle;
    QImage m_picture;
    bool m_keepAspect = true;
};

enum class BandKind {
    PageHeader,   // top of every page (of the first too unless the report says otherwise)
    Title,        // once, on the first page, under the page header
    ColumnHeader, // every page, under the title and page header
    GroupHeader,  // when its group key changes
    Detail,       // once per row
    Child,        // right after its parent band
    GroupFooter,  // when its group ends, with the group's totals
    Summary,      // once, after the last row
    PageFooter,   // bottom of every page
};

class Band
{
public:
    Band(BandKind kind, qreal height);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    Band& setName(const QString& name);
    qreal height() const { return m_height; }
    Band& setHeight(qreal points);

    // A disabled band prints not, nor do its children.
    bool isEnabled() const { return m_enabled; }
    Band& setEnabled(bool enabled);
    // A band whose condition fails is left out for this row; its children still decide for
    // themselves (so a row can print in one of several alternative child bands).
    Band& setPrintIf(const QString& expression); // throws report::Error when malformed
    Band& setPrintIf(Predicate predicate);
    // Runs before the band is laid out; returning false leaves the band out (like print-if).
    Band& setBeforePrint(Predicate handler);
    Band& setAfterPrint(std::function<void(const PrintContext&)> handler);

    // Start a new page before the band (a group header: before every group but the first).
    bool forcesNewPage() const { return m_forceNewPage; }
    Band& setForceNewPage(bool force);
    // Group headers: print again at the top of each page while the group goes on.
    bool repeatsOnNewPage() const { return m_repeatOnNewPage; }
    Band& setRepeatOnNewPage(bool repeat);

    Item& addLabel(const QRectF& rect, const QString& text);
    Item& addField(const QRectF& rect, const QString& field, const QString& source = {});
    Item& addExpression(const QRectF& rect, const QString& expression); // throws report::Error
    Item& addComputed(const QRectF& rect, ValueFunction function);
    Item& addSystemData(const QRectF& rect, SystemDataKind kind, const QString& prefix = {});
    Item& addMemo(const QRectF& rect, const QString& text = {});
    Item& addMemoField(const QRectF& rect, const QString& field, const QString& source = {});
    Item& addShape(const QRectF& rect, ShapeKind shape);
    Item& addPicture(const QRectF& rect, const QImage& picture);

    // A band printed right after this one (for every row, when this is the detail band).
    Band& addChild(qreal height);

    // The item named `name`, or nullptr.
    Item* item(const QString& name) const;
    const std::vector<std::unique_ptr<Item>>& items() const { return m_items; }
    const std::vector<std::unique_ptr<Band>>& children() const { return m_children; }

    // Group headers: the key whose change starts a new group, and the group's footer.
    const Expression& groupKey() const { return m_groupKey; }
    Band* footer() const { return m_footer; }

private:
    friend class Report;
    friend class LayoutEngine;

    Item& add(std::unique_ptr<Item> item);

    BandKind m_kind;
    QString m_name;
    qreal m_height;
    bool m_enabled = true;
    Expression m_printIfExpression;
    Predicate m_printIf;
    Predicate m_beforePrint;
    std::function<void(const PrintContext&)> m_afterPrint;
    bool m_forceNewPage = false;
    bool m_repeatOnNewPage = false;
    std::vector<std::unique_ptr<Item>> m_items;
    std::vector<std::unique_ptr<Band>> m_children;
    Expression m_groupKey;
    ValueFunction m_groupKeyFunction;
    Band* m_footer = nullptr;
};

class Report
{
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup& pageSetup() { return m_pageSetup; }
    const PageSetup& pageSetup() const { return m_pageSetup; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    Formats& formats() { return m_formats; }
    const Formats& formats() const { return m_formats; }

    // The rows the detail band prints; not owned. `name` is what expressions put before a field
    // ("TheTable"); any qualifier that names no lookup source reads the data source too.
    void setDataSource(DataSource* source, const QString& name = {});
    DataSource* dataSource() const { return m_source; }
    const QString& dataSourceName() const { return m_sourceName; }
    // A source read at its current row (a header's poll record, a look-up table); not owned.
    void addLookupSource(const QString& name, DataSource* source);
    DataSource* lookupSource(const QString& name) const;

    // Print date and time of the system-data items; unset: the clock's now when laid out.
    void setPrintTime(const QDateTime& time);
    const std::optional<QDateTime>& printTime() const { return m_printTime; }

    // Without rows: print the title, headers and summary (true) or nothing at all (false).
    bool printsIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool print);
    bool pageHeaderOnFirstPage() const { return m_pageHeaderOnFirstPage; }
    void setPageHeaderOnFirstPage(bool print);
    bool pageFooterOnLastPage() const { return m_pageFooterOnLastPage; }
    void setPageFooterOnLastPage(bool print);

    // Runs once when the layout starts: printouts reset their running totals here.
    void setBeforePrint(std::function<void()> handler);

    // Rows the filter refuses are left out altogether: no band prints for them and no total
    // counts them.
    void setRowFilter(Predicate filter);
    // The zero-skip filter: leave out rows whose `fields` are all null, empty or 0.
    void setZeroSkip(const QStringList& fields);

    // Bands. One each of the page header, title, column header, detail, summary and page footer;
    // adding one again replaces the first. Group and child bands have their own calls
    // (std::invalid_argument here).
    Band& addBand(BandKind kind, qreal height);
    Band* band(BandKind kind) const;
    // Group headers nest in the order they are added, the first outermost.
    Band& addGroupHeader(const QString& keyExpression, qreal height); // throws report::Error
    Band& addGroupHeader(ValueFunction key, qreal height);
    Band& addGroupFooter(Band& groupHeader, qreal height);
    const std::vector<Band*>& groupHeaders() const { return m_groupHeaders; }

    // The item named `name` in any band, or nullptr.
    Item* item(const QString& name) const;

private:
    friend class LayoutEngine;

    PageSetup m_pageSetup;
    QString m_title;
    Formats m_formats;
    DataSource* m_source = nullptr;
    QString m_sourceName;
    std::vector<std::pair<QString, DataSource*>> m_lookups;
    std::optional<QDateTime> m_printTime;
    bool m_printIfEmpty = true;
    bool m_pageHeaderOnFirstPage = true;
    bool m_pageFooterOnLastPage = true;
    std::function<void()> m_beforePrint;
    Predicate m_rowFilter;
    std::vector<std::unique_ptr<Band>> m_bands;
    std::vector<Band*> m_groupHeaders;
};

} // namespace report
