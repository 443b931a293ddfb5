/*
 * Builds the dialogs that edit one table row at a time and drives the row between editors and
 * table. Both classes share the model from dtsToUse: FormActivate points the mapper at the model's
 * current row and loads the editors, AcceptRow submits them and runs the form's checks, and
 * PostRow from the base writes the row. The detail class adds moving, saving and deleting on top
 * of that cycle, and its moves end in FormActivate so that editors and cursor agree again. Buttons
 * and shortcuts lead to the same click methods. Editors given through setFields are optional, so
 * the transfers test m_form first.
 */
#include "editing/record_forms.h"

#include "core/model/tecr_prg.h"
#include "editing/program_exports.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_backup.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kErrorOpeningImport = QStringLiteral("Error opening import file.");
// The height of editors that still leaves the form's bar and frame on a 768-line screen.
constexpr int kTallestFields = 620;

// Whether the user can change what `widget` holds from the keyboard.
bool takesInput(const QWidget& widget)
{
    // isEnabled is also false when a parent is disabled, so a field in a disabled group does not
    // count. Without the tab focus policy a widget may still take a mouse click, but the keyboard
    // cannot reach it.
    if (!widget.isEnabled() || (widget.focusPolicy() & Qt::TabFocus) == 0)
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget))
        return !line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
        return !spin->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&widget))
        return !text->isReadOnly();
    // A list or grid that has no edit triggers only displays its rows, so it counts as read-only.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget))
        return view->editTriggers() != QAbstractItemView::NoEditTriggers;
    // Kinds that have no read-only state of their own count as soon as they are enabled.
    // Everything else, push buttons and labels included, falls through to false.
    return qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QCheckBox*>(&widget) != nullptr ||
           qobject_cast<const QRadioButton*>(&widget) != nullptr;
}

// A small arrow for the Next and Prev buttons, drawn rather than loaded so it follows the style.
QIcon arrowIcon(QWidget& owner, bool next)
{
    return owner.style()->standardIcon(next ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft);
}

} // namespace

// --- TFrmEcrPrgMntCtrl ----------------------------------------------------------------------------

