#pragma once

#include "editing/record_forms.h"
#include "models/common/auto_key_form.h"
#include "models/common/counters_form.h"
#include "models/common/preset_form.h"
#include "models/sharp750/grand_total_form.h"
#include "models/sharp750/tax_table_form.h"

// The record forms of the 450's small tables: the detail forms a grid opens on its row (auto
// keys, cashiers, direct keys, link PLUs, mix and match, non-PLU formats, tax tables) and the
// edit forms of the tables of one record. Every list stores the value of the item chosen; a
// stored value the list does not offer shows as one more item and is written back unchanged.

// "Auto Key": the 25 keys of a sequence, each chosen from the keyboard's functions, the direct
// keys and "INHIBIT". Accepting the row ends the sequence at its first inhibited key: every key
// after it is stored inhibited (0), as the register reads it.
class TFrmEcrPrgSharp450AutoKey : public sharp::AutoKeyStepsForm
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp450AutoKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // The names of the key table and their codes, in the order the lists offer them.
    static const QStringList& KeyNames();
    static const QVariantList& KeyCodes();
};

class TfrmEcrPrgSharp450DirectKey : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp450Cashier : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450Cashier(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp450LinkPLU : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450LinkPLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// A bar code's type and the five PLUs it links to.
class TfrmEcrPrgSharp450UPCEANLink : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450UPCEANLink(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp450MixMatch : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450MixMatch(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TfrmEcrPrgSharp450NonPLU : public TFrmEcrPrgMntCtrlDtl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450NonPLU(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TFrmEcrPrgSharp450PBLUCode : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp450PBLUCode(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TFrmEcrPrgSharp450PGM2Code : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp450PGM2Code(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

class TFrmEcrPrgSharp450ScaleTare : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp450ScaleTare(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Slip Logo Text" and "Slip VP Text": their three lines.
class TFrmEcrPrgSharp450SlipLogoText : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp450SlipLogoText(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                   ui::TableModel* Source = nullptr);
};

class TFrmEcrPrgSharp450TaxQuantity : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp450TaxQuantity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                  ui::TableModel* Source = nullptr);
};

// "Current GT": the register's four totals, read only.
class TFrmEcrPrgSharp450CurrentGT : public TfrmEcrPrgSharp750GT
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp450CurrentGT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Current Z Counters": the seven counters the PC keeps, read only.
class TFrmEcrPrgSharp450CurrentZCount : public TFrmEcrPrgSharpZCounts
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp450CurrentZCount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                    ui::TableModel* Source = nullptr);
};

// "Preset Options": the operating switches, zero skips, slip settings, secret codes, till timer
// and hourly report settings.
class TFrmEcrPrgSharp450Preset : public TFrmEcrPrgSharpPreset
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp450Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Tax Table": the shared tax editor over the 450's "Pitch n" break points, with the table's
// own "Break Point" beside the grid.
class TfrmEcrPrgSharp450TaxTable : public TfrmEcrPrgSharp600TaxTable
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp450TaxTable(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the forms above, and the 750's date and time form as the 450's, by their class
// names.
void registerSharp450RecordForms();
