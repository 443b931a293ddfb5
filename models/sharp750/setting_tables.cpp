/*
 * Defines two settings programs, the register's clock and its preset record, each as a static spec
 * and a record layout that the base class works from. The clock program also steps into sending:
 * it chooses, field by field, between the stored row and the PC's clock. The preset program has no
 * behaviour of its own and only joins shared field blocks with the 750's own fields.
 */
#include "models/sharp750/setting_tables.h"

#include "models/common/preset_records.h"
#include "models/common/register_clock.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

#include <QDateTime>

#include <vector>

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750DateTime)
KV_DEFINE_OBJECT(tEcrPrgSharp750Preset)

namespace {

const QString kComputer = QStringLiteral("Computer");

} // namespace

// --- Date and time ---------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750DateTime::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 208, .name = "Date Time", .rje = "4610", .recordSize = 12,
                                       .form = "TfrmEcrPrgSharp750DateTime"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750DateTime::Layout() const
{
    return sharp::RegisterClockLayout();
}

QVariant tEcrPrgSharp750DateTime::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    // Only a stored 1 sends the row's own values. A blank converts to 0, so it takes the same path
    // as 0 and the PC's clock is sent.
    if (Table.value(kComputer).toLongLong() == 1)
        return tEcrPrgSharp750::SendValue(field, Table);
    return sharp::RegisterClockPart(field.name, base::clock().now());
}

void tEcrPrgSharp750DateTime::InitNewTable(db::Table& Table)
{
    // One reading serves the whole row, so a table made around midnight cannot hold one day's date
    // with the next day's time.
    const QDateTime now = base::clock().now();
    Table.append();
    // The layout chooses what is filled: only BCD fields get a clock part, and fields of another
    // codec are passed over.
    for (const sharp::RecordLayout::Field& field : Layout().fields())
        if (field.spec.codec == sharp::Codec::Bcd)
            Table.setValue(field.name, sharp::RegisterClockPart(field.name, now));
    Table.setValue(kComputer, 0);
    Table.post();
}

// --- Preset --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750Preset::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 209, .name = "Preset", .rje = "4600", .recordSize = 64,
                                       .form = "TfrmEcrPrgSharp750Preset"};
    return kSpec;
}

// The shared switches, then the mode secret codes, the timers and the hourly report's settings.
const sharp::RecordLayout& tEcrPrgSharp750Preset::Layout() const
{
    // Nine codes of four characters fill 16 to 51, and the start time at 60 ends the record at 64.
    // The characters before 16 belong to the shared blocks, apart from the two constants at 8 and
    // 12.
    static constexpr sharp::RecordField kOwn[] = {
        bcd("Reg Code", FieldKind::LongInt, 16, 4),
        bcd("PGM 1 Code", FieldKind::LongInt, 20, 4),
        bcd("Auto Key PGM Code", FieldKind::LongInt, 24, 4),
        bcd("OP XZ Code", FieldKind::LongInt, 28, 4),
        bcd("X1 Code", FieldKind::LongInt, 32, 4),
        bcd("Z1 Code", FieldKind::LongInt, 36, 4),
        bcd("X2 Code", FieldKind::LongInt, 40, 4),
        bcd("Z2 Code", FieldKind::LongInt, 44, 4),
        bcd("Start Up Code", FieldKind::LongInt, 48, 4),
        bcd("Till Timer", FieldKind::Short, 52, 4),
        bcd("Save Secret Code", FieldKind::Short, 56, 2),
        bit("Hourly Rept Memory Type", 58, 2),
        bcd("Hourly Report Start Time", FieldKind::LongInt, 60, 4),
        constantDigits(8, 2, 0),
        constantDigits(12, 2, 0),
    };
    // Must stand before kLayout, which is built from it; both are made once, on the first call.
    static const std::vector<sharp::RecordField> fields =
        joinedFields({PresetFirstProhibitions(), PresetSwitches(), kOwn});
    static const sharp::RecordLayout kLayout(fields);
    return kLayout;
}
