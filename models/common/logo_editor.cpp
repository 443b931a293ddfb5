/*
 * Edits a logo as a picture and converts it to and from the packed dot lines a table keeps.
 * FormActivate reads the lines through LoadLines and LogoPicture onto the canvas; the mouse or a
 * loaded bitmap then changes that picture only. Nothing reaches the table until AcceptRow packs
 * the picture with LinesOfPicture and passes the result to StoreLines within a transaction. The
 * canvas image is the one working copy, and it must hold exact black wherever a dot is to be set.
 * LineRowsLogoForm supplies the storage for tables with one row a line.
 */
#include "models/common/logo_editor.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace sharp {

namespace {

// Both colours carry a full alpha byte because QImage::pixel returns one for RGB32 pictures, and
// LinesOfPicture compares the whole value.
constexpr QRgb kLogoBlack = 0xFF000000;
constexpr QRgb kLogoWhite = 0xFFFFFFFF;
const QString kLogoBitmapFilter = QStringLiteral("Bitmap File (*.bmp)");
const QString kLogoLine = QStringLiteral("Line");
const QString kLogoData = QStringLiteral("Data");

QImage whiteLogo(const LogoShape& shape)
{
    QImage picture(shape.width, shape.lines, QImage::Format_RGB32);
    picture.fill(kLogoWhite);
    return picture;
}

} // namespace

QImage LogoPicture(const LogoShape& shape, const LogoLines& lines)
{
    QImage picture = whiteLogo(shape);
    // Starting from white lets missing data stand for white: lines past the end of the list, and
    // dots past the end of a short line, are skipped.
    for (int y = 0; y < shape.lines && y < int(lines.size()); ++y) {
        const QByteArray& bytes = lines[std::size_t(y)];
        // Dot 10, for example, is in byte 10 / 8 = 1 under the mask 0x80 >> 2 = 0x20.
        for (int x = 0; x < shape.width && x / 8 < bytes.size(); ++x)
            if ((quint8(bytes.at(x / 8)) & (0x80 >> (x % 8))) != 0)
                picture.setPixel(x, y, kLogoBlack);
    }
    return picture;
}

LogoLines LinesOfPicture(const LogoShape& shape, const QImage& picture)
{
    // The conversion drops any transparency, so that a black pixel compares equal to kLogoBlack
    // whatever format the picture came in.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // The width must be a multiple of 8: LineBytes() rounds down, and the dots of a partial last
    // byte would be written past the end of the line.
    LogoLines lines(std::size_t(shape.lines), QByteArray(shape.LineBytes(), '\0'));
    for (int y = 0; y < shape.lines; ++y) {
        QByteArray& bytes = lines[std::size_t(y)];
        // The loops follow the logo's shape, not the picture's size, so the result has the full
        // number of lines and bytes; the size test comes before pixel() because that call needs a
        // position inside the picture.
        for (int x = 0; x < shape.width; ++x)
            if (x < rgb.width() && y < rgb.height() && rgb.pixel(x, y) == kLogoBlack)
                bytes[x / 8] = char(quint8(bytes.at(x / 8)) | (0x80 >> (x % 8)));
    }
    return lines;
}

// The picture at its real size. A press of the left button draws black, of the right button
// white, for as long as it is held; every move draws a line from where the mouse was.
class LogoCanvas : public QWidget
{
public:
    LogoCanvas(QWidget* parent, const LogoShape& shape) : QWidget(parent), m_picture(whiteLogo(shape))
    {
        setObjectName(QStringLiteral("imgPic"));
        setFixedSize(shape.width, shape.lines);
        // Moves without a button pressed keep the last position, so a stroke starts where the
        // mouse is.
        setMouseTracking(true);
    }

    const QImage& picture() const { return m_picture; }
    void setPicture(QImage picture)
    {
        m_picture = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Another button leaves the mode as it was. Pressing the second drawing button during a
        // stroke switches the colour.
        if (event->button() == Qt::LeftButton)
            m_mode = Mode::Black;
        else if (event->button() == Qt::RightButton)
            m_mode = Mode::White;
        // The stroke is anchored here but nothing is painted yet, so a click without a move leaves
        // the picture unchanged.
        m_last = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        if (m_mode != Mode::None) {
            // Widget and picture share size and origin, so mouse positions serve as pixel
            // positions without scaling. The painter ends with this block, and update() only
            // queues the repaint, so paintEvent never reads the image while it is being painted
            // on.
            QPainter painter(&m_picture);
            painter.setPen(QColor::fromRgb(m_mode == Mode::Black ? kLogoBlack : kLogoWhite));
            painter.drawLine(m_last, at);
            update();
        }
        m_last = at;
    }
    // The release of either button ends the stroke, even if the other is still held.
    void mouseReleaseEvent(QMouseEvent* /*event*/) override { m_mode = Mode::None; }

private:
    enum class Mode { None, Black, White };

    QImage m_picture;
    Mode m_mode = Mode::None;
    QPoint m_last;
};

