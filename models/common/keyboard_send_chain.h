#pragma once

#include <span>

class TClass;
class tEcrPrg;

// The keyboard send chain of the touch-screen families (3300, 3301): sending the keyboard sets
// the model's flag; while it is set the attribute table goes on with the combo meals, the combo
// meals with the department append, the departments with the PLU append, which ends it. A run
// of sends that ends anywhere else (a failed send, a program the machine lacks) ends it too, so
// a table of the chain sent later on its own names no successor.
namespace sharp {

// One program of a family's chain: its class and its step (0 the keyboard, then the attributes,
// the combo meals, the departments, the PLU append). The first class a family lists for a step
// is the one the step before names.
struct ChainLink
{
    const char* className;
    int step;
};

// The model side: the family's chain and its one flag, never stored.
class KeyboardSendChain
{
public:
    explicit KeyboardSendChain(std::span<const ChainLink> links) : m_links(links) {}
    virtual ~KeyboardSendChain() = default;

    bool SendChain() const { return m_sendChain; }
    void SetSendChain(bool value) { m_sendChain = value; }
    std::span<const ChainLink> ChainLinks() const { return m_links; }

private:
    std::span<const ChainLink> m_links;
    bool m_sendChain = false;
};

// What follows `prg` in the chain of the model that owns it: the keyboard sets the flag and names
// the attribute table; a middle step names the next while the flag is set; the last step clears
// the flag and names none. None for a program its model's chain does not list, and on a model
// without a chain.
const TClass* NextInSendChain(const tEcrPrg& prg);
// Ends the chain of the model that owns `prg` (a run of sends ended); nothing on another model.
void EndSendChain(const tEcrPrg& prg);

} // namespace sharp
