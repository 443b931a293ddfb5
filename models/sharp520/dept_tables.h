#pragma once

#include "models/common/changes_only.h"
#include "models/sharp520/received_records.h"
#include "models/sharp520/tecr_prg_sharp520.h"

// The 520's departments, register file 1: number, group, HALO, entry, type, SIF and scale
// options, taxes, commission, age limit, kitchen printers, price and descriptor. The
// descriptor's width follows the register's allocation of the file (field 4), so a send needs
// the allocation row and a receive takes the width from the register's header.
//
// Received rows are stamped as changed a minute before the receive, so that an edit made right
// after it is later than the receive for the "changes only" send. The three department programs
// share the table "tEcrPrgSharp520Dept".
class tEcrPrgSharp520Dept : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520Dept, tEcrPrgSharp520)
public:
    static constexpr const char* kTableName = "tEcrPrgSharp520Dept";
    static constexpr const char* kAppendClass = "tEcrPrgSharp520DeptAppend";
    static constexpr const char* kChangesOnlyClass = "tEcrPrgSharp520DeptCO";
    static constexpr int kFixedChars = 24;
    static constexpr int kDescriptorField = 4;

    // Receive pattern 176 (option 9); a 16-character descriptor until the register says otherwise.
    tEcrPrgSharp520Dept();

    QString GetTableName() const override; // kTableName
    qint32 GetPrgRecSize() const override; // 24 + the register's width of field 4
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
class tEcrPrgSharp520DeptAppend : public tEcrPrgSharp520Dept
{
    KV_OBJECT(tEcrPrgSharp520DeptAppend, tEcrPrgSharp520Dept)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Dept. Changes Only": the departments changed since the last department transfer: the last
// send of any of the three department programs and the last receive of "Department". With
// nothing changed it sends the header and one empty last block.
class tEcrPrgSharp520DeptCO : public sharp::ChangesOnly<tEcrPrgSharp520DeptAppend>
{
    KV_OBJECT(tEcrPrgSharp520DeptCO, tEcrPrgSharp520DeptAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
};

// "Department Group": the texts of the department groups (setting file 228), a group a record
// of 8 characters, numbered from 1 across the blocks of a receive. The register knows a group by
// its place, so a send requires the groups numbered 1 to n.
class tEcrPrgSharp520DeptGroup : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520DeptGroup, tEcrPrgSharp520)
public:
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    std::optional<PlaceNumbering> PlaceNumbered() const override; // "Dept Group" from 1
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // "Dept Group" is the record's place in the file, not in the record: nothing is sent of it.
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    sharp520::ReceivedRecords m_records;
    qint64 m_group = 0;
};
