#pragma once

#include "models/sharp600/plu_grid_form.h"

class QComboBox;

// The PLU maintenance of the 520 and 530 for their PLU/UPC and dynamic UPC tables: PLUs and
// UPC/EAN codes in one table, told apart by "Type", as on the 600, whose grid the 520's is.
namespace sharp520 {

// The starting values of a new 520 item: the base's by kind, "Index" one past the rows there,
// Type "PLU", its short name ("PL" and the number in five digits) as its name and its six
// kitchen-printer texts, department 1, entry type 2. With `registerDefaults` false every field
// but the number and the dates is left blank.
void PluNewRow(db::Table& table, bool registerDefaults);
// Fill Blanks with the register's defaults: a number after the largest, the Type its magnitude
// gives, "Index" 0, "PLU" and the number as the first name, the short name as the texts,
// department 1, entry type 2, every other value 0 or off.
std::vector<sharp::PluFillDefault> RegisterPluDefaults();
// The fields Verify wants filled, in the order it tests them.
QStringList VerifiedPluFields();

} // namespace sharp520

// "User Defined Defaults" of the 520. OK refuses a price above the most the register's price
// holds ("Price 1 can not exceed $9999.99").
class TfrmEcrPrgSharp520FillPLU final : public TfrmEcrPrgSharp750FillPLU
{
    Q_OBJECT
public:
    explicit TfrmEcrPrgSharp520FillPLU(const tEcrPrg* prg, QWidget* parent = nullptr);
};

// The PLU grid of the 520: the 600's (Verify by item number and Type, the search by number and
// Type, the barcode hand-off of a selection, the listing export) on the 520's fields, with "Add
// C Digit", which gives each selected UPC-A of 11 digits its check digit as a twelfth.
class TfrmEcrPrgSharp520PluGrd : public TfrmEcrPrgSharp600PluGrd
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp520PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QPushButton* btnAddCheckDigit() const { return m_btnAddCheckDigit; }
    // Every selected row of Type "UPC_A" whose number has 11 digits at most gets its check
    // digit; others stay as they are (a number of 12 has its digit and is not given a second).
    void btnAddCheckDigitClick();

protected:
    void NewPluRow(db::Table& table, bool registerDefaults) const override;
    QStringList VerifiedFields() const override;
    std::vector<sharp::PluFillDefault> RegisterFillDefaults() const override;
    std::optional<std::vector<sharp::PluFillDefault>> UserFillDefaults() override;

private:
    QPushButton* m_btnAddCheckDigit;
};

// "PLU" of the 520 (its PLU/UPC and dynamic UPC files): one item with every field. The number
// box takes as many digits as the item's "Type" gives it; OK without a Type, or with a number
// too long for it, is refused. "Record Delete" is offered for every Type but "PLU".
class TFrmEcrPrgSharp520Plu : public TFrmEcrPrgSharp750Plu
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp520Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    void RowShown() override;
    bool CheckRow() override;

private:
    void applyType();

    QComboBox* m_cbxType;
    QWidget* m_chkRecordDelete;
};

// "PLU Sale List" of the 520: the sale-list form on the machine's "tEcrPrgSharp520PLU".
class TfrmEcrPrgSharp520PLUSale : public TfrmEcrPrgSharp750PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp520PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "PLU Sale List" of the dynamic UPC file: the same form on "tEcrPrgSharp520DynUpc".
class TfrmEcrPrgSharp520DynUPCSale : public TfrmEcrPrgSharp750PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp520DynUPCSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the PLU grid, record and sale-list forms by their class names.
void registerSharp520PluForms();
