#pragma once

#include "models/sharp600/tecr_prg_sharp600.h"

// "Tax Table": the 600's tax tables (setting file 214), five records of 178 characters a block,
// the record the 750 states (models/common/tax_breaks.h). The register does not send a table's
// number: the rows go in key order and come back numbered from their places, so a send
// requires the rows numbered 1 to n.
class tEcrPrgSharp600TaxTbl : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600TaxTbl, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // The break points are one list: the codec of "Break Point 1" reads and writes them all.
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Tax Quantity Table": one record of two digits (setting file 215).
class tEcrPrgSharp600TaxQuantity : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600TaxQuantity, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
