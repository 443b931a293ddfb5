#pragma once

#include "models/common/report_option_forms.h"

// The 520's "PLU/UPC Stock" options: the stock report is neither reset nor kept in area 2 by
// the register, so the form offers no mode and no area; the report keeps what its options hold.
class TfmEcrRptOptSharp520NoZorArea2 : public TfmEcrRptOptSharp410
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp520NoZorArea2(tEcrFnct& owner, QWidget* parent = nullptr);
};

// Registers the 520's own option form.
void registerSharp520OptionForms();
