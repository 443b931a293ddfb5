#pragma once

#include "models/common/counters_form.h"
#include "models/sharp750/grand_total_form.h"
#include "models/sharp750/settings_forms.h"

// "Current GT": the register's five grand totals, to be read, not edited.
class TFrmEcrPrgSharp410CurrentGT : public TfrmEcrPrgSharp750GT
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410CurrentGT(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "Current Z Counters": the counters of the resetting reports, each under its field's name.
class TFrmEcrPrgSharp410CurrentZCount : public TFrmEcrPrgSharpZCounts
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410CurrentZCount(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// "File Allocation": how many records of each kind the register's memory holds, read-only.
class TFrmEcrPrgSharp410FileAllocation : public TFrmEcrPrgSharpZCounts
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410FileAllocation(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                     ui::TableModel* Source = nullptr);
};

// "SRV Parameters" of an RCC1A register: the 750's system-parameter form over the RCC1A's
// descriptors, on the pages "901-912" and "913-981". "Tare Entry" is shown, not edited: the
// register keeps it in a bit the two-bit unit owns. OK refuses tax methods the register cannot
// be given (the record would read back as other methods).
class TFrmEcrPrgSharp410SrvParameter : public TFrmEcrPrgSharp750Srv
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410SrvParameter(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    TFrmEcrPrgSharp410SrvParameter(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                   std::span<const sharp::FormEntry> entries);
    bool CheckRow() override;
};

// "SRV Parameters" of an RCC2A register: twelve check boxes more, a two-item unit list beside an
// editable "Tare Entry", no paper-end switch.
class TFrmEcrPrgSharp410SrvParameter2A : public TFrmEcrPrgSharp410SrvParameter
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410SrvParameter2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                     ui::TableModel* Source = nullptr);
};

// "Preset Options": the check boxes, the edits bounded as the register takes them and the two
// lists. OK refuses a power-saving time other than 1 to 254 or 999.
class TFrmEcrPrgSharp410Preset : public TfrmEcrPrgSharp750Preset
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    // The text OK shows for a power-saving time the register refuses.
    static QString PowerSavingTimeMessage();

protected:
    TFrmEcrPrgSharp410Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                             std::span<const sharp::PresetEntry> entries);
    bool CheckRow() override;
};

// "Preset Options" of an RCC2A register: five check boxes more.
class TFrmEcrPrgSharp410Preset2A : public TFrmEcrPrgSharp410Preset
{
    Q_OBJECT
public:
    TFrmEcrPrgSharp410Preset2A(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
};

// Registers the forms under the class names the family's programs give.
void registerSharp410Forms();
