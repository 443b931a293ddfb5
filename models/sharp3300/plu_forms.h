#pragma once

#include "models/sharp750/plu_detail_form.h"
#include "models/sharp750/plu_fill_forms.h"
#include "models/sharp750/plu_grid_form.h"
#include "models/sharp750/plu_sale_form.h"

namespace sharp3300 {
class KeyColorPanel;

// The starting values of a new 3300 PLU: the base's by kind, its five key texts the PLU number
// in five digits ("00042"), "PLU" and the number as its name, department 1, key colour 14
// (yellow), entry type 2, a zero first price allowed. With `registerDefaults` false every field
// but the number and the dates is left blank.
void PluNewRow(db::Table& table, bool registerDefaults);
// Fill Blanks with the register's defaults: the 750's without its items enabled, key colour 14,
// a zero first price allowed and no other; every row the run changes gets its key texts renewed
// to its number in five digits.
std::vector<sharp::PluFillDefault> RegisterPluDefaults();
// The fields Verify wants filled, in the order it tests them.
QStringList VerifiedPluFields();
} // namespace sharp3300

// "User Defined Defaults": the 750's defaults form on the 3300's PLU fields.
class TfrmEcrPrgSharp3300FillPLU final : public TfrmEcrPrgSharp750FillPLU
{
    Q_OBJECT
public:
    explicit TfrmEcrPrgSharp3300FillPLU(const tEcrPrg* prg, QWidget* parent = nullptr);
};

// The PLU grid of the 3300 (and of the 3301): the 750's grid on the 3300's PLU fields.
class TfrmEcrPrgSharp3300PluGrd : public TfrmEcrPrgSharp750PluGrd
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp3300PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    void NewPluRow(db::Table& table, bool registerDefaults) const override;
    QStringList VerifiedFields() const override;
    std::vector<sharp::PluFillDefault> RegisterFillDefaults() const override;
    std::optional<std::vector<sharp::PluFillDefault>> UserFillDefaults() override;
};

// "PLU": the 750's PLU form on the 3300's fields, with the key names and the key colour list of
// the owning model beside its colour panel.
class TFrmEcrPrgSharp3300Plu : public TFrmEcrPrgSharp750Plu
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp3300Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    sharp3300::KeyColorPanel* ColorPanel() const { return m_colorPanel; }

private:
    sharp3300::KeyColorPanel* m_colorPanel = nullptr;
};

// "PLU Sale List" of the 3300: the 750's form on the machine's "tEcrPrgSharp3300PLU"; adding a
// PLU leaves its row as it is.
class TfrmEcrPrgSharp3300PLUSale : public TfrmEcrPrgSharp750PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp3300PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the PLU grid, record and sale-list forms by their class names.
void registerSharp3300PluForms();
