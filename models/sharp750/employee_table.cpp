/*
 * Describes the 48-character employee record and its table: Spec gives the register file and the
 * forms, Layout maps each column to its place in the record.
 */
#include "models/sharp750/employee_table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750Employee)

const ProgramSpec& tEcrPrgSharp750Employee::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 91, .name = "Employee", .recordSize = 48, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp750Employee",
                                       .listing = "TfrmEcrPrgSharp750EmployeeQr"};
    return kSpec;
}

// An employee code of more than ten digits is refused, never sent as its last ten.
const sharp::RecordLayout& tEcrPrgSharp750Employee::Layout() const
{
    // Columns are listed in table order, not record order: "Name" comes second but fills the last
    // 16 positions, 32 to 47. The four locations take two digits each, at 24, 26, 28 and 30, and
    // so end just where the name begins.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Employee Code", FieldKind::Number, 0, 10),
        text("Name", 8, 32, 16),
        bcd("Secret Code", FieldKind::LongInt, 10, 4),
        bcd("Server Code", FieldKind::LongInt, 14, 4),
        bcd("Manager Code", FieldKind::Short, 18, 2),
        bcd("STD Hours", FieldKind::Short, 20, 4),
        bcd("Location #", FieldKind::Short, 24, 2).times(4, 2),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Employee Code", true}, {"Name", "Name", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
