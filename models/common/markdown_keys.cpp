#include "models/common/markdown_keys.h"

namespace sharp {

qint32 MarkdownId(qint32 blockNumber)
{
    return blockNumber / 2 + blockNumber % 2;
}

QString MarkdownDesc(qint32 markdownId)
{
    if (markdownId >= 1 && markdownId <= 9)
        return QStringLiteral("Item (-) %1").arg(markdownId);
    if (markdownId >= 10 && markdownId <= 18)
        return QStringLiteral("Item % %1").arg(markdownId - 9);
    return {};
}

} // namespace sharp
