#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// The 750's direct keys, register file 179: for each key of the keyboard, in the register's
// order, its key position and what it enters: nothing, a department, or up to five PLU levels.
// The record does not carry the key's number: "Number" is its place in the file.
//
// A level is six characters: a PLU number as six digits, or a marker and four digits, "FE" for
// a department key's department and "FF" for a level that enters nothing. The register gives a
// department back as its last two digits, so a department key takes departments 1 to 99.
class tEcrPrgSharp750DirectKey : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750DirectKey, tEcrPrgSharp750)
public:
    enum KeyType : int { Unused = 0, Department = 1, Plu = 2 };
    static constexpr int kLevels = 5;
    static constexpr qint64 kLowestDepartment = 1;
    static constexpr qint64 kHighestDepartment = 99;
    static constexpr qint64 kHighestPlu = 999999;
    // The captions of "Key Type", by its stored number.
    static const QStringList& KeyTypeItems();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
