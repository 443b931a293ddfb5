#pragma once

#include "models/common/oil_dept_report.h"
#include "models/common/program_lookup.h"
#include "models/sharp600/tecr_rpt_sharp600.h"

#include <optional>

// The 600's department reports. A department record is the 750's (number, a name as wide as
// field 4 of the report's header, amount, quantity in thousandths on a register that counts
// fractions) followed by the register's "OIL" counter.

// "Department": one row per department.
class tEcrRptSharp600Dept : public sharp::OilDeptReport<tEcrRptSharp600>
{
    KV_OBJECT(tEcrRptSharp600Dept, tEcrRptSharp600)
};

// "Department Group": the same records added up into one row per department group and poll.
// A department's group is its "Group" in the 600's department table (the department number
// itself when the table lacks it, or the machine the table); the group's name its "Desc" in the
// 750's department groups ("DPT GR-" and the number when there is none).
class tEcrRptSharp600DeptGrp : public tEcrRptSharp600Dept
{
    KV_OBJECT(tEcrRptSharp600DeptGrp, tEcrRptSharp600Dept)
public:
    tEcrRptSharp600DeptGrp();
    ~tEcrRptSharp600DeptGrp() override;

    const db::TableDef& tableDef() const override;
    // Leaves the row the block walk opened for the record and adds the record to its group's
    // row instead, which it opens (found, or new).
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_depts;
    sharp::HeldProgram m_groups;
};

// "Dept. Markdown": each markdown key's departments; the register sends each key's file as a
// header block and a data block, so the key ("Markdown ID") is the data block's number halved:
// keys 1 to 5 the amount keys ("Item (-) 1" ...), 6 to 10 the percent keys ("Item % 1" ...).
// Printed with the 750's markdown printout titled with the report's name, the keys named from
// the machine's function texts.
class tEcrRptSharp600DeptMrkDwn : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600DeptMrkDwn, tEcrRptSharp600)
public:
    static constexpr int kKeysOfEachKind = 5;

    const db::TableDef& tableDef() const override; // sharp::MarkdownTableDef
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void Present(bool Print, qint32 PollId) override;
};
