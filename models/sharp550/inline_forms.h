#pragma once

#include "editing/record_forms.h"

// The Inline Preset row as received: the register's and its master's numbers, the register
// and terminal numbers of the sixteen positions, and the two flags.
class TfrmEcrPrgSharp550Inline : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp550Inline(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                             ui::TableModel* Source = nullptr);
};

// The one switch of Inline Broadcast; opening the form on an empty table gives it its row.
class TfrmEcrPrgSharp550InlineBroadcast : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp550InlineBroadcast(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                      ui::TableModel* Source = nullptr);
};

// Registers the forms under their class names for the programs' Maintain.
void registerSharp550InlineForms();
