#pragma once

#include "models/common/stack_report_form.h"

// The edit form of the 450's "Stack Report": 70 bytes of memory, fourteen reports of which the
// PLU reports take ranges of six digits and "Hourly" and "PBLU" ranges of four.
class TFrmEcrPrgSharp450StackReport : public sharp::StackReportForm
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp450StackReport(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                  ui::TableModel* Source = nullptr);

    static const sharp::StackListSpec& List();
};

// Registers the form under its class name.
void registerSharp450StackReportForm();
