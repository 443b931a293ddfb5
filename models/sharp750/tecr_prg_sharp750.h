#pragma once

#include "core/model/sharp/block_framing.h"
#include "core/model/sharp/tecr_prg_sharp.h"
#include "models/common/program_constants.h"
#include "models/common/record_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace sharp750 {

// The framing constants of the Sharp block helper, under the names the 750 tables know.
inline constexpr qint32 kFirstSettingCode = sharp::kFirstSettingCode;
inline constexpr int kReceivedRecordStart = 10;
inline constexpr int kReceivedBlockExtra = 13;
// Record characters of a send block on a 750 that has them (RAC1A and RAC1B), and on any other
// model the 750 tables are sent from.
inline constexpr int kBlockChars750 = 392;
inline constexpr int kBlockCharsOther = 242;

} // namespace sharp750

// The base of every 750 programming-table class, and of the 750 tables the later Sharp models
// list. A class states its constants (Spec) and its record (Layout); this base builds the table
// definition, encodes and decodes records field by field, and frames the transfer through the
// Sharp block helper with the policy Framing() states: the "/HDR1/" file-allocation header
// block, then data blocks of whole records; received blocks back into rows; a new table filled
// from blank records. The later Sharp program bases are this class with their own policy.
//
// A send keeps what the register holds beyond the modelled fields: each row keeps its record as
// last received (RecordLayout::kRegisterRecord), and the encoder writes the fields over it (and
// the constants, but those of the blank record only into a row without one). A receive keeps the columns only the PC holds, for rows whose key comes back (in a table without
// a key, the row at the same place): they are taken before the table is emptied.
class tEcrPrgSharp750 : public tEcrPrgSharp
{
    KV_OBJECT(tEcrPrgSharp750, tEcrPrgSharp)
public:
    // Integer option 9 (the pattern of a receive request) starts at 0: none.
    tEcrPrgSharp750();
    ~tEcrPrgSharp750() override;

    // --- The constants of Spec() ---------------------------------------------------------------
    qint32 GetPrgCode() const override;
    QString GetPrgName() const override;
    QByteArray GetPrgRjeCode() const override;
    qint32 GetPrgRecSize() const override;
    qint32 GetMaxRecsInBlk() const override;
    tEcrPrgCapSet GetPrgCapSet() const override;
    QString GetFormClass() const override;
    QString GetDetailForm() const override;
    QString GetGrdRptForm() const override;
    bool AsksPluFileOptions() const override;
    const db::TableDef& tableDef() const override;
    // A text field's register width, where it is narrower than the table field.
    int GetFieldEditLength(const QString& field) const override;
    // A number field's range in its record (the layout's, else its codec's).
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;

    // --- Framing ---------------------------------------------------------------------------------
    qint32 GetFirstBlkNum() const override; // 2: block 1 is the header
    // How this table's blocks are framed: the 750's records per block (392 characters on a 750
    // RAC1A or RAC1B, 242 on any other model), its header of seven field widths.
    virtual sharp::FramingPolicy Framing() const;
    bool IsSettingFile() const { return GetPrgCode() >= sharp750::kFirstSettingCode; }
    // Characters a setting-file block carries before its records besides the 8 of its head: the
    // model's RAMFileExtraBytes for a setting file, else 0.
    qint32 ExtraHeadChars() const;
    // The count of a received block of Len characters (its head and check taken off).
    qint32 RecsInThisBlock(qint32 Len, qint32 RecSize, qint32 MaxRecs) const override;
    // Records one send block carries by Framing(), lowered to GetMaxRecsInBlk. EFieldLayout
    // when not even one record fits.
    qint32 RecordsPerSendBlock() const;

    // The header block first (BlkNum 0), then data blocks of whole records; BlkLen 0 at the end.
    // A table keyed by its records' places (PlaceNumbering) whose rows leave a gap sends nothing.
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    // Writes the send header of this table into Buf (the model's GetNumOfHeaderBytes
    // characters) from the file-allocation row of its program code, and answers its length.
    qint32 WriteSendHeader(QByteArray& Buf);
    // Block 1: the register's allocation header (it sets FieldLen). Blocks 2 to 32767: records.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    // GetNumOfRecs rows decoded from blank ("0") records.
    void InitNewTable(db::Table& Table) override;

