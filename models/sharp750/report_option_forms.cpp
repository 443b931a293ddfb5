/*
 * Builds the option forms of the reports from one table of fixed choices per form. The shared base
 * class disables the fixed controls when a form is constructed and sets their values each time
 * options are loaded, so a stored choice cannot override a fixed one. The derived classes mostly
 * just hand over their constant; a few also change captions or add a note. The last function makes
 * the forms available by name.
 */
#include "models/sharp750/report_option_forms.h"

#include "core/model/forms/option_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using sharp750::FixedOptions;

namespace {

constexpr int kAreaDaily = 0;
constexpr int kAreaPeriodic = 1;
constexpr int kRead = 0;
constexpr int kAllItems = 1;
constexpr int kNoPrintItem = 0;

// A member left out of these constants stays the user's choice: kNoArea2 fixes the area alone,
// while kNoArea2NoZero also fixes the retrieval to all items.
constexpr FixedOptions kNoArea2{.area = kAreaDaily};
constexpr FixedOptions kNoArea2NoZero{.area = kAreaDaily, .retrieve = kAllItems};
constexpr FixedOptions kNoArea1{.area = kAreaPeriodic};
constexpr FixedOptions kNoArea1NoZero{.area = kAreaPeriodic, .retrieve = kAllItems};
constexpr FixedOptions kNoZNoZero{.mode = kRead, .retrieve = kAllItems};
constexpr FixedOptions kNoArea1NoZNoZero{.area = kAreaPeriodic, .mode = kRead, .retrieve = kAllItems};
constexpr FixedOptions kNoArea2NoZNoZero{.area = kAreaDaily, .mode = kRead, .retrieve = kAllItems};
// The mode is left out, so the user still picks between a read and a reset.
constexpr FixedOptions kTLog{.area = kAreaDaily, .retrieve = kAllItems, .print = kNoPrintItem, .standAloneOnly = true};
constexpr FixedOptions kEmplTime{.area = kAreaPeriodic, .retrieve = kAllItems, .noRegisters = true};
// No area is given, so both stay open to the user.
constexpr FixedOptions kSrvr{.retrieve = kAllItems, .noRegisters = true};

} // namespace

TfrmEcrRptOptSharp750Fixed::TfrmEcrRptOptSharp750Fixed(tEcrFnct& owner, const FixedOptions& fixed, QWidget* parent)
    : TfmEcrRptOptSharp750(owner, parent), m_fixed(fixed)
{
    // Works from the form's own copy of the choices, the one LoadOpts applies later, so the
    // disabled controls and the values set in them come from the same source.
    sharp750::DisableFixed(*this, m_fixed);
    if (m_fixed.standAloneOnly) {
        gbConsolidation()->setEnabled(false);
        cbStandAlone()->setEnabled(false);
        cbAll()->setEnabled(false);
    }
}

void TfrmEcrRptOptSharp750Fixed::LoadOpts()
{
    // The inherited load has to run first: it fills the controls from the stored options, and the
    // steps below then overwrite the fixed ones.
    TfmEcrRptOptSharp750::LoadOpts();
    sharp750::LoadFixed(*this, m_fixed);
    if (m_fixed.standAloneOnly) {
        // The user cannot reach these two boxes, so the load has to put them in the one permitted
        // state.
        cbStandAlone()->setChecked(true);
        cbAll()->setChecked(false);
    }
    if (m_fixed.standAloneOnly || m_fixed.noRegisters) {
        // The load captions the register boxes and enables those with a register: these forms
        // offer none of them.
        ClearRegNums();
        // Done at each load and not in the constructor, since the inherited load would enable the
        // boxes again.
        for (int n = 1; n <= kRegisterCount; ++n)
            cbRegister(n)->setEnabled(false);
    }
}

