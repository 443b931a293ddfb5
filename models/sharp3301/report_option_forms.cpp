/*
 * Builds the option dialogs for the 3301's reports. The consolidation form supplies the preset
 * class and a way to grey the register boxes; the variants grey the controls their report fixes
 * and overwrite those controls once the options are loaded. Construction comes first, then
 * LoadOpts, which runs an inherited load before it sets the fixed indexes. That order matters
 * because the load writes stored options into the same controls, greyed or not. The registration
 * function at the end ties each class to the name it is created by.
 */
#include "models/sharp3301/report_option_forms.h"

#include "core/model/forms/option_form.h"
#include "core/model/tecr_fnct.h"
#include "models/common/master_terminal.h"

#include <QCheckBox>
#include <QGroupBox>

namespace {

// Item indexes of the area, mode, zero skip and printing groups. They are positions, so they hold
// only while the base form lists its items in this order.
constexpr int kOf3301AreaDaily = 0;
constexpr int kOf3301AreaPeriodic = 1;
constexpr int kOf3301Read = 0;
constexpr int kOf3301AllItems = 1;
// "Do NOT print a report at the register".
constexpr int kOf3301NoPrinting = 0;

} // namespace

// --- Consolidation form ------------------------------------------------------------------------------

TfmEcrRptOptSharp3301::TfmEcrRptOptSharp3301(tEcrFnct& owner, QWidget* parent) : TfmEcrRptOptSharpInline(owner, parent)
{
}

// The inherited form finds the register captions through this class name, so it must stay equal to
// the name under which the preset class is registered.
QByteArray TfmEcrRptOptSharp3301::InlinePresetClass() const
{
    return QByteArray(k3301InlinePresetClass);
}

// Greys the boxes without touching their ticks, which is why the LoadOpts methods that use it call
// ClearRegNums as well. Register numbers start at 1, so the loop includes kRegisterCount.
void TfmEcrRptOptSharp3301::disableConsolidation()
{
    for (int n = 1; n <= kRegisterCount; ++n)
        cbRegister(n)->setEnabled(false);
}

// --- Variants ----------------------------------------------------------------------------------------

