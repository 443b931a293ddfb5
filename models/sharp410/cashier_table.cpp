/*
 * Maps a cashier row to and from the 26-character record of a 410, which the 420 class takes over
 * unchanged. The spec gives the size and the form names, the layout gives each field its place,
 * and SendValue prepares the name for a send, leaving other fields to the base class.
 */
#include "models/sharp410/cashier_table.h"

#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp410Cashier)
KV_DEFINE_OBJECT(tEcrPrgSharp420Cashier)

namespace {

constexpr int kCashier410Letters = 8;
constexpr IndexSpec kCashier410Indexes[] = {{"", "Cashier Num", true}};

} // namespace

const ProgramSpec& tEcrPrgSharp410Cashier::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 81,
                                       .name = "Cashier",
                                       .recordSize = 26,
                                       .caps = 7,
                                       .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp410Cashier",
                                       .listing = "TFrmEcrPrgSharp410CashierQr"};
    return kSpec;
}

// The byte after the drawer is the register's and always goes as "00".
const sharp::RecordLayout& tEcrPrgSharp410Cashier::Layout() const
{
    // Places count characters, two to a byte: the name starts at 10 with two characters a letter,
    // 8 x 2 = 16, and ends at 26, the record size.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Cashier Num", FieldKind::LongInt, 0, 2),
        text("Descriptor", kCashier410Letters, 10, 16),
        bcd("Code", FieldKind::LongInt, 2, 4),
        listIndex("Drawer Open", 6, 0, 2),
        constantDigits(8, 2, 0),
    };
    static const sharp::RecordLayout kLayout(kFields, kCashier410Indexes);
    return kLayout;
}

void tEcrPrgSharp410Cashier::InitFieldWidths()
{
    // The base runs first so that these widths stand; they add up to one record, 2 + 6 + 2 + 16 =
    // 26.
    tEcrPrgSharp410::InitFieldWidths();
    for (const auto& [field, chars] : {std::pair{0, 2}, {1, 6}, {2, 2}, {4, 16}})
        SetFieldLen(field, chars);
}

QVariant tEcrPrgSharp410Cashier::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    // The last argument also cuts: a name of ten letters goes out as its first eight.
    if (field.name == QLatin1String("Descriptor"))
        return Table.value(field.name).toString().leftJustified(kCashier410Letters, u' ', true);
    return tEcrPrgSharp410::SendValue(field, Table);
}
