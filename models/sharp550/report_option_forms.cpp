#include "models/sharp550/report_option_forms.h"

#include "core/model/forms/option_form.h"
#include "models/sharp550/financial_reports.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QLabel>

using sharp750::FixedOptions;

namespace {

constexpr int kOpt550AreaDaily = 0;
constexpr int kOpt550AreaPeriodic = 1;
constexpr int kOpt550Read = 0;
constexpr int kOpt550Reset = 1;
constexpr int kOpt550AllItems = 1;

constexpr FixedOptions kOpt550NoZ{.mode = kOpt550Read};
constexpr FixedOptions kOpt550NoX{.mode = kOpt550Reset};
constexpr FixedOptions kOpt550NoArea1{.area = kOpt550AreaPeriodic};
constexpr FixedOptions kOpt550NoArea2{.area = kOpt550AreaDaily};
constexpr FixedOptions kOpt550OneItem{.retrieve = kOpt550AllItems};

} // namespace

QByteArray TfmEcrRptOptSharp550::InlinePresetClass() const
{
    return QByteArray(kInlinePreset550Class);
}

TfmEcrRptOptSharp550Fixed::TfmEcrRptOptSharp550Fixed(tEcrFnct& owner, const FixedOptions& fixed, QWidget* parent)
    : TfmEcrRptOptSharp550(owner, parent), m_fixed(fixed)
{
    sharp750::DisableFixed(*this, m_fixed);
}

void TfmEcrRptOptSharp550Fixed::LoadOpts()
{
    TfmEcrRptOptSharp550::LoadOpts();
    sharp750::LoadFixed(*this, m_fixed);
}

TfmEcrRptOptSharp550NoZ::TfmEcrRptOptSharp550NoZ(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp550Fixed(owner, kOpt550NoZ, parent)
{
}

TfmEcrRptOptSharp550NoX::TfmEcrRptOptSharp550NoX(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp550Fixed(owner, kOpt550NoX, parent),
      m_notViewable(new QLabel(QStringLiteral("This is not a viewable report.")))
{
    m_notViewable->setObjectName(QStringLiteral("lblNotViewable"));
    addControl(m_notViewable);
}

TfmEcrRptOptSharp550NoArea1::TfmEcrRptOptSharp550NoArea1(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp550Fixed(owner, kOpt550NoArea1, parent)
{
}

TfmEcrRptOptSharp550NoArea2::TfmEcrRptOptSharp550NoArea2(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp550Fixed(owner, kOpt550NoArea2, parent)
{
}

TfmEcrRptOptSharp550NoSkipOneItem::TfmEcrRptOptSharp550NoSkipOneItem(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp550Fixed(owner, kOpt550OneItem, parent)
{
    cbAll()->setEnabled(false);
    // After the base's own click rules (which already clear "All"): the register polled alone.
    connect(cbStandAlone(), &QCheckBox::clicked, this, [this] { keepOnlyChecked(cbStandAlone()); });
    for (int n = 1; n <= kRegisterCount; ++n) {
        QCheckBox* box = cbRegister(n);
        connect(box, &QCheckBox::clicked, this, [this, box] { keepOnlyChecked(box); });
    }
}

void TfmEcrRptOptSharp550NoSkipOneItem::keepOnlyChecked(QCheckBox* clicked)
{
    // setChecked raises no click, so the other boxes' rules do not run while they are cleared.
    if (clicked != cbStandAlone())
        cbStandAlone()->setChecked(false);
    for (int n = 1; n <= kRegisterCount; ++n)
        if (cbRegister(n) != clicked)
            cbRegister(n)->setChecked(false);
}

bool TfmEcrRptOptSharp550NoSkipOneItem::AcceptAllowed()
{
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
    registerOptionForm<TfmEcrRptOptSharp550>(QStringLiteral("TfmEcrRptOptSharp550"));
    registerOptionForm<TfmEcrRptOptSharp550NoZ>(QStringLiteral("TfmEcrRptOptSharp550NoZ"));
    registerOptionForm<TfmEcrRptOptSharp550NoX>(QStringLiteral("TfmEcrRptOptSharp550NoX"));
    registerOptionForm<TfmEcrRptOptSharp550NoArea1>(QStringLiteral("TfmEcrRptOptSharp550NoArea1"));
    registerOptionForm<TfmEcrRptOptSharp550NoArea2>(QStringLiteral("TfmEcrRptOptSharp550NoArea2"));
    registerOptionForm<TfmEcrRptOptSharp550NoSkipOneItem>(QStringLiteral("TfmEcrRptOptSharp550NoSkipOneItem"));
}
