#pragma once

#include "models/sharp3300/tecr_prg_sharp3300.h"

#include <QString>

// "Condiment Table": the register's condiment tables, each up to 51 PLUs offered as
// condiments, the table that follows and a repeat count.
class tEcrPrgSharp3300CondTbl : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300CondTbl, tEcrPrgSharp3300)
public:
    static constexpr int kPlus = 51;
    // "PLU 01" ... "PLU 51".
    static QString PluField(int n);

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
