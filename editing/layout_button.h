#pragma once

#include "editing/layout_keys.h"

#include <QFrame>

class QLabel;

// The key the keyboard editor places on its grids: a raised panel with the key's picture
// stretched over it and its caption in front. Neither the picture nor the caption takes the
// mouse, so a press or a double click on the text is one on the key.
class TLayoutButton : public QFrame
{
    Q_OBJECT

public:
    explicit TLayoutButton(QWidget* owner = nullptr);
    ~TLayoutButton() override;

    QString Caption() const;
    void setCaption(const QString& caption);
    void setKeyColor(base::WinColor color);
    void setKeyFont(const KeyFont& font);
    void setPicture(const KeyPicture& picture);

    int BtnType = int(KeyShape::Single);
    qint16 FunctionIndex = -1;
    // The font size at the editor's normal zoom.
    int BaseFontSize = 0;

signals:
    void pressed(Qt::MouseButton button, QPoint globalPos);
    void doubleClicked();
    // The mouse moved or was let go after a press on the key; screen coordinates, so a drag
    // can end over any of the editor's grids.
    void mouseMoved(QPoint globalPos);
    void released(QPoint globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_image;
    QLabel* m_label;
};
