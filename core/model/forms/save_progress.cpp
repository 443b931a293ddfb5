/*
 * Shows a percentage meter in a top-level window and puts it behind the TransferProgress
 * interface. open() makes and shows the window, setPercent() passes the share on to it, and
 * close() destroys it. installWidgetTransferProgress() hands one adapter, kept for the whole run,
 * to the transfer code.
 */
#include "core/model/forms/save_progress.h"

#include "core/model/transfer_progress.h"

#include <memory>

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

TfmSaveProgress::TfmSaveProgress(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_meter(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("Save Progress"));
    m_meter->setObjectName(QStringLiteral("OvcMSaveProgress"));
    m_meter->setOrientation(Qt::Horizontal);
    m_meter->setRange(0, 100);
    m_meter->setValue(0);
    m_meter->setTextVisible(true);
    m_meter->setFormat(QStringLiteral("%p%"));
    m_meter->setAlignment(Qt::AlignCenter);
    m_meter->setStyleSheet(QStringLiteral("QProgressBar { background-color: palette(window); text-align: center; }"
                                          "QProgressBar::chunk { background-color: lime; }"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_meter);
    resize(320, 60);
}

int TfmSaveProgress::percent() const
{
    return m_meter->value();
}

void TfmSaveProgress::setPercent(int percent)
{
    // QProgressBar ignores a value outside its range and would stay where it was; clamped, 130
    // shows 100 and -5 shows 0.
    m_meter->setValue(std::clamp(percent, 0, 100));
    m_meter->repaint();
}

void TfmSaveProgress::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
}

namespace {

// The meter of block transfers: one window, made when a transfer opens it.
class WidgetTransferProgress final : public TransferProgress
{
public:
    void open() override
    {
        // Opening again while a window is up replaces it: the assignment destroys the earlier one.
        m_window = std::make_unique<TfmSaveProgress>();
        m_window->show();
    }
    void setPercent(int percent) override
    {
        // Without an open window the share is dropped.
        if (m_window != nullptr)
            m_window->setPercent(percent);
    }
    void close() override { m_window.reset(); }

private:
    std::unique_ptr<TfmSaveProgress> m_window;
};

} // namespace

void installWidgetTransferProgress()
{
    // Static, because setTransferProgress() gets only a pointer and the object must outlive this
    // call.
    static WidgetTransferProgress progress;
    setTransferProgress(&progress);
}
