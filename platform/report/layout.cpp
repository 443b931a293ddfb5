/*
 * Lays a banded report out into pages of placed items, measured in points. run() walks the data
 * source once: for a row that passes the filter it compares the group keys with those of the row
 * before, closes and opens groups, adds the row to the totals and prints the detail band.
 * printBand has prepare build a band's items relative to the band, then moves them to the current
 * height m_y, on a new page when they do not fit. Rows are copied out of the source so that group
 * footers can still show the previous one. Page counts are filled in at the end.
 */
#include "platform/report/layout.h"

#include "platform/base/clock.h"
#include "platform/report/data_source.h"
#include "platform/report/format.h"
#include "platform/report/report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace report {

QFont toQFont(const FontSpec& spec)
{
    QFont font(spec.family);
    // QFont accepts only sizes above zero, so an unset size becomes 10 points.
    font.setPointSizeF(spec.size > 0 ? spec.size : 10);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // Unhinted outlines: widths scale with the size, so a page measures the same at every
    // resolution it is drawn in.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// Measures text in points. Fonts are measured on a 720 dpi image (10 device pixels a point),
// fine enough that rounding inside the font engine does not show. Not local to this file: the
// layout engine, which the report's classes name as their friend, holds one.
class TextMeasurer
{
public:
    TextMeasurer()
        : m_device(8, 8, QImage::Format_RGB32)
    {
        // 720 dots per inch at 0.0254 m an inch, rounded to 28346. A point is 1/72 inch and so 10
        // dots, which is the kScale the results are divided by.
        const int dotsPerMeter = int(std::lround(720 / 0.0254));
        m_device.setDotsPerMeterX(dotsPerMeter);
        m_device.setDotsPerMeterY(dotsPerMeter);
    }

    qreal width(const FontSpec& font, const QString& text) { return metrics(font).horizontalAdvance(text) / kScale; }
    qreal lineHeight(const FontSpec& font) { return metrics(font).height() / kScale; }

    // `text` broken into lines no wider than `width`: at blanks where possible, inside a word
    // only when the word alone is wider.
    QStringList wrap(const FontSpec& font, const QString& text, qreal width)
    {
        // Empty text gives one empty line, so the result has at least one entry.
        QStringList out;
        const QFontMetricsF& fm = metrics(font);
        // In device pixels. The small extra keeps a text that exactly fills the width from
        // breaking over a rounding error.
        const qreal limit = width * kScale + 0.01;
        QString normalized = text;
        // Leaves '\n' as the one line break, so "\r\n" does not count twice.
        normalized.remove(u'\r');
        for (const QString& paragraph : normalized.split(u'\n')) {
            if (paragraph.isEmpty()) {
                out.append(QString());
                continue;
            }
            QString current;
            for (const QString& word : paragraph.split(u' ')) {
                // A run of blanks splits into empty words, and joining them with blanks again
                // keeps the run inside a line. The blank at a break is dropped.
                const QString candidate = current.isEmpty() ? word : current + u' ' + word;
                if (fm.horizontalAdvance(candidate) <= limit) {
                    current = candidate;
                    continue;
                }
                if (!current.isEmpty())
                    out.append(current);
                current = word;
                // A word wider than the line is cut where it must be.
                while (current.size() > 1 && fm.horizontalAdvance(current) > limit) {
                    // Starts at 1 so that a cut takes at least one character; the loop then ends
                    // even when a single character is wider than the line.
                    qsizetype fit = 1;
                    while (fit < current.size() && fm.horizontalAdvance(current.left(fit + 1)) <= limit)
                        ++fit;
                    out.append(current.left(fit));
                    // The rest of a cut word stays in `current`, so the next words can join it on
                    // its line.
                    current = current.mid(fit);
                }
            }
            out.append(current);
        }
        return out;
    }

private:
    static constexpr qreal kScale = 10.0;

    // Finds the metrics of a font or makes them on first use. They are held by pointer, so a
    // reference handed out stays valid when the cache grows.
    const QFontMetricsF& metrics(const FontSpec& font)
    {
        for (const auto& [spec, fm] : m_cache)
            if (spec == font)
                return *fm;
        m_cache.emplace_back(font, std::make_unique<QFontMetricsF>(toQFont(font), &m_device));
        return *m_cache.back().second;
    }

    QImage m_device;
    std::vector<std::pair<FontSpec, std::unique_ptr<QFontMetricsF>>> m_cache;
};

// Builds a measurer for this one call. The layout engine has its own, whose cache of metrics lasts
// for the whole run.
qreal textWidth(const FontSpec& font, const QString& text)
{
    TextMeasurer measure;
    return measure.width(font, text);
}

namespace {

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Decides whether two rows belong to the same group. Null keys match each other and nothing else,
// so a run of them forms one group. Numbers compare by value across types: an integer 1 and a
// double 1.0 do not start a new group.
bool sameKey(const QVariant& a, const QVariant& b)
{
    if (isNullValue(a) || isNullValue(b))
        return isNullValue(a) && isNullValue(b);
    if (isNumberValue(a) && isNumberValue(b))
        return a.toDouble() == b.toDouble();
    return a == b;
}

// Goes through a band's own items first, then its child bands. The pointers are not owned, so the
// items have to stay in their bands while the engine uses the list.
void collectAggregateItems(const Band& band, std::vector<Item*>& out)
{
    for (const auto& item : band.items())
        if (item->expression().hasAggregates())
            out.push_back(item.get());
    for (const auto& child : band.children())
        collectAggregateItems(*child, out);
}

} // namespace

// Serves one run: the page index, the row number and the document are not set back, and run()
// moves the document out. As PrintContext and ExpressionScope it is also what callbacks and
// expressions see, so the values they get depend on where m_row points at that moment.
class LayoutEngine final : public PrintContext, public ExpressionScope
{
public:
    explicit LayoutEngine(Report& report)
        : m_report(report)
        , m_source(report.dataSource())
    {
    }

    Document run();

    // PrintContext
    QVariant value(const QString& field) const override { return rowValue(field); }
    QVariant value(const QString& source, const QString& field) const override
    {
        // An empty name or the report's own source, in any letter case, means the row copy.
        // Another name is looked up and read live, at the record the lookup source stands on. A
        // name that is not found falls back to the row.
        if (!source.isEmpty() && source.compare(m_report.dataSourceName(), Qt::CaseInsensitive) != 0) {
            if (DataSource* lookup = m_report.lookupSource(source))
                return lookup->value(field);
        }
        return rowValue(field);
    }
    int pageNumber() const override { return m_pageIndex + 1; }
    int rowNumber() const override { return m_rowNumber; }
    QDateTime printTime() const override { return m_printTime; }
    const Report& report() const override { return m_report; }

    // ExpressionScope
    QVariant field(const QString& qualifier, const QString& name) const override { return value(qualifier, name); }

private:
    // A band's content before it has a place on a page: the rectangles are relative to the band's
    // top left corner. pageCountItems and pageCountKinds run in parallel, with the same index for
    // the same item.
    struct Prepared
    {
        std::vector<PlacedItem> items;
        std::vector<std::pair<size_t, QString>> pageCountItems; // index, prefix
        std::vector<SystemDataKind> pageCountKinds;
        qreal height = 0;
    };

    QVariant rowValue(const QString& name) const;
    void snapshot(std::vector<QVariant>& into);

    bool passes(const Expression& expression, const Predicate& predicate);
    Prepared prepare(const Band& band);
    void addText(Prepared& out, const Item& item, const QString& text, const QVariant& value);
    QString systemText(SystemDataKind kind) const;
    FontSpec fontOf(const Item& item) const;

    bool printBand(Band& band, bool allowBreak = true);
    void resetAfterPrint(const Band& band, bool printed);
    void newPage();
    void finishPage(bool last);
    bool pageHasContent() const { return m_y > m_contentTop + 0.001; }
    void closeGroups(size_t level);
    void openGroups(size_t level, bool firstRow);

    Report& m_report;
    DataSource* m_source;
    Document m_doc;
    TextMeasurer m_measure;
    QDateTime m_printTime;

    QStringList m_fieldNames;
    // case-folded field name to its position in m_cur and m_prev
    QHash<QString, int> m_fieldIndex;
    std::vector<QVariant> m_cur;
    std::vector<QVariant> m_prev;
    // The row that fields are read from: m_cur while a row is taken in, m_prev once it is printed
    // and in group footers, null when there is none.
    const std::vector<QVariant>* m_row = nullptr;
    int m_rowNumber = 0;

    std::vector<Band*> m_groups;
    // group keys of the last accepted row, outermost group first
    std::vector<QVariant> m_keys;
    // How many groups, counted from the outermost, are open with their header printed. newPage
    // repeats headers for just these, so the count has to be right before a band that may break
    // the page is printed.
    size_t m_openDepth = 0;
    std::vector<Item*> m_aggregateItems;

    int m_pageIndex = -1;
    // where the next band starts, from the top edge of the page
    qreal m_y = 0;
    // m_y after the headers that newPage prints; a page counts as having content once m_y is below
    // this
    qreal m_contentTop = 0;
    // lower limit for body bands, above the bottom margin and the page footer
    qreal m_bodyBottom = 0;
    bool m_inPageFrame = false; // printing page header/footer: no page breaks
    // Points to an item by page and index, not by address, because the vectors of pages and items
    // still grow after it is recorded.
    struct PageCountRef
    {
        int page;
        size_t item;
        QString prefix;
        SystemDataKind kind;
    };
    std::vector<PageCountRef> m_pageCountRefs;
};

QVariant LayoutEngine::rowValue(const QString& name) const
{
    // Without a row, or for an unknown field, the result is an invalid QVariant, which formatValue
    // writes as empty text.
    if (!m_row)
        return {};
    const auto it = m_fieldIndex.constFind(name.toCaseFolded());
    if (it == m_fieldIndex.cend())
        return {};
    return (*m_row)[size_t(*it)];
}

// Copies the source's current record. The source moves on before the groups of this row are
// closed, so reading it later would give the wrong row.
void LayoutEngine::snapshot(std::vector<QVariant>& into)
{
    into.resize(size_t(m_fieldNames.size()));
    for (int i = 0; i < m_fieldNames.size(); ++i)
        into[size_t(i)] = m_source->value(m_fieldNames.at(i));
}

// An expression takes precedence over a predicate, which is then not asked; with neither, the
// answer is yes.
bool LayoutEngine::passes(const Expression& expression, const Predicate& predicate)
{
    if (!expression.isEmpty())
        return isTrue(expression.evaluate(*this));
    if (predicate)
        return predicate(*this);
    return true;
}

FontSpec LayoutEngine::fontOf(const Item& item) const
{
    // A font of the item's own replaces the page font whole; bold and size on their own just
    // change that part of the page font.
    if (item.m_font)
        return *item.m_font;
    FontSpec font = m_report.pageSetup().font;
    if (item.m_bold)
        font.bold = *item.m_bold;
    if (item.m_fontSize)
        font.size = *item.m_fontSize;
    return font;
}

QString LayoutEngine::systemText(SystemDataKind kind) const
{
    const Formats& f = m_report.formats();
    switch (kind) {
    case SystemDataKind::PageNumber:
        return QString::number(pageNumber());
    case SystemDataKind::PageCount:
    case SystemDataKind::PageOfCount:
        return QString(); // filled in when the page count is known
    case SystemDataKind::Date:
        return m_printTime.date().toString(f.date);
    case SystemDataKind::Time:
        return m_printTime.time().toString(f.time);
    case SystemDataKind::DateTime:
        return m_printTime.date().toString(f.date) + u' ' + m_printTime.time().toString(f.time);
    case SystemDataKind::ReportTitle:
        return m_report.title();
    case SystemDataKind::RowNumber:
        return QString::number(m_rowNumber);
    }
    return {};
}

// Breaks the text into lines and adds it as a placed item. `value` is what the text was made from;
// labels, system data and memos pass an empty one and so carry no number.
void LayoutEngine::addText(Prepared& out, const Item& item, const QString& text, const QVariant& value)
{
    PlacedItem p;
    p.kind = PlacedKind::Text;
    p.name = item.name();
    p.font = fontOf(item);
    p.alignment = item.alignment();
    p.color = item.color();
    p.lineHeight = m_measure.lineHeight(p.font);
    if (item.wordWrap())
        p.lines = m_measure.wrap(p.font, text, item.rect().width());
    else
        p.lines = QString(text).remove(u'\r').split(u'\n');
    // A custom formatter's text cannot be expressed as a mask, so such an item is placed as text
    // alone.
    if (isNumberValue(value) && !item.m_formatter) {
        p.number = value.toDouble();
        p.mask = item.format().mask;
    }
    // Stretching can only add height: an item of 12 points with three lines of 12 becomes 36, with
    // one line it stays 12.
    qreal height = item.rect().height();
    if (item.stretches())
        height = std::max(height, p.lineHeight * qreal(p.lines.size()));
    p.rect = QRectF(item.rect().x(), item.rect().y(), item.rect().width(), height);
    if (item.stretches()) {
        const qreal bottomPad = std::max<qreal>(0, out.height - item.rect().bottom());
        out.height = std::max(out.height, p.rect.bottom() + bottomPad);
    }
    out.items.push_back(std::move(p));
}

// Builds the items without touching the page or m_y. printBand calls it a second time when the
// band moves to a new page, so item conditions, value functions and formatters can run twice for
// one printing.
LayoutEngine::Prepared LayoutEngine::prepare(const Band& band)
{
    Prepared out;
    out.height = band.height();
    for (const auto& owned : band.items()) {
        const Item& item = *owned;
        if (!item.isEnabled() || !passes(item.m_printIfExpression, item.m_printIf))
            continue;
        const auto format = [&](const QVariant& v) {
            return item.m_formatter ? item.m_formatter(v) : formatValue(v, item.format(), m_report.formats());
        };
        switch (item.kind()) {
        case ItemKind::Label:
            addText(out, item, item.text(), {});
            break;
        case ItemKind::Field: {
            const QVariant v = value(item.source(), item.field());
            addText(out, item, format(v), v);
            break;
        }
        case ItemKind::Expression: {
            const QVariant v = item.m_valueFunction ? item.m_valueFunction(*this) : item.expression().evaluate(*this);
            addText(out, item, format(v), v);
            break;
        }
        case ItemKind::SystemData: {
            const SystemDataKind kind = item.systemData();
            // For the two page count kinds systemText is empty, so just the prefix is laid out
            // now. The index recorded next lets run() write the full text later.
            addText(out, item, item.text() + systemText(kind), {});
            if (kind == SystemDataKind::PageCount || kind == SystemDataKind::PageOfCount) {
                out.pageCountItems.emplace_back(out.items.size() - 1, item.text());
                out.pageCountKinds.push_back(kind);
            }
            break;
        }
        case ItemKind::Memo: {
            QString text = item.text();
            // A memo bound to a field shows that field in place of its fixed text.
            if (!item.field().isEmpty())
                text = format(value(item.source(), item.field()));
            addText(out, item, text, {});
            break;
        }
        case ItemKind::Shape: {
            PlacedItem p;
            p.name = item.name();
            p.rect = item.rect();
            p.color = item.color();
            p.fill = item.fill();
            p.penWidth = item.penWidth();
            const QRectF r = item.rect();
            switch (item.shape()) {
            case ShapeKind::HorizontalLine:
                p.kind = PlacedKind::Line;
                // Lines run through the middle of the item's rectangle, not along an edge.
                p.line = QLineF(r.left(), r.center().y(), r.right(), r.center().y());
                break;
            case ShapeKind::VerticalLine:
                p.kind = PlacedKind::Line;
                p.line = QLineF(r.center().x(), r.top(), r.center().x(), r.bottom());
                break;
            case ShapeKind::Rectangle:
                p.kind = PlacedKind::Rectangle;
                break;
            case ShapeKind::RoundedRectangle:
                p.kind = PlacedKind::RoundedRectangle;
                break;
            case ShapeKind::Ellipse:
                p.kind = PlacedKind::Ellipse;
                break;
            }
            out.items.push_back(std::move(p));
            break;
        }
        case ItemKind::Picture: {
            if (item.picture().isNull())
                break;
            PlacedItem p;
            p.kind = PlacedKind::Picture;
            p.name = item.name();
            p.picture = item.picture();
            QRectF r = item.rect();
            if (item.keepsAspectRatio()) {
                // Fits the picture inside the rectangle and centres it: 200 by 100 pixels in a 50
                // by 50 rectangle becomes 50 by 25, placed 12.5 lower.
                QSizeF size = QSizeF(p.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
                r = QRectF(r.left() + (r.width() - size.width()) / 2, r.top() + (r.height() - size.height()) / 2,
                           size.width(), size.height());
            }
            p.rect = r;
            out.items.push_back(std::move(p));
            break;
        }
        }
    }
    return out;
}

// Prints a band at m_y and then its children, and tells whether the band itself printed. A
// disabled band takes its children with it, while one stopped by its condition or its before-print
// callback still lets them print.
bool LayoutEngine::printBand(Band& band, bool allowBreak)
{
    if (!band.isEnabled())
        return false;
    bool print = passes(band.m_printIfExpression, band.m_printIf);
    if (print && band.m_beforePrint)
        print = band.m_beforePrint(*this);
    if (print) {
        Prepared prepared = prepare(band);
        // The test for content keeps a band taller than a page from starting one new page after
        // another. Inside the page frame no break may happen, as newPage is itself at work there.
        if (allowBreak && !m_inPageFrame && m_y + prepared.height > m_bodyBottom + 0.001 && pageHasContent()) {
            newPage();
            prepared = prepare(band); // page numbers of the new page
        }
        const qreal available = (m_inPageFrame ? m_report.pageSetup().pageSize().height() : m_bodyBottom) - m_y;
        if (!m_inPageFrame && prepared.height > available && available > 0) {
            // Taller than a whole page: what does not fit is cut off at the page's foot.
            prepared.height = available;
            for (PlacedItem& p : prepared.items) {
                if (p.kind != PlacedKind::Text || p.rect.bottom() <= available)
                    continue;
                // Keeps whole lines: with 100 points available and the text starting at 10, lines
                // of 12 points leave room for 7. The rectangles are still relative to the band
                // here, so this must come before the translation.
                const int keep = std::max(0, int((available - p.rect.top()) / p.lineHeight));
                while (p.lines.size() > keep)
                    p.lines.removeLast();
                p.rect.setHeight(std::max<qreal>(0, available - p.rect.top()));
            }
        }
        const QPointF origin(m_report.pageSetup().margins.left(), m_y);
        // Fetched after a possible newPage, which adds to the vector and would leave an earlier
        // reference dangling.
        Page& page = m_doc.pages.back();
        const size_t first = page.items.size();
        for (PlacedItem& p : prepared.items) {
            p.rect.translate(origin);
            p.line.translate(origin);
            page.items.push_back(std::move(p));
        }
        // `first` turns an index within the band into one within the page. Cutting removes lines
        // but no items, so the recorded indexes still hold.
        for (size_t i = 0; i < prepared.pageCountItems.size(); ++i)
            m_pageCountRefs.push_back({m_pageIndex, first + prepared.pageCountItems[i].first,
                                       prepared.pageCountItems[i].second, prepared.pageCountKinds[i]});
        const qreal width = m_report.pageSetup().pageSize().width() - m_report.pageSetup().margins.left()
                            - m_report.pageSetup().margins.right();
        page.bands.push_back({band.kind(), band.name(), QRectF(origin.x(), m_y, width, prepared.height)});
        m_y += prepared.height;
        if (band.m_afterPrint)
            band.m_afterPrint(*this);
    }
    resetAfterPrint(band, print);
    // Children are bands of their own with their own break test, so a child can go to the next
    // page while its parent stays.
    for (const auto& child : band.children())
        printBand(*child, allowBreak);
    return print;
}

void LayoutEngine::resetAfterPrint(const Band& band, bool printed)
{
    const bool footer = band.kind() == BandKind::GroupFooter;
    for (const auto& item : band.items()) {
        if (!item->expression().hasAggregates())
            continue;
        // Without a setting of its own, an item starts over in a group footer and keeps adding up
        // elsewhere. An explicit false in a group footer gives a running total across groups.
        const bool reset = item->resetAfterPrint().value_or(footer);
        // A group's totals end with the group, whether or not its footer printed.
        if (reset && (printed || footer))
            item->m_expression.resetAggregates();
    }
}

void LayoutEngine::newPage()
{
    // The old page's footer goes first, while m_pageIndex and the last page in the document are
    // still its own.
    if (m_pageIndex >= 0)
        finishPage(false);
    m_doc.pages.emplace_back();
    ++m_pageIndex;
    const PageSetup& setup = m_report.pageSetup();
    m_y = setup.margins.top();
    m_bodyBottom = setup.pageSize().height() - setup.margins.bottom();
    // Room is held back by the footer's declared height, before the footer is prepared.
    if (Band* footer = m_report.band(BandKind::PageFooter); footer && footer->isEnabled())
        m_bodyBottom -= footer->height();

    m_inPageFrame = true;
    if (Band* header = m_report.band(BandKind::PageHeader); header && (m_pageIndex > 0 || m_report.pageHeaderOnFirstPage()))
        printBand(*header, false);
    if (Band* title = m_report.band(BandKind::Title); title && m_pageIndex == 0)
        printBand(*title, false);
    if (Band* columns = m_report.band(BandKind::ColumnHeader))
        printBand(*columns, false);
    // Headers of open groups that ask for it come again below the column header, outermost first.
    for (size_t i = 0; i < m_openDepth; ++i)
        if (m_groups[i]->repeatsOnNewPage())
            printBand(*m_groups[i], false);
    m_inPageFrame = false;
    // Set last, so that the bands printed above do not count as content and an otherwise empty
    // page is not broken again.
    m_contentTop = m_y;
}

// Puts the page footer at the foot of the page by moving m_y there, so nothing else may be printed
// on the page afterwards. Without a footer, or when the last page is to have none, m_y stays as it
// is.
void LayoutEngine::finishPage(bool last)
{
    Band* footer = m_report.band(BandKind::PageFooter);
    if (!footer || (last && !m_report.pageFooterOnLastPage()))
        return;
    const PageSetup& setup = m_report.pageSetup();
    m_y = setup.pageSize().height() - setup.margins.bottom() - footer->height();
    m_inPageFrame = true;
    printBand(*footer, false);
    m_inPageFrame = false;
}

// Prints the footers from the innermost group out to `level`; with three groups and level 1 that
// is group 2, then group 1, while group 0 stays open.
void LayoutEngine::closeGroups(size_t level)
{
    const std::vector<QVariant>* row = m_row;
    m_row = &m_prev; // footers show the last row of their group
    for (size_t i = m_groups.size(); i-- > level;) {
        // Group i still counts as open while its footer prints: if the footer moves to a new page,
        // its header is repeated there, but not those of inner groups already closed.
        m_openDepth = i + 1;
        if (Band* footer = m_groups[i]->footer())
            printBand(*footer);
        m_openDepth = i;
    }
    m_openDepth = std::min(m_openDepth, level);
    m_row = row;
}

// Prints the headers from `level` inwards. It runs for each accepted row; when no key has changed,
// `level` equals the number of groups and it returns at once.
void LayoutEngine::openGroups(size_t level, bool firstRow)
{
    m_openDepth = level;
    if (level >= m_groups.size())
        return;
    // A header at the foot of a page, apart from its first row, starts the next page instead.
    qreal needed = 0;
    for (size_t i = level; i < m_groups.size(); ++i)
        if (m_groups[i]->isEnabled())
            needed += m_groups[i]->height();
    if (Band* detail = m_report.band(BandKind::Detail))
        needed += detail->height();
    // A forced break counts for an inner group too when it opens because an outer one changed. The
    // first row is exempt, since the report has just started its first page.
    bool forced = false;
    for (size_t i = level; i < m_groups.size(); ++i)
        forced = forced || m_groups[i]->forcesNewPage();
    if (pageHasContent() && ((forced && !firstRow) || m_y + needed > m_bodyBottom + 0.001))
        newPage();
    for (size_t i = level; i < m_groups.size(); ++i) {
        printBand(*m_groups[i]);
        // Raised after the header has printed; were it raised before, a page break in printBand
        // would print the same header twice.
        m_openDepth = i + 1;
    }
}

Document LayoutEngine::run()
{
    m_doc.pageSetup = m_report.pageSetup();
    m_doc.title = m_report.title();
    // Taken once, so that a date or time shows the same moment on each page.
    m_printTime = m_report.printTime().value_or(base::clock().now());
    m_groups = m_report.groupHeaders();
    for (const auto& band : m_report.m_bands)
        collectAggregateItems(*band, m_aggregateItems);
    // The totals live in the report's items and outlast a run, so they must be cleared before the
    // report is laid out again.
    for (Item* item : m_aggregateItems)
        item->m_expression.resetAggregates();
    if (m_report.m_beforePrint)
        m_report.m_beforePrint();

    bool hasRows = false;
    if (m_source) {
        m_fieldNames = m_source->fieldNames();
        for (int i = 0; i < m_fieldNames.size(); ++i)
            m_fieldIndex.insert(m_fieldNames.at(i).toCaseFolded(), i);
        m_source->first();
        hasRows = !m_source->eof();
    }
    // The document still has its page setup and title, but no pages.
    if (!hasRows && !m_report.printsIfEmpty())
        return std::move(m_doc);

    if (hasRows) {
        snapshot(m_cur); // the title band shows the first row
        m_row = &m_cur;
    }
    newPage();

    bool havePrev = false;
    std::vector<QVariant> keys(m_groups.size());
    while (m_source && !m_source->eof()) {
        snapshot(m_cur);
        m_row = &m_cur;
        // A rejected row leaves no trace: it is not counted, not compared and not added up, and
        // m_prev still holds the last accepted row.
        if (m_report.m_rowFilter && !m_report.m_rowFilter(*this)) {
            m_source->next();
            continue;
        }
        ++m_rowNumber;
        for (size_t i = 0; i < m_groups.size(); ++i) {
            const Band& g = *m_groups[i];
            keys[i] = g.m_groupKeyFunction ? g.m_groupKeyFunction(*this) : g.groupKey().evaluate(*this);
        }
        size_t level = havePrev ? m_groups.size() : 0;
        if (havePrev) {
            for (size_t i = 0; i < m_groups.size(); ++i) {
                if (!sameKey(keys[i], m_keys[i])) {
                    // The outermost changed key decides, and the groups inside it restart even if
                    // their own keys are equal: going from (A, 1) to (B, 1) gives level 0 and
                    // closes both.
                    level = i;
                    break;
                }
            }
            if (level < m_groups.size()) {
                --m_rowNumber; // footers belong to the rows before
                closeGroups(level);
                ++m_rowNumber;
            }
        }
        openGroups(level, !havePrev);
        // The order matters: the footers of the old groups have printed without this row and reset
        // their totals, and the detail band comes after, so a running total there includes its own
        // row.
        for (Item* item : m_aggregateItems)
            item->m_expression.accumulate(*this);
        if (Band* detail = m_report.band(BandKind::Detail))
            printBand(*detail);
        m_keys = keys;
        // The printed row becomes the previous one and the older copy is reused as the next
        // buffer. m_row has to follow, or it would show the older row.
        std::swap(m_prev, m_cur);
        m_row = &m_prev;
        havePrev = true;
        m_source->next();
    }
    // The summary and the last page footer show the last accepted row, or empty fields when there
    // was none.
    m_row = havePrev ? &m_prev : nullptr;
    if (havePrev)
        closeGroups(0);
    m_openDepth = 0;
    if (Band* summary = m_report.band(BandKind::Summary))
        printBand(*summary);
    finishPage(true);

    // The document is complete here, so the count is final. The text is replaced as a single line
    // and not measured again, so the item keeps the rectangle it got from its prefix.
    const QString count = QString::number(m_doc.pageCount());
    for (const PageCountRef& ref : m_pageCountRefs) {
        PlacedItem& item = m_doc.pages[size_t(ref.page)].items[ref.item];
        item.lines = QStringList{ref.prefix
                                 + (ref.kind == SystemDataKind::PageCount
                                        ? count
                                        : QStringLiteral("Page %1 of %2").arg(ref.page + 1).arg(count))};
    }
    // A member is not moved implicitly on return, so without std::move the document would be
    // copied.
    return std::move(m_doc);
}

// Works on the report itself: it advances the data source and changes the totals in the items, so
// a second layout of the same report must not start before this one has ended.
Document layout(Report& report)
{
    LayoutEngine engine(report);
    return engine.run();
}

} // namespace report
