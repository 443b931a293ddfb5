/*
 * Describes the employee and job-location records of the 770 as constant data: for each class a
 * spec with the program's code, record size and forms, and a layout that ties columns to character
 * ranges. The shared table code works from these descriptions, and the maintenance forms look
 * columns up by the names given here.
 */
#include "models/sharp770/staff_tables.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp770Employee)
KV_DEFINE_OBJECT(tEcrPrgSharp770JobLocTbl)

const ProgramSpec& tEcrPrgSharp770Employee::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 91, .name = "Employee", .recordSize = 68, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp770Employee",
                                       .listing = "TfrmEcrPrgSharp750EmployeeQr"};
    return kSpec;
}

// Two employees may share a name.
const sharp::RecordLayout& tEcrPrgSharp770Employee::Layout() const
{
    // Ten digits can run past 2,147,483,647, so the employee code is a Number where the shorter
    // codes are LongInt or Short. The name is the second column but the last 16 characters of the
    // record, from 52. The seven locations take two digits each from 36, so the last is at 36 + 6
    // * 2 = 48 and "Halo" follows at 50.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Employee Code", FieldKind::Number, 0, 10),
        text("Name", 16, 52, 16),
        bcd("Secret Code", FieldKind::LongInt, 10, 4),
        bcd("Server Code", FieldKind::LongInt, 14, 4),
        bcd("Manager Code", FieldKind::Short, 18, 2),
        bcd("Daily STD Hours", FieldKind::Short, 20, 4),
        bcd("Daily Overtime", FieldKind::Short, 24, 4),
        bcd("Weekly STD Hours", FieldKind::Short, 28, 4),
        bcd("Weekly Overtime", FieldKind::Short, 32, 4),
        bcd("Location #", FieldKind::Short, 36, 2).times(7, 2),
        bcd("Halo", FieldKind::Short, 50, 2),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Employee Code", true}, {"Name", "Name", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp770JobLocTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 178, .name = "Job Location Table", .recordSize = 30, .perBlock = 100,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp770JobLocTbl",
                                       .listing = "TfrmEcrPrgSharp750JobLocQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp770JobLocTbl::Layout() const
{
    // The amounts carry two decimals, so the digits 1250 stand for 12.50 and four digits end at
    // 99.99. They fill positions 2 to 13, and the text from 14 completes the 30 characters.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Tbl Num", FieldKind::LongInt, 0, 2),
        text("Text", 8, 14, 16),
        bcd("Salary Amount", FieldKind::Money, 2, 4, 2),
        bcd("Overtime Rate 1", FieldKind::Money, 6, 4, 2),
        bcd("Overtime Rate 2", FieldKind::Money, 10, 4, 2),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Tbl Num", true}, {"Text", "Text", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}
