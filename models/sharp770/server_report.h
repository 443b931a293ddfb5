#pragma once

#include "models/common/program_lookup.h"
#include "models/sharp770/tecr_rpt_sharp770.h"

#include <QString>
#include <QStringList>

#include <optional>

// "Server": for each server in turn, a run of function records opened by the function 4097. The
// runs follow the machine's 770 server table in key order, so the n-th run is the server of its
// n-th row; each function is named from the function texts. The consolidation of server polls
// sums amounts and quantities by server, function and description.
class tEcrRptSharp770Srvr : public tEcrRptSharp770
{
    KV_OBJECT(tEcrRptSharp770Srvr, tEcrRptSharp770)
public:
    // The function code that opens a server's run.
    static constexpr qint64 kRunStart = 0x1001;

    tEcrRptSharp770Srvr();
    ~tEcrRptSharp770Srvr() override;

    const db::TableDef& tableDef() const override;
    std::optional<QStringList> SQLGroupList() const override;     // "Clerk", "Func No", "Desc"
    std::optional<QStringList> SQLFieldsList() const override;    // the group fields, then the sums
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity"
    // "Clerk" is the "Server Code" of the server table's row numbered as the run; records before
    // the first run, runs past the table's last row and a machine without the table keep the
    // run number itself. A function without a text is "Undefined".
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    // The table of the server reports of this kind.
    static const db::TableDef& ServerTableDef();
    // The record at Pos, of server run `run`, as this report stores it, its server from
    // `servers` and its function text, the field `textField`, from `texts` (either nullptr while
    // the machine lacks it).
    static void DecodeServerRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                                   qint32 run, db::Table* servers, db::Table* texts,
                                   const QString& textField = QStringLiteral("Text"));

private:
    sharp::HeldProgram m_functionText;
    sharp::HeldProgram m_servers;
    qint32 m_run = 0;
};