TFrmEcrPrgMntCtrl::TFrmEcrPrgMntCtrl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgMnt(AOwner, Prg, Table, Source)
    , m_pnlCtrl(new QFrame(this))
    , m_body(new QVBoxLayout)
{
    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives spare height to the body, so the button bar keeps its own height at
    // the bottom.
    layout->addLayout(m_body, 1);
    m_pnlCtrl->setObjectName(QStringLiteral("PnlCtrl"));
    auto* bar = new QHBoxLayout(m_pnlCtrl);
    bar->setContentsMargins(0, 0, 0, 0);
    m_btnOK = addPanelButton(m_pnlCtrl, QStringLiteral("btnOK"), QStringLiteral("&OK"));
    m_btnCancel = addPanelButton(m_pnlCtrl, QStringLiteral("btnCancel"), QStringLiteral("C&ancel"));
    m_btnPrint = addPanelButton(m_pnlCtrl, QStringLiteral("btnPrint"), QStringLiteral("P&rint"));
    m_btnHelp = addPanelButton(m_pnlCtrl, QStringLiteral("btnHelp"), QStringLiteral("&Help"));
    m_btnExport = addPanelButton(m_pnlCtrl, QStringLiteral("btnExport"), QStringLiteral("&Export"));
    m_btnImport = addPanelButton(m_pnlCtrl, QStringLiteral("btnImport"), QStringLiteral("&Import"));
    bar->addStretch();
    layout->addWidget(m_pnlCtrl);

    connect(m_btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(m_btnCancel, &QPushButton::clicked, this, &TFrmEcrPrgMntCtrl::btnCancelClick);
    connect(m_btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(m_btnHelp, &QPushButton::clicked, this, &TFrmEcrPrgMntCtrl::btnHelpClick);
    connect(m_btnExport, &QPushButton::clicked, this, &TFrmEcrPrgMntCtrl::btnExportClick);
    connect(m_btnImport, &QPushButton::clicked, this, &TFrmEcrPrgMntCtrl::btnImportClick);

    // The hidden menu: the buttons' mnemonics give the Alt keys, these the Ctrl ones.
    addShortcut(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { btnOKClick(); });
    addShortcut(QStringLiteral("Cancel1"), QStringLiteral("Cancel"), QKeySequence(Qt::CTRL | Qt::Key_A),
                [this] { btnCancelClick(); });
    addShortcut(QStringLiteral("Print1"), QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_R),
                [this] { btnPrintClick(); });
    addShortcut(QStringLiteral("Help1"), QStringLiteral("Help"), QKeySequence(Qt::CTRL | Qt::Key_H),
                [this] { btnHelpClick(); });
    // Export and Import only while their buttons are offered.
    addShortcut(QStringLiteral("Export1"), QStringLiteral("Export"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
        // The action stays live when its button is hidden, so the button's state is asked at the
        // moment the keys arrive.
        if (m_btnExport->isVisible() && m_btnExport->isEnabled())
            btnExportClick();
    });
    addShortcut(QStringLiteral("Import1"), QStringLiteral("Import"), QKeySequence(Qt::CTRL | Qt::Key_I), [this] {
        if (m_btnImport->isVisible() && m_btnImport->isEnabled())
            btnImportClick();
    });
}

TFrmEcrPrgMntCtrl::~TFrmEcrPrgMntCtrl() = default;

// Ties keys to an action through a QAction that is a direct child of the form and carries `name`,
// which is what shortcut() searches for. The caller may change or disable the returned item later,
// as the detail form does with several of these.
QAction* TFrmEcrPrgMntCtrl::addShortcut(const QString& name, const QString& text, const QKeySequence& keys,
                                        const std::function<void()>& action)
{
    auto* item = new QAction(text, this);
    item->setObjectName(name);
    item->setShortcut(keys);
    // The keys work wherever the focus is inside the form's window, but only while that window is
    // active.
    item->setShortcutContext(Qt::WindowShortcut);
    connect(item, &QAction::triggered, this, [action] { action(); });
    // Qt listens for an action's keys only once the action belongs to a widget; being its parent
    // is not enough.
    addAction(item);
    return item;
}

QAction* TFrmEcrPrgMntCtrl::shortcut(const QString& name) const
{
    // Searching direct children only keeps an action of the same name inside a nested control from
    // being returned.
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

// Replaces the editors as a whole, so it may be called again with other descriptors. Pointers to
// earlier editors are invalid afterwards, because the old form is deleted with them.
void TFrmEcrPrgMntCtrl::setFields(std::vector<ui::FieldDescriptor> fields)
{
    // Deleting the outer widget is enough: a scroll area owns the form set into it. On the first
    // call the pointer is null and the delete does nothing.
    delete m_formArea;
    m_form = new ui::Form(dtsToUse(), std::move(fields), this);
    m_formArea = m_form;
    if (m_form->sizeHint().height() > kTallestFields) {
        auto* area = new QScrollArea(this);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setWidget(m_form);
        // Room for the vertical scroll bar is added to the width, otherwise the bar would cover
        // part of the editors' width and force sideways scrolling. A form wanting 400 pixels with
        // a 16 pixel bar gets at least 416.
        area->setMinimumWidth(m_form->sizeHint().width() + area->verticalScrollBar()->sizeHint().width());
        area->setMinimumHeight(kTallestFields);
        m_formArea = area;
    }
    m_body->addWidget(m_formArea);
    // A new mapper points at no row, so it is set to the model's cursor here; later moves are
    // followed by FormActivate.
    m_form->mapper()->setCurrentIndex(dtsToUse()->currentRow());
}

void TFrmEcrPrgMntCtrl::showEvent(QShowEvent* event)
{
    // The base goes first because showing activates the form, which can change the row and with it
    // which fields are open to input.
    TFrmEcrPrgMnt::showEvent(event);
    // A field the form or the user chose keeps the keys when the form shows again.
    const QWidget* now = focusWidget();
    if (now != nullptr && now != this && !m_pnlCtrl->isAncestorOf(now))
        return;
    if (QWidget* field = firstEditableField())
        field->setFocus(Qt::OtherFocusReason);
}

// Tries the descriptors in their given order, then walks the window's focus ring. isVisibleTo asks
// whether a control would show along with the form, so the answer does not depend on the form
// being on screen already.
QWidget* TFrmEcrPrgMntCtrl::firstEditableField() const
{
    if (m_form != nullptr) {
        for (const ui::FieldDescriptor& field : m_form->fields()) {
            QWidget* editor = m_form->editor(field.column);
            if (editor != nullptr && !field.readOnly && editor->isVisibleTo(this) && takesInput(*editor))
                return editor;
        }
    }
    // Controls of the form's own, in the window's key order.
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        // The ring leads back to the form, which ends the loop. The window test leaves out
        // controls of child dialogs, and the button bar is left out because its buttons are no
        // fields.
        if (widget->window() == this && !m_pnlCtrl->isAncestorOf(widget) && widget->isVisibleTo(this) &&
            takesInput(*widget))
            return widget;
    }
    return nullptr;
}

void TFrmEcrPrgMntCtrl::FormActivate()
{
    // The base may add a row to an empty table and so move the cursor; the current row is
    // therefore read only after it returns.
    TFrmEcrPrgMnt::FormActivate();
    if (m_form != nullptr) {
        m_form->mapper()->setCurrentIndex(dtsToUse()->currentRow());
        // Loads the editors from the row again, which also replaces text that was typed but never
        // submitted.
        m_form->revert();
    }
}

bool TFrmEcrPrgMntCtrl::AcceptRow()
{
    // The editors are submitted before CheckRow, so that the check sees the new values in the row.
    // A failed submit ends it, and CheckRow does not run on a half-filled row.
    if (m_form != nullptr && !m_form->submit())
        return false;
    return CheckRow();
}

bool TFrmEcrPrgMntCtrl::CheckRow()
{
    return true;
}

void TFrmEcrPrgMntCtrl::btnHelpClick()
{
    // Which viewer opens depends on the handler registered for the help scheme, in the program or
    // on the desktop.
    QDesktopServices::openUrl(QUrl(QStringLiteral("help:")));
}

void TFrmEcrPrgMntCtrl::btnExportClick()
{
    const QString name = tblToUse().name();
    // The name is checked first, so a refused name leaves the pending row alone. LeaveRow then
    // settles that row before the table is read; when it is refused, nothing is exported.
    if (!editing::checkTableName(name) || !LeaveRow())
        return;
    const std::unique_ptr<db::TTableBackup> backup = editing::ProgramTableBackup(dtsToUse()->database());
    backup->ExportTable(name, name);
    ui::prompter().information(QStringLiteral("Data exported to ") +
                               QDir::toNativeSeparators(QDir(backup->WorkDir()).filePath(name + QStringLiteral(".txt"))));
    // LeaveRow ended the row's edit, so the form is activated again to go on editing it.
    FormActivate();
}

void TFrmEcrPrgMntCtrl::btnImportClick()
{
    const QString name = tblToUse().name();
    if (!editing::checkTableName(name) || !LeaveRow())
        return;
    const std::unique_ptr<db::TTableBackup> backup = editing::ProgramTableBackup(dtsToUse()->database());
    // Tells the two kinds of failure apart. It turns true only after ImportTable has returned: an
    // exception before that gives the fixed opening message, a later one, from the steps
    // importRows runs afterwards, shows its own text.
    bool read = false;
    try {
        importRows(QDir(backup->WorkDir()).filePath(name + QStringLiteral(".txt")), [&] {
            backup->ImportTable(name, name);
            read = true;
        });
    } catch (const ui::CancelledByUser&) {
        // The user stopped it at a question; the table is as it was.
    } catch (const std::exception& e) {
        ui::prompter().error(read ? QString::fromUtf8(e.what()) : kErrorOpeningImport);
    }
    // The rows were replaced behind the form's cursor: read them again and show the first.
    tblToUse().first();
    dtsToUse()->reload();
    FormActivate();
}

// --- TFrmEcrPrgMntCtrlDtl -------------------------------------------------------------------------

TFrmEcrPrgMntCtrlDtl::TFrmEcrPrgMntCtrlDtl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
    , m_btnNext(new QToolButton(this))
    , m_btnPrev(new QToolButton(this))
{
    btnExport()->hide();
    btnImport()->hide();
    shortcut(QStringLiteral("Export1"))->setEnabled(false);
    shortcut(QStringLiteral("Import1"))->setEnabled(false);
    // Alt+O, Alt+A, Alt+R and Alt+H are the buttons' own mnemonics; the Ctrl keys move.
    for (const char* name : {"OK1", "Cancel1", "Print1", "Help1"})
        shortcut(QString::fromLatin1(name))->setShortcut({});

    // Where the caption bar's Next and Prev buttons were: the top right corner, Prev first. Tool
    // buttons give the hover and pressed looks.
    auto* corner = new QHBoxLayout;
    corner->setSpacing(1);
    corner->addStretch();
    m_btnPrev->setObjectName(QStringLiteral("btnPrev"));
    m_btnPrev->setIcon(arrowIcon(*this, false));
    m_btnPrev->setToolTip(QStringLiteral("Prev"));
    m_btnNext->setObjectName(QStringLiteral("btnNext"));
    m_btnNext->setIcon(arrowIcon(*this, true));
    m_btnNext->setToolTip(QStringLiteral("Next"));
    for (QToolButton* button : {m_btnPrev, m_btnNext}) {
        button->setAutoRaise(true);
        // Clicking an arrow leaves the focus in the field being edited, so the user can go on
        // typing in the same field of the next row.
        button->setFocusPolicy(Qt::NoFocus);
        corner->addWidget(button);
    }
    // The cast relies on the base constructor having installed a QVBoxLayout. Index 0 puts the
    // arrows above the body.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, corner);
    connect(m_btnNext, &QToolButton::clicked, this, [this] { NextButtonClick(); });
    connect(m_btnPrev, &QToolButton::clicked, this, [this] { PrevButtonClick(); });

    addShortcut(QStringLiteral("Next1"), QStringLiteral("Next"), QKeySequence(Qt::CTRL | Qt::Key_N),
                [this] { NextButtonClick(); });
    addShortcut(QStringLiteral("Prev1"), QStringLiteral("Prev"), QKeySequence(Qt::CTRL | Qt::Key_P),
                [this] { PrevButtonClick(); });
    addShortcut(QStringLiteral("First"), QStringLiteral("First"), QKeySequence(Qt::CTRL | Qt::Key_F),
                [this] { FirstClick(); });
    addShortcut(QStringLiteral("Last"), QStringLiteral("Last"), QKeySequence(Qt::CTRL | Qt::Key_L),
                [this] { LastClick(); });
    addShortcut(QStringLiteral("Save"), QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                [this] { SaveClick(); });
    addShortcut(QStringLiteral("Cancel"), QStringLiteral("Cancel"), QKeySequence(Qt::CTRL | Qt::Key_C),
                [this] { CancelClick(); });
    addShortcut(QStringLiteral("Delete"), QStringLiteral("Delete"), QKeySequence(Qt::CTRL | Qt::Key_D),
                [this] { DeleteClick(); });

    // A grid moving the shared cursor shows its row here too. Only the editors follow: the
    // model is in the middle of its move, and the row's edit starts with the first change.
    connect(dtsToUse(), &ui::TableModel::currentRowChanged, this, [this](int row) {
        // A hidden form is skipped; it catches up when it is shown, since FormActivate reads the
        // cursor anew.
        if (ui::Form* form = fieldForm(); form != nullptr && isVisible()) {
            form->mapper()->setCurrentIndex(row);
            form->revert();
        }
    });
}

TFrmEcrPrgMntCtrlDtl::~TFrmEcrPrgMntCtrlDtl() = default;

void TFrmEcrPrgMntCtrlDtl::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    for (QToolButton* button : {m_btnPrev, m_btnNext})
        button->setDown(false);
}

