#pragma once

#include "models/sharp3300/plu_table.h"

#include <QByteArray>

// The PLU table of the 770: the 3300's record and codec with one more switch ("Repeat Round"),
// a third kitchen printer, five kitchen-printer texts of 12 characters in place of the key texts
// (their area is the allocation's field 36), and a record as long as all the allocation's widths
// together. The register's allocation must be saved before a send: the default widths do not
// even cover the fixed part of the record.
//
// "Minimum Stock" travels in the form of "Stock": signed, in thousandths on a register counting
// fractions, else whole units. A received row is stamped with the time of the receive.
//
// The 770 frames its transfers as the 3300 does (its program base uses the 3300 policy) and has
// no send chain, so the class stands on the 3300's codec rather than on the 770 program base.
class tEcrPrgSharp770PLU : public tEcrPrgSharp3300PLU
{
    KV_OBJECT(tEcrPrgSharp770PLU, tEcrPrgSharp3300PLU)
public:
    static constexpr int kPrinterTextChars = 24;
    static constexpr int kPrinterTextField = 36;

    // Widths: prices 6, names 32, stock 16, kitchen-printer texts 12 (record size 66).
    tEcrPrgSharp770PLU();

    qint32 GetPrgRecSize() const override;     // the sum of the 48 widths
    QByteArray GetPtrnStr() const override;    // "B4001000100000000000"
    Programs PluPrograms() const override;
    TextArea Texts() const override; // "KP Text", field 36, 24 characters each

    // One row: PLU 1 "PLU00001", "0" in every other number and text, every switch off.
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    MinimumStockForm MinimumStock() override;
};

// "PLU Append": the PLU table sent for the register to add to its file.
class tEcrPrgSharp770PLUAppend : public tEcrPrgSharp770PLU
{
    KV_OBJECT(tEcrPrgSharp770PLUAppend, tEcrPrgSharp770PLU)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // "tEcrPrgSharp770Plu": the PLU program's table

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "PLU Changes Only": the PLUs changed since the last send of this program and of "PLU" (a
// receive does not count), and the PLUs a sale list running now names, each once.
class tEcrPrgSharp770PluCO : public sharp::SaleListChangesOnly<tEcrPrgSharp770PLUAppend>
{
    KV_OBJECT(tEcrPrgSharp770PluCO, tEcrPrgSharp770PLUAppend)
protected:
    const sharp::ProgramSpec& Spec() const override;
    sharp::TransferRule Transfers() const override;
    sharp::SaleListRule SaleLists() const override;
};

// "PLU Sale": the 770's timed sale lists, edited only; the PLU encoder prices from them.
class tEcrPrgSharp770PluSale : public tEcrPrgSharp3300PLUSale
{
    KV_OBJECT(tEcrPrgSharp770PluSale, tEcrPrgSharp3300PLUSale)
protected:
    const sharp::ProgramSpec& Spec() const override;
};
