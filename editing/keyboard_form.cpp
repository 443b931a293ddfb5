#include "editing/keyboard_form.h"

#include "editing/keyboard_layout.h"
#include "editing/keyboard_print.h"
#include "editing/layout_button.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kNoRoom = QStringLiteral("No room for this button here");
const QString kNoRoomCaption = QStringLiteral("ERROR!");

// One key area's grid: white cells and their lines; the keys are its children.
class KeyGrid final : public QWidget
{
public:
    KeyGrid(const keyboard::KeyboardLayout& layout, int area, QWidget* parent)
        : QWidget(parent), m_layout(layout), m_area(area)
    {
        setFixedSize(layout.gridSize(area));
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        setPalette(colours);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QColor(Qt::lightGray));
        const keyboard::KeyArea& grid = m_layout.area(m_area);
        for (int column = 0; column < grid.columns; ++column) {
            const int x = m_layout.cellRect(column, 0).right() + 1;
            painter.drawLine(x, 0, x, height());
        }
        for (int row = 0; row < grid.rows; ++row) {
            const int y = m_layout.cellRect(0, row).bottom() + 1;
            painter.drawLine(0, y, width(), y);
        }
    }

private:
    const keyboard::KeyboardLayout& m_layout;
    int m_area;
};

keyboard::KeyboardLayout makeModel(const KeyboardRequest& request)
{
    const auto units = keyboard::KeyboardUnits::fromRegisterSizes(
        request.KeyWidth, request.KeyHeight, request.GapX, request.GapY, request.Margin, request.Metric);
    std::optional<keyboard::KeyArea> second;
    if (request.HasSecondArea == 1)
        second = keyboard::KeyArea{request.Columns2, request.Rows2};
    return keyboard::KeyboardLayout(units, {request.Columns, request.Rows}, second);
}

} // namespace

