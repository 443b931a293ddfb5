/*
 * Builds the fixed-choice option forms that need code of their own and registers all five forms by
 * class name. The NoX form fixes the reset choice and adds a note, while the NoZ form lets the
 * class name of its owner decide between read and reset.
 */
#include "models/common/fixed_option_forms.h"

#include "core/model/form_registry.h"
#include "core/model/tecr_fnct.h"

#include <QLabel>

using sharp::FixedOptions;

namespace {

// Each constant joins the mode of one shared set with the retrieve choice of another; a member not
// named here keeps its default.
constexpr FixedOptions kOpt410NoZRead{.mode = sharp::kFixedRead.mode, .retrieve = sharp::kFixedAllItems.retrieve};
constexpr FixedOptions kOpt410NoZReset{.mode = sharp::kFixedReset.mode, .retrieve = sharp::kFixedAllItems.retrieve};

// The whole class name, with case: no other report is taken for the resetting one.
const FixedOptions& noZOf(const tEcrFnct& owner)
{
    const QByteArray name = owner.ClassName();
    const bool resetting = name == "tEcrRptSharp410DepartmentTransZ" || name == "tEcrRptSharp420DepartmentTransZ";
    return resetting ? kOpt410NoZReset : kOpt410NoZRead;
}

} // namespace

TfmEcrRptOptSharp410NoX::TfmEcrRptOptSharp410NoX(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp410Fixed(owner, sharp::kFixedReset, parent),
      m_label1(new QLabel(QStringLiteral("This is not a printable report.")))
{
    m_label1->setObjectName(QStringLiteral("Label1"));
    addControl(m_label1);
}

// The choice is made while the base is being constructed, so it rests on the owner alone and stays
// fixed for the form's life.
TfmEcrRptOptSharp410NoZ::TfmEcrRptOptSharp410NoZ(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp410Fixed(owner, noZOf(owner), parent)
{
}

// The name is a plain string that the compiler does not compare with the template argument, so the
// two must be changed together.
void sharp::registerFixedOptionForms()
{
    registerOptionForm<TfmEcrRptOptSharp410NoArea1>(QStringLiteral("TfmEcrRptOptSharp410NoArea1"));
    registerOptionForm<TfmEcrRptOptSharp410NoArea2>(QStringLiteral("TfmEcrRptOptSharp410NoArea2"));
    registerOptionForm<TfmEcrRptOptSharp410NoX>(QStringLiteral("TfmEcrRptOptSharp410NoX"));
    registerOptionForm<TfmEcrRptOptSharp410NoZ>(QStringLiteral("TfmEcrRptOptSharp410NoZ"));
    registerOptionForm<TfmEcrRptOptSharp410NoZero2>(QStringLiteral("TfmEcrRptOptSharp410NoZero2"));
}
