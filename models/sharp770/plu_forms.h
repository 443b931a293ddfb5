#pragma once

#include "models/sharp3300/plu_forms.h"

// The PLU forms of the 770: the 3300's grid, record form and defaults form on the 770's PLU
// fields (kitchen-printer texts for key texts, "Repeat Round", a third kitchen printer), and the
// sale-list form on the 770's PLU program.
namespace sharp770 {

// The starting values of a new 770 PLU in the grid and the record form: the base's by kind,
// "PLU" and the number as its name, department 1, entry type 2, prices 0, a zero first price
// allowed. With `registerDefaults` false every field but the number and the dates is left
// blank.
void PluNewRow(db::Table& table, bool registerDefaults);
// Fill Blanks with the register's defaults: prices 0.01, department 1, entry type 2, a zero
// first price allowed, every other switch off and number 0; names 2 to 5 and the texts are
// left alone.
std::vector<sharp::PluFillDefault> RegisterPluDefaults();

} // namespace sharp770

// "User Defined Defaults" of the 770.
class TfrmEcrPrgSharp770FillPLU final : public TfrmEcrPrgSharp750FillPLU
{
    Q_OBJECT
public:
    explicit TfrmEcrPrgSharp770FillPLU(const tEcrPrg* prg, QWidget* parent = nullptr);
};

// The PLU grid of the 770. Its listing export writes "Price 1" with two decimals and refuses a
// layout outside "Item Listing 1" to 6.
class TfrmEcrPrgSharp770PluGrd : public TfrmEcrPrgSharp3300PluGrd
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp770PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    void NewPluRow(db::Table& table, bool registerDefaults) const override;
    // The 3300 grid's, with "Repeat Round" and "Output KP Num 3" after their neighbours.
    QStringList VerifiedFields() const override;
    std::vector<sharp::PluFillDefault> RegisterFillDefaults() const override;
    std::optional<std::vector<sharp::PluFillDefault>> UserFillDefaults() override;
    void WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const override;
    std::optional<QString> RefusedListingLayout(int layout) const override;
};

// "PLU": one 770 PLU with every field but the key attribute and the dates. Its lists follow the
// record shown, also after a jump by number.
class TFrmEcrPrgSharp770Plu : public TFrmEcrPrgSharp750Plu
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp770Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "PLU Sale List" of the 770: the sale-list form on the machine's "tEcrPrgSharp770PLU"; adding a
// PLU leaves its row as it is.
class TfrmEcrPrgSharp770PLUSale : public TfrmEcrPrgSharp750PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp770PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the PLU grid, record and sale-list forms by their class names.
void registerSharp770PluForms();
