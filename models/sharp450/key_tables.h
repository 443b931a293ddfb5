#pragma once

#include "models/common/row_file.h"
#include "models/sharp450/tecr_prg_sharp450.h"

#include <QString>

// "Auto Key": each auto key ("Auto Key Num") a sequence of 25 key codes. The register's record is
// one character: a row is 100 of them, the 25 codes in four hex characters each, and the first
// code 0 ends the sequence (it and every later code go as FFFF, and FFFF reads back as 0 to the
// row's end). Rows go in their numbers' order, which must run 1, 2, 3 ... without a gap.
class tEcrPrgSharp450AutoKey : public sharp::RowFileTable<tEcrPrgSharp450>
{
    KV_OBJECT(tEcrPrgSharp450AutoKey, tEcrPrgSharp450)
public:
    static constexpr int kSteps = 25;
    static constexpr int kRowChars = 100;
    // "Soft Key n".
    static QString SoftKeyName(int n);

    tEcrPrgSharp450AutoKey();

    const db::TableDef& tableDef() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    QByteArray RowText(db::Table& Table) override;
    void StoreRow(db::Table& Table, const QByteArray& text) override;
};

// "Direct Key": what each direct key enters, by "Type": nothing (0, "FF0000"), a department (1,
// "FE00" and two digits) or a PLU (2, six digits). Keys are numbered from their places across
// the blocks. A code wider than its digits is refused.
class tEcrPrgSharp450DirectKey : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450DirectKey, tEcrPrgSharp450)
public:
    enum KeyType : int { Inhibited = 0, Department = 1, Plu = 2 };

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Free Key (Keyboard)": the function code of each key position ("Number") in four hex
// characters, and the look of each key that only the PC keeps. A receive merges the codes into
// the rows of their positions (a missing one made with the default look), in the receive's one
// transaction, and keeps their looks. A new table holds positions 1 to 69, each with its own
// number as its code.
class tEcrPrgSharp450FreeKey : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450FreeKey, tEcrPrgSharp450)
public:
    static constexpr int kNewPositions = 69;
    static constexpr int kCodeChars = 4;

    const db::TableDef& tableDef() const override;
    // "Number" from 1: a send whose positions leave a gap is refused.
    std::optional<PlaceNumbering> PlaceNumbered() const override;
    bool ReceiveReplacesRows() const override { return false; }
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};
