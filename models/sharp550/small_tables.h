#pragma once

#include "models/sharp550/tecr_prg_sharp550.h"

// "Auto Key": the key sequences the automatic keys replay, 25 keys of four digits a sequence,
// one sequence ("Number" from 1) a unit of 100 characters on the unit stream.
class tEcrPrgSharp550AutoKey : public tEcrPrgSharp550RowFile
{
    KV_OBJECT(tEcrPrgSharp550AutoKey, tEcrPrgSharp550)
public:
    static constexpr int kKeys = 25;
    static constexpr int kUnitChars = 100;

    tEcrPrgSharp550AutoKey();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Kitchen Printer Preset": its line speed (1 = 300 ... 5 = 9600 baud) and print options.
class tEcrPrgSharp550KPPreset : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550KPPreset, tEcrPrgSharp550)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Logo Text": the six receipt logo lines of 21 characters, one unit of 252 characters. Its
// header goes even when the table is empty (the register then keeps its logo).
class tEcrPrgSharp550Logo : public tEcrPrgSharp550RowFile
{
    KV_OBJECT(tEcrPrgSharp550Logo, tEcrPrgSharp550)
public:
    static constexpr int kLines = 6;
    static constexpr int kUnitChars = 252;

    tEcrPrgSharp550Logo();
    bool SendsEmptyTable() const override; // true

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Transaction Text": the names of the transaction lines, 8 characters a text ("Number" from
// 1), one unit of 16 characters each.
class tEcrPrgSharp550TransText : public tEcrPrgSharp550RowFile
{
    KV_OBJECT(tEcrPrgSharp550TransText, tEcrPrgSharp550)
public:
    static constexpr int kUnitChars = 16;

    tEcrPrgSharp550TransText();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Date And Time": the register's clock. A send gives the register the row's date and time when
// "Computer" is 1, else the PC's clock at the moment the block is built. "Year" holds the year
// less 2000.
class tEcrPrgSharp550DateTime : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550DateTime, tEcrPrgSharp550)
public:
    // One row of the PC's date and time, sent as the PC's clock ("Computer" 0).
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;
};

// "Preset 1": seven register options the PC keeps as received, the mode secret codes and the
// print and hourly settings; the secret codes are the user's, the program supplies none.
class tEcrPrgSharp550Preset1 : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550Preset1, tEcrPrgSharp550)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "PRGM 2 Secret Code": the secret code of program mode 2, four digits.
class tEcrPrgSharp550PGM2Code : public tEcrPrgSharp550
{
    KV_OBJECT(tEcrPrgSharp550PGM2Code, tEcrPrgSharp550)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
