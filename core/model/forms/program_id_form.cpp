/*
 * Shows programs in a grid where only the ID can be edited, and passes a changed ID on at once
 * through the entry's setId. Grid row n stands for entry n of m_programs, so the two must keep the
 * same order. While m_filling is set, the code's own writes to cells are not taken for edits.
 * Closing and done() both go through finish(), which commits an open edit and hands over the IDs
 * of all rows.
 */
#include "core/model/forms/program_id_form.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

// The grid, with the one thing a plain table widget does not offer: ending the edit in progress
// from outside, with or without keeping what was typed.
class TfmEcrPrgOpts::Grid final : public QTableWidget
{
public:
    explicit Grid(QWidget* parent) : QTableWidget(parent)
    {
        auto* delegate = new Delegate(this);
        setItemDelegate(delegate);
        m_delegate = delegate;
    }

    // With keep, the typed text goes into the cell first, which raises itemChanged; without it the
    // text is dropped. The state is checked as well as the pointer, because a closed editor may
    // live on for a moment before it is deleted.
    void endEdit(bool keep)
    {
        QWidget* editor = m_delegate->editor;
        if (!editor || state() != QAbstractItemView::EditingState)
            return;
        if (keep)
            commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    struct Delegate final : QStyledItemDelegate
    {
        using QStyledItemDelegate::QStyledItemDelegate;
        // Remembers the editor for endEdit. The member is mutable because this override is const,
        // and a QPointer because the view deletes the editor by itself.
        QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
        {
            QWidget* created = QStyledItemDelegate::createEditor(parent, option, index);
            if (auto* line = qobject_cast<QLineEdit*>(created))
                line->setMaxLength(kMaxIdLength);
            editor = created;
            return created;
        }
        mutable QPointer<QWidget> editor;
    };

    Delegate* m_delegate;
};

TfmEcrPrgOpts::TfmEcrPrgOpts(std::vector<ProgramIdEntry> programs, QString defaultId, QWidget* parent)
    : QDialog(parent)
    , m_programs(std::move(programs))
    , m_defaultId(std::move(defaultId))
    , m_grid(new Grid(this))
    , m_setAll(new QPushButton(QStringLiteral("&Set All Program ID's to Default"), this))
    , m_exit(new QPushButton(QStringLiteral("E&xit"), this))
{
    // Entries past the limit are dropped here, so they are neither shown nor given an ID later.
    if (m_programs.size() > size_t(kMaxRows))
        m_programs.resize(size_t(kMaxRows));
    setWindowTitle(QStringLiteral("Edit Ecr - Program ID's"));
    m_grid->setObjectName(QStringLiteral("OvcTable1"));
    m_setAll->setObjectName(QStringLiteral("btnSetPrgId"));
    m_exit->setObjectName(QStringLiteral("btnExit"));
    m_setAll->setAutoDefault(false);
    // Taking the focus would end a cell edit by keeping it, and this button drops it.
    m_setAll->setFocusPolicy(Qt::NoFocus);
    m_exit->setAutoDefault(false);

    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Program Name"), QStringLiteral("Program ID"),
                                       QStringLiteral("Last Sent"), QStringLiteral("Last Saved")});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_setAll);
    buttons->addStretch();
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(720, 420);

    connect(m_grid, &QTableWidget::itemChanged, this, &TfmEcrPrgOpts::handleItemChanged);
    connect(m_setAll, &QPushButton::clicked, this, &TfmEcrPrgOpts::handleSetAllClicked);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::close);
    fill();
}

TfmEcrPrgOpts::~TfmEcrPrgOpts() = default;

// The locale is fixed, so the text does not follow the user's regional settings. The hour is on
// the 12-hour clock: 14:05 comes out as "02:05 PM".
QString TfmEcrPrgOpts::formatMoment(const QDateTime& moment)
{
    if (!moment.isValid())
        return QStringLiteral("Never");
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(moment, QStringLiteral("dddd, MMMM d, yyyy, hh:mm AP"));
}

QTableWidget* TfmEcrPrgOpts::grid() const
{
    return m_grid;
}

QString TfmEcrPrgOpts::rowId(int row) const
{
    const QTableWidgetItem* item = m_grid->item(row, IdColumn);
    return item ? item->text() : QString();
}

void TfmEcrPrgOpts::showEvent(QShowEvent* event)
{
    fill();
    QDialog::showEvent(event);
}

// Rebuilds the rows from the entries. An empty ID is shown as the default while the entry itself
// stays empty; finish() then reads the cell, so closing stores the default even if nothing was
// typed.
void TfmEcrPrgOpts::fill()
{
    m_filling = true;
    m_grid->setRowCount(int(m_programs.size()));
    for (int row = 0; row < int(m_programs.size()); ++row) {
        const ProgramIdEntry& program = m_programs[size_t(row)];
        auto readOnly = [](const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        m_grid->setItem(row, NameColumn, readOnly(program.name));
        m_grid->setItem(row, IdColumn, new QTableWidgetItem(program.id.isEmpty() ? m_defaultId : program.id));
        m_grid->setItem(row, LastSentColumn, readOnly(formatMoment(program.lastSent)));
        m_grid->setItem(row, LastSavedColumn, readOnly(formatMoment(program.lastSaved)));
    }
    m_filling = false;
}

void TfmEcrPrgOpts::handleItemChanged(QTableWidgetItem* item)
{
    if (m_filling || item->column() != IdColumn || item->row() >= int(m_programs.size()))
        return;
    ProgramIdEntry& program = m_programs[size_t(item->row())];
    program.id = item->text().left(kMaxIdLength);
    if (program.setId)
        program.setId(program.id);
}

void TfmEcrPrgOpts::handleSetAllClicked()
{
    // The open edit is dropped before the loop; left open, its text could be committed later over
    // the default.
    m_grid->endEdit(false);
    m_filling = true;
    for (int row = 0; row < int(m_programs.size()); ++row) {
        ProgramIdEntry& program = m_programs[size_t(row)];
        program.id = m_defaultId;
        m_grid->item(row, IdColumn)->setText(m_defaultId);
        // Called here directly, because handleItemChanged returns early while m_filling is set.
        if (program.setId)
            program.setId(m_defaultId);
    }
    m_filling = false;
    m_grid->viewport()->update();
}

void TfmEcrPrgOpts::finish()
{
    // Closing can lead to done() as well, since QDialog may reject itself on a close event; the
    // flag keeps the IDs from being handed over twice.
    if (m_finished)
        return;
    m_finished = true;
    // Must come before the loop: rowId reads the cell, which does not hold the typed text until
    // the edit is committed.
    m_grid->endEdit(true);
    for (int row = 0; row < int(m_programs.size()); ++row) {
        ProgramIdEntry& program = m_programs[size_t(row)];
        program.id = rowId(row);
        if (program.setId)
            program.setId(program.id);
    }
}

void TfmEcrPrgOpts::closeEvent(QCloseEvent* event)
{
    // Runs before the base class handles the event, while the grid and its editor are still up.
    finish();
    QDialog::closeEvent(event);
}

void TfmEcrPrgOpts::done(int result)
{
    // Escape ends the dialog without a close event; the rows are kept all the same.
    finish();
    QDialog::done(result);
}
