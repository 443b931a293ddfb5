/*
 * Edits one sale list: items picked from the machine's PLU grid go into a working vector, shown in
 * a second grid beside a begin and an end moment. FormActivate fills the vector and the date
 * pickers from the current row, once per record; a row change only clears m_itemsLoaded, so that
 * the next activation loads again. Add, remove and price change work on the vector and then redraw
 * the grid from it, which makes a grid row number the index of its item. CheckRow finally writes
 * back the items and moments that differ from what the row held when loaded.
 */
#include "models/sharp750/plu_sale_form.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/table_form_fields.h"
#include "platform/base/clock.h"
#include "platform/base/locale_profile.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/date_display.h"
#include "platform/ui/delegates.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// The fields of the list's row that FormActivate reads and CheckRow writes.
const QString kSaleItems = QStringLiteral("List Items");
const QString kSaleBegin = QStringLiteral("List Begin Date");
const QString kSaleEnd = QStringLiteral("List End Date");

QPushButton* saleButton(QWidget* parent, const char* name, const QString& text)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QString::fromLatin1(name));
    // Inside a dialog a push button is auto-default, so Enter typed in a line edit could press it.
    // Turning this off keeps Enter from adding an item or starting a search by accident.
    made->setAutoDefault(false);
    return made;
}

base::Decimal salePriceOf(const db::Table& table, const QString& field)
{
    // A blank price field converts to 0.0, and a number that fromDouble can't turn into a Decimal
    // becomes a default one, so callers need no failure path.
    return base::Decimal::fromDouble(table.value(field).toDouble(), 2).value_or(base::Decimal());
}

// The picker's indexes as "Search By" offers them: not the primary key (the first index), and
// of the five a PLU file then keeps, not the last (by department).
QStringList pickerSearchFields(const db::TableDef& picker)
{
    QStringList fields;
    for (std::size_t k = 1; k < picker.indexes.size(); ++k)
        fields.append(picker.indexes[k].fields.join(u';'));
    // Six indexes leave five names here, and the last is dropped; a table with five indexes leaves
    // four, and all of them stay.
    if (fields.size() == 5)
        fields.removeLast();
    return fields;
}

} // namespace

QString TfrmEcrPrgSharp750PLUSale::CurrencyText(const base::Decimal& price)
{
    const base::LocaleProfile& profile = base::localeProfile();
    // When the price can't be brought to two decimals it is shown with the decimals it has.
    const base::Decimal shown = price.rescale(2).value_or(price);
    QString text = shown.toString(profile.decimalSeparator(), profile.thousandSeparator());
    // The minus sign goes ahead of the currency sign: with "$" as the sign, -1.50 shows as -$1.50
    // and not as $-1.50.
    if (text.startsWith(u'-'))
        return QLatin1Char('-') + profile.currencySymbol() + text.mid(1);
    return profile.currencySymbol() + text;
}

TfrmEcrPrgSharp750PLUSale::TfrmEcrPrgSharp750PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TfrmEcrPrgSharp750PLUSale(AOwner, Prg, Table, Source, tEcrPrgSharp750PLU::kPluClass, true)
{
}

