#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// The base of every 410 and 420 programming table (the 420's tables are their 410 twins). A
// table states its constants and record as every Sharp table of this generation does; this base
// frames its transfer with the family's policy: a 56-character header stating 16 field widths,
// up to 1000 characters of records a block (a table may state fewer), setting files behind a
// 4-character byte address and a 4-character byte count. The registers keep no file allocation
// the PC could read first: a send header states the widths the table holds, its defaults
// (InitFieldWidths) until the register's own header has given others. The widths a receive
// read are kept with the program (its 64-bit options 8 and 9, a byte a width), so the sends of
// later sessions state them too. Records that cannot be
// encoded stop the send with "Got Exception Converting Data, Aborting": nothing of the table is
// sent.
class tEcrPrgSharp410 : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp410, tEcrPrgSharp750)
public:
    static constexpr int kBlockChars = 1000;
    static constexpr int kHeaderChars = 56;
    static constexpr int kAllocWidths = 16;

    sharp::FramingPolicy Framing() const override; // Policy()
    qint32 BlockChars() const override; // 1000
    // A table whose record follows its widths (RecordSizeFollowsWidths) is their sum.
    qint32 GetPrgRecSize() const override;
    // Widths that give such a table no record are refused before a record is read.
    QString WidthsRefusal() const override;

    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    // A new table starts empty: its rows are the register's, from the first receive. A table
    // whose new rows the register expects (the clock, the keyboard) states them itself.
    void InitNewTable(db::Table& Table) override;

    // The table's default field widths (entries 0 to 15 of FieldLen) and record count of a send
    // header: all 0 here; a table with a field layout states its own.
    virtual void InitFieldWidths();

    static sharp::FramingPolicy Policy();

    // The 64-bit options that keep the widths of the register's last header, eight a option.
    static constexpr int kWidthsOption = 8;

protected:
    // Whether the record is as long as the widths in FieldLen add up to (the PLU tables, "Mix
    // And Match"); false here.
    virtual bool RecordSizeFollowsWidths() const;
    // The program whose receive gave the widths this table's send states: itself here; a
    // program that sends another's table (an append) names that one. Null: none.
    virtual const tEcrPrgSharp410* WidthsSource() const;
    // For a table whose record follows its widths: the refusal of a record shorter than the
    // `fieldChars` its fields take, else the base's refusal (none when the widths will do).
    QString ShortRecordRefusal(int fieldChars) const;
    // A text field's value padded with blanks to the letters its record holds, for the texts
    // the register keeps blank-padded rather than ended by code 0.
    static QVariant BlankPadded(const sharp::RecordLayout::Field& field, db::Table& Table);

private:
    // FieldLen from the widths `source` kept of its last receive; false when it kept none.
    bool loadReceivedWidths(const tEcrPrgSharp410& source);
    void keepReceivedWidths();
};
