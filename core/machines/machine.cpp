#include "core/machines/machine.h"

#include "core/machines/machine_file.h"
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/storage/object_database.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "platform/base/codepage.h"

KV_DEFINE_OBJECT(tMachine)

namespace {

void writeText(TObjectWriter& writer, const QString& text)
{
    writer.WriteString(base::toWin1252(text));
}

QString readText(TObjectReader& reader)
{
    return base::fromWin1252(reader.ReadString());
}

// A model class with ROM versions is stored as the model level and read back without a program
// list; the machine gets the model's default ROM class, built as the program builds it now.
std::unique_ptr<tEcr> defaultRomModel(const tEcr& stored)
{
    const QByteArray romClassName = stored.ClassName() + base::toWin1252(stored.GetDefaultRomId());
    const TClass* romClass = GetStreamableClass(romClassName); // EClassNotRegistered when absent
    return tEcr::CreateModel(*romClass);
}

} // namespace

const QStringList& tMachine::SwitchTypes()
{
    static const QStringList types{QStringLiteral("None"), QStringLiteral("4 Port"), QStringLiteral("8 Port"),
                                   QStringLiteral("Distributed"), QStringLiteral("CAS-81")};
    return types;
}

const QList<qint32>& tMachine::BaudRates()
{
    static const QList<qint32> rates{1200, 2400, 4800, 9600, 19200, 38400, 57600};
    return rates;
}

tMachine::tMachine() = default;

// The model object goes with its machine (destructors do not throw here).
tMachine::~tMachine() = default;

void tMachine::SetEcr(std::unique_ptr<tEcr> ecr)
{
    m_ecr = std::move(ecr);
    if (m_ecr != nullptr)
        m_ecr->SetOwner(this);
    m_unreadableModel.clear();
    m_modelReadError.clear();
}

std::unique_ptr<tEcr> tMachine::TakeEcr()
{
    m_unreadableModel.clear();
    m_modelReadError.clear();
    if (m_ecr != nullptr)
        m_ecr->SetOwner(nullptr);
    return std::move(m_ecr);
}

void WriteMachine(const tMachine& machine, TObjectWriter& writer)
{
    writeText(writer, machine.m_machineId);
    writeText(writer, machine.m_commPort);
    writer.WriteInteger(machine.m_baudRate);
    writeText(writer, machine.m_romVersion);
    writer.WriteInteger(machine.m_storeNumber);
    writer.WriteInteger(machine.m_machineNumber);
    writeText(writer, machine.m_dialStr);
    writeText(writer, machine.m_programId);
    writeText(writer, machine.m_contact1);
    writeText(writer, machine.m_contact2);
    writer.WriteInteger(machine.m_switchNumber);
    writeText(writer, machine.m_address);
    writeText(writer, machine.m_state);
    writeText(writer, machine.m_city);
    writer.WriteInteger(machine.m_currency);
    writer.WriteInteger(machine.m_zip);
    writeText(writer, machine.m_phone);
    writeText(writer, machine.m_fax);
    writeText(writer, machine.m_switchType);
    if (machine.ModelUnreadable())
        writer.WriteBytes(machine.m_unreadableModel); // the stored record, exactly as it was read
    else
        writer.WriteNestedObject(machine.m_ecr.get());
}

void ReadMachine(tMachine& machine, TObjectReader& reader)
{
    machine.m_machineId = readText(reader);
    machine.m_commPort = readText(reader);
    machine.m_baudRate = reader.ReadInteger();
    machine.m_romVersion = readText(reader);
    machine.m_storeNumber = reader.ReadInteger();
    machine.m_machineNumber = reader.ReadInteger();
    machine.m_dialStr = readText(reader);
    machine.m_programId = readText(reader);
    machine.m_contact1 = readText(reader);
    machine.m_contact2 = readText(reader);
    machine.m_switchNumber = reader.ReadInteger();
    machine.m_address = readText(reader);
    machine.m_state = readText(reader);
    machine.m_city = readText(reader);
    const qint32 currency = reader.ReadInteger();
    if (currency < 0 || currency > 255)
        throw ERangeError();
    machine.m_currency = quint8(currency);
    machine.m_zip = reader.ReadInteger();
    machine.m_phone = readText(reader);
    machine.m_fax = readText(reader);
    machine.m_switchType = readText(reader);

    // The model is the last value of a machine's record, so what is left of the stream is the
    // model's record. When it cannot be read the machine still is, with a plain model in its
    // place, and keeps the record's bytes so that writing the machine cannot destroy its model.
    const TObjectStream& stream = reader.Stream();
    const qint64 modelStart = stream.Position();
    std::unique_ptr<tEcr> ecr;
    try {
        ecr = reader.ReadNestedAs<tEcr>();
    } catch (const std::exception& e) {
        machine.m_unreadableModel = stream.Data().mid(qsizetype(modelStart));
        machine.m_modelReadError = QString::fromUtf8(e.what());
        (void)reader.ReadBytes(qint32(reader.Remaining()));
        ecr = tEcr::CreateModel(tEcr::StaticClass());
    }
    if (ecr != nullptr && ecr->Prgs() == nullptr)
        ecr = defaultRomModel(*ecr);
    machine.m_ecr = std::move(ecr);
    if (machine.m_ecr != nullptr)
        machine.m_ecr->SetOwner(&machine);
}

void registerMachineClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerModelClasses();
    registerObjectDatabaseClasses();
    RegisterStreamable<tMachine>({&ReadMachine}, {&WriteMachine});

    // A poll writes the ID and numbers of the machine whose model read it, and deleting a poll
    // reaches the report table through the machine's model.
    SetPollMachineLookup([](const tEcr& model) -> std::optional<PollMachine> {
        const auto* machine = objectCast<tMachine>(model.Owner());
        if (machine == nullptr)
            return std::nullopt;
        return PollMachine{machine->MachineId(), machine->StoreNumber(), machine->MachineNumber()};
    });
    SetMachineModelLookup([](const QString& machineId) -> std::shared_ptr<tEcr> {
        std::shared_ptr<tMachine> machine(FindMachine(machineId).release());
        if (machine == nullptr || machine->Ecr() == nullptr)
            return nullptr;
        // The model lives as long as the copy of its machine.
        return std::shared_ptr<tEcr>(machine, machine->Ecr());
    });
}
