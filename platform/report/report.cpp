/*
 * Holds the description of a report that the layout later works through: page size, bands, the
 * items on them, data sources and handlers. A Report owns its bands, and a Band owns its items and
 * child bands, so references handed out by the add functions stay good while their owner keeps the
 * object. Item and Band setters return the object itself, so calls can be chained. Expressions are
 * parsed as they are set, so a bad one shows up while the report is being built.
 */
#include "platform/report/report.h"

#include "platform/report/data_source.h"

#include <stdexcept>

namespace report {

QSizeF PageSetup::pageSize() const
{
    QSizeF size;
    switch (paper) {
    case PaperSize::Letter:
        size = QSizeF(612, 792);
        break;
    case PaperSize::Legal:
        size = QSizeF(612, 1008);
        break;
    case PaperSize::A4:
        size = QSizeF(mm(210), mm(297));
        break;
    case PaperSize::Custom:
        // A default-constructed QSizeF is invalid, so a custom paper with no size set falls back
        // to Letter.
        size = customSize.isValid() ? customSize : QSizeF(612, 792);
        break;
    }
    // The sizes above are upright and in points; landscape swaps them here, a custom size
    // included. Letter becomes 792 x 612.
    if (orientation == Orientation::Landscape)
        size.transpose();
    return size;
}

// ---------------------------------------------------------------- PrintContext

bool PrintContext::isNull(const QString& field) const
{
    const QVariant v = value(field);
    // Empty text is not null by this test, though isZero() counts it as zero.
    return !v.isValid() || v.isNull();
}

double PrintContext::number(const QString& field) const
{
    // A value that cannot be read as a number also gives 0.0, so a caller that must tell it from a
    // real zero needs isNull() or isZero().
    return numericValue(value(field)).value_or(0.0);
}

// Tests in turn for null, blank text, false and numeric zero. Text with no numeric reading, where
// number() would give 0.0, is not zero here, so setZeroSkip() does not take such a field for an
// empty one.
bool PrintContext::isZero(const QString& field) const
{
    const QVariant v = value(field);
    if (!v.isValid() || v.isNull())
        return true;
    if (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return true;
    // Booleans are settled before numericValue(), so the answer does not depend on how that treats
    // them.
    if (v.metaType().id() == QMetaType::Bool)
        return !v.toBool();
    const std::optional<double> n = numericValue(v);
    return n && *n == 0.0;
}

// ---------------------------------------------------------------- Item

Item::Item(ItemKind kind, const QRectF& rect)
    : m_kind(kind)
    , m_rect(rect)
{
    // These are only starting values: setWordWrap() and setStretch() can still turn them off for a
    // memo.
    if (kind == ItemKind::Memo) {
        m_wordWrap = true;
        m_stretch = true;
    }
}

Item& Item::setName(const QString& name)
{
    m_name = name;
    return *this;
}

Item& Item::setRect(const QRectF& rect)
{
    m_rect = rect;
    return *this;
}

Item& Item::setText(const QString& text)
{
    m_text = text;
    return *this;
}

Item& Item::setEnabled(bool enabled)
{
    m_enabled = enabled;
    return *this;
}

Item& Item::setPrintIf(const QString& expression)
{
    // An item has one print condition, an expression or a predicate, and the latest call wins.
    // Parsing comes first: if it throws, the earlier condition stays as it was.
    m_printIfExpression = Expression::parse(expression);
    m_printIf = nullptr;
    return *this;
}

Item& Item::setPrintIf(Predicate predicate)
{
    m_printIf = std::move(predicate);
    m_printIfExpression = Expression();
    return *this;
}

Item& Item::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    // An axis left out gets its default, so later code can count on one flag for each: AlignRight
    // alone becomes right and top, AlignVCenter alone becomes left and vertically centred.
    if (!(m_alignment & Qt::AlignHorizontal_Mask))
        m_alignment |= Qt::AlignLeft;
    if (!(m_alignment & Qt::AlignVertical_Mask))
        m_alignment |= Qt::AlignTop;
    return *this;
}

Item& Item::setFont(const FontSpec& font)
{
    m_font = font;
    // A complete font replaces earlier single settings. setBold(true) followed by setFont(f)
    // leaves f's own weight; the other way round, f is made bold.
    m_bold.reset();
    m_fontSize.reset();
    return *this;
}

Item& Item::setBold(bool bold)
{
    // Without a font of its own the item keeps the weight apart from any font, leaving the other
    // font properties unset. setFontSize() does the same with the size.
    if (m_font)
        m_font->bold = bold;
    else
        m_bold = bold;
    return *this;
}

Item& Item::setFontSize(qreal points)
{
    if (m_font)
        m_font->size = points;
    else
        m_fontSize = points;
    return *this;
}

Item& Item::setColor(const QColor& color)
{
    m_color = color;
    return *this;
}

Item& Item::setFill(const QColor& color)
{
    m_fill = color;
    return *this;
}

Item& Item::setPenWidth(qreal points)
{
    m_penWidth = points;
    return *this;
}

Item& Item::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    return *this;
}

