#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QFrame;
class QPushButton;
class tEcrPrg;
namespace db {
class Table;
struct FieldDef;
}
namespace ui {
class TableModel;
struct NumberBounds;
}

// The base of every editor of a register programming table. It binds the form to the program's
// open table (tblToUse) and the model every view of the form shows it through (dtsToUse), fills
// new rows with neutral values, and gives every model form the same OK, Cancel and Print.
//
// A model form adds its controls and two transfers: it loads them from the current row when
// FormActivate runs, and moves them into the row in AcceptRow, where it may refuse the row (its
// own checks). OK accepts and closes; the record editors' Next and Prev accept without closing.
class TFrmEcrPrgMnt : public QDialog
{
    Q_OBJECT

public:
    // CreateForPrg: the form on `Table`, the program's open table. `Source` is the model of
    // another form on the same table (a grid's detail form shares its grid's); nullptr gives
    // the form a model of its own. `Prg` may be nullptr; otherwise it captions the form.
    TFrmEcrPrgMnt(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TFrmEcrPrgMnt() override;

    db::Table& tblToUse() const { return m_table; }
    ui::TableModel* dtsToUse() const { return m_model; }
    tEcrPrg* EcrPrg() const { return m_prg; }

    // Puts the current row into edit state; a table without rows gets a new row instead (with
    // the table's new-row defaults), so what is typed has a row to go to: OK stores it, Cancel
    // drops it. Runs whenever the form is shown; a model form loads its controls from the row
    // after calling it.
    virtual void FormActivate();

    // Accepts the row (AcceptRow), then posts it and closes with OK. False, and the form stays
    // open with what was typed, when the row is refused or cannot be written.
    bool btnOKClick();
    // Drops the pending edit or new row and closes.
    void btnCancelClick();
    // Prints the image of the form, fitted to the page.
    virtual void btnPrintClick();

    // Fills a new row with neutral values by field kind: empty text, False, 1 January 1999,
    // 01:00:00, now (from the clock) for a date and time, four zero bytes, 0 for numbers.
    static void tblToUseNewRecord(db::Table& Table);

    // Posts a pending edit or new row; false when it was refused (the user was told).
    virtual bool PostRow();
    // Ends the pending row before the table is read or replaced as a whole (an export, a listing,
    // an import) or the form closes without OK: written when it holds a change, dropped when it
    // is a new row nobody filled in. False when it was refused (the user was told).
    bool LeaveRow();

    // The form that runs modally (through the form registry) closes after a Next or Prev that
    // accepted the row, as a dialog whose result is set does.
    bool isRunModally() const { return m_runModally; }
    int execModal();

protected:
    // Moves the controls' values into the row; false refuses the row (the model form has told
    // the user why). Nothing to move in the base.
    virtual bool AcceptRow();

    // Runs `import`, a text import of `file` into the table, and lets the program bring the rows
    // to its own form (tEcrPrg::AfterImport): one transaction, so a failure of either leaves the
    // rows as they were. A row the import adds, or whose values (its time stamps aside) it
    // changes, is a change made now: its "DtModified" (and an added row's "DtAdded") becomes the
    // time of the import, so that "Changes Only" sends it; a row left equal keeps its stamps. The
    // user is told which file was read and how many rows it added, changed and left.
    void importRows(const QString& file, const std::function<void()>& import);

    // A button of the form's button panel (a QFrame with a layout), in the panel's order; it
    // never takes Enter from the fields.
    static QPushButton* addPanelButton(QFrame* panel, const QString& name, const QString& text);

    void showEvent(QShowEvent* event) override;
    // Escape and the window's close box cancel, as the Cancel button does.
    void reject() override;

private:
    // Runs `step` on the model; a database error is shown and answers false.
    bool onModel(void (ui::TableModel::*step)());

    tEcrPrg* m_prg;
    db::Table& m_table;
    ui::TableModel* m_model;
    std::function<void(db::Table&)> m_previousNewRecord;
    bool m_ownsNewRecord = false;
    bool m_runModally = false;
};

// The bounds a number field's editor keeps to, in grids and forms alike: the register's range
// and decimals where the program's record bounds the field, else the field kind's. Nothing for a
// field that is no number.
std::optional<ui::NumberBounds> numberBounds(const tEcrPrg* prg, const db::FieldDef& field);

// A maintenance form class as the registry makes it: on `Table` of `Prg`, sharing `Source` when
// given, owned by `AOwner`.
using MaintenanceFormFactory =
    std::function<TFrmEcrPrgMnt*(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)>;

// Registers a maintenance form class by name: a program's Maintain finds it through the form
// registry and shows it modally; a grid finds its detail form here. False when the name is taken.
bool registerMaintenanceForm(const QString& className, MaintenanceFormFactory factory);
bool unregisterMaintenanceForm(const QString& className);
// nullptr when no form of that name is registered (or the name is empty).
const MaintenanceFormFactory* findMaintenanceForm(const QString& className);

template <class Form> bool registerMaintenanceForm(const QString& className)
{
    return registerMaintenanceForm(className, [](QWidget* owner, tEcrPrg* prg, db::Table& table,
                                                 ui::TableModel* source) -> TFrmEcrPrgMnt* {
        return new Form(owner, prg, table, source);
    });
}
