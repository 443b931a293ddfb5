// The program receive of the Sharp link ("save" in the user's words): select the register, ask
// for one programming table, acknowledge and keep each block the register sends, and when the
// register ends with EOT after the block that says it is the last, let the program read the work
// file into its table. The table changes only then, and only when every block decodes.

#include "comm/link/prg_table_closer.h"
#include "comm/link/program_request.h"
#include "comm/link/tdm_comm_sharp.h"
#include "core/machines/machine.h"
#include "core/model/receive_notes.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "platform/db/table.h"

#include <QTimer>

namespace {

const tEcrSharp* sharpModel(const tMachine* machine)
{
    return machine ? objectCast<tEcrSharp>(machine->Ecr()) : nullptr;
}

} // namespace

tEcrPrg* TdmCommSharp::srvBefore(const tEcrPrg& prg)
{
    const auto* sharpPrg = objectCast<tEcrPrgSharp>(&prg);
    return sharpPrg && sharpPrg->ScalesQuantities() ? tEcrSharp::SrvToRead(prg.Owner()) : nullptr;
}

QString TdmCommSharp::srvNotGiven(const tEcrPrg& prg, const tEcrPrg& srv, const QString& verb)
{
    return QStringLiteral("%1 was not %2 the register. Its quantities follow \"Fractional Quantity\" of %3, "
                          "which the register did not give: save %3 first.")
        .arg(prg.PrgName(), verb, srv.PrgName());
}

void TdmCommSharp::GetPrg(tEcrPrg& prg)
{
    tEcrPrg* srv = srvBefore(prg);
    if (srv == nullptr) {
        startReceive(prg, nullptr, false);
        return;
    }
    // Stock the register counts in thousandths or in units is stored as it holds it only once
    // its system parameters say which: without them the table keeps its rows.
    tEcrPrg* target = &prg;
    ReadSrvFirst(*srv, [this, target, srv](bool given) {
        if (given) {
            startReceive(*target, nullptr, false);
            return;
        }
        setPrg(target);
        const QString why = srvNotGiven(*target, *srv, QStringLiteral("saved from")) +
                            QStringLiteral(" The table keeps its rows.");
        AddStatusLine(why, true);
        // A register that refused them will refuse them again; a line that failed may not.
        if (State() == PollState::PollFailed) {
            PostResult(ExchangeResult::MpmFailed);
            return;
        }
        NoteCannotMend(why);
        PostResult(ExchangeResult::MpmFailedCannotMend);
    });
}

void TdmCommSharp::StartNestedReceive(tEcrPrg& prg, NestedReturn resume)
{
    startReceive(prg, std::move(resume), false);
}

void TdmCommSharp::ReadSrvFirst(tEcrPrg& srv, NestedReturn resume)
{
    NestedReturn took = [this, resume = std::move(resume)](bool) { resume(m_receiveTook); };
    startReceive(srv, std::move(took), true);
}

void TdmCommSharp::startReceive(tEcrPrg& prg, NestedReturn resume, bool unasked)
{
    m_nestedReceiveReturn = std::move(resume);
    m_receiveUnasked = unasked;
    m_receiveTook = false;
    tEcrPrg* target = &prg;
    CheckLine([this, target] {
        m_rptReading = false;
        setState(PollState::PollInit);
        setMsg(PollMsg::InitMsg);
        setPrg(target);
        setPollHandler(handler(&TdmCommSharp::GetPrgStep));
        m_receiveRunning = true;
        GetPrgStep();
    });
}

