/*
 * Hands a laid-out document to the writer of the chosen format and derives that format from a file
 * name's extension; exceptions from the writers pass through to the caller.
 */
#include "platform/report/exporters.h"

#include "platform/report/errors.h"
#include "platform/report/painter_renderer.h"

#include <QFileInfo>

namespace report {

QStringList exportDocument(const Document& document, ExportFormat format, const QString& path)
{
    switch (format) {
    case ExportFormat::Pdf:
        writePdf(document, path);
        return {path};
    case ExportFormat::Rtf:
        writeRtf(document, path);
        return {path};
    case ExportFormat::Excel:
        writeXlsx(document, path);
        return {path};
    case ExportFormat::Html:
        writeHtml(document, path);
        return {path};
    case ExportFormat::Wmf:
        // writeWmf picks its own file names, so its list is passed on unchanged.
        return writeWmf(document, path);
    }
    return {};
}

std::optional<ExportFormat> exportFormatForPath(const QString& path)
{
    // suffix() is what follows the last dot, so "sales.2.PDF" gives "pdf" after lowering; without
    // a dot it is empty and no format matches.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return ExportFormat::Pdf;
    if (suffix == u"rtf")
        return ExportFormat::Rtf;
    if (suffix == u"xlsx")
        return ExportFormat::Excel;
    if (suffix == u"htm" || suffix == u"html")
        return ExportFormat::Html;
    if (suffix == u"wmf")
        return ExportFormat::Wmf;
    return std::nullopt;
}

QString exportFileFilter()
{
    return QStringLiteral("PDF File (*.pdf);;Rich Text File (*.rtf);;Excel Workbook (*.xlsx);;"
                          "HTML File (*.htm *.html);;Windows Metafile (*.wmf)");
}

} // namespace report
