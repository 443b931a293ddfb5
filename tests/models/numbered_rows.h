#pragma once

#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "platform/db/table.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

// The rows of a numbered test program (framingtest::Numbered) put in, sent and read back.
namespace framingtest {

// Fills the table with `rows` rows numbered from 1, and nothing else.
inline void fillNumberedRows(tEcrPrg& prg, int rows)
{
    db::Table& table = prg.OpenTable();
    while (table.first())
        table.deleteRecord();
    for (int n = 1; n <= rows; ++n) {
        table.append();
        table.setValue(QStringLiteral("Number"), n);
        table.post();
    }
    prg.CloseTable();
}

// Fills the table with `rows` numbered rows and sends it to `workFile`; the blocks as the work
// file holds them, none when the send failed (a failure the test did not ask to see through
// `result` fails the test).
inline std::vector<QByteArray> sendNumberedRows(tEcrPrg& prg, int rows, const QString& workFile,
                                                TransferResult* result = nullptr)
{
    fillNumberedRows(prg, rows);
    const TransferResult sent = prg.FileFromTbl(workFile, true);
    if (result != nullptr)
        *result = sent;
    else
        EXPECT_TRUE(sent.ok) << sent.error.toStdString();
    return sent.ok ? workfile::read(workFile) : std::vector<QByteArray>{};
}

// The numbers of the table's rows, in its order.
inline std::vector<int> numbersIn(tEcrPrg& prg)
{
    std::vector<int> numbers;
    db::Table& table = prg.OpenTable();
    for (bool more = table.first(); more; more = table.next())
        numbers.push_back(table.value(QStringLiteral("Number")).toInt());
    prg.CloseTable();
    return numbers;
}

} // namespace framingtest
