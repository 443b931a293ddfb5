#pragma once

#include "models/common/data_blocks.h"
#include "models/common/func_key_map.h"
#include "models/common/func_key_stream.h"

#include <QByteArray>

namespace db {
class Table;
struct TableDef;
} // namespace db

namespace sharp {

// The table of every Sharp function-key file: "Key Number" and the key's record in "Options".
const db::TableDef& FuncKeyTableDef();

// A function-key table of a Sharp family: the family's program base (Base, a tEcrPrgSharp750
// or one of its descendants) with the transfer of the streamed key file. The model states the
// file (its keys, their record lengths, how it is cut into blocks) and its constants; the
// stream does the rest, the same for every family. The model class keeps Base as its parent
// in KV_OBJECT: this layer is no class of the object stream.
template <class Base>
class FuncKeyTable : public Base
{
public:
    explicit FuncKeyTable(const FuncKeyFile& file) : m_stream(file) {}

    const db::TableDef& tableDef() const override { return FuncKeyTableDef(); }

    // The header block, then the file in blocks; each block's head gives the byte offset of
    // its data in the file, its byte count and whether it is the last.
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override
    {
        if (m_stream.HeaderComesNext(this->isFirstBlockOfSend())) {
            BlkLen = this->WriteSendHeader(Buf);
            ++BlkNum;
            return;
        }
        BlkLen = 0;
        const int offsetChars = 4 + (m_stream.File().offsetTakesExtraHead ? this->ExtraHeadChars() : 0);
        BlkLen = m_stream.NextBlock(Buf, this->GetRecOffset(), offsetChars, this->Framing().conversionFailure, Table);
        if (BlkLen > 0)
            ++BlkNum;
    }
    // The header block as the base takes it; the data of every data block gathered, its record
    // characters behind the setting-file head. The rows are built once the whole file has come
    // (EndOfFileToTbl).
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override
    {
        if (!TakesDataBlock<Base>(*this, Table, Buf))
            return;
        const auto framing = this->Framing();
        const int head = this->ExtraHeadChars();
        m_stream.Take(this->BlkNum() - this->GetFirstBlkNum(), Buf, framing.receivedRecordStart + head,
                      this->BlkLen() - framing.receivedBlockExtra - head);
    }
    // The row of key RecIndex + 1: its record from Buf at Pos, zero bytes after it.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override
    {
        m_stream.WriteRow(Table, Buf, Pos, RecIndex);
    }
    // One row a key, each record of the file's new-record fill.
    void InitNewTable(db::Table& Table) override { m_stream.InitNewTable(Table); }
    void BeforeFileToTbl(db::Table& Table) override
    {
        m_stream.StartReceive();
        Base::BeforeFileToTbl(Table);
    }
    // The rows from the file received; a file cut short fails the receive, and the table keeps
    // the rows it had.
    void EndOfFileToTbl(db::Table& Table) override { m_stream.WriteRows(Table); }

private:
    FuncKeyStream m_stream;
};

// A family's function keys on the key stream (3300, 3301, 770): the runs of its records, the
// characters of its file and the dialogs of its editor, declared once by the family.
struct KeyStreamKeys
{
    std::span<const FuncKeyRun> runs;
    int keys;
    int fileChars;
    FuncKeyMap map;
};

// The function-key table of such a family: Keys declares it, Base is the family's program base.
template <class Base, const KeyStreamKeys& Keys>
class KeyStreamFuncKeyTable : public FuncKeyTable<Base>
{
public:
    KeyStreamFuncKeyTable() : FuncKeyTable<Base>(File()) {}

    static const FuncKeyFile& File()
    {
        static const FuncKeyFile kFile = KeyStreamFile(Keys.runs, Keys.keys, Keys.fileChars);
        return kFile;
    }
    // The characters of a key's record; 0 for a number outside the file.
    static int RecordLength(int keyNumber) { return File().RecordLength(keyNumber); }
};

} // namespace sharp
