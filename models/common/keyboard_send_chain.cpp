/*
 * Decides which program follows one just sent, using the owning model's list of links and its
 * flag. Step 0 raises the flag, and the last step or EndSendChain lowers it.
 */
#include "models/common/keyboard_send_chain.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/storage/stream_registry.h"

#include <algorithm>

namespace {

sharp::KeyboardSendChain* chainOf(const tEcrPrg& prg)
{
    return dynamic_cast<sharp::KeyboardSendChain*>(prg.Owner());
}

} // namespace

namespace sharp {

const TClass* NextInSendChain(const tEcrPrg& prg)
{
    KeyboardSendChain* chain = chainOf(prg);
    if (chain == nullptr)
        return nullptr;
    const std::span<const ChainLink> links = chain->ChainLinks();
    // The class name must match a listed link exactly; an unlisted program leaves the flag as it
    // is.
    const auto link = std::find_if(links.begin(), links.end(),
                                   [&](const ChainLink& l) { return prg.ClassName() == l.className; });
    if (link == links.end())
        return nullptr;
    if (link->step == 0)
        chain->SetSendChain(true);
    const auto next = std::find_if(links.begin(), links.end(),
                                   [&](const ChainLink& l) { return l.step == link->step + 1; });
    // With steps 0 to 4 listed, the program at step 4 finds no step 5 and ends the chain.
    if (next == links.end()) {
        chain->SetSendChain(false);
        return nullptr;
    }
    return chain->SendChain() ? FindStreamableClass(QByteArray(next->className)) : nullptr;
}

void EndSendChain(const tEcrPrg& prg)
{
    if (KeyboardSendChain* chain = chainOf(prg))
        chain->SetSendChain(false);
}

} // namespace sharp
