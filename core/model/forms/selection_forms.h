#pragma once

#include "core/model/model_chooser.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The small modal lists through which the user picks a register model, one or more of its
// programs, or one of its reports. Each only shows names and reports the pick; what a pick
// means (drilling down a model level, copying the chosen program) is tEcr's business.

// The model chooser: one level of the maker / model / ROM version tree. A click on an item, or
// Return, Enter or Space on the current one, chooses it; closing the window chooses nothing.
// Every list here that chooses on a click ignores the rest of a double-click that opened it
// (ui::ChooseBy::Click).
class TfmEcrGet final : public QDialog
{
    Q_OBJECT

public:
    // Caption "Select " + what ("Manufacturer", "Model", "ROM Version").
    explicit TfmEcrGet(const QString& what, QWidget* parent = nullptr);

    static QString levelName(ModelChooser::Level level);

    // Adds an item to the sorted list; `payload` is what chosen() answers for it.
    void addItem(const QString& text, int payload);

    QListWidget* lbMfgGet() const { return m_list; }
    // The payload of the item clicked; none until one is.
    std::optional<int> chosen() const { return m_chosen; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void handleItemClicked(QListWidgetItem* item);

    QListWidget* m_list;
    std::optional<int> m_chosen;
};

// The program selector. Single choice: a click on a name, or Return on the selected one,
// chooses it and closes the form (the Accept button is hidden). Multiple choice: the user
// selects names and presses Accept, or Return in the list, or double-clicks a name.
class TfmEcrPrgSlct final : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Single, Multiple };

    // Caption "Program Selector" for a single choice; for several the caption of the list:
    // "Programs To Send", "Programs To Save", "Programs To Maintain".
    TfmEcrPrgSlct(Mode mode, ModelChooser::ProgramList list, const QStringList& names, QWidget* parent = nullptr);

    static QString listCaption(ModelChooser::ProgramList list);

    Mode mode() const { return m_mode; }
    QListWidget* lbPrgSlct() const { return m_list; }
    QLabel* lblPrgSlct() const { return m_label; }
    QPushButton* btnCancel() const { return m_cancel; }
    QPushButton* acceptButton() const { return m_accept; } // the control "Accept"

    // Single choice: the name clicked; none before a click and after Cancel.
    std::optional<QString> chosenProgram() const { return m_chosenProgram; }
    // Multiple choice: the names selected when Accept was pressed, in list order.
    QStringList chosenPrograms() const { return m_chosenPrograms; }

private:
    void handleItemClicked(QListWidgetItem* item);
    void handleCancelClicked();
    void handleAcceptClicked();

    Mode m_mode;
    QLabel* m_label;
    QListWidget* m_list;
    QPushButton* m_cancel;
    QPushButton* m_accept;
    std::optional<QString> m_chosenProgram;
    QStringList m_chosenPrograms;
};

// The report selector: a click on a name, or Return on the selected one, chooses it and closes
// the form.
class TfmEcrRptSlct final : public QDialog
{
    Q_OBJECT

public:
    explicit TfmEcrRptSlct(const QStringList& names, QWidget* parent = nullptr);

    QListWidget* lbRptSlct() const { return m_list; }
    QLabel* lblRptSlct() const { return m_label; }
    QPushButton* btnCancel() const { return m_cancel; }
    // The name clicked; none before a click and after Cancel.
    std::optional<QString> chosenReport() const { return m_chosen; }

private:
    void handleItemClicked(QListWidgetItem* item);

    QLabel* m_label;
    QListWidget* m_list;
    QPushButton* m_cancel;
    std::optional<QString> m_chosen;
};
