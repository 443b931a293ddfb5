/*
 * Rewords two print choices on one option form, fixes its register option on save, and registers
 * three form classes with the form registry.
 */
#include "models/common/report_option_forms.h"

#include "core/model/form_registry.h"
#include "core/model/tecr_fnct.h"

#include <QRadioButton>

TfmEcrRptOptSharp410::TfmEcrRptOptSharp410(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp(owner, parent)
{
    rgPrntAtEcr()->item(0)->setText(QStringLiteral("Do NOT print a report at the Register"));
    rgPrntAtEcr()->item(3)->setText(QStringLiteral("Print report on Receipt"));
}

void TfmEcrRptOptSharp410::SaveOpts()
{
    // Set first, so the base's save runs with option 7 already in place.
    owner().SetIntOpt(7, kStandAloneRegister);
    TfmEcrRptOptSharp::SaveOpts();
}

void sharp::registerReportOptionForms()
{
    registerOptionForm<TfmEcrRptOptSharp410>();
    registerOptionForm<TfmEcrRptOptSharp3300>();
    registerOptionForm<TfmEcrRptOptSharp750>();
}
