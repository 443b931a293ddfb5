/*
 * Registers five keyboard-related program classes and sets what two of them do differently from
 * their 3300 parents. The keyboard and the direct keys share one capability set; the other three
 * classes inherit their whole behaviour.
 */
#include "models/sharp3301/keyboard_tables.h"

KV_DEFINE_OBJECT(tEcrPrgSharp3301Keyboard)
KV_DEFINE_OBJECT(tEcrPrgSharp3301AttributeTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp3301ComboMealTbl)
KV_DEFINE_OBJECT(tEcrPrgSharp3301DirectKey)
KV_DEFINE_OBJECT(tEcrPrgSharp3301KeySizeTable)

namespace {

// A bit set: 14 is 2 + 4 + 8, one bit for each of the three capabilities.
constexpr quint8 kSavedAndEdited = 14; // EcrPrgReceive, EcrPrgMaint, EcrPrgNotSendAll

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

// --- Direct keys -----------------------------------------------------------------------------------

tEcrPrgCapSet tEcrPrgSharp3301DirectKey::GetPrgCapSet() const
{
    return tEcrPrgCapSet::fromBits(kSavedAndEdited);
}

const TClass* tEcrPrgSharp3301DirectKey::NextPrgClass()
{
    return nullptr;
}
