#pragma once

#include "models/sharp410/tecr_prg_sharp410.h"

// "Tax Table": the tax tables of a 410 or 420, five records of 178 characters a block, on the
// record the Sharp registers share (models/common/tax_breaks.h) with the break points named
// "Pitch 1" to "Pitch 73". The register numbers the tables by their places, so a send requires
// the rows numbered 1 to n. A break below the one before, or a step wider than its type's group
// (type 2 under 1.00, type 3 up to 99.99), is refused and nothing is sent.
class tEcrPrgSharp410TaxTable : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410TaxTable, tEcrPrgSharp410)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // The break points are one list: the codec of "Pitch 1" reads and writes them all.
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

class tEcrPrgSharp420TaxTable : public tEcrPrgSharp410TaxTable
{
    KV_OBJECT(tEcrPrgSharp420TaxTable, tEcrPrgSharp410TaxTable)
};

// Registers both classes, the record form and the listing.
void registerSharp410TaxTable();
