#pragma once

#include "editing/record_forms.h"

// The editor of the printer table: printer type, model and paper as lists of texts, the cutter
// as a check box stored as "True" or "False", and the tray feed.
class TFrmEcrPrgSharp750Prntr : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp750Prntr(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

void registerSharp750PrinterForm();
