/*
 * Asks the user for a key's properties or for a range of grid cells, and hands the answer back as
 * an optional that is empty on cancel. WidgetKeyDialogs is the entry point: it keeps one
 * TButtonType for all calls but makes a fresh range dialog for each question. In TButtonType,
 * load() fills the controls and members, the button handlers change the members and refresh the
 * preview, and chosen() gathers both into a key. The two range dialogs share CellRangeBox, which
 * holds its values within the grid.
 */
#include "editing/key_dialogs.h"

#include "editing/layout_button.h"
#include "platform/ui/prompter.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The position in this list is the BtnType number: load() selects by it and chosen() returns it,
// so the order must stay that of KeyShape.
const QStringList kShapeNames{QStringLiteral("Single"), QStringLiteral("Dual Horizontal"),
                              QStringLiteral("Dual Vertical"), QStringLiteral("Quad"),
                              QStringLiteral("Triple Horizontal")};

// The title edit shows the key font's name and style at this size, in black.
constexpr int kTitleFontSize = 8;

// QFont carries no colour, so the caller passes the one to keep. pointSize() is -1 for a font
// sized in pixels; the default KeyFont size then stays.
KeyFont fromQFont(const QFont& font, base::WinColor color)
{
    KeyFont key;
    key.name = font.family();
    key.size = font.pointSize() > 0 ? font.pointSize() : key.size;
    key.bold = font.bold();
    key.italic = font.italic();
    key.underline = font.underline();
    key.strikeOut = font.strikeOut();
    key.color = color;
    return key;
}

void keepFont(QLabel& label, const KeyFont& font)
{
    label.setFont(font.toQFont());
}

// The parent owns the button and deletes it.
QPushButton* placedButton(const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    return button;
}

// Metafiles are kept as read though they cannot be drawn here.
bool isMetafile(const QString& path)
{
    // Judged by the suffix alone, in lower case, so "KEY.WMF" counts too.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("emf") || suffix == QStringLiteral("wmf");
}

} // namespace

QString TButtonType::pictureFilter()
{
    return QStringLiteral("All (*.bmp *.ico *.emf *.wmf);;Bitmaps (*.bmp);;Icons (*.ico);;"
                          "Enhanced Metafiles (*.emf);;Metafiles (*.wmf)");
}

TButtonType::TButtonType(QWidget* owner)
    : QDialog(owner), EditTitle(new QLineEdit(this)), FunctCB(new QComboBox(this)),
      BtnTypeCBox(new QComboBox(this)), FontL(new QLabel(this)), LOnEnterFont(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Button Type"));
    setObjectName(QStringLiteral("ButtonType"));
    setFixedSize(340, 200);

    const auto label = [this](const QString& text, int top) {
        auto* caption = new QLabel(text, this);
        caption->setGeometry(8, top, 230, 16);
    };
    label(QStringLiteral("Title"), 8);
    EditTitle->setGeometry(8, 24, 230, 22);
    label(QStringLiteral("Functions"), 52);
    FunctCB->setGeometry(8, 68, 230, 22);
    label(QStringLiteral("Btn Type"), 96);
    BtnTypeCBox->setGeometry(8, 112, 230, 22);
    BtnTypeCBox->addItems(kShapeNames);
    FontL->hide();
    LOnEnterFont->hide();

    connect(placedButton(QStringLiteral("Color"), {251, 8, 75, 25}, this), &QPushButton::clicked, this,
            &TButtonType::ColorBtnClick);
    connect(placedButton(QStringLiteral("Font"), {251, 38, 75, 25}, this), &QPushButton::clicked, this,
            &TButtonType::FontBtnClick);
    connect(placedButton(QStringLiteral("Icon"), {251, 104, 75, 25}, this), &QPushButton::clicked, this,
            &TButtonType::IconBtnClick);
    connect(placedButton(QStringLiteral("Clear"), {251, 134, 75, 25}, this), &QPushButton::clicked, this,
            &TButtonType::ClearBtnClick);
    QPushButton* ok = placedButton(QStringLiteral("OK"), {8, 164, 75, 25}, this);
    ok->setDefault(true);
    // Both flags must be set before accept(), because ask() reads them once exec() returns.
    // Cancel, Esc and closing the window pass by here and leave Cancelled true, as load() set it.
    connect(ok, &QPushButton::clicked, this, [this] {
        Cancelled = false;
        Changed = keyboard::buttonTypeChanged(m_atOpening, chosen());
        accept();
    });
    connect(placedButton(QStringLiteral("Cancel"), {96, 164, 75, 25}, this), &QPushButton::clicked, this,
            &QDialog::reject);
}

