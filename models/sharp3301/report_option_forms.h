#pragma once

#include "core/model/sharp/option_forms.h"

#include <QByteArray>

// The option forms of the 3301's reports. `TfmEcrRptOptSharp3301` is the Sharp form with the
// choice of registers ("Consolidation", option 7), its register boxes captioned from the 3301's
// in-line preset; the variants fix the choices their reports cannot take after the options are
// loaded (fixed controls stay greyed, so Accept stores exactly what they show).
class TfmEcrRptOptSharp3301 : public TfmEcrRptOptSharpInline
{
    Q_OBJECT

public:
    static constexpr const char* k3301InlinePresetClass = "tEcrPrgSharp3301InlinePreset";

    explicit TfmEcrRptOptSharp3301(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    QByteArray InlinePresetClass() const override; // k3301InlinePresetClass
    // The register boxes, enabled or not.
    void disableConsolidation();
};

// Hourly reports: the daily area; mode, printing and retrieve stay the user's.
class TfrmEcrRptOptSharp3301NoArea2 : public TfmEcrRptOptSharp3301
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp3301NoArea2(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// Daily net: the periodic area, all items.
class TfrmEcrRptOptSharp3301NoArea1NoZero : public TfmEcrRptOptSharp3301
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp3301NoArea1NoZero(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// GLU and the closed checks: the daily area, all items.
class TfrmEcrRptOptSharp3301NoArea2NoZero : public TfmEcrRptOptSharp3301
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp3301NoArea2NoZero(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// Stock reports: read only, the daily area, all items.
class TfrmEcrRptOptSharp3301NoArea2NoZNoZero : public TfmEcrRptOptSharp3301
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp3301NoArea2NoZNoZero(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// Department markdown: read only, all items; the area stays the user's.
class TfrmEcrRptOptSharp3301NoZNoZero : public TfmEcrRptOptSharp3301
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp3301NoZNoZero(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// Employee sales: read only, the periodic area, all items.
class TfmEcrRptOptSharp3301EmpSales : public TfmEcrRptOptSharp3301
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp3301EmpSales(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// Employee time: read only, the periodic area, all items, and the master terminal alone
// ("Master Only") or all registers, as the in-line preset names a master terminal or not.
class TfrmEcrRptOptSharp3301EmplTime : public TfmEcrRptOptSharp3301
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp3301EmplTime(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// Server: all items; the register alone, or the in-line server totals ("IRC", kept from the
// stored option: the user can only untick it for "Stand Alone").
class TfmEcrRptOptSharp3301Srvr : public TfmEcrRptOptSharp3301
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp3301Srvr(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// T-LOG: the daily area, no printing at the register, all items, the register alone; only the
// mode can be chosen.
class TfrmEcrRptOptSharp3301TLog : public TfrmEcrRptOptSharp3301NoArea2
{
    Q_OBJECT

public:
    explicit TfrmEcrRptOptSharp3301TLog(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// Drive thru: the daily area, all items, and the register alone or all registers as the in-line
// preset names a master terminal or not; no register can be picked.
class TfmEcrRptOptSharp3301DrvThru : public TfmEcrRptOptSharpInline
{
    Q_OBJECT

public:
    explicit TfmEcrRptOptSharp3301DrvThru(tEcrFnct& owner, QWidget* parent = nullptr);

protected:
    void LoadOpts() override;
};

// Registers the eleven forms with the form registry under their class names.
void registerSharp3301OptionForms();
