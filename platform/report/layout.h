#pragma once

#include "platform/report/document.h"

class QFont;

namespace report {

class Report;

// Lays `report` out over its data source, page by page: page and column headers repeated,
// groups with their headers and footers, page breaks, stretching memos, page count filled in
// at the end. Runs the printout's handlers, which may change the report's items (not const).
// Measures text with Qt's font engine: needs a QGuiApplication.
Document layout(Report& report);

// The Qt font of a FontSpec, set up the same way for measuring and for drawing.
QFont toQFont(const FontSpec& spec);

// The width of `text` in `font`, in points, as the layout measures it (a printout that places
// an item after a label of its own can leave the label its room).
qreal textWidth(const FontSpec& font, const QString& text);

} // namespace report