    // --- Records ---------------------------------------------------------------------------------
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    // Takes, by primary key, the columns of Table that only the PC keeps, so that the records of
    // the coming receive give them back to rows of the same key.
    void BeforeFileToTbl(db::Table& Table) override;
    void AfterFileToTbl(const QString& workFile) override;

    const sharp::RecordLayout& RecordFields() const { return Layout(); }

    // The key of a table whose records carry no number: the register knows each by its place in
    // the file, and the row of place n is numbered first + n - 1. A send of such a table whose
    // rows leave a gap is refused.
    struct PlaceNumbering
    {
        QString field;
        qint64 first = 1;
    };
    // The layout's RowNumber field where it is the table's key; a class that numbers its rows by
    // their places in its own codec names its key here.
    virtual std::optional<PlaceNumbering> PlaceNumbered() const;

protected:
    virtual const sharp::ProgramSpec& Spec() const;
    virtual const sharp::RecordLayout& Layout() const;

    // The value the encoder writes for a field: the row's, unless a class sends another.
    virtual QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const;
    // The codec of a Special field, at the record's position Pos.
    virtual void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table);
    virtual void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                               db::Table& Table);

    // The row number of a record not carrying its key: GetMaxRecsInBlk x (BlkNum - 2) + index +
    // first.
    qint64 RowNumberOf(int RecIndex, int first) const;

    // One field of a record at Pos, by its codec: for a table whose record holds more than one
    // layout (a part of each row's own).
    void encodeField(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table);
    void decodeField(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos, int RecIndex,
                     db::Table& Table);
    // The place of the table field `name`, for a decoder that sets it by place (a receive sets
    // every field of every record: by place and in the form its kind holds, a value goes in
    // without the look-up and conversions of a value set by name). FieldNotFound, naming it,
    // when the table lacks it.
    static int DecodedColumn(db::Table& Table, const QString& name);

private:
    // decodeField with the field's column already found (-1: found by name when it is set).
    void decodeFieldAt(const sharp::RecordLayout::Field& field, int column, const QByteArray& Buf, int Pos,
                       int RecIndex, db::Table& Table);
    // The column of each of the layout's fields in Table, found once for the table records are
    // decoded into: every record sets every field, and finding them by name cost as much as
    // setting them.
    const std::vector<int>& LayoutColumns(db::Table& Table);
    void restoreKeptColumns(db::Table& Table);
    // A row's key from the `count` values of its key fields; `place` (its number from 0) in a
    // table without one.
    static std::string keyOf(const QVariant* values, qsizetype count, int place);

    sharp::BlockFraming m_framing;

    // Through a receive: the layout's fields whose columns the PC keeps, the fields of the
    // table's key, and the kept columns of each stored row: the rows' values one after another
    // in m_keptValues, a row's place there by its key. A short key is held within the map's
    // entry, and its hash with it, so that the look-up of each received row stays in memory
    // near at hand.
    std::vector<const sharp::RecordLayout::Field*> m_keptFields;
    QStringList m_keyFields;
    std::unordered_map<std::string, std::size_t> m_kept;
    std::vector<QVariant> m_keptValues;
    // The columns of the key fields and of the kept ones in the table they were read from.
    const db::Table* m_keptTable = nullptr;
    std::vector<int> m_keyColumns;
    std::vector<int> m_keptColumns;
    int m_receivedRows = 0; // rows the receive has decoded, the place of the next

    // LayoutColumns' answer and the table it holds for.
    struct Columns
    {
        const db::Table* table = nullptr;
        const sharp::RecordLayout* layout = nullptr;
        QString tableName;
        int fieldCount = 0;
        std::vector<int> columns;
    };
    Columns m_layoutColumns;
};
