#pragma once

#include "models/sharp550/tecr_prg_sharp550.h"

// "Keyboard": the function code of each of the 160 key positions ("Number"), and the look of
// each key that only the PC keeps. The register holds a key's code in two one-byte records, high
// byte first, 121 records a block: a key's halves may lie in two blocks (key 61's). A receive
// merges the codes into the rows of their positions (a missing one made with the grey default
// look) and keeps their looks; a send goes key after key on the unit stream, and a table whose
// positions are not 1, 2, 3 ... without a gap is refused. A new table holds the 160 positions,
// inhibited and grey.
class tEcrPrgSharp550Keyboard : public tEcrPrgSharp550RowFile
{
    KV_OBJECT(tEcrPrgSharp550Keyboard, tEcrPrgSharp550)
public:
    static constexpr int kPositions = 160;
    static constexpr int kCodeChars = 4;
    static constexpr int kInhibit = 0xFFFF;
    static constexpr qint32 kGrey = 0x808080;

    tEcrPrgSharp550Keyboard();

    const db::TableDef& tableDef() const override;
    bool ReceiveReplacesRows() const override { return false; }
    void BeforeFileToTbl(db::Table& Table) override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void EndOfFileToTbl(db::Table& Table) override;
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    QByteArray RowText(db::Table& Table) override;

private:
    QByteArray m_pendingHalf; // a key's first record, whose second is in the next block
    int m_nextPosition = 1;
};

// "Direct Key": what each direct key ("Key Number" from 1) does, four one-character records a
// key on the unit stream: a PLU ("Is PLU", "Code" in four digits), an inhibited key ("FF00") or
// another function ("FE" and "Code" in two digits). A code wider than its digits is refused.
class tEcrPrgSharp550DirectKey : public tEcrPrgSharp550RowFile
{
    KV_OBJECT(tEcrPrgSharp550DirectKey, tEcrPrgSharp550)
public:
    static constexpr int kUnitChars = 4;

    tEcrPrgSharp550DirectKey();

    const db::TableDef& tableDef() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    QByteArray RowText(db::Table& Table) override;
    void StoreRow(db::Table& Table, const QByteArray& text) override;
};

// "Free Key Layout": a second view of the keyboard's register file; it stands in the program
// list, but no operation offers it.
class tEcrPrgSharp550FreeKeyLayout : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550FreeKeyLayout, tEcrPrgSharp550)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
