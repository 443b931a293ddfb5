#pragma once

#include "editing/record_forms.h"

// "KP Preset": the kitchen printer's line speed and its print options.
class TfrmEcrPrgSharp550KP : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp550KP(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// The six logo lines.
class TfrmEcrPrgSharp550Logo : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp550Logo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Preset 1": the print settings and secret codes; the seven options have no control and keep
// what was received.
class TfrmEcrPrgSharp550Preset1 : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp550Preset1(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                              ui::TableModel* Source = nullptr);
};

// "PGM2 Secret Code".
class TfrmEcrPrgSharp550Pgm2Code : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp550Pgm2Code(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                               ui::TableModel* Source = nullptr);
};

// "Auto Key": one sequence, its number and its 25 keys.
class TFrmEcrPrgSharp550AutoKeyFm : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp550AutoKeyFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                ui::TableModel* Source = nullptr);
};

// Registers the forms under their class names for the programs' Maintain (the 750's date and time
// form serves the 550's clock, whose year it keeps less 2000 as the 550 does).
void registerSharp550SmallForms();
