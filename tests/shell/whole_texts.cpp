#include "tests/shell/whole_texts.h"

#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "platform/ui/delegates.h"
#include "platform/ui/table_model.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace shelltest {
namespace {

void expectWhole(const std::string& where, const char* what, const QString& text, int needed, int has)
{
    EXPECT_LE(needed, has) << where << ": the " << what << " \"" << text.toStdString()
                           << "\" is cut (it needs " << needed << " pixels, it has " << has << ")";
}

// The width of `inner` (in the widget's own coordinates) left to see once each ancestor up to the
// window has hidden what lies past its left or right edge: a strip that scrolls sideways shows
// only part of a button. What lies below a scroll area's edge is not cut: the user scrolls to it
// as to the next line of a page.
int shownWidth(const QWidget& widget, const QRect& inner)
{
    const QWidget* window = widget.window();
    int left = widget.mapTo(window, inner.topLeft()).x();
    int right = left + inner.width();
    for (const QWidget* ancestor = widget.parentWidget(); ancestor != nullptr && ancestor != window;
         ancestor = ancestor->parentWidget()) {
        const int x = ancestor->mapTo(window, QPoint(0, 0)).x();
        left = std::max(left, x);
        right = std::min(right, x + ancestor->width());
    }
    left = std::max(left, 0);
    right = std::min(right, window->width());
    return std::max(0, right - left);
}

// A cell editor, or a widget a view shows in a cell, is the view's to judge.
bool insideCells(const QWidget& widget, const QWidget& root)
{
    for (const QWidget* w = &widget; w != nullptr && w != &root; w = w->parentWidget()) {
        const auto* view = qobject_cast<const QAbstractItemView*>(w->parentWidget());
        if (view != nullptr && view->viewport() == w)
            return true;
    }
    return false;
}

void checkLabel(const QLabel& label, const std::string& where)
{
    const QString text = label.text();
    if (text.trimmed().isEmpty())
        return;
    const QFontMetrics metrics(label.font());
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                     -label.margin() - std::max(indent, 0), -label.margin());
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (label.wordWrap()) {
        // A wrapped text is cut when its lines need more height than the label has.
        const int height = label.heightForWidth(label.width());
        EXPECT_LE(height, label.height())
            << where << ": the label \"" << text.toStdString() << "\" is cut (its lines need " << height
            << " pixels, it has " << label.height() << ")";
        expectWhole(where, "label", text, room.width(), shownWidth(label, room));
        return;
    }
    int needed = 0;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        needed = int(std::ceil(document.idealWidth()));
    } else {
        const int flags = label.buddy() != nullptr ? Qt::TextShowMnemonic : 0;
        needed = metrics.size(flags, text).width();
    }
    expectWhole(where, "label", text, needed, shownWidth(label, room));
}

void checkButton(const QAbstractButton& button, const std::string& where)
{
    const QString text = button.text();
    if (text.trimmed().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    const char* what = "button";
    if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
        contents = QStyle::SE_CheckBoxContents;
        what = "check box";
    } else if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
        contents = QStyle::SE_RadioButtonContents;
        what = "radio button";
    }
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    int needed = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, text).width();
    if (!option.icon.isNull())
        needed += option.iconSize.width() + 4;
    expectWhole(where, what, text, needed, shownWidth(button, room));
}

void checkGroupBox(const QGroupBox& box, const std::string& where)
{
    const QString title = box.title();
    if (title.trimmed().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = title;
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box.isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect label =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    const QRect room(label.left(), label.top(), box.width() - label.left(), label.height());
    expectWhole(where, "box title", title, QFontMetrics(box.font()).size(Qt::TextShowMnemonic, title).width(),
                shownWidth(box, room));
}

// A list that drops down shows the item chosen in its field: each item, once chosen, must show
// whole there. A list the user types into scrolls its text instead.
void checkComboBox(const QComboBox& combo, const std::string& where)
{
    if (combo.isEditable() || combo.count() == 0)
        return;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.frame = combo.hasFrame();
    option.currentText = combo.currentText();
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    const QFontMetrics metrics(combo.font());
    int widest = 0;
    QString widestText;
    for (int item = 0; item < combo.count(); ++item) {
        int needed = metrics.horizontalAdvance(combo.itemText(item));
        if (!combo.itemIcon(item).isNull())
            needed += combo.iconSize().width() + 4;
        if (needed > widest) {
            widest = needed;
            widestText = combo.itemText(item);
        }
    }
    expectWhole(where, "list item", widestText, widest, shownWidth(combo, field));
}

// The width a grid cell needs for `text`, as the grid's delegates measure a cell of text.
int cellWidth(const QAbstractItemView& view, const QString& text)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}

