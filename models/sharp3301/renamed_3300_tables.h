#pragma once

#include "models/sharp3300/auto_key_table.h"
#include "models/sharp3300/cond_table.h"
#include "models/sharp3300/glu_table.h"
#include "models/sharp3300/plu_menu_table.h"
#include "models/sharp3300/recipe_table.h"

// The 3300 tables a 3301 lists unchanged, each under a 3301 class name and so in a table of its
// own: a 3301's rows never mix with those of a 3300 in the same program set.

class tEcrPrgSharp3301AutoKey : public tEcrPrgSharp3300AutoKey
{
    KV_OBJECT(tEcrPrgSharp3301AutoKey, tEcrPrgSharp3300AutoKey)
};

class tEcrPrgSharp3301CondTbl : public tEcrPrgSharp3300CondTbl
{
    KV_OBJECT(tEcrPrgSharp3301CondTbl, tEcrPrgSharp3300CondTbl)
};

class tEcrPrgSharp3301GLUCode : public tEcrPrgSharp3300GLUCode
{
    KV_OBJECT(tEcrPrgSharp3301GLUCode, tEcrPrgSharp3300GLUCode)
};

class tEcrPrgSharp3301PLUMenu : public tEcrPrgSharp3300PLUMenu
{
    KV_OBJECT(tEcrPrgSharp3301PLUMenu, tEcrPrgSharp3300PLUMenu)
};

class tEcrPrgSharp3301RecipeTbl : public tEcrPrgSharp3300RecipeTbl
{
    KV_OBJECT(tEcrPrgSharp3301RecipeTbl, tEcrPrgSharp3300RecipeTbl)
};
