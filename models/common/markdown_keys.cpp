/*
 * Maps data blocks to markdown keys and keys to their labels.
 */
#include "models/common/markdown_keys.h"

namespace sharp {

qint32 MarkdownId(qint32 blockNumber)
{
    // Halves and rounds up: block 3 gives 1 + 1 = 2, block 4 gives 2 + 0 = 2.
    return blockNumber / 2 + blockNumber % 2;
}

QString MarkdownDesc(qint32 markdownId, qint32 keysOfEachKind)
{
    if (markdownId >= 1 && markdownId <= keysOfEachKind)
        return QStringLiteral("Item (-) %1").arg(markdownId);
    if (markdownId > keysOfEachKind && markdownId <= 2 * keysOfEachKind)
        return QStringLiteral("Item % %1").arg(markdownId - keysOfEachKind);
    return {};
}

} // namespace sharp
