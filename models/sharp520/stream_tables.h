#pragma once

#include "models/common/message_units.h"
#include "models/common/row_file.h"
#include "models/sharp520/tecr_prg_sharp520.h"

#include <QString>

// The 520's files that are runs of fixed units (direct keys, auto keys, messages, graphic logo
// lines, PLU group texts): one unit a row, numbered from 1, cut into blocks of 990 characters
// wherever the units fall. The register never sends a part of a unit, so a file that ends inside
// one fails the receive and the table keeps its rows; a second header among the data blocks does
// the same.
template <class Base>
class UnitStreamTable520 : public sharp::RowFileTable<Base>
{
public:
    using sharp::RowFileTable<Base>::RowFileTable;

    void BufToTbl(db::Table& Table, const QByteArray& Buf) override
    {
        tEcrPrgSharp520::RefuseRepeatedHeader(*this, Buf);
        sharp::RowFileTable<Base>::BufToTbl(Table, Buf);
    }
};

// "Direct Key": what each direct key enters, by "Type": nothing (0), a department (1, "Code1")
// or a PLU (2, up to five codes "Code1" to "Code5"); 70 characters a key, five slots of 14. An
// empty slot is "FF" and twelve "0", a department's first "FE" and twelve digits.
class tEcrPrgSharp520DirectKey : public UnitStreamTable520<tEcrPrgSharp520>
{
    KV_OBJECT(tEcrPrgSharp520DirectKey, tEcrPrgSharp520)
public:
    enum KeyType : int { Inhibited = 0, Department = 1, Plu = 2 };
    static constexpr int kUnitChars = 70;
    static constexpr int kSlots = 5;
    static constexpr int kSlotChars = 14;

    tEcrPrgSharp520DirectKey();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Auto Key": each auto key ("Auto Num") a sequence of 50 key codes, "SKSN 1" to "SKSN 50", 200
// characters a key. The first code 0 ends the sequence: it and every later code go as FFFF, and
// FFFF reads back as 0 to the key's end.
class tEcrPrgSharp520AutoKey : public UnitStreamTable520<tEcrPrgSharp520>
{
    KV_OBJECT(tEcrPrgSharp520AutoKey, tEcrPrgSharp520)
public:
    static constexpr int kSteps = 50;
    static constexpr int kUnitChars = 200;
    // "SKSN n".
    static QString StepName(int n);

    tEcrPrgSharp520AutoKey();

    const db::TableDef& tableDef() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    QByteArray RowText(db::Table& Table) override;
    void StoreRow(db::Table& Table, const QByteArray& text) override;
};

// "Message Text": the register's messages, twelve characters each, right-aligned in a unit of 24
// characters; an empty message goes as a blank and eleven characters of code 0. A message
// reads back without its leading and trailing blanks.
class tEcrPrgSharp520MsgText : public UnitStreamTable520<tEcrPrgSharp520>
{
    KV_OBJECT(tEcrPrgSharp520MsgText, tEcrPrgSharp520)
public:
    static constexpr int kUnitChars = sharp::messages::kUnitChars;

    tEcrPrgSharp520MsgText();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Graphic Logo 1": one of the register's two printed logos, 400 dots a line, one row a line
// ("Line" from 1, its 50 bytes of dots in "Data", bit 128 of a byte the leftmost dot, a set bit
// black); a line is 100 characters, the bytes in hex, a shorter "Data" completed with zero bytes.
class tEcrPrgSharp520GraphicLogo1 : public UnitStreamTable520<tEcrPrgSharp520>
{
    KV_OBJECT(tEcrPrgSharp520GraphicLogo1, tEcrPrgSharp520)
public:
    static constexpr int kWidth = 400;
    static constexpr int kLineBytes = kWidth / 8;
    static constexpr int kUnitChars = 2 * kLineBytes;

    tEcrPrgSharp520GraphicLogo1();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Graphic Logo 2": the second logo, the same lines under its own code and table.
class tEcrPrgSharp520GraphicLogo2 : public tEcrPrgSharp520GraphicLogo1
{
    KV_OBJECT(tEcrPrgSharp520GraphicLogo2, tEcrPrgSharp520GraphicLogo1)
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "PLU Group Text": the text of each PLU group ("Number" from 1), eight characters in a unit of 16.
class tEcrPrgSharp520PLUGroup : public UnitStreamTable520<tEcrPrgSharp520>
{
    KV_OBJECT(tEcrPrgSharp520PLUGroup, tEcrPrgSharp520)
public:
    static constexpr int kUnitChars = 16;

    tEcrPrgSharp520PLUGroup();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
