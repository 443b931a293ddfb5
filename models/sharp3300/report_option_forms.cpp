/*
 * Narrows the 3300's option form for three reports by greying the controls a report cannot use and
 * forcing their values. The constructors grey the controls, and LoadOpts sets the values again
 * once the base class has loaded the stored options. That order matters: a value set before the
 * base call could be replaced by a stored one the user then has no way to change.
 */
#include "models/sharp3300/report_option_forms.h"

#include "core/model/forms/option_form.h"
#include "core/model/tecr_fnct.h"
#include "models/common/master_terminal.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

// Item indexes in the form's radio groups; they must follow the order of the buttons there.
constexpr int kOfAreaDaily = 0;
constexpr int kOfAreaPeriodic = 1;
constexpr int kOfRead = 0;
constexpr int kOfAllItems = 1;

} // namespace

// --- Employee sales ----------------------------------------------------------------------------------

TfmEcrRptOptSharp3300EmpSales::TfmEcrRptOptSharp3300EmpSales(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp3300(owner, parent)
{
    setWindowTitle(QStringLiteral("Employee Sales"));
    rgArea()->setEnabled(false);
    RgZeroSkip()->setEnabled(false);
    RgZeroSkip()->setItemIndex(kOfAllItems);
    // Only a starting value: LoadOpts moves the area to periodic.
    rgArea()->setItemIndex(kOfAreaDaily);
}

void TfmEcrRptOptSharp3300EmpSales::LoadOpts()
{
    TfmEcrRptOptSharp3300::LoadOpts();
    rgArea()->setItemIndex(kOfAreaPeriodic);
    // Read is only the choice the form opens with, as the mode group stays enabled here.
    rgMode()->setItemIndex(kOfRead);
    RgZeroSkip()->setItemIndex(kOfAllItems);
}

// --- PLU stock ---------------------------------------------------------------------------------------

TfrmEcrRptOptSharp3300NoArea2NoZNoZero::TfrmEcrRptOptSharp3300NoArea2NoZNoZero(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp3300(owner, parent)
{
    setWindowTitle(QStringLiteral("No Area 2 Options Form"));
    // With mode, area and zero skip all greyed, the three values LoadOpts sets are the ones the
    // report runs with.
    rgMode()->setEnabled(false);
    rgArea()->setEnabled(false);
    RgZeroSkip()->setEnabled(false);
}

void TfrmEcrRptOptSharp3300NoArea2NoZNoZero::LoadOpts()
{
    TfmEcrRptOptSharp3300::LoadOpts();
    rgArea()->setItemIndex(kOfAreaDaily);
    rgMode()->setItemIndex(kOfRead);
    RgZeroSkip()->setItemIndex(kOfAllItems);
}

// --- Employee time -----------------------------------------------------------------------------------

TfrmEcrRptOptSharp3300EmplTime::TfrmEcrRptOptSharp3300EmplTime(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp3300(owner, parent)
{
    setWindowTitle(QStringLiteral("No Area 2 Options Form"));
    rgArea()->setEnabled(false);
    RgZeroSkip()->setEnabled(false);
    gbConsolidation()->setEnabled(false);
    cbStandAlone()->setEnabled(false);
    cbAll()->setEnabled(false);
    // Registers are numbered from 1, so the loop includes kRegisterCount itself.
    for (int n = 1; n <= kRegisterCount; ++n)
        cbRegister(n)->setEnabled(false);
    // The box keeps its role as the stand-alone choice and only its caption changes.
    cbStandAlone()->setText(QStringLiteral("Master Only"));
    RgZeroSkip()->setItemIndex(kOfAllItems);
    rgArea()->setItemIndex(kOfAreaDaily);
}

void TfrmEcrRptOptSharp3300EmplTime::LoadOpts()
{
    TfmEcrRptOptSharp3300::LoadOpts();
    // Exactly one of the two boxes is set: with a master terminal "All" is checked and "Master
    // Only" cleared, without one the other way round. Both are greyed, so the user cannot alter
    // the result.
    const bool master = sharp::HasMasterTerminal(owner().Owner());
    cbAll()->setChecked(master);
    cbStandAlone()->setChecked(!master);
    ClearRegNums();
    // The load enables the boxes of the registers the preset names: this form offers none.
    for (int n = 1; n <= kRegisterCount; ++n)
        cbRegister(n)->setEnabled(false);
    // Set after the base load for the same reason as in the other forms; the mode is left as
    // loaded.
    rgArea()->setItemIndex(kOfAreaPeriodic);
    RgZeroSkip()->setItemIndex(kOfAllItems);
}

void registerSharp3300OptionForms()
{
    // The names must match those the reports give for their option forms, as "Employee Sales" does
    // in its codes.
    registerOptionForm<TfmEcrRptOptSharp3300EmpSales>(QStringLiteral("TfmEcrRptOptSharp3300EmpSales"));
    registerOptionForm<TfrmEcrRptOptSharp3300NoArea2NoZNoZero>(
        QStringLiteral("TfrmEcrRptOptSharp3300NoArea2NoZNoZero"));
    registerOptionForm<TfrmEcrRptOptSharp3300EmplTime>(QStringLiteral("TfrmEcrRptOptSharp3300EmplTime"));
}