void TdmCommSharp::GetPrgStep()
{
    const bool timerWasRunning = enterStep("GetPrg-");

    // Entered in a finished state while running: a NAK that could not be written.
    if (isFinished(State()))
        return finishOnEntry(m_receiveRunning, &TdmCommSharp::endReceive);

    const PollMsg msg = Msg();
    switch (State()) {
    case PollState::PollInit:
        if (msg == PollMsg::InitMsg)
            receiveInit();
        setBlockInterval(kStatusBlockIntervalMs);
        SendSelect(machineNumber());
        break;

    case PollState::PollSntIdEnq:
        if (const Reply reply = selectReply(msg, kSelectNakLimit, true); reply != Reply::Acked) {
            if (!otherReplyFailed(reply, handler(&TdmCommSharp::GetPrgStep), timerWasRunning))
                return;
            break;
        }
        sendReceiveRequest();
        setState(PollState::PollSntCmnd);
        break;

    case PollState::PollSntCmnd:
        if (msg == PollMsg::GotEot) {
            // The register refuses the request; its status says whether it simply has no such
            // table. The status check resumes this step in PollGetStatus.
            ShowStatusMsg(QStringLiteral(" Exception "));
            setMsg(PollMsg::InitMsg);
            StartStatusCheck(handler(&TdmCommSharp::GetPrgStep));
            return;
        }
        if (const Reply reply = commandReply(msg, true); reply != Reply::Acked) {
            if (!otherReplyFailed(reply, handler(&TdmCommSharp::GetPrgStep), timerWasRunning))
                return;
            break;
        }
        // Our EOT hands the line to the register, which starts sending the table. A failed
        // write is left to the block timer.
        handOverForBlocks();
        break;

    case PollState::PollNextBlk:
        if (!takeNextBlock(msg, timerWasRunning, handler(&TdmCommSharp::GetPrgStep),
                           &TdmCommSharp::storeReceivedBlock, true))
            return;
        break;

    case PollState::PollGood:
        if (msg != PollMsg::GotEot && msg != PollMsg::GotAck)
            return unexpectedMessage(timerWasRunning);
        saveReceivedTable();
        break;

    case PollState::PollGetStatus:
        judgeSkippedStatus();
        break;

    default:
        return unexpectedMessage(timerWasRunning);
    }

    if (isFinished(State()))
        endReceive();
}

void TdmCommSharp::receiveInit()
{
    resetExchangeCounters();
    m_lastBlock = false;
    resetBlockCount();
    CloseWorkFile();
    // A read the user did not ask for may end only read, its table left as the user has it: it
    // says "Reading" until it knows.
    AddStatusLine(
        (m_receiveUnasked ? QStringLiteral("Reading Program ") : QStringLiteral("Saving Program ")) +
            Prg()->PrgName(),
        true);
    AddToPortLog("Saving_Program_" + Prg()->PrgName().toLatin1());
}

void TdmCommSharp::sendReceiveRequest()
{
    tEcrPrg& prg = *Prg();
    if (prg.Is<tEcrPrgSharpFileAlloc>()) {
        m_fileAllocRcv = true;
        SendCommand("90", "00");
        return;
    }
    m_fileAllocRcv = false;
    const tEcrSharp* model = sharpModel(Machine());
    const auto* sharpPrg = objectCast<tEcrPrgSharp>(&prg);
    const QByteArray key = sharp::receiveStartKey(
        prg.GetIntOpt(9), sharpPrg ? sharpPrg->GetPtrnStr() : QByteArray(), model ? model->PtrnStrLen() : 0);
    SendCommand("20", "00", {sharp::programCodeText(prg.GetPrgCode()), {}, {}, key, {}});
}

void TdmCommSharp::storeReceivedBlock()
{
    try {
        if (BlockCount() == 0) {
            // The table's first block (its header) opens the work file; it never closes the
            // table. A file allocation has no header: each block is one file's whole entry, so
            // a register with a single file may end after its first block.
            OpenWorkFile();
            m_lastBlock = m_fileAllocRcv;
            return;
        }
        WriteBlock();
    } catch (const workfile::EWorkFile& error) {
        AddStatusLine(QString::fromUtf8(error.what()), true);
        setState(PollState::PollFailed);
        return;
    }
    if (m_fileAllocRcv) {
        m_lastBlock = true;
        return;
    }
    const tEcrSharp* model = sharpModel(Machine());
    m_lastBlock = sharp::isLastBlock(BlockBuf(), Prg()->GetPrgCode(), model ? model->RamFlByteSz() : 0);
}

