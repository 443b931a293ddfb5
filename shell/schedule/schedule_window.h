#pragma once

#include "shell/schedule/schedule.h"

#include <QColor>
#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QStatusBar;
class QTimer;

// "Schedule": the events of a running schedule, one row each in the order of their run moments,
// coloured by their state; its poll timer starts each event when its moment has come. The window
// owns the schedule until every started event has finished, then lets it go and keeps showing
// the final rows. Closing the window frees it, and a step of the run that ends later reaches
// nothing.
//
// The ticks are public so that a test can drive them on a fake clock.
class TfmSchedule : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStartIntervalMs = 100;
    static constexpr int kWatchIntervalMs = 10000;

    explicit TfmSchedule(std::unique_ptr<tSchedule> schedule, QWidget* parent = nullptr);
    ~TfmSchedule() override;

    QListWidget* lbSchedule() const;
    QLabel* lbNextPollTime() const;
    QPushButton* btnCancel() const;
    QPushButton* btnPrint() const;
    QTimer* PollTimer() const;

    // The schedule while the window holds it; nullptr once every event has finished.
    const tSchedule* Schedule() const { return m_schedule.get(); }
    int Started() const { return m_started; }

    bool AutoReport = false;
    bool AutoExport = false;
    bool AppendToFile = false;
    QString ExportFile;

    // Enables PollTimer for its first tick.
    void StartPolling();
    // One tick of PollTimer.
    void PollTimerTimer();
    // Each event reports here when it has finished.
    void SchEventCallBack(tSchStatus status);

    // A row's text and colour as shown.
    QString RowText(int row) const;
    QColor RowColor(int row) const;
    static QColor StatusColor(tSchStatus status);

    // The rows' texts, as "&Print" prints them.
    QStringList PrintLines() const;
    void PrintRows(QPrinter& printer) const;
    void btnPrintClick();
    void btnCancelClick();

private:
    void refreshRows();
    // Keeps that an event of a run at its due moment runs now (schedruns::SetRan).
    void keepRun(const tSchEvent& event);
    tSchEvent* rowEvent(int row) const;
    void releaseSchedule();
    void armPollTimer(int ms);

    struct Ui;
    std::unique_ptr<Ui> m;
    std::unique_ptr<tSchedule> m_schedule;
    int m_started = 0;
};

// "Schedule Overdue": offers a schedule of the calendar that was not run at its time, its events
// planned as the calendar gave them; left alone for 100 seconds, it runs the schedule. "Do Not
// Run" keeps the missed moments as run, so they are offered once.
class TfrmOvedueSched : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSeconds = 100;

    explicit TfrmOvedueSched(std::unique_ptr<tSchedule> schedule, QWidget* parent = nullptr);
    ~TfrmOvedueSched() override;

    QLabel* lblTimeLeft() const;
    QLabel* lblName() const;
    QPushButton* btnYes() const;
    QPushButton* btnNo() const;
    QTimer* TheTimer() const;
    int TimeLeft() const { return m_timeLeft; }
    const tSchedule* Schedule() const { return m_schedule.get(); }

    // One tick of TheTimer (a second).
    void TheTimerTimer();
    // "Run": the schedule runs as the calendar planned it, in a "Schedule" window of its own.
    void btnYesClick();
    // "Do Not Run": the schedule is dropped.
    void btnNoClick();

private:
    struct Ui;
    std::unique_ptr<Ui> m;
    std::unique_ptr<tSchedule> m_schedule;
    int m_timeLeft = kSeconds;
};
