/*
 * Builds the 550's report option forms and registers them by class name. Most only fix choices
 * through their base class; the cashier form also keeps its register boxes exclusive on each click
 * and checks the selection again when the user accepts.
 */
#include "models/sharp550/report_option_forms.h"

#include "core/model/forms/option_form.h"
#include "models/sharp550/financial_reports.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QLabel>

QByteArray TfmEcrRptOptSharp550::InlinePresetClass() const
{
    return QByteArray(kInlinePreset550Class);
}

TfmEcrRptOptSharp550NoX::TfmEcrRptOptSharp550NoX(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp550Fixed(owner, sharp::kFixedReset, parent),
      m_notViewable(new QLabel(QStringLiteral("This is not a viewable report.")))
{
    m_notViewable->setObjectName(QStringLiteral("lblNotViewable"));
    addControl(m_notViewable);
}

TfmEcrRptOptSharp550NoSkipOneItem::TfmEcrRptOptSharp550NoSkipOneItem(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp550Fixed(owner, sharp::kFixedAllItems, parent)
{
    // Greyed because a cashier report may name one register only.
    cbAll()->setEnabled(false);
    // After the base's own click rules (which already clear "All"): the register polled alone.
    connect(cbStandAlone(), &QCheckBox::clicked, this, [this] { keepOnlyChecked(cbStandAlone()); });
    for (int n = 1; n <= kRegisterCount; ++n) {
        // The handler copies this pointer; capturing the loop's variable by reference would leave
        // it dangling once the loop ends.
        QCheckBox* box = cbRegister(n);
        connect(box, &QCheckBox::clicked, this, [this, box] { keepOnlyChecked(box); });
    }
}

void TfmEcrRptOptSharp550NoSkipOneItem::keepOnlyChecked(QCheckBox* clicked)
{
    // setChecked raises no click, so the other boxes' rules do not run while they are cleared.
    if (clicked != cbStandAlone())
        cbStandAlone()->setChecked(false);
    // The clicked box keeps the state the click gave it. With register 1 checked, clicking 3
    // leaves only 3; clicking 3 again leaves none checked.
    for (int n = 1; n <= kRegisterCount; ++n)
        if (cbRegister(n) != clicked)
            cbRegister(n)->setChecked(false);
}

bool TfmEcrRptOptSharp550NoSkipOneItem::AcceptAllowed()
{
    // Starts at 2 because register 1 may be polled alone. The stand-alone choice, or no register
    // at all, also passes here.
    for (int n = 2; n <= kRegisterCount; ++n) {
        if (!cbRegister(n)->isChecked())
            continue;
        ui::prompter().information(
            tEcrRptSharp550CashrTotal::LoneRegisterRefusal(cbRegister(n)->text(), cbRegister(1)->text()));
        return false;
    }
    return true;
}

void registerSharp550OptionForms()
{
    // These strings must match the form names in the rows of ReportFamily.
    registerOptionForm<TfmEcrRptOptSharp550>(QStringLiteral("TfmEcrRptOptSharp550"));
    registerOptionForm<TfmEcrRptOptSharp550NoZ>(QStringLiteral("TfmEcrRptOptSharp550NoZ"));
    registerOptionForm<TfmEcrRptOptSharp550NoX>(QStringLiteral("TfmEcrRptOptSharp550NoX"));
    registerOptionForm<TfmEcrRptOptSharp550NoArea1>(QStringLiteral("TfmEcrRptOptSharp550NoArea1"));
    registerOptionForm<TfmEcrRptOptSharp550NoArea2>(QStringLiteral("TfmEcrRptOptSharp550NoArea2"));
    registerOptionForm<TfmEcrRptOptSharp550NoSkipOneItem>(QStringLiteral("TfmEcrRptOptSharp550NoSkipOneItem"));
}
