/*
 * Edits one tax table: a type, a few amounts and a grid of break points whose fields show or hide
 * with the type. The break points live in m_breaks as whole cents, and the grid cells are just
 * their text. FormActivate loads them, and an edit travels from the cell editor through
 * BreakDelegate to grdBreaksSetEditText, where refusalOf judges it before it is stored. An edit
 * not ended with Enter stays pending until a click finishes it. AcceptRow finishes such an edit
 * too and then writes the type and all break points to the model.
 */
#include "models/sharp750/tax_table_form.h"

#include "core/model/tecr_fnct.h"
#include "models/sharp750/table_forms.h"
#include "platform/base/decimal.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// Holds calculated amounts that the user cannot edit. Only the break column takes input.
constexpr int kTaxColumn = 0;
constexpr int kBreakColumn = 1;

const QString kFirstTooLarge = QStringLiteral("Amount must be smaller than the next amount.");
// Used for the last row and for a row followed by a zero amount, where there is no upper neighbour
// to compare with.
const QString kLastNotAbove = QStringLiteral(
    "Amount must be greater than the previous amount.  There can not be 0's between break points.");
const QString kNotBetween = QStringLiteral("Amount must be greater than the previous amount and less than the next "
                                           "amount.  There can not be 0's between break points.");

// With a point as decimal separator "1.25" gives 125. Text that is no number, or that cannot be
// brought to two decimals, gives no value, which callers must keep apart from a real 0.
std::optional<qint64> centsOfText(const QString& text)
{
    const std::optional<base::Decimal> value = base::Decimal::parse(text.trimmed(), base::localeProfile().decimalSeparator(),
                                                                    base::localeProfile().thousandSeparator());
    if (!value)
        return std::nullopt;
    const std::optional<base::Decimal> cents = value->rescale(2);
    if (!cents)
        return std::nullopt;
    return cents->units();
}

// Stored amounts are doubles, so they are turned into whole cents before anything is compared. An
// empty field counts as 0, and so does a value that cannot be converted.
qint64 centsOfValue(const QVariant& value)
{
    const std::optional<base::Decimal> d = base::Decimal::fromDouble(value.toDouble(), 2);
    return d ? d->units() : 0;
}

// The widest step from one break point to the next that the register's group holds.
qint64 widestStep(int type)
{
    // In cents: 0.99 for the small steps and 99.99 otherwise.
    return type == TfrmEcrPrgSharp600TaxTable::SmallSteps ? 99 : 9999;
}

} // namespace

// The grid, able to hand an open cell editor's text on when the form finishes the edit itself.
class TfrmEcrPrgSharp600TaxTable::BreakGrid final : public QTableWidget
{
public:
    explicit BreakGrid(QWidget* parent) : QTableWidget(parent) {}

    // Sends the open editor's text down the same path as a normal commit: commitData calls the
    // delegate's setModelData, which calls the form.
    void commitOpenEditor()
    {
        if (state() != EditingState)
            return;
        // Cell editors are direct children of the viewport. Hidden children are passed over.
        for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!editor->isVisible())
                continue;
            // The text must be committed before the editor is closed, or the typed amount would be
            // lost.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            return;
        }
    }
};

// The cell editor's keys go through the form's key rule, and its text to the form's cell edit
// instead of straight into the cell.
class TfrmEcrPrgSharp600TaxTable::BreakDelegate final : public QStyledItemDelegate
{
public:
    // The form is the delegate's parent and so outlives the use of the reference held here.
    explicit BreakDelegate(TfrmEcrPrgSharp600TaxTable& form) : QStyledItemDelegate(&form), m_form(form) {}

