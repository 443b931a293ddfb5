#include "models/common/func_key_map.h"

#include "models/sharp750/func_key_editor.h"

namespace sharp {

sharp750::FuncKeyFile KeyStreamFile(std::span<const sharp750::FuncKeyRun> runs, int keys, int fileChars)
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
    for (const FuncKeyKind& kind : m_kinds)
        if (keyNumber >= kind.first && keyNumber <= kind.last)
            return &kind;
    return nullptr;
}

QString FuncKeyMap::DialogOf(int keyNumber) const
{
    const FuncKeyKind* kind = KindOf(keyNumber);
    return kind == nullptr ? QString() : QString::fromLatin1(kind->dialog);
}

QString FuncKeyMap::TitleOf(int keyNumber) const
{
    const FuncKeyKind* kind = KindOf(keyNumber);
    if (kind == nullptr || kind->title == nullptr)
        return {};
    const QString title = QString::fromLatin1(kind->title);
    return kind->first == kind->last ? title : title.arg(keyNumber - kind->first + kind->number);
}

std::vector<sharp750::FuncKeyTitle> FuncKeyMap::Titles(int keys, QString (*title)(int)) const
{
    std::vector<sharp750::FuncKeyTitle> titles;
    for (int n = 1; n <= keys; ++n)
        if (KindOf(n) != nullptr)
            titles.push_back({n, title(n)});
    return titles;
}

} // namespace sharp
