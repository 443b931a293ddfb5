#pragma once

#include <QDialog>
#include <QList>

#include <memory>

class QCheckBox;
class QPushButton;
namespace db {
class Table;
}
namespace ui {
class Navigator;
class TableGrid;
class TableModel;
} // namespace ui

// "All Polls": the poll index in a grid that opens on the newest poll. Polls are previewed
// (also by a double click) and printed through their report's printout, exported to text files,
// deleted with their report rows, and consolidated.
//
// The grid reads the browser's own cursor on "AllPolls"; the commands work on the data module's
// (dmAllPolls), which a click moves to the clicked poll and a title click puts in that column's
// order.
class TfrmAllPolls : public QDialog
{
    Q_OBJECT
public:
    // The grid's columns, in this order.
    static const QStringList& GridColumns();

    explicit TfrmAllPolls(QWidget* parent = nullptr);
    ~TfrmAllPolls() override;

    // Shows (preview) or prints one poll through its report's printout; "Not a valid report."
    // for a preview of a class that is not previewed.
    void DoAReport(bool print, qint32 pollId);

    void BtnPreviewClick();
    void btnPrintClick();
    void btnExportClick();
    void btnConsClick();
    void cbxZeroSkipClick();
    // The navigator's delete, with its rules and its confirmation.
    void DeleteClick();
    // A click on a row of the grid (Shift held: the range from the row clicked before).
    void DBGrid1CellClick(int row, Qt::KeyboardModifiers modifiers);
    void DBGrid1TitleClick(int column);

    // The "Poll Id" of the grid's current row; 0 on an empty grid.
    qint32 CurrentPollId() const;
    // The selected polls in the order they were selected.
    QList<qint32> SelectedPollIds() const { return m_selected; }

    ui::TableGrid* DBGrid1() const { return m_grid; }
    ui::TableModel* model() const { return m_model.get(); }
    ui::Navigator* DBNavigator() const { return m_navigator; }
    QPushButton* btnPrint() const { return m_print; }
    QPushButton* btnPreview() const { return m_preview; }
    QPushButton* btnExport() const { return m_export; }
    QPushButton* btnCons() const { return m_cons; }
    QPushButton* btnDelete() const { return m_delete; }
    QCheckBox* cbxZeroSkip() const { return m_zeroSkip; }

protected:
    void done(int result) override;

private:
    void buildGrid();
    void handleSelectionChanged();
    void moveDataModuleTo(qint32 pollId);
    void applyFilter();
    void reloadGrid();
    // The date columns as wide as a date and time, the text columns as their longest entry.
    void sizeColumns();
    int rowOfPoll(qint32 pollId) const;
    qint32 pollIdAt(int row) const;
    QString valueAt(int row, const char* field) const;

    std::unique_ptr<db::Table> m_tblLocalAllPolls;
    std::unique_ptr<ui::TableModel> m_model;
    ui::TableGrid* m_grid = nullptr;
    ui::Navigator* m_navigator = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_cons = nullptr;
    QPushButton* m_delete = nullptr;
    QCheckBox* m_zeroSkip = nullptr;
    QList<qint32> m_selected;
    qint32 m_lastClicked = 0;
    bool m_filterCrsParts = false;
    bool m_previewing = false;
};