// Whether a column of a table's grid takes any number its field's kind holds (fifteen digits of
// money): no register gives the field a range, and no row holds such a number.
bool boundedByKindAlone(const QTableView& view, int column, const ui::NumberBounds& bounds)
{
    const auto* model = qobject_cast<const ui::TableModel*>(view.model());
    if (model == nullptr)
        return false;
    const std::vector<db::FieldDef>& fields = model->table().def().fields;
    if (column >= int(fields.size()))
        return false;
    const std::optional<ui::NumberBounds> kind = ui::fieldKindBounds(fields[size_t(column)]);
    return kind.has_value() && kind->low == bounds.low && kind->high == bounds.high;
}

// A column narrower than its title cuts the title. The last column of a header that stretches
// it takes what room is left, whatever its title.
void checkTitles(const QHeaderView& header, const std::string& where)
{
    int last = -1;
    for (int visual = header.count() - 1; visual >= 0 && last < 0; --visual) {
        if (!header.isSectionHidden(header.logicalIndex(visual)))
            last = header.logicalIndex(visual);
    }
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || (header.stretchLastSection() && section == last))
            continue;
        expectWhole(where, "column title", header.model()->headerData(section, Qt::Horizontal).toString(),
                    header.sectionSizeHint(section), header.sectionSize(section));
    }
}

// The cells of the rows the grid shows, and for a column of numbers within bounds the longest
// number it takes, whatever the rows hold now: a code of thirteen digits must show whole.
void checkCells(const QTableView& view, const std::string& where)
{
    const QAbstractItemModel* model = view.model();
    const int rows = model->rowCount();
    if (model->columnCount() == 0)
        return;
    int first = std::max(view.rowAt(0), 0);
    int last = view.rowAt(view.viewport()->height() - 1);
    if (last < 0)
        last = rows - 1;
    const int grid = view.showGrid() ? 1 : 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (view.isColumnHidden(column))
            continue;
        const int room = view.columnWidth(column) - grid;
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (const auto* number =
                qobject_cast<const ui::BoundedNumberDelegate*>(view.itemDelegateForColumn(column));
            number != nullptr && !boundedByKindAlone(view, column, number->bounds())) {
            const QString low = number->bounds().low.toString();
            const QString high = number->bounds().high.toString();
            const QString longest = low.size() > high.size() ? low : high;
            expectWhole(where + " > column \"" + title.toStdString() + "\"", "longest number", longest,
                        cellWidth(view, longest), room);
        }
        for (int row = first; row <= last && row < rows; ++row) {
            if (view.isRowHidden(row))
                continue;
            const QModelIndex cell = model->index(row, column);
            const int needed = view.sizeHintForIndex(cell).width();
            if (needed > room) {
                expectWhole(where + " > column \"" + title.toStdString() + "\"", "cell",
                            cell.data().toString(), needed, room);
                break;
            }
        }
    }
}

// A list narrower than its longest entry cuts it ("Direct to COM3  (/dev/ttyUSB0)").
void checkEntries(const QListView& list, const std::string& where)
{
    if (list.viewMode() != QListView::ListMode || list.model() == nullptr || list.model()->rowCount() == 0)
        return;
    EXPECT_LE(list.sizeHintForColumn(0), list.viewport()->width())
        << where << ": the list " << list.objectName().toStdString() << " cuts its entries";
}

// Every text shown under `root` (the shown page of each tab widget).
void checkShown(const QWidget& root, const std::string& where)
{
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible() || insideCells(*widget, root))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(*label, where);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
                 button != nullptr && (qobject_cast<const QPushButton*>(widget) != nullptr ||
                                       qobject_cast<const QCheckBox*>(widget) != nullptr ||
                                       qobject_cast<const QRadioButton*>(widget) != nullptr))
            checkButton(*button, where);
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            checkGroupBox(*box, where);
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            checkComboBox(*combo, where);
        else if (const auto* header = qobject_cast<const QHeaderView*>(widget);
                 header != nullptr && header->orientation() == Qt::Horizontal && header->model() != nullptr)
            checkTitles(*header, where);
        else if (const auto* grid = qobject_cast<const QTableView*>(widget);
                 grid != nullptr && grid->model() != nullptr)
            checkCells(*grid, where);
        else if (const auto* list = qobject_cast<const QListView*>(widget))
            checkEntries(*list, where);
    }
}

} // namespace

void checkTextsWhole(QWidget& window, const std::string& where)
{
    checkShown(window, where);
    // The other pages of each tab widget, each as the user who chooses its tab sees it.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            checkShown(*tabs->widget(page), where + " > page \"" + tabs->tabText(page).toStdString() + "\"");
        }
        tabs->setCurrentIndex(shown);
    }
}

} // namespace shelltest
