#pragma once

#include "core/settings/databases.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tecr_sharp750.h"
#include "tests/comm/link/link_rig.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/wait.h"

#include <QCoreApplication>

#include <string>
#include <vector>

// A 750 (RAC1A) on the Sharp link, whose far end is the simulated register holding `tables`:
// programs go through the real link, its framing and its timers, over a pseudo-terminal.
// Shared by the transfer tests and the transfer benchmark.
class Link750Rig
{
public:
    explicit Link750Rig(linktest::LinkRig::Timing timing = linktest::LinkRig::Timing::Virtual)
        : rig(QStringLiteral("750"), timing)
    {
        registerSharp750Classes();
        std::unique_ptr<tEcr> model = tEcr::CreateModel(tEcrSharp750RAC1A::StaticClass());
        ecr = static_cast<tEcrSharp750*>(model.get());
        rig.machine.SetEcr(std::move(model));
    }
    ~Link750Rig()
    {
        // The programs close their tables before the program database goes.
        rig.machine.TakeEcr().reset();
        settings::CloseProgDatabase();
    }
    Link750Rig(const Link750Rig&) = delete;
    Link750Rig& operator=(const Link750Rig&) = delete;

    // The model's program of that class, or null.
    tEcrPrg* program(const char* className) const { return ecr->FindPrgByClass(className); }
    // Gives the simulated register what `tables` holds now.
    void install() { tables.installInto(rig.reg); }

    // One receive or send, run to its result: true when the link reported success. `limitMs`
    // bounds the wait in real time.
    bool receive(tEcrPrg& prg, int limitMs = kWaitMs)
    {
        return run([&] { rig.link.GetPrg(prg); }, limitMs);
    }
    bool send(tEcrPrg& prg, int limitMs = kWaitMs)
    {
        return run([&] { rig.link.SndPrg(prg); }, limitMs);
    }

    // The last command the register took ("10", "20", "90", "99") with its sub-code.
    QByteArray lastCommand(const QByteArray& name) const
    {
        const auto& commands = rig.reg.commands();
        for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
            if (it->cmd == name)
                return it->cmd + '-' + it->sub;
        }
        return {};
    }
    std::string memo() const { return rig.window.lines.join('\n').toStdString(); }

    static constexpr int kWaitMs = 60000; // a passing exchange never waits it out

    linktest::LinkRig rig;
    tEcrSharp750* ecr = nullptr;
    sim::Sharp750Tables tables;

private:
    template <class Start> bool run(Start start, int limitMs)
    {
        rig.session.results.clear();
        start();
        if (!sim::waitUntil([&] { return !rig.session.results.empty(); }, limitMs))
            return false;
        // Until the line is quiet, so that a second, wrong result would show.
        sim::waitUntil([&] { return rig.sim.isIdle(); }, limitMs);
        QCoreApplication::processEvents();
        return rig.session.results.size() == 1 &&
               rig.session.results[0].second == ExchangeResult::MpmSuccessfull;
    }
};
