#include "models/sharp750/setting_tables.h"

#include "models/common/register_clock.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

#include <QDateTime>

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
    if (Table.value(kComputer).toLongLong() == 1)
        return tEcrPrgSharp750::SendValue(field, Table);
    return sharp::RegisterClockPart(field.name, base::clock().now());
}

void tEcrPrgSharp750DateTime::InitNewTable(db::Table& Table)
{
    const QDateTime now = base::clock().now();
    Table.append();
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

// An inverted switch is set in the register when the field is false.
const sharp::RecordLayout& tEcrPrgSharp750Preset::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        invertedBit("Disc Entry In REG", 0, 0),
        invertedBit("No Sale In REG", 0, 1),
        invertedBit("Final In REG Zero Subttl", 0, 2),
        invertedBit("Tip Paid In REG", 0, 3),
        invertedBit("Trans In Out In REG", 0, 4),
        invertedBit("OP XZ Report", 2, 0),
        invertedBit("PO Operation In REG", 2, 1),
        invertedBit("Refund Return In REG", 2, 2),
        invertedBit("First Last Item Void", 2, 3),
        invertedBit("Direct Void In REG", 2, 4),
        invertedBit("Indirect Void In REG", 2, 5),
        invertedBit("Subtotal Void In REG", 2, 6),
        invertedBit("Void Mode In REG", 2, 7),
        bit("Table Number Entry", 4, 0),
        bit("Tip Entry Method", 4, 1),
        bit("Server Drawer Assignment", 4, 2),
        bit("Shift Key Action", 4, 3),
        bit("Employee Sales", 4, 4),
        bit("Auto Hourly Report", 4, 5),
        bit("Drive Screen", 4, 6),
        bit("Compuls Condmt Cancel", 4, 7),
        bit("PLU Level Shift Type", 6, 0),
        bit("PLU Level Shift Mode", 6, 1),
        bit("PLU Price Shift Type", 6, 2),
        bit("PLU Price Shift Mode", 6, 3),
        bit("Level Returns To One", 6, 4),
        bit("Return Timing", 6, 5),
        bit("Person Number Entry", 6, 6),
        bit("Cover Count Entry", 6, 7),
        bit("Print Num Of Purchases", 10, 0),
        invertedBit("Time Print", 10, 1),
        bit("Journal Select", 10, 2),
        bit("Journal Letters", 10, 3),
        invertedBit("Print GLU On Roll", 10, 4),
        invertedBit("Share Print Int Dept", 10, 5),
        bit("Print At Time In Out", 10, 6),
        invertedBit("Zero Skip Server", 14, 0),
        invertedBit("Zero Skip Trans", 14, 1),
        invertedBit("Zero Skip Dept", 14, 2),
        invertedBit("Zero Skip PLU", 14, 3),
        invertedBit("Zero Skip Hourly", 14, 4),
        invertedBit("Zero Skip Daily", 14, 5),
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
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}
