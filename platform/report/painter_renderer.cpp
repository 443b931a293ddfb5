/*
 * Draws laid-out pages with QPainter onto a printer or into a PDF file. printDocument() and
 * writePdf() each open a painter on their own device and pass it to paintAll(), which starts a new
 * device page between pages and has paintPage() draw the items. Coordinates are points from the
 * paper's corner, so the device's page layout must be set, with zero margins, before the painter
 * begins.
 */
#include "platform/report/painter_renderer.h"

#include "platform/report/document.h"
#include "platform/report/errors.h"
#include "platform/report/layout.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

QPageLayout pageLayoutOf(const PageSetup& setup)
{
    QPageSize size;
    switch (setup.paper) {
    case PaperSize::Letter:
        size = QPageSize(QPageSize::Letter);
        break;
    case PaperSize::Legal:
        size = QPageSize(QPageSize::Legal);
        break;
    case PaperSize::A4:
        size = QPageSize(QPageSize::A4);
        break;
    case PaperSize::Custom: {
        PageSetup portrait = setup;
        // pageSize() swaps the sides for landscape and QPageLayout swaps them too, so the size is
        // taken in portrait. A custom 300 x 500 landscape sheet goes in as 300 x 500 and comes out
        // 500 x 300; swapped twice it would be upright again.
        portrait.orientation = Orientation::Portrait;
        size = QPageSize(portrait.pageSize(), QPageSize::Point, QString(), QPageSize::ExactMatch);
        break;
    }
    }
    return QPageLayout(size,
                       setup.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QPen penOf(const PlacedItem& item)
{
    // Qt draws a pen of width 0 as a hairline, so having no outline takes NoPen.
    if (item.penWidth <= 0)
        return Qt::NoPen;
    QPen pen(item.color);
    pen.setWidthF(item.penWidth);
    // The default square cap would lengthen a line by half the pen width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintAll(QPainter& painter, const Document& document)
{
    for (int i = 0; i < document.pageCount(); ++i) {
        // begin() has already opened the first page; a newPage() before it would leave a blank
        // sheet in front.
        if (i > 0) {
            auto* pagedDevice = dynamic_cast<QPagedPaintDevice*>(painter.device());
            if (pagedDevice)
                pagedDevice->newPage();
        }
        paintPage(painter, document, i);
    }
}

} // namespace

void paintPage(QPainter& painter, const Document& document, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= document.pageCount())
        return;
    const qreal sx = painter.device()->logicalDpiX() / 72.0;
    const qreal sy = painter.device()->logicalDpiY() / 72.0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(sx, sy);

    for (const PlacedItem& item : document.pages[size_t(pageIndex)].items) {
        switch (item.kind) {
        case PlacedKind::Text: {
            // The painter is scaled to points; the font is sized so that it comes out at its
            // point size on the device again.
            FontSpec spec = item.font;
            // At 1200 dpi sy is about 16.67: a 12 point font is asked for at 0.72 points and the
            // scaling brings it back to 12.
            spec.size = item.font.size / sy;
            painter.setFont(toQFont(spec));
            painter.setPen(item.color);
            const int flags = int(item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip;
            for (int l = 0; l < item.lines.size(); ++l)
                painter.drawText(item.lineRect(l), flags, item.lines.at(l));
            break;
        }
        case PlacedKind::Line:
            painter.setPen(penOf(item));
            painter.drawLine(item.line);
            break;
        case PlacedKind::Rectangle:
        case PlacedKind::RoundedRectangle:
        case PlacedKind::Ellipse:
            painter.setPen(penOf(item));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            // Relative radii are percentages of half the sides: a 200 x 100 rectangle gets corners
            // of 10 by 5 points.
            if (item.kind == PlacedKind::Rectangle)
                painter.drawRect(item.rect);
            else if (item.kind == PlacedKind::RoundedRectangle)
                painter.drawRoundedRect(item.rect, 10, 10, Qt::RelativeSize);
            else
                painter.drawEllipse(item.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case PlacedKind::Picture:
            painter.drawImage(item.rect, item.picture);
            break;
        }
    }
    painter.restore();
}

void setUpPrinter(QPrinter& printer, const PageSetup& setup)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(setup));
}

void printDocument(const Document& document, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("The printer could not be started.");
    paintAll(painter, document);
    painter.end();
}

void writePdf(const Document& document, const QString& path)
{
    {
        // QPdfWriter reports no open failure of its own; try the file first.
        QFile probe(path);
        // Opening for writing creates the file, or empties one already there. The enclosing block
        // closes it before QPdfWriter opens the same path.
        if (!probe.open(QIODevice::WriteOnly))
            throw Error(QStringLiteral("Cannot create file \"%1\".").arg(path).toStdString());
    }
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Kervale"));
    writer.setTitle(document.title);
    // The first page takes its size when the painter begins, so the layout has to be set before
    // that.
    writer.setPageLayout(pageLayoutOf(document.pageSetup));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("Cannot create file \"%1\".").arg(path).toStdString());
    paintAll(painter, document);
    if (!painter.end())
        throw Error(QStringLiteral("Cannot write file \"%1\".").arg(path).toStdString());
}

} // namespace report
