#pragma once

#include "core/model/sharp/alloc_header.h"
#include "core/model/sharp/tecr_prg_sharp.h"

#include <QString>

#include <optional>

// "File Allocations": a copy of the register's file allocation table, one row per register
// file (its numbers, records, blocks and field byte widths). It is received from the register and
// browsed, never sent; the model program bases read it to build the header of a block they send.
// Families derive their own class from this one, changing the printout, or the record decoder
// and the table as well.
class tEcrPrgSharpFileAlloc : public tEcrPrgSharp
{
    KV_OBJECT(tEcrPrgSharpFileAlloc, tEcrPrgSharp)
public:
    static constexpr const char* kFileNumber = "File Number";
    static constexpr const char* kTableNumber = "Table Number";
    static constexpr const char* kTableName = "Table Name";
    static constexpr const char* kRecords = "Records";
    static constexpr const char* kFirstBlock = "First Block";
    static constexpr const char* kMaxBlock = "Max Block";
    // "Field 00" .. "Field 79".
    static QString FieldName(int index);

    tEcrPrgSharpFileAlloc();
    ~tEcrPrgSharpFileAlloc() override;

    QString GetPrgName() const override;         // "File Allocations"
    qint32 GetPrgCode() const override;          // 0
    tEcrPrgCapSet GetPrgCapSet() const override; // receive and maintain; never sent
    qint32 GetPrgRecSize() const override;       // 0
    QString GetFormClass() const override;       // the grid form
    QString GetDetailForm() const override;      // none
    QString GetGrdRptForm() const override;      // "TFrmEcrPrgSharpFileAllocQr"

    // "File Number", "Table Number", "Table Name" (alpha 16), "Records", "First Block",
    // "Max Block", "Field 00".."Field 47", all but the name short integers; primary index on
    // "File Number". With 80 widths, "Records" is a long integer and "Field 48".."Field 79" are
    // numbers, as the 600's table has them.
    const db::TableDef& tableDef() const override;
    // A field width ("Field 00" .. "Field 79") is a whole number of bytes, 0 to 255, whatever kind
    // of number the table keeps it in.
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;

    // The entry of register file `fileNumber` as the table holds it (widths in bytes), read by a
    // cursor of its own: the program's table, and a grid that shows it, stay open and on their
    // row. Nothing when the table or the row is missing.
    std::optional<sharp::AllocEntry> FindEntry(qint64 fileNumber) const;
    // The same from the model's allocation program of class `allocClass`; nothing without one.
    static std::optional<sharp::AllocEntry> EntryOf(const tEcr* model, const QByteArray& allocClass,
                                                    qint64 fileNumber);
    // Whether the table holds any row: the allocations were saved from the register. Read as
    // FindEntry reads, leaving the program's table where it stands.
    bool HoldsEntries() const;
    // The same of the model's allocation program of class `allocClass`; false without one.
    static bool SavedIn(const tEcr* model, const QByteArray& allocClass);

    // Each received block is one allocation entry and makes one row.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    // Decodes the entry at Pos into the current row: the numbers as the register states them
    // (widths in bytes), the file's name by its number. A record count the "Records" field
    // cannot hold raises EValueOutOfRange.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // Field widths an entry of this register states: kAllocFieldCount here.
    virtual int WidthCount() const;
    // The name the table shows for a register file (sharp::AllocFileName here); empty for a
    // number the register does not use.
    virtual QString FileName(qint64 fileNumber) const;
};
