#pragma once

#include "comm/link/link_session.h"
#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "platform/serial/line.h"
#include "platform/serial/line_signals.h"
#include "tests/sim/sharp_register.h"
#include "tests/sim/sim_port.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/virtual_time.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace linktest {

// The communicate window as the link sees it: the progress memo and the port log.
class FakeWindow final : public LinkWindow
{
public:
    void addProgressLine(const QString& line) override { lines << line; }
    void appendToLastLine(const QString& text) override
    {
        if (lines.isEmpty())
            lines << QString();
        lines.last() += text;
    }
    void addToPortLog(const QByteArray& marker) override { portLog << marker; }
    void monitorLineStates() override { ++monitorCalls; }

    // The line the step codes of the status check went to: the empty line after its heading.
    QString codesOfStatusCheck(int which = 0) const
    {
        int seen = 0;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i].endsWith(QStringLiteral(" Status Check ")) && seen++ == which)
                return lines[i + 1];
        }
        return QStringLiteral("<no status check>");
    }
    bool hasLineEndingWith(const QString& text) const
    {
        for (const QString& line : lines) {
            if (line.endsWith(text))
                return true;
        }
        return false;
    }

    QStringList lines;
    QList<QByteArray> portLog;
    int monitorCalls = 0;
};

class FakeSession final : public SessionTarget
{
public:
    void pollSession(int slot, ExchangeResult result) override { results.emplace_back(slot, result); }
    std::vector<std::pair<int, ExchangeResult>> results;
};

// The link rules a stand-in for the family `modelName` states, as the family's model class states
// them (the family tests compare the two), so that a rig runs the family's exchange.
SharpLinkRules standInRules(const QString& modelName);

// A register model that only has a name and the family's link rules, which is all the link asks
// of it.
class tEcrLinkTest : public tEcrSharp
{
    KV_OBJECT(tEcrLinkTest, tEcrSharp)
public:
    tEcrLinkTest() = default;
    explicit tEcrLinkTest(QString name) : m_name(std::move(name)) {}
    QString GetModelName() const override { return m_name; }
    SharpLinkRules LinkRules() const override { return standInRules(m_name); }

private:
    QString m_name = QStringLiteral("750");
};

// The Sharp link with a stand-in for an exchange that hands over to the status check (a program
// send or a consolidation), which records how it is resumed.
class ProbeLink final : public TdmCommSharp
{
public:
    using TdmCommBase::setBlockBuf;

    void handOverToStatusCheck(PollState entry) { StartStatusCheck(handler(&ProbeLink::CallerStep), entry); }
    std::vector<std::pair<PollState, PollMsg>> resumed;

    // A program receive inside another exchange, as the report read runs one; its outcomes.
    void receiveNested(tEcrPrg& prg)
    {
        StartNestedReceive(prg, [this](bool done) { nestedOutcomes.push_back(done); });
    }
    std::vector<bool> nestedOutcomes;

private:
    void CallerStep() { resumed.emplace_back(State(), Msg()); }
};

// A link on a line whose far end is the simulated register, with fakes for its window and
// session.
class LinkRig
{
public:
    // Tests run the link's timers on virtual time; a benchmark that times the real exchange
    // runs them on the wall clock.
    enum class Timing { Virtual, Real };

    explicit LinkRig(const QString& modelName = QStringLiteral("750"), Timing timing = Timing::Virtual)
    {
        if (timing == Timing::Virtual)
            time.emplace();
        machine.SetMachineNumber(1);
        machine.SetBaudRate(9600);
        machine.SetEcr(std::make_unique<tEcrLinkTest>(modelName));
        sim.setResponder(&reg);
        lineOpened = line.open(sim.devicePath(), serial::LineSettings{});
        link.CreateForSession(window, session, kSlot, line, machine);
        link.setLineSignals(&lineSignals);
        link.setSharpFailPollSource([this] { return sharpFailPoll; });
    }

    static constexpr int kSlot = 3;

    bool appReady = testsupport::ensureApplication() != nullptr;
    testsupport::TempDataRoot dataRoot;
    std::optional<testsupport::VirtualTime> time;
    sim::SimPort sim;
    sim::SharpRegisterResponder reg;
    serial::Line line;
    bool lineOpened = false;
    tMachine machine;
    FakeWindow window;
    FakeSession session;
    serial::FakeLineSignals lineSignals;
    bool sharpFailPoll = false;
    ProbeLink link;
};

} // namespace linktest
