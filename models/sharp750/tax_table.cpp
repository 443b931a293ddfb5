#include "models/sharp750/tax_table.h"

#include "models/common/tax_breaks.h"

using namespace sharp750;
using namespace sharp;

KV_DEFINE_OBJECT(tEcrPrgSharp750TaxTbl)

const ProgramSpec& tEcrPrgSharp750TaxTbl::Spec() const
{
    // The codec fills 178 characters; the register's first data block is 196 characters a record.
    // Every block is framed with that size (the table is never offered for a transfer).
    static constexpr ProgramSpec kSpec{.code = 214, .name = "Tax Table", .recordSize = 196, .caps = 0,
                                       .form = kGridForm, .detail = "TfrmEcrPrgSharp600TaxTable",
                                       .listing = "TFrmEcrPrgSharp450TaxTableQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750TaxTbl::Layout() const
{
    return sharp::tax::TaxTableLayout();
}

void tEcrPrgSharp750TaxTbl::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table)
{
    if (field.name == sharp::tax::BreakPointName(1))
        sharp::tax::PutBreaks(*this, Buf, Pos, Table);
}

void tEcrPrgSharp750TaxTbl::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                          db::Table& Table)
{
    if (field.name == sharp::tax::BreakPointName(1))
        sharp::tax::TakeBreaks(*this, Buf, Pos, Table);
}
