#pragma once

#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "models/common/date_stamps.h"
#include "models/common/plu_fill.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QIODevice;
class QLabel;
class QLineEdit;
class TZelkorEdit;

namespace sharp750 {

// The starting values of a new PLU in the grid: "PLU" and its number as its name, department 1,
// entry type 2, every item enabled; with `registerDefaults` false every field but the number
// and the dates is left blank.
void PluGridNewRow(db::Table& table, bool registerDefaults);

// The fields that name an item in a PLU grid: its number and its name, as the table calls them.
struct PluItemFields
{
    QString number = QStringLiteral("PLU Num");
    QString name = QStringLiteral("Price Name 1");
};

} // namespace sharp750

// The PLU grid: the generic grid with the PLU listing export, Verify, Fill Blanks and the new-row
// defaults of a PLU; the dates read-only and stamped by the form. The later families' PLU grids
// are this grid with their own PLU fields (the hooks below).
class TfrmEcrPrgSharp750PluGrd : public TFrmEcrPrgMntGrd
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp750PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TfrmEcrPrgSharp750PluGrd() override;

    QPushButton* btnInvtExp() const { return m_btnInvtExp; }
    QPushButton* btnVerify() const { return m_btnVerify; }
    QPushButton* btnFillBlanks() const { return m_btnFillBlanks; }
    TZelkorEdit* edtPLU() const { return m_edtPLU; }
    QLineEdit* edtDescriptor() const { return m_edtDescriptor; }

    void FormActivate() override;

    // Asks for a file and writes the listing export into it; a file that cannot be written is
    // reported and no part of it is left.
    void btnInvtExpClick();
    // Stops on the first row whose number is below 1 or whose field is blank, there, and says
    // which; "PLU Table Verified" when none is.
    virtual void btnVerifyClick();
    // Asks how, then fills the blank fields of every PLU (see sharp::FillPluBlanks).
    void btnFillBlanksClick();
    // Moves to the PLU whose number the box holds, or inserts it.
    void edtPLUExit();

protected:
    using ItemFields = sharp750::PluItemFields;

    // The grid of a family that stamps a new row's "DtDeleted" as `deleted` says, over items
    // named by `fields`.
    TfrmEcrPrgSharp750PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                             sharp::DateStamps::Deleted deleted, const ItemFields& fields = {});

    const ItemFields& Fields() const { return m_fields; }

    // The starting values of a new PLU (sharp750::PluGridNewRow here).
    virtual void NewPluRow(db::Table& table, bool registerDefaults) const;
    // The row the code box inserted takes the number typed (its number field here).
    virtual void SetNewNumber(qint64 number);
    // The fields Verify wants filled, in the order it tests them.
    virtual QStringList VerifiedFields() const;
    // The defaults of Fill Blanks: the register's, or those the user gives in the family's
    // defaults form (nothing when the user cancels it).
    virtual std::vector<sharp::PluFillDefault> RegisterFillDefaults() const;
    virtual std::optional<std::vector<sharp::PluFillDefault>> UserFillDefaults();
    // What Fill Blanks says when it is done.
    virtual QString FillCompleteText() const;
    // What Verify says of a row before its number and blanks are checked: nothing here.
    virtual std::optional<QString> RowRefusal(const db::Table& table) const;
    // What Verify says when every row passed.
    virtual QString VerifiedText() const;
    // The listing export's lines in `layout` (sharp::WritePluListing here), and whether the
    // family's export has that layout: one it has not is refused, with its message through the
    // Prompter, before any file is written. Every layout here (an unknown one writes layout 0).
    virtual void WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const;
    virtual std::optional<QString> RefusedListingLayout(int layout) const;

private:
    void dtsToUseDataChange();

    ItemFields m_fields;
    QPushButton* m_btnInvtExp;
    QPushButton* m_btnVerify;
    QPushButton* m_btnFillBlanks;
    TZelkorEdit* m_edtPLU;
    QLineEdit* m_edtDescriptor;
    std::unique_ptr<sharp::DateStamps> m_stamps;
};

// The PLU listing: per PLU its number, names, prices, department, entry type, taxes, items
// enabled, condiment, recipe, hourly-group and group numbers, kitchen printers, control
// character, stock and minimum stock.
class TfrmEcrPrgSharp750PluQr : public TFrmEcrPrgMntGrdQr
{
public:
    TfrmEcrPrgSharp750PluQr(db::Database& database, const QString& tableName, const QString& indexName = {});
};

// Registers the PLU forms and listing by their class names.
void registerSharp750PluForms();
