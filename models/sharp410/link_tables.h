#pragma once

#include "models/sharp410/tecr_prg_sharp410.h"

// "Link PLU" of an RCC1A 410 or 420: a PLU code and the five PLU codes linked to it, six digits
// each, 38 characters a link. A code its digits cannot hold is refused, never cut.
class tEcrPrgSharp410LinkPLU : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410LinkPLU, tEcrPrgSharp410)
public:
    void InitFieldWidths() override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420LinkPLU : public tEcrPrgSharp410LinkPLU
{
    KV_OBJECT(tEcrPrgSharp420LinkPLU, tEcrPrgSharp410LinkPLU)
};

// "Link PLU" of an RCC2A register: the codes in 14 digits (item numbers of any kind), 86
// characters a link.
class tEcrPrgSharp410LinkPLU2A : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410LinkPLU2A, tEcrPrgSharp410)
public:
    void InitFieldWidths() override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420LinkPLU2A : public tEcrPrgSharp410LinkPLU2A
{
    KV_OBJECT(tEcrPrgSharp420LinkPLU2A, tEcrPrgSharp410LinkPLU2A)
};

// "Mix And Match" of either ROM: a table number, its match count and adjustment in cents. The
// record is as long as the field widths add up to (10 characters by default); a register whose
// header states wider records is read and written with its own stride, the characters after
// the fields going back as it sent them.
class tEcrPrgSharp410MixMatch : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410MixMatch, tEcrPrgSharp410)
public:
    void InitFieldWidths() override;
    // Widths too narrow for the fields are refused before a record is read or written.
    QString WidthsRefusal() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    bool RecordSizeFollowsWidths() const override;
};

class tEcrPrgSharp420MixMatch : public tEcrPrgSharp410MixMatch
{
    KV_OBJECT(tEcrPrgSharp420MixMatch, tEcrPrgSharp410MixMatch)
};
