#pragma once

#include "models/common/tlog_decoder.h"
#include "models/sharp770/tecr_rpt_sharp770.h"

#include <optional>

// "T-LOG" of the 770: the register's transaction log, one row per journal entry numbered within
// the poll ("Rec Num"), decoded as the 750's log with the 770's own kinds; PLU lines are named
// from the 770's PLU table ("Undefined" when it lacks the PLU, or the machine has no PLU
// program). It prints with the 750's T-LOG printout, naming clerks and employees from the 770's
// server and employee tables. Reading it with reset (Z) names the job that clears the log.
class tEcrRptSharp770TLog : public tEcrRptSharp770
{
    KV_OBJECT(tEcrRptSharp770TLog, tEcrRptSharp770)
public:
    static constexpr int kRecordChars = sharp::TLogDecoder::kRecordChars;

    tEcrRptSharp770TLog();
    ~tEcrRptSharp770TLog() override;

    // The descriptor of a record kind as the 770 sends it.
    static QString Descriptor(qint64 kind, qint64 changeType = 0);

    SharpReportRequest RequestKind() const override { return SharpReportRequest::TLog; }
    const db::TableDef& tableDef() const override;
    bool Consolidates() const override { return false; } // journal entries, one by one
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void Present(bool Print, qint32 PollId) override;

private:
    std::optional<sharp::TLogDecoder> m_decoder;
};
