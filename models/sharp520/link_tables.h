#pragma once

#include "models/sharp520/received_records.h"
#include "models/sharp520/tecr_prg_sharp520.h"

// The small tables of the 520's PLU file. The link PLU table (file 18): a parent item, by its
// number and "Type" in the PLU file's 14-digit item code (sharp::ItemNumberDigits), and up to five
// PLUs registered with it. The set PLU table (file 19): a parent PLU and up to ten tied PLUs.
// The scale table (setting file 218): rows of nine tare weights, numbered from 1 across the
// blocks of a receive; the register knows a row by its place, so a send requires the rows
// numbered 1 to n.
class tEcrPrgSharp520LnkPLUTbl : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520LnkPLUTbl, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

class tEcrPrgSharp520SetPLUTbl : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520SetPLUTbl, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp520Scale : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520Scale, tEcrPrgSharp520)
public:
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    std::optional<PlaceNumbering> PlaceNumbered() const override; // "Scale Num" from 1
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // "Scale Num" is the row's place in the file: nothing is sent of it.
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    sharp520::ReceivedRecords m_records;
    qint64 m_scale = 0;
};
