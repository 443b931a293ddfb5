/*
 * Takes the place of a printer and turns what is painted into lists of rectangles, images and
 * texts, each marked with its page. beginJob() returns the object itself as the paint device; a
 * painter on it draws through the inner Engine, which writes into its owner's lists. Pages in the
 * lists count from 0 while `pages` holds how many were begun, so beginJob() has to come before any
 * painting. The lists are not emptied by beginJob(), so a second job adds to the records of the
 * first.
 */
#include "tests/editing/recording_print_target.h"

#include <QPaintEngine>
#include <QPaintEngineState>
#include <QTextItem>

#include <climits>

namespace testsupport {

class RecordingPrintTarget::Engine final : public QPaintEngine
{
public:
    explicit Engine(RecordingPrintTarget& owner) : QPaintEngine(QPaintEngine::AllFeatures), m_owner(owner) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // The painter flags only what has changed since the last drawing, so pen and brush are kept
    // here for the rectangles that follow.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush)
            m_brush = state.brush();
    }

    void drawRects(const QRect* rects, int rectCount) override
    {
        for (int index = 0; index < rectCount; ++index)
            record(rects[index]);
    }

    void drawRects(const QRectF* rects, int rectCount) override
    {
        for (int index = 0; index < rectCount; ++index)
            record(rects[index].toRect());
    }

    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF&) override
    {
        // `pages` is 1 on the first page, which is recorded as page 0. The rectangle is the place
        // filled on the page, and the size is the picture's own in pixels.
        m_owner.images.push_back({m_owner.pages - 1, rect.toRect(), pixmap.size()});
    }

    void drawImage(const QRectF& rect, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        m_owner.images.push_back({m_owner.pages - 1, rect.toRect(), image.size()});
    }

    void drawTextItem(const QPointF&, const QTextItem& item) override
    {
        m_owner.texts.push_back({m_owner.pages - 1, item.text()});
    }

    // Polygons, paths and lines leave no record, so a frame drawn as four lines will not turn up
    // in outlines().
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawLines(const QLineF*, int) override {}

private:
    void record(const QRect& rect)
    {
        // A pen of style NoPen still reports a colour, so the style is asked first. The invalid
        // colour stored instead is what fills() and outlines() go by for the brush.
        const QColor pen = m_pen.style() == Qt::NoPen ? QColor() : m_pen.color();
        const QColor brush = m_brush.style() == Qt::NoBrush ? QColor() : m_brush.color();
        m_owner.rects.push_back({m_owner.pages - 1, rect, pen, brush});
    }

    RecordingPrintTarget& m_owner;
    QPen m_pen;
    QBrush m_brush;
};

RecordingPrintTarget::RecordingPrintTarget(int dotsPerInch)
    : m_engine(std::make_unique<Engine>(*this)), m_dotsPerInch(dotsPerInch)
{
}

// Defined here, where Engine is complete, as the unique_ptr needs the full type to delete it.
RecordingPrintTarget::~RecordingPrintTarget() = default;

QPaintDevice* RecordingPrintTarget::beginJob(QPageLayout::Orientation chosen)
{
    ++jobs;
    pages = 1;
    orientation = chosen;
    return this;
}

bool RecordingPrintTarget::newPage()
{
    ++pages;
    return true;
}

void RecordingPrintTarget::endJob()
{
    ended = true;
}

void RecordingPrintTarget::abortJob()
{
    aborted = true;
}

QPaintEngine* RecordingPrintTarget::paintEngine() const
{
    return m_engine.get();
}

int RecordingPrintTarget::metric(PaintDeviceMetric metric) const
{
    // Letter paper; the orientation does not change what is measured here.
    const int width = 11 * m_dotsPerInch;
    // At 600 dots per inch this gives 17 * 600 / 2 = 5100, against a width of 6600. Multiplying
    // first keeps the half inch: 17 / 2 in whole numbers would be 8.
    const int height = 17 * m_dotsPerInch / 2;
    switch (metric) {
    case PdmWidth:
        return width;
    case PdmHeight:
        return height;
    case PdmWidthMM:
        return 279;
    case PdmHeightMM:
        return 216;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dotsPerInch;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

// A rectangle with both pen and brush counts as a fill, so each one on a page is found either here
// or in outlines(), not in both.
std::vector<QRect> RecordingPrintTarget::fills(int page) const
{
    std::vector<QRect> found;
    for (const Rect& rect : rects)
        if (rect.page == page && rect.brush.isValid())
            found.push_back(rect.rect);
    return found;
}

std::vector<RecordingPrintTarget::Rect> RecordingPrintTarget::outlines(int page) const
{
    std::vector<Rect> found;
    for (const Rect& rect : rects)
        if (rect.page == page && !rect.brush.isValid())
            found.push_back(rect);
    return found;
}

// Joins the texts of all pages in the order they were painted, with a blank after each, so words
// painted as separate items can be searched for as one phrase.
QString RecordingPrintTarget::allText() const
{
    QString text;
    for (const Text& item : texts)
        text += item.text + u' ';
    return text;
}

} // namespace testsupport
