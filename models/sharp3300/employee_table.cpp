/*
 * Describes the 3300's employee file to the shared table code: Spec names the file, its form and
 * its listings, and Layout says where in the 56-character record a column's digits or text lie.
 */
#include "models/sharp3300/employee_table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300Employee)

const ProgramSpec& tEcrPrgSharp3300Employee::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 91, .name = "Employee", .recordSize = 56, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp3300Employee",
                                       .listing = "TfrmEcrPrgSharp3300EmployeeQr"};
    return kSpec;
}

// Codes longer than their digits are refused, never sent as their last digits. Two employees
// may share a name.
const sharp::RecordLayout& tEcrPrgSharp3300Employee::Layout() const
{
    // The ranges meet without gaps: "Location #" takes seven pairs of digits from 24 to 37, the
    // limit follows at 38, and "Name", though listed second, runs from 40 to 55, the end of the
    // record.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Employee Code", FieldKind::Number, 0, 10),
        text("Name", 8, 40, 16),
        bcd("Secret Code", FieldKind::LongInt, 10, 4),
        bcd("Server Code", FieldKind::LongInt, 14, 4),
        bcd("Manager Code", FieldKind::Short, 18, 2),
        bcd("STD Hours", FieldKind::Short, 20, 4),
        bcd("Location #", FieldKind::Short, 24, 2).times(7, 2),
        bcd("Empl Sal Limit", FieldKind::Short, 38, 2),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Employee Code", true}, {"Name", "Name", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
