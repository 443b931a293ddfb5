/*
 * Defines report option forms in which some choices are locked. Each form hands a constant set of
 * fixed options to a shared base, which greys the matching groups once, at construction, and
 * checks the fixed items again after each load of the saved options. One form picks its set by the
 * class name of its owner. The function at the end registers the five forms by name.
 */
#include "core/model/sharp/option_forms_410.h"

#include "core/model/form_registry.h"
#include "core/model/tecr_fnct.h"

#include <QLabel>

using sharp::FixedOptions;

namespace {

constexpr int kOpt410AreaDaily = 0;
constexpr int kOpt410AreaPeriodic = 1;
constexpr int kOpt410Read = 0;
constexpr int kOpt410Reset = 1;
constexpr int kOpt410AllItems = 1;

// The number in the name is the area left out: NoArea1 fixes Periodic and NoArea2 fixes Daily.
constexpr FixedOptions kOpt410NoArea1{.area = kOpt410AreaPeriodic};
constexpr FixedOptions kOpt410NoArea2{.area = kOpt410AreaDaily};
constexpr FixedOptions kOpt410NoX{.mode = kOpt410Reset};
constexpr FixedOptions kOpt410NoZero2{.retrieve = kOpt410AllItems};
constexpr FixedOptions kOpt410NoZRead{.mode = kOpt410Read, .retrieve = kOpt410AllItems};
constexpr FixedOptions kOpt410NoZReset{.mode = kOpt410Reset, .retrieve = kOpt410AllItems};

// The whole class name, with case: no other report is taken for the resetting one.
const FixedOptions& noZOf(const tEcrFnct& owner)
{
    const QByteArray name = owner.ClassName();
    const bool resetting = name == "tEcrRptSharp410DepartmentTransZ" || name == "tEcrRptSharp420DepartmentTransZ";
    // The two sets differ only in the mode. Both are constants of this namespace, so the returned
    // reference stays valid.
    return resetting ? kOpt410NoZReset : kOpt410NoZRead;
}

} // namespace

TfmEcrRptOptSharp410Fixed::TfmEcrRptOptSharp410Fixed(tEcrFnct& owner, const FixedOptions& fixed, QWidget* parent)
    : TfmEcrRptOptSharp410(owner, parent), m_fixed(fixed)
{
    // The base constructors have created the groups by now. This only greys them; the fixed items
    // are checked in LoadOpts.
    sharp::DisableFixed(*this, m_fixed);
}

void TfmEcrRptOptSharp410Fixed::LoadOpts()
{
    TfmEcrRptOptSharp410::LoadOpts();
    // Must follow the load: a saved mode 1 under kOpt410NoZRead is first checked and then set back
    // to 0.
    sharp::LoadFixed(*this, m_fixed);
}

TfmEcrRptOptSharp410NoArea1::TfmEcrRptOptSharp410NoArea1(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp410Fixed(owner, kOpt410NoArea1, parent)
{
}

TfmEcrRptOptSharp410NoArea2::TfmEcrRptOptSharp410NoArea2(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp410Fixed(owner, kOpt410NoArea2, parent)
{
}

TfmEcrRptOptSharp410NoX::TfmEcrRptOptSharp410NoX(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp410Fixed(owner, kOpt410NoX, parent),
      m_label1(new QLabel(QStringLiteral("This is not a printable report.")))
{
    m_label1->setObjectName(QStringLiteral("Label1"));
    // The label was created without a parent; inserting it into the panel's layout gives it one,
    // which then deletes it.
    addControl(m_label1);
}

// noZOf runs before the base is constructed, so it may use only the owner and no member of the
// form.
TfmEcrRptOptSharp410NoZ::TfmEcrRptOptSharp410NoZ(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp410Fixed(owner, noZOf(owner), parent)
{
}

TfmEcrRptOptSharp410NoZero2::TfmEcrRptOptSharp410NoZero2(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp410Fixed(owner, kOpt410NoZero2, parent)
{
}

void registerSharp410OptionForms()
{
    // The names are plain strings, so renaming a class does not change its entry.
    registerOptionForm<TfmEcrRptOptSharp410NoArea1>(QStringLiteral("TfmEcrRptOptSharp410NoArea1"));
    registerOptionForm<TfmEcrRptOptSharp410NoArea2>(QStringLiteral("TfmEcrRptOptSharp410NoArea2"));
    registerOptionForm<TfmEcrRptOptSharp410NoX>(QStringLiteral("TfmEcrRptOptSharp410NoX"));
    registerOptionForm<TfmEcrRptOptSharp410NoZ>(QStringLiteral("TfmEcrRptOptSharp410NoZ"));
    registerOptionForm<TfmEcrRptOptSharp410NoZero2>(QStringLiteral("TfmEcrRptOptSharp410NoZero2"));
}
