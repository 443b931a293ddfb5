#include "models/common/func_key_stream.h"

#include "models/common/func_key_table_base.h"

#include "core/model/sharp/hex_text.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_fnct.h"
#include "platform/db/table.h"

#include <algorithm>
#include <utility>

namespace sharp {

namespace {

const QString kFuncKeyNumber = QStringLiteral("Key Number");
const QString kFuncKeyOptions = QStringLiteral("Options");

} // namespace

const db::TableDef& FuncKeyTableDef()
{
    static constexpr FieldSpec kFields[] = {
        {"Key Number", db::FieldKind::Short},
        {"Options", db::FieldKind::Bytes, FuncKeyStream::kOptionsChars},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Key Number", true, true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

int FuncKeyFile::RecordLength(int keyNumber) const
{
    const FuncKeyRun* run = RunOf(keyNumber);
    return run == nullptr ? 0 : run->length;
}

const FuncKeyRun* FuncKeyFile::RunOf(int keyNumber) const
{
    for (const FuncKeyRun& run : runs)
        if (keyNumber >= run.first && keyNumber <= run.last)
            return &run;
    return nullptr;
}

// --- The program's transfer --------------------------------------------------------------------------

bool FuncKeyStream::HeaderComesNext(bool firstOfSend)
{
    if (firstOfSend)
        m_sendPhase = SendPhase::Header;
    if (m_sendPhase != SendPhase::Header)
        return false;
    m_sendPhase = SendPhase::FirstRows;
    return true;
}

int FuncKeyStream::NextBlock(QByteArray& Buf, int headAt, int offsetChars, const QString& failure, db::Table& Table)
{
    try {
        if (m_sendPhase == SendPhase::FirstRows) {
            m_sendPhase = SendPhase::Rows;
            StartSend(Table);
        }
        return m_rowsLeft ? FillBlock(Buf, headAt, offsetChars, Table) : 0;
    } catch (const std::exception& e) {
        m_rowsLeft = false;
        if (failure.isEmpty())
            throw;
        throw EFieldLayout(failure + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

// --- Send ------------------------------------------------------------------------------------------

void FuncKeyStream::StartSend(db::Table& Table)
{
    if (m_file.wholeTableOnly)
        checkWholeTable(Table);
    // Every send counts its offsets from the start of the file, whichever sends came before.
    m_rowsLeft = Table.first();
    m_charInKey = 0;
    m_keyNo = 1;
    m_sentChars = 0;
}

void FuncKeyStream::checkWholeTable(db::Table& Table) const
{
    int expected = 1;
    for (bool more = Table.first(); more; more = Table.next()) {
        if (Table.value(kFuncKeyNumber).toInt() != expected)
            break;
        ++expected;
    }
    if (expected != m_file.keys + 1 || Table.recordCount() != m_file.keys)
        throw EFieldLayout(QStringLiteral("The function key table must hold one row for each key from 1 to %1")
                               .arg(m_file.keys));
}

int FuncKeyStream::FillBlock(QByteArray& Buf, int headAt, int offsetChars, db::Table& Table)
{
    const int start = headAt + offsetChars + m_file.countChars + 2;
    int pos = start;
    while (m_rowsLeft && pos - start < m_file.blockChars)
        CopyNextChar(Buf, Table, pos);
    const int chars = pos - start;
    inField(QStringLiteral("Byte Offset"),
            [&] { BinNumToBuf(Buf, headAt, offsetChars, m_sentChars / 2); });
    BinNumToBuf(Buf, headAt + offsetChars, m_file.countChars, chars / 2);
    BinNumToBuf(Buf, headAt + offsetChars + m_file.countChars, 2, m_rowsLeft ? 0 : 1);
    m_sentChars += chars;
    return pos;
}

void FuncKeyStream::CopyNextChar(QByteArray& Buf, db::Table& Table, int& Pos)
{
    if (m_charInKey == 0)
        m_rowRecord = recordOf(Table, m_keyNo);
    CheckSpan(Buf, Pos, 1);
    const char c = m_charInKey < m_rowRecord.size() ? m_rowRecord.at(m_charInKey) : '\0';
    Buf[Pos] = c == '\0' ? '0' : c;
    ++Pos;
    ++m_charInKey;
    if (m_charInKey >= m_file.RecordLength(m_keyNo)) {
        // The file ends with its last key; rows past it have no place in it.
        m_rowsLeft = m_keyNo < m_file.keys && Table.next();
        m_charInKey = 0;
        ++m_keyNo;
    }
}

QByteArray FuncKeyStream::recordOf(const db::Table& Table, int keyNumber) const
{
    QByteArray record = Table.value(kFuncKeyOptions).toByteArray();
    const FuncKeyRun* run = m_file.RunOf(keyNumber);
    if (run == nullptr || run->optionsChars == 0)
        return record;
    // A short field goes out as "0" digits, as a cleared one does.
    record = record.left(run->optionsChars).leftJustified(run->optionsChars, '\0');
    for (const FuncKeyList& list : m_file.lists)
        record += Table.value(QString::fromLatin1(list.field))
                      .toByteArray()
                      .left(list.chars)
                      .leftJustified(list.chars, '\0');
    return record;
}

// --- Receive ---------------------------------------------------------------------------------------

void FuncKeyStream::Take(int index, const QByteArray& Buf, int Pos, int chars)
{
    m_received.Take(index, Buf, Pos, chars);
}

void FuncKeyStream::WriteRows(db::Table& Table)
{
    const QByteArray file = m_received.TakeWhole();
    int pos = 0;
    for (int index = 0; index < m_file.keys; ++index) {
        Table.append();
        WriteRow(Table, file, pos, index);
        Table.post();
    }
}

void FuncKeyStream::WriteRow(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) const
{
    const int key = RecIndex + 1;
    QByteArray options(m_file.optionsChars, m_file.optionsPad);
    const FuncKeyRun* run = m_file.RunOf(key);
    const int length = run == nullptr ? 0 : run->length;
    const int inOptions = run == nullptr || run->optionsChars == 0 ? length : run->optionsChars;
    CheckSpan(Buf, Pos, length);
    std::copy(Buf.begin() + Pos, Buf.begin() + Pos + std::min(inOptions, int(options.size())),
              options.begin());
    Table.setValue(kFuncKeyNumber, key);
    Table.setValue(kFuncKeyOptions, options);
    int at = Pos + inOptions;
    for (const FuncKeyList& list : m_file.lists) {
        const bool runsOn = inOptions < length;
        Table.setValue(QString::fromLatin1(list.field),
                       runsOn ? Buf.mid(at, list.chars) : QByteArray(list.chars, '\0'));
        if (runsOn)
            at += list.chars;
    }
    Pos += length;
}

void FuncKeyStream::InitNewTable(db::Table& Table) const
{
    const QByteArray blank(m_file.fileChars, m_file.newRecordFill);
    int pos = 0;
    for (int index = 0; index < m_file.keys; ++index) {
        Table.append();
        WriteRow(Table, blank, pos, index);
        Table.post();
    }
}

} // namespace sharp
