#pragma once

#include "core/model/sharp/fixed_option_form.h"
#include "models/common/report_option_forms.h"

class QLabel;

// The 450's report option form: the 410's, whose register is never in line (Accept stores the
// stand-alone register in option 7), with the register's wording of the print items.
class TfmEcrRptOptSharp450 : public TfmEcrRptOptSharp410
{
    Q_OBJECT

public:
    using TfmEcrRptOptSharp410::TfmEcrRptOptSharp410;
};

// The 450 form with the choices its report's register allows only one of fixed (greyed, so
// Accept stores exactly these).
class TfmEcrRptOptSharp450Fixed : public sharp::FixedOptionsForm<TfmEcrRptOptSharp450>
{
    Q_OBJECT

public:
    using FixedOptionsForm::FixedOptionsForm;
};

// Read only ("Department", "Transaction").
class TfmEcrRptOptSharp450NoZ : public sharp::FixedChoiceForm<TfmEcrRptOptSharp450Fixed, sharp::kFixedRead>
{
    Q_OBJECT

public:
    using FixedChoiceForm::FixedChoiceForm;
};

// Reset only, and nothing to view ("Department/Trans Z Out").
class TfmEcrRptOptSharp450NoX : public TfmEcrRptOptSharp450Fixed
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp450NoX(tEcrFnct& owner, QWidget* parent = nullptr);

    QLabel* lblNotViewable() const { return m_notViewable; }

private:
    QLabel* m_notViewable;
};

// All items ("Cashier").
class TfmEcrRptOptSharp450NoZero : public sharp::FixedChoiceForm<TfmEcrRptOptSharp450Fixed, sharp::kFixedAllItems>
{
    Q_OBJECT

public:
    using FixedChoiceForm::FixedChoiceForm;
};

// Area 2 only ("Daily").
class TfmEcrRptOptSharp450NoArea1
    : public sharp::FixedChoiceForm<TfmEcrRptOptSharp450Fixed, sharp::kFixedPeriodicArea>
{
    Q_OBJECT

public:
    using FixedChoiceForm::FixedChoiceForm;
};

// Area 1 only ("Hourly", "PBLU"); the PBLU report, whose zero lines mean something, takes all
// items.
class TfmEcrRptOptSharp450NoArea2 : public TfmEcrRptOptSharp450Fixed
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp450NoArea2(tEcrFnct& owner, QWidget* parent = nullptr);
};

// Registers the forms above with the form registry under their class names.
void registerSharp450OptionForms();
