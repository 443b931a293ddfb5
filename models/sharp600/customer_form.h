#pragma once

#include "editing/record_forms.h"

class QDateEdit;

// "Customer Preset": one customer's code, guest flags, name and address, and the two dates on
// date pickers in the short date form. A customer without a date shows an empty picker; a date
// is written back only when the user changed it, as the table keeps it (month/day/year).
class TFrmEcrPrgSharp600Customer : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp600Customer(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    QDateEdit* edtMakeDate2() const { return m_makeDate.picker; }
    QDateEdit* edtBuyDate2() const { return m_buyDate.picker; }

    void FormActivate() override;

protected:
    bool CheckRow() override;

private:
    struct DatePicker
    {
        QString field;
        QDateEdit* picker = nullptr;
        QDate shown;
    };
    DatePicker makePicker(const QString& field, const char* objectName);
    void load(DatePicker& date);
    void store(const DatePicker& date);

    DatePicker m_makeDate;
    DatePicker m_buyDate;
};

// Registers the form above and the listing "TFrmEcrPrgSharp600CustomerQr" by their class names.
void registerSharp600CustomerForms();
