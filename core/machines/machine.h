#pragma once

#include "core/storage/tobject.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class TObjectReader;
class TObjectWriter;
class tEcr;
class QWidget;

// One cash register the program knows: how it is named and numbered, how it is reached, who to
// call about it, and the register model object that carries its programs and reports.
//
// Machines are stored as object streams in the object table "Machine" (machine_file.h). Code
// outside the machine list never keeps a stored machine: it asks FindMachine for a copy and
// hands a changed copy back with Update.
class tMachine : public TObject
{
    KV_OBJECT(tMachine, TObject)
public:
    // The port switches a register can sit behind, in the order the edit form lists them.
    static const QStringList& SwitchTypes();
    // The line speeds the edit form offers.
    static const QList<qint32>& BaudRates();

    // A new machine: every text empty, every number 0, no model object.
    tMachine();
    ~tMachine() override;

    const QString& MachineId() const { return m_machineId; }
    void SetMachineId(const QString& value) { m_machineId = value; }
    const QString& ROMVersion() const { return m_romVersion; }
    void SetROMVersion(const QString& value) { m_romVersion = value; }
    const QString& DialStr() const { return m_dialStr; }
    void SetDialStr(const QString& value) { m_dialStr = value; }
    const QString& ProgramID() const { return m_programId; }
    void SetProgramID(const QString& value) { m_programId = value; }
    const QString& Contact1() const { return m_contact1; }
    void SetContact1(const QString& value) { m_contact1 = value; }
    const QString& Contact2() const { return m_contact2; }
    void SetContact2(const QString& value) { m_contact2 = value; }
    const QString& Address() const { return m_address; }
    void SetAddress(const QString& value) { m_address = value; }
    const QString& State() const { return m_state; }
    void SetState(const QString& value) { m_state = value; }
    const QString& City() const { return m_city; }
    void SetCity(const QString& value) { m_city = value; }
    const QString& SwitchType() const { return m_switchType; }
    void SetSwitchType(const QString& value) { m_switchType = value; }
    // The phone masks' texts, punctuation and blanks included: "(555)123-4567".
    const QString& Phone() const { return m_phone; }
    void SetPhone(const QString& value) { m_phone = value; }
    const QString& Fax() const { return m_fax; }
    void SetFax(const QString& value) { m_fax = value; }
    // "Direct to COM" + n for a serial port, else a modem's name from the settings file.
    const QString& CommPort() const { return m_commPort; }
    void SetCommPort(const QString& value) { m_commPort = value; }

    qint32 Zip() const { return m_zip; }
    void SetZip(qint32 value) { m_zip = value; }
    qint32 StoreNumber() const { return m_storeNumber; }
    void SetStoreNumber(qint32 value) { m_storeNumber = value; }
    qint32 MachineNumber() const { return m_machineNumber; }
    void SetMachineNumber(qint32 value) { m_machineNumber = value; }
    qint32 BaudRate() const { return m_baudRate; }
    void SetBaudRate(qint32 value) { m_baudRate = value; }
    qint32 SwitchNumber() const { return m_switchNumber; }
    void SetSwitchNumber(qint32 value) { m_switchNumber = value; }
    // Currency decimal places.
    quint8 Currency() const { return m_currency; }
    void SetCurrency(quint8 value) { m_currency = value; }

    // The register model object, owned by the machine; nullptr on a new machine.
    tEcr* Ecr() const { return m_ecr.get(); }
    // Replaces the model object (the one held is freed) and forgets a model that could not be
    // read: the machine now has the model it is given.
    void SetEcr(std::unique_ptr<tEcr> ecr);
    std::unique_ptr<tEcr> TakeEcr();

    // True when the stored model object could not be read. The machine then carries a plain
    // model (maker, model and ROM undefined) in its place and keeps the stored bytes, which
    // every write of the machine puts back unchanged: a machine read this way never loses its
    // model by being saved.
    bool ModelUnreadable() const { return !m_unreadableModel.isEmpty(); }
    // Why the model could not be read (the reading error's text).
    const QString& ModelReadError() const { return m_modelReadError; }

    // Writes this machine over the stored machine with the same MachineId and caches a copy of
    // it. EMachineNotStored when no stored machine has that ID (it was deleted
    // or renamed meanwhile): no other machine's row is touched. EMachineFileBusy when the machine
    // file is in use by an operation this call interrupts.
    void Update() const;

    // Shows the machine edit form modally on this machine; true when the user saved.
    // `existingIds` are the IDs in use (the machine list's entries). settings::EUserAbort when the
    // machine has no model and the user cancels the model choice. (machine_maint_form.cpp)
    bool DoMaint(bool newMachine, const QStringList& existingIds, QWidget* parent = nullptr);

private:
    friend void ReadMachine(tMachine& machine, TObjectReader& reader);
    friend void WriteMachine(const tMachine& machine, TObjectWriter& writer);

    QString m_machineId;
    QString m_commPort;
    qint32 m_baudRate = 0;
    QString m_romVersion;
    qint32 m_storeNumber = 0;
    qint32 m_machineNumber = 0;
    QString m_dialStr;
    QString m_programId;
    QString m_contact1;
    QString m_contact2;
    qint32 m_switchNumber = 0;
    QString m_address;
    QString m_state;
    QString m_city;
    quint8 m_currency = 0;
    qint32 m_zip = 0;
    QString m_phone;
    QString m_fax;
    QString m_switchType;
    std::unique_ptr<tEcr> m_ecr;
    // The stored model record when it could not be read, else empty.
    QByteArray m_unreadableModel;
    QString m_modelReadError;
};

// The stored form of a machine (one version): MachineId, CommPort, BaudRate, ROMVersion,
// StoreNumber, MachineNumber, DialStr, ProgramID, Contact1, Contact2, SwitchNumber, Address,
// State, City, Currency, Zip, Phone, Fax, SwitchType, each a string or an integer; then the model
// object as a nested record. Texts are windows-1252 bytes.
//
// Reading: a Currency outside 0..255 raises ERangeError. A model record that cannot be read
// leaves a plain model in its place (see tMachine::ModelUnreadable). A model of a class with ROM
// versions (stored without a program list) is replaced by its default ROM class, built anew;
// EClassNotRegistered when that class is not registered, and the machine is not read.
void WriteMachine(const tMachine& machine, TObjectWriter& writer);
void ReadMachine(tMachine& machine, TObjectReader& reader);

// Registers tMachine's stream layout (and the model and object-database classes it needs).
// Later calls do nothing.
void registerMachineClasses();

// A value outside the range its stored field can hold.
class ERangeError : public std::runtime_error
{
public:
    ERangeError() : std::runtime_error("Range check error") {}
};