void TButtonType::load(const FunctionList& functions, const TButtonProps& key)
{
    // The dialog is used again for key after key, so the outcome of the last use must be cleared
    // first.
    Cancelled = true;
    Changed = false;
    FunctCB->clear();
    for (std::size_t index = 0; index < functions.size(); ++index)
        FunctCB->addItem(functions[index].name, int(index));
    // A function the list does not hold shows as its number and stays unless another is chosen.
    if (key.FunctionIndex >= FunctCB->count() || key.FunctionIndex < -1)
        FunctCB->addItem(QString::number(key.FunctionIndex), key.FunctionIndex);
    // The lookup goes by item data, not by row. With ten functions, number 25 gets an extra row 10
    // whose data is 25, and chosen() returns 25. For -1 nothing is found, no row is selected, and
    // chosen() gives -1 again.
    FunctCB->setCurrentIndex(FunctCB->findData(key.FunctionIndex));
    BtnTypeCBox->setCurrentIndex(isKeyShape(key.BtnType) ? key.BtnType : int(KeyShape::Single));
    EditTitle->setText(key.Title);
    m_color = key.Color;
    m_font = key.Font;
    m_picture = key.Picture;
    keepFont(*FontL, m_font);
    keepFont(*LOnEnterFont, m_font);
    // Read back through chosen() once all controls and members are set, so OK compares like with
    // like. A shape number that is not known has by now become Single and does not count as an
    // edit.
    m_atOpening = chosen();

    // Null on the first load, which delete accepts. The new preview must exist before exec(),
    // which shows it with the dialog; a child added to a visible parent stays hidden until shown.
    delete m_preview;
    m_preview = new TLayoutButton(this);
    // Fits the gap between the Font button, which ends at 63, and the Icon button, which starts at
    // 104.
    m_preview->setGeometry(251, 72, 30, 25);
    m_preview->setCaption(QStringLiteral("Test"));
    showPreview();
}

// Starts from a fresh TButtonProps, so any field not set here has its default and not the value of
// the key given to load().
TButtonProps TButtonType::chosen() const
{
    TButtonProps key;
    key.Title = EditTitle->text();
    key.FunctionIndex = FunctCB->currentIndex() < 0 ? -1 : FunctCB->currentData().toInt();
    key.BtnType = BtnTypeCBox->currentIndex();
    key.Color = m_color;
    key.Font = m_font;
    key.Picture = m_picture;
    key.HasPicture = !m_picture.isEmpty();
    return key;
}

std::optional<ButtonTypeAnswer> TButtonType::ask(const FunctionList& functions, const TButtonProps& key)
{
    load(functions, key);
    exec();
    // Cancelled decides, not the result of exec(); only the OK button clears it.
    if (Cancelled)
        return std::nullopt;
    return ButtonTypeAnswer{chosen(), Changed};
}

// Run after each change to the colour, font or picture. It needs the preview key that load()
// makes.
void TButtonType::showPreview()
{
    m_preview->setKeyColor(m_color);
    m_preview->setKeyFont(m_font);
    m_preview->setPicture(m_picture);
    // A copy, so the small size for the title edit does not get into m_font and the answer.
    KeyFont titleFont = m_font;
    titleFont.size = kTitleFontSize;
    EditTitle->setFont(titleFont.toQFont());
    QPalette colours = EditTitle->palette();
    colours.setColor(QPalette::Text, Qt::black);
    EditTitle->setPalette(colours);
}

void TButtonType::ColorBtnClick()
{
    if (const std::optional<QColor> color = ui::prompter().chooseColor(m_color.toQColor(palette()))) {
        m_color = base::WinColor::fromQColor(*color);
        showPreview();
    }
}

void TButtonType::FontBtnClick()
{
    if (const std::optional<QFont> font = ui::prompter().chooseFont(m_font.toQFont())) {
        m_font = fromQFont(*font, m_font.color);
        keepFont(*FontL, m_font);
        showPreview();
    }
}

// m_picture is replaced only after every check has passed; a cancel or an error keeps the former
// picture.
void TButtonType::IconBtnClick()
{
    const std::optional<QString> path =
        ui::prompter().openFileName(QStringLiteral("Open"), QString(), pictureFilter());
    if (!path)
        return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui::prompter().error(QStringLiteral("Cannot open %1.").arg(*path));
        return;
    }
    const KeyPicture picture = KeyPicture::fromBytes(file.readAll());
    // Bytes that cannot be drawn are accepted only under a metafile suffix: such a .wmf is kept,
    // such a .bmp is refused.
    if (picture.isEmpty() || (!picture.isDrawable() && !isMetafile(*path))) {
        ui::prompter().error(QStringLiteral("%1 is not a picture.").arg(*path));
        return;
    }
    m_picture = picture;
    showPreview();
}

void TButtonType::ClearBtnClick()
{
    // chosen() derives HasPicture from the picture, so emptying it here clears that flag as well.
    m_picture = {};
    showPreview();
}

