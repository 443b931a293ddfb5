#pragma once

#include "models/common/report_option_forms.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// The notice that a 770 report met records whose key its poll already held: it names the
// duplicate-record log of the poll and closes itself after a minute, so that an unattended poll
// is never held up. It is opened without waiting (the session goes on); each notice counts its
// own seconds.
class TdlgRptErr : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kSeconds = 60;

    explicit TdlgRptErr(const QString& logFile, QWidget* parent = nullptr);

    QLabel* Label2() const { return m_label2; }
    QLabel* lblSecondsLeft() const { return m_secondsLeft; }
    QPushButton* Button1() const { return m_close; }
    QTimer* Timer1() const { return m_timer; }
    int SecondsLeft() const { return m_seconds; }

    // One second gone: the label shows the seconds left and the count goes down; with none left
    // the notice closes with OK (on the 61st tick).
    void Timer1Timer();

private:
    QLabel* m_label2;
    QLabel* m_secondsLeft;
    QPushButton* m_close;
    QTimer* m_timer;
    int m_seconds = kSeconds;
};

// The option form of the 770's server report: every item is read, and the register selection
// is not the user's: the form stores the in-line system (option 7 = 0) when the machine's
// in-line preset names a register of an in-line group, else the stand-alone register (1).
class TfmEcrRptOptSharp770Srvr : public TfmEcrRptOptSharp750
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp770Srvr(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
    void SaveOpts() override;
};

// Registers the notice (opened without waiting) and the option form with the form registry.
void registerSharp770ReportForms();
