#pragma once

#include "models/common/data_blocks.h"
#include "models/common/file_gathering.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Table;
}
class tEcrPrgSharp;
namespace sharp {
struct FramingPolicy;
}

// The unit stream: a register file that is a run of units, one a table row, the row of unit k
// numbered k from 1 (the 450's auto keys, 100 characters a row, and graphic logos, 96 a dot line;
// the 520's direct keys, messages and logo lines; every family's function keys, whose units differ
// in length from key to key). The file is the units one after another in their numbers' order,
// cut into data blocks of a fixed count of characters whatever the units, so a unit may run on
// from one block into the next. A send refuses a table whose rows are not numbered 1, 2, 3 ...
// without a gap: a missing row would shift every later one in the file. A receive gathers the
// whole file first and then writes one row for each whole unit; what follows the last whole unit
// is dropped, or, where the family's register never sends a part of one, fails the receive and
// the table keeps its rows.
namespace sharp {

struct RowFile
{
    int rowChars = 0;
    // Record characters a send block carries.
    int blockChars = 0;
    // The row's number, from 1; empty where the table's own codec numbers its rows.
    const char* numberField = "";
    // What the rows are, for the refusals: "auto keys", "logo lines".
    const char* rows = "";
    // Characters after the last whole unit fail the receive (else they are dropped).
    bool partOfUnitFails = false;
    // The characters of the whole file, where the register always sends all of it (0: what the
    // blocks bring), and whether each received block must bring its full share (FileGathering).
    int fileChars = 0;
    bool fixedShares = false;
    // What the refusals call the file: "the function keys"; empty: the rows.
    const char* file = "";
    // Where set, a send covers units 1 to the highest row's number, and a unit without a row
    // goes as rowChars of this character (an empty unit: a white logo line), rather than the
    // send being refused.
    char missingUnitFill = '\0';
    // The same for a unit whose empty form is no one character: this pattern repeated over
    // rowChars (an inhibited direct key's empty slots, an auto key's empty steps).
    const char* missingUnit = "";

    // Whether a unit without a row goes as an empty one (missingUnitFill, missingUnit).
    bool fillsGaps() const { return missingUnitFill != '\0' || *missingUnit != '\0'; }
};

// The moving parts of one such transfer: the file of the send under way and the characters
// a receive has gathered.
class RowFileStream
{
public:
    // The characters of unit `number` (from 1), 0 past the file's last: where units differ.
    using UnitChars = std::function<int(int number)>;

    explicit RowFileStream(const RowFile& file, UnitChars unitChars = {});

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
    // The next up-to-blockChars characters of the file into Buf at `start`, for a family that
    // writes its block heads itself: the byte offset of the characters in the file, their bytes
    // and whether they end it. Answers the characters placed, 0 when the file is all sent.
    int NextChars(QByteArray& Buf, int start, qint64& byteOffset, int& bytes, bool& last);

    // --- Receive ---------------------------------------------------------------------------------
    void StartReceive() { m_received.Start(); }
    // `chars` record characters of data block `index` (0 for the first), from Buf at Pos.
    void Take(int index, const QByteArray& Buf, int Pos, int chars);
    // One row for each whole unit gathered, numbered from 1 (`storeRow` fills the rest of the
    // current, new row), and a new start. ERecMismatch, and no row written, when the file is cut
    // short or (partOfUnitFails) ends inside a unit.
    void WriteRows(db::Table& Table, const StoreRow& storeRow);

private:
    // The rows in number order, a unit of missingUnitFill for each number without one.
    void fillGaps(db::Table& Table, const RowText& rowText);
    QByteArray missingUnitText() const;
    int unitChars(int number) const;
    QString fileName() const;

    const RowFile& m_file;
    UnitChars m_unitChars;
    QByteArray m_sending;
    qint64 m_sentChars = 0;
    FileGathering m_received;
};

// A table of such a file on a family's program base (Base, a tEcrPrgSharp750 or one of its
// descendants). The class states its file and codes each unit by its record layout (a record of
// rowChars characters, Spec().recordSize), or states its own table definition and how a row
// becomes its text and back; the model class keeps Base as its KV_OBJECT parent.
template <class Base>
class RowFileTable : public Base
{
public:
    // `unitChars`: where the units differ in length, the characters of each (RowFileStream).
    explicit RowFileTable(const RowFile& file, RowFileStream::UnitChars unitChars = {})
        : m_stream(file, std::move(unitChars))
    {
    }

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
        m_stream.Take(this->BlkNum() - this->GetFirstBlkNum(), Buf, framing.receivedRecordStart + head,
                      this->BlkLen() - framing.receivedBlockExtra - head);
    }
    void BeforeFileToTbl(db::Table& Table) override
    {
        m_stream.StartReceive();
        Base::BeforeFileToTbl(Table);
    }
    // One row for each whole unit received, numbered from 1; a file the stream refuses fails
    // the receive, and the table keeps the rows it had.
    void EndOfFileToTbl(db::Table& Table) override
    {
        m_stream.WriteRows(Table, [this](db::Table& table, const QByteArray& text) { StoreRow(table, text); });
    }
    // A new table is empty: nothing is sent that the register never gave or the user never made.
    void InitNewTable(db::Table& /*Table*/) override {}
    // The file's number field from 1, where a send refuses a gap in it; none where a gap goes as
    // an empty unit, or the table's own codec numbers its rows.
    std::optional<typename Base::PlaceNumbering> PlaceNumbered() const override
    {
        const RowFile& file = m_stream.File();
        if (*file.numberField == '\0' || file.fillsGaps())
            return std::nullopt;
        return typename Base::PlaceNumbering{QString::fromLatin1(file.numberField), 1};
    }

protected:
    // The register's text of the current row: File().rowChars characters, by the record layout.
    virtual QByteArray RowText(db::Table& Table)
    {
        QByteArray unit(m_stream.File().rowChars, '0');
        int pos = 0;
        this->BufFromRec(unit, Table, pos, 0);
        return unit;
    }
    // The current (new) row's fields from its text, by the record layout.
    virtual void StoreRow(db::Table& Table, const QByteArray& text)
    {
        int pos = 0;
        this->BufToRec(Table, text, pos, 0);
    }

private:
    RowFileStream m_stream;
};

} // namespace sharp
