#pragma once

#include "editing/record_forms.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QRadioButton;
class QTimeEdit;

// "Date / Time": what the next send gives the register's clock. The computer group shows the
// PC's clock (for reading only); the register group holds the row's date and time, which the
// user may change; "Send To Register" chooses between them. The row is written only by OK.
class TfrmEcrPrgSharp750DateTime : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT
public:
    TfrmEcrPrgSharp750DateTime(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TfrmEcrPrgSharp750DateTime() override;

    QDateEdit* dtpComputerDate() const { return m_computerDate; }
    QTimeEdit* dtpComputerTime() const { return m_computerTime; }
    QComboBox* cbxComputerDay() const { return m_computerDay; }
    QDateEdit* dtpRegisterDate() const { return m_registerDate; }
    QTimeEdit* dtpRegisterTime() const { return m_registerTime; }
    QComboBox* cbxRegisterDay() const { return m_registerDay; }
    // Item 0 "Current Computer Time", item 1 "Register/User Modified Time".
    QRadioButton* rgSendItem(int index) const;

    // Loads both groups and the choice; leaves the row as it is (no edit state).
    void FormActivate() override;

protected:
    // The register group and the choice into the row.
    bool AcceptRow() override;

private:
    void handleRegisterDateChanged();

    QDateEdit* m_computerDate;
    QTimeEdit* m_computerTime;
    QComboBox* m_computerDay;
    QDateEdit* m_registerDate;
    QTimeEdit* m_registerTime;
    QComboBox* m_registerDay;
    QButtonGroup* m_sendTo;
};
