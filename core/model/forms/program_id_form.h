#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// One program as the program-ID form shows it. `setId` gives the program a new program set.
struct ProgramIdEntry
{
    QString name;
    QString id;
    QDateTime lastSent;  // invalid: never
    QDateTime lastSaved; // invalid: never
    std::function<void(const QString&)> setId;
};

// "Edit Ecr - Program ID's": the program set of each program of a model, one row per program
// (at most kMaxRows). An edited cell goes to its program at once; "Set All" gives every row and
// program the default; closing the form ends an edit in progress, keeping it, and gives every
// program the set of its row.
class TfmEcrPrgOpts final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxRows = 80;
    static constexpr int kMaxIdLength = 255;

    enum Column { NameColumn, IdColumn, LastSentColumn, LastSavedColumn };

    TfmEcrPrgOpts(std::vector<ProgramIdEntry> programs, QString defaultId, QWidget* parent = nullptr);
    ~TfmEcrPrgOpts() override;

    // "dddd, mmmm d, yyyy, hh:mm AM/PM" in English, or "Never" for an invalid moment.
    static QString formatMoment(const QDateTime& moment);

    QTableWidget* grid() const;
    QPushButton* btnSetPrgId() const { return m_setAll; }
    QPushButton* btnExit() const { return m_exit; }
    // The program set the row shows (0-based data row).
    QString rowId(int row) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    class Grid;

    void fill();
    void handleItemChanged(QTableWidgetItem* item);
    void handleSetAllClicked();
    void finish();

    std::vector<ProgramIdEntry> m_programs;
    QString m_defaultId;
    Grid* m_grid;
    QPushButton* m_setAll;
    QPushButton* m_exit;
    bool m_filling = false;
    bool m_finished = false;
};
