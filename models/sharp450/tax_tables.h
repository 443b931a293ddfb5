#pragma once

#include "models/sharp450/tecr_prg_sharp450.h"

#include <QString>

// "Tax Table": the 450's tax tables, five records of 178 characters a block. The record is the
// one the 750 states (models/common/tax_breaks.h) with the 450's names: the break points are
// "Pitch 1" to "Pitch 73", and characters 26 to 31 hold the table's "Break Point" (in cents).
// The register does not send a table's number: the rows go in key order and come back numbered
// from their places, so a send requires the rows numbered 1 to n. A pitch of 0 ends the breaks:
// a 0 with a break after it is refused rather than sent as the end of the table.
class tEcrPrgSharp450TaxTable : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450TaxTable, tEcrPrgSharp450)
public:
    static constexpr int kPitches = 73;
    // "Pitch n".
    static QString PitchName(int n);

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // The pitches are one list: the codec of "Pitch 1" reads and writes them all.
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Tax Quantity Table": the doughnut tax quantity, two digits ("Dougnut Tax", so spelled).
class tEcrPrgSharp450TaxQuantity : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450TaxQuantity, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
