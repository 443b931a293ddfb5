/*
 * A key widget that shows its face and passes the mouse on as signals, without moving or reshaping
 * itself. Colour, font and picture arrive through the setters; the picture label fills the panel
 * and the caption label lies over it. Positions go out in screen coordinates.
 */
#include "editing/layout_button.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

TLayoutButton::TLayoutButton(QWidget* owner)
    : QFrame(owner), m_image(new QLabel(this)), m_label(new QLabel(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // The panel fills itself with the palette's Window colour, which setKeyColor() changes.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    m_image->setScaledContents(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFocusProxy(this);
    // Window-system clicks fall through to the key; events sent to the children themselves are
    // ignored by them and so reach the key as well.
    for (QLabel* part : {m_image, m_label})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TLayoutButton::~TLayoutButton() = default;

QString TLayoutButton::Caption() const
{
    return m_label->text();
}

void TLayoutButton::setCaption(const QString& caption)
{
    m_label->setText(caption);
}

// A colour that converts to nothing valid leaves the panel's former colour in place.
void TLayoutButton::setKeyColor(base::WinColor color)
{
    QPalette colours = palette();
    const QColor shown = color.toQColor(colours);
    if (shown.isValid())
        colours.setColor(QPalette::Window, shown);
    setPalette(colours);
}

void TLayoutButton::setKeyFont(const KeyFont& font)
{
    m_label->setFont(font.toQFont());
    QPalette colours = m_label->palette();
    const QColor shown = font.color.toQColor(colours);
    if (shown.isValid())
        colours.setColor(QPalette::WindowText, shown);
    m_label->setPalette(colours);
}

void TLayoutButton::setPicture(const KeyPicture& picture)
{
    const QImage image = picture.displayImage();
    if (image.isNull())
        m_image->clear();
    else
        m_image->setPixmap(QPixmap::fromImage(image));
    m_image->setVisible(!image.isNull());
}

void TLayoutButton::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    emit pressed(event->button(), event->globalPosition().toPoint());
    event->accept();
}

// QWidget's version would call mousePressEvent(); without it the second press of a double click
// emits doubleClicked() but no second pressed().
void TLayoutButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked();
    event->accept();
}

// Mouse tracking is not turned on, so Qt sends moves while a button is held, and they keep coming
// when the pointer leaves the key.
void TLayoutButton::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->globalPosition().toPoint());
    event->accept();
}

void TLayoutButton::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(event->globalPosition().toPoint());
    event->accept();
}

void TLayoutButton::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_image->setGeometry(rect());
    m_label->setGeometry(rect());
    // Keeps the caption in front of the picture, which covers the same area.
    m_label->raise();
}
