#pragma once

#include "models/sharp600/tecr_prg_sharp600.h"

// "Preset" of the 600: one record of REG-mode prohibitions, print selections, report zero-skips,
// compulsory (VP) entries, shift-key behaviour, timers and terms. A setting file (code 209),
// received and edited, never sent. "Neg entry" is read from the bit of "First Last Item Void"
// and never written; "Employee Sales" is a column of the table only, kept over a receive as
// every column the register does not hold (by the table's key, "Open GLU Display").
class tEcrPrgSharp600Preset : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600Preset, tEcrPrgSharp600)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // "Neg entry": nothing to write.
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    // "Neg entry": the bit it shares.
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
