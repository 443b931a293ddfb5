#pragma once

#include "models/sharp600/tecr_prg_sharp600.h"
#include "models/sharp750/numeric_tables.h"

// The 600's small tables of numbers: the GLU code range, the link PLUs, mix-and-match prices,
// scale weights, the customer number lists and the SSP values.

// "GLU Table": the range of GLU codes the register accepts, one setting record of 24 characters.
// The register keeps 16 characters after the two codes that no field models: they go back as
// the row's record holds them ("0" for a row that never came from the register). The GLU time
// and the drive-through codes stay with the PC.
class tEcrPrgSharp600GLUCode : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600GLUCode, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Link PLU Table": per table number up to five PLUs of 14 digits sold together. The register
// adds its descriptor (field 10) to the records it sends; the PC keeps a descriptor of its own
// and sends the 72 characters before it, as a send header states no width past field 7.
class tEcrPrgSharp600LnkPLUTbl : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600LnkPLUTbl, tEcrPrgSharp600)
public:
    static constexpr int kFixedChars = 72;
    static constexpr int kDescriptorField = 10;
    static constexpr int kPlus = 5;
    // "Linked PLU 1" ... "Linked PLU 5".
    static QString PluField(int n);

    qint32 GetPrgRecSize() const override; // kFixedChars + the width of field 10

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Mix and Match Table": per table number a base quantity and its price; the descriptor is the
// PC's.
class tEcrPrgSharp600MixandMtchTbl : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600MixandMtchTbl, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Scale Table": per table number a weight in hundredths; the descriptor is the PC's.
class tEcrPrgSharp600ScaleTbl : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600ScaleTbl, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Positive #" and "Negative #": lists of customer numbers of 16 digits. A number of 16 digits
// can pass what a floating-point field holds exactly (2^53), so the table keeps it as its 16
// digits. A negative number carries an inhibit code, 0 to 3, in bits 0-1 of the byte after it.
class tEcrPrgSharp600Positive : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600Positive, tEcrPrgSharp600)
public:
    static constexpr int kCustomerDigits = 16;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp600Negative : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600Negative, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "SSP": the register's SSP values in order, without their numbers: rows count from 1 across the
// blocks. Received and edited, never sent.
// The 750's SSP file on the 600's framing.
class tEcrPrgSharp600Ssp : public tEcrPrgSharp750Ssp
{
    KV_OBJECT(tEcrPrgSharp600Ssp, tEcrPrgSharp750Ssp)
protected:
    sharp::FramingPolicy Framing() const override; // tEcrPrgSharp600::Policy()
};
