#pragma once

#include "core/model/tecr_fnct.h"
#include "core/model/tecr_prg.h"
#include "models/common/record_layout.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "platform/db/table.h"

#include <QByteArray>
#include <QVariant>

#include <map>

// Drives one setting record of a Sharp table through its codec: a received record into a new row
// of the emptied table, and the current row back into a record.
namespace settingrecord {

inline db::Table& emptied(tEcrPrg& prg)
{
    db::Table& table = prg.OpenTable();
    while (table.first())
        table.deleteRecord();
    return table;
}

// The record decoded into the only row of the emptied table.
inline db::Table& receive(tEcrPrgSharp750& prg, const QByteArray& record)
{
    QByteArray block(tEcrFnct::kBlockBufferSize, '0');
    std::copy(record.begin(), record.end(), block.begin() + 10);
    db::Table& table = emptied(prg);
    table.append();
    int pos = 10;
    prg.BufToRec(table, block, pos, 0);
    table.post();
    return table;
}

// The current row encoded; from its fields alone when `fieldsOnly` (the kept record dropped).
inline QByteArray send(tEcrPrgSharp750& prg, db::Table& table, bool fieldsOnly = false)
{
    if (fieldsOnly) {
        table.edit();
        table.setValue(QString::fromLatin1(sharp::RecordLayout::kRegisterRecord), QVariant());
        table.post();
    }
    QByteArray block(tEcrFnct::kBlockBufferSize, '0');
    int pos = 8;
    prg.BufFromRec(block, table, pos, 0);
    return block.mid(8, prg.GetPrgRecSize());
}

// `bytes` register bytes, all 0 but those given (character position, value).
inline QByteArray record(int bytes, const std::map<int, int>& set)
{
    QByteArray text(bytes * 2, '0');
    for (const auto& [at, value] : set)
        text.replace(at, 2, QByteArray::number(value, 16).toUpper().rightJustified(2, '0'));
    return text;
}

} // namespace settingrecord
