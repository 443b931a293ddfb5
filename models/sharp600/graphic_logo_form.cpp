#include "models/sharp600/graphic_logo_form.h"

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

namespace sharp600 {

namespace {

constexpr QRgb kLogoBlack = 0xFF000000;
constexpr QRgb kLogoWhite = 0xFFFFFFFF;
const QString kBitmapFilter = QStringLiteral("Bitmap File (*.bmp)");

QImage whiteLogo()
{
    QImage picture(tEcrPrgSharp600GraphicLogo1::kWidth, tEcrPrgSharp600GraphicLogo1::kLines, QImage::Format_RGB32);
    picture.fill(kLogoWhite);
    return picture;
}

} // namespace

QImage LogoPicture(const tEcrPrgSharp600GraphicLogo1::Lines& lines)
{
    QImage picture = whiteLogo();
    for (int y = 0; y < tEcrPrgSharp600GraphicLogo1::kLines; ++y) {
        const QByteArray& bytes = lines[std::size_t(y)];
        for (int x = 0; x < tEcrPrgSharp600GraphicLogo1::kWidth && x / 8 < bytes.size(); ++x)
            if ((quint8(bytes.at(x / 8)) & (0x80 >> (x % 8))) != 0)
                picture.setPixel(x, y, kLogoBlack);
    }
    return picture;
}

tEcrPrgSharp600GraphicLogo1::Lines LogoLines(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    tEcrPrgSharp600GraphicLogo1::Lines lines;
    for (int y = 0; y < tEcrPrgSharp600GraphicLogo1::kLines; ++y) {
        QByteArray& bytes = lines[std::size_t(y)];
        bytes = QByteArray(tEcrPrgSharp600GraphicLogo1::kLineBytes, '\0');
        for (int x = 0; x < tEcrPrgSharp600GraphicLogo1::kWidth; ++x)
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
    explicit LogoCanvas(QWidget* parent) : QWidget(parent), m_picture(whiteLogo())
    {
        setObjectName(QStringLiteral("imgPic"));
        setFixedSize(tEcrPrgSharp600GraphicLogo1::kWidth, tEcrPrgSharp600GraphicLogo1::kLines);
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
        if (event->button() == Qt::LeftButton)
            m_mode = Mode::Black;
        else if (event->button() == Qt::RightButton)
            m_mode = Mode::White;
        m_last = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        if (m_mode != Mode::None) {
            QPainter painter(&m_picture);
            painter.setPen(QColor::fromRgb(m_mode == Mode::Black ? kLogoBlack : kLogoWhite));
            painter.drawLine(m_last, at);
            update();
        }
        m_last = at;
    }
    void mouseReleaseEvent(QMouseEvent* /*event*/) override { m_mode = Mode::None; }

private:
    enum class Mode { None, Black, White };

    QImage m_picture;
    Mode m_mode = Mode::None;
    QPoint m_last;
};

} // namespace sharp600

TFrmEcrPrgSharp600GraphicLogo::TFrmEcrPrgSharp600GraphicLogo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
    , m_imgPic(new sharp600::LogoCanvas(this))
    , m_btnOpen(new QPushButton(QStringLiteral("Open Pic"), this))
    , m_btnSave(new QPushButton(QStringLiteral("Save Pic"), this))
{
    btnExport()->hide();
    btnImport()->hide();
    body()->addWidget(m_imgPic, 0, Qt::AlignHCenter);
    const char* const notes[] = {
        "Note:  Any picture you import must be a bitmap. This picture will automatically",
        "be converted to black and white and will be cropped so that it will",
        "fit in a 360 x 130 pixel area.",
        "You may draw directly on the picture.  Use the left mouse button",
        "to draw in black and the right mouse button to draw in white.",
    };
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromLatin1(notes[i]), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        body()->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    m_btnOpen->setObjectName(QStringLiteral("btnOpen"));
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    for (QPushButton* button : {m_btnOpen, m_btnSave}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    body()->addLayout(buttons);
    connect(m_btnOpen, &QPushButton::clicked, this, &TFrmEcrPrgSharp600GraphicLogo::btnOpenClick);
    connect(m_btnSave, &QPushButton::clicked, this, &TFrmEcrPrgSharp600GraphicLogo::btnSaveClick);
}

TFrmEcrPrgSharp600GraphicLogo::~TFrmEcrPrgSharp600GraphicLogo() = default;

QWidget* TFrmEcrPrgSharp600GraphicLogo::imgPic() const
{
    return m_imgPic;
}

QImage TFrmEcrPrgSharp600GraphicLogo::Picture() const
{
    return m_imgPic->picture();
}

void TFrmEcrPrgSharp600GraphicLogo::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    // The form edits the picture, not one row: OK writes every line.
    dtsToUse()->cancel();
    m_imgPic->setPicture(sharp600::LogoPicture(tEcrPrgSharp600GraphicLogo1::LinesOf(tblToUse())));
}

void TFrmEcrPrgSharp600GraphicLogo::btnOpenClick()
{
    const std::optional<QString> path = ui::prompter().openFileName(QStringLiteral("Open"), QString(), sharp600::kBitmapFilter);
    if (!path)
        return;
    QImage loaded(*path);
    if (loaded.isNull()) {
        ui::prompter().error(QStringLiteral("%1 is not a bitmap that can be read.").arg(*path));
        return;
    }
    // Black and white, its top left 360 x 130 pixels on a white picture.
    const QImage mono = loaded.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither)
                            .convertToFormat(QImage::Format_RGB32);
    QImage picture = sharp600::whiteLogo();
    QPainter(&picture).drawImage(0, 0, mono);
    m_imgPic->setPicture(picture);
}

void TFrmEcrPrgSharp600GraphicLogo::btnSaveClick()
{
    std::optional<QString> path = ui::prompter().saveFileName(QStringLiteral("Save As"), QString(), sharp600::kBitmapFilter);
    if (!path)
        return;
    if (QFileInfo(*path).suffix().isEmpty())
        *path += QStringLiteral(".bmp");
    const QImage mono = Picture().convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    if (!mono.save(*path, "BMP"))
        ui::prompter().error(QStringLiteral("The picture could not be saved to %1.").arg(*path));
}

bool TFrmEcrPrgSharp600GraphicLogo::AcceptRow()
{
    db::Table& table = tblToUse();
    bool written = true;
    try {
        db::Transaction transaction(dtsToUse()->database());
        tEcrPrgSharp600GraphicLogo1::StoreLines(table, sharp600::LogoLines(Picture()));
        transaction.commit();
    } catch (const db::Error& e) {
        // The transaction has put every line back: no edit may stay pending on them.
        table.cancel();
        ui::prompter().error(e.text());
        written = false;
    }
    dtsToUse()->reload();
    return written;
}

void registerSharp600GraphicLogoForm()
{
    registerMaintenanceForm<TFrmEcrPrgSharp600GraphicLogo>(QStringLiteral("TFrmEcrPrgSharp600GraphicLogo"));
}
