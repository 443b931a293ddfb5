/*
 * Sets up the shared line-by-line logo editor with the 450's picture size and makes it available
 * by class name.
 */
#include "models/sharp450/graphic_logo_form.h"

#include "models/sharp450/graphic_logo_tables.h"

namespace logoform450 {
namespace {

// Logo 2's table derives from logo 1's, so this one size serves both.
constexpr sharp::LogoShape kLogoShape450{tEcrPrgSharp450GraphicLogo1::kWidth, tEcrPrgSharp450GraphicLogo1::kLines};

} // namespace
} // namespace logoform450

TFrmEcrPrgSharp450GraphicLogo::TFrmEcrPrgSharp450GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : sharp::LineRowsLogoForm(AOwner, Prg, Table, Source, logoform450::kLogoShape450)
{
}

void registerSharp450GraphicLogoForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp450GraphicLogo>(QStringLiteral("TFrmEcrPrgSharp450GraphicLogo"));
}
