#pragma once

#include "editing/record_forms.h"

#include <QByteArray>

#include <vector>

class QImage;
class QPushButton;

// The bitmap editor of the Sharp graphic logos: the picture at its real size, drawn on with the
// mouse (left button black, right button white), loaded from a bitmap file (made black and white
// and cropped to the logo from its top left) or saved to one as a monochrome bitmap. OK writes
// every line, in one transaction. A family states the logo's size and how its table keeps the
// lines.
namespace sharp {

class LogoCanvas;

// A logo of `lines` dot lines of `width` dots; a line is width / 8 bytes, the leftmost dot the
// most significant bit of the first byte, a set bit black.
struct LogoShape
{
    int width = 0;
    int lines = 0;
    int LineBytes() const { return width / 8; }
};

using LogoLines = std::vector<QByteArray>;

// The picture of a logo's lines (black on white) and back: a pixel is black in the lines only
// when its colour is exactly black; a line beyond a smaller picture is white.
QImage LogoPicture(const LogoShape& shape, const LogoLines& lines);
LogoLines LinesOfPicture(const LogoShape& shape, const QImage& picture);

class LogoEditorForm : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    ~LogoEditorForm() override;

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
    LogoEditorForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source, const LogoShape& shape);

    const LogoShape& shape() const { return m_shape; }

    // The table's lines, the first line first (shape().lines of them).
    virtual LogoLines LoadLines(db::Table& Table) const = 0;
    // Writes every line; the caller holds the transaction.
    virtual void StoreLines(db::Table& Table, const LogoLines& lines) const = 0;

    // Writes every line from the picture; false, and nothing written, when the table refuses.
    bool AcceptRow() override;

private:
    LogoShape m_shape;
    LogoCanvas* m_imgPic;
    QPushButton* m_btnOpen;
    QPushButton* m_btnSave;
};

// The editor of a logo table of one row a dot line: "Line" from 1 and the line's bytes in "Data".
class LineRowsLogoForm : public LogoEditorForm
{
    Q_OBJECT

protected:
    using LogoEditorForm::LogoEditorForm;

    // Lines 1 to shape().lines; a line without a row is white.
    LogoLines LoadLines(db::Table& Table) const override;
    // The row of each line edited, a missing one appended; a line's "Data" is its bytes, completed
    // with zero bytes.
    void StoreLines(db::Table& Table, const LogoLines& lines) const override;
};

} // namespace sharp