void TdmCommSharp::saveReceivedTable()
{
    if (Msg() == PollMsg::GotAck)
        ShowStatusMsg(QStringLiteral("a"));
    bool kept = false;
    try {
        WriteBlockCount();
        // A read the user did not ask for stores only into a table that holds nothing of the
        // user's or of an earlier receive; decided now, so that an edit made while the session
        // ran is seen.
        kept = m_receiveUnasked && !Prg()->HoldsOnlyStartingRows();
        if (!kept)
            AddStatusLine(QStringLiteral("Saving Program to Database "));
        // The program replaces its rows only when every block decodes; otherwise the old rows
        // stay and the reason comes back. A bad value kept empty is said, not failed.
        const ReceiveNotes notes;
        const TransferResult result = kept ? peekReceivedTable() : Prg()->FileToTbl(WorkFileName());
        CloseWorkFile();
        if (!result) {
            AddStatusLine(QStringLiteral("%1 was not saved from the register; the table keeps its rows. %2")
                              .arg(Prg()->PrgName(), result.error),
                          true);
            setState(PollState::PollFailed);
            return;
        }
        for (const QString& note : notes.lines())
            AddStatusLine(note);
        if (!kept && tEcrSharp::IsSrv(*Prg())) {
            PrgTableCloser closer(*Prg());
            learnRegisterSettings(RegisterSettings::InTable(Prg()->OpenTable()));
        }
    } catch (const std::exception& error) {
        CloseWorkFile();
        AddStatusLine(QString::fromUtf8(error.what()), true);
        setState(PollState::PollFailed);
        return;
    }
    m_receiveTook = true;
    ShowStatusMsg(kept ? QStringLiteral("Read, not saved") : QStringLiteral("Save Completed"));
    setState(PollState::PollDone);
}

TransferResult TdmCommSharp::peekReceivedTable()
{
    RegisterSettings settings;
    const TransferResult result = Prg()->PeekFile(
        WorkFileName(), [&settings](db::Table& table) { settings = RegisterSettings::InTable(table); });
    if (result) {
        AddStatusLine(QStringLiteral("%1 keeps the settings not yet sent; the register's are only read")
                          .arg(Prg()->PrgName()),
                      true);
        learnRegisterSettings(settings);
    }
    return result;
}

void TdmCommSharp::learnRegisterSettings(const RegisterSettings& settings)
{
    RegisterSettings::Learn(Prg()->Owner(), settings);
}

void TdmCommSharp::judgeSkippedStatus()
{
    ShowStatusMsg(QStringLiteral("  Got Status: %1 %2.").arg(StatusA()).arg(StatusB()));
    AddStatusLine(QString());
    // A failed status check leaves both numbers at -1, which no pair matches.
    if (StatusCheckSucceeded() && sharp::isSkippedFileStatus(StatusA(), StatusB())) {
        ShowStatusMsg(QStringLiteral(" File Skipped "));
        setState(PollState::PollDone);
    } else {
        ShowStatusMsg(QStringLiteral(" Failed "));
        setState(PollState::PollFailed);
    }
}

void TdmCommSharp::endReceive()
{
    if (State() == PollState::PollFailed)
        ShowStatusMsg(QStringLiteral("F"));
    disableBlockTimer();
    disablePackets();
    m_nakPause->stop();
    m_receiveRunning = false;
    CloseWorkFile();
    Prg()->ScrubWorkFile(WorkFileName());
    const bool done = State() == PollState::PollDone;
    if (m_nestedReceiveReturn) {
        NestedReturn resume = std::move(m_nestedReceiveReturn);
        m_nestedReceiveReturn = nullptr;
        resume(done);
        return;
    }
    PostResult(done);
    AddToPortLog("GetPrgCmplt-" + pollStateName(State()));
}
