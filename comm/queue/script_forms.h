#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class tActn;
class tEcr;
class tMachine;
class tScrpt;

// "Script Maintenance": the ID and the ordered actions of one script. It works on copies of the
// actions and writes them into the script only on Accept.
class TfrmScrptMaint final : public QDialog
{
    Q_OBJECT

public:
    TfrmScrptMaint(tScrpt& script, const tMachine* machine, QWidget* parent = nullptr);
    ~TfrmScrptMaint() override;

    QLineEdit* edScrptId() const { return m_scrptId; }
    QLineEdit* edEcrType() const { return m_ecrType; }
    QListWidget* lbActns() const { return m_list; }
    QPushButton* btnAccept() const { return m_accept; }
    QPushButton* btnCancel() const { return m_cancel; }
    QPushButton* btnAddAction() const { return m_add; }
    QPushButton* btnDeleteAction() const { return m_delete; }
    QPushButton* btnEditAction() const { return m_edit; }
    QPushButton* btnHelp() const { return m_help; }
    QToolButton* btnUp() const { return m_up; }
    QToolButton* btnDown() const { return m_down; }

    // The actions as listed (the form's copies).
    const std::vector<std::unique_ptr<tActn>>& actions() const { return m_actions; }

    void AddActionClick();
    void EditActionClick();
    void DeleteActionClick();
    // The up/down control: moves the selected action one line and follows it.
    void UpDown1Click(bool up);
    void AcceptClick();

private:
    void insertAction(std::unique_ptr<tActn> actn);

    tScrpt& m_script;
    const tMachine* m_machine;
    QString m_machineId;
    QStringList m_existingIds;
    // Declared before the actions: programs chosen on the form's model name it as their owner.
    std::unique_ptr<tEcr> m_ecr;
    std::vector<std::unique_ptr<tActn>> m_actions;

    QLineEdit* m_scrptId;
    QLineEdit* m_ecrType;
    QListWidget* m_list;
    QPushButton* m_accept;
    QPushButton* m_cancel;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_edit;
    QPushButton* m_help;
    QToolButton* m_up;
    QToolButton* m_down;
};

// "Script List": the stored scripts of one model (sorted), with adding, editing, duplicating,
// deleting, the listing, and (unless opened for maintenance only) choosing one.
class TfmScrptSelct final : public QDialog
{
    Q_OBJECT

public:
    // `ecr` picks the scripts listed (all when nullptr) and the model of new scripts.
    TfmScrptSelct(bool maintOnly, const tEcr* ecr, const tMachine* machine, QWidget* parent = nullptr);
    ~TfmScrptSelct() override;

    QListWidget* ScrptList() const { return m_list; }
    QPushButton* btnAddScript() const { return m_add; }
    QPushButton* btnDeleteScript() const { return m_delete; }
    QPushButton* btnSelect() const { return m_select; }
    QPushButton* btnEdit() const { return m_edit; }
    QPushButton* btnDuplicate() const { return m_duplicate; }
    QPushButton* btnListing() const { return m_listing; }
    QPushButton* btnHelp() const { return m_help; }
    QPushButton* btnCancel() const { return m_cancel; }

    void AddScriptClick();
    void EditClick();
    void DeleteScriptClick();
    void DuplicateClick();
    void SelectClick();
    void ListingClick();

    // The script chosen (a copy the caller owns); nullptr unless Select closed the form.
    std::unique_ptr<tScrpt> TakeResult();
    // The IDs as listed, top to bottom.
    QStringList listedIds() const;

private:
    // Maintains `script` until it is saved under a free ID or the user cancels.
    void AddScrpt(tScrpt& script);
    QString selectedId() const;
    // A double-click or Return in the list: Select, or Edit when the list only maintains.
    void handleListChoice();

    bool m_maintOnly;
    const tEcr* m_ecr;
    const tMachine* m_machine;
    std::unique_ptr<tScrpt> m_result;

    QListWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_select;
    QPushButton* m_edit;
    QPushButton* m_duplicate;
    QPushButton* m_listing;
    QPushButton* m_help;
    QPushButton* m_cancel;
};

// The "Script List" for `machine`: the chosen script (a copy), or nullptr. With `maintOnly`
// nothing can be chosen.
std::unique_ptr<tScrpt> SelectScript(const tMachine* machine, const tEcr* ecr, bool maintOnly, QWidget* parent = nullptr);
