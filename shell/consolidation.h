#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TfrmAllPolls;
class tEcrRpt;

// Consolidation adds up the polls of one report, taken within a date range from a range of
// stores and machines (optionally only X or Z polls, only one area), into one temporary poll,
// previews it, optionally exports it framed, and deletes it again: the poll index and the report
// table end as they began.
namespace shell {

struct ConsolidationRanges
{
    QDate startDate;
    QDate endDate;
    qint32 firstStore = 0;
    qint32 lastStore = 0;
    qint32 firstMachine = 0;
    qint32 lastMachine = 0;
    QString pollType = QStringLiteral("ALL"); // "ALL", "X" or "Z"
    QString area = QStringLiteral("ALL");     // "ALL", "AREA 1" .. "AREA 5"
    bool exportToFile = false;
};

// "This report cannot be consolidated" applies to a poll of this register and report class.
bool CanConsolidate(const QString& ecrClass, const QString& rptClass, const QString& reportName);

// The whole run from the browser's "&Consolidate": refusals, the range form, the status window,
// the temporary poll, its preview and export, and its removal.
void Consolidate(TfrmAllPolls& browser);

// The run after the range form, for a poll `startPollId` of `report`'s class: false when no poll
// is in the ranges (the user was told). The temporary poll and its rows are gone again on every
// way out, an error included. `status` may be nullptr.
class TfrmStatus;
bool ConsolidatePolls(tEcrRpt& report, qint32 startPollId, const ConsolidationRanges& ranges, TfrmStatus* status);

// Test seam: runs between copying the rows and the preview (a failure here must still remove the
// temporary poll). Empty by default.
void SetConsolidationCopyHook(std::function<void(qint32 newPollId)> hook);

// "Consolidation Ranges": the dates, stores, machines, type, area and "Export To File".
class TfrmConsolidate : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmConsolidate(QWidget* parent = nullptr);

    // Accepts when the four numbers are whole, the last ones not below the first and the end
    // date not before the start date; else "Options Not OK" and the form stays.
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
class TfrmStatus : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget* parent = nullptr);
    void SetStatus(const QString& text);
    void ShowProgress();
    void Step();
    QString Status() const;

private:
    QLabel* m_lblStatus;
    QProgressBar* m_brProgress;
};

} // namespace shell
