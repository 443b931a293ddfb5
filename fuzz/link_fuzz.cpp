// The Sharp link's exchanges against a register whose answers come from the input: the log-on
// with its status check, a program receive, a program send and a report read, each a step
// machine driven by what arrives on the line (ACK, NAK, EOT, ENQ, blocks with their sequence
// digits and block checks, short and long) and by its timers. The line is a pseudo-terminal
// whose far end answers each unit the link sends (a control byte, or a block from STX to CR)
// with the next piece of the input; once the input is used up it stays silent. The link's timers
// run on virtual time, so a time-out costs nothing and a late answer meets the timers it would.
// Every exchange must end by telling the session how it ended, never crash or hang, and whatever
// it stores goes through the model's own tables.
//
// The input: the exchange (byte 0: log-on, receive, send, read; a send receives the model's file
// allocations and the program first, as a user must), the model (byte 1), its program
// or report (byte 2, in the model's order), the line's state and the read's options (byte 3, see
// Options), then the register's answers, each two bytes of length (big-endian; the top bit: the
// answer comes late, after the link's block wait) and that many bytes.
#include "comm/link/link_session.h"
#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/polls/all_polls.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/scripted_answers.h"
#include "platform/db/database.h"
#include "platform/serial/line.h"
#include "platform/serial/line_signals.h"
#include "tests/sim/responder.h"
#include "tests/sim/sim_port.h"
#include "tests/support/virtual_time.h"

#include <QDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>

namespace {

// A model of each family's link arithmetic (block sizes, pattern lengths, RAM files). Appended
// to, never reordered: the seeds name a model by its place.
constexpr std::array kLinkModels{
    "tEcrSharp750RAC1A", "tEcrSharp33002A", "tEcrSharp3301_1E", "tEcrSharp770", "tEcrSharp600_1F",
    "tEcrSharp450",      "tEcrSharp4101A",  "tEcrSharp520",     "tEcrSharp550RAC1E",
};

enum class Exchange : std::uint8_t { LogOn, Receive, Send, Read, Count };

// A late answer comes after the link has given up waiting for it (its block wait is a few
// seconds); on virtual time the wait costs nothing.
constexpr qint64 kLateMs = 20000;
// A hang shows as this much of the program's time passing without the exchange's end.
constexpr qint64 kExchangeBoundMs = 60LL * 60 * 1000;

// Byte 3: the register's clear-to-send line; a read's mode (reset), area and registers.
struct Options
{
    explicit Options(std::uint8_t bits)
        : clearToSend((bits & 0x01) == 0), reset((bits & 0x02) != 0), area2((bits & 0x04) != 0),
          registers(kRegisters[(bits >> 3) & 0x03])
    {
    }
    static constexpr std::array<int, 4> kRegisters{1, 2, 4, 20};

    bool clearToSend;
    bool reset;
    bool area2;
    int registers;
};

// The far end: each unit the link sends is answered with the next piece of the input.
class ScriptedRegister final : public sim::Responder
{
public:
    ScriptedRegister(const std::uint8_t* data, std::size_t size)
        : m_answers(fuzz::scriptedAnswers(data, size, std::array<qint64, 2>{0, kLateMs}))
    {
    }