// The search fields start as the rules' code and name. PickerIndexes replaces them further down,
// but only when the PLU program is found, because the indexes come from its table.
TfrmEcrPrgSharp750PLUSale::TfrmEcrPrgSharp750PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source, const char* pluClass, bool stampOnAdd,
                                                     int linesPerItem, SaleSearch search, const SaleRules& rules)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source), m_searchFields{rules.code, rules.name},
      m_searchExact(search == SaleSearch::PickerIndexes), m_rules(rules), m_stampOnAdd(stampOnAdd),
      m_linesPerItem(linesPerItem)
{
    setWindowTitle(QStringLiteral("PLU Sale List"));
    ui::TableModel* model = dtsToUse();
    setFields({ui::numberField(QStringLiteral("List Number"), model->column(QStringLiteral("List Num")),
                               base::Decimal(0, 0), base::Decimal(2147483647, 0)),
               ui::textField(QStringLiteral("List Name"), model->column(QStringLiteral("List Name")), 20)});

    auto* dates = new QGridLayout;
    m_dtpBegin = new QDateEdit(this);
    m_dtpBegin->setObjectName(QStringLiteral("dtpBegin"));
    m_dtpBeginTime = new QTimeEdit(this);
    m_dtpBeginTime->setObjectName(QStringLiteral("dtpBeginTime"));
    m_dtpEnd = new QDateEdit(this);
    m_dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    m_dtpEndTime = new QTimeEdit(this);
    m_dtpEndTime->setObjectName(QStringLiteral("dtpEndTime"));
    for (QDateEdit* date : {m_dtpBegin, m_dtpEnd})
        date->setCalendarPopup(true);
    // The list's type is spelled out because C++ can't deduce one element type from a mix of
    // QDateEdit and QTimeEdit pointers.
    for (QDateTimeEdit* moment :
         std::initializer_list<QDateTimeEdit*>{m_dtpBegin, m_dtpBeginTime, m_dtpEnd, m_dtpEndTime})
        ui::useLocaleForms(*moment);
    auto* lblBegin = new QLabel(QStringLiteral("Begin Date/Time"), this);
    lblBegin->setObjectName(QStringLiteral("lblBegin"));
    dates->addWidget(lblBegin, 0, 0);
    dates->addWidget(m_dtpBegin, 0, 1);
    dates->addWidget(m_dtpBeginTime, 0, 2);
    auto* lblEnd = new QLabel(QStringLiteral("End Date/Time"), this);
    lblEnd->setObjectName(QStringLiteral("lblEnd"));
    dates->addWidget(lblEnd, 1, 0);
    dates->addWidget(m_dtpEnd, 1, 1);
    dates->addWidget(m_dtpEndTime, 1, 2);
    body()->addLayout(dates);

    auto* lists = new QHBoxLayout;
    auto* pluSide = new QVBoxLayout;
    // The machine's PLU table, to pick items from; it stays open with its program.
    if (Prg != nullptr)
        m_pluPrg = tEcr::FindPrgByClass(Prg->Owner(), pluClass);
    // Without a PLU program the form still opens, but m_pluModel and m_grdPLU stay null. The
    // handlers that use the picker test m_pluModel first, and a new one has to do the same.
    if (m_pluPrg != nullptr) {
        db::Table& plus = m_pluPrg->OpenTable();
        m_pluModel = new ui::TableModel(*tEcrPrg::ProgDatabase(), plus, this);
        m_grdPLU = new ui::TableGrid(m_pluModel, this);
        m_grdPLU->setObjectName(QStringLiteral("grdPLU"));
        m_grdPLU->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Hiding every column first means that a field added to the PLU table later stays out of
        // the picker unless it is shown here by name.
        for (int column = 0; column < m_pluModel->columnCount(); ++column)
            m_grdPLU->setColumnHidden(column, true);
        for (const QString& shown : {m_rules.code, m_rules.name, m_rules.price})
            m_grdPLU->setColumnHidden(m_pluModel->column(shown), false);
        pluSide->addWidget(m_grdPLU);
        // Moving in the picker keeps "Regular Price" in step with the row that btnAddClick would
        // take.
        connect(m_pluModel, &ui::TableModel::currentRowChanged, this, &TfrmEcrPrgSharp750PLUSale::showRegularPrice);
        connect(m_grdPLU->horizontalHeader(), &QHeaderView::sectionClicked, this,
                &TfrmEcrPrgSharp750PLUSale::grdPLUTitleClick);
        // This has to come before the radio buttons are built, since they are made from
        // m_searchFields.
        if (search == SaleSearch::PickerIndexes)
            m_searchFields = pickerSearchFields(plus.def());
    }
    auto* searchBox = new QGroupBox(QStringLiteral("Search By"), this);
    searchBox->setObjectName(QStringLiteral("rgpSearchBy"));
    auto* searchLayout = new QHBoxLayout(searchBox);
    m_rgpSearchBy = new QButtonGroup(this);
    // The button ids count up from 0 in the order of m_searchFields, and both search handlers use
    // the checked id as an index into that list. Adding or sorting buttons on their own would make
    // them search the wrong field.
    int id = 0;
    for (const QString& field : std::as_const(m_searchFields)) {
        auto* item = new QRadioButton(field, searchBox);
        searchLayout->addWidget(item);
        m_rgpSearchBy->addButton(item, id++);
    }
    // The null test covers an empty field list, for which there is no button 0.
    if (QAbstractButton* first = m_rgpSearchBy->button(0); first != nullptr)
        first->setChecked(true);
    m_edtSearchValue = new QLineEdit(searchBox);
    m_edtSearchValue->setObjectName(QStringLiteral("edtSearchValue"));
    searchLayout->addWidget(m_edtSearchValue);
    QPushButton* btnSearch = saleButton(searchBox, "btnSearch", QStringLiteral("Find First"));
    QPushButton* btnSearchNext = saleButton(searchBox, "btnSearchNext", QStringLiteral("Find Next"));
    searchLayout->addWidget(btnSearch);
    searchLayout->addWidget(btnSearchNext);
    pluSide->addWidget(searchBox);
    lists->addLayout(pluSide, 1);

    auto* middle = new QVBoxLayout;
    QPushButton* btnAdd = saleButton(this, "btnAdd", QStringLiteral("---->"));
    QPushButton* btnRemove = saleButton(this, "btnRemove", QStringLiteral("<----"));
    middle->addStretch();
    middle->addWidget(btnAdd);
    middle->addWidget(btnRemove);
    middle->addWidget(new QLabel(QStringLiteral("Sales Price"), this));
    m_edtSalePrice = new QLineEdit(this);
    m_edtSalePrice->setObjectName(QStringLiteral("edtSalePrice"));
    middle->addWidget(m_edtSalePrice);
    middle->addWidget(new QLabel(QStringLiteral("Regular Price"), this));
    m_edtRegPrice = new QLineEdit(this);
    m_edtRegPrice->setObjectName(QStringLiteral("edtRegPrice"));
    m_edtRegPrice->setReadOnly(true);
    middle->addWidget(m_edtRegPrice);
    // From here on a null m_edtBaseQty stands for a list without base quantities: the titles,
    // showItems and readBaseQty test the pointer and not m_linesPerItem.
    if (m_linesPerItem >= sharp::kSaleItemLinesWithQuantity) {
        middle->addWidget(new QLabel(QStringLiteral("Base Qty"), this));
        m_edtBaseQty = new QLineEdit(this);
        m_edtBaseQty->setObjectName(QStringLiteral("edtBaseQty"));
        m_edtBaseQty->setMaxLength(2);
        middle->addWidget(m_edtBaseQty);
    }
    QPushButton* btnPriceChange = saleButton(this, "btnPriceChange", QStringLiteral("Price Change"));
    btnPriceChange->setToolTip(QStringLiteral("Edits the price of the item selected in the right grid"));
    middle->addWidget(btnPriceChange);
    middle->addStretch();
    lists->addLayout(middle);

    // The titles are in the order in which showItems fills its cells, with "Base Qty" last in
    // both, so a new column has to be added in both places.
    QStringList titles = {m_rules.item + QStringLiteral(" Number"), QStringLiteral("Descriptor"), QStringLiteral("Reg Price"),
                          QStringLiteral("Sale Price")};
    if (m_edtBaseQty != nullptr)
        titles << QStringLiteral("Base Qty");
    m_grdItems = new QTableWidget(1, int(titles.size()), this);
    m_grdItems->setObjectName(QStringLiteral("grdItems"));
    m_grdItems->setHorizontalHeaderLabels(titles);
    // Whole rows and one selection at a time let the handlers take currentRow as the one item
    // meant.
    m_grdItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdItems->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lists->addWidget(m_grdItems, 1);
    body()->addLayout(lists, 1);

    connect(btnAdd, &QPushButton::clicked, this, &TfrmEcrPrgSharp750PLUSale::btnAddClick);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmEcrPrgSharp750PLUSale::btnDeleteClick);
    connect(btnPriceChange, &QPushButton::clicked, this, &TfrmEcrPrgSharp750PLUSale::btnPriceChangeClick);
    connect(btnSearch, &QPushButton::clicked, this, &TfrmEcrPrgSharp750PLUSale::btnSearchClick);
    connect(btnSearchNext, &QPushButton::clicked, this, &TfrmEcrPrgSharp750PLUSale::btnSearchNextClick);
    // Only the flag is cleared here; the vector still holds the previous record's items until
    // FormActivate runs for the new one.
    connect(model, &ui::TableModel::currentRowChanged, this, [this] { m_itemsLoaded = false; });
    resize(900, 600);
}

