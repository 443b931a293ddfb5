#pragma once

#include "models/common/data_blocks.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace db {
class Table;
}
class tEcrPrgSharp;
namespace sharp {
struct FramingPolicy;
}

// The setting files whose register record is one character and whose table keeps a row of a
// fixed number of those characters (the 450's auto keys, 100 a row, and graphic logos, 96 a dot
// line). The register's file is the rows' texts one after another, rows in the order of their
// numbers. A send refuses a table whose rows are not numbered 1, 2, 3 ... without a gap: a missing
// row would shift every later one in the file. A receive gathers the whole file first and then
// writes one row for each whole text; the characters of an incomplete last row are dropped.
namespace sharp {

struct RowFile
{
    int rowChars = 0;
    // Record characters a send block carries.
    int blockChars = 0;
    // The row's number, from 1.
    const char* numberField = "";
    // What the rows are, for the refusal: "auto keys", "logo lines".
    const char* rows = "";
};

// The moving parts of one such transfer: the file of the send under way and the characters
// a receive has gathered.
class RowFileStream
{
public:
    explicit RowFileStream(const RowFile& file) : m_file(file) {}

    const RowFile& File() const { return m_file; }

    // --- Send ------------------------------------------------------------------------------------
    using RowText = std::function<QByteArray(db::Table&)>;
    using StoreRow = std::function<void(db::Table&, const QByteArray&)>;

    // Takes the table's rows, in number order, as the file to send: `rowText` gives the current
    // row's text. EFieldLayout when a row is missing or out of place; the text's own refusal
    // (a value its characters cannot hold) passes through. Either way `failure` (the framing's
    // conversion failure text) goes before the reason, and nothing of the table is sent.
    void StartSend(db::Table& Table, const RowText& rowText, const QString& failure);
    // The next data block of the file into Buf, its head written by the family's framing;
    // answers the block's length, 0 when the file is all sent.
    int NextBlock(tEcrPrgSharp& prg, const FramingPolicy& policy, QByteArray& Buf, int start);

    // --- Receive ---------------------------------------------------------------------------------
    void StartReceive() { m_received.clear(); }
    // `chars` record characters of a data block, from Buf at Pos.
    void Take(const QByteArray& Buf, int Pos, int chars);
    // One row for each whole text gathered, numbered from 1 (`storeRow` fills the rest of the
    // current, new row), and a new start.
    void WriteRows(db::Table& Table, const StoreRow& storeRow);

private:
    void checkNumbering(db::Table& Table) const;

    const RowFile& m_file;
    QByteArray m_sending;
    qint64 m_sentChars = 0;
    QByteArray m_received;
};

// A table of such a file on a family's program base (Base, a tEcrPrgSharp750 or one of its
// descendants). The class states its file, the table definition and how a row becomes its text
// and back; the model class keeps Base as its KV_OBJECT parent.
template <class Base>
class RowFileTable : public Base
{
public:
    explicit RowFileTable(const RowFile& file) : m_stream(file) {}

    // The header block, then the file in blocks of blockChars behind the setting-file head.
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override
    {
        if (this->isFirstBlockOfSend()) {
            m_stream.StartSend(
                Table, [this](db::Table& table) { return RowText(table); }, this->Framing().conversionFailure);
            BlkLen = this->WriteSendHeader(Buf);
            ++BlkNum;
            return;
        }
        const auto policy = this->Framing();
        BlkLen = m_stream.NextBlock(*this, policy,
                                    Buf, this->GetRecOffset() + policy.sendRecordStart + this->ExtraHeadChars());
        if (BlkLen > 0)
            ++BlkNum;
    }
    // The header block as the base takes it; the characters of every data block gathered.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override
    {
        if (!TakesDataBlock<Base>(*this, Table, Buf))
            return;
        const auto framing = this->Framing();
        const int head = this->ExtraHeadChars();
        m_stream.Take(Buf, framing.receivedRecordStart + head, this->BlkLen() - framing.receivedBlockExtra - head);
    }
    void BeforeFileToTbl(db::Table& Table) override
    {
        m_stream.StartReceive();
        Base::BeforeFileToTbl(Table);
    }
    // One row for each whole text received, numbered from 1.
    void EndOfFileToTbl(db::Table& Table) override
    {
        m_stream.WriteRows(Table, [this](db::Table& table, const QByteArray& text) { StoreRow(table, text); });
    }
    // A new table is empty: nothing is sent that the register never gave or the user never made.
    void InitNewTable(db::Table& /*Table*/) override {}

protected:
    // The register's text of the current row: File().rowChars characters.
    virtual QByteArray RowText(db::Table& Table) const = 0;
    // The current (new) row's fields from its text.
    virtual void StoreRow(db::Table& Table, const QByteArray& text) const = 0;

private:
    RowFileStream m_stream;
};

} // namespace sharp
