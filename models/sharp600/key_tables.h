#pragma once

#include "models/common/direct_key_slots.h"
#include "models/sharp600/tecr_prg_sharp600.h"

#include <QString>

// "Auto Key": each auto key, by "Auto Num", a sequence of fifty key codes; an empty step is
// FFFF to the register and 0 in the table. Edited in the grid only.
class tEcrPrgSharp600AutoKey : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600AutoKey, tEcrPrgSharp600)
public:
    static constexpr int kSteps = 50;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Direct Key": for each direct key of the keyboard, its position and what it enters: nothing,
// a department, or up to five PLU or combo-PLU levels. A key is 72 characters: the position as
// one byte, then five levels of fourteen characters, each a PLU code in fourteen digits or a
// type byte ("FF" nothing, "FE" department, "FC" combo PLU) and twelve digits.
//
// The record does not carry the key's number: "Number" counts from 14 for the first key
// received, as the register's files of this table are numbered. An empty level is known by its
// "FF", so a PLU code of any of its fourteen digits survives a receive; a key type outside the
// list is refused rather than sent as what the buffer held.
class tEcrPrgSharp600DirectKey : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600DirectKey, tEcrPrgSharp600)
public:
    static constexpr int kLevels = 5;
    static constexpr int kLevelChars = 14;
    static constexpr qint64 kHighestDepartment = sharp::directkey::kHighestDepartment;
    static const sharp::directkey::SlotRules& Rules();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "PLU Menu": numbered menus, each with a title and fifteen entries; "MenuType n" says what
// entry n is (0 inhibited, 1 a further menu, 2 a PLU) and "PLU n" its number. The register marks
// a menu entry "FC" before its twelve digits; any other entry is "00" and the digits, and an
// entry whose number is 0 reads back inhibited.
class tEcrPrgSharp600PLUMenu : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600PLUMenu, tEcrPrgSharp600)
public:
    static constexpr int kEntries = 15;
    enum MenuType : int { Inhibit = 0, Menu = 1, Plu = 2 };
    // "MenuType 1" ... "MenuType 15" and "PLU 1" ... "PLU 15".
    static QString MenuTypeField(int n);
    static QString PluField(int n);

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
