/*
 * Defines two 750 tables: the file allocations, which only swap in their own listing, and the Z
 * counters, a single record of twelve reset counts. Spec and Layout describe the counter record,
 * and InitNewTable gives a new table the one row it needs.
 */
#include "models/sharp750/file_alloc_table.h"

#include "platform/db/table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750FileAlloc)
KV_DEFINE_OBJECT(tEcrPrgSharp750ZCounts)

QString tEcrPrgSharp750FileAlloc::GetGrdRptForm() const
{
    return QStringLiteral("TFrmEcrPrgSharp750FileAllocQr");
}

const ProgramSpec& tEcrPrgSharp750ZCounts::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 200, .name = "Z Counters", .recordSize = 48, .caps = 6, .form = "TFrmEcrPrgSharp750ZCounts"};
    return kSpec;
}

// Twelve counters of four digits, in the order of the table's fields: the order is the format.
const sharp::RecordLayout& tEcrPrgSharp750ZCounts::Layout() const
{
    // Twelve fields of four digits fill the 48 characters of recordSize exactly, from position 0
    // to 47, so a further counter would need a longer record.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Transaction Z1", FieldKind::LongInt, 0, 4), bcd("Cons Trans Z1", FieldKind::LongInt, 4, 4),
        bcd("Server", FieldKind::LongInt, 8, 4),         bcd("Hourly", FieldKind::LongInt, 12, 4),
        bcd("PLU", FieldKind::LongInt, 16, 4),           bcd("GLU", FieldKind::LongInt, 20, 4),
        bcd("Drive Thru", FieldKind::LongInt, 24, 4),    bcd("Transaction Z2", FieldKind::LongInt, 28, 4),
        bcd("Cons Trans Z2", FieldKind::LongInt, 32, 4), bcd("Daily", FieldKind::LongInt, 36, 4),
        bcd("Department Z1", FieldKind::LongInt, 40, 4), bcd("Department Z2", FieldKind::LongInt, 44, 4),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// Posts the row without setting a field, which leaves the counters null and not 0: nothing read
// yet can be told from a count of zero.
void tEcrPrgSharp750ZCounts::InitNewTable(db::Table& Table)
{
    Table.append();
    Table.post();
}
