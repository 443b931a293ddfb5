#pragma once

#include "platform/base/win_color.h"

#include <QFont>
#include <QList>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>

#include <functional>

class QPainter;
class QStyleOptionViewItem;

// The list of the calendar editor and of the auto scheduled sets forms: items drawn by the list
// itself, with a coloured bar for the selection, a font of its own for the chosen item, optional
// odd/even fills and an optional image per item.
namespace calendar {

enum class TBarStyle { tbsLowered, tbsRaised, tbsColor };
enum class TImagePos { ipLeft, ipRight };

class TScheduleListBox;

// Images shared by lists; a list watches its image list and follows every change of it.
class ImageList final : public QObject
{
    Q_OBJECT

public:
    explicit ImageList(QObject* parent = nullptr);

    const QList<QPixmap>& images() const { return m_images; }
    void setImages(const QList<QPixmap>& images);
    // The height of the tallest image; 0 for an empty list.
    int height() const;

signals:
    void changed();

private:
    QList<QPixmap> m_images;
};

// Answers the image index of an item in `idx`; -1 draws none.
using TScheduleGetIndexEvent = std::function<void(TScheduleListBox* sender, int itemIndex, int& idx)>;
// Draws an item in place of the list's own drawing.
using TDrawItemEvent = std::function<void(TScheduleListBox* sender, QPainter* painter,
                                          const QStyleOptionViewItem& option, int itemIndex)>;

class TScheduleListBox final : public QListWidget
{
    Q_OBJECT

public:
    static constexpr quint32 kDefaultColor = 0xD6E9D7;
    static constexpr quint32 kDefaultOddColor = 0xD1D1D1;
    static constexpr quint32 kDefaultEvenColor = 0xE1E1E1;
    static constexpr int kDefaultItemHeight = 20;
    static constexpr quint8 kDefaultOffset = 3;

    explicit TScheduleListBox(QWidget* parent = nullptr);

    // Left, right or centre (Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter).
    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    base::WinColor BarColor() const { return m_barColor; }
    void setBarColor(base::WinColor color);
    const QFont& BarFont() const { return m_barFont; }
    void setBarFont(const QFont& font);
    base::WinColor BarFontColor() const { return m_barFontColor; }
    void setBarFontColor(base::WinColor color);
    TBarStyle BarStyle() const { return m_barStyle; }
    void setBarStyle(TBarStyle style);
    bool OddEvenColors() const { return m_oddEvenColors; }
    void setOddEvenColors(bool on);
    base::WinColor OddColor() const { return m_oddColor; }
    void setOddColor(base::WinColor color);
    base::WinColor EvenColor() const { return m_evenColor; }
    void setEvenColor(base::WinColor color);
    ImageList* Images() const { return m_images.data(); }
    void setImages(ImageList* images);
    TImagePos ImagePos() const { return m_imagePos; }
    void setImagePos(TImagePos pos);
    quint8 Offset() const { return m_offset; }
    void setOffset(quint8 offset);
    // The list's own fill for unselected items.
    base::WinColor Color() const { return m_color; }
    void setColor(base::WinColor color);
    int ItemHeight() const { return m_itemHeight; }

    void setOnGetImageIndex(TScheduleGetIndexEvent handler) { m_onGetImageIndex = std::move(handler); }
    void setOnDrawItem(TDrawItemEvent handler);

    // Draws one item as the list shows it.
    void drawItem(QPainter* painter, const QStyleOptionViewItem& option, int itemIndex);

protected:
    void changeEvent(QEvent* event) override;

private:
    void repaintSelected();
    void repaintAll();
    void updateItemHeight();

    Qt::Alignment m_alignment = Qt::AlignLeft;
    base::WinColor m_barColor{kDefaultColor};
    QFont m_barFont;
    base::WinColor m_barFontColor{base::WinColor::clRed};
    TBarStyle m_barStyle = TBarStyle::tbsLowered;
    bool m_oddEvenColors = false;
    base::WinColor m_oddColor{kDefaultOddColor};
    base::WinColor m_evenColor{kDefaultEvenColor};
    QPointer<ImageList> m_images;
    TImagePos m_imagePos = TImagePos::ipLeft;
    quint8 m_offset = kDefaultOffset;
    base::WinColor m_color{kDefaultColor};
    int m_itemHeight = kDefaultItemHeight;
    TScheduleGetIndexEvent m_onGetImageIndex;
    TDrawItemEvent m_onDrawItem;
};

} // namespace calendar
