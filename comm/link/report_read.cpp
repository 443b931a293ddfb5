// The report read of the Sharp link ("poll"): the programs a report needs are read first as
// nested receives, an in-line system's registers are consolidated when the report names them,
// then the register is selected, asked for the report and its blocks are kept in the work file.
// When the register ends after the last block the report object stores them in its table and
// the poll index, the register job runs (for a resetting report: the reset, only now that the
// data are stored) and a status check ends the read.

#include "comm/link/prg_table_closer.h"
#include "comm/link/program_request.h"
#include "comm/link/report_request.h"
#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/model/work_file.h"
#include "platform/db/table.h"

#include <QTimer>

#include <utility>

namespace {

bool needsGrandTotals(const tEcrRpt* rpt)
{
    const auto* sharpRpt = objectCast<tEcrRptSharp>(rpt);
    return sharpRpt && sharpRpt->NeedsGrandTotals();
}

bool readsTotalsAfter(const tEcrRpt* rpt)
{
    const auto* sharpRpt = objectCast<tEcrRptSharp>(rpt);
    return sharpRpt && sharpRpt->ReadsConsolidatedTotalsAfter();
}

} // namespace

const tEcr* TdmCommSharp::reportModel() const
{
    if (Rpt() && Rpt()->Owner())
        return Rpt()->Owner();
    return Machine() ? Machine()->Ecr() : nullptr;
}

void TdmCommSharp::ReadRpt(tEcrRpt& rpt)
{
    // Options the report refuses (a stored script or schedule action brings them past its
    // form) fail the read before anything is asked of the register, for good: no retry mends
    // them.
    if (const auto* sharpRpt = objectCast<tEcrRptSharp>(&rpt)) {
        if (const QString refusal = sharpRpt->OptionsRefusal(); !refusal.isEmpty()) {
            FailCannotMend(refusal);
            return;
        }
    }
    tEcrRpt* target = &rpt;
    CheckLine([this, target] {
        const tEcrRpt* old = Rpt();
        const bool oldNeedsTotals = needsGrandTotals(old);
        const tEcr* oldModel = old ? old->Owner() : nullptr;
        setRpt(target);
        m_rptReading = false;
        m_rptRunning = true;
        m_reportDataPending = false;
        m_reportStored = false;
        m_reportImported = false;
        m_cnsldtFailed = false;
        m_jobFailed = false;
        m_aroundReport.clear();
        m_totalsAfterReport = nullptr;
        m_srvBeforeReport = nullptr;

        // The grand totals of the last transaction report's in-line system (unless that report
        // read them itself after it), then those this report needs, then the Z count of a
        // resetting report. A model without one of them reads none.
        const auto find = [](const tEcr* model, const QByteArray& cls) {
            return model && !cls.isEmpty() ? model->FindPrgByClass(cls) : nullptr;
        };
        const auto add = [this, find](const tEcr* model, const QByteArray& cls) {
            if (tEcrPrg* prg = find(model, cls))
                m_aroundReport.push_back(prg);
        };
        const auto grandTotals = [](bool inLine) {
            return inLine ? SharpProgram::ConsolidatedGrandTotal : SharpProgram::GrandTotal;
        };
        if (oldNeedsTotals && !readsTotalsAfter(old) && oldModel && reportInLine(*oldModel))
            add(oldModel, tEcrSharp::ProgramClassOf(oldModel, grandTotals(true)));
        const tEcr* model = reportModel();
        // Quantities are scaled as the register counts them, which its system parameters say:
        // where that is unknown they are read first, as the Z counters are (a read changes
        // nothing on the register).
        if (const auto* sharpRpt = objectCast<tEcrRptSharp>(target); sharpRpt && sharpRpt->ScalesQuantities()) {
            m_srvBeforeReport = tEcrSharp::SrvToRead(model);
            if (m_srvBeforeReport)
                m_aroundReport.push_back(m_srvBeforeReport);
        }
        if (needsGrandTotals(target) && model) {
            const bool inLine = reportInLine(*model);
            add(model, tEcrSharp::ProgramClassOf(model, grandTotals(inLine)));
            if (inLine && readsTotalsAfter(target))
                m_totalsAfterReport = find(model, tEcrSharp::ProgramClassOf(model, grandTotals(true)));
        }
        if (target->GetIntOpt(5) == 1 && model)
            add(model, tEcrSharp::ProgramClassOf(model, SharpProgram::ZCounts));
        readNextAroundReport();
    });
}

