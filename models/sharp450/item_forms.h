#pragma once

#include "models/common/plu_grid_commands.h"

#include "editing/record_forms.h"
#include "models/sharp750/plu_fill_forms.h"
#include "models/sharp750/plu_grid_form.h"
#include "models/sharp750/plu_sale_form.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class TZelkorEdit;
namespace sharp {
class DateStamps;
}

namespace sharp450 {

// The descriptor the register gives a new item: `prefix` ("PLU", "UPC") and the code padded with
// "0" to five digits, cut to 8 characters (PLU00007, PLU12345 for 1234567).
QString ItemDescriptor(const QString& prefix, qint64 code);

// The descriptor a new PLU of the detail form gets from the code box text: the text padded with
// "0" until "PLU" and it are 8 characters less the text's length, cut to 8 (PLU042 for 42).
QString PluDetailDescriptor(const QString& codeText);

// The starting values of a new PLU in the grid: empty values by kind, "PLU" and its code as its
// descriptor, "Taxable 1" set, department 0; with `registerDefaults` false every field but the
// code and the dates is left blank.
void PluGridNewRow(db::Table& table, bool registerDefaults);
// The starting values of a new UPC/EAN item in the grid: empty values by kind, department 1,
// "UPC" and its code as its descriptor; blank as for the PLUs without the register's defaults.
void UpcGridNewRow(db::Table& table, bool registerDefaults);

// The fields Verify wants filled, in the order it tests them.
QStringList VerifiedPluFields();
QStringList VerifiedUpcFields();

// The register's defaults of Fill Blanks.
std::vector<sharp::PluFillDefault> RegisterPluDefaults();
std::vector<sharp::PluFillDefault> RegisterUpcDefaults();

// What Verify says of an item whose type is no symbology, or whose code is too long for its
// type; nothing when both are right. A blank type reads as UPC-E here.
std::optional<QString> UpcTypeRefusal(const db::Table& table);

// The listing export of the PLU and UPC/EAN grids: the shared listing on the 450's fields, the
// price with two decimals, signed.
void WriteItemListing(db::Table& table, int layout, bool headers, QIODevice& out, bool upc);

// The grid's search text: a code, optionally followed by "," or ";" and a symbology type. Nothing
// when the code is not a number or the type not a whole number.
struct UpcSearch
{
    QString code;
    std::optional<QString> type;
};
std::optional<UpcSearch> ParseUpcSearch(const QString& text);

} // namespace sharp450

// "User Defined Defaults" of the PLU grid's Fill Blanks. OK refuses a price above the most the
// register holds ("The Price can not exceed $9999.99").
class TfrmEcrPrgSharp450FillPLU final : public TfrmEcrPrgSharp750FillPLU
{
    Q_OBJECT
public:
    explicit TfrmEcrPrgSharp450FillPLU(const tEcrPrg* prg, QWidget* parent = nullptr);

protected:
    QString PriceRefusal(const QString& field, const QString& bound) const override;
};

// "User Defined Defaults" of the UPC/EAN grid's Fill Blanks.
class TfrmEcrPrgSharp450FillEAN final : public TfrmEcrPrgSharp750FillPLU
{
    Q_OBJECT
public:
    explicit TfrmEcrPrgSharp450FillEAN(const tEcrPrg* prg, QWidget* parent = nullptr);
};

// The PLU grid of the 450: the 750's grid on the 450's PLU fields ("PLU Code", "Descriptor").
class TfrmEcrPrgSharp450PluGrd : public TfrmEcrPrgSharp750PluGrd
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    void NewPluRow(db::Table& table, bool registerDefaults) const override;
    QStringList VerifiedFields() const override;
    std::vector<sharp::PluFillDefault> RegisterFillDefaults() const override;
    std::optional<std::vector<sharp::PluFillDefault>> UserFillDefaults() override;
    QString FillCompleteText() const override;
    void WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const override;
    std::optional<QString> RefusedListingLayout(int layout) const override;
};

