#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// "Tax Table": the tax table record (models/common/tax_breaks.h). The 750 offers it for nothing
// (capabilities 0); the record is kept for the families that send it.
class tEcrPrgSharp750TaxTbl : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750TaxTbl, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // The break points are one list: the codec of "Break Point 1" reads and writes them all.
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
