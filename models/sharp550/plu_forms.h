#pragma once

#include "models/sharp750/plu_detail_form.h"
#include "models/sharp750/plu_fill_forms.h"
#include "models/sharp750/plu_grid_form.h"
#include "models/sharp750/plu_sale_form.h"

#include <optional>

namespace sharp550 {

// The starting values of a new 550 PLU: the framework's, department 1 and "PLU" with its code
// in five digits (cut to 8) as its descriptor. With `registerDefaults` false every field from
// "Descriptor" to "Tare Tbl Num" is left blank.
void PluNewRow(db::Table& table, bool registerDefaults);
// The code typed into a row the code box inserted: the descriptor the row was given for no code
// becomes that of this one (a blank descriptor stays blank).
void SetNewPluCode(ui::TableModel& model, qint64 code);
// What Fill Blanks gives a blank PLU with the register's defaults: "PLU" with its code in five
// digits as its descriptor, department 1, every other number 0 and every flag off.
std::vector<sharp::PluFillDefault> RegisterPluDefaults();

} // namespace sharp550

// "User Defined Defaults" of the 550: a default for every PLU field Fill Blanks fills.
class TfrmEcrPrgSharp550FillPLU final : public TfrmEcrPrgSharp750FillPLU
{
    Q_OBJECT
public:
    explicit TfrmEcrPrgSharp550FillPLU(const tEcrPrg* prg, QWidget* parent = nullptr);
};

// The PLU grid of the 550: the shared PLU grid on "PLU Code" and "Descriptor".
class TfrmEcrPrgSharp550PluGrd : public TfrmEcrPrgSharp750PluGrd
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp550PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    void NewPluRow(db::Table& table, bool registerDefaults) const override;
    void SetNewNumber(qint64 number) override; // with the descriptor of that number
    QStringList VerifiedFields() const override;
    std::vector<sharp::PluFillDefault> RegisterFillDefaults() const override;
    std::optional<std::vector<sharp::PluFillDefault>> UserFillDefaults() override;
    QString FillCompleteText() const override; // "Fill Blanks has completed"
    // Layouts 3 and 4 as 1 and 2 (the 550 keeps no stock); a minus PLU ("Negative") negated.
    void WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const override;
};

// "PLU" of the 550: the PLU code box that moves to the PLU typed (inserting it when the table
// has none), over an editor for every field.
class TFrmEcrPrgSharp550Plu : public TFrmEcrPrgSharp750Plu
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    QString NumberField() const override; // "PLU Code"
    void SetNewNumber(qint64 number) override; // with the descriptor of that number

private:
    void buildFields();
};

// "PLU Sale List" of the 550: the sale-list form on the machine's "tEcrPrgSharp550PLU", its PLUs
// found by "PLU Code" and "Descriptor". A sale price must fit the register's six digits of cents.
class TfrmEcrPrgSharp550PLUSale : public TfrmEcrPrgSharp750PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp550PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the PLU grid, record and sale-list forms by their class names.
void registerSharp550PluForms();