    sim::Replies respond(QByteArrayView received) override
    {
        sim::Replies replies;
        for (const char c : received) {
            if (m_inBlock) {
                m_inBlock = c != '\r';
            } else if (c == '\x02') {
                m_inBlock = true;
                continue;
            }
            if (m_inBlock || m_answers.empty())
                continue;
            replies.push_back(m_answers.front());
            m_answers.pop_front();
        }
        return replies;
    }

private:
    std::deque<sim::Reply> m_answers;
    bool m_inBlock = false;
};

class Window final : public LinkWindow
{
public:
    void addProgressLine(const QString&) override {}
    void appendToLastLine(const QString&) override {}
    void addToPortLog(const QByteArray&) override {}
};

class Session final : public SessionTarget
{
public:
    void pollSession(int, ExchangeResult result) override { ended = result; }
    std::optional<ExchangeResult> ended;
};

// Runs the event loop until the exchange under way tells the session how it ended.
void waitForTheEnd(testsupport::VirtualTime& time, Session& session)
{
    const qint64 start = time.elapsedMs();
    // The ceiling of real time only stops a run that hangs in the event loop itself.
    if (!time.runUntil([&] { return session.ended.has_value() || time.elapsedMs() - start > kExchangeBoundMs; },
                       60000)
        || !session.ended) {
        std::fprintf(stderr, "The exchange did not end\n");
        std::abort();
    }
}

// A send needs a table to send and the register's allocation of it: as a user does, the
// allocations and the table are received first (each whatever becomes of it), then the table is
// sent back.
void roundTrip(TdmCommSharp& link, testsupport::VirtualTime& time, Session& session, tEcr& model, tEcrPrg& prg)
{
    const auto* sharp = objectCast<tEcrSharp>(&model);
    if (sharp == nullptr)
        std::abort();
    if (tEcrPrg* alloc = model.FindPrgByClass(sharp->GetFileAllocPrgName()); alloc != nullptr && alloc != &prg) {
        link.GetPrg(*alloc);
        waitForTheEnd(time, session);
        session.ended.reset();
    }
    link.GetPrg(prg);
    waitForTheEnd(time, session);
    session.ended.reset();
    link.SndPrg(prg);
}

std::unique_ptr<tEcr> createModel(const char* className)
{
    const TClass* cls = GetStreamableClass(QByteArray(className));
    if (cls == nullptr)
        std::abort();
    return tEcr::CreateModel(*cls);
}

// The tables an exchange wrote start empty for the next input.
void emptyTables(const tEcr& model)
{
    if (db::Database* programs = settings::OpenProgDatabase()) {
        for (qint32 i = 1; i <= model.PrgCount(); ++i) {
            if (programs->tableExists(model.Prg(i)->ProgramTableName()))
                programs->emptyTable(model.Prg(i)->ProgramTableName());
        }
    }
    if (db::Database* data = OpenDataDatabase()) {
        for (qint32 i = 1; i <= model.RptCount(); ++i) {
            if (data->tableExists(model.Rpt(i)->GetTableName()))
                data->emptyTable(model.Rpt(i)->GetTableName());
        }
        if (data->tableExists(AllPollsTableDef().name))
            data->emptyTable(AllPollsTableDef().name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::Workplace* const workplace = [] {
        fuzz::registerEveryClass();
        return new fuzz::Workplace;
    }();
    if (size < 4)
        return 0;
    const auto exchange = Exchange(data[0] % std::uint8_t(Exchange::Count));
    const Options options(data[3]);

    testsupport::VirtualTime time;
    ScriptedRegister answers(data + 4, size - 4);
    sim::SimPort port;
    port.setResponder(&answers);
    serial::Line line;
    if (!line.open(port.devicePath(), serial::LineSettings{}))
        std::abort();
    serial::FakeLineSignals lineSignals;
    lineSignals.state().clearToSend = options.clearToSend;

    tMachine machine;
    machine.SetMachineId(QStringLiteral("REG"));
    machine.SetMachineNumber(1);
    machine.SetStoreNumber(7);
    machine.SetBaudRate(9600);
    machine.SetEcr(createModel(kLinkModels[data[1] % kLinkModels.size()]));
    tEcr& model = *machine.Ecr();

    Window window;
    Session session;
    {
        TdmCommSharp link;
        link.CreateForSession(window, session, 1, line, machine);
        link.setLineSignals(&lineSignals);
        switch (exchange) {
        case Exchange::LogOn:
            link.LogOn();
            break;
        case Exchange::Receive:
            link.GetPrg(*model.Prg(qint32(data[2] % model.PrgCount()) + 1));
            break;
        case Exchange::Send:
            roundTrip(link, time, session, model, *model.Prg(qint32(data[2] % model.PrgCount()) + 1));
            break;
        case Exchange::Read: {
            if (model.RptCount() == 0)
                return 0;
            tEcrRpt& rpt = *model.Rpt(qint32(data[2] % model.RptCount()) + 1);
            rpt.SetIntOpt(1, options.area2 ? 1 : 0);
            rpt.SetIntOpt(5, options.reset ? 1 : 0);
            rpt.SetIntOpt(7, options.registers);
            link.ReadRpt(rpt);
            break;
        }
        case Exchange::Count:
            break;
        }
        waitForTheEnd(time, session);
    }
    line.close();
    fuzz::closeWindows();
    emptyTables(model);
    QDir failed(workplace->paths().failed());
    failed.removeRecursively();
    failed.mkpath(QStringLiteral("."));
    return 0;
}