TfrmEcrRptOptSharp3301NoArea2::TfrmEcrRptOptSharp3301NoArea2(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp3301(owner, parent)
{
    setWindowTitle(QStringLiteral("No Area 2 Options Form"));
    rgArea()->setEnabled(false);
}

void TfrmEcrRptOptSharp3301NoArea2::LoadOpts()
{
    // The stored options go in first. Setting the area before this call would let a stored
    // periodic area replace it: stored index 1 is loaded here, then becomes 0 on the next line.
    TfmEcrRptOptSharp3301::LoadOpts();
    rgArea()->setItemIndex(kOf3301AreaDaily);
}

TfrmEcrRptOptSharp3301NoArea1NoZero::TfrmEcrRptOptSharp3301NoArea1NoZero(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp3301(owner, parent)
{
    setWindowTitle(QStringLiteral("TfrmEcrRptOptSharp3301NoArea1NoZero"));
    rgArea()->setEnabled(false);
    RgZeroSkip()->setEnabled(false);
}

void TfrmEcrRptOptSharp3301NoArea1NoZero::LoadOpts()
{
    // Area and zero skip are both overwritten after the load, while the mode and the registers
    // stay as loaded.
    TfmEcrRptOptSharp3301::LoadOpts();
    rgArea()->setItemIndex(kOf3301AreaPeriodic);
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
}

TfrmEcrRptOptSharp3301NoArea2NoZero::TfrmEcrRptOptSharp3301NoArea2NoZero(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp3301(owner, parent)
{
    setWindowTitle(QStringLiteral("No Area 2 Or Zero Skip"));
    rgArea()->setEnabled(false);
    RgZeroSkip()->setEnabled(false);
    // This index stands only until the options are loaded; LoadOpts sets it again because the load
    // may have changed it.
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
}

void TfrmEcrRptOptSharp3301NoArea2NoZero::LoadOpts()
{
    TfmEcrRptOptSharp3301::LoadOpts();
    rgArea()->setItemIndex(kOf3301AreaDaily);
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
}

TfrmEcrRptOptSharp3301NoArea2NoZNoZero::TfrmEcrRptOptSharp3301NoArea2NoZNoZero(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp3301(owner, parent)
{
    setWindowTitle(QStringLiteral("No Area 2 Options Form"));
    rgMode()->setEnabled(false);
    rgArea()->setEnabled(false);
    RgZeroSkip()->setEnabled(false);
}

// Three choices are fixed here, whatever was stored. For example, stored mode 1, area 1 and zero
// skip 0 end as mode 0, area 0 and zero skip 1.
void TfrmEcrRptOptSharp3301NoArea2NoZNoZero::LoadOpts()
{
    TfmEcrRptOptSharp3301::LoadOpts();
    rgArea()->setItemIndex(kOf3301AreaDaily);
    rgMode()->setItemIndex(kOf3301Read);
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
}

TfrmEcrRptOptSharp3301NoZNoZero::TfrmEcrRptOptSharp3301NoZNoZero(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp3301(owner, parent)
{
    setWindowTitle(QStringLiteral("No Zero Skip Options Form"));
    rgMode()->setEnabled(false);
    RgZeroSkip()->setEnabled(false);
}

// The area is not overwritten, so it keeps its loaded value and remains open to the user.
void TfrmEcrRptOptSharp3301NoZNoZero::LoadOpts()
{
    TfmEcrRptOptSharp3301::LoadOpts();
    rgMode()->setItemIndex(kOf3301Read);
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
}

TfmEcrRptOptSharp3301EmpSales::TfmEcrRptOptSharp3301EmpSales(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp3301(owner, parent)
{
    setWindowTitle(QStringLiteral("Employee Sales"));
    rgArea()->setEnabled(false);
    RgZeroSkip()->setEnabled(false);
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
    // The daily area shows only before loading; LoadOpts moves the greyed group to the periodic
    // one.
    rgArea()->setItemIndex(kOf3301AreaDaily);
}

void TfmEcrRptOptSharp3301EmpSales::LoadOpts()
{
    TfmEcrRptOptSharp3301::LoadOpts();
    rgArea()->setItemIndex(kOf3301AreaPeriodic);
    rgMode()->setItemIndex(kOf3301Read);
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
}

TfrmEcrRptOptSharp3301EmplTime::TfrmEcrRptOptSharp3301EmplTime(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp3301(owner, parent)
{
    setWindowTitle(QStringLiteral("TfrmEcrRptOptSharp3301EmplTime"));
    rgArea()->setEnabled(false);
    RgZeroSkip()->setEnabled(false);
    // The inherited box keeps its role and storage; only its caption changes for this report.
    cbStandAlone()->setText(QStringLiteral("Master Only"));
    cbStandAlone()->setEnabled(false);
    cbAll()->setEnabled(false);
    disableConsolidation();
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
    rgArea()->setItemIndex(kOf3301AreaDaily);
}

void TfrmEcrRptOptSharp3301EmplTime::LoadOpts()
{
    TfmEcrRptOptSharp3301::LoadOpts();
    // The form's owner is the report function, and that function's owner is what gets asked for a
    // master terminal. The two boxes then take opposite values: with a master, "All" is ticked and
    // "Master Only" is not; without one, the reverse. The stored choice is overwritten either way.
    const bool master = sharp::HasMasterTerminal(owner().Owner());
    cbStandAlone()->setChecked(!master);
    cbAll()->setChecked(master);
    ClearRegNums();
    // The load enables the boxes of the registers the preset names: this form offers none.
    disableConsolidation();
    rgArea()->setItemIndex(kOf3301AreaPeriodic);
    rgMode()->setItemIndex(kOf3301Read);
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
}

TfmEcrRptOptSharp3301Srvr::TfmEcrRptOptSharp3301Srvr(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp3301(owner, parent)
{
    setWindowTitle(QStringLiteral("TfmEcrRptOptSharp3301Srvr"));
    RgZeroSkip()->setEnabled(false);
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
    cbAll()->setText(QStringLiteral("IRC"));
    cbAll()->setEnabled(false);
    disableConsolidation();
}

// The "IRC" tick is left as loaded, since its box is greyed and nothing here sets it. The
// registers are cleared and greyed again after the load, which can enable them.
void TfmEcrRptOptSharp3301Srvr::LoadOpts()
{
    TfmEcrRptOptSharp3301::LoadOpts();
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
    ClearRegNums();
    disableConsolidation();
}

TfrmEcrRptOptSharp3301TLog::TfrmEcrRptOptSharp3301TLog(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp3301NoArea2(owner, parent)
{
    setWindowTitle(QStringLiteral("TfrmEcrRptOptSharp3301TLog"));
    rgPrntAtEcr()->setEnabled(false);
    RgZeroSkip()->setEnabled(false);
    // Qt keeps the children of a disabled group box disabled even if setEnabled(true) is called on
    // them later, so LoadOpts need not grey them again.
    gbConsolidation()->setEnabled(false);
    cbStandAlone()->setChecked(true);
}

void TfrmEcrRptOptSharp3301TLog::LoadOpts()
{
    // Goes through the parent variant, which also fixes the daily area; calling the consolidation
    // form's load directly would leave the stored area in place.
    TfrmEcrRptOptSharp3301NoArea2::LoadOpts();
    rgPrntAtEcr()->setItemIndex(kOf3301NoPrinting);
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
    cbStandAlone()->setChecked(true);
    cbAll()->setChecked(false);
    ClearRegNums();
}

// --- Drive thru --------------------------------------------------------------------------------------

TfmEcrRptOptSharp3301DrvThru::TfmEcrRptOptSharp3301DrvThru(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharpInline(owner, parent)
{
    setWindowTitle(QStringLiteral("TfmEcrRptOptSharp3301DrvThru"));
    rgArea()->setEnabled(false);
    RgZeroSkip()->setEnabled(false);
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
}

void TfmEcrRptOptSharp3301DrvThru::LoadOpts()
{
    // The four choices only: the registers follow the preset's master terminal, and the boxes
    // keep their numbers.
    TfmEcrRptOptSharp::LoadOpts();
    // As in the employee time form, the two boxes take opposite values from the presence of a
    // master terminal, and the stored choice is lost.
    const bool master = sharp::HasMasterTerminal(owner().Owner());
    cbStandAlone()->setChecked(!master);
    cbAll()->setChecked(master);
    cbStandAlone()->setEnabled(false);
    cbAll()->setEnabled(false);
    ClearRegNums();
    // This form does not derive from the consolidation form, so it has no disableConsolidation and
    // repeats the loop.
    for (int n = 1; n <= kRegisterCount; ++n)
        cbRegister(n)->setEnabled(false);
    RgZeroSkip()->setItemIndex(kOf3301AllItems);
    rgArea()->setItemIndex(kOf3301AreaDaily);
}

// Each string must equal the form name a report asks for. A new variant needs its own line here,
// or it cannot be created by name.
void registerSharp3301OptionForms()
{
    registerOptionForm<TfmEcrRptOptSharp3301>(QStringLiteral("TfmEcrRptOptSharp3301"));
    registerOptionForm<TfrmEcrRptOptSharp3301NoArea2>(QStringLiteral("TfrmEcrRptOptSharp3301NoArea2"));
    registerOptionForm<TfrmEcrRptOptSharp3301NoArea1NoZero>(QStringLiteral("TfrmEcrRptOptSharp3301NoArea1NoZero"));
    registerOptionForm<TfrmEcrRptOptSharp3301NoArea2NoZero>(QStringLiteral("TfrmEcrRptOptSharp3301NoArea2NoZero"));
    registerOptionForm<TfrmEcrRptOptSharp3301NoArea2NoZNoZero>(
        QStringLiteral("TfrmEcrRptOptSharp3301NoArea2NoZNoZero"));
    registerOptionForm<TfrmEcrRptOptSharp3301NoZNoZero>(QStringLiteral("TfrmEcrRptOptSharp3301NoZNoZero"));
    registerOptionForm<TfmEcrRptOptSharp3301EmpSales>(QStringLiteral("TfmEcrRptOptSharp3301EmpSales"));
    registerOptionForm<TfrmEcrRptOptSharp3301EmplTime>(QStringLiteral("TfrmEcrRptOptSharp3301EmplTime"));
    registerOptionForm<TfmEcrRptOptSharp3301Srvr>(QStringLiteral("TfmEcrRptOptSharp3301Srvr"));
    registerOptionForm<TfrmEcrRptOptSharp3301TLog>(QStringLiteral("TfrmEcrRptOptSharp3301TLog"));
    registerOptionForm<TfmEcrRptOptSharp3301DrvThru>(QStringLiteral("TfmEcrRptOptSharp3301DrvThru"));
}
