/*
 * Holds the icon as one SVG text and draws it on demand at a given pixel size, so every PNG comes
 * from the same drawing as the vector file.
 */
#include "installer/kervale_icon.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace installer {

QByteArray kervaleIconSvg()
{
    // A cash register: body, display and keys.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <rect x=\"24\" y=\"104\" width=\"208\" height=\"128\" rx=\"16\" fill=\"#3b4a8c\"/>\n"
        "  <rect x=\"56\" y=\"24\" width=\"144\" height=\"72\" rx=\"10\" fill=\"#8080ff\"/>\n"
        "  <rect x=\"72\" y=\"40\" width=\"112\" height=\"40\" rx=\"4\" fill=\"#e8f4e8\"/>\n"
        "  <g fill=\"#ffffff\">\n"
        "    <rect x=\"48\" y=\"124\" width=\"36\" height=\"24\" rx=\"4\"/>\n"
        "    <rect x=\"110\" y=\"124\" width=\"36\" height=\"24\" rx=\"4\"/>\n"
        "    <rect x=\"172\" y=\"124\" width=\"36\" height=\"24\" rx=\"4\"/>\n"
        "    <rect x=\"48\" y=\"164\" width=\"36\" height=\"24\" rx=\"4\"/>\n"
        "    <rect x=\"110\" y=\"164\" width=\"36\" height=\"24\" rx=\"4\"/>\n"
        "    <rect x=\"172\" y=\"164\" width=\"36\" height=\"48\" rx=\"4\"/>\n"
        "  </g>\n"
        "</svg>\n");
}

std::array<int, 4> kervaleIconSizes()
{
    return {48, 64, 128, 256};
}

QByteArray kervaleIconPng(int size)
{
    QSvgRenderer renderer(kervaleIconSvg());
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared first; what the shapes leave uncovered
    // then stays transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The 256-unit view box is scaled to fill the image: at size 48 the body's left margin of 24
    // units becomes 4.5 pixels.
    renderer.render(&painter);
    // The painter has to finish before the image is read back for saving.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace installer