TfrmEcrRptOptSharp750NoArea2::TfrmEcrRptOptSharp750NoArea2(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp750Fixed(owner, kNoArea2, parent)
{
}

// For a derived form with further choices. The given set replaces kNoArea2 and is not merged with
// it, so it must name the area itself, as kTLog does.
TfrmEcrRptOptSharp750NoArea2::TfrmEcrRptOptSharp750NoArea2(tEcrFnct& owner, const FixedOptions& fixed, QWidget* parent)
    : TfrmEcrRptOptSharp750Fixed(owner, fixed, parent)
{
}

TfrmEcrRptOptSharp750NoArea2NoZero::TfrmEcrRptOptSharp750NoArea2NoZero(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp750Fixed(owner, kNoArea2NoZero, parent)
{
}

TfrmEcrRptOptSharp750NoArea1::TfrmEcrRptOptSharp750NoArea1(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp750Fixed(owner, kNoArea1, parent)
{
}

TfrmEcrRptOptSharp750NoArea1NoZero::TfrmEcrRptOptSharp750NoArea1NoZero(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp750Fixed(owner, kNoArea1NoZero, parent)
{
}

TfrmEcrRptOptSharp750NoZNoZero::TfrmEcrRptOptSharp750NoZNoZero(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp750Fixed(owner, kNoZNoZero, parent)
{
}

TfrmEcrRptOptSharp750NoArea1NoZNoZero::TfrmEcrRptOptSharp750NoArea1NoZNoZero(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp750Fixed(owner, kNoArea1NoZNoZero, parent)
{
}

TfrmEcrRptOptSharp750NoArea2NoZNoZero::TfrmEcrRptOptSharp750NoArea2NoZNoZero(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp750Fixed(owner, kNoArea2NoZNoZero, parent)
{
}

TfrmEcrRptOptSharp750TLog::TfrmEcrRptOptSharp750TLog(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp750NoArea2(owner, kTLog, parent)
{
}

// The note is one sentence over two labels, hence the blank at the end of the first. Both have the
// main panel as parent, which deletes them; the base class is constructed first, so the panel
// exists by then.
TfrmEcrRptOptSharp750EmplTime::TfrmEcrRptOptSharp750EmplTime(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp750Fixed(owner, kEmplTime, parent),
      m_label1(new QLabel(QStringLiteral("This report can not be Z'd unless all employees are "), pnlMain())),
      m_label2(new QLabel(QStringLiteral("clocked out."), pnlMain()))
{
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    cbStandAlone()->setText(QStringLiteral("Standalone"));
    addControl(m_label1);
    addControl(m_label2);
}

TfmEcrRptOptSharp750Srvr::TfmEcrRptOptSharp750Srvr(tEcrFnct& owner, QWidget* parent)
    : TfrmEcrRptOptSharp750Fixed(owner, kSrvr, parent)
{
    // Only the caption changes; the box is still the one the other forms use for all registers.
    cbAll()->setText(QStringLiteral("IRC"));
}

void registerSharp750OptionForms()
{
    // The string is the key a form is found by, so it follows the class name to the letter,
    // including the last one, which begins with Tfm and not Tfrm. The common base is not
    // registered, as it needs a set of choices to be constructed.
    registerOptionForm<TfrmEcrRptOptSharp750NoArea2>(QStringLiteral("TfrmEcrRptOptSharp750NoArea2"));
    registerOptionForm<TfrmEcrRptOptSharp750NoArea2NoZero>(QStringLiteral("TfrmEcrRptOptSharp750NoArea2NoZero"));
    registerOptionForm<TfrmEcrRptOptSharp750NoArea1>(QStringLiteral("TfrmEcrRptOptSharp750NoArea1"));
    registerOptionForm<TfrmEcrRptOptSharp750NoArea1NoZero>(QStringLiteral("TfrmEcrRptOptSharp750NoArea1NoZero"));
    registerOptionForm<TfrmEcrRptOptSharp750NoZNoZero>(QStringLiteral("TfrmEcrRptOptSharp750NoZNoZero"));
    registerOptionForm<TfrmEcrRptOptSharp750NoArea1NoZNoZero>(QStringLiteral("TfrmEcrRptOptSharp750NoArea1NoZNoZero"));
    registerOptionForm<TfrmEcrRptOptSharp750NoArea2NoZNoZero>(QStringLiteral("TfrmEcrRptOptSharp750NoArea2NoZNoZero"));
    registerOptionForm<TfrmEcrRptOptSharp750TLog>(QStringLiteral("TfrmEcrRptOptSharp750TLog"));
    registerOptionForm<TfrmEcrRptOptSharp750EmplTime>(QStringLiteral("TfrmEcrRptOptSharp750EmplTime"));
    registerOptionForm<TfmEcrRptOptSharp750Srvr>(QStringLiteral("TfmEcrRptOptSharp750Srvr"));
}