TKeyboard::TKeyboard(const KeyboardRequest& request, const FunctionList& functions, KeyLayout& layout,
                     QWidget* parent)
    : QDialog(parent), m_request(request), m_functions(functions), m_layout(layout),
      m_model(std::make_unique<keyboard::KeyboardLayout>(makeModel(request))),
      m_orientation(request.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait),
      m_printTargetFactory(
          [](QWidget* owner) { return std::make_unique<keyboard::PrinterPrintTarget>(owner); })
{
    setWindowTitle(QStringLiteral("Keyboard"));
    setObjectName(QStringLiteral("Keyboard"));

    auto* menuBar = new QMenuBar(this);
    QMenu* printMenu = menuBar->addMenu(QStringLiteral("&Print"));
    m_gridsAction = printMenu->addAction(QStringLiteral("&Grids"));
    m_gridsAction->setCheckable(true);
    m_gridsAction->setChecked(true);
    connect(printMenu->addAction(QStringLiteral("Page &Orientation...")), &QAction::triggered, this,
            &TKeyboard::PageOrientationClick);
    QAction* print = printMenu->addAction(QStringLiteral("&Print"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, &TKeyboard::PrintClick);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setMenuBar(menuBar);
    layoutBox->setSizeConstraint(QLayout::SetFixedSize);
    buildAreas();
}

TKeyboard::~TKeyboard() = default;

void TKeyboard::buildAreas()
{
    auto* areas = new QHBoxLayout;
    areas->setSpacing(2);
    for (int area = 0; area < m_model->areaCount(); ++area) {
        auto* panel = new QFrame(this);
        panel->setFrameStyle(QFrame::Box | QFrame::Plain);
        panel->setLineWidth(1);
        auto* panelBox = new QVBoxLayout(panel);
        panelBox->setContentsMargins(1, 1, 1, 1);
        auto* grid = new KeyGrid(*m_model, area, panel);
        panelBox->addWidget(grid);
        m_gridWidgets.push_back(grid);
        areas->addWidget(panel, 0, Qt::AlignTop);
    }
    areas->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(areas);
}

void TKeyboard::PlaceLayout()
{
    const std::vector<std::size_t> refused = m_model->place(m_layout, m_request.ColumnMajor);
    for (std::size_t count = 0; count < refused.size(); ++count)
        ui::prompter().message(ui::MessageKind::Error, kNoRoom, ui::Button::Ok, ui::Button::Ok,
                               kNoRoomCaption);
    showKeys();
}

void TKeyboard::showKeys()
{
    for (QWidget* grid : m_gridWidgets)
        qDeleteAll(grid->findChildren<TLayoutButton*>(Qt::FindDirectChildrenOnly));
    // Back to front, so the last key made lies in front.
    for (const keyboard::LayoutKey& key : m_model->keys()) {
        auto* button = new TLayoutButton(m_gridWidgets.at(std::size_t(key.area)));
        button->setGeometry(key.rect);
        button->setCaption(key.face.Title);
        button->setToolTip(key.face.Title);
        button->setKeyColor(key.face.Color);
        button->setKeyFont(key.face.Font);
        button->setPicture(key.face.Picture);
        button->BtnType = key.face.BtnType;
        button->FunctionIndex = qint16(key.face.FunctionIndex);
        button->BaseFontSize = key.baseFontSize;
        button->show();
        button->raise();
    }
}

QList<TLayoutButton*> TKeyboard::keyButtons() const
{
    QList<TLayoutButton*> buttons;
    for (QWidget* grid : m_gridWidgets)
        buttons += grid->findChildren<TLayoutButton*>(Qt::FindDirectChildrenOnly);
    return buttons;
}

void TKeyboard::setPrintTargetFactory(KeyboardPrintTargetFactory factory)
{
    m_printTargetFactory = std::move(factory);
}

void TKeyboard::PageOrientationClick()
{
    TPageSetup dialog(this);
    const bool landscape = m_orientation == QPageLayout::Landscape;
    dialog.RBLandscape->setChecked(landscape);
    dialog.RBPortrait->setChecked(!landscape);
    dialog.exec();
    if (dialog.Accepted)
        m_orientation = dialog.RBPortrait->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape;
}

void TKeyboard::PrintClick()
{
    const std::unique_ptr<keyboard::KeyboardPrintTarget> target = m_printTargetFactory(this);
    keyboard::KeyboardPrintOptions options;
    options.grids = m_gridsAction->isChecked();
    options.orientation = m_orientation;
    keyboard::printKeyboard(*m_model, options, *target);
}

void TKeyboard::done(int result)
{
    if (!m_handedBack) {
        m_handedBack = true;
        m_model->handBack(m_layout, m_request.ColumnMajor, m_functions);
    }
    QDialog::done(result);
}

TPageSetup::TPageSetup(QWidget* parent)
    : QDialog(parent), RBPortrait(new QRadioButton(QStringLiteral("Portrait"), this)),
      RBLandscape(new QRadioButton(QStringLiteral("Landscape"), this))
{
    setWindowTitle(QStringLiteral("Page Orientation"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Accepted = true;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* box = new QVBoxLayout(this);
    box->addWidget(RBPortrait);
    box->addWidget(RBLandscape);
    box->addWidget(buttons);
}

void TPageSetup::showEvent(QShowEvent* event)
{
    Accepted = false;
    QDialog::showEvent(event);
}

TLayoutEditor::TLayoutEditor(QObject* owner)
    : QObject(owner), m_printTargetFactory([](QWidget* parent) {
          return std::make_unique<keyboard::PrinterPrintTarget>(parent);
      })
{
}

bool TLayoutEditor::EditKeyboard(quint8 HasSecondArea, quint8 Columns, quint8 Rows, quint8 Columns2,
                                 quint8 Rows2, double KeyWidth, double KeyHeight, double GapX, double GapY,
                                 double Margin, bool Metric, const FunctionList& Functions, KeyLayout& Layout,
                                 bool ColumnMajor, bool Landscape)
{
    KeyboardRequest request;
    request.HasSecondArea = HasSecondArea;
    request.Columns = Columns;
    request.Rows = Rows;
    request.Columns2 = Columns2;
    request.Rows2 = Rows2;
    request.KeyWidth = KeyWidth;
    request.KeyHeight = KeyHeight;
    request.GapX = GapX;
    request.GapY = GapY;
    request.Margin = Margin;
    request.Metric = Metric;
    request.ColumnMajor = ColumnMajor;
    request.Landscape = Landscape;

    auto* parentWidget = qobject_cast<QWidget*>(parent());
    TKeyboard form(request, Functions, Layout, parentWidget);
    if (const std::optional<QString> fault = form.model().layoutFault(Layout, ColumnMajor, Functions)) {
        ui::prompter().error(*fault);
        return false;
    }
    form.setPrintTargetFactory(m_printTargetFactory);
    form.PlaceLayout();
    form.exec();
    return true;
}