void TdmCommSharp::readNextAroundReport()
{
    if (!m_rptRunning)
        return;
    if (!m_aroundReport.empty()) {
        tEcrPrg* prg = m_aroundReport.front();
        m_aroundReport.erase(m_aroundReport.begin());
        // The report says whether it goes on without the program; one that does not is never
        // asked for (nor reset) when the program was not read.
        if (prg == m_srvBeforeReport) {
            // Without them the poll is read all the same, and says its quantities are unscaled.
            ReadSrvFirst(*prg, [this](bool) { readNextAroundReport(); });
            return;
        }
        StartNestedReceive(*prg, [this, prg](bool received) {
            const auto* sharpRpt = objectCast<tEcrRptSharp>(Rpt());
            if (received || !sharpRpt || !sharpRpt->NeedsProgramsReadBefore()) {
                readNextAroundReport();
                return;
            }
            AddStatusLine(QStringLiteral("%1 was not read; %2 is not read.").arg(prg->GetPrgName(), Rpt()->RptName()),
                          true);
            m_aroundReport.clear();
            setState(PollState::PollFailed);
            endReportRead();
        });
        return;
    }
    m_rptReading = true;
    setState(PollState::PollInit);
    setMsg(PollMsg::InitMsg);
    setPollHandler(handler(&TdmCommSharp::ReadRptStep));
    ReadRptStep();
}

bool TdmCommSharp::inLineByTable(const tEcr& model, const SharpInLineTables& tables)
{
    tEcrPrg* options = model.FindPrgByClass(tables.inLineClass);
    if (!options)
        return false;
    PrgTableCloser closer(*options);
    db::Table& table = options->OpenTable();
    return table.findKey({tables.inLineKey}) && table.field(tables.inLineField).asInteger() == 1;
}

bool TdmCommSharp::reportInLine(const tEcr& model)
{
    const std::optional<SharpInLineTables> tables = tEcrSharp::LinkRulesOf(&model).inLineTables;
    try {
        if (tables)
            return inLineByTable(model, *tables);
        const std::optional<sharp::InLineSource> source = sharp::inLineSourceFor(model);
        tEcrPrg* settings = source ? model.FindPrgByClass(source->className) : nullptr;
        if (!settings)
            return false;
        PrgTableCloser closer(*settings);
        db::Table& table = settings->OpenTable();
        return table.first() && table.field(source->inLineField).asBool();
    } catch (const std::exception& error) {
        // Settings that cannot be read leave the register counted as one on its own.
        AddToPortLog(QByteArray("InLine_Settings_Unreadable: ") + error.what());
        return false;
    }
}

void TdmCommSharp::ReadRptStep()
{
    const bool timerWasRunning = enterStep("ReadRpt-");

    if (isFinished(State()))
        return finishOnEntry(m_rptRunning, &TdmCommSharp::endReportRead);

    const tEcrRpt& rpt = *Rpt();
    const qint32 opt7 = rpt.GetIntOpt(7);
    const PollMsg msg = Msg();
    switch (State()) {
    case PollState::PollInit: {
        m_lastAckedSeq = -1;
        const tEcr* model = reportModel();
        // A report the model reads from the master alone is never consolidated.
        const bool masterOnly = tEcrSharp::LinkRulesOf(model).masterOnlyReports.contains(rpt.RptName());
        if (sharp::namesRegisters(opt7) && !masterOnly) {
            setState(PollState::PollCnsldt);
            CnsldtStep();
            return;
        }
        setState(PollState::PollSendCmnd);
        setMsg(PollMsg::InitMsg);
        ReadRptStep();
        return;
    }

    case PollState::PollSendCmnd:
    case PollState::PollCnsldt:
        if (msg == PollMsg::InitMsg) {
            if (State() == PollState::PollCnsldt && m_cnsldtFailed) {
                // Success means success: the registers were not gathered, so the report the
                // master holds is not the one asked for.
                AddStatusLine(QStringLiteral("The registers were not consolidated; %1 is not read.")
                                  .arg(rpt.RptName()),
                              true);
                setState(PollState::PollFailed);
                break;
            }
            resetExchangeCounters();
            resetBlockCount();
            m_lastBlock = false;
            AddStatusLine(QStringLiteral("Reading Report ") + rpt.RptName(), true);
            AddToPortLog("Reading_Report_" + rpt.RptName().toLatin1());
        }
        setBlockInterval(kReportBlockIntervalMs);
        SendSelect(machineNumber());
        break;

    case PollState::PollSntIdEnq:
        if (const Reply reply = selectReply(msg, kReportSelectLimit, true); reply != Reply::Acked) {
            // A report read selects again from PollSendCmnd, where its request is chosen.
            if (!otherReplyFailed(reply, handler(&TdmCommSharp::ReadRptStep), timerWasRunning,
                                  PollState::PollSendCmnd))
                return;
            AddStatusLine(QStringLiteral("Too Many Retries"), true);
            break;
        }
        setState(PollState::PollSntCmnd);
        if (!sendReportRequest())
            setState(PollState::PollFailed);
        break;

    case PollState::PollSntCmnd:
        if (const Reply reply = commandReply(msg, true); reply != Reply::Acked) {
            // A report read selects again from PollSendCmnd, where its request is chosen.
            if (!otherReplyFailed(reply, handler(&TdmCommSharp::ReadRptStep), timerWasRunning,
                                  PollState::PollSendCmnd))
                return;
            break;
        }
        // Our EOT hands the line to the register, which starts sending the report.
        handOverForBlocks();
        break;

    case PollState::PollNextBlk:
        if (!takeNextBlock(msg, timerWasRunning, handler(&TdmCommSharp::ReadRptStep),
                           &TdmCommSharp::storeReportBlock, false))
            return;
        break;

    case PollState::PollGood:
        if (msg != PollMsg::GotEot && msg != PollMsg::GotAck)
            return unexpectedMessage(timerWasRunning);
        importReport();
        return; // the import hands over, or has ended the read

    case PollState::PollGetStatus:
        // The report job (when there is one) and the status check have ended. The report is
        // stored whatever they did, but success means success.
        if (m_jobFailed) {
            AddStatusLine(QStringLiteral("The register job of %1 failed.").arg(rpt.RptName()), true);
            setState(PollState::PollFailed);
        } else if (!StatusCheckSucceeded()) {
            setState(PollState::PollFailed);
        } else {
            setState(PollState::PollDone);
        }
        break;

    default:
        return unexpectedMessage(timerWasRunning);
    }

    if (isFinished(State()))
        endReportRead();
}

