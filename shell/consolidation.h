#pragma once

#include "core/model/polls/consolidation.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class tEcrRpt;

// The user's side of a consolidation: the ranges are asked for, the temporary poll of the sums
// (SumPolls) is previewed, optionally exported framed, and deleted again: the poll index and the
// report table end as they began.
namespace shell {

// Whether a poll of this register and report class may be consolidated: never the first part of
// a six-part financial report; else as its class states (`report`, nullptr for a class no family
// registers, for which other makers' registrations decide). "This report cannot be consolidated"
// otherwise.
bool CanConsolidate(const tEcrRpt* report, const QString& ecrClass, const QString& rptClass);

// The whole run from the browser's "&Consolidate" on its current poll (0 when the grid has no
// current row) and the polls selected in it, printed with zero rows left out when `zeroSkip`:
// refusals, the range form, the status window, the temporary poll, its preview and export, and
// its removal.
void Consolidate(QWidget* parent, qint32 currentPollId, const QList<qint32>& selectedPolls, bool zeroSkip);

// The run after the range form, for a poll `startPollId` of `report`'s class: false when no poll
// is in the ranges (the user was told). The temporary poll and its rows are gone again on every
// way out, an error included. `status` may be nullptr.
class TfrmStatus;
bool ConsolidatePolls(tEcrRpt& report, qint32 startPollId, const ConsolidationRanges& ranges, TfrmStatus* status);

// "Consolidation Ranges": the dates, stores, machines, type, area and "Export To File".
class TfrmConsolidate : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmConsolidate(QWidget* parent = nullptr);

    // Accepts when the four numbers are whole, the last ones not below the first and the end
    // date not before the start date; else the first field that is not says what it needs
    // ("First Store: enter a store number"), takes the focus, and the form stays.
    void btnOKClick();
    ConsolidationRanges Ranges() const { return m_ranges; }

    QDateEdit* BeginDate() const { return m_begin; }
    QDateEdit* StopDate() const { return m_stop; }
    QLineEdit* edtFirstStore() const { return m_firstStore; }
    QLineEdit* edtLastStore() const { return m_lastStore; }
    QLineEdit* edtFirstMachine() const { return m_firstMachine; }
    QLineEdit* edtLastMachine() const { return m_lastMachine; }
    QComboBox* cbxType() const { return m_type; }
    QComboBox* cbxArea() const { return m_area; }
    QCheckBox* cbxExport() const { return m_export; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnCancel() const { return m_cancel; }

private:
    QDateEdit* m_begin;
    QDateEdit* m_stop;
    QLineEdit* m_firstStore;
    QLineEdit* m_lastStore;
    QLineEdit* m_firstMachine;
    QLineEdit* m_lastMachine;
    QComboBox* m_type;
    QComboBox* m_area;
    QCheckBox* m_export;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    ConsolidationRanges m_ranges;
};

// "Consolidation Status": the current step and a progress bar that starts over when full.
class TfrmStatus : public QDialog, public ConsolidationProgress
{
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget* parent = nullptr);
    void SetStatus(const QString& text) override;
    void ShowProgress() override;
    void Step() override;
    QString Status() const;

private:
    QLabel* m_lblStatus;
    QProgressBar* m_brProgress;
};

} // namespace shell
