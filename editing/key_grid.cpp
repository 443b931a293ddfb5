/*
 * Paints one area of a keyboard layout as a white sheet with grey cell lines, and puts a button on
 * it for each key of the layout. A grid takes its measures from the layout it refers to,
 * multiplied by the zoom factor, so that layout must outlive it. Presses leave as a signal in the
 * grid's own zoomed coordinates, and the receiver has to turn them into cells.
 */
#include "editing/key_grid.h"

#include "editing/keyboard_layout.h"
#include "editing/layout_button.h"
#include "editing/layout_commands.h"
#include "platform/ui/prompter.h"

#include <QMouseEvent>
#include <QPainter>

KeyGrid::KeyGrid(const keyboard::KeyboardLayout& layout, int area, QWidget* parent)
    : QWidget(parent), m_layout(layout), m_area(area)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setZoomFactor(1);
}

void KeyGrid::setZoomFactor(int factor)
{
    m_factor = factor;
    setFixedSize(m_layout.gridSize(m_area) * factor);
    update();
}

void KeyGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(Qt::lightGray), m_factor));
    const keyboard::KeyArea& grid = m_layout.area(m_area);
    for (int column = 0; column < grid.columns; ++column) {
        // QRect::right() is the last pixel inside the cell, so the line goes one further: a right
        // edge of 19 at factor 2 gives x = 40.
        const int x = (m_layout.cellRect(column, 0).right() + 1) * m_factor;
        painter.drawLine(x, 0, x, height());
    }
    for (int row = 0; row < grid.rows; ++row) {
        const int y = (m_layout.cellRect(0, row).bottom() + 1) * m_factor;
        painter.drawLine(0, y, width(), y);
    }
}

void KeyGrid::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->position().toPoint(), event->button());
    event->accept();
}

void showLayoutKeys(const keyboard::KeyboardLayout& layout, const std::vector<KeyGrid*>& grids,
                    const keyboard::KeyZoom& zoom, std::vector<TLayoutButton*>& buttons)
{
    // deleteLater() waits for the event loop, so the old buttons are hidden at once or they would
    // show among the new ones.
    for (TLayoutButton* old : buttons) {
        old->hide();
        old->deleteLater();
    }
    buttons.clear();
    for (const keyboard::LayoutKey& key : layout.keys()) {
        auto* button = new TLayoutButton(grids.at(std::size_t(key.area)));
        button->setGeometry(zoom.toView(key.rect));
        button->setCaption(key.face.Title);
        button->setToolTip(key.face.Title);
        button->setKeyColor(key.face.Color);
        KeyFont font = key.face.Font;
        font.size = zoom.fontSize(key.baseFontSize);
        button->setKeyFont(font);
        button->setPicture(key.face.Picture);
        button->BtnType = key.face.BtnType;
        button->FunctionIndex = qint16(key.face.FunctionIndex);
        button->BaseFontSize = key.baseFontSize;
        // A child made after its parent is on screen stays hidden until it is shown.
        button->show();
        button->raise();
        buttons.push_back(button);
    }
}

void reportNoRoom(int refusals)
{
    for (int count = 0; count < refusals; ++count)
        ui::prompter().message(ui::MessageKind::Error, QStringLiteral("No room for this button here"),
                               ui::Button::Ok, ui::Button::Ok, QStringLiteral("ERROR!"));
}
