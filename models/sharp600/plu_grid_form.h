#pragma once

#include "models/sharp3300/plu_forms.h"

class QComboBox;

// The PLU maintenance of the 600 for its PLU/UPC and dynamic UPC tables: PLUs and UPC/EAN
// codes in one table, told apart by "Type".
namespace sharp600 {

// The starting values of a new 600 item: the base's by kind, "Index" one past the rows there,
// Type "PLU", its short name ("PL" and the number in five digits) as its name and its six
// kitchen-printer texts, department 1, entry type 2, a zero first price allowed. With
// `registerDefaults` false every field but the number and the dates is left blank.
void PluNewRow(db::Table& table, bool registerDefaults);
// Fill Blanks with the register's defaults: a number after the largest, the Type its magnitude
// gives, "Index" 0, "PLU" and the number as the first name, the short name as the texts,
// department 1, entry type 2, a zero first price allowed, every other value 0 or off.
std::vector<sharp::PluFillDefault> RegisterPluDefaults();
// The fields Verify wants filled, in the order it tests them ("Record Delete" blank is off).
QStringList VerifiedPluFields();

} // namespace sharp600

// "User Defined Defaults" of the 600. OK refuses a price above the most the register's price
// holds ("Price 1 can not exceed $9999.99").
class TfrmEcrPrgSharp600FillPLU final : public TfrmEcrPrgSharp750FillPLU
{
    Q_OBJECT
public:
    explicit TfrmEcrPrgSharp600FillPLU(const tEcrPrg* prg, QWidget* parent = nullptr);
};

// The PLU grid of the 600: Verify by item number and Type, a search by number and Type, a copy
// under a fresh "Index", the
// barcode hand-off of the selected rows (Shift-click selects a range), the listing export in
// "Item Listing 1" to 6.
class TfrmEcrPrgSharp600PluGrd : public TfrmEcrPrgSharp3300PluGrd
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp600PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QPushButton* btnPrintBarcodes() const { return m_btnPrintBarcodes; }
    QComboBox* cbxType() const { return m_cbxType; }

    // Names the key's entry "PLU NUM, Type" and drops the "Index" entry from "Search By".
    void FormActivate() override;
    // Finds the first row of the Type chosen ("Type"), of the number ("PLU Num"), of the name
    // ("Price Name 1"), or of the number and Type (any other entry); a number that is missing or
    // no number is refused before the search.
    void btnSearchClick() override;

    // Refuses a Type that is none of the five, a number too long for its Type, and two rows of
    // one number and Type, on the first such row in number order; then stops on the first blank
    // field (a blank "Price 1" is reported and the check goes on). Writes nothing.
    void btnVerifyClick() override;
    // Writes the selected rows (all rows when no more than the current one is) to the barcode
    // hand-off file and starts the barcode-label program on it.
    void btnPrintBarcodesClick();

protected:
    void NewPluRow(db::Table& table, bool registerDefaults) const override;
    QStringList VerifiedFields() const override;
    std::vector<sharp::PluFillDefault> RegisterFillDefaults() const override;
    std::optional<std::vector<sharp::PluFillDefault>> UserFillDefaults() override;
    QString FillCompleteText() const override;
    void WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const override;
    std::optional<QString> RefusedListingLayout(int layout) const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Phase one of Verify: false, with its message shown and the row in hand, on the first
    // wrong Type, number or repeated item.
    bool verifyItems();
    void renumberCopy();

    QPushButton* m_btnPrintBarcodes;
    QComboBox* m_cbxType;
    // The last click in the grid held Ctrl or Shift: the rows selected are the user's choice,
    // even a single one, not only the row a plain click made current.
    bool m_rowsChosen = false;
};

// Registers the 600's PLU grid by its class name.
void registerSharp600PluGrid();
