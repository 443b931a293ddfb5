#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// Key pictures as a register's keyboard table carries them.
namespace keytest {

// A small bitmap Qt draws: 8 x 6 pixels.
inline QByteArray bitmapBytes()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The start of an enhanced metafile: its header record and signature, which Qt cannot draw.
inline QByteArray metafileBytes()
{
    QByteArray bytes(88, '\0');
    bytes[0] = 1; // EMR_HEADER
    bytes[4] = 88;
    bytes.replace(40, 4, " EMF");
    return bytes;
}

} // namespace keytest
