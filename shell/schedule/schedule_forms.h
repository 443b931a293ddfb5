#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class tSchEvent;
class tSchedule;

// "Schedule List": the stored schedules, with adding, editing, duplicating, deleting, the
// listing, and (unless opened for maintenance) choosing one and how it is to run.
class TfmSchedSelct final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaintainHeight = 269;
    static constexpr int kSelectHeight = 377;

    explicit TfmSchedSelct(bool maintain, QWidget* parent = nullptr);
    ~TfmSchedSelct() override;

    QListWidget* SchedList() const { return m_list; }
    QPushButton* btnAdd() const { return m_add; }
    QPushButton* btnDelete() const { return m_delete; }
    QPushButton* btnSelect() const { return m_select; }
    QPushButton* btnEdit() const { return m_edit; }
    QPushButton* btnDup() const { return m_dup; }
    QPushButton* btnListing() const { return m_listing; }
    QPushButton* btnHelp() const { return m_help; }
    QPushButton* btnCancel() const { return m_cancel; }
    QGroupBox* rgMode() const { return m_mode; }
    QRadioButton* rgModeItem(int index) const { return m_items[std::size_t(index)]; }
    QLineEdit* edtListTime() const { return m_listTime; }
    QLineEdit* edtSchedTime() const { return m_schedTime; }
    int modeIndex() const;

    void btnAddClick();
    void btnDeleteClick();
    void btnEditClick();
    void btnDupClick();
    void btnSelectClick();
    void btnCancelClick();
    void btnListingClick();
    void setModeIndex(int index);

    // The schedule chosen (a copy the caller owns); nullptr unless "&Select" closed the form.
    std::unique_ptr<tSchedule> TakeResult();
    QStringList listedIds() const;

    // The hours and minutes of a time edit's text as a fraction of a day; nothing when the text
    // is no time of day.
    static std::optional<double> TimeOfEdit(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString selectedId() const;
    // Stores a schedule the user accepted; false when its ID turned out to be taken.
    bool store(const tSchedule& schedule);
    void colourEdits();
    // A double-click or Return in the list: Select, or Edit when the list only maintains.
    void handleListChoice();

    bool m_maintain;
    std::unique_ptr<tSchedule> m_result;
    QListWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_select;
    QPushButton* m_edit;
    QPushButton* m_dup;
    QPushButton* m_listing;
    QPushButton* m_help;
    QPushButton* m_cancel;
    QGroupBox* m_mode;
    std::vector<QRadioButton*> m_items;
    QLineEdit* m_listTime;
    QLineEdit* m_schedTime;
};

// "Schedule Maintenance": one schedule's ID, options and events. It works on copies of the
// events and writes them into the schedule only on "Accep&t".
class TfmScheduleMaint final : public QDialog
{
    Q_OBJECT
public:
    TfmScheduleMaint(tSchedule& schedule, const QStringList& scheduleIds, QWidget* parent = nullptr);
    ~TfmScheduleMaint() override;

    QLineEdit* edSchId() const { return m_id; }
    QListWidget* lbSchEvents() const { return m_events; }
    QPushButton* btnAdd() const { return m_add; }
    QPushButton* btnEdit() const { return m_edit; }
    QPushButton* btnDelete() const { return m_delete; }
    QPushButton* btnAcpt() const { return m_accept; }
    QPushButton* btnCancel() const { return m_cancel; }
    QPushButton* btnHelp() const { return m_help; }
    QPushButton* btnBrowse() const { return m_browse; }
    QCheckBox* cbxAutoExport() const { return m_autoExport; }
    QCheckBox* cbxAutoReport() const { return m_autoReport; }
    QLineEdit* edtFileName() const { return m_fileName; }
    QGroupBox* rgpExportFile() const { return m_exportFile; }
    QRadioButton* rgpExportFileItem(int index) const { return m_exportItems[std::size_t(index)]; }

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnAcptClick();
    void btnBrowseClick();
    // Leaving the file name: a name that does not end in ".txt" or ".csv" gets ".txt".
    void edtFileNameExit();
    void cbxAutoExportClick();

private:
    tSchEvent* eventOf(const QListWidgetItem* item) const;
    void addEventLine(std::unique_ptr<tSchEvent> event);

    tSchedule& m_schedule;
    QStringList m_ids;
    std::vector<std::unique_ptr<tSchEvent>> m_copies;

    QLineEdit* m_id;
    QListWidget* m_events;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_accept;
    QPushButton* m_cancel;
    QPushButton* m_help;
    QCheckBox* m_autoExport;
    QCheckBox* m_autoReport;
    QLineEdit* m_fileName;
    QPushButton* m_browse;
    QGroupBox* m_exportFile;
    std::vector<QRadioButton*> m_exportItems;
    QButtonGroup* m_exportGroup = nullptr;
};

// "Scheduled Event": the machine, the script and the time of one event.
class TfmSchedEventMaint final : public QDialog
{
    Q_OBJECT
public:
    explicit TfmSchedEventMaint(tSchEvent& event, QWidget* parent = nullptr);
    ~TfmSchedEventMaint() override;

    QComboBox* cbMachId() const { return m_machines; }
    QComboBox* cbScrptId() const { return m_scripts; }
    QTimeEdit* DateTimePicker1() const { return m_time; }
    QPushButton* btnAccept() const { return m_accept; }
    QPushButton* btnCancel() const { return m_cancel; }
    QPushButton* btnEdtMachs() const { return m_editMachines; }
    QPushButton* btnEdtScrpts() const { return m_editScripts; }
    QPushButton* btnHelp() const { return m_help; }

    void btnAcceptClick();
    void btnEdtMachsClick();
    void btnEdtScrptsClick();
    void cbMachIdChange();

private:
    void fillMachines();
    void fillScripts();

    tSchEvent& m_event;
    QComboBox* m_machines;
    QComboBox* m_scripts;
    QTimeEdit* m_time;
    QPushButton* m_accept;
    QPushButton* m_cancel;
    QPushButton* m_editMachines;
    QPushButton* m_editScripts;
    QPushButton* m_help;
};