Item& Item::setStretch(bool stretch)
{
    m_stretch = stretch;
    return *this;
}

Item& Item::setMask(const QString& mask)
{
    m_format.mask = mask;
    return *this;
}

Item& Item::setDateFormat(const QString& format)
{
    m_format.dateFormat = format;
    return *this;
}

Item& Item::setTimeFormat(const QString& format)
{
    m_format.timeFormat = format;
    return *this;
}

Item& Item::setFormatter(Formatter formatter)
{
    m_formatter = std::move(formatter);
    return *this;
}

Item& Item::setField(const QString& field, const QString& source)
{
    m_field = field;
    m_source = source;
    return *this;
}

Item& Item::setExpression(const QString& expression)
{
    // The expression and the value function displace each other, so the item never holds both. As
    // in setPrintIf(), a parse that throws leaves the earlier value source in place.
    m_expression = Expression::parse(expression);
    m_valueFunction = nullptr;
    return *this;
}

Item& Item::setValueFunction(ValueFunction function)
{
    m_valueFunction = std::move(function);
    m_expression = Expression();
    return *this;
}

Item& Item::setResetAfterPrint(bool reset)
{
    m_resetAfterPrint = reset;
    return *this;
}

Item& Item::setPicture(const QImage& picture)
{
    m_picture = picture;
    return *this;
}

Item& Item::setKeepAspectRatio(bool keep)
{
    m_keepAspect = keep;
    return *this;
}

// ---------------------------------------------------------------- Band

Band::Band(BandKind kind, qreal height)
    : m_kind(kind)
    , m_height(height)
{
}

Band::~Band() = default;

Band& Band::setName(const QString& name)
{
    m_name = name;
    return *this;
}

Band& Band::setHeight(qreal points)
{
    m_height = points;
    return *this;
}

Band& Band::setEnabled(bool enabled)
{
    m_enabled = enabled;
    return *this;
}

Band& Band::setPrintIf(const QString& expression)
{
    // The same rule as for an item: the latest condition wins, and one that fails to parse changes
    // nothing.
    m_printIfExpression = Expression::parse(expression);
    m_printIf = nullptr;
    return *this;
}

Band& Band::setPrintIf(Predicate predicate)
{
    m_printIf = std::move(predicate);
    m_printIfExpression = Expression();
    return *this;
}

Band& Band::setBeforePrint(Predicate handler)
{
    m_beforePrint = std::move(handler);
    return *this;
}

Band& Band::setAfterPrint(std::function<void(const PrintContext&)> handler)
{
    m_afterPrint = std::move(handler);
    return *this;
}

Band& Band::setForceNewPage(bool force)
{
    m_forceNewPage = force;
    return *this;
}

Band& Band::setRepeatOnNewPage(bool repeat)
{
    m_repeatOnNewPage = repeat;
    return *this;
}

Item& Band::add(std::unique_ptr<Item> item)
{
    // The band takes ownership, and the item must not be null, as it is dereferenced at once. The
    // items are held by pointer, so the returned reference stays valid when more are added.
    m_items.push_back(std::move(item));
    return *m_items.back();
}

Item& Band::addLabel(const QRectF& rect, const QString& text)
{
    return add(std::make_unique<Item>(ItemKind::Label, rect)).setText(text);
}

Item& Band::addField(const QRectF& rect, const QString& field, const QString& source)
{
    return add(std::make_unique<Item>(ItemKind::Field, rect)).setField(field, source);
}

Item& Band::addExpression(const QRectF& rect, const QString& expression)
{
    auto item = std::make_unique<Item>(ItemKind::Expression, rect);
    item->setExpression(expression); // parse before adding: a bad expression adds nothing
    return add(std::move(item));
}

Item& Band::addComputed(const QRectF& rect, ValueFunction function)
{
    // Shares the Expression kind with addExpression(); the function takes the place of the parsed
    // expression.
    return add(std::make_unique<Item>(ItemKind::Expression, rect)).setValueFunction(std::move(function));
}

Item& Band::addSystemData(const QRectF& rect, SystemDataKind kind, const QString& prefix)
{
    Item& item = add(std::make_unique<Item>(ItemKind::SystemData, rect));
    item.m_systemData = kind;
    // The prefix is kept as the item's text, so a later setText() on this item replaces it.
    return item.setText(prefix);
}

Item& Band::addMemo(const QRectF& rect, const QString& text)
{
    return add(std::make_unique<Item>(ItemKind::Memo, rect)).setText(text);
}

Item& Band::addMemoField(const QRectF& rect, const QString& field, const QString& source)
{
    return add(std::make_unique<Item>(ItemKind::Memo, rect)).setField(field, source);
}

Item& Band::addShape(const QRectF& rect, ShapeKind shape)
{
    Item& item = add(std::make_unique<Item>(ItemKind::Shape, rect));
    item.m_shape = shape;
    return item;
}

Item& Band::addPicture(const QRectF& rect, const QImage& picture)
{
    return add(std::make_unique<Item>(ItemKind::Picture, rect)).setPicture(picture);
}

