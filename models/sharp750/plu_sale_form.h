#pragma once

#include "editing/record_forms.h"
#include "models/sharp750/plu_table.h"

#include <QDateTime>

#include <vector>

class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;
namespace ui {
class TableGrid;
class TableModel;
} // namespace ui

// What a family's sale form differs in besides its PLU program: the fields of the items it picks
// from (their code and name, shown, searched and listed, and their regular price), what the form
// calls an item ("PLU": "PLU Number", "This PLU is already in the sale list."), and the checks its
// register asks for.
struct SaleFormRules
{
    QString code = QStringLiteral("PLU Num");
    QString name = QStringLiteral("Price Name 1");
    QString price = QStringLiteral("Price 1");
    QString item = QStringLiteral("PLU");
    // The highest sale price the register's price field holds: a higher or negative one is
    // refused with the range message. None: any price.
    std::optional<base::Decimal> highestPrice = std::nullopt;
    // A list that ends before it begins is refused, with a warning, when it is stored.
    bool checksPeriod = false;
};

// "PLU Sale List": one sale list, its begin and end, and its items, with the machine's PLU table
// beside it to pick them from. The items are a working copy until OK or Next store them (as the
// list text of the PLU table, SaleListText); they are loaded once a record, so that switching
// windows keeps what was not stored yet. On the 750 adding an item marks its PLU changed at
// once, so that the next "PLU Changes Only" send carries it. Prices show in the currency format
// of the locale profile. The later families' sale forms are this form on their own PLU program.
class TfrmEcrPrgSharp750PLUSale : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp750PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TfrmEcrPrgSharp750PLUSale() override;

    QDateEdit* dtpBegin() const { return m_dtpBegin; }
    QTimeEdit* dtpBeginTime() const { return m_dtpBeginTime; }
    QDateEdit* dtpEnd() const { return m_dtpEnd; }
    QTimeEdit* dtpEndTime() const { return m_dtpEndTime; }
    QTableWidget* grdItems() const { return m_grdItems; }
    ui::TableGrid* grdPLU() const { return m_grdPLU; }
    // The PLU table's model; nullptr when the machine has no PLU program.
    ui::TableModel* pluModel() const { return m_pluModel; }
    QLineEdit* edtSalePrice() const { return m_edtSalePrice; }
    QLineEdit* edtRegPrice() const { return m_edtRegPrice; }
    // "Base Qty"; nullptr on the lists of four lines an item.
    QLineEdit* edtBaseQty() const { return m_edtBaseQty; }
    QButtonGroup* rgpSearchBy() const { return m_rgpSearchBy; }
    QLineEdit* edtSearchValue() const { return m_edtSearchValue; }
    const std::vector<sharp::SaleItem>& items() const { return m_items; }

    void FormActivate() override;

    void btnAddClick();
    void btnDeleteClick();
    void btnPriceChangeClick();
    virtual void btnSearchClick();
    virtual void btnSearchNextClick();
    void grdPLUTitleClick(int column);

    // The price as this form shows it: the profile's currency sign and separators, 2 decimals.
    static QString CurrencyText(const base::Decimal& price);

    using SaleRules = SaleFormRules;

protected:
    // What "Search By" offers: the number and the name (found in part, in any case), or the
    // picker table's indexes but its primary key (found exactly).
    enum class SaleSearch { NumberAndName, PickerIndexes };

    // The form on the machine's program of class `pluClass`; `stampOnAdd`: adding an item marks
    // its PLU changed. With `linesPerItem` five an item also holds its base quantity, shown and
    // typed in "Base Qty".
    TfrmEcrPrgSharp750PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                              const char* pluClass, bool stampOnAdd, int linesPerItem = sharp::kSaleItemLines,
                              SaleSearch search = SaleSearch::NumberAndName, const SaleRules& rules = {});

    const SaleRules& Rules() const { return m_rules; }
    // The regular price of the item picked is shown again (the picker moved).
    void showRegularPrice();

    // Stores the items and the begin and end into the row.
    bool CheckRow() override;

private:
    // The sales price typed, rounded to four decimals and shown again with two; nothing (and
    // the user told) when it is no number.
    std::optional<base::Decimal> readSalePrice();
    // The base quantity typed, or the PLU's own when the box is empty; nothing (and the user
    // told) when it is no whole number.
    std::optional<qint64> readBaseQty(const db::Table& plus);
    void showItems();

    QDateEdit* m_dtpBegin;
    QTimeEdit* m_dtpBeginTime;
    QDateEdit* m_dtpEnd;
    QTimeEdit* m_dtpEndTime;
    QTableWidget* m_grdItems;
    ui::TableGrid* m_grdPLU = nullptr;
    ui::TableModel* m_pluModel = nullptr;
    tEcrPrg* m_pluPrg = nullptr;
    QLineEdit* m_edtSalePrice;
    QLineEdit* m_edtRegPrice;
    QLineEdit* m_edtBaseQty = nullptr;
    QButtonGroup* m_rgpSearchBy;
    // The field each "Search By" entry searches, in the entries' order.
    QStringList m_searchFields;
    bool m_searchExact = false;
    QLineEdit* m_edtSearchValue;
    std::vector<sharp::SaleItem> m_items;
    SaleRules m_rules;
    bool m_stampOnAdd = true;
    int m_linesPerItem = sharp::kSaleItemLines;
    // The items shown are the current record's (loaded since it became current).
    bool m_itemsLoaded = false;
    // The stored items text could not be read: the list shown is empty for it.
    bool m_itemsUnreadable = false;
    // Begin and end as the pickers showed them when the row was loaded.
    QDateTime m_shownBegin;
    QDateTime m_shownEnd;
};

void registerSharp750PluSaleForm();
