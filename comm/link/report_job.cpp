// The two register jobs around a report read: the consolidation, which asks the master of an
// in-line system to gather the report from the registers chosen before it is read, and the
// report job, which runs the report's own job on the register after the read (printing, and for
// a resetting read the reset). Each is a select, one command "32" and EOT, and hands over to a
// status check that resumes the report read.

#include "comm/link/prg_table_closer.h"
#include "comm/link/report_request.h"
#include "comm/link/tdm_comm_sharp.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "platform/serial/timer_policy.h"

#include <QTimer>

namespace {

// A report that is not a tEcrRptSharp counts as Other. The three helpers below fall back the same
// way, to a plain command request, no PLU range and an empty job code, so callers need no type
// check of their own.
SharpReportJob kindOf(const tEcrRpt& rpt)
{
    const auto* sharpRpt = objectCast<tEcrRptSharp>(&rpt);
    return sharpRpt ? sharpRpt->JobKind() : SharpReportJob::Other;
}

SharpReportRequest requestOf(const tEcrRpt& rpt)
{
    const auto* sharpRpt = objectCast<tEcrRptSharp>(&rpt);
    return sharpRpt ? sharpRpt->RequestKind() : SharpReportRequest::Command;
}

bool consolidatesPluRange(const tEcrRpt& rpt)
{
    const auto* sharpRpt = objectCast<tEcrRptSharp>(&rpt);
    return sharpRpt && sharpRpt->ConsolidatesPluRange();
}

QByteArray rjeCodeOf(const tEcrRpt& rpt)
{
    const auto* sharpRpt = objectCast<tEcrRptSharp>(&rpt);
    return sharpRpt ? sharpRpt->GetRjeCode() : QByteArray();
}

} // namespace

// Collects the register entries from the first row of the preset table, in number order, so index
// 0 holds "Register 1". A missing preset or an empty table gives an empty list.
QStringList TdmCommSharp::presetFields(const tEcr& model)
{
    QStringList fields;
    tEcrPrg* preset = model.FindPrgByClass(tEcrSharp::ProgramClassOf(&model, SharpProgram::InlinePreset));
    if (!preset)
        return fields; // no preset: every list is empty
    try {
        PrgTableCloser closer(*preset);
        db::Table& table = preset->OpenTable();
        if (!table.first())
            return fields;
        // The table's own columns decide how many registers there are: the first missing number
        // ends the loop, so a gap in the numbering would hide every column after it.
        for (int n = 1;; ++n) {
            const QString name = QStringLiteral("Register %1").arg(n);
            if (table.fieldIndex(name) < 0)
                break;
            fields << table.field(name).asString();
        }
    } catch (const std::exception& error) {
        // An error is only logged. The fields read before it are still returned, so the list may
        // be shorter than the table.
        AddToPortLog(QByteArray("InLine_Preset_Unreadable: ") + error.what());
    }
    return fields;
}

// Besides returning the list for the command, this sets the register labels, so both callers, the
// consolidation and the report job, refresh them. Without a model the labels stay as they were.
QByteArray TdmCommSharp::consolidationList()
{
    const tEcrRpt& rpt = *Rpt();
    const tEcr* model = reportModel();
    if (!model)
        return {};
    const QStringList fields = presetFields(*model);
    const SharpLinkRules rules = tEcrSharp::LinkRulesOf(model);
    sharp::RegisterList list;
    if (rules.largeInLineSystem)
        list = sharp::largeRegisterList({rpt.GetCompOpt(0), rpt.GetCompOpt(1), rpt.GetCompOpt(2), rpt.GetCompOpt(3)},
                                        fields);
    else
        list = sharp::smallRegisterList(rpt.GetIntOpt(7), fields);
    // Labels are numbered from 1 and entry 0 is not used here, so list.labels must hold at least
    // labels + 1 entries.
    const int labels = sharp::labelledRegisters(rules);
    for (int i = 1; i <= labels; ++i)
        SetRegisterLabel(i, list.labels[std::size_t(i)]);
    return list.list;
}

// --- Consolidation --------------------------------------------------------------------------------

