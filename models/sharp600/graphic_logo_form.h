#pragma once

#include "models/common/logo_editor.h"
#include "models/sharp600/graphic_logo_table.h"

class QImage;

namespace sharp600 {
// The picture of a logo's lines (360 x 130, black on white) and back: a pixel is black in the
// lines only when its colour is exactly black; a line beyond a smaller picture is white.
QImage LogoPicture(const tEcrPrgSharp600GraphicLogo1::Lines& lines);
tEcrPrgSharp600GraphicLogo1::Lines LogoLines(const QImage& picture);
} // namespace sharp600

// The bitmap editor of a 600 graphic logo (sharp::LogoEditorForm), 360 x 130. OK writes all 130
// lines, in one transaction.
class TFrmEcrPrgSharp600GraphicLogo : public sharp::LogoEditorForm
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp600GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

protected:
    sharp::LogoLines LoadLines(db::Table& Table) const override;
    void StoreLines(db::Table& Table, const sharp::LogoLines& lines) const override;
};

// Registers the form above by its class name.
void registerSharp600GraphicLogoForm();
