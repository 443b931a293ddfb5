#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// "Tax Table": how tax is computed for one tax number: not at all (type 0), as a rate (1), or
// by break points less than (2) or at least (3) 1.00 apart, each adding one cent of tax. The
// 750 offers it for nothing (capabilities 0); the record is kept for the families that send it.
//
// The register holds the break points as steps from the one before (from "Lower Limit" for the
// first): type 2 as 73 groups of two digits, type 3 as 36 groups of four; a group of "F"s ends
// the list, and the break points from there on are 0.
class tEcrPrgSharp750TaxTbl : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750TaxTbl, tEcrPrgSharp750)
public:
    static constexpr int kBreakPoints = 73;

protected:
    const sharp750::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // The break points are one list: the codec of "Break Point 1" reads and writes them all.
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
