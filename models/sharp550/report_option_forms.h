#pragma once

#include "core/model/sharp/fixed_option_form.h"
#include "core/model/sharp/option_forms.h"

class QLabel;

// The 550's report option form: the in-line form, its register boxes captioned from the 550's
// own in-line preset.
class TfmEcrRptOptSharp550 : public TfmEcrRptOptSharpInline
{
    Q_OBJECT

public:
    static constexpr const char* kInlinePreset550Class = "tEcrPrgSharp550InlinePreset";

    using TfmEcrRptOptSharpInline::TfmEcrRptOptSharpInline;

protected:
    QByteArray InlinePresetClass() const override; // kInlinePreset550Class
};

// The 550 form with the choices its report allows only one of fixed (greyed, so Accept stores
// exactly these).
class TfmEcrRptOptSharp550Fixed : public sharp::FixedOptionsForm<TfmEcrRptOptSharp550>
{
    Q_OBJECT

public:
    using FixedOptionsForm::FixedOptionsForm;
};

// Read only ("Department", "Transaction Totalizer").
class TfmEcrRptOptSharp550NoZ : public sharp::FixedChoiceForm<TfmEcrRptOptSharp550Fixed, sharp::kFixedRead>
{
    Q_OBJECT

public:
    using FixedChoiceForm::FixedChoiceForm;
};

// Reset only, and nothing to view ("Department And Transaction Z").
class TfmEcrRptOptSharp550NoX : public TfmEcrRptOptSharp550Fixed
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp550NoX(tEcrFnct& owner, QWidget* parent = nullptr);

    QLabel* lblNotViewable() const { return m_notViewable; }

private:
    QLabel* m_notViewable;
};

// Area 2 only (the daily net totalizers).
class TfmEcrRptOptSharp550NoArea1
    : public sharp::FixedChoiceForm<TfmEcrRptOptSharp550Fixed, sharp::kFixedPeriodicArea>
{
    Q_OBJECT

public:
    using FixedChoiceForm::FixedChoiceForm;
};

// Area 1 only ("Hourly Totalizer", the PLU reports).
class TfmEcrRptOptSharp550NoArea2 : public sharp::FixedChoiceForm<TfmEcrRptOptSharp550Fixed, sharp::kFixedDailyArea>
{
    Q_OBJECT

public:
    using FixedChoiceForm::FixedChoiceForm;
};

// "Cashier": all items, and one register at a time (the stand-alone one or one of the in-line
// registers, never all): checking a box unchecks the one checked before. The register answers a
// cashier request for one register only for the first (any other it would answer with the
// totals of all), so Accept refuses another register alone.
class TfmEcrRptOptSharp550NoSkipOneItem : public TfmEcrRptOptSharp550Fixed
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp550NoSkipOneItem(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    bool AcceptAllowed() override;

private:
    void keepOnlyChecked(QCheckBox* clicked);
};

// Registers the forms above with the form registry under their class names.
void registerSharp550OptionForms();
