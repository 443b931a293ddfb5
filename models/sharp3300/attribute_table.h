#pragma once

#include "models/sharp3300/tecr_prg_sharp3300.h"

// "SKSN Attribute Table": for each key entry of the register's attribute file, its key
// attribute and a 17-character text. The register keeps the file as one stream of 36-character
// entries (18 bytes each), entry n at byte 18 x n; the table holds one row an entry, "Number"
// the entry's place from 0.
//
// A send writes every entry from 0 to the highest "Number", a number without a row as a zero
// entry, in blocks of at most 255 bytes so that the head's byte count holds the block: the
// byte offset (four characters), "01", the byte count and the last-block mark. A receive reads
// the stream across its blocks; a trailing part of an entry makes no row.
//
// The second program of a keyboard send: while the owner's send chain is set, the combo meals
// follow.
class tEcrPrgSharp3300AttributeTbl : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300AttributeTbl, tEcrPrgSharp3300)
public:
    static constexpr int kEntryChars = 36;
    static constexpr int kTextChars = 17;
    // Characters of a send block: 255 bytes, what the head's byte count can state.
    static constexpr int kBlockChars = 510;
    // The last entry whose bytes the head's four-character byte offset reaches (18 x 3639 + 17
    // is below 65536); a higher "Number" is refused before anything is sent.
    static constexpr qint64 kHighestNumber = 3639;

    const db::TableDef& tableDef() const override;
    // The next table of the owner's keyboard send chain (sharp::NextInSendChain).
    const TClass* NextPrgClass() override;

    // One row with every field empty.
    void InitNewTable(db::Table& Table) override;
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    // The entry of the current row.
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    // One complete entry into the current (new) row, "Number" the entries read before it.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    const sharp::ProgramSpec& Spec() const override;

private:
    QByteArray m_stream;     // the entries of a send, or the characters of a receive
    qint64 m_streamSent = 0; // characters of m_stream in the blocks built so far
    qint64 m_entries = 0;    // entries read in this receive
};
