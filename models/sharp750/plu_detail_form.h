#pragma once

#include "editing/record_forms.h"

#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class TZelkorEdit;
namespace sharp {
class DateStamps;
class RecordLayout;
} // namespace sharp

// "PLU": one PLU with an editor for every field, and the PLU number box that moves to the PLU
// typed there or, when the table has none of that number, inserts it.
class TFrmEcrPrgSharp750Plu : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp750Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TFrmEcrPrgSharp750Plu() override;

    TZelkorEdit* edtPLUCode() const { return m_edtPLUCode; }
    // The seven lists by their names ("cbxSign", "cbxAmtEntryType", "cbxPriceShift", "cbxMenuType",
    // "cbxCondimentEntry", "cbxScale", "cbxCondimentType").
    QComboBox* combo(const QString& name) const;

    void FormActivate() override;

    // Writes the row shown (when its number is above 0; a new row numbered 0 is dropped), then
    // shows the PLU of the box's number, inserted with a new row's defaults when the table lacks
    // it.
    void edtPLUCodeExit();

protected:
    // The PLU fields of the later families (the 3300's), shown in place of the items enabled:
    // the five "Allow Zero Price" flags, the five key names and the key colour list
    // ("cbKeyColor", these names in index order); "Coupon PLU" as "CP Object PLU". A new row
    // of the form gets `newRow`'s values.
    //
    // `printerTexts`: the 770's PLU, whose five kitchen-printer texts ("KP Text Price1" to 5)
    // stand in place of the key names and colour, with "Repeat Round", a third kitchen printer,
    // a minimum stock kept as the stock is (signed, in thousandths), and "Coupon PLU" shown a
    // second time under its own name ("edCouponPlu" and "edtCouponPLU", one field).
    struct KeyFields
    {
        const sharp::RecordLayout* layout = nullptr;
        QStringList keyColors;
        std::function<void(db::Table&)> newRow;
        bool printerTexts = false;
    };
    TFrmEcrPrgSharp750Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                          const KeyFields& keyFields);

    // The PLU number box, its jump and the stamps alone, new rows by `newRow`: a family whose
    // PLU fields differ from the 750's sets its own editors.
    TFrmEcrPrgSharp750Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                          std::function<void(db::Table&)> newRow);

    // Makes the row of the typed number current; false when the table has none (by "PLU Num").
    virtual bool FindNumber(qint64 number);
    // Whether a number the table lacks is added as a new row (always).
    virtual bool AddsNumber(qint64 number);
    // The new row of a typed number takes it (as its "PLU Num").
    virtual void SetNewNumber(qint64 number);
    // The row shown is current again or was reloaded: the box shows its number.
    virtual void RowShown();
    // The field the number box stands for: "PLU Num" here.
    virtual QString NumberField() const;

private:
    void buildFields(const KeyFields& keyFields);
    void dtsToUseDataChange();

    std::function<void(db::Table&)> m_newRow;
    TZelkorEdit* m_edtPLUCode;
    // Stamps the rows when no grid does (the form on a table of its own).
    std::unique_ptr<sharp::DateStamps> m_stamps;
};

void registerSharp750PluDetailForm();
