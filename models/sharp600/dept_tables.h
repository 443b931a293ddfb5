#pragma once

#include "models/sharp3300/dept_table.h"

// The 600's departments, register file 1: one record a department of 38 characters and the
// descriptor (field 4, 32 characters until the register says otherwise), asked for with the
// start key "B0". Beside the 3300's fields it keeps the SIF, the food-stamp flag, three group
// discounts, an age limit and a key-data number, and no key text or colour.
//
// "Dept Type" holds 0 to 3 in bits 2-3 of the byte at 2; the RAV3B's gift types set bit 6 of
// that byte instead, "Gift Redeem" (5) bit 7 of the byte at 4 as well. Only a RAV3B register
// knows the gift types: the RAS1F's table refuses them in the grid and at a send.
//
// The RAS1F lists tEcrPrgSharp600Dept, the RAV3B tEcrPrgSharp600Dept3B on a table of its own;
// "Dept Append" and "Dept. Changes Only" follow whichever of the two the machine lists, so a
// RAV3B sends its own departments and weighs its own department program's transfers.
class tEcrPrgSharp600Dept : public tEcrPrgSharp3300Dept
{
    KV_OBJECT(tEcrPrgSharp600Dept, tEcrPrgSharp3300Dept)
public:
    static constexpr const char* kTableName = "tEcrPrgSharp600Dept";
    static constexpr const char* kTableName3B = "tEcrPrgSharp600Dept3B";
    static constexpr int kFixedChars600 = 38;
    // "B0": the department file's start key.
    static constexpr qint32 kStartKey = 0xB0;
    static constexpr int kGiftType = 4;
    static constexpr int kGiftRedeemType = 5;

    tEcrPrgSharp600Dept();

    sharp::FramingPolicy Framing() const override; // tEcrPrgSharp600::Policy()
    QString GetTableName() const override;         // kTableName
    qint32 GetPrgRecSize() const override;         // 38 + the width of field 4
    bool HdrIncludesField20() const override;      // false

    // The department program the machine lists (kTableName or kTableName3B), whose table the
    // append and changes-only programs send; kTableName for a program of no machine.
    static const char* DeptClassOf(const tEcrPrg& Prg);
    // The highest "Dept Type" the register of this table holds: "Gift Redeem" on the RAV3B's
    // table (kTableName3B), else 3.
    int HighestDeptType() const;
    // "Dept Type": 0 to HighestDeptType().
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// The RAV3B's "Department", on its own table; its form offers the gift types.
class tEcrPrgSharp600Dept3B : public tEcrPrgSharp600Dept
{
    KV_OBJECT(tEcrPrgSharp600Dept3B, tEcrPrgSharp600Dept)
public:
    QString GetTableName() const override; // kTableName3B
};

// "Dept Append": the machine's department table sent for the register to add to its file.
class tEcrPrgSharp600DeptAppend : public tEcrPrgSharp600Dept
{
    KV_OBJECT(tEcrPrgSharp600DeptAppend, tEcrPrgSharp600Dept)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // the table of DeptClassOf(*this)

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Dept. Changes Only": the departments changed since the last send of any of the three
// department programs and the last receive of "Department". With nothing changed it sends the
// header and one empty last block.
class tEcrPrgSharp600DeptCO : public sharp::ChangesOnly<tEcrPrgSharp600DeptAppend>
{
    KV_OBJECT(tEcrPrgSharp600DeptCO, tEcrPrgSharp600DeptAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
};
