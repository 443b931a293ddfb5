#pragma once

#include "models/common/row_file.h"
#include "models/sharp450/tecr_prg_sharp450.h"

// "Transaction Text": the register's eight-character texts of its transaction lines, one row a
// text ("Number" from 1, "Descriptor"). The register's record is one character: a text is 16 of
// them, its eight characters padded with blanks, and texts run on from one block of 990 into the
// next. Rows go in their numbers' order, which must run 1, 2, 3 ... without a gap; characters
// after the last whole text of a receive are dropped.
class tEcrPrgSharp450TransactionText : public sharp::RowFileTable<tEcrPrgSharp450>
{
    KV_OBJECT(tEcrPrgSharp450TransactionText, tEcrPrgSharp450)
public:
    static constexpr int kTextChars = 16;
    static constexpr int kDescriptorChars = 8;

    tEcrPrgSharp450TransactionText();

    const db::TableDef& tableDef() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    QByteArray RowText(db::Table& Table) override;
    void StoreRow(db::Table& Table, const QByteArray& text) override;
};

// "Stack Report": the list of reports the register prints one after the other on one key, its
// 142 characters kept as they are in "Data" and sent back so; the edit form reads the list. A
// row whose "Data" is short or empty goes out padded with "0", never with zero bytes.
class tEcrPrgSharp450StackReport : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450StackReport, tEcrPrgSharp450)
public:
    static constexpr int kDataChars = 142;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                       db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