    // The model argument is left unused, so the text reaches the cell only through the form's
    // checks. The form counts rows from 1, hence the added 1.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            m_form.grdBreaksSetEditText(index.column(), index.row() + 1, line->text());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* line = qobject_cast<QLineEdit*>(watched);
        if (line != nullptr && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Clears the pending mark before the base class commits the editor, so the amount
                // is checked at once.
                m_form.grdBreaksKeyPress(QLatin1Char('\r'));
            } else if (key->text().size() == 1) {
                const QChar typed = key->text().front();
                const QChar entered = m_form.grdBreaksKeyPress(typed);
                if (entered != typed) {
                    // The replacement is inserted by hand and the key press is swallowed. Typing
                    // "x" therefore enters "0" and not both characters.
                    line->insert(QString(entered));
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    TfrmEcrPrgSharp600TaxTable& m_form;
};

TfrmEcrPrgSharp600TaxTable::TfrmEcrPrgSharp600TaxTable(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TfrmEcrPrgSharp600TaxTable(AOwner, Prg, Table, Source, &sharp::tax::BreakPointName, false)
{
}

// `pointName` turns a number into the table's field name, which lets families with other names
// share the form. `breakPointEdit` adds an editor for a single "Break Point" field, and
// `allSmallSteps` also shows the last break point in the small-step grid.
TfrmEcrPrgSharp600TaxTable::TfrmEcrPrgSharp600TaxTable(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source, sharp::tax::PointName pointName,
                                                       bool breakPointEdit, bool allSmallSteps)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
    , m_pointName(pointName)
    , m_breakPointEdit(breakPointEdit)
    , m_allSmallSteps(allSmallSteps)
    , m_cbxType(new ui::IndexCombo(this))
    , m_grid(new BreakGrid(this))
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Tax Table"));
    m_cbxType->setObjectName(QStringLiteral("cbxType"));
    // The order matters, because AcceptRow stores the index as the type. Moving an item would
    // change the meaning of tables already stored.
    m_cbxType->setChoices({QStringLiteral("Inhibit"), QStringLiteral("% Rate"), QStringLiteral("< $1 Between Breaks"),
                           QStringLiteral("> $1 Between Breaks")});
    auto* typeRow = new QFormLayout;
    typeRow->addRow(QStringLiteral("Type"), m_cbxType);
    body()->addLayout(typeRow);
    std::vector<sharp::LabelledField> fields{{QStringLiteral("Rate"), QStringLiteral("Rate")},
                                                {QStringLiteral("Cycle"), QStringLiteral("Cycle")},
                                                {QStringLiteral("Lower Limit"), QStringLiteral("Lower Limit")},
                                                {QStringLiteral("Inital Tax"), QStringLiteral("Initial Tax")}};
    if (m_breakPointEdit)
        fields.push_back({QStringLiteral("Break Point"), QStringLiteral("Break Point")});
    // lineEditor finds its editors by field, so this must run before any use of it below.
    setFields(sharp::editorsFor<tEcrPrgSharp750>(*this, fields));
    if (m_breakPointEdit)
        lineEditor("Break Point")->setObjectName(QStringLiteral("edtBreakPoint"));
    m_grid->setObjectName(QStringLiteral("grdBreaks"));
    m_grid->setColumnCount(2);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Tax"), QStringLiteral("Break")});
    m_grid->verticalHeader()->hide();
    m_grid->setItemDelegateForColumn(kBreakColumn, new BreakDelegate(*this));
    body()->addWidget(m_grid, 1);

    connect(m_cbxType, &QComboBox::currentIndexChanged, this, [this] { cbxTypeChange(); });
    // The tax column follows while the user is still typing the initial tax.
    connect(edtInitTax(), &QLineEdit::textChanged, this, [this] { fillTaxColumn(); });
    connect(m_grid, &QTableWidget::cellClicked, this, [this] { grdBreaksClick(); });
    // A click on the type or on an edit finishes a pending amount first.
    m_cbxType->installEventFilter(this);
    for (QLineEdit* edit : {edtRate(), edtCycle(), edtLower(), edtInitTax()})
        edit->installEventFilter(this);
    if (m_breakPointEdit)
        lineEditor("Break Point")->installEventFilter(this);
    resize(420, 600);
}

TfrmEcrPrgSharp600TaxTable::~TfrmEcrPrgSharp600TaxTable() = default;

QLineEdit* TfrmEcrPrgSharp600TaxTable::lineEditor(const char* field) const
{
    // The cast relies on the field having a line edit. "Break Point" may be asked for only when
    // m_breakPointEdit is set, as no editor is made for it otherwise.
    return static_cast<QLineEdit*>(fieldForm()->editor(dtsToUse()->column(QString::fromLatin1(field))));
}

QLineEdit* TfrmEcrPrgSharp600TaxTable::edtRate() const
{
    return lineEditor("Rate");
}
QLineEdit* TfrmEcrPrgSharp600TaxTable::edtCycle() const
{
    return lineEditor("Cycle");
}
QLineEdit* TfrmEcrPrgSharp600TaxTable::edtLower() const
{
    return lineEditor("Lower Limit");
}
QLineEdit* TfrmEcrPrgSharp600TaxTable::edtInitTax() const
{
    return lineEditor("Initial Tax");
}
QComboBox* TfrmEcrPrgSharp600TaxTable::cbxType() const
{
    return m_cbxType;
}
QTableWidget* TfrmEcrPrgSharp600TaxTable::grdBreaks() const
{
    return m_grid;
}

// Finishes a pending amount before the clicked widget sees the press. The event is then passed on,
// so the click still has its normal effect.
bool TfrmEcrPrgSharp600TaxTable::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        grdBreaksClick();
    return TFrmEcrPrgMntCtrlDtl::eventFilter(watched, event);
}

void TfrmEcrPrgSharp600TaxTable::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    // An edit left pending on the row shown before must not be applied to the new one.
    m_pending = false;
    m_lastColumn = m_lastRow = -1;
    // Every break point is loaded, the last included, so that accepting the row keeps it.
    for (int n = 1; n <= kBreakPoints; ++n)
        m_breaks[std::size_t(n)] = centsOfValue(tblToUse().value(m_pointName(n)));
    // A type the list does not offer shows as an item of its own.
    m_cbxType->setStoredValue(tblToUse().value(QStringLiteral("Type")));
    // Called directly because the combo sends no change signal when the new row has the same type,
    // and the cells would then keep the old row's amounts.
    cbxTypeChange();
}

