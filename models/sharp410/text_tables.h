#pragma once

#include "models/common/row_file.h"
#include "models/sharp410/tecr_prg_sharp410.h"

// "Currency Descriptor Text" of an RCC2A register: the symbols of the domestic and four foreign
// currencies, four letters each, padded with blanks.
class tEcrPrgSharp410CurrencyDesc : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410CurrencyDesc, tEcrPrgSharp410)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;
};

class tEcrPrgSharp420CurrencyDesc : public tEcrPrgSharp410CurrencyDesc
{
    KV_OBJECT(tEcrPrgSharp420CurrencyDesc, tEcrPrgSharp410CurrencyDesc)
};

// "Message Text" of an RCC2A register: its numbered messages of twelve letters, one row a
// message ("Number" from 1). The register keeps them as one stream of 24 characters a message,
// cut into blocks of 990 characters wherever the messages fall. A send covers messages 1 to the
// highest number the table holds, a message without a row going as twelve characters of code 0;
// a receive writes one row for each whole message and nothing else.
class tEcrPrgSharp410MsgText : public sharp::RowFileTable<tEcrPrgSharp410>
{
    KV_OBJECT(tEcrPrgSharp410MsgText, tEcrPrgSharp410)
public:
    tEcrPrgSharp410MsgText();

    const db::TableDef& tableDef() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    QByteArray RowText(db::Table& Table) override;
    void StoreRow(db::Table& Table, const QByteArray& text) override;
};

class tEcrPrgSharp420MsgText : public tEcrPrgSharp410MsgText
{
    KV_OBJECT(tEcrPrgSharp420MsgText, tEcrPrgSharp410MsgText)
};

// "Transaction Text" of either ROM: numbered entries of a "Label" (two bytes) and an
// eight-letter descriptor padded with blanks, 49 a block. The record does not carry the number:
// a receive numbers the rows from 1 across the blocks. The reports find a descriptor by its
// label through the table's "Label" index. A label over two bytes is refused, never cut.
class tEcrPrgSharp410TransactionText : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410TransactionText, tEcrPrgSharp410)
public:
    // The secondary index the reports look labels up in.
    static constexpr const char* kLabelIndex = "Label";

    void InitFieldWidths() override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;
};

class tEcrPrgSharp420TransactionText : public tEcrPrgSharp410TransactionText
{
    KV_OBJECT(tEcrPrgSharp420TransactionText, tEcrPrgSharp410TransactionText)
};
