#pragma once

#include "comm/queue/history_status.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;
class tHistoryEvent;

// The colour of a history row by the event's result, as a Windows colour value ($00BBGGRR): the
// value the grid keeps in its hidden "COLOR" column and paints the row with.
qint32 HistoryRowColorValue(THistoryStatus success);

// The history window ("History": finished events, to retry, delete or inspect) and the port
// windows (a port's name: its queued events, to cancel, also while their session runs). Both are
// the same non-modal form, a window of its own; it frees itself on close and tells the queue it
// has gone.
//
// A port window lists the port's queued events, one grid row each, so that a selected row is the
// event it shows. Its Retry and Delete refuse a queued event ("must be canceled first") and its
// Properties show the queued event: the pending and the finished events are numbered separately,
// so a pending ID looked up in "History" would name some other event.
class TfmHistoryMaint final : public QWidget
{
    Q_OBJECT

public:
    enum Column {
        ColMarker,
        ColId,
        ColMachineId,
        ColType,
        ColEventName,
        ColSuccessful,
        ColDate,
        ColTime,
        ColColor,
        // Why a failed event was not tried again, when it was not.
        ColReason
    };

    static constexpr const char* kHistoryName = "History";
    // The grid shows at least this many events without scrolling.
    static constexpr int kRowsInView = 10;
    // The "Successful" text of a record that cannot be read; its "Event Name" is its table.
    static constexpr const char* kUnreadableText = "Cannot be read";

    explicit TfmHistoryMaint(const QString& name, QWidget* parent = nullptr);
    ~TfmHistoryMaint() override;

    QString Name() const { return m_name; }
    bool isHistoryWindow() const;

    QTableWidget* grdHistory() const { return m_grid; }
    QWidget* pnlHistory() const { return m_pnlHistory; }
    QWidget* pnlComPort() const { return m_pnlComPort; }
    // A button of either panel by its caption ("Retry", "Cancel Event", ...), of the panel shown.
    QPushButton* button(const QString& caption) const;
    QPushButton* btnFirst() const { return m_first; }
    QPushButton* btnPrev() const { return m_prev; }
    QPushButton* btnNext() const { return m_next; }
    QPushButton* btnLast() const { return m_last; }

    // A port window's queued events, in the grid's row order.
    const std::vector<std::unique_ptr<tHistoryEvent>>& EventList() const { return m_events; }

    // Selects the grid rows `rows` (replacing the selection), as the user does with the mouse.
    void selectRows(const std::vector<int>& rows);
    // The selected data rows, in ascending order.
    std::vector<int> selectedRows() const;

    // The commands of the buttons.
    void RetryClick();
    void DeleteClick();
    void PropertiesClick();
    // "Import Kept": the report the selected event read but could not store, imported from
    // "Failed" once (ImportFailedReport), as the event's reason names it.
    void ImportKeptClick();
    void CancelEventClick();
    void CancelAllClick();
    void FirstClick();
    void PrevClick();
    void NextClick();
    void LastClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillHistory();
    void fillPortEvents();
    void addRow(const tHistoryEvent& event);
    void sizeColumns();
    // A record that cannot be read: its ID, the table it is in, and kUnreadableText.
    void addUnreadableRow(const QString& id, const QString& table);
    // The table of a row whose record cannot be read; empty for any other row.
    QString unreadableTable(int row) const;
    void place();
    void selectOnly(int row);
    void cancelEvents(const std::vector<int>& rows);
    QString rowId(int row) const;

    QString m_name;
    QTableWidget* m_grid = nullptr;
    QWidget* m_pnlHistory = nullptr;
    QWidget* m_pnlComPort = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    std::vector<std::unique_ptr<tHistoryEvent>> m_events;
};

// Every field of one event, read-only; modal. The caption is the action's program or report name.
class TfmHistoryEventMaint final : public QDialog
{
    Q_OBJECT

public:
    TfmHistoryEventMaint(const tHistoryEvent& event, QWidget* parent = nullptr);
    ~TfmHistoryEventMaint() override;

    // The text of the edit labelled `label` ("Event Id", "Initial Retry Count", ...); empty when
    // there is no such edit.
    QString fieldText(const QString& label) const;
    QPushButton* btnClose() const { return m_close; }

private:
    std::vector<std::pair<QString, QLineEdit*>> m_edits;
    QPushButton* m_close = nullptr;
};

// "Report", "Program Send" or "Program Receive", by the event's action.
QString HistoryEventType(const tHistoryEvent& event);
// The action's program or report name; empty without an action.
QString HistoryEventName(const tHistoryEvent& event);

// Makes the queue open these windows for "History" and for its ports (start-up calls it once;
// later calls do nothing new).
void installHistoryWindows();
// Opens the history window, or raises the one already open. Makes GlobalHistory when needed.
void ShowHistoryWindow();