void TfrmEcrPrgSharp600TaxTable::setFieldsVisible(bool rate, bool lower, bool cycle, bool initialTax, bool grid)
{
    QFormLayout* layout = fieldForm()->formLayout();
    layout->setRowVisible(edtRate(), rate);
    layout->setRowVisible(edtLower(), lower);
    layout->setRowVisible(edtCycle(), cycle);
    layout->setRowVisible(edtInitTax(), initialTax);
    // The table's own break point goes with the break grid.
    if (m_breakPointEdit)
        layout->setRowVisible(lineEditor("Break Point"), grid);
    m_grid->setVisible(grid);
}

int TfrmEcrPrgSharp600TaxTable::dataRows() const
{
    return m_grid->rowCount();
}

void TfrmEcrPrgSharp600TaxTable::cbxTypeChange()
{
    const int type = m_cbxType->currentIndex();
    // Rate shows the rate and the lower limit, while Inhibit or no choice shows nothing. The grid
    // is hidden but m_breaks is left alone, so switching back to a step type brings the amounts
    // back.
    if (type != SmallSteps && type != LargeSteps) {
        setFieldsVisible(type == Rate, type == Rate, false, false, false);
        return;
    }
    setFieldsVisible(true, true, true, true, true);
    // Large steps show 36 break points. Small steps show all but the last, or all of them when
    // m_allSmallSteps is set.
    const int rows = type == SmallSteps ? (m_allSmallSteps ? kBreakPoints : kBreakPoints - 1) : 36;
    m_grid->setRowCount(rows);
    for (int r = 1; r <= rows; ++r) {
        auto* tax = new QTableWidgetItem;
        tax->setFlags(tax->flags() & ~Qt::ItemIsEditable);
        // The table widget owns its items and deletes the one it replaces, so rebuilding the rows
        // does not leak.
        m_grid->setItem(r - 1, kTaxColumn, tax);
        m_grid->setItem(r - 1, kBreakColumn, new QTableWidgetItem(amountText(m_breaks[std::size_t(r)])));
    }
    fillTaxColumn();
}

qint64 TfrmEcrPrgSharp600TaxTable::initialTaxCents() const
{
    // The text in the editor goes first, since it may not have reached the table yet. While it
    // cannot be read as an amount, the stored value stands in.
    return centsOfText(edtInitTax()->text()).value_or(centsOfValue(tblToUse().value(QStringLiteral("Initial Tax"))));
}

