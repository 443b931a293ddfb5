#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// Register tables whose records are numbered lists of PLU codes or key sequence numbers.

// A key sequence of 25 key numbers; the register marks "no key" with FFFF, the table with 0.
class tEcrPrgSharp750AutoKey : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750AutoKey, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

class tEcrPrgSharp750CondTbl : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750CondTbl, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750SetPLUtbl : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750SetPLUtbl, tEcrPrgSharp750)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// A titled list of thirty PLUs. The title's width is the register's: field 4 of the menu file,
// from the allocation row before a send and from the register's header on a receive.
class tEcrPrgSharp750PLUMenu : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750PLUMenu, tEcrPrgSharp750)
public:
    static constexpr int kTitleOffset = 182;
    qint32 GetPrgRecSize() const override; // 182 + FieldLen(4)

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