bool TdmCommSharp::sendReportRequest()
{
    const tEcrRpt& rpt = *Rpt();
    const tEcr* model = reportModel();
    const auto* sharpModel = objectCast<tEcrSharp>(model);
    const auto* sharpRpt = objectCast<tEcrRptSharp>(&rpt);
    sharp::ReportRequestInput in;
    in.rules = tEcrSharp::LinkRulesOf(model);
    in.patternLength = sharpModel ? sharpModel->PtrnStrLen() : 0;
    in.reportName = rpt.RptName();
    in.reportCode = rpt.GetRptCode();
    if (sharpRpt) {
        in.request = sharpRpt->RequestKind();
        in.code1 = sharpRpt->GetCode1();
        in.code3 = sharpRpt->GetCode3();
        in.code4 = sharpRpt->GetCode4();
        in.alwaysStandAlone = sharpRpt->AlwaysStandAlone();
    }
    in.opt1 = rpt.GetIntOpt(1);
    in.opt6 = rpt.GetIntOpt(6);
    in.opt7 = rpt.GetIntOpt(7);
    in.opt8 = rpt.GetIntOpt(8);
    const sharp::ReportRequest request = sharp::reportRequest(in);
    // What the request set (layout flags the report's own codes chose) goes with the blocks it
    // asks for, so the import reads them as asked whenever it runs.
    QStringList linkNotes;
    // The register's "Fractional Quantity" as it counted when it was read.
    if (sharpRpt && sharpRpt->ScalesQuantities()) {
        if (const std::optional<RegisterSettings> known = RegisterSettings::Known(model))
            linkNotes << QString::fromLatin1(tEcrRptSharp::kRegisterFractionalNote) + QStringLiteral(": ") +
                             tEcrRptSharp::NoteOfFlag(known->fractionalQuantity);
    }
    if (!WriteRequestNotes(rpt, WorkFileName(), linkNotes))
        AddToPortLog("Request_Notes_Not_Written");
    if (!request.raw.isEmpty()) {
        SendRaw(request.raw);
        enableBlockTimer();
        enablePacket(adpNak);
        enablePacket(adpAck);
        enablePacket(adpEot);
    } else {
        SendCommand("20", request.sub, request.params);
    }
    return State() != PollState::PollFailed;
}

void TdmCommSharp::storeReportBlock()
{
    try {
        if (BlockCount() == 0) {
            // The report's first block (its header) opens the work file; it never ends the
            // report.
            OpenWorkFile();
        } else {
            WriteBlock();
            const QByteArray& block = BlockBuf();
            m_lastBlock = block.size() > 9 && block[9] == '1';
        }
    } catch (const workfile::EWorkFile& error) {
        AddStatusLine(QString::fromUtf8(error.what()), true);
        setState(PollState::PollFailed);
        return;
    }
    // From here on a resetting report is not to be lost, whatever happens to the read.
    if (Rpt()->GetIntOpt(5) == 1)
        m_reportDataPending = true;
}

