/*
 * Builds two of the 450's report option forms from fixed sets of choices and registers six forms
 * by name. A report's codes carry such a name as text.
 */
#include "models/sharp450/report_option_forms.h"

#include "core/model/tecr_fnct.h"

#include <QLabel>

using sharp::FixedOptions;

namespace {

constexpr FixedOptions kOpt450Pblu{.area = sharp::kFixedDailyArea.area, .retrieve = sharp::kFixedAllItems.retrieve};

// Chooses by class name because several reports can share the form: PBLU gets its own set, any
// other, such as Hourly, the daily one.
const FixedOptions& noArea2Of(const tEcrFnct& owner)
{
    return owner.ClassName() == "tEcrRptSharp450PBLU" ? kOpt450Pblu : sharp::kFixedDailyArea;
}

} // namespace

TfmEcrRptOptSharp450NoX::TfmEcrRptOptSharp450NoX(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp450Fixed(owner, sharp::kFixedReset, parent),
      m_notViewable(new QLabel(QStringLiteral("This is not a viewable report.")))
{
    m_notViewable->setObjectName(QStringLiteral("lblNotViewable"));
    addControl(m_notViewable);
}

TfmEcrRptOptSharp450NoArea2::TfmEcrRptOptSharp450NoArea2(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp450Fixed(owner, noArea2Of(owner), parent)
{
}

// Each string must equal the one in the report codes, so renaming a form means changing both.
void registerSharp450OptionForms()
{
    registerOptionForm<TfmEcrRptOptSharp450>(QStringLiteral("TfmEcrRptOptSharp450"));
    registerOptionForm<TfmEcrRptOptSharp450NoZ>(QStringLiteral("TfmEcrRptOptSharp450NoZ"));
    registerOptionForm<TfmEcrRptOptSharp450NoX>(QStringLiteral("TfmEcrRptOptSharp450NoX"));
    registerOptionForm<TfmEcrRptOptSharp450NoZero>(QStringLiteral("TfmEcrRptOptSharp450NoZero"));
    registerOptionForm<TfmEcrRptOptSharp450NoArea1>(QStringLiteral("TfmEcrRptOptSharp450NoArea1"));
    registerOptionForm<TfmEcrRptOptSharp450NoArea2>(QStringLiteral("TfmEcrRptOptSharp450NoArea2"));
}
