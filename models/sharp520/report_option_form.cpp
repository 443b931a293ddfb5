/*
 * Narrows the 410's option form for the stock report by disabling its mode and area choices, and
 * registers the result.
 */
#include "models/sharp520/report_option_form.h"

#include "core/model/forms/option_form.h"

TfmEcrRptOptSharp520NoZorArea2::TfmEcrRptOptSharp520NoZorArea2(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp410(owner, parent)
{
    rgMode()->setEnabled(false);
    rgArea()->setEnabled(false);
}

void registerSharp520OptionForms()
{
    // This text must match the form name in the report's constants.
    registerOptionForm<TfmEcrRptOptSharp520NoZorArea2>(QStringLiteral("TfmEcrRptOptSharp520NoZorArea2"));
}
