#pragma once

#include "models/sharp450/tecr_prg_sharp450.h"

// The 450's small tables of short fixed records: cashiers, linked PLUs, logo lines, mix and
// match, non-PLU barcode formats, the PBLU code range, the PGM 2 secret code, the scale tares and
// the two slip texts. A number wider than its digits is refused, never cut to its low digits.

// "Cashier": number, secret code, drawer-open setting (bits 0-1 of the byte at 2) and an eight
// character descriptor; characters 6 to 11 the register reads as zeros.
class tEcrPrgSharp450Cashier : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450Cashier, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Link PLU": a PLU and the five PLUs sold with it, six digits each.
class tEcrPrgSharp450LinkPLU : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450LinkPLU, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Logo Text": the receipt's logo lines of 24 characters. The record does not carry the line's
// number: the rows are numbered from their places across all the blocks of a receive.
class tEcrPrgSharp450LogoText : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450LogoText, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Mix And Match": per table the match count and the adjustment. The register holds the
// adjustment in hundreds of the table's "Adjust Amount" (1250 goes as 12, halves to even; a
// received 12 is 1200).
class tEcrPrgSharp450MixMatch : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450MixMatch, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Non PLU Format": the barcode formats the register reads as non-PLU items, numbered from
// their places across the blocks. "System Sign" is text: the register's two digits come back as
// their number ("2"), except that a format of "Data Type" 2 (EAN 13) keeps "02"; a sign that is
// no number is refused.
class tEcrPrgSharp450NonPLU : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450NonPLU, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "PBLU Code Format": the start, end and current PBLU codes, four digits each.
class tEcrPrgSharp450PBLUCode : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450PBLUCode, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "PGM 2 Secret Code": four digits.
class tEcrPrgSharp450PGM2Code : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450PGM2Code, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Scale Tare Preset": nine tares in hundredths of the weight unit, 0 to 99.99 each.
class tEcrPrgSharp450ScaleTare : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450ScaleTare, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Slip Logo Text": three lines of 24 characters for the slip printer.
class tEcrPrgSharp450SlipLogoText : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450SlipLogoText, tEcrPrgSharp450)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Slip VP Text": the same three lines in the register's validation-print file.
class tEcrPrgSharp450SlipVPText : public tEcrPrgSharp450SlipLogoText
{
    KV_OBJECT(tEcrPrgSharp450SlipVPText, tEcrPrgSharp450SlipLogoText)
protected:
    const sharp::ProgramSpec& Spec() const override;
};