Band& Band::addChild(qreal height)
{
    // Returns the child and not this band, so calls chained after addChild() set up the child. A
    // child is a full band and may have items and children of its own.
    m_children.push_back(std::make_unique<Band>(BandKind::Child, height));
    return *m_children.back();
}

// Looks through the band's own items first, then depth-first through its children, and returns the
// first match. Names are compared with case, unlike those of lookup sources.
Item* Band::item(const QString& name) const
{
    for (const auto& i : m_items)
        if (i->name() == name)
            return i.get();
    for (const auto& c : m_children)
        if (Item* i = c->item(name))
            return i;
    return nullptr;
}

// ---------------------------------------------------------------- Report

Report::Report() = default;
Report::~Report() = default;

void Report::setTitle(const QString& title)
{
    m_title = title;
}

void Report::setDataSource(DataSource* source, const QString& name)
{
    // Only the pointer is kept: the caller owns the source and must keep it alive as long as the
    // report may use it. The same goes for lookup sources.
    m_source = source;
    m_sourceName = name;
}

void Report::addLookupSource(const QString& name, DataSource* source)
{
    // The entry is bound by reference, so assigning s changes the stored source. Names ignore
    // case: adding "Items" after "items" replaces the source and keeps the first spelling.
    for (auto& [n, s] : m_lookups) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            s = source;
            return;
        }
    }
    m_lookups.emplace_back(name, source);
}

DataSource* Report::lookupSource(const QString& name) const
{
    for (const auto& [n, s] : m_lookups)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

void Report::setPrintTime(const QDateTime& time)
{
    m_printTime = time;
}

void Report::setPrintIfEmpty(bool print)
{
    m_printIfEmpty = print;
}

void Report::setPageHeaderOnFirstPage(bool print)
{
    m_pageHeaderOnFirstPage = print;
}

void Report::setPageFooterOnLastPage(bool print)
{
    m_pageFooterOnLastPage = print;
}

void Report::setBeforePrint(std::function<void()> handler)
{
    m_beforePrint = std::move(handler);
}

void Report::setRowFilter(Predicate filter)
{
    m_rowFilter = std::move(filter);
}

void Report::setZeroSkip(const QStringList& fields)
{
    // Uses the same slot as setRowFilter(), so whichever is called last decides. The filter holds
    // its own copy of the list and answers true at the first field that is not zero: 0 and 5 give
    // true, 0 and a blank give false. An empty list gives false for every row.
    m_rowFilter = [fields](const PrintContext& row) {
        for (const QString& f : fields)
            if (!row.isZero(f))
                return true;
        return false;
    };
}

Band& Report::addBand(BandKind kind, qreal height)
{
    // These kinds need a link to their header or parent band, which this function has no way to
    // make.
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter || kind == BandKind::Child)
        throw std::invalid_argument("group and child bands are added with addGroupHeader, addGroupFooter, addChild");
    auto band = std::make_unique<Band>(kind, height);
    for (auto& b : m_bands) {
        if (b->kind() == kind) {
            // There is one band of each of these kinds. Adding it again puts an empty band in the
            // same position and destroys the old one, so references to that band or its items
            // become invalid.
            b = std::move(band);
            return *b;
        }
    }
    m_bands.push_back(std::move(band));
    return *m_bands.back();
}

// A report can have several group bands; for those kinds this finds only the first one added.
Band* Report::band(BandKind kind) const
{
    for (const auto& b : m_bands)
        if (b->kind() == kind)
            return b.get();
    return nullptr;
}

Band& Report::addGroupHeader(const QString& keyExpression, qreal height)
{
    // Parsed before the band exists, so a key that fails to parse leaves the report unchanged.
    Expression key = Expression::parse(keyExpression);
    m_bands.push_back(std::make_unique<Band>(BandKind::GroupHeader, height));
    Band& band = *m_bands.back();
    band.m_groupKey = std::move(key);
    // A plain pointer in the order of adding. It stays valid because m_bands owns the band by
    // pointer and addBand() refuses, and so never replaces, group bands.
    m_groupHeaders.push_back(&band);
    return band;
}

Band& Report::addGroupHeader(ValueFunction key, qreal height)
{
    m_bands.push_back(std::make_unique<Band>(BandKind::GroupHeader, height));
    Band& band = *m_bands.back();
    band.m_groupKeyFunction = std::move(key);
    m_groupHeaders.push_back(&band);
    return band;
}

Band& Report::addGroupFooter(Band& groupHeader, qreal height)
{
    m_bands.push_back(std::make_unique<Band>(BandKind::GroupFooter, height));
    // The header finds its footer through this plain pointer while m_bands owns the footer, so
    // groupHeader should be a band of this same report.
    groupHeader.m_footer = m_bands.back().get();
    return *m_bands.back();
}

// Searches the bands in the order they are stored, each with its children, so a name used twice
// gives the first item found.
Item* Report::item(const QString& name) const
{
    for (const auto& b : m_bands)
        if (Item* i = b->item(name))
            return i;
    return nullptr;
}

} // namespace report
