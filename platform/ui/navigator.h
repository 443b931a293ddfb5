#pragma once

#include <QWidget>

#include <functional>
#include <map>

class QAbstractButton;
class QDataWidgetMapper;

namespace ui {

class TableModel;

// The row buttons of a table form: first, prior, next, last, insert, delete, post and cancel,
// over a TableModel and the QDataWidgetMapper of the form that shows its current row.
//
// Moving off a row posts what was typed, as the table's own cursor does (a new row nobody typed
// into is dropped, TableModel::leaveRow). Post moves the
// editors' values into the row (the submitter, by default the mapper's submit) and writes it
// inside a transaction; a refused value or a failed write is reported through the Prompter and
// keeps the edit: the row stays pending and the editors keep what was typed.
class Navigator final : public QWidget
{
    Q_OBJECT

public:
    enum class Action { First, Prior, Next, Last, Insert, Delete, Post, Cancel };

    // `mapper` may be nullptr (a grid's navigator).
    Navigator(TableModel* model, QDataWidgetMapper* mapper, QWidget* parent = nullptr);
    ~Navigator() override;

    QAbstractButton* button(Action action) const;
    void setHint(Action action, const QString& hint);
    // Shows only the buttons of `actions` (all by default).
    void setActions(std::initializer_list<Action> actions);

    // How the editors' values reach the model; false when one was refused. A form builder's
    // form passes its own submit().
    void setSubmitter(std::function<bool()> submitter);
    // Asked (Yes/No) before a delete; empty (the default) deletes without asking.
    void setDeleteConfirmation(const QString& text);

    // The buttons' actions; each answers false when it was refused or failed.
    bool first();
    bool prior();
    bool next();
    bool last();
    bool insert();
    bool remove();
    bool post();
    void cancel();

private:
    bool moveTo(int row);
    // Moves the editors' values into the row and leaves it (TableModel::leaveRow); false, and the
    // row stays pending, when a value was refused or the row could not be written.
    bool leave();
    // Both: the editors' values into the row, then `end` on the model.
    bool endRow(void (TableModel::*end)());
    // Runs one step on the model; a database error is shown through the prompter and answers
    // false, the model keeping its pending row.
    bool onModel(const std::function<void()>& step);
    // Puts the form's mapper on the model's current row.
    void followModel();
    void handleCurrentRowChanged(int row);
    void updateButtons();

    TableModel* m_model;
    QDataWidgetMapper* m_mapper;
    std::function<bool()> m_submitter;
    QString m_deleteConfirmation;
    std::map<Action, QAbstractButton*> m_buttons;
};

} // namespace ui
