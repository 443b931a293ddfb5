#pragma once

#include "models/common/stack_report_form.h"

// "Stack Report": the stack list form of the 410 and 420, and of the 520, over the reports the
// program names (its StackList); a program that names none gets the 410's.
class TFrmEcrPrgSharp410StackReport : public sharp::StackReportForm
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp410StackReport(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the form under its class name.
void registerSharp410StackReportForm();
