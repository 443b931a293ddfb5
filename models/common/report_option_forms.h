#pragma once

#include "core/model/sharp/option_forms.h"

// The option forms the families' reports name as their own, on the Sharp bases.

// The 410 and 420 form: the same controls, with the register's own wording of the print items;
// these registers are never in line, so the register selection (option 7) is always the
// stand-alone register.
class TfmEcrRptOptSharp410 : public TfmEcrRptOptSharp
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp410(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void SaveOpts() override;
};

class TfmEcrRptOptSharp3300 : public TfmEcrRptOptSharpInline
{
    Q_OBJECT

public:
    using TfmEcrRptOptSharpInline::TfmEcrRptOptSharpInline;
};

class TfmEcrRptOptSharp750 : public TfmEcrRptOptSharpInline
{
    Q_OBJECT

public:
    using TfmEcrRptOptSharpInline::TfmEcrRptOptSharpInline;
};

namespace sharp {

// Registers the forms above with the form registry under their class names.
void registerReportOptionForms();

} // namespace sharp
