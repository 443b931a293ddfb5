/*
 * Defines the 3301's employee program: its transfer code and forms, the layout of its 68-character
 * record and the table's indexes by code and by name. The base class does the rest from these.
 */
#include "models/sharp3301/employee_table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3301Employee)

const ProgramSpec& tEcrPrgSharp3301Employee::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 91, .name = "Employee", .recordSize = 68, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp3301Employee",
                                       .listing = "TfrmEcrPrgSharp3300EmployeeQr"};
    return kSpec;
}

// The 3300's record with four hours fields where it has one: everything after them sits 12
// characters later.
const sharp::RecordLayout& tEcrPrgSharp3301Employee::Layout() const
{
    // Fields are listed in table order, not record order, so offsets jump: the daily overtime at
    // 24 sits between the two standard hours at 20 and 28. The seven locations take 2 characters
    // each, 36 to 49, the limit 50 to 51, and the name 52 to 67, which ends the record at
    // recordSize.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Employee Code", FieldKind::Number, 0, 10),
        text("Name", 8, 52, 16),
        bcd("Secret Code", FieldKind::LongInt, 10, 4),
        bcd("Server Code", FieldKind::LongInt, 14, 4),
        bcd("Manager Code", FieldKind::Short, 18, 2),
        bcd("Daily STD Hours", FieldKind::Short, 20, 4),
        bcd("Weekly STD Hours", FieldKind::Short, 28, 4),
        bcd("Daily OT Hours", FieldKind::Short, 24, 4),
        bcd("Weekly OT Hours", FieldKind::Short, 32, 4),
        bcd("Location #", FieldKind::Short, 36, 2).times(7, 2),
        bcd("Empl Sal Limit", FieldKind::Short, 50, 2),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Employee Code", true}, {"Name", "Name", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
