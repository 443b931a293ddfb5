#pragma once

#include "editing/record_forms.h"

// The detail forms of the 3301's time-keeping tables.

// One job location: its number, text, salary and both overtime rates. The second rate takes
// hundredths, as the register's 30-character record holds it; the 28-character record sends it
// as a whole number.
class TFrmEcrPrgSharp3301JobLocTbl : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp3301JobLocTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// One employee: codes, daily and weekly hours, seven job locations, salary limit and name.
class TFrmEcrPrgSharp3301Employee : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp3301Employee(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the forms above by their class names.
void registerSharp3301StaffForms();