// Accepts and posts before moving, so a refused row keeps the cursor and the typed values. With no
// row in that direction the cursor stays, yet the row has been posted and the form is activated
// again.
void TFrmEcrPrgMntCtrlDtl::moveBy(int step)
{
    if (!AcceptRow() || !PostRow())
        return;
    ui::TableModel& model = *dtsToUse();
    const int target = model.currentRow() + step;
    // The model may hold only part of the table. With 5 rows loaded of 12, Next on row 4 gives
    // target 5: not below 5, but below 12, so more rows are fetched before the cursor moves. Prev
    // on row 0 gives -1 and passes both branches.
    if (target >= 0 && target < model.rowCount())
        model.setCurrentRow(target);
    else if (step > 0 && target < model.totalRows()) {
        model.fetchMore({});
        model.setCurrentRow(target);
    }
    // The row is already written, so the result is set to accepted even though a form not run
    // modally stays open.
    setResult(QDialog::Accepted);
    afterMove();
    if (isRunModally())
        done(QDialog::Accepted);
}

void TFrmEcrPrgMntCtrlDtl::afterMove()
{
    FormActivate();
}

void TFrmEcrPrgMntCtrlDtl::NextButtonClick()
{
    moveBy(1);
}

void TFrmEcrPrgMntCtrlDtl::PrevButtonClick()
{
    moveBy(-1);
}

