/*
 * Draws a keyboard layout at real size through a print target, one page per area. printKeyboard()
 * gets the device from the target, derives printer pixels per unit from its resolution and paints
 * the areas in turn: the empty cells and the frame when grids are wanted, then the keys over them.
 * PageMapper turns screen coordinates into page coordinates and adds the margin and the register's
 * gaps. The target owns the device, so the painter must have ended before the job is ended or
 * aborted.
 */
#include "editing/keyboard_print.h"

#include "editing/keyboard_layout.h"
#include "platform/base/rounding.h"
#include "platform/ui/prompter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

namespace keyboard {

namespace {

// The screen cell is two thirds of the real key; printing scales it back.
constexpr double kRealSize = 1.5;
constexpr double kUnitsToInch = 0.01;
// A key's place on the grid is the cell under this point inside its top-left corner.
constexpr int kPlaceInset = 3;
// Caption heights, in printer pixels, at which the caption is wrapped and then moved up.
constexpr int kWrapHeight = 80;
constexpr int kTopHeight = 160;
constexpr double kCaptionDrop = 0.2;

int roundInt(double value)
{
    return int(base::roundHalfEven(value));
}

QColor shownColor(base::WinColor color)
{
    const QColor shown = color.toQColor();
    return shown.isValid() ? shown : QColor(Qt::white);
}

// Maps a rectangle of the zoom-level-1 grid to printer pixels: the real size, the margin, and
// one gap per column and row before it.
class PageMapper
{
public:
    PageMapper(const KeyboardUnits& units, double gx, double gy)
        : m_gx(gx), m_gy(gy), m_marginX(roundInt(units.margin * gx)), m_marginY(roundInt(units.margin * gy)),
          m_gapX(roundInt(units.gapX * gx)), m_gapY(roundInt(units.gapY * gy))
    {
    }

    // With gx 6, as at 600 dots per inch, a margin of 10 units and a gap of 5, x 51 in column 1
    // lands at 459 + 60 + 30 = 549.
    int left(int x, int column) const { return roundInt(x * m_gx * kRealSize) + m_marginX + m_gapX * column; }
    int top(int y, int row) const { return roundInt(y * m_gy * kRealSize) + m_marginY + m_gapY * row; }
    int marginX() const { return m_marginX; }
    int marginY() const { return m_marginY; }

