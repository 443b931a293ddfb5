#pragma once

#include "models/common/master_terminal.h"
#include "models/common/report_option_forms.h"

// The option forms of the 3300's employee-sales, PLU-stock and employee-time reports: the 3300
// form with the choices these reports cannot take fixed after the options are loaded (the
// fixed controls stay greyed, so Accept stores exactly what they show).

// "Employee Sales": the periodic area, all items; mode and printing stay the user's.
class TfmEcrRptOptSharp3300EmpSales : public TfmEcrRptOptSharp3300
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp3300EmpSales(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// "PLU Stock": read only, the daily area, all items; printing stays the user's.
class TfrmEcrRptOptSharp3300NoArea2NoZNoZero : public TfmEcrRptOptSharp3300
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp3300NoArea2NoZNoZero(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// "Employee Time" (also the 770's): the periodic area, all items, and the master terminal alone
// ("Master Only") or all registers: "All" where the 3301's in-line preset names a master
// terminal, "Master Only" on every other machine. Mode and printing stay the user's.
class TfrmEcrRptOptSharp3300EmplTime : public TfmEcrRptOptSharp3300
{
    Q_OBJECT

public:
    static constexpr const char* kInlinePresetClass = sharp::kMasterTerminalPresetClass;

    explicit TfrmEcrRptOptSharp3300EmplTime(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;

};

// Registers the three forms with the form registry under their class names.
void registerSharp3300OptionForms();
