#pragma once

#include "models/sharp770/tecr_rpt_sharp770.h"

#include <QByteArray>
#include <QString>

// The 770's open and closed guest checks. The open reports send several records a check, told
// apart by their data number: 1 when and by whom the check was opened, 6 its totals, and in the
// closed GLU report 200 for each item. Records are numbered within the poll ("Rec Num").

// "Drive Thru": the open drive-thru orders by car code.
class tEcrRptSharp770DrvThru : public tEcrRptSharp770
{
    KV_OBJECT(tEcrRptSharp770DrvThru, tEcrRptSharp770)
public:
    bool Consolidates() const override { return false; } // checks, one by one
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout titled with the report's name.
    void Present(bool Print, qint32 PollId) override;
};

// "Drive Thru Closed": one record per closed bill: its bill code, server, car and amount.
class tEcrRptSharp770DrvThruClsd : public tEcrRptSharp770DrvThru
{
    KV_OBJECT(tEcrRptSharp770DrvThruClsd, tEcrRptSharp770DrvThru)
public:
    std::optional<QStringList> SQLGroupList() const override;
    std::optional<QStringList> SQLFieldsList() const override;
    std::optional<QStringList> SQLSumFieldsList() const override;
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

// "GLU": the open guest look-up checks by GLU code, with the machine and table of each.
class tEcrRptSharp770Glu : public tEcrRptSharp770
{
    KV_OBJECT(tEcrRptSharp770Glu, tEcrRptSharp770)
public:
    bool Consolidates() const override { return false; } // checks, one by one
    const db::TableDef& tableDef() const override;
    // A header's date and time as the register gives them, its server, machine and table.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout titled with the report's name.
    void Present(bool Print, qint32 PollId) override;
    // A consolidation groups by every field but the amount and quantity, which it sums.
    std::optional<QStringList> SQLGroupList() const override;
    std::optional<QStringList> SQLFieldsList() const override;
    std::optional<QStringList> SQLSumFieldsList() const override;

protected:
    // Whether a check header carries the table number (the closed report's does not).
    virtual bool HeaderHasTable() const;
};

// "GLU Closed": the closed checks, with a line per item (data number 200): its PLU, the quantity
// in whole units (hundredths on the register, rounded half to even) and the unit price times
// that quantity.
class tEcrRptSharp770GluClsd : public tEcrRptSharp770Glu
{
    KV_OBJECT(tEcrRptSharp770GluClsd, tEcrRptSharp770Glu)
public:
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    bool HeaderHasTable() const override; // false
};