    // Edges given as left, top, right and bottom of the screen rectangle.
    QRect map(int left, int top, int right, int bottom, int column, int row) const
    {
        // Both edges use the same column and row, so the gaps before the cell cancel out of its
        // size. The size is the difference of two rounded edges, so rectangles of one column that
        // share a screen edge share it on paper too.
        const int x0 = this->left(left, column);
        const int y0 = this->top(top, row);
        return {x0, y0, this->left(right, column) - x0, this->top(bottom, row) - y0};
    }

private:
    double m_gx;
    double m_gy;
    int m_marginX;
    int m_marginY;
    int m_gapX;
    int m_gapY;
};

// The key's printed width and height in screen units: its cells, and the register's gaps
// between them rather than the screen's grid lines.
QSize printedShape(const KeyboardUnits& units, KeyShape shape)
{
    const int cw = units.cellWidth;
    const int rh = units.cellHeight;
    // The gap is brought to screen scale because map() enlarges everything by 1.5: a gap of 6
    // units is 4 here and 6 again on paper.
    const int gapX = roundInt(units.gapX * 2.0 / 3.0);
    const int gapY = roundInt(units.gapY * 2.0 / 3.0);
    // The extra 1 is the grid line between two cells. With cells 50 wide and a scaled gap of 4, a
    // double key is 105 wide and a triple one 2 * 4 + 150 + 2 = 160.
    const int dualWidth = gapX + 2 * cw + 1;
    const int dualHeight = gapY + 2 * rh + 1;
    switch (shape) {
    case KeyShape::Single:
        return {cw, rh};
    case KeyShape::DualHorizontal:
        return {dualWidth, rh};
    case KeyShape::DualVertical:
        return {cw, dualHeight};
    case KeyShape::Quad:
        return {dualWidth, dualHeight};
    case KeyShape::TripleHorizontal:
        return {2 * gapX + 3 * cw + 2, rh};
    }
    // A value outside the enumeration, possible because the caller casts a plain int, is sized as
    // a single cell.
    return {cw, rh};
}

// A one-pixel frame just inside `rect`.
void frameRect(QPainter& painter, const QRect& rect, const QColor& color)
{
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    // The outline reaches one pixel past the width and height it is given, so both are reduced by
    // one.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void printCaption(QPainter& painter, const LayoutKey& key, const QRect& rect)
{
    // A base size of 9 gives 13.5 and prints at 14 points; 7 gives 10.5 and prints at 10, as
    // halves go to the even number.
    const int fontSize = roundInt(key.baseFontSize * kRealSize);
    QFont font = key.face.Font.toQFont();
    if (fontSize > 0)
        font.setPointSize(fontSize);
    painter.setFont(font);
    painter.setPen(shownColor(key.face.Font.color));
    const QString& caption = key.face.Title;
    // The wrapped height picks the placing: below 80 pixels the caption is centred on one line,
    // from 80 to 159 it wraps and starts lower, from 160 on it wraps from the top edge.
    const int height = painter.boundingRect(rect, Qt::AlignHCenter | Qt::TextWordWrap, caption).height();
    if (height < kWrapHeight) {
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, caption);
    } else if (height < kTopHeight) {
        // Whole lines times font size is nearly the key's height again, so the shift is about a
        // fifth of it: height 450 and size 14 give 32 lines, 448 and a shift of 90. Without a font
        // size there is no division and no shift.
        const int lines = fontSize > 0 ? rect.height() / fontSize : 0;
        const QRect lowered = rect.translated(0, roundInt(fontSize * lines * kCaptionDrop));
        painter.drawText(lowered, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
    } else {
        painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
    }
}

void printKey(QPainter& painter, const KeyboardLayout& layout, const LayoutKey& key, double gx, double gy,
              bool grids)
{
    const QRect rect = keyPrintRect(layout, key, gx, gy, grids);
    const QColor keyColor = shownColor(key.face.Color);
    const QColor outline = grids ? QColor(Qt::black) : keyColor;
    if (!key.face.Picture.isEmpty()) {
        painter.drawImage(rect, key.face.Picture.displayImage());
    } else {
        painter.fillRect(rect, keyColor);
        printCaption(painter, key, rect);
    }
    // Drawn last so that neither the picture nor the fill covers it. Without grids it has the
    // key's own colour and merges with a plain face.
    frameRect(painter, rect, outline);
}

void printGrid(QPainter& painter, const KeyboardLayout& layout, int area, const PageMapper& page)
{
    const KeyArea& grid = layout.area(area);
    if (grid.columns <= 0 || grid.rows <= 0)
        return;
    for (int column = 0; column < grid.columns; ++column) {
        for (int row = 0; row < grid.rows; ++row) {
            if (layout.keyAt({area, column, row}))
                continue;
            const QRect cell = layout.cellRect(column, row);
            frameRect(painter,
                      page.map(cell.left(), cell.top(), cell.left() + cell.width(),
                               cell.top() + cell.height(), column, row),
                      Qt::black);
        }
    }
    // The frame runs from the first cell to the last, widened by the margin on all sides. Mapping
    // the last cell with its own column and row takes in the gaps between.
    const QRect first = layout.cellRect(0, 0);
    const QRect last = layout.cellRect(grid.columns - 1, grid.rows - 1);
    const QRect firstOnPage =
        page.map(first.left(), first.top(), first.left() + first.width(), first.top() + first.height(), 0, 0);
    const QRect lastOnPage = page.map(last.left(), last.top(), last.left() + last.width(),
                                      last.top() + last.height(), grid.columns - 1, grid.rows - 1);
    // This constructor counts the bottom-right corner as part of the rectangle, hence the -1.
    const QRect frame(QPoint(firstOnPage.left() - page.marginX(), firstOnPage.top() - page.marginY()),
                      QPoint(lastOnPage.left() + lastOnPage.width() + page.marginX() - 1,
                             lastOnPage.top() + lastOnPage.height() + page.marginY() - 1));
    frameRect(painter, frame, Qt::black);
}

void printArea(QPainter& painter, const KeyboardLayout& layout, int area, double gx, double gy, bool grids)
{
    if (grids)
        printGrid(painter, layout, area, PageMapper(layout.units(), gx, gy));
    for (const LayoutKey& key : layout.keys())
        if (key.area == area)
            printKey(painter, layout, key, gx, gy, grids);
}

} // namespace

QRect keyPrintRect(const KeyboardLayout& layout, const LayoutKey& key, double gx, double gy, bool grids)
{
    const KeyboardUnits& units = layout.units();
    const PageMapper page(units, gx, gy);
    const QSize size = printedShape(units, KeyShape(key.face.BtnType));
    const int left = key.rect.left();
    const int top = key.rect.top();
    // The column and row of the key's first cell decide how many gaps come before it; the gaps
    // inside a larger key are already in printedShape().
    const QPoint place = layout.cellAt(key.rect.topLeft() + QPoint(kPlaceInset, kPlaceInset));
    // Without the grid lines a key reaches one screen unit further, so neighbours meet.
    const int reach = grids ? 0 : 1;
    return page.map(left, top, left + size.width() + reach, top + size.height() + reach, place.x(),
                    place.y());
}

void printKeyboard(const KeyboardLayout& layout, const KeyboardPrintOptions& options,
                   KeyboardPrintTarget& target)
{
    // No device means there is nothing to print, so neither endJob() nor abortJob() follows.
    QPaintDevice* device = target.beginJob(options.orientation);
    if (device == nullptr)
        return;
    const double gx = device->logicalDpiX() * kUnitsToInch;
    const double gy = device->logicalDpiY() * kUnitsToInch;
    QPainter painter;
    if (!painter.begin(device)) {
        target.abortJob();
        throw std::runtime_error("The keyboard layout could not be printed.");
    }
    try {
        for (int area = 0; area < layout.areaCount(); ++area) {
            if (area > 0 && !target.newPage())
                throw std::runtime_error("The keyboard layout could not be printed: no new page.");
            printArea(painter, layout, area, gx, gy, options.grids);
        }
    } catch (...) {
        // The painter has to let go of the device before abortJob() destroys it; its destructor
        // would run too late.
        painter.end();
        target.abortJob();
        throw;
    }
    painter.end();
    target.endJob();
}

struct PdfPrintTarget::Impl
{
    QString path;
    int dotsPerInch = 600;
    std::unique_ptr<QPdfWriter> writer;
};

PdfPrintTarget::PdfPrintTarget(const QString& path, int dotsPerInch) : m(std::make_unique<Impl>())
{
    m->path = path;
    m->dotsPerInch = dotsPerInch;
}

PdfPrintTarget::~PdfPrintTarget() = default;

QPaintDevice* PdfPrintTarget::beginJob(QPageLayout::Orientation orientation)
{
    m->writer = std::make_unique<QPdfWriter>(m->path);
    m->writer->setResolution(m->dotsPerInch);
    m->writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF()));
    return m->writer.get();
}

