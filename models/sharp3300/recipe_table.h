#pragma once

#include "models/sharp3300/tecr_prg_sharp3300.h"

// "Recipe Table": numbered recipes of up to 20 ingredients, each with a quantity. The register
// keeps quantities in hundred-thousandths; they travel as exact decimals, rounded half-even to
// five places. The 770 lists the class as it is; the 3301 derives its own.
class tEcrPrgSharp3300RecipeTbl : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300RecipeTbl, tEcrPrgSharp3300)
public:
    static constexpr int kQuantityPlaces = 5;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
