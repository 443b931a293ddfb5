#pragma once

#include "models/common/program_lookup.h"
#include "models/sharp520/sales_reports.h"
#include "models/sharp520/tecr_rpt_sharp520.h"

// The 520's reports that no model lists, kept so that a stored machine naming them reads back:
// markdowns, guest look-ups and hourly groups. The markdown and hourly group reports keep their
// polls in the 600's tables.

// "Department Group": the department records added up into one row per department group and
// poll, the groups from the 520's departments, their names from the 750's department groups. A
// machine without them (every 520 and 530) cannot tell the groups: the poll fails at its first
// record and nothing of it is kept.
class tEcrRptSharp520DeptGrp : public tEcrRptSharp520Dept
{
    KV_OBJECT(tEcrRptSharp520DeptGrp, tEcrRptSharp520Dept)
public:
    tEcrRptSharp520DeptGrp();
    ~tEcrRptSharp520DeptGrp() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_depts;
    sharp::HeldProgram m_groups;
};

// "Dept. Markdown": each markdown key's departments; the register sends each key's file as a
// header block and a data block, so the key ("Markdown ID") is the data block's number halved:
// keys 1 to 5 the amount keys ("Item (-) 1" ...), 6 to 10 the percent keys ("Item % 1" ...).
class tEcrRptSharp520DeptMrkDwn : public tEcrRptSharp520
{
    KV_OBJECT(tEcrRptSharp520DeptMrkDwn, tEcrRptSharp520)
public:
    static constexpr int kKeysOfEachKind = 5;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout titled with the report's name, made in the guard that shows "Report Undefined!
    // Call for assistance." when it cannot be made.
    void Present(bool Print, qint32 PollId) override;
};

// "GLU": the open checks, one row per record numbered across the poll.
class tEcrRptSharp520Glu : public tEcrRptSharp520
{
    KV_OBJECT(tEcrRptSharp520Glu, tEcrRptSharp520)
public:
    bool Consolidates() const override { return false; } // checks, one by one
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout made in the guard that shows "Report Undefined!  Call for assistance." when it
    // cannot be made.
    void Present(bool Print, qint32 PollId) override;
};

// "GLU Closed": one row per closed check, in a table of its own on the GLU layout.
class tEcrRptSharp520GluClsd : public tEcrRptSharp520Glu
{
    KV_OBJECT(tEcrRptSharp520GluClsd, tEcrRptSharp520Glu)
public:
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

// "Hourly Group": the group records of the group the header's first-block value names, named
// from the 750's PLU hourly groups. A machine without them (every 520 and 530) cannot name the
// rows: the poll fails at its first record and nothing of it is kept.
class tEcrRptSharp520HourlyGrp : public tEcrRptSharp520
{
    KV_OBJECT(tEcrRptSharp520HourlyGrp, tEcrRptSharp520)
public:
    tEcrRptSharp520HourlyGrp();
    ~tEcrRptSharp520HourlyGrp() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_groups;
};
