#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// Small register tables of numbers: SSP values, manager codes, scale tares, GLU and drive-through
// code ranges, mix-and-match prices, job locations, link PLUs and the in-line preset.

// The register sends the SSP values in order without their numbers: rows count from 1.
class tEcrPrgSharp750Ssp : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750Ssp, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750Mngr : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750Mngr, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750ScaleTbl : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750ScaleTbl, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750GLUCode : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750GLUCode, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750MixandMtchTbl : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750MixandMtchTbl, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750JobLocTbl : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750JobLocTbl, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750LnkPLUTbl : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750LnkPLUTbl, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// The registers of an in-line system; received only. The link reads "Register 1" to
// "Register 16" (six digits each) to name the registers of a report request.
class tEcrPrgSharp750InlinePreset : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750InlinePreset, tEcrPrgSharp750)
public:
    // A new table holds one row with the three terminal numbers 0.
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
