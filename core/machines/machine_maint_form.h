#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class tEcr;
class tMachine;

// "Machine Maintenance": edits one machine's properties and, for a machine without a register
// model, lets the user choose one. The form changes only the machine it is given, apart from
// the program sets of the model's programs, which follow the Program ID as it is typed and are
// put back on Cancel.
class TfmMachineMaint : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kHelpContext = 48;

    // How a machine without a model gets one: the model chooser from the top of the selection
    // tree (tEcr::CreateSelect). nullptr means the user cancelled.
    using ModelSelection = std::function<std::unique_ptr<tEcr>()>;
    // Replaces how a model is chosen (a test offers its own model family); an empty function
    // restores the chooser. Answers the one in force before.
    static ModelSelection setModelSelection(ModelSelection selection);

    // How the comm port is picked when the port field is clicked: TfmGetCommPort::Execute.
    // True after OK with `portText` set to the choice.
    using PortPicker = std::function<bool(QString& portText, QWidget* parent)>;

    // Gives a machine without a model one first (settings::EUserAbort when the user cancels the
    // choice), then fills the form from the machine.
    TfmMachineMaint(tMachine& machine, bool newMachine, const QStringList& existingIds,
                    QWidget* parent = nullptr);
    ~TfmMachineMaint() override;

    tMachine& machine() const { return m_machine; }
    void setPortPicker(PortPicker picker) { m_pickPort = std::move(picker); }

    QLineEdit* edtMachineID() const { return m_machineId; }
    QLineEdit* edtAddress() const { return m_address; }
    QLineEdit* edtCity() const { return m_city; }
    QLineEdit* edtState() const { return m_state; }
    QLineEdit* mskZip() const { return m_zip; }
    QLineEdit* mskPhone() const { return m_phone; }
    QLineEdit* mskFax() const { return m_fax; }
    QLineEdit* edtContact1() const { return m_contact1; }
    QLineEdit* edtContact2() const { return m_contact2; }
    QLineEdit* edtManufacturer() const { return m_manufacturer; }
    QLineEdit* edtModel() const { return m_model; }
    QLineEdit* edtROMVersion() const { return m_romVersion; }
    QLineEdit* edtProgramID() const { return m_programId; }
    QLineEdit* edtStoreNumber() const { return m_storeNumber; }
    QLineEdit* edtMachineNumber() const { return m_machineNumber; }
    QLineEdit* EdtComPort() const { return m_commPort; }
    QComboBox* cbBaudRate() const { return m_baudRate; }
    QComboBox* cbSwtchTyp() const { return m_switchType; }
    QLineEdit* edtSwitchNumber() const { return m_switchNumber; }
    QLineEdit* edtDialStr() const { return m_dialStr; }
    QLineEdit* edtCurrency() const { return m_currency; }
    // The machine's latest poll in the poll index, and the latest table saved and sent of its
    // model; "Never" when none.
    QLineEdit* edtLastPoll() const { return m_lastPoll; }
    QLineEdit* edtLastSave() const { return m_lastSave; }
    QLineEdit* edtLastSend() const { return m_lastSend; }
    QPushButton* btnSave() const { return m_save; }
    QPushButton* btnCancel() const { return m_cancel; }
    QPushButton* btnEditECR() const { return m_editEcr; }
    QPushButton* btnPrint() const { return m_print; }
    QPushButton* btnHelp() const { return m_help; }

    // Fills every control from the machine.
    void MachineToForm();
    // Copies the controls into the machine, in the form's order. A number that is no integer
    // raises std::invalid_argument "'<text>' is not a valid integer value", a Currency Decimal
    // Places above 255 ERangeError; the fields before it have been copied by then. Save judges
    // every number first (checkNumbers), so through Save a refusal copies nothing; the message
    // has the field's label in front and the focus goes to that field. The integer fields
    // refuse letters as they are typed, so this mostly meets an empty field.
    void FormToMachine();

    // Cancel, Escape and closing the window: the model's programs get back their program sets.
    void reject() override;

signals:
    // The form's help context was asked for (kHelpContext).
    void helpRequested(int context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void handleSaveClicked();
    void handleEditEcrClicked();
    void handlePrintClicked();
    void handleProgramIdChanged(const QString& text);
    void pickCommPort();
    // The first failing save check's message, kind and control; true when all pass.
    bool checkBeforeSave();
    void restoreProgramIds();
    // Saved: a program moved to another program set forgets when it was last received, sent
    // and changed.
    void forgetExchangesOfOtherSets();
    // Each integer field holds an integer (Currency Decimal Places 0 to 255); the first that does
    // not is refused, with its message, before anything is copied.
    bool checkNumbers();
    // Shows `reason` with the field's label in front and puts the focus on the field.
    void refuseField(QWidget* field, const QString& reason);
    // The integer in `field`, noted as the field being read (the one a failure names).
    qint32 integerOf(QLineEdit* field);

    tMachine& m_machine;
    bool m_newMachine;
    QStringList m_existingIds;
    // Entry 0 the machine's ProgramID when filled, entry i the program set of program i.
    QStringList m_prgIds;
    bool m_loading = false;
    PortPicker m_pickPort;
    QLineEdit* m_failedField = nullptr;

    QLineEdit* m_machineId = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_state = nullptr;
    QLineEdit* m_zip = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_fax = nullptr;
    QLineEdit* m_contact1 = nullptr;
    QLineEdit* m_contact2 = nullptr;
    QLineEdit* m_manufacturer = nullptr;
    QLineEdit* m_model = nullptr;
    QLineEdit* m_romVersion = nullptr;
    QLineEdit* m_programId = nullptr;
    QLineEdit* m_storeNumber = nullptr;
    QLineEdit* m_machineNumber = nullptr;
    QLineEdit* m_commPort = nullptr;
    QComboBox* m_baudRate = nullptr;
    QComboBox* m_switchType = nullptr;
    QLineEdit* m_switchNumber = nullptr;
    QLineEdit* m_dialStr = nullptr;
    QLineEdit* m_currency = nullptr;
    QLineEdit* m_lastPoll = nullptr;
    QLineEdit* m_lastSave = nullptr;
    QLineEdit* m_lastSend = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_editEcr = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_help = nullptr;
};
