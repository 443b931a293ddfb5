#pragma once

#include "models/sharp3300/tecr_prg_sharp3300.h"

// "GLU Table": the register's guest look-up code ranges (GLU/PBLU and drive-thru), a drive-thru
// code and a GLU time. A setting file, so its blocks carry byte offsets. Rows keep the order
// they came in: the table has no key.
//
// The register holds the GLU time as four digits, which the table shows as hours and minutes
// when they make a time of day. No form edits it: a send gives the register back the digits it
// sent (digits that make no time from the record each row keeps).
class tEcrPrgSharp3300GLUCode : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300GLUCode, tEcrPrgSharp3300)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
