/*
 * Answers what a family's editor needs to know about a key number: the lookup finds the key's
 * kind, and dialog and title are read from that, so a key without a kind has neither.
 */
#include "models/common/func_key_map.h"

#include "models/common/func_key_editor.h"

namespace sharp {

FuncKeyFile KeyStreamFile(std::span<const FuncKeyRun> runs, int keys, int fileChars)
{
    return {.runs = runs,
            .keys = keys,
            .fileChars = fileChars,
            .blockChars = kKeyStreamBlockChars,
            .countChars = 4,
            .fixedShares = true,
            .wholeTableOnly = true,
            .newRecordFill = '0'};
}

const FuncKeyKind* FuncKeyMap::KindOf(int keyNumber) const
{
    // A family's own kinds are searched first, so naming a key here overrides the base's kind for
    // it.
    for (const FuncKeyKind& kind : m_kinds)
        if (keyNumber >= kind.first && keyNumber <= kind.last)
            return &kind;
    return m_base == nullptr ? nullptr : m_base->KindOf(keyNumber);
}

QString FuncKeyMap::DialogOf(int keyNumber) const
{
    const FuncKeyKind* kind = KindOf(keyNumber);
    return kind == nullptr ? QString() : QString::fromLatin1(kind->dialog);
}

QString FuncKeyMap::TitleOf(int keyNumber) const
{
    const FuncKeyKind* kind = KindOf(keyNumber);
    if (kind == nullptr)
        return {};
    const QString title = QString::fromLatin1(kind->title);
    // With first 11 and number 1, key 13 is titled with 3.
    return kind->first == kind->last ? title : title.arg(keyNumber - kind->first + kind->number);
}

} // namespace sharp