void TFrmEcrPrgMntCtrlDtl::FirstClick()
{
    if (!PostRow())
        return;
    dtsToUse()->setCurrentRow(0);
    afterMove();
}

void TFrmEcrPrgMntCtrlDtl::LastClick()
{
    if (!PostRow())
        return;
    ui::TableModel& model = *dtsToUse();
    // The last loaded row need not be the last of the table, so all rows are fetched before
    // rowCount is used.
    model.fetchAll();
    model.setCurrentRow(model.rowCount() - 1);
    afterMove();
}

void TFrmEcrPrgMntCtrlDtl::SaveClick()
{
    // The form stays on its row, and the editors are not loaded again.
    if (AcceptRow())
        PostRow();
}

void TFrmEcrPrgMntCtrlDtl::CancelClick()
{
    // Unlike the Cancel button this keeps the form open: the edit is dropped and the editors show
    // the stored values again.
    dtsToUse()->cancel();
    FormActivate();
}

void TFrmEcrPrgMntCtrlDtl::DeleteClick()
{
    ui::TableModel& model = *dtsToUse();
    try {
        // A new row is only dropped; an edited one is written first, as the table does it.
        if (model.isEditing() && tblToUse().state() == db::RowState::Insert) {
            model.cancel();
        } else {
            // When the write is refused the row is not deleted, and the method returns without
            // activating the form, so the typed values stay.
            if (!PostRow())
                return;
            model.deleteRow(model.currentRow());
        }
    } catch (const db::Error& e) {
        ui::prompter().error(e.text());
    }
    // Also runs after a database error, so the form again shows the row the cursor is on.
    FormActivate();
}
