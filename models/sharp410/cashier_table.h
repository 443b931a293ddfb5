#pragma once

#include "models/sharp410/tecr_prg_sharp410.h"

// "Cashier" of a 410 or 420 of either ROM: number, secret code, drawer and an eight-letter name,
// 26 characters a cashier. The cashier reports take their names from this table. A number or
// code its digits cannot hold is refused, never cut.
class tEcrPrgSharp410Cashier : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410Cashier, tEcrPrgSharp410)
public:
    void InitFieldWidths() override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // The name padded with blanks, as the register keeps it.
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;
};

class tEcrPrgSharp420Cashier : public tEcrPrgSharp410Cashier
{
    KV_OBJECT(tEcrPrgSharp420Cashier, tEcrPrgSharp410Cashier)
};
