#pragma once

#include <QString>
#include <QtGlobal>

// The markdown keys of a department markdown report: each key's departments come in two data
// blocks, and the key is named after the register's item markdown it stands for.
namespace sharp {

// The markdown key a data block belongs to: blocks 1 and 2 are key 1, 3 and 4 key 2...
qint32 MarkdownId(qint32 blockNumber);
// "Item (-) 1" .. "Item (-) 9" for keys 1 to 9, "Item % 1" .. "Item % 9" for 10 to 18; empty
// for any other. A register with fewer keys of each kind (the 600's five) numbers its percent
// keys on from its last amount key.
QString MarkdownDesc(qint32 markdownId, qint32 keysOfEachKind = 9);

} // namespace sharp
