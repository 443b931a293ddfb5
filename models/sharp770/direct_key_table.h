#pragma once

#include "models/common/direct_key_slots.h"
#include "models/sharp770/tecr_prg_sharp770.h"

// "Direct Key" of the 770: for each direct key of the keyboard, in the register's order, its
// key position and what it enters: nothing, a department, up to ten PLU levels, or combo PLUs.
// A key is one record of 62 characters: the key position as one byte, then ten slots of six
// characters, each a PLU number as six digits or a type byte ("FF" nothing, "FE" department,
// "FC" combo PLU) and four digits.
//
// The record does not carry the key's number: "Number" counts from 17 for the first key
// received, as the register's files of this table have always been numbered. The register
// gives a department back as its last two digits, so a department key takes departments 1
// to 99; a key of a type the register does not know goes out as an unused key.
class tEcrPrgSharp770DirectKey : public tEcrPrgSharp770
{
    KV_OBJECT(tEcrPrgSharp770DirectKey, tEcrPrgSharp770)
public:
    using KeyType = sharp::directkey::KeyType;
    using enum sharp::directkey::KeyType;
    static constexpr int kLevels = sharp::directkey::kLevels;
    static constexpr qint64 kLowestDepartment = 1;
    static constexpr qint64 kHighestDepartment = sharp::directkey::kHighestDepartment;
    static constexpr qint64 kHighestCombo = sharp::directkey::kHighestCombo;
    static constexpr qint64 kHighestPlu = sharp::directkey::kHighestPlu;
    // The captions of "Key Type", by its stored number.
    static const QStringList& KeyTypeItems() { return sharp::directkey::KeyTypeItems(); }

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
