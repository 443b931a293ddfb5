#include "models/sharp3301/keyboard_tables.h"

#include "core/storage/stream_registry.h"
#include "models/sharp3301/send_chain.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3301Keyboard)
KV_DEFINE_OBJECT(tEcrPrgSharp3301AttributeTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp3301ComboMealTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp3301DirectKey)
KV_DEFINE_OBJECT(tEcrPrgSharp3301KeySizeTable)

namespace {

constexpr quint8 kSavedAndEdited = 14; // EcrPrgReceive, EcrPrgMaint, EcrPrgNotSendAll

const TClass* whileChained(const tEcrPrg& prg, const char* next)
{
    return sharp3301::InSendChain(prg) ? FindStreamableClass(QByteArray(next)) : nullptr;
}

} // namespace

// --- Keyboard --------------------------------------------------------------------------------------

tEcrPrgCapSet tEcrPrgSharp3301Keyboard::GetPrgCapSet() const
{
    return tEcrPrgCapSet::fromBits(kSavedAndEdited);
}

QString tEcrPrgSharp3301Keyboard::GetFormClass() const
{
    return QStringLiteral("TfrmEcrPrgSharp3301Keyboard");
}

const TClass* tEcrPrgSharp3301Keyboard::NextPrgClass()
{
    sharp3301::SetSendChain(*this, true);
    return FindStreamableClass("tEcrPrgSharp3301AttributeTbl");
}

void tEcrPrgSharp3301Keyboard::SendRunEnded()
{
    tEcrPrgSharp3300Keyboard::SendRunEnded();
    sharp3301::SetSendChain(*this, false);
}

// --- Attributes and combo meals ----------------------------------------------------------------------

const TClass* tEcrPrgSharp3301AttributeTbl::NextPrgClass()
{
    return whileChained(*this, "tEcrPrgSharp3301ComboMealTbl");
}

void tEcrPrgSharp3301AttributeTbl::SendRunEnded()
{
    tEcrPrgSharp3300AttributeTbl::SendRunEnded();
    sharp3301::SetSendChain(*this, false);
}

const TClass* tEcrPrgSharp3301ComboMealTbl::NextPrgClass()
{
    return whileChained(*this, "tEcrPrgSharp3301DeptAppend");
}

void tEcrPrgSharp3301ComboMealTbl::SendRunEnded()
{
    tEcrPrgSharp3300ComboMealTbl::SendRunEnded();
    sharp3301::SetSendChain(*this, false);
}

// --- Direct keys -----------------------------------------------------------------------------------

tEcrPrgCapSet tEcrPrgSharp3301DirectKey::GetPrgCapSet() const
{
    return tEcrPrgCapSet::fromBits(kSavedAndEdited);
}

const TClass* tEcrPrgSharp3301DirectKey::NextPrgClass()
{
    return nullptr;
}
