#pragma once

#include "models/sharp750/numeric_tables.h"

// "Inline Preset" of the 3301: the in-line group behind the register's network address, the
// master and backup master terminals, the sixteen registers with their terminal numbers. Saved
// from the register only; the link and the report option forms name the registers of a
// consolidation from "Register 1" to "Register 16".
class tEcrPrgSharp3301InlinePreset : public tEcrPrgSharp750InlinePreset
{
    KV_OBJECT(tEcrPrgSharp3301InlinePreset, tEcrPrgSharp750InlinePreset)
public:
    // A new table holds one row with both master terminal numbers 0, every register blank.
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
