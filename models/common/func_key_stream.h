#pragma once

#include "models/common/row_file.h"

#include <QByteArray>
#include <QString>

#include <span>

namespace db {
class Table;
}

namespace sharp {

// The characters of "Options" in the table of every Sharp function-key file but the 600's.
inline constexpr int kFuncKeyOptionsChars = 136;

// The keys of one kind in a function-key file and the characters of each key's record. A
// record that runs on into the row's lists (FuncKeyFile::lists) keeps only its first
// `optionsChars` characters in "Options"; 0 keeps the whole record there.
struct FuncKeyRun
{
    int first;
    int last;
    int length;
    int optionsChars = 0;
};

// A field of the function-key row that carries the rest of a long record, whole (the 600's PLU
// lists "PLU1" and "PLU2" of its percent and discount keys).
struct FuncKeyList
{
    const char* field;
    int chars;
};

// How a model lays out its function-key file and cuts it into blocks. The file is the records
// of keys 1 to `keys` one after the other; the table keeps one row a key with the record as
// hex text in "Options".
struct FuncKeyFile
{
    std::span<const FuncKeyRun> runs;
    int keys = 0;
    int fileChars = 0;
    // Record characters one data block carries.
    int blockChars = 0;
    // The byte count in the head of a send block: countChars hex digits between the byte
    // offset of the block's data and the last-block mark (two).
    int countChars = 2;
    // The byte offset before it is 4 hex digits, or (the 750's) 4 plus the model's extra head
    // characters of a setting file.
    bool offsetTakesExtraHead = false;
    // A received data block must bring its whole share of the file (blockChars, the rest in
    // the last); otherwise a block gives what its length says.
    bool fixedShares = false;
    // A send refuses a table that is not one row for each key 1 to `keys`: the register's file
    // has no place for another row, and a missing one would shift every later key.
    bool wholeTableOnly = false;
    // What a new table's records are made of: the digit "0", as the register's cleared file,
    // or (the 750's) zero bytes, which a send turns into "0".
    char newRecordFill = '\0';
    // A new table holds no keys: only the register knows their records, and nothing is sent
    // that it never gave (the 450, 410 and 420).
    bool newTableEmpty = false;
    // Characters the register delivers: the file and a tail the PC does not read (the 600's
    // 30). 0: the file alone.
    int receivedChars = 0;
    // The characters of "Options", and what pads a shorter record in it on a receive.
    int optionsChars = kFuncKeyOptionsChars;
    char optionsPad = '\0';
    // Where a record of a run with optionsChars goes on after "Options", in order.
    std::span<const FuncKeyList> lists = {};

    // The characters of a key's record; 0 for a number outside the file.
    int RecordLength(int keyNumber) const;
    // The run of a key; nullptr for a number outside the file.
    const FuncKeyRun* RunOf(int keyNumber) const;
};

// The moving parts of one function-key table's transfer, on the unit stream (row_file.h): a
// key's unit is its record, as long as its run says; the key file keeps the blocks' heads of its
// own family and the records' place in "Options" and the lists.
class FuncKeyStream
{
public:
    static constexpr int kOptionsChars = kFuncKeyOptionsChars;

    explicit FuncKeyStream(const FuncKeyFile& file);

    const FuncKeyFile& File() const { return m_file; }

    // A send is the program's header block first, then the data blocks. True when the header
    // block comes next (always at the first block of a send); the program writes it.
    bool HeaderComesNext(bool firstOfSend);
    // The next data block of the send, its head at headAt: the byte offset of its data in the
    // file as offsetChars hex digits, the byte count, the last-block mark; then up to blockChars
    // record characters. 0 at the end. A failure to fill a block ends the send with `failure`
    // (the framing's conversion failure text) before the reason, and nothing of the table goes
    // out.
    int NextBlock(QByteArray& Buf, int headAt, int offsetChars, const QString& failure, db::Table& Table);

    // --- Receive ---------------------------------------------------------------------------------
    void StartReceive() { m_units.StartReceive(); }
    // The record characters of data block `index` (0 for the first): `chars` of them from Buf
    // at Pos. ERecMismatch when a block falls short of its share of the file.
    void Take(int index, const QByteArray& Buf, int Pos, int chars);
    // One row a key from the file received; ERecMismatch, and no row written, when the file
    // is cut short.
    void WriteRows(db::Table& Table);
    // The row of key RecIndex + 1: its record from Buf at Pos, "Options" padded after it; the
    // lists hold the rest of a long record, zero bytes for any other.
    void WriteRow(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) const;
    // One row a key, each holding a record of newRecordFill; none when newTableEmpty.
    void InitNewTable(db::Table& Table) const;

private:
    // Puts the file to send together from the table's rows, key by key; EFieldLayout when the
    // file refuses the table (FuncKeyFile::wholeTableOnly).
    void startSend(db::Table& Table);
    void checkWholeTable(db::Table& Table) const;
    // The record of key `keyNumber` as the current row holds it.
    QByteArray recordOf(const db::Table& Table, int keyNumber) const;

    enum class SendPhase { Header, FirstRows, Rows };

    const FuncKeyFile& m_file;
    RowFile m_unitFile;
    RowFileStream m_units;
    SendPhase m_sendPhase = SendPhase::Header;
};

} // namespace sharp
