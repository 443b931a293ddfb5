/*
 * Reads and sets the send chain flag on the 3301 that owns a program; the cast filters out owners
 * of another class.
 */
#include "models/sharp3301/send_chain.h"

#include "core/model/tecr_prg.h"
#include "models/sharp3301/tecr_sharp3301.h"

bool sharp3301::InSendChain(const tEcrPrg& prg)
{
    const auto* model = objectCast<tEcrSharp3301>(prg.Owner());
    return model != nullptr && model->SendChain();
}

void sharp3301::SetSendChain(const tEcrPrg& prg, bool running)
{
    if (auto* model = objectCast<tEcrSharp3301>(prg.Owner()))
        model->SetSendChain(running);
}
