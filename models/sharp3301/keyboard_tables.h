#pragma once

#include "models/sharp3300/attribute_table.h"
#include "models/sharp3300/combo_meal_table.h"
#include "models/sharp3300/direct_key_table.h"
#include "models/sharp3300/key_size_table.h"
#include "models/sharp3300/keyboard_table.h"

// The 3301's keyboard tables: the keyboard, its key sizes and direct keys, and the tables that
// follow a keyboard send.
//
// The tables of the chain are the 3300's under the 3301's names; the 3301 model lists them as
// its keyboard send chain (sharp::KeyboardSendChain). The keyboard and the direct keys are saved
// and edited, never offered for sending.

class tEcrPrgSharp3301Keyboard : public tEcrPrgSharp3300Keyboard
{
    KV_OBJECT(tEcrPrgSharp3301Keyboard, tEcrPrgSharp3300Keyboard)
public:
    tEcrPrgCapSet GetPrgCapSet() const override; // receive, maintain, not in send-all
    QString GetFormClass() const override;       // "TfrmEcrPrgSharp3301Keyboard"
};

class tEcrPrgSharp3301AttributeTbl : public tEcrPrgSharp3300AttributeTbl
{
    KV_OBJECT(tEcrPrgSharp3301AttributeTbl, tEcrPrgSharp3300AttributeTbl)
};

class tEcrPrgSharp3301ComboMealTbl : public tEcrPrgSharp3300ComboMealTbl
{
    KV_OBJECT(tEcrPrgSharp3301ComboMealTbl, tEcrPrgSharp3300ComboMealTbl)
};

class tEcrPrgSharp3301DirectKey : public tEcrPrgSharp3300DirectKey
{
    KV_OBJECT(tEcrPrgSharp3301DirectKey, tEcrPrgSharp3300DirectKey)
public:
    bool SendAddsRows() const override { return false; } // sent whole, replacing the table
    tEcrPrgCapSet GetPrgCapSet() const override; // receive, maintain, not in send-all
    // None: the 3301 never sends its direct keys screen after screen.
    const TClass* NextPrgClass() override;
};

// The key sizes: the 3300's table under the 3301's own name.
class tEcrPrgSharp3301KeySizeTable : public tEcrPrgSharp3300KeySizeTable
{
    KV_OBJECT(tEcrPrgSharp3301KeySizeTable, tEcrPrgSharp3300KeySizeTable)
};
