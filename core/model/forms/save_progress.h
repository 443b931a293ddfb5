#pragma once

#include <QWidget>

class QProgressBar;

// "Save Progress": the window a long transfer shows while it works, a meter of the share done.
// The transfer runs on the UI thread without giving the event loop a turn, so setPercent
// repaints the meter at once instead of waiting for one.
class TfmSaveProgress final : public QWidget
{
    Q_OBJECT

public:
    explicit TfmSaveProgress(QWidget* parent = nullptr);

    QProgressBar* meter() const { return m_meter; }
    int percent() const;
    // Clamped to 0..100.
    void setPercent(int percent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QProgressBar* m_meter;
};

// Installs a "Save Progress" window as the meter of block transfers (start-up calls it once).
void installWidgetTransferProgress();
