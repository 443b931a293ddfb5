#pragma once

#include "models/common/row_file.h"
#include "models/sharp750/tecr_prg_sharp750.h"

// The base of every 550 programming table but the shared "File Allocations". A table states its
// constants and record as every Sharp table of this generation does (the 750 base's declarative
// layout); this base frames its transfer with the 550 policy: a 56-character header stating 16
// field widths (from the table's allocation row below the setting files, all 0 for a setting
// file), data blocks of up to 242 record characters behind an 8-character head ("0000", the
// record count and the last-block mark; for a setting file a 4-character byte offset, a
// 2-character byte count and the mark), received blocks 13 characters longer than their records
// from character 10 on. A table without rows is not sent: the register would be sent a header
// that empties its file.
class tEcrPrgSharp550 : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp550, tEcrPrgSharp750)
public:
    static constexpr int kBlockChars = 242;
    static constexpr int kHeaderChars = 56;
    static constexpr int kAllocWidths = 16;
    // A setting file's block states its byte count in 2 characters.
    static constexpr int kSettingCountChars = 2;

    sharp::FramingPolicy Framing() const override; // Policy()
    qint32 BlockChars() const override; // 242
    // Refuses an empty table ("The table is empty; nothing to send") unless SendsEmptyTable.
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    // A new table is empty: nothing goes to the register that it never gave or the user never
    // made, and a send of the table is refused until then.
    void InitNewTable(db::Table& Table) override;

    // True while a send builds its blocks, false while a receive stores them: the tables whose
    // record differs between the two read it.
    bool Sending() const { return m_sending; }

    static sharp::FramingPolicy Policy();

    // Whether the send of a table without rows goes all the same (its header alone): false here.
    virtual bool SendsEmptyTable() const;
    // Refuses the send of an empty table unless SendsEmptyTable: "The table is empty; nothing to
    // send".
    void RefuseEmptySend(db::Table& Table) const;

protected:
    // A logical Special field of two characters is a flag as the 550 keeps its switches: "01"
    // true; "00", or any other digits, false.
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                       db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    bool m_sending = false;
};

// A 550 table on the unit stream (a file of units, one a row, cut into blocks of 242
// characters): an empty table is refused as the 550 base refuses it. The class keeps
// tEcrPrgSharp550 as its KV_OBJECT parent.
class tEcrPrgSharp550RowFile : public sharp::RowFileTable<tEcrPrgSharp550>
{
public:
    using RowFileTable::RowFileTable;

    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
};