// The UPC/EAN grid: the PLU grid's commands on the UPC/EAN fields, a search by code and type,
// Shift-click ranges of rows, and "Print Barcodes", which hands the rows chosen (or all) to the
// barcode-label program in a file in the data folder.
class TfrmEcrPrgSharp450UPCEANGrd : public TfrmEcrPrgSharp750PluGrd
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450UPCEANGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QPushButton* btnPrintBarcodes() const { return m_btnPrintBarcodes; }

    void FormActivate() override;
    // "12345" finds the first item of that code; "12345;2" or "12345, 2" the item of that code
    // and type by the index chosen in "Search By".
    void btnSearchClick() override;
    // A click on a row; with Shift, the rows from the last clicked one to it are selected.
    void DBGrid1CellClick(int row, Qt::KeyboardModifiers modifiers);
    // Writes the hand-off file and starts the barcode-label program on it.
    void btnPrintBarcodesClick();

    static QString SearchRefusal();

protected:
    void NewPluRow(db::Table& table, bool registerDefaults) const override;
    QStringList VerifiedFields() const override;
    std::vector<sharp::PluFillDefault> RegisterFillDefaults() const override;
    std::optional<std::vector<sharp::PluFillDefault>> UserFillDefaults() override;
    QString FillCompleteText() const override;
    std::optional<QString> RowRefusal(const db::Table& table) const override;
    QString VerifiedText() const override;
    void WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const override;
    std::optional<QString> RefusedListingLayout(int layout) const override;

private:
    QPushButton* m_btnPrintBarcodes;
    sharp::GridRowRange m_range;
};

// The one-item detail forms of the PLU and UPC/EAN grids: a code box that moves to the item of
// the code typed (appending it when the table has none), over the form's own editors.
class TfrmEcrPrgSharp450ItemDtl : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    ~TfrmEcrPrgSharp450ItemDtl() override;

    TZelkorEdit* edtCode() const { return m_edtCode; }
    // The list of that name ("cbxSign"...), nullptr when none.
    QComboBox* combo(const QString& name) const;

    void FormActivate() override;
    // Writes the row shown (when its code is above 0; else drops it), then shows the item of the
    // code typed, appended with a new item's values when the table has none.
    void edtCodeExit();

protected:
    struct CodeBox
    {
        QString field;
        QString label;
        QString objectName;
        int maxLength;
        QString mask;
        qint64 high;
        qint64 low;
    };
    // `newRow` gives an appended item its values; the code is set after it.
    TfrmEcrPrgSharp450ItemDtl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                              const CodeBox& box, std::function<void(db::Table&)> newRow);
    // Names the editor of a field.
    void nameEditor(const QString& field, const QString& objectName);
    // An item appended under `code` gets what the form adds to it.
    virtual void CodeAppended(qint64 code);

private:
    void showCode();

    CodeBox m_box;
    std::function<void(db::Table&)> m_newRow;
    TZelkorEdit* m_edtCode;
    std::unique_ptr<sharp::DateStamps> m_stamps;
};

// "PLU": one 450 PLU.
class TfrmEcrPrgSharp450PLU : public TfrmEcrPrgSharp450ItemDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450PLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "UPC/EAN": one UPC/EAN item.
class TfrmEcrPrgSharp450UPCEAN : public TfrmEcrPrgSharp450ItemDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450UPCEAN(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    void CodeAppended(qint64 code) override;
};

// "PLU Sale List" of the 450: the 750's form on the machine's "tEcrPrgSharp450PLU".
class TfrmEcrPrgSharp450PLUSale : public TfrmEcrPrgSharp750PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "UPC Sale List": the same form on the machine's "tEcrPrgSharp450UPCEAN". Searching by code
// takes "code;type" (either part may be left out) and finds a code and a type containing them.
class TfrmEcrPrgSharp450UPCSale : public TfrmEcrPrgSharp750PLUSale
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450UPCSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    void btnSearchClick() override;
    void btnSearchNextClick() override;

private:
    // From `from` on, the first item passing the search; false (and the user told) when none.
    bool findFrom(int from);
};

// Registers the forms above by their class names.
void registerSharp450ItemForms();
