#pragma once

#include "models/common/tlog_decoder.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class tEcrPrg;
class tEcrRptSharp;

// "T-LOG": the register's transaction log, one row per entry in the order received ("Recor
// Counter"): each transaction's header, then its department and PLU lines, discounts, tenders,
// taxes, charges, change, conversions, RA and PO, non-add entries and no-sales. Each row keeps
// the register's record in "Label" and gets a readable "Descriptor"; department and PLU lines
// are named from the machine's own tables (the 3300's and 3301's on those models). Reading it
// with reset (Z) names the register job that clears the log.
class tEcrRptSharp750TLog : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750TLog, tEcrRptSharp750)
public:
    static constexpr int kRecordChars = sharp::TLogDecoder::kRecordChars;

    tEcrRptSharp750TLog();
    ~tEcrRptSharp750TLog() override;

    QString GetRptName() const override;      // "T-LOG"
    qint32 GetRptCode() const override;       // 136
    QByteArray GetRjeCode() const override;   // "5999" on a reset (Z), else none
    qint32 GetPrgRecSize() const override;    // 52
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp750TLog"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750TLog"
    SharpReportRequest RequestKind() const override { return SharpReportRequest::TLog; }
    const db::TableDef& tableDef() const override;
    bool Consolidates() const override { return false; } // journal entries, one by one
    // A name that cannot be looked up (no such department or PLU, or a table that cannot be
    // read) is "Undefined"; a failed look-up is noted.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    // The kind of a record as stored: its four characters read as decimal digits, a letter
    // counting its hexadecimal value (A001 is 10001).
    static qint64 KindOf(const QByteArray& fourCharacters);
    // The descriptor of a kind; for the change records the change type at character 48 decides.
    static QString Descriptor(qint64 kind, qint64 changeType = 0);

    // The programs the printout names employees and clerks from; set when it is presented.
    tEcrPrg* EmpDescPrg() const { return m_empDescPrg; }
    tEcrPrg* SrvDescPrg() const { return m_srvDescPrg; }
    void SetEmpDescPrg(tEcrPrg* prg) { m_empDescPrg = prg; }
    void SetSrvDescPrg(tEcrPrg* prg) { m_srvDescPrg = prg; }

protected:
    // The class of the PLU program the lines are named from: the PLU program the machine's
    // model names. A family whose machines keep their PLUs under another class names it.
    virtual QByteArray NamingPluClass() const;

private:
    // Chosen by the model the first record meets.
    std::optional<sharp::TLogDecoder> m_decoder;
    tEcrPrg* m_empDescPrg = nullptr;
    tEcrPrg* m_srvDescPrg = nullptr;
};
