// What another program of the user writes to the local server that stands in for DDE: a macro
// line, TAB-separated (command, machine ID, output file, then a type or a poll ID and a type),
// ended by LF, sent in pieces of any size, cut short, too long, with NUL bytes or bytes of any
// code page, by a client that may leave before it reads the reply. The server reads it on the
// event loop and the program's answerer answers it from a data folder that holds a machine of
// every family with its lists and a poll of each kind. A complete line must get a reply ("OK"
// and the answer, or "ERR" and the reason), whose answer the output file holds as well (on "ERR"
// it stays empty), and the server must let go of every client; never a crash or hang.
//
// The output file a line names is the one outside value the harness changes: any name but an
// empty one becomes a file of the harness's own, so no input writes elsewhere.
//
// The input: a byte of how the client sends (see Client), then the bytes it sends.
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/export_maps.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/stream_registry.h"
#include "fuzz/fuzz_support.h"
#include "platform/db/table.h"
#include "platform/ipc/macro_server.h"
#include "shell/macro_answerer.h"
#include "tests/sim/wait.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLocalSocket>
#include <QTime>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// A machine of every family, the second-generation 410 among them, under the ID the seeds use.
struct StoredMachine
{
    const char* id;
    const char* model;
};
constexpr std::array<StoredMachine, 10> kMachines{{
    {"750", "tEcrSharp750RAC1A"},
    {"3300", "tEcrSharp33002A"},
    {"3301", "tEcrSharp3301_1E"},
    {"770", "tEcrSharp770"},
    {"600", "tEcrSharp600_1F"},
    {"450", "tEcrSharp450"},
    {"410", "tEcrSharp4101A"},
    {"410-2A", "tEcrSharp4102A"},
    {"520", "tEcrSharp520"},
    {"550", "tEcrSharp550RAC1E"},
}};

// Rows of each list and of each poll.
constexpr int kRows = 2;
// Real time a reply and a client's farewell may take; only a server that hangs takes longer.
constexpr int kClientLimitMs = 20000;

// Byte 0: the size of the pieces the client writes, 0 for all at once (bits 0-5); whether it
// leaves as soon as it has written, without reading the reply (bit 6).
struct Client
{
    explicit Client(std::uint8_t bits) : pieceSize(bits & 0x3F), leavesAtOnce((bits & 0x40) != 0) {}

    int pieceSize;
    bool leavesAtOnce;
};

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A value of the field's kind that differs from row to row, so that keys stay unique.
QVariant sample(const db::FieldDef& field, int row)
{
    switch (field.kind) {
    case db::FieldKind::Alpha:
    case db::FieldKind::Memo:
        return QStringLiteral("%1 %2").arg(field.name).arg(row);
    case db::FieldKind::Short:
    case db::FieldKind::LongInt:
        return row + 1;
    case db::FieldKind::Logical:
        return row % 2 == 0;
    case db::FieldKind::Number:
    case db::FieldKind::Money:
        return 1.25 * (row + 1);
    case db::FieldKind::Date:
        return QDate(2024, 3, 15).addDays(row);
    case db::FieldKind::Time:
        return QTime(9, 30).addSecs(60 * row);
    case db::FieldKind::Timestamp:
        return QDateTime(QDate(2024, 3, 15), QTime(9, 30)).addSecs(60 * row);
    case db::FieldKind::AutoInc:
    case db::FieldKind::Binary:
    case db::FieldKind::Bytes:
        break;
    }
    return {};
}

void appendRows(db::Table& table, const std::function<void(db::Table&)>& tag = {})
{
    for (int row = table.recordCount(); row < kRows; ++row) {
        table.append();
        for (const db::FieldDef& field : table.def().fields) {
            if (const QVariant value = sample(field, row); value.isValid())
                table.setValue(field.name, value);
        }
        if (tag)
            tag(table);
        table.post();
    }
}

// The machine's lists: its PLU, UPC, group and employee tables.
void stockLists(const tEcr& ecr)
{
    for (const QString& prgClass : {ecr.GetPLUPrgFields().prgClass, ecr.GetPLU2APrgFields().prgClass,
                                    ecr.GetUPCPrgFields().prgClass, ecr.GetGroupPrgFields().prgClass,
                                    ecr.GetGroupPrg2AFields().prgClass, ecr.GetEmplPrgFields().prgClass}) {
        tEcrPrg* prg = prgClass.isEmpty() ? nullptr : ecr.FindPrgByClass(prgClass.toLatin1());
        if (prg == nullptr)
            continue;
        appendRows(prg->OpenTable());
        prg->CloseTable();
    }
}

