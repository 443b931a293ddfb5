/*
 * Runs the keyboard editor: a dialog that shows a layout's key areas as grids, on which keys are
 * created, moved, copied, filled and deleted, and which can be zoomed and printed.
 * TLayoutEditor::EditKeyboard() gathers the sizes, checks the layout, places it and runs the form.
 * Mouse handlers and menu commands change the model, mostly through m_commands, and the buttons
 * are then rebuilt from it. The current and the dragged key are remembered by id and looked up
 * before use. Closing the form hands the model back to the caller's layout.
 */
#include "editing/keyboard_form.h"

#include "editing/clipboard_form.h"
#include "editing/key_dialogs.h"
#include "editing/key_grid.h"
#include "editing/keyboard_layout.h"
#include "editing/keyboard_print.h"
#include "editing/layout_button.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A key of the editor gets the system colour of button faces and the dialog's own font.
TButtonProps newKey()
{
    TButtonProps key;
    key.BtnType = int(KeyShape::Single);
    key.Color = base::WinColor(base::WinColor::clBtnFace);
    return key;
}

keyboard::KeyboardLayout makeModel(const KeyboardRequest& request)
{
    const auto units = keyboard::KeyboardUnits::fromRegisterSizes(
        request.KeyWidth, request.KeyHeight, request.GapX, request.GapY, request.Margin, request.Metric);
    std::optional<keyboard::KeyArea> second;
    // The value 1 alone adds a second area; with another value Columns2 and Rows2 are ignored.
    if (request.HasSecondArea == 1)
        second = keyboard::KeyArea{request.Columns2, request.Rows2};
    return keyboard::KeyboardLayout(units, {request.Columns, request.Rows}, second);
}

} // namespace

