#pragma once

#include "core/model/sharp/option_forms.h"

class QWidget;
class tEcrFnct;

namespace sharp {

// The choices a report's register allows only one of, as the option forms fix them (items of
// their radio groups).
inline constexpr FixedOptions kFixedPeriodicArea{.area = 1}; // area 2 only
inline constexpr FixedOptions kFixedDailyArea{.area = 0};    // area 1 only
inline constexpr FixedOptions kFixedRead{.mode = 0};         // read only
inline constexpr FixedOptions kFixedReset{.mode = 1};        // reset only
inline constexpr FixedOptions kFixedAllItems{.retrieve = 1}; // all items

// The option form `Base` with the choices of `fixed` greyed and, after the saved options are
// loaded, set, so that Accept stores exactly these.
template <class Base> class FixedOptionsForm : public Base
{
public:
    FixedOptionsForm(tEcrFnct& owner, const FixedOptions& fixed, QWidget* parent = nullptr)
        : Base(owner, parent), m_fixed(fixed)
    {
        DisableFixed(*this, m_fixed);
    }

protected:
    // The inherited load, then the fixed values.
    void LoadOpts() override
    {
        Base::LoadOpts();
        LoadFixed(*this, m_fixed);
    }

private:
    FixedOptions m_fixed;
};

// A family's form that fixes `fixed`, on the family's fixed form `Fixed` (a FixedOptionsForm).
template <class Fixed, const FixedOptions& fixed> class FixedChoiceForm : public Fixed
{
public:
    explicit FixedChoiceForm(tEcrFnct& owner, QWidget* parent = nullptr) : Fixed(owner, fixed, parent) {}
};

} // namespace sharp