void TdmCommSharp::importReport()
{
    tEcrRpt& rpt = *Rpt();
    if (Msg() == PollMsg::GotAck)
        ShowStatusMsg(QStringLiteral("a"));
    AddStatusLine(QStringLiteral("Saving Program to Database "));
    try {
        WriteBlockCount();
        CloseWorkFile();
    } catch (const std::exception& error) {
        CloseWorkFile();
        AddStatusLine(QString::fromUtf8(error.what()), true);
        setState(PollState::PollFailed);
        endReportRead();
        return;
    }
    // All or nothing: a failed import keeps the work file in "Failed" with its note and
    // leaves no poll behind (only the one it added goes).
    const ReportImportResult result = FileToTbl(rpt, WorkFileName());
    if (result)
        ShowStatusMsg(QStringLiteral("Save Completed"));
    for (const QString& note : result.progress)
        AddStatusLine(note);
    if (!result) {
        AddStatusLine(result.error, true);
        // The import kept the blocks; the read must not read a resetting report again.
        m_reportDataPending = false;
        m_reportStored = rpt.GetIntOpt(5) == 1 || !result.failedFile.isEmpty();
        NoteKeptReport(result.failedFile);
        setState(PollState::PollFailed);
        endReportRead();
        return;
    }
    m_reportDataPending = false;
    m_reportStored = true;
    m_reportImported = true;

    setState(PollState::PollGetStatus);
    setMsg(PollMsg::InitMsg);
    const auto* sharpRpt = objectCast<tEcrRptSharp>(&rpt);
    if (sharpRpt && !sharpRpt->GetRjeCode().isEmpty()) {
        RptRjeStep();
        return;
    }
    StartStatusCheck(handler(&TdmCommSharp::ReadRptStep));
}

void TdmCommSharp::endReportRead()
{
    // A stored poll that waits for the consolidated grand totals gets them now, whatever the
    // session does next; the read then ends as it was ending.
    if (tEcrPrg* totals = std::exchange(m_totalsAfterReport, nullptr); totals && m_reportImported) {
        const PollState ending = State();
        disableBlockTimer();
        disablePackets();
        StartNestedReceive(*totals, [this, ending, totals](bool received) {
            if (!received)
                AddStatusLine(
                    QStringLiteral("%1 was not read after %2.").arg(totals->GetPrgName(), Rpt()->RptName()),
                    true);
            setState(ending);
            endReportRead();
        });
        return;
    }
    const bool failed = State() == PollState::PollFailed;
    if (failed)
        ShowStatusMsg(QStringLiteral("F"));
    disableBlockTimer();
    disablePackets();
    m_nakPause->stop();
    m_rptRunning = false;
    m_rptReading = false;
    if (failed && m_reportDataPending)
        keepUnimportedReport(QStringLiteral("The read failed after the register had sent the report."));
    CloseWorkFile();
    ExchangeResult result = ExchangeResult::MpmSuccessfull;
    if (failed && !m_reportStored)
        result = ExchangeResult::MpmFailed;
    else if (failed && !m_reportImported)
        result = ExchangeResult::MpmFailedNoRetry;
    else if (failed)
        result = m_jobFailed ? ExchangeResult::MpmFailedStoredNotReset : ExchangeResult::MpmFailedStoredCheck;
    PostResult(result);
    AddToPortLog("ReadRptCmplt-" + pollStateName(State()));
}

void TdmCommSharp::keepUnimportedReport(const QString& why)
{
    m_reportDataPending = false;
    m_reportStored = true;
    try {
        // The count at the head of the file, so the kept file can be imported as it is.
        WriteBlockCount();
    } catch (const workfile::EWorkFile& error) {
        AddToPortLog(QByteArray("Work_File_Count_Failed: ") + error.what());
    }
    CloseWorkFile();
    const QString copy = KeepFailedReport(*Rpt(), WorkFileName(), why,
                                          {QStringLiteral("Blocks received: %1").arg(BlockCount())});
    const bool copied = !copy.isEmpty();
    // Only a whole report is offered back for import; part of one stays in "Failed" as it came.
    if (!copied || m_lastBlock)
        NoteKeptReport(copy);
    AddStatusLine(why);
    AddStatusLine(copied ? QStringLiteral("The received report is kept in %1").arg(copy)
                         : QStringLiteral("The received report could not be kept: %1").arg(WorkFileName()),
                  true);
}
