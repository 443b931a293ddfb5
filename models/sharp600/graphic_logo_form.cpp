/*
 * Fits the shared logo editor to the 600's logo table. The form loads and stores rows through the
 * table class's LinesOf and StoreLines, and the two linesOf600 overloads convert between that
 * class's fixed array and the editor's own line type.
 */
#include "models/sharp600/graphic_logo_form.h"

#include <QImage>

#include <algorithm>

namespace sharp600 {

namespace {

constexpr sharp::LogoShape kLogoShape600{tEcrPrgSharp600GraphicLogo1::kWidth, tEcrPrgSharp600GraphicLogo1::kLines};

sharp::LogoLines linesOf600(const tEcrPrgSharp600GraphicLogo1::Lines& lines)
{
    return {lines.begin(), lines.end()};
}

tEcrPrgSharp600GraphicLogo1::Lines linesOf600(const sharp::LogoLines& lines)
{
    tEcrPrgSharp600GraphicLogo1::Lines out;
    // The smaller size bounds the copy: surplus lines are dropped, and lines not supplied stay
    // empty byte arrays, which the table's StoreLines pads to white.
    std::copy_n(lines.begin(), std::min(out.size(), lines.size()), out.begin());
    return out;
}

} // namespace

QImage LogoPicture(const tEcrPrgSharp600GraphicLogo1::Lines& lines)
{
    return sharp::LogoPicture(kLogoShape600, linesOf600(lines));
}

tEcrPrgSharp600GraphicLogo1::Lines LogoLines(const QImage& picture)
{
    return linesOf600(sharp::LinesOfPicture(kLogoShape600, picture));
}

} // namespace sharp600

TFrmEcrPrgSharp600GraphicLogo::TFrmEcrPrgSharp600GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : sharp::LogoEditorForm(AOwner, Prg, Table, Source, sharp600::kLogoShape600)
{
}

sharp::LogoLines TFrmEcrPrgSharp600GraphicLogo::LoadLines(db::Table& Table) const
{
    return sharp600::linesOf600(tEcrPrgSharp600GraphicLogo1::LinesOf(Table));
}

void TFrmEcrPrgSharp600GraphicLogo::StoreLines(db::Table& Table, const sharp::LogoLines& lines) const
{
    tEcrPrgSharp600GraphicLogo1::StoreLines(Table, sharp600::linesOf600(lines));
}

void registerSharp600GraphicLogoForm()
{
    // The name must equal the form name in logoSpec, which both logo programs share.
    registerMaintenanceForm<TFrmEcrPrgSharp600GraphicLogo>(QStringLiteral("TFrmEcrPrgSharp600GraphicLogo"));
}
