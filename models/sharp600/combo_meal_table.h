#pragma once

#include "models/sharp3300/combo_meal_table.h"

#include <QString>

// "Combo Meal Table" of the 600 (register file 172): per combo meal its table number, title,
// condiment entry, type and table, three kitchen printers, up to nine PLUs of 14 digits (more
// than a long holds) each with two prices, a key attribute, a key-data entry and the CVM
// character, framed as every 600 table (tEcrPrgSharp600::Policy).
//
// The record follows the register's allocation of the file: its send header states all 80
// widths, and the record is 284 characters, or 308 when the register gives the kitchen-printer
// text (field 36) its 24. Widths that add up to neither are refused before any record is read
// or written. No width at all (nothing built or received yet) counts as the record of 284.
//
// The 600 has no keyboard send chain: nothing follows this table.
class tEcrPrgSharp600ComboMealTbl : public tEcrPrgSharp3300ComboMealTbl
{
    KV_OBJECT(tEcrPrgSharp600ComboMealTbl, tEcrPrgSharp3300ComboMealTbl)
public:
    static constexpr int kRecordChars = 284;
    static constexpr int kPrinterTextField = 36;
    static constexpr int kPrinterTextChars = 24;

    sharp::FramingPolicy Framing() const override; // tEcrPrgSharp600::Policy()
    bool HdrIncludesAllFields() const override;    // true: all 80 widths
    qint32 GetPrgRecSize() const override;         // the sum of the 80 widths; kRecordChars for none
    QString WidthsRefusal() const override;

    // "PLU 01" ... "PLU 09", "Price 01" ..., "Price2 01" ...
    static QString PluField(int n);
    static QString PriceField(int n);
    static QString Price2Field(int n);

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // "KP Text": written at kRecordChars only when the register allocates it; read empty when not.
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
