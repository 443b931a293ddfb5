/*
 * Offers a list with one ready-made action per class and runs the edit of the one picked. List
 * rows and the action vector are filled in step, so a row number indexes both. A finished edit
 * stores a copy and accepts the dialog, and the caller then moves that copy out.
 */
#include "comm/queue/action_select_form.h"

#include "comm/queue/actions.h"
#include "core/storage/object_stream.h"
#include "platform/ui/choice_list.h"

#include <QListWidget>
#include <QVBoxLayout>

TfmActnSelect::TfmActnSelect(const tEcr& ecr, const std::vector<const TClass*>& classes, QWidget* parent)
    : QDialog(parent)
    , m_ecr(ecr)
    , m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Select Action"));
    setObjectName(QStringLiteral("fmActnSelect"));
    m_list->setObjectName(QStringLiteral("lbActn"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    for (const TClass* cls : classes) {
        m_actions.push_back(tActn::Create(*cls, nullptr, ecr));
        m_list->addItem(m_actions.back()->GetKindTitle());
    }
    // A keyboard user starts on the first kind.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    ui::chooseFromList(*m_list, ui::ChooseBy::Click,
                       [this](const QModelIndex& item) { lbActnClick(item.row()); });
    resize(260, 140);
}

TfmActnSelect::~TfmActnSelect() = default;

void TfmActnSelect::lbActnClick(int row)
{
    if (row < 0 || row >= int(m_actions.size()))
        return;
    tActn& clicked = *m_actions[std::size_t(row)];
    if (clicked.EditActn(m_ecr)) {
        m_chosen = CloneAs(&clicked);
        // The run options are not part of the streamed action record, so they are carried over by
        // hand.
        m_chosen->RunOptions = clicked.RunOptions;
        accept();
    } else {
        // A cancelled edit closes the whole dialog and does not return to the list.
        reject();
    }
}

std::unique_ptr<tActn> TfmActnSelect::TakeChosen()
{
    return std::move(m_chosen);
}