// A poll of each report the machine's answers read: its row in the poll index and its report rows.
void stockPolls(const QString& machineId, const tEcr& ecr)
{
    QStringList rptClasses = ecr.GetPLURptClasses();
    rptClasses << ecr.GetPLURpt2AFields().rptClass << ecr.GetFnclRptFields().rptClass
               << ecr.GetGroupRptFields().rptClass << ecr.GetGroupRpt2AFields().rptClass
               << ecr.GetEmplRptFields().rptClass;
    rptClasses.removeAll(QString());
    rptClasses.removeDuplicates();
    for (const QString& rptClass : rptClasses) {
        tEcrRpt* rpt = ecr.FindRptByClass(rptClass.toLatin1());
        if (rpt == nullptr)
            continue;
        const qint32 pollId = AddAllPoll(*rpt);
        db::Table& polls = dmAllPolls().tblAllPolls();
        polls.edit();
        polls.setValue(QString::fromLatin1(allpolls::kMachineId), machineId);
        polls.post();
        const std::unique_ptr<db::Table> rows = OpenRptTable(*rpt);
        appendRows(*rows, [pollId](db::Table& table) {
            table.setValue(QString::fromLatin1(allpolls::kPollId), pollId);
        });
    }
}

void stockDataFolder()
{
    for (const StoredMachine& stored : kMachines) {
        const TClass* cls = GetStreamableClass(QByteArray(stored.model));
        if (cls == nullptr)
            fault("A model the harness stores is not registered");
        tMachine machine;
        machine.SetMachineId(QString::fromLatin1(stored.id));
        machine.SetCommPort(QStringLiteral("Direct to COM1"));
        machine.SetEcr(tEcr::CreateModel(*cls));
        AddMachine(OpenMachineFile(), machine);
        const std::unique_ptr<tMachine> found = FindMachine(machine.MachineId());
        if (found == nullptr || found->Ecr() == nullptr)
            fault("A machine the harness stored cannot be found");
        stockLists(*found->Ecr());
        stockPolls(found->MachineId(), *found->Ecr());
    }
}

// The line as the answerer gets it, its output file (the text between the second and the third
// TAB, when there is a third) replaced by `output`.
QByteArray withOutputFile(const QByteArray& line, const QByteArray& output)
{
    const qsizetype first = line.indexOf('\t');
    const qsizetype second = first < 0 ? -1 : line.indexOf('\t', first + 1);
    const qsizetype third = second < 0 ? -1 : line.indexOf('\t', second + 1);
    if (third < 0 || third == second + 1)
        return line;
    return line.left(second + 1) + output + line.mid(third);
}

class Harness
{
public:
    Harness()
        : m_output(m_workplace.scratchFile(QStringLiteral("answer.txt"))),
          m_server([this](const QByteArray& line) {
              return m_answerer.Answer(withOutputFile(line, QFile::encodeName(m_output)));
          })
    {
        stockDataFolder();
        if (!m_server.listen(m_workplace.scratchFile(QStringLiteral("kervale.ddeQBServer"))))
            fault("The server does not listen");
    }

    void run(const Client& how, const QByteArray& bytes)
    {
        QFile::remove(m_output);
        QLocalSocket client;
        client.connectToServer(m_server.path());
        if (!sim::waitUntil([&] { return client.state() == QLocalSocket::ConnectedState; }, kClientLimitMs))
            fault("The client cannot connect");
        const qsizetype piece = how.pieceSize == 0 ? bytes.size() : how.pieceSize;
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            client.write(bytes.mid(at, piece));
            client.flush();
            QCoreApplication::processEvents();
        }
        // A line that is complete, or too long to be one, is answered at once; for anything
        // else the server waits, and this client does not.
        const bool answered = bytes.contains('\n') || bytes.size() > ipc::MacroServer::kMaxLineBytes;
        if (answered && !how.leavesAtOnce) {
            // Once the reply is out the server ends its side of the connection.
            if (!sim::waitUntil([&] { return client.state() == QLocalSocket::UnconnectedState; },
                                kClientLimitMs))
                fault("A complete line got no reply");
            checkReply(client.readAll());
        }
        client.abort();
        if (!sim::waitUntil([&] { return m_server.findChildren<QLocalSocket*>().isEmpty(); }, kClientLimitMs))
            fault("The server holds a connection whose client has gone");
    }

private:
    // "OK" and the answer, which the output file holds too; or "ERR" and the reason, the output
    // file then empty or never made.
    void checkReply(const QByteArray& reply) const
    {
        if (!reply.endsWith("\r\n"))
            fault("A reply that does not end its last line");
        QFile output(m_output);
        const bool made = output.open(QIODevice::ReadOnly);
        if (reply.startsWith("OK\r\n")) {
            if (!made || output.readAll() != reply.mid(4))
                fault("The output file differs from the answer");
        } else if (reply.startsWith("ERR ")) {
            if (made && output.size() != 0)
                fault("An answer that failed left its output file written");
        } else {
            fault("A reply that is neither OK nor ERR");
        }
    }

    fuzz::Workplace m_workplace;
    QString m_output;
    shell::MacroAnswerer m_answerer;
    ipc::MacroServer m_server;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness* const harness = [] {
        fuzz::registerEveryClass();
        return new Harness;
    }();
    if (size < 1)
        return 0;
    harness->run(Client(data[0]), QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    return 0;
}
