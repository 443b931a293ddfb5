#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The export filters of the printouts. Each takes a laid-out document, so a report is laid out
// once and written in any of them. The write functions throw report::Error, naming the file,
// when it cannot be written.
namespace report {

struct Document;

enum class ExportFormat { Pdf, Rtf, Excel, Html, Wmf };

// Plain RTF (windows-1252): one paragraph per printed line, its texts at tab stops where they
// stand on the page; a page break between pages. Lines, shapes and pictures are left out.
QByteArray rtfText(const Document& document);
void writeRtf(const Document& document, const QString& path);

// HTML: one box per page with every text, line, shape and picture absolutely placed (pictures
// embedded as PNG data).
QByteArray htmlText(const Document& document);
void writeHtml(const Document& document, const QString& path);

// Excel .xlsx: one worksheet, one row per printed line, the texts in columns after their places
// on the page; numbers as numbers with the item's display mask as number format.
void writeXlsx(const Document& document, const QString& path);

// A placeable Windows metafile of one page (texts in windows-1252).
QByteArray wmfPage(const Document& document, int pageIndex);
// One metafile per page: a one-page document goes to `path` itself, a longer one to
// <name>1.wmf, <name>2.wmf ... beside it. Gives the files written.
QStringList writeWmf(const Document& document, const QString& path);

// By format; gives the files written.
QStringList exportDocument(const Document& document, ExportFormat format, const QString& path);
// The format a file name's extension asks for (.pdf .rtf .xlsx .htm/.html .wmf).
std::optional<ExportFormat> exportFormatForPath(const QString& path);
// A file-dialog filter listing every format.
QString exportFileFilter();

} // namespace report
