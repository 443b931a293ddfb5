/*
 * Turns stored key data into what the editor can show: a KeyFont becomes a QFont, picture bytes
 * become an image, and a shape number is checked against the KeyShape range.
 */
#include "editing/layout_keys.h"

#include <QFont>
#include <QPainter>

TFunctionKey::TFunctionKey(QObject* owner) : QObject(owner) {}

void TFunctionKey::DoMaintain()
{
    if (OnMaintain)
        OnMaintain(*this);
}

QFont KeyFont::toQFont() const
{
    QFont font(name);
    // QFont refuses point sizes of zero or below, so such a stored size keeps the font's default
    // size.
    if (size > 0)
        font.setPointSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

KeyPicture KeyPicture::fromBytes(const QByteArray& bytes)
{
    KeyPicture picture;
    picture.m_bytes = bytes;
    // An empty value skips decoding; bytes that fail to decode leave a null image, which
    // displayImage() answers with the placeholder.
    if (!bytes.isEmpty())
        picture.m_image = QImage::fromData(bytes);
    return picture;
}

QImage KeyPicture::displayImage() const
{
    if (m_bytes.isEmpty() || !m_image.isNull())
        return m_image;
    // A crossed grey box: the key has a picture, this program just cannot draw it.
    QImage placeholder(32, 32, QImage::Format_RGB32);
    placeholder.fill(QColor(192, 192, 192));
    QPainter painter(&placeholder);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, 31, 31);
    painter.drawLine(0, 0, 31, 31);
    painter.drawLine(0, 31, 31, 0);
    return placeholder;
}

bool isKeyShape(int btnType)
{
    return btnType >= int(KeyShape::Single) && btnType <= int(KeyShape::TripleHorizontal);
}
