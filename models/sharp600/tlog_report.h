#pragma once

#include "models/common/tlog_decoder.h"
#include "models/sharp600/tecr_rpt_sharp600.h"

#include <optional>

class tEcrPrg;

// "T-LOG" of the 600 (and 700): the register's transaction log, one row per journal entry in the
// order received ("Rec Counter"), decoded as the 750's log in the 600's dialect: department
// lines named from the 600's departments, PLU and UPC lines from its PLUs, customer entries from
// its customers ("Undefined" where the machine lacks the row or the program). A step of a record
// that fails ends the import in the register's words ("Could not set POLL ID", ...). Reading it
// with reset (Z) names the job that clears the log, which runs once the log is stored. It prints
// with the 750's T-LOG printout, clerks named from the 600's servers.
class tEcrRptSharp600TLog : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600TLog, tEcrRptSharp600)
public:
    tEcrRptSharp600TLog();
    ~tEcrRptSharp600TLog() override;

    SharpReportRequest RequestKind() const override { return SharpReportRequest::TLog; }
    const db::TableDef& tableDef() const override;
    bool Consolidates() const override { return false; } // journal entries, one by one
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void Present(bool Print, qint32 PollId) override;

    // The server program the printout names clerks from; set by Present.
    tEcrPrg* SrvDescPrg() const { return m_srvDescPrg; }

private:
    std::optional<sharp::TLogDecoder> m_decoder;
    tEcrPrg* m_srvDescPrg = nullptr;
};
