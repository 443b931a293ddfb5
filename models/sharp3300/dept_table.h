#pragma once

#include "models/common/changes_only.h"
#include "models/sharp3300/tecr_prg_sharp3300.h"

// The 3300's departments, register file 1: the 750's department record without its disabled
// items, with a key colour, a control character and a key text. The descriptor (field 4) and the
// key text (field 20) take the widths the register allocates them, so a send needs the
// allocation row and a receive takes both widths from the register's header; a register that
// allocates no key text gets records without one.
//
// Received rows are stamped as changed a minute before the receive, so that an edit made right
// after it is later than the receive for the "changes only" send. The 770 lists the department
// and append classes as they are; the 3301 derives its own from all three.
class tEcrPrgSharp3300Dept : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300Dept, tEcrPrgSharp3300)
public:
    static constexpr const char* kTableName = "tEcrPrgSharp3300Dept";
    static constexpr const char* kAppendClass = "tEcrPrgSharp3300DeptAppend";
    static constexpr const char* kChangesOnlyClass = "tEcrPrgSharp3300DeptCO";
    static constexpr int kFixedChars = 34;
    static constexpr int kDescriptorField = 4;
    static constexpr int kKeyTextField = 20;
    // The receive pattern of the department file: "B000100" and zeros to the model's length.
    static constexpr qint32 kRequestPattern = 0x0B000100;

    // A 16-character descriptor and key text until the register says otherwise.
    tEcrPrgSharp3300Dept();

    QString GetTableName() const override; // kTableName
    // 34 + the register's widths of fields 4 and 20.
    qint32 GetPrgRecSize() const override;
    bool HdrIncludesField20() const override;
    // "Save the file allocations from the register first" without the allocation row.
    bool RecordSizeFollowsAllocation() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The PLU append while the owner runs its keyboard send chain (sharp::NextInSendChain): on a
    // 3300 after any of its department programs, on a 3301 after its department append only;
    // none otherwise.
    const TClass* NextPrgClass() override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Dept Append": the same table sent for the register to add to (or change in) its file.
class tEcrPrgSharp3300DeptAppend : public tEcrPrgSharp3300Dept
{
    KV_OBJECT(tEcrPrgSharp3300DeptAppend, tEcrPrgSharp3300Dept)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Dept. Changes Only": the departments changed since the last department transfer: the last
// send of any of the three department programs and the last receive of "Department". With
// nothing changed it sends the header and one empty last block. The machine must list all three
// programs: without one of them nothing is sent, since rows would be picked against transfers
// nobody can see.
class tEcrPrgSharp3300DeptCO : public sharp::ChangesOnly<tEcrPrgSharp3300DeptAppend>
{
    KV_OBJECT(tEcrPrgSharp3300DeptCO, tEcrPrgSharp3300DeptAppend)
public:
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;

    // The machine's programs whose transfers of the table count, by class name.
    struct TransferPrograms
    {
        const char* dept;
        const char* changesOnly;
        const char* append;
    };
    // The 3300's three; a family that derives its own department classes names those.
    virtual TransferPrograms DeptTransferPrograms() const;

protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
};
