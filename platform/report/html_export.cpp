/*
 * Writes a finished document as one HTML text with its pictures embedded and its coordinates in
 * points. A page takes two passes over its placed items: the first gathers lines and shapes into a
 * single SVG drawing, the second writes pictures and text lines as absolutely positioned elements.
 * As these follow the drawing, shapes lie beneath texts and pictures whatever the order of the
 * items. Text arrives already broken into lines, so the browser has no wrapping to do. writeHtml
 * puts the result of htmlText into a file.
 */
#include "platform/report/exporters.h"

#include "platform/report/document.h"
#include "platform/report/export_common.h"

#include <QBuffer>

namespace report {

namespace {

// Fixed notation with a '.' whatever the region, as CSS and SVG need it, to a hundredth of a
// point.
QString num(qreal v)
{
    return QString::number(v, 'f', 2);
}

// Gives "#rrggbb"; the alpha channel is not written.
QString cssColor(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

void appendPictureData(QString& out, const QImage& image)
{
    // The buffer writes straight into `png`, so the picture is encoded in memory and goes into the
    // page as a data URI.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    out += QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

QByteArray htmlText(const Document& document)
{
    const QSizeF size = document.pageSetup.pageSize();
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
           + document.title.toHtmlEscaped() + QStringLiteral("</title>\n<style>\n")
           + QStringLiteral("body { background: #808080; margin: 0; }\n"
                            ".page { position: relative; overflow: hidden; background: #ffffff; margin: 12pt auto; }\n"
                            ".t { position: absolute; white-space: pre; margin: 0; }\n"
                            ".g { position: absolute; left: 0; top: 0; }\n")
           + QStringLiteral("</style>\n</head>\n<body>\n");

    for (int p = 0; p < document.pageCount(); ++p) {
        const Page& page = document.pages[size_t(p)];
        out += QStringLiteral("<div class=\"page\" id=\"page%1\" style=\"width:%2pt;height:%3pt\">\n")
                   .arg(p + 1)
                   .arg(num(size.width()), num(size.height()));
        // Lines and shapes go into one drawing under the texts.
        QString graphics;
        for (const PlacedItem& item : page.items) {
            // Without a stroke attribute SVG draws no outline, which suits a pen width of zero.
            const QString stroke = item.penWidth > 0
                                       ? QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                                             .arg(cssColor(item.color), num(item.penWidth))
                                       : QString();
            // "none" has to be spelled out, because SVG fills a shape with black when no fill is
            // given.
            const QString fill = QStringLiteral(" fill=\"%1\"").arg(item.fill.isValid() ? cssColor(item.fill)
                                                                                          : QStringLiteral("none"));
            const QRectF& r = item.rect;
            switch (item.kind) {
            case PlacedKind::Line:
                graphics += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5/>\n")
                                .arg(num(item.line.x1()), num(item.line.y1()), num(item.line.x2()),
                                     num(item.line.y2()), stroke);
                break;
            case PlacedKind::Rectangle:
            case PlacedKind::RoundedRectangle: {
                // The corner radii are a twentieth of the sides: 10 and 5 for a rectangle of 200
                // by 100.
                const QString round = item.kind == PlacedKind::RoundedRectangle
                                          ? QStringLiteral(" rx=\"%1\" ry=\"%2\"")
                                                .arg(num(r.width() / 20), num(r.height() / 20))
                                          : QString();
                graphics += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"%5%6%7/>\n")
                                .arg(num(r.x()), num(r.y()), num(r.width()), num(r.height()), round, stroke, fill);
                break;
            }
            case PlacedKind::Ellipse:
                graphics += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"%5%6/>\n")
                                .arg(num(r.center().x()), num(r.center().y()), num(r.width() / 2),
                                     num(r.height() / 2), stroke, fill);
                break;
            // Texts and pictures wait for the second pass.
            default:
                break;
            }
        }
        // The viewBox spans the page size in points, so the shapes' coordinates go in unscaled. A
        // page without shapes gets no drawing.
        if (!graphics.isEmpty())
            out += QStringLiteral("<svg class=\"g\" width=\"%1pt\" height=\"%2pt\" viewBox=\"0 0 %1 %2\">\n")
                       .arg(num(size.width()), num(size.height()))
                   + graphics + QStringLiteral("</svg>\n");

        for (const PlacedItem& item : page.items) {
            if (item.kind == PlacedKind::Picture) {
                out += QStringLiteral("<img class=\"t\" style=\"left:%1pt;top:%2pt;width:%3pt;height:%4pt\" src=\"")
                           .arg(num(item.rect.x()), num(item.rect.y()), num(item.rect.width()),
                                num(item.rect.height()));
                appendPictureData(out, item.picture);
                out += QStringLiteral("\" alt=\"\">\n");
                continue;
            }
            if (item.kind != PlacedKind::Text)
                continue;
            // Right is tested before centre; whatever is neither becomes left.
            const QString align = (item.alignment & Qt::AlignRight)     ? QStringLiteral("right")
                                  : (item.alignment & Qt::AlignHCenter) ? QStringLiteral("center")
                                                                        : QStringLiteral("left");
            QString font = QStringLiteral("font-family:'%1',%2,sans-serif;font-size:%3pt;line-height:%4pt")
                               .arg(item.font.family, detail::portableFamily(item.font.family), num(item.font.size),
                                    num(item.lineHeight));
            if (item.font.bold)
                font += QStringLiteral(";font-weight:bold");
            if (item.font.italic)
                font += QStringLiteral(";font-style:italic");
            if (item.font.underline)
                font += QStringLiteral(";text-decoration:underline");
            // Black is what a browser uses when no colour is given, so it is left out.
            if (item.color != Qt::black)
                font += QStringLiteral(";color:") + cssColor(item.color);
            for (int l = 0; l < item.lines.size(); ++l) {
                // An empty line writes nothing but still uses up its index, so the lines after it
                // keep their places.
                if (item.lines.at(l).isEmpty())
                    continue;
                const QRectF r = item.lineRect(l);
                // The text is appended after arg() has run, so a "%1" inside it stays as written.
                // Its blanks survive through the white-space rule of class t.
                out += QStringLiteral("<div class=\"t\" style=\"left:%1pt;top:%2pt;width:%3pt;text-align:%4;%5\">")
                           .arg(num(r.x()), num(r.y()), num(r.width()), align, font)
                       + item.lines.at(l).toHtmlEscaped() + QStringLiteral("</div>\n");
            }
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    // Has to match the charset declared in the head.
    return out.toUtf8();
}

void writeHtml(const Document& document, const QString& path)
{
    detail::writeFileOrThrow(path, htmlText(document));
}

} // namespace report
