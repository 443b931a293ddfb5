#pragma once

#include "editing/record_forms.h"
#include "models/sharp600/graphic_logo_table.h"

class QImage;
class QPushButton;

namespace sharp600 {
class LogoCanvas;

// The picture of a logo's lines (360 x 130, black on white) and back: a pixel is black in the
// lines only when its colour is exactly black; a line beyond a smaller picture is white.
QImage LogoPicture(const tEcrPrgSharp600GraphicLogo1::Lines& lines);
tEcrPrgSharp600GraphicLogo1::Lines LogoLines(const QImage& picture);
} // namespace sharp600

// The bitmap editor of a graphic logo: the picture at its real size, drawn on with the mouse
// (left button black, right button white), loaded from a bitmap file (made black and white and
// cropped to 360 x 130 from its top left) or saved to one as a monochrome bitmap. OK writes all
// 130 lines, in one transaction.
class TFrmEcrPrgSharp600GraphicLogo : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    TFrmEcrPrgSharp600GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TFrmEcrPrgSharp600GraphicLogo() override;

    QWidget* imgPic() const;
    QPushButton* btnOpen() const { return m_btnOpen; }
    QPushButton* btnSave() const { return m_btnSave; }
    // The picture as it stands.
    QImage Picture() const;

    // Shows the table's lines; a line without a row is white.
    void FormActivate() override;
    // Loads a bitmap file the user chooses.
    void btnOpenClick();
    // Saves the picture to a bitmap file the user names (".bmp" added when it has no suffix).
    void btnSaveClick();

protected:
    // Writes lines 1 to 130 from the picture; false, and nothing written, when the table refuses.
    bool AcceptRow() override;

private:
    sharp600::LogoCanvas* m_imgPic;
    QPushButton* m_btnOpen;
    QPushButton* m_btnSave;
};

// Registers the form above by its class name.
void registerSharp600GraphicLogoForm();