// m_commands is built from *m_model, so m_model has to be declared ahead of it in the class:
// members are initialised in the order of their declaration.
TKeyboard::TKeyboard(const KeyboardRequest& request, const FunctionList& functions, KeyLayout& layout,
                     QWidget* parent)
    : QDialog(parent), PopupMenu1(new QMenu(this)), PopupMenu2(new QMenu(this)), m_request(request),
      m_functions(functions), m_layout(layout),
      m_model(std::make_unique<keyboard::KeyboardLayout>(makeModel(request))),
      m_commands(*m_model, m_clipboard), m_dialogs(std::make_unique<WidgetKeyDialogs>(this)),
      m_orientation(request.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait),
      m_printTargetFactory(
          [](QWidget* owner) { return std::make_unique<keyboard::PrinterPrintTarget>(owner); })
{
    using keyboard::FillKind;
    using keyboard::PasteKind;
    setWindowTitle(QStringLiteral("Keyboard"));
    setObjectName(QStringLiteral("Keyboard"));

    // Returns the action so that the caller can keep it for updateActions() or give it a shortcut.
    const auto add = [this](QMenu* menu, const QString& text, auto&& handler) {
        QAction* action = menu->addAction(text);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add(PopupMenu1, QStringLiteral("&Copy"), [this] { CopyClick(); });
    KeyPaste = add(PopupMenu1, QStringLiteral("&Paste"), [this] { PasteClick(PasteKind::Plain); });
    add(PopupMenu1, QStringLiteral("&Delete"), [this] { DeleteClick(); });
    add(PopupMenu1, QStringLiteral("Show/&Modify"), [this] { ShowModifyClick(); });
    add(PopupMenu1, QStringLiteral("&Fill with this Key"), [this] { FillClick(FillKind::Plain); });
    PopupMenu1->addSeparator();
    add(PopupMenu1, QStringLiteral("&Special Fill"), [this] { FillClick(FillKind::Special); });
    add(PopupMenu1, QStringLiteral("Sp&ecial Paste"), [this] { PasteClick(PasteKind::Special); });
    GridPaste = add(PopupMenu2, QStringLiteral("&Paste"), [this] { GridPasteClick(PasteKind::Plain); });
    GridSpecialPaste =
        add(PopupMenu2, QStringLiteral("&Special Paste"), [this] { GridPasteClick(PasteKind::Special); });

    auto* menuBar = new QMenuBar(this);
    EditMenu = menuBar->addMenu(QStringLiteral("&Edit"));
    add(EditMenu, QStringLiteral("&Multi Select"), [this] {
        MultiSelectClick();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    add(EditMenu, QStringLiteral("&Clear All"), [this] {
        ClearAllClick();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EditMenu->addSeparator();
    add(EditMenu, QStringLiteral("&View Used Keys"), [this] {
        ViewUsedKeysClick();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    ZoomMenu = menuBar->addMenu(QStringLiteral("&Zoom"));
    ZoomIn = add(ZoomMenu, QStringLiteral("Zoom &In"), [this] { ZoomInClick(); });
    ZoomIn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ZoomOut = add(ZoomMenu, QStringLiteral("Zoom &Out"), [this] { ZoomOutClick(); });
    ZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));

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
    // Zoomed in, the areas outgrow the screen: the form scrolls over them.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    layoutBox->addWidget(m_scroll);
    buildAreas();

    m_usedKeys = new TClipboardfrm(m_model->units(), m_clipboard, this);
    // A copy made in the used-keys window can change what may be pasted here, so the paste actions
    // are brought up to date at once.
    m_usedKeys->OnCopied = [this] { updateActions(); };
    updateActions();
}

TKeyboard::~TKeyboard() = default;

void TKeyboard::buildAreas()
{
    // Has no parent until setWidget() below hands it to the scroll area, which then owns it.
    auto* host = new QWidget;
    auto* areas = new QHBoxLayout(host);
    areas->setContentsMargins(0, 0, 0, 0);
    areas->setSpacing(2);
    // Holds the host at its layout's size hint, so that fitToAreas() can read the host's size once
    // the layout is activated.
    areas->setSizeConstraint(QLayout::SetFixedSize);
    for (int area = 0; area < m_model->areaCount(); ++area) {
        auto* panel = new QFrame(host);
        panel->setFrameStyle(QFrame::Box | QFrame::Plain);
        panel->setLineWidth(1);
        auto* panelBox = new QVBoxLayout(panel);
        panelBox->setContentsMargins(1, 1, 1, 1);
        auto* grid = new KeyGrid(*m_model, area, panel);
        connect(grid, &KeyGrid::pressed, this,
                [this, area](QPoint pos, Qt::MouseButton button) { handleGridPressed(area, pos, button); });
        panelBox->addWidget(grid);
        // A grid's position here is its area number; showLayoutKeys() and grid() index by it.
        m_gridWidgets.push_back(grid);
        areas->addWidget(panel, 0, Qt::AlignTop);
    }
    m_scroll->setWidget(host);
    fitToAreas();
}

void TKeyboard::fitToAreas()
{
    // Layouts learn of new sizes from posted events; the form is sized now, from the bottom up.
    for (KeyGrid* grid : m_gridWidgets) {
        // Each panel drops its cached size first, or the outer layout would be activated with the
        // sizes from before a zoom.
        QWidget* panel = grid->parentWidget();
        panel->layout()->invalidate();
        panel->updateGeometry();
    }
    QLayout* areas = m_scroll->widget()->layout();
    areas->invalidate();
    areas->activate();
    // The scroll area's own wish is capped; the form asks for all of the areas and the menu.
    const QMargins margins = layout()->contentsMargins();
    const int frame = 2 * m_scroll->frameWidth();
    QSize wanted = m_scroll->widget()->size() +
                   QSize(margins.left() + margins.right() + frame,
                         margins.top() + margins.bottom() + frame + layout()->menuBar()->sizeHint().height());
    // On a smaller screen the form stops at the free area, and scrolling reaches the rest.
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size());
    resize(wanted);
}

void TKeyboard::PlaceLayout()
{
    // place() returns the keys that found no room. They are reported one message each, before the
    // buttons of the others appear.
    const std::vector<std::size_t> refused = m_model->place(m_layout, m_request.ColumnMajor);
    reportNoRoom(int(refused.size()));
    showKeys();
}

void TKeyboard::showKeys()
{
    showLayoutKeys(*m_model, m_gridWidgets, m_zoom, m_buttons);
    for (std::size_t index = 0; index < m_buttons.size(); ++index) {
        TLayoutButton* button = m_buttons[index];
        // The handlers capture the id and not the index: a change to the model can shift indexes,
        // while an id finds its own key or nothing. They are connected on each call because
        // showLayoutKeys() has just made new buttons.
        const int id = m_model->keys()[index].id;
        connect(button, &TLayoutButton::pressed, this, [this, id](Qt::MouseButton pressed, QPoint globalPos) {
            handleKeyPressed(id, pressed, globalPos);
        });
        connect(button, &TLayoutButton::mouseMoved, this, &TKeyboard::handleKeyMoved);
        connect(button, &TLayoutButton::released, this, &TKeyboard::handleKeyReleased);
        connect(button, &TLayoutButton::doubleClicked, this, [this, id] { handleKeyDoubleClicked(id); });
    }
}

QList<TLayoutButton*> TKeyboard::keyButtons() const
{
    // The pointers hold until the next showKeys(), which replaces the buttons and has the old ones
    // deleted.
    return QList<TLayoutButton*>(m_buttons.begin(), m_buttons.end());
}

KeyGrid* TKeyboard::grid(int area) const
{
    return m_gridWidgets.at(std::size_t(area));
}

void TKeyboard::setKeyDialogs(std::unique_ptr<KeyDialogs> dialogs)
{
    // The former dialogs object is destroyed here. The new one must not be null, since the
    // handlers call it without a test.
    m_dialogs = std::move(dialogs);
}

std::optional<std::size_t> TKeyboard::currentKey() const
{
    // Empty both when no key was picked yet and when the picked one has left the model, so callers
    // treat the two alike.
    return m_currentKey ? m_model->indexOf(*m_currentKey) : std::nullopt;
}

void TKeyboard::commandDone(int refusals)
{
    // The messages come last, so that keys, used-keys window and actions already show the result
    // while the user reads them.
    showKeys();
    m_usedKeys->refresh();
    updateActions();
    reportNoRoom(refusals);
}

void TKeyboard::updateActions()
{
    KeyPaste->setEnabled(m_clipboard.keyPasteEnabled);
    GridPaste->setEnabled(m_clipboard.gridPasteEnabled);
    GridSpecialPaste->setEnabled(m_clipboard.gridPasteEnabled);
    ZoomIn->setEnabled(m_zoom.canZoomIn());
    ZoomOut->setEnabled(m_zoom.canZoomOut());
}

std::optional<keyboard::LayoutCell> TKeyboard::cellAtGlobal(QPoint globalPos) const
{
    for (KeyGrid* grid : m_gridWidgets) {
        // The point goes from screen to grid pixels, then to the model's unzoomed units, then to a
        // cell. A point over no grid, such as the gap between two areas, gives nothing.
        const QPoint local = grid->mapFromGlobal(globalPos);
        if (!grid->rect().contains(local))
            continue;
        const QPoint cell = m_model->cellAt(m_zoom.toModel(local));
        return keyboard::LayoutCell{grid->area(), cell.x(), cell.y()};
    }
    return std::nullopt;
}

void TKeyboard::handleGridPressed(int area, QPoint pos, Qt::MouseButton button)
{
    const QPoint cell = m_model->cellAt(m_zoom.toModel(pos));
    const keyboard::LayoutCell pressed{area, cell.x(), cell.y()};
    // A press that hits no cell of the area is dropped before it can change the current cell.
    if (!m_model->containsCell(pressed))
        return;
    // Remembered for GridPasteClick(), which runs later from the popup menu and is given no
    // position.
    m_currentCell = pressed;
    if (button == Qt::LeftButton) {
        // A cancelled dialog gives no answer and creates nothing; a key the model does not accept
        // counts as one refusal.
        const std::optional<ButtonTypeAnswer> answer = m_dialogs->buttonType(m_functions, newKey());
        if (answer)
            commandDone(m_model->createKey(pressed, answer->key) ? 0 : 1);
    } else if (button == Qt::RightButton) {
        // Once a key can be pasted on a key, a right press on the grid allows grid paste too. This
        // has to precede updateActions(), which reads the flag for the menu about to open.
        if (m_clipboard.keyPasteEnabled)
            m_clipboard.gridPasteEnabled = true;
        updateActions();
        PopupMenu2->popup(m_gridWidgets.at(std::size_t(area))->mapToGlobal(pos));
    }
}

void TKeyboard::handleKeyPressed(int id, Qt::MouseButton button, QPoint globalPos)
{
    // Set for whichever button was pressed, because the popup menu's commands act on the current
    // key.
    m_currentKey = id;
    if (const std::optional<std::size_t> index = currentKey())
        m_currentCell.area = m_model->keys()[*index].area;
    // A left press arms a drag but does not start it. After a double click m_dragSuppressed is
    // set, so the next press arms none and clears the flag.
    if (button == Qt::LeftButton && !m_dragSuppressed)
        m_drag = Drag{id, globalPos, false};
    m_dragSuppressed = false;
    if (button == Qt::RightButton) {
        updateActions();
        PopupMenu1->popup(globalPos);
    }
}

void TKeyboard::handleKeyMoved(QPoint globalPos)
{
    if (!m_drag)
        return;
    // Small movements do not count: with a start distance of 10, a move of 4 across and 5 down is
    // 9 and stays a click. Once moving is set the distance is no longer tested, so a key can be
    // dragged back close to its start.
    if (!m_drag->moving && (globalPos - m_drag->from).manhattanLength() < QApplication::startDragDistance())
        return;
    m_drag->moving = true;
    const std::optional<std::size_t> index = m_model->indexOf(m_drag->key);
    const std::optional<keyboard::LayoutCell> target = cellAtGlobal(globalPos);
    const bool accepted = index && target && m_model->canMoveKey(*index, *target);
    // m_buttons and keys() share their indexes since the last showKeys(). The cursor tells whether
    // the model would take the key here; the move itself waits for the release.
    if (QWidget* key = index ? m_buttons.at(*index) : nullptr)
        key->setCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void TKeyboard::handleKeyReleased(QPoint globalPos)
{
    // Taken out and cleared in one step, so each return below leaves no drag behind.
    const std::optional<Drag> drag = std::exchange(m_drag, std::nullopt);
    if (!drag || !drag->moving)
        return;
    const std::optional<std::size_t> index = m_model->indexOf(drag->key);
    if (!index)
        return;
    // Needed when the move is refused: showKeys() is then not called, and the same button would
    // keep the drag cursor.
    m_buttons.at(*index)->unsetCursor();
    const std::optional<keyboard::LayoutCell> target = cellAtGlobal(globalPos);
    if (target && m_model->moveKey(*index, *target))
        showKeys();
}

void TKeyboard::handleKeyDoubleClicked(int id)
{
    // The drag is dropped before the dialog opens, or later pointer moves could still carry the
    // key along.
    m_drag.reset();
    m_dragSuppressed = true;
    m_currentKey = id;
    ShowModifyClick();
}

void TKeyboard::DeleteClick()
{
    if (const std::optional<std::size_t> index = currentKey()) {
        m_commands.deleteKey(*index);
        commandDone();
    }
}

void TKeyboard::CopyClick()
{
    if (const std::optional<std::size_t> index = currentKey()) {
        m_commands.copyKey(*index);
        // Copying leaves the keys as they are, so there is nothing to rebuild.
        updateActions();
    }
}

void TKeyboard::PasteClick(keyboard::PasteKind kind)
{
    if (const std::optional<std::size_t> index = currentKey())
        commandDone(m_commands.pasteOnKey(*index, kind));
}

void TKeyboard::ShowModifyClick()
{
    const std::optional<std::size_t> index = currentKey();
    if (!index)
        return;
    const std::optional<ButtonTypeAnswer> answer =
        m_dialogs->buttonType(m_functions, keyboard::recordOf(m_model->keys()[*index]));
    if (!answer)
        return;
    // The dialog may have let events through: find the key again.
    const std::optional<std::size_t> still = currentKey();
    if (still)
        commandDone(m_commands.modifyKey(*still, answer->key, answer->changed) ? 0 : 1);
}

void TKeyboard::FillClick(keyboard::FillKind kind)
{
    const std::optional<std::size_t> index = currentKey();
    if (!index)
        return;
    // The user picks the range within the area the key lies in. The key is looked up again
    // afterwards, as in ShowModifyClick().
    const std::optional<keyboard::CellRange> range =
        m_dialogs->fillRange(m_model->area(m_model->keys()[*index].area));
    const std::optional<std::size_t> source = currentKey();
    if (range && source)
        commandDone(m_commands.fill(*source, *range, kind));
}

void TKeyboard::GridPasteClick(keyboard::PasteKind kind)
{
    commandDone(m_commands.paste(m_currentCell, kind));
}

void TKeyboard::MultiSelectClick()
{
    // The dialog is given the first area, so the range is chosen by that area's columns and rows
    // even when there is a second one.
    const std::optional<MultiSelectAnswer> answer = m_dialogs->multiSelect(m_model->area(0));
    if (!answer)
        return;
    switch (answer->action) {
    case MultiSelectAction::Copy:
        m_commands.multiCopy(answer->range);
        break;
    case MultiSelectAction::Delete:
        m_commands.multiDelete(answer->range);
        break;
    case MultiSelectAction::Cut:
        m_commands.multiCut(answer->range);
        break;
    }
    commandDone();
}

void TKeyboard::ClearAllClick()
{
    if (!ui::prompter().confirm(QStringLiteral("Are you sure you want to clear the entire keyboard?")))
        return;
    m_commands.clearAll();
    commandDone();
}

void TKeyboard::ViewUsedKeysClick()
{
    // Refreshed before it is shown, and raised in case it is already open behind another window.
    m_usedKeys->refresh();
    m_usedKeys->show();
    m_usedKeys->raise();
}

void TKeyboard::ZoomInClick()
{
    m_zoom.zoomIn();
    applyZoom();
}

void TKeyboard::ZoomOutClick()
{
    m_zoom.zoomOut();
    applyZoom();
}

void TKeyboard::applyZoom()
{
    // The order matters: the grids take their new sizes first, fitToAreas() then measures them,
    // and showKeys() places new buttons at the new zoom. updateActions() last disables a zoom
    // direction that has reached its end.
    for (KeyGrid* grid : m_gridWidgets)
        grid->setZoomFactor(m_zoom.factor());
    fitToAreas();
    showKeys();
    updateActions();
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
    // After Cancel, Accepted is still false and the orientation stays as it was.
    if (dialog.Accepted)
        m_orientation = dialog.RBPortrait->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape;
}

void TKeyboard::PrintClick()
{
    // Each print gets a new target, which lives until printKeyboard() has returned.
    const std::unique_ptr<keyboard::KeyboardPrintTarget> target = m_printTargetFactory(this);
    keyboard::KeyboardPrintOptions options;
    options.grids = m_gridsAction->isChecked();
    options.orientation = m_orientation;
    keyboard::printKeyboard(*m_model, options, *target);
}

void TKeyboard::done(int result)
{
    // Accepting, rejecting and closing a dialog all end in done(), so the edits are handed back
    // however the form is left. The flag keeps a second call from handing back again.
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
    // Cleared at each showing, so that an OK from an earlier run does not count for a later one.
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

    // With an owner that is no widget this is null, and the form opens without a parent.
    auto* parentWidget = qobject_cast<QWidget*>(parent());
    TKeyboard form(request, Functions, Layout, parentWidget);
    // Checked before anything is placed. On a fault the form is not run, so done() does not hand
    // the model back to Layout.
    if (const std::optional<QString> fault = form.model().layoutFault(Layout, ColumnMajor, Functions)) {
        ui::prompter().error(*fault);
        return false;
    }
    form.setPrintTargetFactory(m_printTargetFactory);
    form.PlaceLayout();
    form.exec();
    // True tells that the editor was run, not how it was closed; the hand-back has taken place by
    // then.
    return true;
}
