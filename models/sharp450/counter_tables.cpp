/*
 * Describes the register's grand totals, its reset counters and its clock as fixed-position
 * records for the base classes to convert. The first two are plain layouts that are received and
 * shown but never sent. The clock can be sent too, so it adds a send conversion and a starting row
 * for new tables, both built on the shared register clock helpers.
 */
#include "models/sharp450/counter_tables.h"

#include "models/common/register_clock.h"
#include "platform/db/table.h"

using namespace sharp;
using sharp::ProgramSpec;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp450CurrentGT)
KV_DEFINE_OBJECT(tEcrPrgSharp450CurrentZCount)
KV_DEFINE_OBJECT(tEcrPrgSharp450DateTime)

namespace {

// Received and maintained, never sent.
constexpr quint8 kReceiveAndMaintain = 6;

} // namespace

// --- Current GT ------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450CurrentGT::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 196, .name = "Current GT", .recordSize = 56,
                                       .caps = kReceiveAndMaintain, .form = "TFrmEcrPrgSharp450CurrentGT"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450CurrentGT::Layout() const
{
    // The sign character: "B" or "D" negative, any other positive.
    constexpr sharp::SignRule kSign = sharp::SignRule::NegativeBOrD;
    // Each total takes 14 characters, so GT 1 to GT 3 start at 0, 14 and 28 and the training total
    // at 42, ending at the record size of 56. With two decimal places, the digits 12345 read as
    // 123.45.
    static constexpr sharp::RecordField kFields[] = {
        signedBcd("GT #", FieldKind::Money, 0, 14, 2, kSign).times(3, 14),
        signedBcd("Train GT", FieldKind::Money, 42, 14, 2, kSign),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Current Z Counters ----------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450CurrentZCount::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 200, .name = "Current Z Counters", .recordSize = 36,
                                       .caps = kReceiveAndMaintain, .form = "TFrmEcrPrgSharp450CurrentZCount"};
    return kSpec;
}

// Characters 4 to 7 and 32 to 35 hold counters the PC does not keep.
const sharp::RecordLayout& tEcrPrgSharp450CurrentZCount::Layout() const
{
    // Four digits limit a counter to 9999. The offsets jump from 0 to 8 and stop at 31 while the
    // record has 36 characters, so closing the gap would make later counters read their
    // neighbour's digits.
    static constexpr sharp::RecordField kFields[] = {
        bcd("General Z1", FieldKind::LongInt, 0, 4), bcd("Hourly Z1", FieldKind::LongInt, 8, 4),
        bcd("PLU Z", FieldKind::LongInt, 12, 4),     bcd("Cashier Z", FieldKind::LongInt, 16, 4),
        bcd("PBLU Z1", FieldKind::LongInt, 20, 4),   bcd("General Z2", FieldKind::LongInt, 24, 4),
        bcd("Daily Z2", FieldKind::LongInt, 28, 4),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Date And Time ---------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450DateTime::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 208, .name = "Date And Time", .recordSize = 12, .form = "TFrmEcrPrgSharp450DateTime"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp450DateTime::Layout() const
{
    return sharp::RegisterClockLayout();
}

QVariant tEcrPrgSharp450DateTime::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    // The ordinary value is worked out first and passed along with the row, which the helper needs
    // to choose between the row's time and the PC's clock.
    return sharp::RegisterClockSendValue(field.name, tEcrPrgSharp450::SendValue(field, Table), Table);
}

void tEcrPrgSharp450DateTime::InitNewTable(db::Table& Table)
{
    // The function returns the year unchanged, so 2024 is stored as 2024 and not as 24.
    sharp::InitRegisterClockTable(Table, [](int year) { return year; });
}
