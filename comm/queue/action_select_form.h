#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class QListWidget;
class TClass;
class tActn;
class tEcr;

// "Select Action": one line per kind of action; clicking a line (or Return, Enter or Space on the
// current one) lets the user choose that kind's program or report and its options. When that is
// done the dialog closes with OK and the caller takes a copy of the action; a cancelled choice
// closes it with Cancel and nothing is chosen.
class TfmActnSelect final : public QDialog
{
    Q_OBJECT

public:
    // One new action (no machine) of each class on `ecr`, listed under its kind title.
    TfmActnSelect(const tEcr& ecr, const std::vector<const TClass*>& classes, QWidget* parent = nullptr);
    ~TfmActnSelect() override;

    QListWidget* lbActn() const { return m_list; }
    // What choosing line `row` does (the list's click and keys call it).
    void lbActnClick(int row);
    // The copy of the action chosen; nullptr unless the dialog closed with OK. Hands it over.
    std::unique_ptr<tActn> TakeChosen();

private:
    const tEcr& m_ecr;
    QListWidget* m_list;
    std::vector<std::unique_ptr<tActn>> m_actions;
    std::unique_ptr<tActn> m_chosen;
};
