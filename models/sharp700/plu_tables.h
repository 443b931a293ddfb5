#pragma once

#include "models/sharp700/tecr_prg_sharp700.h"

#include <optional>

// The 700's own PLU tables, which a stored machine may hold (its lists name the 600's). The
// register states the width of each of the PLU file's fields; a send states fields 0 to 7 and 20,
// and the record is as long as those widths add up to:
//
//   fixed part                 104 characters: the 14-digit PLU number, department, flags,
//                               coupon PLU, table numbers, group, kitchen printers
//   prices (field 3)           6 characters each, up to six
//   names (field 4)            up to 32 characters: one name that wide; wider: six names
//   field 5                    as the register last sent it
//   stock (field 6)            16 characters when field 6 is 16, else none
//   the rest                   as the register last sent it ("0" in a new row)
//
// The PLU tables are edited in the 3300's PLU grid, which offers no command naming fields these
// tables lack, and the 600's PLU form, which leaves such fields out; the PLU menu in the generic
// grid (the 600's menu form names its entry kinds, "MenuType 1" ..., which this table lacks).
//
// A record its widths cannot hold (the areas past its end) is neither sent nor read. The
// 14-digit numbers ("PLU Num", "Coupon PLU") are kept exact.

// "PLU/UPC" (file 17): sent, saved and edited; left out of "Send All".
class tEcrPrgSharp700PLU : public tEcrPrgSharp700
{
    KV_OBJECT(tEcrPrgSharp700PLU, tEcrPrgSharp700)
public:
    static constexpr int kFixedChars700 = 104;
    static constexpr int kPriceChars700 = 6;
    static constexpr int kStockChars700 = 16;

    qint32 GetPrgRecSize() const override;             // the sum of the 80 widths
    qint32 GetMaxRecsInBlk() const override;           // 1000 div the record size
    bool HdrIncludesField20() const override;          // true
    bool RecordSizeFollowsAllocation() const override; // true
    QString WidthsRefusal() const override;

    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const override;

    // Characters of one name under the current widths: a name area wider than 32 holds six.
    int NameChars() const;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // "Link PLU" of -1 (a logical true kept in its number) is the bit set, as 1 is.
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                       db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    // The areas after the fixed part of the record that starts at `start`.
    void encodeAreas(QByteArray& Buf, int start, db::Table& Table);
    void decodeAreas(db::Table& Table, const QByteArray& Buf, int start) const;
    // Where the stock lies in the record that starts at `start`.
    int stockAt(int start) const;
};

// "PLU/UPC Append": the PLU file sent for the register to add to its own, under job 5200.
class tEcrPrgSharp700PLUAppend : public tEcrPrgSharp700PLU
{
    KV_OBJECT(tEcrPrgSharp700PLUAppend, tEcrPrgSharp700PLU)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
    QString GetTableName() const override; // "tEcrPrgSharp700PLU": the PLU/UPC program's table

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Dynamic UPC" (file 50): the PLU file's record in a table of its own.
class tEcrPrgSharp700DynUpc : public tEcrPrgSharp700PLU
{
    KV_OBJECT(tEcrPrgSharp700DynUpc, tEcrPrgSharp700PLU)
public:
    QString GetTableName() const override; // "tEcrPrgSharp700DynUPC"

protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "PLU Menu" (file 171): a number, fifteen 14-digit PLU numbers and a 16-character text, four
// records a block.
class tEcrPrgSharp700PLUMenu : public tEcrPrgSharp700
{
    KV_OBJECT(tEcrPrgSharp700PLUMenu, tEcrPrgSharp700)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

void registerSharp700PluTables();
