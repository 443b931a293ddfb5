/*
 * Builds three list dialogs in which the user picks from sorted names. Each constructor wires its
 * list through ui::chooseFromList to a handler that stores the pick in a member and then accepts
 * the dialog. The result code tells whether there is an answer, and the getters in the header tell
 * which, so a caller checks the first before reading the second.
 */
#include "core/model/forms/selection_forms.h"

#include "platform/ui/choice_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The data slot in which addItem() leaves the payload and handleItemClicked() finds it again.
constexpr int kPayloadRole = Qt::UserRole;

// Sorting stays switched on, so names added later also land in their sorted place and a row number
// says nothing about the order of adding.
QListWidget* sortedList(QWidget* parent, const QStringList& names)
{
    auto* list = new QListWidget(parent);
    list->setSortingEnabled(true);
    list->addItems(names);
    return list;
}

} // namespace

// --- TfmEcrGet -------------------------------------------------------------------------------

TfmEcrGet::TfmEcrGet(const QString& what, QWidget* parent)
    : QDialog(parent)
    , m_list(sortedList(this, {}))
{
    setWindowTitle(QStringLiteral("Select ") + what);
    m_list->setObjectName(QStringLiteral("lbMfgGet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    ui::chooseFromList(*m_list, ui::ChooseBy::Click,
                       [this](const QModelIndex& item) { handleItemClicked(m_list->item(item.row())); });
}

QString TfmEcrGet::levelName(ModelChooser::Level level)
{
    switch (level) {
    case ModelChooser::Level::Manufacturer: return QStringLiteral("Manufacturer");
    case ModelChooser::Level::Model: return QStringLiteral("Model");
    case ModelChooser::Level::RomVersion: return QStringLiteral("ROM Version");
    }
    // Reached only by a value outside the enumerators, such as a cast can make; the caption is
    // then "Select " alone.
    return {};
}

void TfmEcrGet::addItem(const QString& text, int payload)
{
    auto* item = new QListWidgetItem(text);
    item->setData(kPayloadRole, payload);
    m_list->addItem(item);
}

void TfmEcrGet::showEvent(QShowEvent* event)
{
    // A short list should not leave a tall empty box under it.
    const int itemHeight = m_list->count() > 0 ? m_list->sizeHintForRow(0) : 0;
    // One row of slack is added, and the first row's height stands for all: 3 items of 20 pixels
    // need (3 + 1) * 20 = 80, so a list 200 high shrinks to 80, while one of 80 or less is left
    // alone.
    const int needed = (m_list->count() + 1) * itemHeight;
    if (itemHeight > 0 && needed < m_list->height()) {
        m_list->setFixedHeight(needed);
        // Fixing the list's height does not shrink the dialog around it; this does.
        adjustSize();
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(m_list->count() - 1);
    QDialog::showEvent(event);
}

void TfmEcrGet::handleItemClicked(QListWidgetItem* item)
{
    // QListWidget::item() gives null for a row outside the list; the dialog then stays open
    // without an answer.
    if (!item)
        return;
    m_chosen = item->data(kPayloadRole).toInt();
    QDialog::accept();
}

// --- TfmEcrPrgSlct ---------------------------------------------------------------------------

TfmEcrPrgSlct::TfmEcrPrgSlct(Mode mode, ModelChooser::ProgramList list, const QStringList& names, QWidget* parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_label(new QLabel(QStringLiteral("Select a program or cancel"), this))
    , m_list(sortedList(this, names))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_accept(new QPushButton(QStringLiteral("Accept"), this))
{
    // A single choice uses neither `list` nor its caption, so the argument matters only for
    // Mode::Multiple.
    setWindowTitle(mode == Mode::Multiple ? listCaption(list) : QStringLiteral("Program Selector"));
    m_label->setObjectName(QStringLiteral("lblPrgSlct"));
    m_list->setObjectName(QStringLiteral("lbPrgSlct"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_accept->setObjectName(QStringLiteral("Accept"));
    m_list->setSelectionMode(mode == Mode::Multiple ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
    m_accept->setVisible(mode == Mode::Multiple);
    // Push buttons in a QDialog are auto-default, so Return pressed in the list could also press
    // Cancel. Switching this off on both buttons leaves Return to the list.
    m_cancel->setAutoDefault(false);
    m_accept->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    // One name is chosen as it is clicked; several are chosen together, as Accept does.
    if (m_mode == Mode::Single)
        ui::chooseFromList(*m_list, ui::ChooseBy::Click,
                           [this](const QModelIndex& item) { handleItemClicked(m_list->item(item.row())); });
    else
        ui::chooseFromList(*m_list, ui::ChooseBy::DoubleClick,
                           [this](const QModelIndex&) { handleAcceptClicked(); });
    // Accept is connected in both modes, but a single choice hides the button.
    connect(m_cancel, &QPushButton::clicked, this, &TfmEcrPrgSlct::handleCancelClicked);
    connect(m_accept, &QPushButton::clicked, this, &TfmEcrPrgSlct::handleAcceptClicked);
}

QString TfmEcrPrgSlct::listCaption(ModelChooser::ProgramList list)
{
    switch (list) {
    case ModelChooser::ProgramList::ToSend: return QStringLiteral("Programs To Send");
    case ModelChooser::ProgramList::ToSave: return QStringLiteral("Programs To Save");
    case ModelChooser::ProgramList::ToMaintain: return QStringLiteral("Programs To Maintain");
    }
    return {};
}

void TfmEcrPrgSlct::handleItemClicked(QListWidgetItem* item)
{
    // In multiple choice a click only changes the selection, so it must not close the form.
    if (m_mode != Mode::Single || !item)
        return;
    // Stored before accept(), which emits finished: a caller that opened the form without waiting
    // reads chosenProgram() inside that signal.
    m_chosenProgram = item->text();
    QDialog::accept();
}

void TfmEcrPrgSlct::handleCancelClicked()
{
    // Forgets a name from an earlier showing of the same form. Escape ends in reject() without
    // passing here.
    m_chosenProgram.reset();
    reject();
}

void TfmEcrPrgSlct::handleAcceptClicked()
{
    // An empty list offers nothing to accept, so the form stays open until it is cancelled.
    if (m_list->count() == 0)
        return;
    // Starts anew, so a second Accept on the same form does not append to the first answer.
    m_chosenPrograms.clear();
    // Going by rows instead of by the selection gives list order whatever the order of clicking:
    // selecting C and then A answers A, C.
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->isSelected())
            m_chosenPrograms << m_list->item(i)->text();
    }
    QDialog::accept();
}

// --- TfmEcrRptSlct ---------------------------------------------------------------------------

TfmEcrRptSlct::TfmEcrRptSlct(const QStringList& names, QWidget* parent)
    : QDialog(parent)
    , m_label(new QLabel(QStringLiteral("Select a report  or cancel"), this))
    , m_list(sortedList(this, names))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Report Selection"));
    m_label->setObjectName(QStringLiteral("lblRptSlct"));
    m_list->setObjectName(QStringLiteral("lbRptSlct"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    // Keeps Return in the list from pressing Cancel.
    m_cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    ui::chooseFromList(*m_list, ui::ChooseBy::Click,
                       [this](const QModelIndex& item) { handleItemClicked(m_list->item(item.row())); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_chosen.reset();
        reject();
    });
}

void TfmEcrRptSlct::handleItemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    // As in the program selector, the name must be in place before accept() emits finished.
    m_chosen = item->text();
    QDialog::accept();
}