TfrmEcrPrgSharp750PLUSale::~TfrmEcrPrgSharp750PLUSale() = default;

void TfrmEcrPrgSharp750PLUSale::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    // The working copy is kept when the user merely comes back to the window, so unsaved items
    // survive. The regular price is read again, as the picker's row may have changed meanwhile.
    if (m_itemsLoaded) {
        showRegularPrice();
        return;
    }
    // The flag is set before the load, so an activation that arrives while the warning below is
    // open does not start a second load.
    m_itemsLoaded = true;
    const db::Table& table = tblToUse();
    const QDateTime begin = table.value(kSaleBegin).toDateTime();
    const QDateTime end = table.value(kSaleEnd).toDateTime();
    m_dtpBegin->setDate(begin.date());
    m_dtpBeginTime->setTime(begin.time());
    m_dtpEnd->setDate(end.date());
    m_dtpEndTime->setTime(end.time());
    // The moments are read back from the pickers and not taken from the row, because Qt's editors
    // ignore an invalid date or time and keep the one they had. For a blank begin, m_shownBegin
    // thus holds what the picker shows, CheckRow finds no change, and the field stays blank.
    m_shownBegin = QDateTime(m_dtpBegin->date(), m_dtpBeginTime->time());
    m_shownEnd = QDateTime(m_dtpEnd->date(), m_dtpEndTime->time());
    m_itemsUnreadable = false;
    try {
        m_items = sharp::SaleListItems(table.value(kSaleItems).toByteArray(), m_linesPerItem);
    } catch (const EConvertError& e) {
        // An unreadable list opens empty; the stored text stays until items are added.
        m_items.clear();
        // CheckRow needs this flag to tell a list that failed to load from one the user emptied.
        m_itemsUnreadable = true;
        ui::prompter().warning(QString::fromUtf8(e.what()));
    }
    showItems();
    showRegularPrice();
}

