#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// The 750's recipes, register file 22: each lists up to twenty ingredients of the ingredient
// table with the quantity of each. A record fills a block. Quantities travel in thousandths,
// rounded half to even, as exact decimals.
class tEcrPrgSharp750RecipeTbl : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750RecipeTbl, tEcrPrgSharp750)
public:
    static constexpr int kIngredients = 20;
    // "Ingredient 01" .. "Ingredient 20", "Quantity 01" .. "Quantity 20".
    static QString IngredientField(int n);
    static QString QuantityField(int n);

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// The 750's ingredients, register file 23: number, descriptor, cost and stock. Its record size
// follows the register's allocation of the file, the same way for a receive and a send:
//   50 characters when the widths of fields 0 to 30 add up to 50,
//   else 34 when field 6 (the stock) is 8 characters wide,
//   else 26 (no stock).
// The characters of a 50-character record past the stock are the register's own; the row keeps
// them with its record and a send gives them back. With no allocation row for the file the
// record size is unknown: a send is refused (the 770 lists this class and its forms too).
class tEcrPrgSharp750Ingrdnt : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750Ingrdnt, tEcrPrgSharp750)
public:
    static constexpr int kStockChars = 8;
    static constexpr int kWideRecordChars = 50;
    static constexpr int kStockRecordChars = 34;
    static constexpr int kPlainRecordChars = 26;
    static constexpr int kStockField = 6;
    static constexpr int kSummedFields = 31; // fields 0 to 30

    qint32 GetPrgRecSize() const override;
    // The widths come from the allocation row: without it the register would read records of
    // another size than the ones sent.
    bool RecordSizeFollowsAllocation() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    bool hasStock() const { return FieldLen(kStockField) == kStockChars; }
};