qint64 TfrmEcrPrgSharp600TaxTable::lowerLimitCents() const
{
    return centsOfText(edtLower()->text()).value_or(centsOfValue(tblToUse().value(QStringLiteral("Lower Limit"))));
}

void TfrmEcrPrgSharp600TaxTable::fillTaxColumn()
{
    const qint64 initial = initialTaxCents();
    // Each row adds one cent to the initial tax: with 0.05, row 1 shows 0.06 and row 2 shows 0.07.
    for (int r = 1; r <= dataRows(); ++r)
        setCell(kTaxColumn, r, amountText(initial + r));
}

QString TfrmEcrPrgSharp600TaxTable::amountText(qint64 cents) const
{
    // With "$" and a decimal point, 125 becomes "$1.25". refusalOf compares cell text with the
    // text of 0, so break cells should get their amounts through this function.
    return base::localeProfile().currencySymbol() +
           base::Decimal(cents, 2).toString(base::localeProfile().decimalSeparator());
}

void TfrmEcrPrgSharp600TaxTable::setCell(int column, int row, const QString& text)
{
    // Rows count from 1 here and from 0 in the widget. A cell without an item is skipped.
    if (QTableWidgetItem* item = m_grid->item(row - 1, column))
        item->setText(text);
}

QString TfrmEcrPrgSharp600TaxTable::cellText(int column, int row) const
{
    const QTableWidgetItem* item = m_grid->item(row - 1, column);
    return item != nullptr ? item->text() : QString();
}

// Returns the character to enter. Digits, the point and control characters pass unchanged and
// anything else becomes 0. Each key but Enter marks the edit as pending.
QChar TfrmEcrPrgSharp600TaxTable::grdBreaksKeyPress(QChar key)
{
    if (key == QLatin1Char('\r')) {
        m_pending = false;
        return key;
    }
    m_pending = true;
    if (key.isDigit() || key == QLatin1Char('.') || key.unicode() < 32)
        return key;
    return QLatin1Char('0');
}

// Works in two steps. While the edit is pending, committing the editor just puts its text in the
// cell and notes the place. The mark is then cleared and the same text is sent again, this time to
// be checked and stored.
void TfrmEcrPrgSharp600TaxTable::grdBreaksClick()
{
    m_grid->commitOpenEditor();
    if (!m_pending)
        return;
    m_pending = false;
    // A row of -1 means that no cell has been edited since the form was activated.
    if (m_lastRow > 0)
        grdBreaksSetEditText(m_lastColumn, m_lastRow, cellText(m_lastColumn, m_lastRow));
}

// Returns the message for an amount that cannot stand in this row, or an empty string when it can.
// The order against the neighbours is checked first, then the width of the steps.
QString TfrmEcrPrgSharp600TaxTable::refusalOf(int row, qint64 cents) const
{
    // A neighbour outside the table reads as 0, the same as one that is not set.
    const auto w = [this](int n) { return n >= 1 && n <= kBreakPoints ? m_breaks[std::size_t(n)] : 0; };
    const int last = dataRows();
    if (row == 1) {
        if (!(cents < w(2) || w(2) <= 0))
            return kFirstTooLarge;
    } else if (row == last || cellText(kBreakColumn, row + 1) == amountText(0)) {
        // After 1.00 an amount of 0.90 is refused, but 0 is accepted and clears the row. If the
        // amount before is 0, nothing may be entered, as that would leave a gap.
        if (w(row - 1) == 0 || (cents <= w(row - 1) && cents > 0))
            return kLastNotAbove;
    } else if (cents <= w(row - 1) || w(row - 1) == 0 || (cents >= w(row + 1) && w(row + 1) > 0)) {
        // Between 1.00 and 3.00 only 1.01 to 2.99 pass. 0 fails as well, so a middle amount cannot
        // be cleared while the next one is set.
        return kNotBetween;
    }
    if (cents == 0)
        return {};
    // The register holds each step from the amount before in one group of the type's width:
    // a wider step is refused, not cut to its low digits.
    const qint64 widest = widestStep(m_cbxType->currentIndex());
    // The first step is counted from the lower limit, as there is no break point before it.
    const qint64 before = row == 1 ? lowerLimitCents() : w(row - 1);
    // With small steps and 1.00 before, 1.99 passes with a step of 99 and 2.00 is refused with
    // 100. The exception is built for its message and is not thrown.
    if (cents - before < 0 || cents - before > widest)
        return QString::fromUtf8(EValueOutOfRange(cents - before, 0, widest, m_pointName(row), 2).what());
    // A new amount also changes the step after it. With small steps and 2.50 next, entering 1.40
    // would leave a step of 1.10, so it is refused and the message names the next point.
    if (row < last && w(row + 1) > 0 && w(row + 1) - cents > widest)
        return QString::fromUtf8(EValueOutOfRange(w(row + 1) - cents, 0, widest, m_pointName(row + 1), 2).what());
    return {};
}

