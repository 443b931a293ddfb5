#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QListWidget;
class QPushButton;
class tMachine;
class tMachineFile;

// "Machine List": the one place where machines are added, duplicated, edited and deleted, and
// where the user picks a machine. What it adds, changes or deletes is stored at once, whether it
// ends with Select or Cancel. Every machine it hands out is a copy from FindMachine.
class TfmMachSelct : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* kHelpTopic = "Setup__Machines";
    static constexpr const char* kDeleteWarning = "Deleting this machine will also delete schedules associated with it";

    // Lists the machines of `file`; with `maintOnly` the Select button is disabled (a double-click,
    // or Return in the list, still chooses).
    TfmMachSelct(tMachineFile& file, bool maintOnly, QWidget* parent = nullptr);
    ~TfmMachSelct() override;

    QListWidget* MachineList() const { return m_list; }
    QPushButton* btnSelect() const { return m_select; }
    QPushButton* btnDup() const { return m_dup; }
    QPushButton* btnEdit() const { return m_edit; }
    QPushButton* btnAddMachine() const { return m_add; }
    QPushButton* btnListing() const { return m_listing; }
    QPushButton* btnDeleteMachine() const { return m_delete; }
    QPushButton* btnHelp() const { return m_help; }
    QPushButton* btnCancel() const { return m_cancel; }

    // The list's entries, in their order.
    QStringList Entries() const;
    // The chosen machine (a copy), or nullptr; the dialog keeps it.
    tMachine* ChosenMachine() const { return m_chosen.get(); }
    std::unique_ptr<tMachine> TakeChosenMachine();

signals:
    // The dialog's help topic was asked for (kHelpTopic).
    void helpRequested(const QString& topic);

private:
    void fill();
    QString selectedId() const;
    // Adds an ID to the list, sorts it ignoring case and selects the new entry.
    void insertSorted(const QString& id);
    // Runs a command, showing its failure where the user can read it; the list then stays as
    // it was.
    template <class Command> void runCommand(Command command);
    // A machine whose stored model cannot be read is kept from the edit form: saving it there
    // would replace the model the user cannot see.
    bool refuseUnreadableModel(const tMachine& machine);

    void handleSelect();
    void handleCancel();
    void handleAdd();
    void handleDuplicate();
    void handleEdit();
    void handleDelete();
    void handleListing();
    // Edits `machine` as a new one and stores it; true when saved.
    void addEdited(tMachine& machine);

    tMachineFile& m_file;
    std::unique_ptr<tMachine> m_chosen;
    QListWidget* m_list;
    QPushButton* m_select;
    QPushButton* m_dup;
    QPushButton* m_edit;
    QPushButton* m_add;
    QPushButton* m_listing;
    QPushButton* m_delete;
    QPushButton* m_help;
    QPushButton* m_cancel;
};

// Opens the machine file, shows "Machine List" modally and answers the chosen machine (a copy
// the caller owns) or nullptr.
std::unique_ptr<tMachine> SelectMachine(bool maintOnly, QWidget* parent = nullptr);
