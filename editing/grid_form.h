#pragma once

#include "editing/program_form.h"

#include <QDialog>

#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class FlowLayout;
class Navigator;
class TableGrid;
} // namespace ui

// How to export or import a PLU-like table: overwrite or append (or, for an import, append and
// update), and whether only the changes (a partial file) go.
class TdlgExport final : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgExport(QWidget* parent = nullptr);
    ~TdlgExport() override;

    QRadioButton* rbOverwrite() const { return m_rbOverwrite; }
    QRadioButton* rbAppend() const { return m_rbAppend; }
    QRadioButton* rbAppendUpdate() const { return m_rbAppendUpdate; }
    QCheckBox* cbExportChanges() const { return m_cbExportChanges; }

    // The import wording: "Import PLU File", the PLU file choices, "Append/Update" shown and
    // "Import partial PLU file", which is off limits with a comma-separated or fields option.
    void setImportMode(bool partialOffered);

    // Shows the dialog modally; true for OK. Tests answer it through setRunner instead.
    bool run();
    // Replaces how the dialog is answered (an empty function restores exec()).
    using Runner = std::function<bool(TdlgExport& dialog)>;
    static void setRunner(Runner runner);

private:
    void handleChangesToggled(bool checked);

    QRadioButton* m_rbOverwrite;
    QRadioButton* m_rbAppend;
    QRadioButton* m_rbAppendUpdate;
    QCheckBox* m_cbExportChanges;
    bool m_importMode = false;
};

// The maintenance form of every table-like program: the whole table in a grid with its
// navigator, search by index, order by a column's title, copy a row, the program's detail form,
// its listing, and export and import as text. A family grid form shows only the columns it names
// (setColumns) and adds its own buttons to PnlCtrl.
class TFrmEcrPrgMntGrd : public TFrmEcrPrgMnt
{
    Q_OBJECT

public:
    TFrmEcrPrgMntGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TFrmEcrPrgMntGrd() override;

    QFrame* PnlCtrl() const { return m_pnlCtrl; }
    // The panel's buttons, in rows that wrap at the form's width.
    ui::FlowLayout* PnlCtrlLayout() const;
    ui::Navigator* DBNavigator() const { return m_navigator; }
    QPushButton* btnCopy() const { return m_btnCopy; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnDetail() const { return m_btnDetail; }
    QPushButton* btnExport() const { return m_btnExport; }
    QPushButton* btnImport() const { return m_btnImport; }
    QLabel* lblCount() const { return m_lblCount; }
    ui::TableGrid* DBGrid1() const { return m_grid; }
    QGroupBox* rgpSearchBy() const { return m_rgpSearchBy; }
    QButtonGroup* searchItems() const { return m_searchItems; }
    QLineEdit* edtSearchValue() const { return m_edtSearchValue; }
    QPushButton* btnSearch() const { return m_btnSearch; }
    QAction* shortcut(const QString& name) const;
    // The detail form once Detail has made it; nullptr before.
    TFrmEcrPrgMnt* detailForm() const { return m_detail; }

    // Shows only the fields named, in that order (all fields by default).
    void setColumns(const QStringList& fieldNames);

    void FormActivate() override;
    void setVisible(bool visible) override;

    void tblToUseAfterPost();
    void tblToUseAfterInsert();
    void DBGrid1TitleClick(int column);
    virtual void btnSearchClick();
    void btnCopyClick();
    void btnDetailClick();
    void btnPrintClick() override;
    void btnExportClick();
    void btnImportClick();

    // Ends the row being edited before the grid's buttons work on the table (export, listing,
    // import, a family's whole-table buttons) and when the grid closes: a row holding a change is
    // written, a new row nobody filled in is dropped, as the grid drops it when it loses the focus
    // to a button. The navigator's Post writes it as it stands.
    bool PostRow() override;

protected:
    // Closing the grid writes the row being edited, as moving off it does; a row that cannot be
    // written keeps the form open.
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void deleteWithConfirmation();
    // Tab goes from the grid to the buttons above it, then to the search below.
    void orderKeys();
    QString detailClass() const;
    // The search items (built the first time), the row count and the Detail button.
    void showTableState();

    QFrame* m_pnlCtrl;
    ui::Navigator* m_navigator;
    QPushButton* m_btnCopy;
    QPushButton* m_btnPrint;
    QPushButton* m_btnDetail;
    QPushButton* m_btnExport;
    QPushButton* m_btnImport;
    QLabel* m_lblCount;
    ui::TableGrid* m_grid;
    QGroupBox* m_rgpSearchBy;
    QButtonGroup* m_searchItems;
    QLineEdit* m_edtSearchValue;
    QPushButton* m_btnSearch;
    TFrmEcrPrgMnt* m_detail = nullptr;
    bool m_searchItemsBuilt = false;
    bool m_columnsFitted = false;
    bool m_widened = false;
    bool m_keysOrdered = false;
};

// Registers the maintenance forms of this layer by the class names programs give
// ("TFrmEcrPrgMntGrd"). Start-up calls it once, before the register families.
void registerMaintenanceForms();