void TdmCommSharp::CnsldtStep()
{
    const bool timerWasRunning = enterStep("Consldt-");

    // PollCnsldt is the entry state. The handler in force is kept for endConsolidation and
    // replaced by this step, so that the replies to the select and the command come back here; the
    // state then moves on to PollInit and this block is not run again for them.
    if (State() == PollState::PollCnsldt) {
        m_cnsldtReturn = pollHandler();
        setPollHandler(handler(&TdmCommSharp::CnsldtStep));
        m_cnsldtRunning = true;
        m_cnsldtFailed = false;
        setState(PollState::PollInit);
        setMsg(PollMsg::InitMsg);
    }
    // PollGetStatus is this exchange's successful end state, so it is treated as finished here
    // just like done or failed.
    if (isFinished(State()) || State() == PollState::PollGetStatus)
        return finishOnEntry(m_cnsldtRunning, &TdmCommSharp::endConsolidation);

    const PollMsg msg = Msg();
    switch (State()) {
    case PollState::PollInit:
        // Only a fresh start resets the counters and announces the consolidation. Entering
        // PollInit with another message just selects the register again.
        if (msg == PollMsg::InitMsg) {
            resetExchangeCounters();
            resetBlockCount();
            m_lastBlock = false;
            AddStatusLine(QStringLiteral("Consolidating ") + Rpt()->RptName(), true);
            AddToPortLog("Consolidating_" + Rpt()->RptName().toLatin1());
        }
        setBlockInterval(kStatusBlockIntervalMs);
        SendSelect(machineNumber());
        break;

    case PollState::PollSntIdEnq:
        // A reply other than an acknowledgement either leaves the exchange open, and the step
        // returns to wait, or has failed it, and the break leads to the common end below.
        if (const Reply reply = selectReply(msg, kSelectNakLimit, true); reply != Reply::Acked) {
            if (!otherReplyFailed(reply, handler(&TdmCommSharp::CnsldtStep), timerWasRunning))
                return;
            break;
        }
        // The state is set before the command goes out because a failed write shows up as
        // PollFailed, which setting it afterwards would wipe out.
        setState(PollState::PollSntCmnd);
        if (!sendConsolidation())
            setState(PollState::PollFailed);
        break;

    case PollState::PollSntCmnd:
        if (const Reply reply = commandReply(msg, false); reply != Reply::Acked) {
            if (!otherReplyFailed(reply, handler(&TdmCommSharp::CnsldtStep), timerWasRunning))
                return;
            break;
        }
        writeEot();
        setState(PollState::PollGetStatus);
        break;

    default:
        return unexpectedMessage(timerWasRunning);
    }

    if (isFinished(State()) || State() == PollState::PollGetStatus)
        endConsolidation();
}

// Returns false both when no parameters can be built for the report, in which case nothing is
// sent, and when writing the command failed. The caller turns either into PollFailed.
bool TdmCommSharp::sendConsolidation()
{
    const tEcrRpt& rpt = *Rpt();
    const tEcr* model = reportModel();
    sharp::ConsolidationInput in;
    in.rules = tEcrSharp::LinkRulesOf(model);
    in.kind = kindOf(rpt);
    in.pluRange = consolidatesPluRange(rpt);
    in.rjeCode = rjeCodeOf(rpt);
    in.opt1 = rpt.GetIntOpt(1);
    in.registerList = consolidationList();
    const std::optional<sharp::CommandParams> params = sharp::consolidationParams(in);
    if (!params) {
        AddStatusLine(QStringLiteral("%1 has no register job number; the registers cannot be consolidated.")
                          .arg(rpt.RptName()),
                      true);
        return false;
    }
    SendCommand("32", "30", *params);
    return State() != PollState::PollFailed;
}

// Runs after success and failure alike. The outcome is kept in m_cnsldtFailed before the status
// check starts, since the check works with the same state and would otherwise erase it.
void TdmCommSharp::endConsolidation()
{
    disableBlockTimer();
    disablePackets();
    m_cnsldtRunning = false;
    m_cnsldtFailed = State() == PollState::PollFailed;
    const StepHandler resume = m_cnsldtReturn;
    m_cnsldtReturn = nullptr;
    setMsg(PollMsg::InitMsg);
    // The status check lists the registers' errors and resumes the read in PollCnsldt (or
    // PollFailed); after a failed consolidation the read then ends failed.
    StartStatusCheck(resume, PollState::PollCnsldt);
}

