#pragma once

#include "models/sharp3300/tecr_prg_sharp3300.h"

// "Auto Key": the register's automatic key sequences, one row a key with up to 25 steps, each
// step a key code. The register marks an empty step FFFF; the table keeps it as 0.
class tEcrPrgSharp3300AutoKey : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300AutoKey, tEcrPrgSharp3300)
public:
    static constexpr int kSteps = 25;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
