#include "models/sharp450/report_option_forms.h"

#include "core/model/tecr_fnct.h"

#include <QLabel>

using sharp750::FixedOptions;

namespace {

constexpr int kOpt450AreaDaily = 0;
constexpr int kOpt450AreaPeriodic = 1;
constexpr int kOpt450Read = 0;
constexpr int kOpt450Reset = 1;
constexpr int kOpt450AllItems = 1;

constexpr FixedOptions kOpt450NoZ{.mode = kOpt450Read};
constexpr FixedOptions kOpt450NoX{.mode = kOpt450Reset};
constexpr FixedOptions kOpt450NoZero{.retrieve = kOpt450AllItems};
constexpr FixedOptions kOpt450NoArea1{.area = kOpt450AreaPeriodic};
constexpr FixedOptions kOpt450NoArea2{.area = kOpt450AreaDaily};
constexpr FixedOptions kOpt450Pblu{.area = kOpt450AreaDaily, .retrieve = kOpt450AllItems};

const FixedOptions& noArea2Of(const tEcrFnct& owner)
{
    return owner.ClassName() == "tEcrRptSharp450PBLU" ? kOpt450Pblu : kOpt450NoArea2;
}

} // namespace

TfmEcrRptOptSharp450Fixed::TfmEcrRptOptSharp450Fixed(tEcrFnct& owner, const FixedOptions& fixed, QWidget* parent)
    : TfmEcrRptOptSharp450(owner, parent), m_fixed(fixed)
{
    sharp750::DisableFixed(*this, m_fixed);
}

void TfmEcrRptOptSharp450Fixed::LoadOpts()
{
    TfmEcrRptOptSharp450::LoadOpts();
    sharp750::LoadFixed(*this, m_fixed);
}

TfmEcrRptOptSharp450NoZ::TfmEcrRptOptSharp450NoZ(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp450Fixed(owner, kOpt450NoZ, parent)
{
}

TfmEcrRptOptSharp450NoX::TfmEcrRptOptSharp450NoX(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp450Fixed(owner, kOpt450NoX, parent),
      m_notViewable(new QLabel(QStringLiteral("This is not a viewable report.")))
{
    m_notViewable->setObjectName(QStringLiteral("lblNotViewable"));
    addControl(m_notViewable);
}

TfmEcrRptOptSharp450NoZero::TfmEcrRptOptSharp450NoZero(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp450Fixed(owner, kOpt450NoZero, parent)
{
}

TfmEcrRptOptSharp450NoArea1::TfmEcrRptOptSharp450NoArea1(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp450Fixed(owner, kOpt450NoArea1, parent)
{
}

TfmEcrRptOptSharp450NoArea2::TfmEcrRptOptSharp450NoArea2(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp450Fixed(owner, noArea2Of(owner), parent)
{
}

void registerSharp450OptionForms()
{
    registerOptionForm<TfmEcrRptOptSharp450>(QStringLiteral("TfmEcrRptOptSharp450"));
    registerOptionForm<TfmEcrRptOptSharp450NoZ>(QStringLiteral("TfmEcrRptOptSharp450NoZ"));
    registerOptionForm<TfmEcrRptOptSharp450NoX>(QStringLiteral("TfmEcrRptOptSharp450NoX"));
    registerOptionForm<TfmEcrRptOptSharp450NoZero>(QStringLiteral("TfmEcrRptOptSharp450NoZero"));
    registerOptionForm<TfmEcrRptOptSharp450NoArea1>(QStringLiteral("TfmEcrRptOptSharp450NoArea1"));
    registerOptionForm<TfmEcrRptOptSharp450NoArea2>(QStringLiteral("TfmEcrRptOptSharp450NoArea2"));
}