bool PdfPrintTarget::newPage()
{
    return m->writer->newPage();
}

void PdfPrintTarget::endJob()
{
    m->writer.reset();
}

void PdfPrintTarget::abortJob()
{
    // The writer goes first so that it no longer holds the file when that is removed.
    m->writer.reset();
    QFile::remove(m->path);
}

struct PrinterPrintTarget::Impl
{
    QWidget* parent = nullptr;
    std::unique_ptr<QPrinter> printer;
};

PrinterPrintTarget::PrinterPrintTarget(QWidget* parent) : m(std::make_unique<Impl>())
{
    m->parent = parent;
}

PrinterPrintTarget::~PrinterPrintTarget() = default;

QPaintDevice* PrinterPrintTarget::beginJob(QPageLayout::Orientation orientation)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        ui::prompter().information(QStringLiteral("You have no printers installed."));
        return nullptr;
    }
    m->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set before the dialog opens, so the dialog starts from this orientation and the user can
    // still change it.
    m->printer->setPageOrientation(orientation);
    QPrintDialog dialog(m->printer.get(), m->parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return m->printer.get();
}

bool PrinterPrintTarget::newPage()
{
    return m->printer->newPage();
}

void PrinterPrintTarget::endJob()
{
    m->printer.reset();
}

void PrinterPrintTarget::abortJob()
{
    m->printer->abort();
    m->printer.reset();
}

} // namespace keyboard