// --- Report job -------------------------------------------------------------------------------------

void TdmCommSharp::RptRjeStep()
{
    // The same jobStep drives the program broadcast. Unlike that one, this job uses the pauses and
    // has a failure flag of its own.
    const JobSteps job{.logTag = "RptRje-",
                       .step = handler(&TdmCommSharp::RptRjeStep),
                       .running = &TdmCommSharp::m_jobRunning,
                       .failed = &TdmCommSharp::m_jobFailed,
                       .pauses = true,
                       .showsCommandRetry = true,
                       .sendJob = &TdmCommSharp::sendJobCommand,
                       .end = &TdmCommSharp::endJob};
    jobStep(job);
}

// Packets are turned off for the length of the pause, and the next step waits in m_afterJobPause
// until afterJobPause runs it. There is one slot, so a second call replaces a step still waiting.
void TdmCommSharp::pauseForJob(std::function<void()> then)
{
    disablePackets();
    m_afterJobPause = std::move(then);
    serial::timerPolicy().start(*m_jobPause, serial::TimerPolicy::ticksToMs(kJobPauseTicks));
}

void TdmCommSharp::afterJobPause()
{
    // Cancelled during the pause: nothing follows.
    if (!m_packetsLive || isIdle() || !m_jobRunning)
        return;
    // The slot is emptied before the call, so the step may ask for another pause without its
    // continuation being cleared afterwards.
    auto then = std::move(m_afterJobPause);
    m_afterJobPause = nullptr;
    if (then)
        then();
}

void TdmCommSharp::sendJobCommand()
{
    tEcrRpt& rpt = *Rpt();
    const tEcr* model = reportModel();
    const qint32 opt7 = rpt.GetIntOpt(7);
    sharp::JobInput in;
    in.rules = tEcrSharp::LinkRulesOf(model);
    in.reportName = rpt.RptName();
    in.request = requestOf(rpt);
    in.kind = kindOf(rpt);
    in.rjeCode = rjeCodeOf(rpt);
    in.opt1 = rpt.GetIntOpt(1);
    in.opt2 = rpt.GetIntOpt(2);
    in.opt5 = rpt.GetIntOpt(5);
    in.opt7 = opt7;
    // Bit 2 of option 7 keeps the register list out of the job: 3 has it set and sends none, while
    // 5 does not and gets a list if the model's rules name registers.
    if ((opt7 & 2) == 0 && in.rules.jobNamesRegisters) {
        // The job's list, and the in-line flag with it where in-line jobs are numbered apart.
        in.registerList = sharp::jobRegisterList(in.rules, opt7, consolidationList());
        if (in.rules.inLineJobCodePlusFive && model)
            in.inLine = reportInLine(*model);
    }
    const sharp::JobCommand job = sharp::jobCommand(in);
    // Set before either way of sending, so that a failed write still stands as PollFailed at the
    // check below.
    setState(PollState::PollSntCmnd);
    if (!job.valid) {
        AddStatusLine(QStringLiteral("%1 has no register job number; its job cannot run.").arg(rpt.RptName()), true);
        setState(PollState::PollFailed);
        endJob();
        return;
    }
    // This changes the report itself, not just this command: a later consolidationList for a small
    // system will read option 7 as 1. The job was already built from the old value.
    if (job.serverOpt7ToOne)
        rpt.SetIntOpt(7, 1);
    if (!job.raw.isEmpty()) {
        sendRawJob(job.raw);
    } else {
        SendCommand("32", job.sub, job.params);
    }
    if (State() == PollState::PollFailed)
        endJob();
}

// Also reached straight from sendJobCommand, when no valid job exists or the write failed.
// Stopping the timer and dropping the waiting step keeps a pause from reviving a job that has
// ended.
void TdmCommSharp::endJob()
{
    disableBlockTimer();
    disablePackets();
    m_jobPause->stop();
    m_afterJobPause = nullptr;
    m_jobRunning = false;
    m_jobFailed = State() == PollState::PollFailed;
    // The handler is copied and the member cleared before the status check starts, so a handler
    // stored from then on is not lost.
    const StepHandler resume = m_rjeReturn;
    m_rjeReturn = nullptr;
    setMsg(PollMsg::InitMsg);
    StartStatusCheck(resume);
}
