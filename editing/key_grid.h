#pragma once

#include <QWidget>

#include <vector>

class TLayoutButton;

namespace keyboard {
class KeyboardLayout;
class KeyZoom;
} // namespace keyboard

// One key area's grid as the editor and its used-keys window show it: white cells and their
// lines at the view's zoom; the keys are its children.
class KeyGrid final : public QWidget
{
    Q_OBJECT

public:
    KeyGrid(const keyboard::KeyboardLayout& layout, int area, QWidget* parent);

    int area() const { return m_area; }
    // Sizes the grid for the zoom's factor.
    void setZoomFactor(int factor);

signals:
    void pressed(QPoint pos, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const keyboard::KeyboardLayout& m_layout;
    int m_area;
    int m_factor = 1;
};

// Replaces `buttons` by one key per key of the layout, on its area's grid at the zoom:
// buttons[i] shows keys()[i], the last in front. The old keys go once their events are done,
// so a key may be replaced from its own handler.
void showLayoutKeys(const keyboard::KeyboardLayout& layout, const std::vector<KeyGrid*>& grids,
                    const keyboard::KeyZoom& zoom, std::vector<TLayoutButton*>& buttons);

// "No room for this button here", once for each key refused.
void reportNoRoom(int refusals);
