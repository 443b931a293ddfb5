#pragma once

#include "models/common/changes_only.h"
#include "models/sharp750/tecr_prg_sharp750.h"

#include <QStringList>

// The 750's departments, register file 1: number, type, entry and scale options, items
// disabled, taxes, kitchen printers, limits, price and descriptor. The descriptor's width
// follows the register's allocation of the file (field 4), so a send needs the allocation row
// and a receive takes the width from the register's header.
//
// Received rows are stamped as changed a minute before the receive, so that an edit made right
// after it is later than the receive for the "changes only" send.
//
// The T-LOG and PLU-by-department reports name departments from this table by its class name.
class tEcrPrgSharp750Dept : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750Dept, tEcrPrgSharp750)
public:
    static constexpr const char* kTableName = "tEcrPrgSharp750Dept";
    static constexpr const char* kAppendClass = "tEcrPrgSharp750DeptAppend";
    static constexpr const char* kChangesOnlyClass = "tEcrPrgSharp750DeptCO";
    static constexpr int kFixedChars = 32;
    static constexpr int kDescriptorField = 4;

    // Receive pattern 176 (option 9: "B0"); a 16-character descriptor until the register says
    // otherwise.
    tEcrPrgSharp750Dept();

    QString GetTableName() const override; // kTableName
    // 32 + the register's width of field 4.
    qint32 GetPrgRecSize() const override;

    // "Save the file allocations from the register first" without the allocation row.
    bool RecordSizeFollowsAllocation() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Dept Append": the same table sent for the register to add to (or change in) its file.
class tEcrPrgSharp750DeptAppend : public tEcrPrgSharp750Dept
{
    KV_OBJECT(tEcrPrgSharp750DeptAppend, tEcrPrgSharp750Dept)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Dept. Changes Only": the departments changed since the last department transfer: the last
// send of any of the three department programs and the last receive of "Department". With
// nothing changed it sends the header and one empty last block.
class tEcrPrgSharp750DeptCO : public sharp::ChangesOnly<tEcrPrgSharp750DeptAppend>
{
    KV_OBJECT(tEcrPrgSharp750DeptCO, tEcrPrgSharp750DeptAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
};