LogoEditorForm::LogoEditorForm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                               const LogoShape& shape)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
    , m_shape(shape)
    , m_imgPic(new LogoCanvas(this, shape))
    , m_btnOpen(new QPushButton(QStringLiteral("Open Pic"), this))
    , m_btnSave(new QPushButton(QStringLiteral("Save Pic"), this))
{
    // The canvas, buttons and labels have this form as parent, so Qt deletes them with it and the
    // raw pointers need no cleanup.
    btnExport()->hide();
    btnImport()->hide();
    body()->addWidget(m_imgPic, 0, Qt::AlignHCenter);
    const QString notes[] = {
        QStringLiteral("Note:  Any picture you import must be a bitmap. This picture will automatically"),
        QStringLiteral("be converted to black and white and will be cropped so that it will"),
        QStringLiteral("fit in a %1 x %2 pixel area.").arg(shape.width).arg(shape.lines),
        QStringLiteral("You may draw directly on the picture.  Use the left mouse button"),
        QStringLiteral("to draw in black and the right mouse button to draw in white."),
    };
    // The count must match the number of notes above.
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(notes[i], this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        body()->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    m_btnOpen->setObjectName(QStringLiteral("btnOpen"));
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    for (QPushButton* button : {m_btnOpen, m_btnSave}) {
        // Where the form is a dialog, this keeps Enter from pressing one of these buttons instead
        // of the dialog's default one.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    body()->addLayout(buttons);
    connect(m_btnOpen, &QPushButton::clicked, this, &LogoEditorForm::btnOpenClick);
    connect(m_btnSave, &QPushButton::clicked, this, &LogoEditorForm::btnSaveClick);
}

LogoEditorForm::~LogoEditorForm() = default;

// Defined here because the conversion to QWidget* needs the full LogoCanvas class, which the
// header only declares.
QWidget* LogoEditorForm::imgPic() const
{
    return m_imgPic;
}

QImage LogoEditorForm::Picture() const
{
    return m_imgPic->picture();
}

void LogoEditorForm::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    // The form edits the picture, not one row: OK writes every line.
    dtsToUse()->cancel();
    // The canvas is refilled on every activation, so drawing that was not accepted before is
    // replaced by the table's lines.
    m_imgPic->setPicture(LogoPicture(m_shape, LoadLines(tblToUse())));
}

void LogoEditorForm::btnOpenClick()
{
    const std::optional<QString> path = ui::prompter().openFileName(QStringLiteral("Open"), QString(), kLogoBitmapFilter);
    if (!path)
        return;
    QImage loaded(*path);
    if (loaded.isNull()) {
        ui::prompter().error(QStringLiteral("%1 is not a bitmap that can be read.").arg(*path));
        return;
    }
    // Black and white, its top left on a white picture of the logo's size.
    const QImage mono = loaded.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither)
                            .convertToFormat(QImage::Format_RGB32);
    // Going through one bit a pixel leaves mono with black and white alone, as LinesOfPicture
    // would take a dark grey for white. On a 288 x 140 logo, a 400 x 100 bitmap loses its right
    // 112 columns and gets 40 white lines below.
    QImage picture = whiteLogo(m_shape);
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the picture is handed on.
    QPainter(&picture).drawImage(0, 0, mono);
    m_imgPic->setPicture(picture);
}

void LogoEditorForm::btnSaveClick()
{
    std::optional<QString> path = ui::prompter().saveFileName(QStringLiteral("Save As"), QString(), kLogoBitmapFilter);
    if (!path)
        return;
    // "logo" becomes "logo.bmp"; a name with another suffix is kept, though the content is still
    // written as BMP.
    if (QFileInfo(*path).suffix().isEmpty())
        *path += QStringLiteral(".bmp");
    const QImage mono = Picture().convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    if (!mono.save(*path, "BMP"))
        ui::prompter().error(QStringLiteral("The picture could not be saved to %1.").arg(*path));
}

bool LogoEditorForm::AcceptRow()
{
    db::Table& table = tblToUse();
    bool written = true;
    try {
        db::Transaction transaction(dtsToUse()->database());
        StoreLines(table, LinesOfPicture(m_shape, Picture()));
        transaction.commit();
    } catch (const db::Error& e) {
        // The transaction has put every line back: no edit may stay pending on them.
        table.cancel();
        ui::prompter().error(e.text());
        written = false;
    }
    // Reloading on both paths brings the source in step with what the table holds after the commit
    // or the rollback.
    dtsToUse()->reload();
    return written;
}

LogoLines LineRowsLogoForm::LoadLines(db::Table& Table) const
{
    const int bytes = shape().LineBytes();
    LogoLines lines;
    // A missing row still adds an empty entry, so that line n stays at index n - 1; skipping it
    // would move the later lines up.
    for (int line = 1; line <= shape().lines; ++line)
        lines.push_back(Table.findKey({line}) ? Table.value(kLogoData).toByteArray().left(bytes)
                                              : QByteArray());
    return lines;
}

void LineRowsLogoForm::StoreLines(db::Table& Table, const LogoLines& lines) const
{
    const int bytes = shape().LineBytes();
    for (int line = 1; line <= int(lines.size()); ++line) {
        // A successful search also makes the row current, which is what edit() then works on. An
        // appended row needs its "Line" set as well, or later searches would not find it.
        if (Table.findKey({line})) {
            Table.edit();
        } else {
            Table.append();
            Table.setValue(kLogoLine, line);
        }
        // Cutting and then padding gives exactly the line's byte count, whatever length came in.
        Table.setValue(kLogoData, lines[std::size_t(line - 1)].left(bytes).leftJustified(bytes, '\0'));
        Table.post();
    }
}

} // namespace sharp