CellRangeBox::CellRangeBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), m_columnFrom(new QSpinBox(this)), m_columnTo(new QSpinBox(this)),
      m_rowFrom(new QSpinBox(this)), m_rowTo(new QSpinBox(this))
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Columns:"), this), 0, 0);
    grid->addWidget(m_columnFrom, 0, 1);
    grid->addWidget(m_columnTo, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Rows:"), this), 1, 0);
    grid->addWidget(m_rowFrom, 1, 1);
    grid->addWidget(m_rowTo, 1, 2);
    // Raising a "from" lifts the minimum of its "to", and the spin box pulls its value up: with 2
    // to 3, setting "from" to 5 gives 5 to 5. Lowering "from" leaves the value of "to" as it is.
    for (auto [from, to] : {std::pair(m_columnFrom, m_columnTo), std::pair(m_rowFrom, m_rowTo)})
        connect(from, &QSpinBox::valueChanged, to, [to = to](int value) { to->setMinimum(value); });
    setGrid({1, 1});
}

// A grid without columns or rows still offers 1, so the spin boxes keep a valid span. Any earlier
// selection is dropped.
void CellRangeBox::setGrid(const keyboard::KeyArea& grid)
{
    for (QSpinBox* column : {m_columnFrom, m_columnTo})
        column->setRange(1, std::max(1, grid.columns));
    for (QSpinBox* row : {m_rowFrom, m_rowTo})
        row->setRange(1, std::max(1, grid.rows));
    setRange({});
}

keyboard::CellRange CellRangeBox::range() const
{
    return {m_columnFrom->value(), m_columnTo->value(), m_rowFrom->value(), m_rowTo->value()};
}

// Each "from" goes before its "to", since it moves the minimum of "to". Going from 5-8 to 2-3 the
// other way round, 3 would be held at the old minimum 5 and the result would be 2-5. A range given
// as 4-2 ends as 4-4.
void CellRangeBox::setRange(const keyboard::CellRange& range)
{
    m_columnFrom->setValue(range.columnFrom);
    m_columnTo->setValue(range.columnTo);
    m_rowFrom->setValue(range.rowFrom);
    m_rowTo->setValue(range.rowTo);
}

TKeyFillForm::TKeyFillForm(const keyboard::KeyArea& grid, QWidget* parent)
    : QDialog(parent), Cells(new CellRangeBox(QStringLiteral("Select Grid Cells To Fill With"), this))
{
    setWindowTitle(QStringLiteral("Fill With Key"));
    Cells->setGrid(grid);
    auto* box = new QVBoxLayout(this);
    box->addWidget(Cells);
    // Made without a parent; addLayout() below hands it over to the outer layout.
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    box->addLayout(buttons);
}

TMultiSel::TMultiSel(const keyboard::KeyArea& grid, QWidget* parent)
    : QDialog(parent), Keys(new CellRangeBox(QStringLiteral("Select Keys"), this))
{
    setWindowTitle(QStringLiteral("Multi Selelect"));
    Keys->setGrid(grid);
    auto* box = new QVBoxLayout(this);
    box->addWidget(Keys);
    auto* actions = new QGroupBox(QStringLiteral("Select Action"), this);
    auto* actionBox = new QHBoxLayout(actions);
    // The letters after "&" are the Alt keys. They must differ within the dialog, "C&lose" below
    // included.
    const std::pair<QString, MultiSelectAction> choices[] = {
        {QStringLiteral("&Cut"), MultiSelectAction::Cut},
        {QStringLiteral("C&opy"), MultiSelectAction::Copy},
        {QStringLiteral("&Delete"), MultiSelectAction::Delete},
    };
    for (const auto& [text, action] : choices) {
        auto* button = new QPushButton(text, actions);
        // There is no OK button: each action button closes the dialog as accepted. Action is
        // stored first, for the caller to read after exec().
        connect(button, &QPushButton::clicked, this, [this, action = action] {
            Action = action;
            accept();
        });
        actionBox->addWidget(button);
    }
    box->addWidget(actions);
    auto* close = new QPushButton(QStringLiteral("C&lose"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    box->addWidget(close, 0, Qt::AlignRight);
}

// Both pointers are plain references to objects owned elsewhere: Qt deletes the dialog as a child
// of the editor, so this object must not be asked anything after the editor is gone.
WidgetKeyDialogs::WidgetKeyDialogs(QWidget* editor) : m_editor(editor), m_buttonType(new TButtonType(editor))
{
}

std::optional<ButtonTypeAnswer> WidgetKeyDialogs::buttonType(const FunctionList& functions,
                                                             const TButtonProps& key)
{
    return m_buttonType->ask(functions, key);
}

std::optional<keyboard::CellRange> WidgetKeyDialogs::fillRange(const keyboard::KeyArea& grid)
{
    // Lives on the stack and goes on return, before its parent; the range is copied out of it
    // first.
    TKeyFillForm form(grid, m_editor);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.Cells->range();
}

std::optional<MultiSelectAnswer> WidgetKeyDialogs::multiSelect(const keyboard::KeyArea& grid)
{
    TMultiSel form(grid, m_editor);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // Action means something only after acceptance; on "Close" it would still hold its default,
    // Copy.
    return MultiSelectAnswer{form.Keys->range(), form.Action};
}
