#pragma once

#include "models/common/changes_only.h"
#include "models/sharp450/tecr_prg_sharp450.h"

#include <QDateTime>

#include <optional>

// The 450's departments, register file 1: 22 characters of fixed fields, then the descriptor
// and the further fields whose widths the register allocates (fields 4 to 15), so a send needs
// the allocation row and a receive takes the widths from the register's header. The characters
// past the descriptor go back as the register sent them.
//
// A receive stamps its rows as changed a minute before the receive began, so that an edit made
// after it counts as a change for "Dept. Changes Only".
class tEcrPrgSharp450Dept : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450Dept, tEcrPrgSharp450)
public:
    static constexpr const char* kTableName = "tEcrPrgSharp450Dept";
    static constexpr const char* kAppendClass = "tEcrPrgSharp450DeptAppend";
    static constexpr const char* kChangesOnlyClass = "tEcrPrgSharp450DeptCO";
    static constexpr int kFixedChars = 22;
    static constexpr int kDescriptorField = 4;

    QString GetTableName() const override; // kTableName, for all three
    // 22 + the register's widths of fields 4 to 15.
    qint32 GetPrgRecSize() const override;
    bool RecordSizeFollowsAllocation() const override; // true
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // A value the register cannot hold names the department it belongs to.
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BeforeFileToTbl(db::Table& Table) override;
    void EndOfFileToTbl(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    std::optional<QDateTime> m_receiveStamp; // of the receive in hand
};

// "Dept Append": the same table, sent for the register to add to or change in its file.
class tEcrPrgSharp450DeptAppend : public tEcrPrgSharp450Dept
{
    KV_OBJECT(tEcrPrgSharp450DeptAppend, tEcrPrgSharp450Dept)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Dept. Changes Only": the departments changed since the last transfer of the table (sends of
// any of the three department programs, receives of "Department"), at most 992 characters of
// records a block. With nothing changed it sends the header and one empty last block.
class tEcrPrgSharp450DeptCO : public sharp::ChangesOnly<tEcrPrgSharp450DeptAppend>
{
    KV_OBJECT(tEcrPrgSharp450DeptCO, tEcrPrgSharp450DeptAppend)
public:
    static constexpr int kChangesBlockChars = 992;

    sharp::FramingPolicy Framing() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
};
