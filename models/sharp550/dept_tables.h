#pragma once

#include "models/common/changes_only.h"
#include "models/sharp550/described_table.h"

// "Department" of the 550, file 1, on the described base: its group, HALO, print station, the
// amount and department types, the SIF setting, the flags, tare table and price.
class tEcrPrgSharp550Dept : public tEcrPrgSharp550Described
{
    KV_OBJECT(tEcrPrgSharp550Dept, tEcrPrgSharp550Described)
public:
    static constexpr const char* kDeptClass = "tEcrPrgSharp550Dept";
    static constexpr const char* kAppendClass = "tEcrPrgSharp550DeptAppend";

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Department Append": every department, for the register to add to its file or change.
class tEcrPrgSharp550DeptAppend : public tEcrPrgSharp550Dept
{
    KV_OBJECT(tEcrPrgSharp550DeptAppend, tEcrPrgSharp550Dept)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // the department program's table

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Dept. Changes Only": the rows whose "DtModified" is later than every send of the table
// ("Department", "Department Append" and this) and its last receive.
class tEcrPrgSharp550DeptCO : public sharp::ChangesOnly<tEcrPrgSharp550DeptAppend>
{
    KV_OBJECT(tEcrPrgSharp550DeptCO, tEcrPrgSharp550DeptAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
};

// The department of the RAC1F ROM: the 550's record and 90 characters more after the
// descriptor, sent as "0". In its own table; stored machines may name it, but no ROM lists it.
class tEcrPrgSharp550DeptRAC1F : public tEcrPrgSharp550Dept
{
    KV_OBJECT(tEcrPrgSharp550DeptRAC1F, tEcrPrgSharp550Dept)
public:
    static constexpr int kTailChars = 90;

    qint32 GetPrgRecSize() const override; // descriptor width + 112
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
};
