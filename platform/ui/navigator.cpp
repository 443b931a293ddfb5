/*
 * Lays out a strip of row buttons and turns each click into steps on a TableModel, keeping the
 * form's mapper on the model's current row. A move first ends the current row: the submitter
 * carries the editors' values into the model, the model's own step leaves or posts the row, and
 * then the new row is set. A db::Error in a guarded step is shown and ends the action with false.
 * The model's signals lead back here, moving the mapper and refreshing which buttons are enabled.
 */
#include "platform/ui/navigator.h"

#include "platform/db/errors.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QDataWidgetMapper>
#include <QHBoxLayout>
#include <QToolButton>

namespace ui {

namespace {

struct ButtonText
{
    Navigator::Action action;
    const char* text;
};

// The order here is the order on screen. An action left out would have no entry in m_buttons,
// which button(), setHint() and updateButtons() rely on.
constexpr ButtonText kNavigatorButtons[] = {
    {Navigator::Action::First, "|<"},    {Navigator::Action::Prior, "<"},
    {Navigator::Action::Next, ">"},      {Navigator::Action::Last, ">|"},
    {Navigator::Action::Insert, "+"},    {Navigator::Action::Delete, "-"},
    {Navigator::Action::Post, "\u2714"}, {Navigator::Action::Cancel, "\u2716"},
};

} // namespace

Navigator::Navigator(TableModel* model, QDataWidgetMapper* mapper, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_mapper(mapper)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonText& b : kNavigatorButtons) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(b.text));
        button->setAutoRaise(false);
        layout->addWidget(button);
        m_buttons[b.action] = button;
        const Action action = b.action;
        connect(button, &QToolButton::clicked, this, [this, action] {
            switch (action) {
            case Action::First: first(); break;
            case Action::Prior: prior(); break;
            case Action::Next: next(); break;
            case Action::Last: last(); break;
            case Action::Insert: insert(); break;
            case Action::Delete: remove(); break;
            case Action::Post: post(); break;
            case Action::Cancel: cancel(); break;
            }
        });
    }
    layout->addStretch();
    if (m_mapper) {
        // The verdict comes from the model's takeRefusal(), not from what submit() returns.
        // Without a mapper there is no submitter, and endRow() goes straight to the model.
        m_submitter = [this] {
            m_mapper->submit();
            return !m_model->takeRefusal();
        };
        if (m_mapper->currentIndex() != m_model->currentRow())
            m_mapper->setCurrentIndex(m_model->currentRow());
    }
    connect(m_model, &TableModel::currentRowChanged, this, &Navigator::handleCurrentRowChanged);
    connect(m_model, &TableModel::editingChanged, this, &Navigator::updateButtons);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &Navigator::updateButtons);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &Navigator::updateButtons);
    connect(m_model, &QAbstractItemModel::modelReset, this, &Navigator::updateButtons);
    updateButtons();
}

Navigator::~Navigator() = default;

QAbstractButton* Navigator::button(Action action) const
{
    return m_buttons.at(action);
}

void Navigator::setHint(Action action, const QString& hint)
{
    m_buttons.at(action)->setToolTip(hint);
}

// Only hides or shows: the methods still work when called from code, and updateButtons() goes on
// enabling hidden buttons.
void Navigator::setActions(std::initializer_list<Action> actions)
{
    for (auto& [action, button] : m_buttons)
        button->setVisible(std::find(actions.begin(), actions.end(), action) != actions.end());
}

void Navigator::setSubmitter(std::function<bool()> submitter)
{
    m_submitter = std::move(submitter);
}

void Navigator::setDeleteConfirmation(const QString& text)
{
    m_deleteConfirmation = text;
}

bool Navigator::first()
{
    return moveTo(0);
}

// On row 0 this asks for row -1: moveTo() still ends the current row, then answers false.
bool Navigator::prior()
{
    return moveTo(m_model->currentRow() - 1);
}

bool Navigator::next()
{
    const int row = m_model->currentRow() + 1;
    // With 50 rows loaded and row 49 current, row 50 exists only after a fetch, so it has to come
    // before moveTo() checks the range.
    if (row >= m_model->rowCount() && m_model->canFetchMore({}))
        m_model->fetchMore({});
    return moveTo(row);
}

