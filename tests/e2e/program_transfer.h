#pragma once

#include "comm/queue/actions.h"
#include "comm/queue/history.h"
#include "comm/queue/history_status.h"
#include "comm/session/com_ctrl.h"
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "tests/sim/wait.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

namespace e2e {

// Queues the transfer (tActnPrgRec receives, tActnPrgSnd sends) of the program of class
// `programClass` of the stored machine `machineId` on `port` as a script's step (no offer of
// another program follows it), runs its session on `controller` to the end and answers how it
// ended. Nothing, with a test failure, when the model has no such program or the session did not
// end. The built-in register answers at once, so a minute bounds a hang there; an outside one
// takes what its line takes, and its session's no-activity watch ends a hang.
template <class Action>
std::optional<EventResult> transferProgram(const TfmComCtrl& controller, const QString& machineId, const QString& port,
                                           const QByteArray& programClass, bool builtIn)
{
    const std::unique_ptr<tMachine> machine = FindMachine(machineId);
    const tEcrPrg* prg = machine->Ecr()->FindPrgByClass(programClass);
    EXPECT_NE(prg, nullptr) << "the " << machine->Ecr()->ModelName().toStdString() << " has no program "
                            << programClass.toStdString();
    if (prg == nullptr)
        return std::nullopt;
    auto actn = tActn::Create<Action>(machine.get(), *machine->Ecr());
    actn->SetPrg(prg);
    std::optional<EventResult> result;
    const tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Script"), machineId, port, *actn,
                              [&result](EventResult r) { result = r; });
    EnsureGlobalHistory().AddPendingEvent(event);
    EnsureGlobalHistory().StartPort(port);
    const bool ended = sim::waitUntil([&] { return result.has_value() && controller.SessionCount() == 0; },
                                      builtIn ? 60000 : std::numeric_limits<int>::max());
    EXPECT_TRUE(ended) << "the session did not end";
    return result;
}

} // namespace e2e
