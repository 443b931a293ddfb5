#include "platform/ui/table_grid.h"

#include "platform/db/errors.h"
#include "platform/ui/date_display.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// Row numbers down the side, as wide as the largest one. Qt's header measures the texts of its
// first and last hundred sections again whenever rows arrive; the width of a row number follows
// from the row count alone, so it is measured once for each count of digits. The count is the
// table's, not the rows shown so far: the header is as wide from the start as at the last row,
// and going there moves no column.
class RowNumberHeader final : public QHeaderView
{
public:
    explicit RowNumberHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
    {
        // As the view's own header would be.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        // A new row not yet written is shown beyond the table's count.
        const auto* table = qobject_cast<const TableModel*>(model());
        const qint64 rows = std::max<qint64>({count(), table != nullptr ? table->totalRows() : 0, 1});
        const qsizetype digits = QString::number(rows).size();
        if (digits != m_digits) {
            QStyleOptionHeader option;
            initStyleOption(&option);
            option.text = QString(digits, QLatin1Char('0'));
            option.section = 0;
            QSize size = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
            size.setHeight(defaultSectionSize());
            m_hint = size;
            m_digits = digits;
        }
        return m_hint;
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_digits = -1;
        QHeaderView::changeEvent(event);
    }

private:
    mutable qsizetype m_digits = -1;
    mutable QSize m_hint;
};

// Field titles across the top. Qt's header measures every title again whenever the view lays
// itself out (the form made, shown, hidden), though the view wants only its height and the
// titles stay as they are; they are measured again only when columns come, go, hide or show.
// A title is measured once, too: for the header's height and again for its column's width (a
// form fits each column to its title) it is the same, and so it is in the next grid opened on
// a table with the same fields.
class FieldTitleHeader final : public QHeaderView
{
public:
    explicit FieldTitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // As the view's own header would be.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        const std::pair sections(count(), hiddenSectionCount());
        if (!m_measured || sections != m_sections) {
            m_hint = QHeaderView::sizeHint();
            m_sections = sections;
            m_measured = true;
        }
        return m_hint;
    }

protected:
    // The grid's model gives its columns titles alone (no fonts, icons or sizes of their own):
    // a title's measure holds while the font, the style and the sort indicator's showing do,
    // in every grid.
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        if (m_fontAndStyle.isEmpty())
            m_fontAndStyle = font().key() + QLatin1Char('/') + style()->name();
        const QString title = model()->headerData(logicalIndex, orientation()).toString();
        const TitleKey key{title, m_fontAndStyle, isSortIndicatorShown()};
        QHash<TitleKey, QSize>& titles = measuredTitles();
        auto held = titles.constFind(key);
        if (held == titles.cend())
            held = titles.insert(key, QHeaderView::sectionSizeFromContents(logicalIndex));
        return *held;
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            m_measured = false;
            m_fontAndStyle.clear();
        }
        QHeaderView::changeEvent(event);
    }

private:
    struct TitleKey
    {
        QString title;
        QString fontAndStyle;
        bool sorted = false;

        friend bool operator==(const TitleKey&, const TitleKey&) = default;
        friend size_t qHash(const TitleKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.title, key.fontAndStyle, key.sorted);
        }
    };

    // Shared by the grids of the program (all on the GUI thread).
    static QHash<TitleKey, QSize>& measuredTitles()
    {
        static QHash<TitleKey, QSize> titles;
        return titles;
    }

    mutable bool m_measured = false;
    mutable std::pair<int, int> m_sections;
    mutable QSize m_hint;
    mutable QString m_fontAndStyle; // of the titles' measures; empty until the first
};

// A date, time or moment cell is edited in the user's forms, as the grid shows it.
class CellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* moment = qobject_cast<QDateTimeEdit*>(editor))
            useLocaleForms(*moment);
        return editor;
    }
};

} // namespace

TableGrid::TableGrid(TableModel* model, QWidget* parent)
    : QTableView(parent)
    , m_model(model)
{
    setVerticalHeader(new RowNumberHeader(this));
    setHorizontalHeader(new FieldTitleHeader(this));
    // A column fits the rows the screen shows, not the thousand Qt measures by default: every
    // row measured is a row read from the table, the rows of the first screen are what a column
    // must show whole, and a row scrolled to later has the field's longest text to fit.
    horizontalHeader()->setResizeContentsPrecision(0);
    // Before the model: the rows are made at this height, not made and then resized one by one.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setModel(model);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrows move between cells; Tab goes on to the window's next control (a navigator, the
    // buttons), as from any other control.
    setTabKeyNavigation(false);
    connect(model, &TableModel::currentRowChanged, this, &TableGrid::handleCurrentRowChanged);
    if (model->currentRow() >= 0)
        handleCurrentRowChanged(model->currentRow());
}

void TableGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_following || !current.isValid() || current.row() == m_model->currentRow())
        return;
    try {
        m_model->setCurrentRow(current.row());
    } catch (const db::Error& e) {
        prompter().error(e.text());
        // The row left could not be written: stay on it.
        handleCurrentRowChanged(m_model->currentRow());
    }
}

int TableGrid::firstShownColumn() const
{
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            return column;
    }
    return -1;
}

void TableGrid::takeKeysAtRowStart()
{
    const int column = firstShownColumn();
    const int row = std::max(m_model->currentRow(), 0);
    if (column >= 0 && row < m_model->rowCount()) {
        setCurrentIndex(m_model->index(row, column));
        scrollTo(currentIndex());
    }
    setFocus(Qt::OtherFocusReason);
}

void TableGrid::handleCurrentRowChanged(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The column the user stands in stays; a grid entered afresh starts at the row's first column.
    const int column = currentIndex().isValid() && !isColumnHidden(currentIndex().column())
                           ? currentIndex().column()
                           : std::max(firstShownColumn(), 0);
    m_following = true;
    setCurrentIndex(m_model->index(row, column));
    m_following = false;
}

void TableGrid::fitColumnsToTitles()
{
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column))
            setColumnWidth(column, std::max(columnWidth(column), header->sectionSizeHint(column)));
    }
}

void TableGrid::fitColumnsToContents(const QHash<int, QString>& longest)
{
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        int width =
            std::max({columnWidth(column), header->sectionSizeHint(column), sizeHintForColumn(column)});
        if (const auto text = longest.constFind(column); text != longest.cend())
            width = std::max(width, cellWidth(*text));
        setColumnWidth(column, width);
    }
}

int TableGrid::cellWidth(const QString& text) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    // As the view measures a cell: the grid line beside it takes a pixel of its column.
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width() +
           (showGrid() ? 1 : 0);
}

void TableGrid::commitCellEditor()
{
    if (state() != EditingState)
        return;
    // The grid shows no widgets of its own in cells: the viewport's shown child is the editor.
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

} // namespace ui
