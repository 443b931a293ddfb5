#pragma once

#include "editing/keyboard_print.h"

#include <QBrush>
#include <QColor>
#include <QPaintDevice>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QPaintEngine;

namespace testsupport {

// A print target whose device records what is painted on it, page by page, at a printer's
// resolution: the rectangles with the pen and brush they were drawn with, the images with
// their target rectangles, and the text.
class RecordingPrintTarget final : public keyboard::KeyboardPrintTarget, public QPaintDevice
{
public:
    struct Rect
    {
        int page = 0;
        QRect rect;
        QColor pen;   // invalid: no pen
        QColor brush; // invalid: no brush
    };
    struct Image
    {
        int page = 0;
        QRect rect;
        QSize imageSize;
    };
    struct Text
    {
        int page = 0;
        QString text;
    };

    explicit RecordingPrintTarget(int dotsPerInch = 600);
    ~RecordingPrintTarget() override;

    QPaintDevice* beginJob(QPageLayout::Orientation orientation) override;
    bool newPage() override;
    void endJob() override;
    void abortJob() override;

    QPaintEngine* paintEngine() const override;

    int jobs = 0;
    int pages = 0;
    bool ended = false;
    bool aborted = false;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<Rect> rects;
    std::vector<Image> images;
    std::vector<Text> texts;

    // The filled rectangles, the outlines (no brush) and every text, of one page.
    std::vector<QRect> fills(int page) const;
    std::vector<Rect> outlines(int page) const;
    QString allText() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
    int m_dotsPerInch;
};

} // namespace testsupport
