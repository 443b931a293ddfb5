#pragma once

#include "models/common/plu_grid_commands.h"

#include "models/sharp750/plu_detail_form.h"
#include "models/sharp750/plu_fill_forms.h"
#include "models/sharp750/plu_grid_form.h"

#include <optional>

class QComboBox;
class QLineEdit;

namespace sharp410 {

// What Verify of the RCC2A grid says of a PLU whose "Type" is none of the five, or whose code
// does not fit its Type; nothing when both are right.
std::optional<QString> PluTypeRefusal(const db::Table& table);

// The digits the code box of the RCC2A form takes for a Type; 0 (no limit) for another.
int CodeLengthOf(const QString& type);

} // namespace sharp410

// "PLU" of an RCC1A 410 or 420: the PLU number box that moves to the PLU typed (inserting it when
// the table has none), over an editor for every field. Leaving a price, the base quantity or
// the commission group refuses a price above 9999.99 or below 0, leaving the stock refuses one
// of 10000 or more either way: each with its message, the value set to 0 for the user to type
// again. OK checks the same before the row is written.
class TfrmEcrPrgSharp410Plu : public TFrmEcrPrgSharp750Plu
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // The editor of a field ("Price 1", "Stock Quantity"...).
    QLineEdit* edit(const QString& field) const;

    // The price check; true when both prices passed.
    bool Validate();
    // The stock check; true when it passed.
    bool DBEdit8Exit();

protected:
    TfrmEcrPrgSharp410Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                          bool rcc2A);
    QString NumberField() const override; // "PLU Code"
    // The checks of the editors again, before their values go into the row: a value typed and
    // not left before OK gets the same message.
    bool AcceptRow() override;

private:
    void buildFields(bool rcc2A);
};

// "PLU/UPC" of an RCC2A 410 or 420: the RCC1A form with the item's "Type", the kitchen printer
// and chit flags and "Non Delete UPC (EAN)" (shown for the bar-code types alone). The number box
// takes as many digits as the Type shown gives; leaving the Type list cuts a longer number in the
// box to them (an EAN-13 keeps all 13).
class TfrmEcrPrgSharp410Plu2A : public TfrmEcrPrgSharp410Plu
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410Plu2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                            ui::TableModel* Source = nullptr);

    // The Type list was left: the box's limit, and the number in it cut to it.
    void cbxTypeExit();

protected:
    void RowShown() override;

private:
    void applyType(bool cut);

    QComboBox* m_cbxType;
    QWidget* m_chkDelete;
};

// "User Defined Defaults": what Fill Blanks writes into the blank fields of the 410's and 420's
// PLUs. OK refuses a price above the most the register holds ("The price can not exceed
// $9999.99").
class TfrmEcrPrgSharp410FillPLU final : public TfrmEcrPrgSharp750FillPLU
{
    Q_OBJECT
public:
    explicit TfrmEcrPrgSharp410FillPLU(const tEcrPrg* prg, QWidget* parent = nullptr);

protected:
    QString PriceRefusal(const QString& field, const QString& bound) const override;
};

// The PLU grid of an RCC1A 410 or 420: the shared PLU grid on "PLU Code" and "Descriptor".
// Verify stops on the first blank field; Fill Blanks gives a blank code the lowest number no PLU
// has; the listing export writes decimals with the regional separator.
class TfrmEcrPrgSharp410PluGrd : public TfrmEcrPrgSharp750PluGrd
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                             ui::TableModel* Source = nullptr);

    // A pass over every PLU for RowRefusal, then one for the first blank field.
    void btnVerifyClick() override;

protected:
    void NewPluRow(db::Table& table, bool registerDefaults) const override;
    QStringList VerifiedFields() const override;
    std::vector<sharp::PluFillDefault> RegisterFillDefaults() const override;
    std::optional<std::vector<sharp::PluFillDefault>> UserFillDefaults() override;
    QString FillCompleteText() const override;
    QString VerifiedText() const override;
    void WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const override;

    // The defaults Fill Blanks gives the fields no form control stands for: the code first.
    virtual std::vector<sharp::PluFillDefault> NumberDefaults() const;
    virtual std::vector<sharp::PluFillDefault> FlagDefaults() const;
};

// The PLU/UPC grid of an RCC2A 410 or 420: Verify checks every item's Type and code first; rows
// can be selected, Shift-click selecting the rows shown between the last clicked and this one;
// "Print Barcodes" hands the rows selected (all when none is) to the barcode-label program.
class TfrmEcrPrgSharp410PluGrd2A : public TfrmEcrPrgSharp410PluGrd
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp410PluGrd2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                               ui::TableModel* Source = nullptr);

    QPushButton* btnPrintBarcodes() const { return m_btnPrintBarcodes; }

    void FormActivate() override;
    // A click on a row shown; with Shift, the rows shown from the last clicked one to it are
    // selected too.
    void DBGrid1CellClick(int row, Qt::KeyboardModifiers modifiers);
    // Writes the hand-off file beside the label program and starts the program on it.
    void btnPrintBarcodesClick();

protected:
    QStringList VerifiedFields() const override;
    std::optional<QString> RowRefusal(const db::Table& table) const override;
    std::vector<sharp::PluFillDefault> NumberDefaults() const override;
    std::vector<sharp::PluFillDefault> FlagDefaults() const override;

private:
    QPushButton* m_btnPrintBarcodes;
    sharp::GridRowRange m_range;
};

// Registers the forms and the listing ("TFrmEcrPrgSharp410PLUQr") by their class names.
void registerSharp410PluForms();
