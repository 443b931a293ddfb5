/*
 * Puts the tax table on the layout and break-point codec the Sharp registers share, with PitchName
 * supplying the column names. Both codec overrides act on "Pitch 1" and pass over other fields,
 * since one call carries the whole list.
 */
#include "models/sharp410/tax_table.h"

#include "core/model/model_classes.h"
#include "models/common/tax_breaks.h"
#include "models/sharp410/tax_table_form.h"

using namespace sharp;

KV_DEFINE_OBJECT(tEcrPrgSharp410TaxTable)
KV_DEFINE_OBJECT(tEcrPrgSharp420TaxTable)

const sharp::ProgramSpec& tEcrPrgSharp410TaxTable::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec{.code = 215,
                                                 .name = "Tax Table",
                                                 .recordSize = 178,
                                                 .form = sharp::kGridForm,
                                                 .detail = "TfrmEcrPrgSharp410TaxTable",
                                                 .listing = "TFrmEcrPrgSharp410TaxTableQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410TaxTable::Layout() const
{
    return tax::PitchTaxTableLayout();
}

void tEcrPrgSharp410TaxTable::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    // Without this test, another special field would write the whole list again. DecodeSpecial
    // must test for the same field, or sending and receiving would no longer match.
    if (field.name == tax::PitchName(1))
        tax::PutBreaks(*this, Buf, Pos, Table, &tax::PitchName);
}

void tEcrPrgSharp410TaxTable::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    if (field.name == tax::PitchName(1))
        tax::TakeBreaks(*this, Buf, Pos, Table, &tax::PitchName);
}

// The forms are registered along with the classes because Spec refers to the record form and the
// listing by name.
void registerSharp410TaxTable()
{
    registerEcrPrgClass<tEcrPrgSharp410TaxTable>();
    registerEcrPrgClass<tEcrPrgSharp420TaxTable>();
    registerSharp410TaxTableForms();
}
