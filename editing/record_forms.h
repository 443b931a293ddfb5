#pragma once

#include "editing/program_form.h"
#include "platform/ui/form_builder.h"

#include <vector>

class QAction;
class QFrame;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The editor of a program that is one record or a short fixed set of them: OK, Cancel, Print,
// Help, Export and Import in a button bar, with their Ctrl shortcuts. A model form gives its
// editors as field descriptors (setFields) and may add its own checks (CheckRow); it can also
// put bespoke controls into body() and override the row transfers itself.
class TFrmEcrPrgMntCtrl : public TFrmEcrPrgMnt
{
    Q_OBJECT

public:
    TFrmEcrPrgMntCtrl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TFrmEcrPrgMntCtrl() override;

    QFrame* PnlCtrl() const { return m_pnlCtrl; }
    QPushButton* btnOK() const { return m_btnOK; }
    QPushButton* btnCancel() const { return m_btnCancel; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnHelp() const { return m_btnHelp; }
    QPushButton* btnExport() const { return m_btnExport; }
    QPushButton* btnImport() const { return m_btnImport; }
    // The items of the hidden shortcut menu by name ("OK1", "Export1", "Next1"...); nullptr
    // when the form has none of that name.
    QAction* shortcut(const QString& name) const;

    // The area above the button bar that holds the form's controls.
    QVBoxLayout* body() const { return m_body; }
    // Lays out the form's editors, one per descriptor, over the current row. Editors too many
    // for a 1024x768 screen scroll inside the form.
    void setFields(std::vector<ui::FieldDescriptor> fields);
    ui::Form* fieldForm() const { return m_form; }

    void FormActivate() override;

    void btnHelpClick();
    // Writes the table to "Program Exports" as "<table>.txt" and says where.
    void btnExportClick();
    // Reads the table back from its text file; "Error opening import file." when that fails.
    void btnImportClick();

protected:
    // Puts the keys into the first field the user can change, so that what a keyboard user types
    // first goes there (the button bar comes first in the window's key order).
    void showEvent(QShowEvent* event) override;
    // Moves the editors' values into the row, then runs CheckRow.
    bool AcceptRow() override;
    // The model form's own checks of the row its editors have filled; true in the base.
    virtual bool CheckRow();
    // Adds an item to the hidden shortcut menu.
    QAction* addShortcut(const QString& name, const QString& text, const QKeySequence& keys,
                         const std::function<void()>& action);

private:
    // The first editor of the descriptors, or of the form's own controls, that the user can
    // change; nullptr when there is none.
    QWidget* firstEditableField() const;

    QFrame* m_pnlCtrl;
    QVBoxLayout* m_body;
    QPushButton* m_btnOK;
    QPushButton* m_btnCancel;
    QPushButton* m_btnPrint;
    QPushButton* m_btnHelp;
    QPushButton* m_btnExport;
    QPushButton* m_btnImport;
    ui::Form* m_form = nullptr;
    QWidget* m_formArea = nullptr; // the form, or the scroll area holding it
};

// The base of the detail forms a grid opens on its current row: no Export or Import, Next and
// Prev as two small arrow buttons at the form's top right (Prev left of Next), and shortcuts to
// move, save, cancel and delete. Closing hides the form; the grid that made it frees it.
class TFrmEcrPrgMntCtrlDtl : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    TFrmEcrPrgMntCtrlDtl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TFrmEcrPrgMntCtrlDtl() override;

    QToolButton* btnNext() const { return m_btnNext; }
    QToolButton* btnPrev() const { return m_btnPrev; }

    void FormActivate() override;

    // Accepts the row without closing; when the model form accepted it, posts it, moves to the
    // next (previous) row, puts it into edit state and loads the form again. A form run modally
    // then closes with OK.
    virtual void NextButtonClick();
    virtual void PrevButtonClick();
    void FirstClick();
    void LastClick();
    void SaveClick();
    void CancelClick();
    void DeleteClick();

private:
    void moveBy(int step);
    void afterMove();

    QToolButton* m_btnNext;
    QToolButton* m_btnPrev;
};
