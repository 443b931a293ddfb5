#pragma once

#include "models/sharp750/settings_forms.h"

// "SRV Parameters" of the 450: the 750's system-parameter form over the 450's descriptors, on the
// pages "901-912" and "913-981". OK refuses a choice of tax methods the register's code cannot
// hold, before anything is stored.
class TFrmEcrPrgSharp450SrvParameter : public TFrmEcrPrgSharp750Srv
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp450SrvParameter(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    bool CheckRow() override;
};

// Registers the form above by its class name.
void registerSharp450SrvForm();
