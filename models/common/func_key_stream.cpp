/*
 * Turns the rows of a function-key table into the register's file and back. On a send the header
 * turn comes first; the first data block then gathers the records from the table, and later blocks
 * are cut from that. On a receive the blocks are collected by index, and rows are written from the
 * gathered file afterwards. The layout in FuncKeyFile drives both directions, so recordOf and
 * WriteRow must split a record between "Options" and the lists in the same way.
 */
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

FuncKeyStream::FuncKeyStream(const FuncKeyFile& file)
    : m_file(file),
      m_unitFile{.blockChars = file.blockChars,
                 .rows = "keys",
                 .fileChars = file.receivedChars > 0 ? file.receivedChars : file.fileChars,
                 .fixedShares = file.fixedShares,
                 .file = "the function keys"},
      m_units(m_unitFile, [&file](int keyNumber) { return file.RecordLength(keyNumber); })
{
}

bool FuncKeyStream::HeaderComesNext(bool firstOfSend)
{
    // The first block resets the phase, so a send broken off midway does not leave the next one
    // without its header.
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
        // The table is read once for each send, at the first data block.
        if (m_sendPhase == SendPhase::FirstRows) {
            m_sendPhase = SendPhase::Rows;
            startSend(Table);
        }
        qint64 byteOffset = 0;
        int bytes = 0;
        bool last = false;
        // The data goes in behind the space for the head, as offset, count and last mark are known
        // only after it is cut. With four digits each for offset and count the head takes 10
        // characters, so a block of 990 ends at headAt + 1000.
        const int chars = m_units.NextChars(Buf, headAt + offsetChars + m_file.countChars + 2, byteOffset, bytes, last);
        if (chars == 0)
            return 0;
        inField(QStringLiteral("Byte Offset"), [&] { BinNumToBuf(Buf, headAt, offsetChars, byteOffset); });
        BinNumToBuf(Buf, headAt + offsetChars, m_file.countChars, bytes);
        BinNumToBuf(Buf, headAt + offsetChars + m_file.countChars, 2, last ? 1 : 0);
        return headAt + offsetChars + m_file.countChars + 2 + chars;
    } catch (const std::exception& e) {
        // Without a failure text the original exception passes on with its own type; otherwise its
        // message is wrapped in an EFieldLayout.
        if (failure.isEmpty())
            throw;
        throw EFieldLayout(failure + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

// --- Send ------------------------------------------------------------------------------------------

void FuncKeyStream::startSend(db::Table& Table)
{
    if (m_file.wholeTableOnly)
        checkWholeTable(Table);
    // The rows give the keys in their order; the file ends with its last key, so rows past it
    // have no place in it. A short record goes out as "0" digits, as a cleared one does.
    int keyNumber = 0;
    m_units.StartSend(
        Table,
        [this, &keyNumber](db::Table& table) {
            // Keys are counted by row position, not read from "Key Number". A row past the last
            // key has length 0 and adds nothing.
            const int length = m_file.RecordLength(++keyNumber);
            QByteArray record = recordOf(table, keyNumber).left(length).leftJustified(length, '\0');
            // Zero bytes inside the record are changed as well as the padding: "12" in a record of
            // four characters goes out as "1200".
            record.replace('\0', '0');
            return record;
        },
        QString());
}

void FuncKeyStream::checkWholeTable(db::Table& Table) const
{
    int expected = 1;
    for (bool more = Table.first(); more; more = Table.next()) {
        if (Table.value(kFuncKeyNumber).toInt() != expected)
            break;
        ++expected;
    }
    // The walk alone would miss some surplus rows: with three keys, rows 1, 2, 3, 3 stop it at
    // expected 4, which looks complete, and only the row count refuses them.
    if (expected != m_file.keys + 1 || Table.recordCount() != m_file.keys)
        throw EFieldLayout(QStringLiteral("The function key table must hold one row for each key from 1 to %1")
                               .arg(m_file.keys));
}

QByteArray FuncKeyStream::recordOf(const db::Table& Table, int keyNumber) const
{
    QByteArray record = Table.value(kFuncKeyOptions).toByteArray();
    const FuncKeyRun* run = m_file.RunOf(keyNumber);
    if (run == nullptr || run->optionsChars == 0)
        return record;
    // Each part is cut or padded to its fixed width, so a short field cannot shift the list that
    // follows it.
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
    m_units.Take(index, Buf, Pos, chars);
}

void FuncKeyStream::WriteRows(db::Table& Table)
{
    int index = 0;
    m_units.WriteRows(Table, [this, &index](db::Table& table, const QByteArray& unit) {
        // Each unit holds one record, so reading starts at 0 every time and only the index moves
        // on to the next key.
        int pos = 0;
        WriteRow(table, unit, pos, index++);
    });
}

// The caller must have the row open for writing and post it afterwards, as InitNewTable does. Pos
// moves on by the whole record, even where "Options" is too short to hold it; a key outside the
// file takes no characters and gets padding only.
void FuncKeyStream::WriteRow(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) const
{
    const int key = RecIndex + 1;
    QByteArray options(m_file.optionsChars, m_file.optionsPad);
    const FuncKeyRun* run = m_file.RunOf(key);
    const int length = run == nullptr ? 0 : run->length;
    const int inOptions = run == nullptr || run->optionsChars == 0 ? length : run->optionsChars;
    // The span must be checked before the copy, which has no bounds check of its own.
    CheckSpan(Buf, Pos, length);
    std::copy(Buf.begin() + Pos, Buf.begin() + Pos + std::min(inOptions, int(options.size())),
              options.begin());
    Table.setValue(kFuncKeyNumber, key);
    Table.setValue(kFuncKeyOptions, options);
    int at = Pos + inOptions;
    for (const FuncKeyList& list : m_file.lists) {
        // With length 240, optionsChars 40 and two lists of 100, the lists are read at Pos + 40
        // and Pos + 140. A record that ends in "Options" fills them with zero bytes.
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
    if (m_file.newTableEmpty)
        return;
    // The blank file is read through WriteRow like a received one, so the record lengths together
    // must not exceed fileChars. The fill covers the record only; the rest of "Options" gets
    // optionsPad.
    const QByteArray blank(m_file.fileChars, m_file.newRecordFill);
    int pos = 0;
    for (int index = 0; index < m_file.keys; ++index) {
        Table.append();
        WriteRow(Table, blank, pos, index);
        Table.post();
    }
}

} // namespace sharp
