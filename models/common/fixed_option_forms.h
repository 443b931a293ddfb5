#pragma once

#include "core/model/sharp/fixed_option_form.h"
#include "models/common/report_option_forms.h"

class QLabel;

// The 410's and 420's option forms for the reports that allow only some choices (the 520's
// reports open them too): each greys what it fixes and, after the saved options are loaded,
// selects the fixed item, so that Accept stores exactly that (and option 7 := 1, as the 410's
// form always does).
class TfmEcrRptOptSharp410Fixed : public sharp::FixedOptionsForm<TfmEcrRptOptSharp410>
{
    Q_OBJECT

public:
    using FixedOptionsForm::FixedOptionsForm;
};

// Area 2 only ("Daily Net").
class TfmEcrRptOptSharp410NoArea1 : public sharp::FixedChoiceForm<TfmEcrRptOptSharp410Fixed, sharp::kFixedPeriodicArea>
{
    Q_OBJECT

public:
    using FixedChoiceForm::FixedChoiceForm;
};

// Area 1 only ("Hourly", "PBLU").
class TfmEcrRptOptSharp410NoArea2 : public sharp::FixedChoiceForm<TfmEcrRptOptSharp410Fixed, sharp::kFixedDailyArea>
{
    Q_OBJECT

public:
    using FixedChoiceForm::FixedChoiceForm;
};

// Reset only, with a note that the report prints nothing.
class TfmEcrRptOptSharp410NoX : public TfmEcrRptOptSharp410Fixed
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp410NoX(tEcrFnct& owner, QWidget* parent = nullptr);

    QLabel* Label1() const { return m_label1; }

private:
    QLabel* m_label1;
};

// All items, and read only except for the resetting "Department/Trans Z Out" (named by its
// exact class), which is reset only ("Department", "Transaction").
class TfmEcrRptOptSharp410NoZ : public TfmEcrRptOptSharp410Fixed
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp410NoZ(tEcrFnct& owner, QWidget* parent = nullptr);
};

// All items ("Cashier").
class TfmEcrRptOptSharp410NoZero2 : public sharp::FixedChoiceForm<TfmEcrRptOptSharp410Fixed, sharp::kFixedAllItems>
{
    Q_OBJECT

public:
    using FixedChoiceForm::FixedChoiceForm;
};

namespace sharp {
// Registers the forms above with the form registry under their class names.
void registerFixedOptionForms();
} // namespace sharp
