#pragma once

#include "models/sharp750/recipe_tables.h"
#include "models/sharp770/tecr_prg_sharp770.h"

// "Combo Meal Table" of the 770: per combo meal its title and kitchen-printer text, up to nine
// PLUs with their combo prices, three kitchen printers, a priority group and the condiment table
// that follows it. The header of a send carries the width of field 20. Registered so that stored
// machines listing it read back; a new machine does not list it. The kitchen-printer text is
// edited at the register's twelve characters.
class tEcrPrgSharp770ComboMealTbl : public tEcrPrgSharp770
{
    KV_OBJECT(tEcrPrgSharp770ComboMealTbl, tEcrPrgSharp770)
public:
    static constexpr int kPlus = 9;

    bool HdrIncludesField20() const override { return true; }

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Ingredient" of the 770: the 750's ingredient records, sized from the register's allocation
// widths the same way for a receive and a send (a 50-character record's own characters come
// back as received), framed as every 770 table is.
class tEcrPrgSharp770Ingrdnt : public tEcrPrgSharp750Ingrdnt
{
    KV_OBJECT(tEcrPrgSharp770Ingrdnt, tEcrPrgSharp750Ingrdnt)
public:
    sharp::FramingPolicy Framing() const override; // tEcrPrgSharp770's
};
