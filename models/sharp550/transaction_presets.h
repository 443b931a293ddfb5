#pragma once

#include "models/sharp550/tecr_prg_sharp550.h"

#include <QString>

// "Transaction Preset" of the 550, file 216: the presets of its 31 transaction keys (percent and
// minus keys, conversions, tax, RA and PO, cash, check and charge, the drawer and check limits,
// the check currency descriptor), one register record of 230 characters that the table holds as
// one row a key. The keys fall into eight patterns; each pattern's part of the record has its own
// width and fields, and a row's "Key Pattern" says which fields it uses. The record is the keys'
// parts one after another, so a send needs all 31 rows.
class tEcrPrgSharp550TransactnPrst : public tEcrPrgSharp550RowFile
{
    KV_OBJECT(tEcrPrgSharp550TransactnPrst, tEcrPrgSharp550)
public:
    static constexpr int kKeys = 31;
    static constexpr int kRecordChars = 230;

    // One run of keys of a pattern: keys first..last, `width` characters a key from `position`.
    struct KeyRun
    {
        int first;
        int last;
        int pattern;
        int width;
        int position;
    };

    tEcrPrgSharp550TransactnPrst();

    // The run of key `key`; nullptr for a number outside 1..31.
    static const KeyRun* RunOf(int key);
    // The fields of a pattern (1-8) inside one key's part of the record; their offsets count from
    // the key's first character.
    static const sharp::RecordLayout& PatternLayout(int pattern);

    // Refuses a table without its 31 keys: the register would take its record shifted.
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    QByteArray RowText(db::Table& Table) override;
    void StoreRow(db::Table& Table, const QByteArray& text) override;
};
