#pragma once

#include "models/sharp3300/plu_table.h"
#include "models/sharp750/numeric_tables.h"

// The PLU programs of the 3301: the 3300's codec, append, changes-only and sale programs under
// the 3301's class names, on tables of their own, reading the 3301's own system parameters, sale
// lists and PLU program. (The 3301 program base frames its blocks as the 3300's does, so these
// derive from the 3300 classes.)
//
// The ROM RBE2E lists the PLU2E table in place of the PLU table: there every program of the PLU
// file (append, changes only, the sale lists' form) works on the PLU2E table and program, so a
// RBE2E machine keeps one PLU table.
class tEcrPrgSharp3301PLU : public tEcrPrgSharp3300PLU
{
    KV_OBJECT(tEcrPrgSharp3301PLU, tEcrPrgSharp3300PLU)
public:
    Programs PluPrograms() const override;
};

// The RBE2E's PLU table: its register record carries two names of 16 characters after the
// prices, and no stock or key texts the PC reads. A receive fills "Price Name 1" and "Price Name
// 2" from there and keeps the record; a send writes the fields and these two names over the
// record kept, so what the PC does not model goes back as the register sent it.
class tEcrPrgSharp3301PLU2E : public tEcrPrgSharp3301PLU
{
    KV_OBJECT(tEcrPrgSharp3301PLU2E, tEcrPrgSharp3301PLU)
protected:
    bool TwoNameRecord() const override; // true
};

class tEcrPrgSharp3301PluAppend : public tEcrPrgSharp3300PluAppend
{
    KV_OBJECT(tEcrPrgSharp3301PluAppend, tEcrPrgSharp3300PluAppend)
public:
    Programs PluPrograms() const override;
    // "tEcrPrgSharp3301Plu"; the PLU2E table on a RBE2E.
    QString GetTableName() const override;

protected:
    bool TwoNameRecord() const override; // on a RBE2E
};

class tEcrPrgSharp3301PluCO : public tEcrPrgSharp3300PluCO
{
    KV_OBJECT(tEcrPrgSharp3301PluCO, tEcrPrgSharp3300PluCO)
public:
    Programs PluPrograms() const override;
    QString GetTableName() const override; // as the append program's

protected:
    bool TwoNameRecord() const override; // on a RBE2E
};

class tEcrPrgSharp3301PLUSale : public tEcrPrgSharp3300PLUSale
{
    KV_OBJECT(tEcrPrgSharp3301PLUSale, tEcrPrgSharp3300PLUSale)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// The RBE2E's link-PLU table: six link records a block.
class tEcrPrgSharp3301LnkPLUTbl2E : public tEcrPrgSharp750LnkPLUTbl
{
    KV_OBJECT(tEcrPrgSharp3301LnkPLUTbl2E, tEcrPrgSharp750LnkPLUTbl)
public:
    qint32 GetMaxRecsInBlk() const override; // 6
};

namespace sharp3301 {
// Whether the machine is a 3301 of the ROM RBE2E.
bool IsRbe2e(const tEcr* ecr);
// The PLU programs of the machine's ROM: those of the PLU2E table on a RBE2E.
tEcrPrgSharp3300PLU::Programs PluProgramsOf(const tEcr* ecr);
// The class of the machine's PLU program: "tEcrPrgSharp3301PLU2E" on a RBE2E, else
// "tEcrPrgSharp3301PLU".
const char* PluClassOf(const tEcr* ecr);
} // namespace sharp3301