void TfrmEcrPrgSharp750PLUSale::showItems()
{
    m_grdItems->clearContents();
    // An empty list keeps one blank row, so the grid's row count is not the number of items.
    // Handlers therefore compare the current row with m_items.size(): with no items, row 0 can be
    // selected but is refused because 0 >= 0.
    m_grdItems->setRowCount(std::max<int>(1, int(m_items.size())));
    for (int row = 0; row < int(m_items.size()); ++row) {
        const sharp::SaleItem& item = m_items[size_t(row)];
        QStringList cells = {QString::number(item.pluNumber), item.descriptor, CurrencyText(item.regularPrice),
                             CurrencyText(item.salePrice)};
        if (m_edtBaseQty != nullptr)
            cells << QString::number(item.baseQuantity);
        // The grid owns the cell objects given to it and deletes them at the next clearContents,
        // so they are made anew on each redraw.
        for (int column = 0; column < cells.size(); ++column)
            m_grdItems->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
}

void TfrmEcrPrgSharp750PLUSale::showRegularPrice()
{
    // An empty PLU table has no current row to read a price from, so the box is blanked rather
    // than left with an old price.
    if (m_pluModel == nullptr || m_pluModel->table().isEmpty()) {
        m_edtRegPrice->clear();
        return;
    }
    m_edtRegPrice->setText(CurrencyText(salePriceOf(m_pluModel->table(), m_rules.price)));
}

std::optional<base::Decimal> TfrmEcrPrgSharp750PLUSale::readSalePrice()
{
    const base::LocaleProfile& profile = base::localeProfile();
    QString text = m_edtSalePrice->text().trimmed();
    // The currency sign is optional and is taken off only at the start of the text, which lets a
    // price that this form wrote itself, such as $1.25, be read again.
    if (text.startsWith(profile.currencySymbol()))
        text = text.mid(profile.currencySymbol().size());
    std::optional<base::Decimal> price = base::Decimal::parse(text, profile.decimalSeparator(), profile.thousandSeparator());
    // The price is rounded twice on purpose of the result: 1.23456 becomes 1.2346 and then 1.23.
    // This is not the same as one rounding to two decimals, since 1.00496 reaches the second step
    // as 1.0050, a tie that a single rounding would not meet.
    if (price.has_value())
        price = price->rescale(4);
    if (price.has_value())
        price = price->rescale(2);
    // Text that doesn't parse and a price that fails either rounding both end here with the same
    // message.
    if (!price.has_value()) {
        ui::prompter().information(QStringLiteral("You have not entered a valid sale price."));
        return std::nullopt;
    }
    // The box is rewritten before the range check, so a refused price stays visible in its rounded
    // form for the user to correct.
    m_edtSalePrice->setText(CurrencyText(*price));
    // Both ends of the range are allowed: 0 and the highest price itself pass. With no highest
    // price set, neither end is checked, and a negative price goes through as well.
    if (m_rules.highestPrice.has_value() && (price->isNegative() || *price > *m_rules.highestPrice)) {
        ui::prompter().information(
            ui::rangeMessage({QStringLiteral("Sales Price"), base::Decimal(0, 2), *m_rules.highestPrice, 2}));
        return std::nullopt;
    }
    return price;
}

std::optional<qint64> TfrmEcrPrgSharp750PLUSale::readBaseQty(const db::Table& plus)
{
    // The 0 is a valid result for lists without quantities; only nullopt tells btnAddClick to
    // stop.
    if (m_edtBaseQty == nullptr)
        return 0;
    const QString text = m_edtBaseQty->text().trimmed();
    // An empty box takes the quantity of the picker's current row, so it has to be called while
    // that row is still the one being added.
    if (text.isEmpty())
        return plus.value(QStringLiteral("Base Qty")).toLongLong();
    bool ok = false;
    const qint64 quantity = text.toLongLong(&ok);
    if (!ok) {
        ui::prompter().information(QStringLiteral("You have not entered a valid Base Qty."));
        return std::nullopt;
    }
    return quantity;
}

void TfrmEcrPrgSharp750PLUSale::btnAddClick()
{
    if (m_pluModel == nullptr || m_pluModel->table().isEmpty())
        return;
    db::Table& plus = m_pluModel->table();
    const qint64 number = plus.value(m_rules.code).toLongLong();
    // The PLU number identifies an item, so a list holds a number added here once. The test comes
    // before the price is read, which spares the user a price message for an item that can't be
    // added anyway.
    for (const sharp::SaleItem& item : m_items)
        if (item.pluNumber == number) {
            ui::prompter().information(QStringLiteral("This ") + m_rules.item +
                                       QStringLiteral(" is already in the sale list."));
            return;
        }
    // Price and quantity are both read before the vector changes, so a refusal of either leaves
    // the list as it was and shows one message.
    const std::optional<base::Decimal> sale = readSalePrice();
    if (!sale.has_value())
        return;
    const std::optional<qint64> quantity = readBaseQty(plus);
    if (!quantity.has_value())
        return;
    // Name and regular price are taken from the picker's row as they are now, along with the price
    // and quantity just read.
    m_items.push_back(
        {number, plus.value(m_rules.name).toString(), salePriceOf(plus, m_rules.price), *sale, *quantity});
    showItems();
    m_edtSalePrice->clear();
    if (m_edtBaseQty != nullptr)
        m_edtBaseQty->clear();
    if (!m_stampOnAdd)
        return;
    // The PLU goes with the next "changes only" send.
    try {
        // The item is in the list by now, and a database error here doesn't take it out again;
        // only the modified stamp is missing then. The stamp is posted at once, so it remains even
        // if the sale list is never stored.
        plus.edit();
        plus.setValue(QStringLiteral("DtModified"), base::clock().now());
        plus.post();
    } catch (const db::Error& e) {
        // A failed edit or post can leave the row in an editing state. Cancelling brings the
        // shared PLU table back to browsing, and the test avoids a cancel when the edit never
        // began.
        if (plus.state() != db::RowState::Browse)
            plus.cancel();
        ui::prompter().error(e.text());
    }
}

void TfrmEcrPrgSharp750PLUSale::btnDeleteClick()
{
    const int row = m_grdItems->currentRow();
    // This covers both no selection (-1) and the blank row of an empty list.
    if (row < 0 || row >= int(m_items.size()))
        return;
    m_items.erase(m_items.begin() + row);
    showItems();
}

void TfrmEcrPrgSharp750PLUSale::btnPriceChangeClick()
{
    // The price is read first, so a bad price is reported even when no item is selected.
    const std::optional<base::Decimal> sale = readSalePrice();
    if (!sale.has_value())
        return;
    const int row = m_grdItems->currentRow();
    if (row < 0 || row >= int(m_items.size())) {
        ui::prompter().information(QStringLiteral("There are no PLUs in your sale to edit"));
        // readSalePrice has put the currency form into the box. With no item to change, the plain
        // number replaces it and stays there for another try.
        m_edtSalePrice->setText(sale->toString(base::localeProfile().decimalSeparator()));
        return;
    }
    m_items[size_t(row)].salePrice = *sale;
    showItems();
    // Redrawing the grid drops the selection; selecting the row again lets the user see the new
    // price and change the same item once more.
    m_grdItems->selectRow(row);
    m_edtSalePrice->clear();
}

void TfrmEcrPrgSharp750PLUSale::btnSearchClick()
{
    const QString value = m_edtSearchValue->text();
    if (value.isEmpty()) {
        ui::prompter().information(QStringLiteral("Searching value is blank"));
        return;
    }
    if (m_pluModel == nullptr)
        return;
    const QString field = m_searchFields.value(m_rgpSearchBy->checkedId());
    const db::FieldDef* def = m_pluModel->table().def().field(field);
    bool found = false;
    // A field that is not text is searched as a whole number, exactly: " 12 " finds 12 but not
    // 112, and "12a" is reported as not found without a look-up.
    if (def != nullptr && !db::isTextKind(def->kind)) {
        bool ok = false;
        const qint64 number = value.trimmed().toLongLong(&ok);
        found = ok && m_pluModel->locate({field}, {number});
    } else if (m_searchExact) {
        found = m_pluModel->locate({field}, {value});
    } else {
        // For the number and name search, part of a name in any case is enough; the index search
        // above needs the full text as stored.
        found = m_pluModel->locate({field}, {value}, {.partial = true, .caseInsensitive = true});
    }
    if (!found)
        ui::prompter().information(QStringLiteral("Item Not Found"));
    // The price is refreshed directly, without relying on the model to signal a move.
    showRegularPrice();
}

// Walks the picker's rows itself instead of calling locate, and compares the displayed text of
// number fields too. Typing 12 therefore stops at 112 here, while "Find First" on the same field
// accepts 12 alone.
void TfrmEcrPrgSharp750PLUSale::btnSearchNextClick()
{
    const QString value = m_edtSearchValue->text();
    if (value.isEmpty()) {
        ui::prompter().information(QStringLiteral("Searching value is blank"));
        return;
    }
    if (m_pluModel == nullptr)
        return;
    const QString field = m_searchFields.value(m_rgpSearchBy->checkedId());
    // This has to come before rowCount, or the loop could end at the rows fetched so far.
    m_pluModel->fetchAll();
    const int rows = m_pluModel->rowCount();
    // Starting one row past the current one makes repeated presses move on to the next match; the
    // search doesn't wrap round to the top.
    for (int row = m_pluModel->currentRow() + 1; row < rows; ++row) {
        const QString text = m_pluModel->index(row, m_pluModel->column(field)).data().toString();
        if (text.toUpper().contains(value.toUpper())) {
            m_pluModel->setCurrentRow(row);
            showRegularPrice();
            return;
        }
    }
    // A miss leaves the picker on the last row, so pressing again finds nothing more until the
    // user moves up or uses "Find First". An empty table has no row to move to.
    if (rows > 0)
        m_pluModel->setCurrentRow(rows - 1);
    ui::prompter().information(QStringLiteral("Item not found"));
}

void TfrmEcrPrgSharp750PLUSale::grdPLUTitleClick(int column)
{
    if (m_pluModel == nullptr)
        return;
    // The header text is used as the field name, so sorting by title works only while the model
    // shows field names as its headers.
    const QString field = m_pluModel->headerData(column, Qt::Horizontal).toString();
    // Only an index on exactly this one field is used, the first such in the table's definition. A
    // field that occurs just in a longer index leaves the order unchanged.
    for (const db::IndexDef& index : m_pluModel->table().def().indexes)
        if (index.fields == QStringList{field}) {
            m_pluModel->setIndexName(index.name);
            return;
        }
}

bool TfrmEcrPrgSharp750PLUSale::CheckRow()
{
    const QDateTime begin(m_dtpBegin->date(), m_dtpBeginTime->time());
    const QDateTime end(m_dtpEnd->date(), m_dtpEndTime->time());
    // Equal moments pass. The check comes before the first setValue, so a refused list leaves the
    // row untouched.
    if (m_rules.checksPeriod && end < begin) {
        // Such a list would never run.
        ui::prompter().warning(QStringLiteral("The sale list ends before it begins: its end date and time must not "
                                              "lie before its begin date and time."));
        return false;
    }
    db::Table& table = tblToUse();
    const QByteArray items = sharp::SaleListText(m_items, m_linesPerItem);
    // Unchanged text is not written. An empty list is also not written over a null field or over
    // text that couldn't be read, so opening such a record and pressing OK keeps what was stored.
    // Once an item has been added to an unreadable list, the new text does replace the old.
    if (table.value(kSaleItems).toByteArray() != items &&
        !(m_items.empty() && (table.value(kSaleItems).isNull() || m_itemsUnreadable)))
        table.setValue(kSaleItems, items);
    // A date the user did not change is left as stored (a blank one stays blank).
    if (begin != m_shownBegin)
        table.setValue(kSaleBegin, begin);
    // Begin and end are compared separately, so changing one leaves the other as stored.
    if (end != m_shownEnd)
        table.setValue(kSaleEnd, end);
    return true;
}

void registerSharp750PluSaleForm()
{
    registerMaintenanceForm<TfrmEcrPrgSharp750PLUSale>(QStringLiteral("TfrmEcrPrgSharp750PLUSale"));
}
