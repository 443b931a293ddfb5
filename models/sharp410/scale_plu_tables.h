#pragma once

#include "models/sharp410/tecr_prg_sharp410.h"

// "Scale Tare Preset" of either ROM: the scale's nine preset tares, in hundredths of the weight
// unit, four digits each (0 to 99.99). A tare its digits cannot hold is refused, never cut.
class tEcrPrgSharp410ScaleTare : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410ScaleTare, tEcrPrgSharp410)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420ScaleTare : public tEcrPrgSharp410ScaleTare
{
    KV_OBJECT(tEcrPrgSharp420ScaleTare, tEcrPrgSharp410ScaleTare)
};

// "Barcode Reader Table" of an RCC2A register: the serial settings of its barcode reader, each
// the number of its choice (data bits 0 eight, 1 seven; parity 0 even, 1 odd, 2 none; stop bits
// 0 two, 1 one; baud 0 4800, 1 9600, 2 19200).
class tEcrPrgSharp410BarcodeTable : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410BarcodeTable, tEcrPrgSharp410)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420BarcodeTable : public tEcrPrgSharp410BarcodeTable
{
    KV_OBJECT(tEcrPrgSharp420BarcodeTable, tEcrPrgSharp410BarcodeTable)
};

// "Set PLU" of an RCC1A register: numbered sets, each a PLU code and the ten PLU codes tied to
// it, six digits each, 68 characters a set. A code its digits cannot hold is refused.
class tEcrPrgSharp410SetPLU : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410SetPLU, tEcrPrgSharp410)
public:
    void InitFieldWidths() override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420SetPLU : public tEcrPrgSharp410SetPLU
{
    KV_OBJECT(tEcrPrgSharp420SetPLU, tEcrPrgSharp410SetPLU)
};

// "Set PLU" of an RCC2A register: the codes in the fourteen digits its record holds (kept in
// Number fields, as the PLU/UPC table keeps its codes), 156 characters a set.
class tEcrPrgSharp410SetPLU2A : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410SetPLU2A, tEcrPrgSharp410)
public:
    void InitFieldWidths() override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420SetPLU2A : public tEcrPrgSharp410SetPLU2A
{
    KV_OBJECT(tEcrPrgSharp420SetPLU2A, tEcrPrgSharp410SetPLU2A)
};

// "Slip Logo Text" of either ROM: the six lines of 24 characters the slip printer prints, the
// bytes after a shorter line 0.
class tEcrPrgSharp410SlipText : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410SlipText, tEcrPrgSharp410)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420SlipText : public tEcrPrgSharp410SlipText
{
    KV_OBJECT(tEcrPrgSharp420SlipText, tEcrPrgSharp410SlipText)
};