bool Navigator::last()
{
    // A refused row stops here, before the whole table is read. The row count is the real one only
    // after fetchAll().
    if (!leave())
        return false;
    m_model->fetchAll();
    return moveTo(m_model->rowCount() - 1);
}

bool Navigator::insert()
{
    if (!leave())
        return false;
    if (!onModel([this] { m_model->appendRow(); }))
        return false;
    followModel();
    return true;
}

// Does not run the submitter, so text still in the editors is not written before the row goes.
bool Navigator::remove()
{
    const int row = m_model->currentRow();
    if (row < 0)
        return false;
    if (!m_deleteConfirmation.isEmpty() &&
        prompter().message(MessageKind::Confirmation, m_deleteConfirmation, Button::Yes | Button::No, Button::No) !=
            Button::Yes) {
        return false;
    }
    if (!onModel([this, row] { m_model->deleteRow(row); }))
        return false;
    // Set without comparing row numbers: after a delete the same number can stand for another
    // record, and setCurrentIndex() reloads the editors.
    followModel();
    updateButtons();
    return true;
}

bool Navigator::post()
{
    return endRow(&TableModel::post);
}

bool Navigator::leave()
{
    return endRow(&TableModel::leaveRow);
}

bool Navigator::endRow(void (TableModel::*end)())
{
    // Submitting comes first so that the model's step sees what was typed; with no current row
    // there is nothing to submit into.
    if (m_submitter && m_model->currentRow() >= 0 && !m_submitter())
        return false;
    if (!onModel([this, end] { (m_model->*end)(); }))
        return false;
    // Ending the row can change the current one, as when an untouched new row is dropped.
    if (m_mapper && m_mapper->currentIndex() != m_model->currentRow())
        followModel();
    return true;
}

void Navigator::cancel()
{
    m_model->cancel();
    if (m_mapper) {
        m_mapper->setCurrentIndex(m_model->currentRow());
        // Refills the editors from the model, discarding typed text that had not reached it.
        m_mapper->revert();
    }
}

bool Navigator::moveTo(int row)
{
    if (!leave())
        return false;
    // Checked after leave(), since dropping a new row shrinks the count.
    if (row < 0 || row >= m_model->rowCount())
        return false;
    if (!onModel([this, row] { m_model->setCurrentRow(row); }))
        return false;
    followModel();
    updateButtons();
    return true;
}

bool Navigator::onModel(const std::function<void()>& step)
{
    // Catches db::Error alone; other exceptions pass on to the caller.
    try {
        step();
    } catch (const db::Error& e) {
        prompter().error(e.text());
        return false;
    }
    return true;
}

void Navigator::followModel()
{
    if (m_mapper)
        m_mapper->setCurrentIndex(m_model->currentRow());
}

void Navigator::handleCurrentRowChanged(int row)
{
    // Skipped when the mapper is already there, as setting the index again would reload the
    // editors over typed text.
    if (m_mapper && m_mapper->currentIndex() != row)
        m_mapper->setCurrentIndex(row);
    updateButtons();
}

void Navigator::updateButtons()
{
    const int row = m_model->currentRow();
    // Row 9 of 10 loaded rows is the end only if no more can be fetched. An empty table has row
    // -1, hence the separate row >= 0 tests.
    const bool atEnd = row >= m_model->rowCount() - 1 && !m_model->canFetchMore({});
    const bool editing = m_model->isEditing();
    m_buttons[Action::First]->setEnabled(row > 0);
    m_buttons[Action::Prior]->setEnabled(row > 0);
    m_buttons[Action::Next]->setEnabled(row >= 0 && !atEnd);
    m_buttons[Action::Last]->setEnabled(row >= 0 && !atEnd);
    m_buttons[Action::Delete]->setEnabled(row >= 0);
    m_buttons[Action::Insert]->setEnabled(true);
    // Typing in a form's editors does not reach the model before Post, so Post and Cancel stay
    // on while there is a row to post.
    m_buttons[Action::Post]->setEnabled(row >= 0 || editing);
    m_buttons[Action::Cancel]->setEnabled(row >= 0 || editing);
}

} // namespace ui