void TfrmEcrPrgSharp600TaxTable::grdBreaksSetEditText(int column, int row, const QString& text)
{
    if (row < 1 || row > dataRows())
        return;
    // Noted before any return below, so that grdBreaksClick can come back to this cell.
    m_lastColumn = column;
    m_lastRow = row;
    if (column == kTaxColumn) {
        setCell(kTaxColumn, row, amountText(initialTaxCents() + row));
        return;
    }
    if (m_pending) {
        // Finished later: the cell holds what was typed until then.
        setCell(kBreakColumn, row, text);
        return;
    }
    QString typed = text;
    // Cells filled by amountText carry the currency symbol, which has to go before the text is
    // parsed.
    if (typed.startsWith(base::localeProfile().currencySymbol()))
        typed.remove(0, base::localeProfile().currencySymbol().size());
    // Unreadable text stays visible in the cell next to the message, while m_breaks keeps the old
    // amount.
    setCell(kBreakColumn, row, typed);
    const std::optional<qint64> cents = centsOfText(typed);
    if (!cents) {
        ui::prompter().information(typed + QStringLiteral(" is not a valid currency value."));
        return;
    }
    // The old amount goes back first, so a refusal leaves the cell as it was.
    setCell(kBreakColumn, row, amountText(m_breaks[std::size_t(row)]));
    const QString refusal = refusalOf(row, *cents);
    if (!refusal.isEmpty()) {
        ui::prompter().information(refusal);
        return;
    }
    m_breaks[std::size_t(row)] = *cents;
    setCell(kBreakColumn, row, amountText(*cents));
}

bool TfrmEcrPrgSharp600TaxTable::AcceptRow()
{
    // A pending amount is settled first, or it would be missing from the values written below.
    grdBreaksClick();
    // The base class submits the editors before the type is applied, so the zeros set below
    // replace what they handed in.
    if (!TFrmEcrPrgMntCtrlDtl::AcceptRow())
        return false;
    const int type = m_cbxType->currentIndex();
    // With no type chosen, or one the list does not offer, the row keeps its type and break
    // points.
    if (type < 0 || type >= m_cbxType->choiceCount())
        return true;
    ui::TableModel& model = *dtsToUse();
    const int row = model.currentRow();
    auto set = [&model, row](const QString& field, const QVariant& value) {
        model.setData(model.index(row, model.column(field)), value);
    };
    set(QStringLiteral("Type"), type);
    // Fields the chosen type does not show are stored as 0, so no hidden leftovers stay in the
    // row.
    if (type == Inhibit) {
        for (const char* field : {"Rate", "Lower Limit"})
            set(QString::fromLatin1(field), 0);
    }
    if (type == Inhibit || type == Rate) {
        for (const char* field : {"Cycle", "Initial Tax"})
            set(QString::fromLatin1(field), 0);
    }
    for (int n = 1; n <= kBreakPoints; ++n) {
        // Changing a table with 40 break points to large steps keeps the first 36 and stores 0 in
        // the rest. Small steps keep all of them, including a last one that the grid may not show.
        const bool kept = type == SmallSteps || (type == LargeSteps && n <= 36);
        set(m_pointName(n), kept ? base::Decimal(m_breaks[std::size_t(n)], 2).toDouble() : 0.0);
    }
    return true;
}
