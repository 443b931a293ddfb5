#include "models/sharp3300/setting_tables.h"

#include "core/model/tecr_fnct.h"
#include "models/common/secret_code_jobs.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300Preset)
KV_DEFINE_OBJECT(tEcrPrgSharp3300SecretCode)

// --- Preset --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp3300Preset::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 209, .name = "Preset", .recordSize = 28,
                                       .form = "TfrmEcrPrgSharp3300Preset"};
    return kSpec;
}

// An inverted switch is set in the register when the field is false.
const sharp::RecordLayout& tEcrPrgSharp3300Preset::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        invertedBit("Disc Entry In REG", 0, 0),
        invertedBit("No Sale In REG", 0, 1),
        invertedBit("Final In REG Zero Subttl", 0, 2),
        invertedBit("Tip Paid In REG", 0, 3),
        invertedBit("Trans In Out In REG", 0, 4),
        invertedBit("Indirect Void At GLU", 0, 5),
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
        bcd("Till Timer", FieldKind::Short, 16, 4),
        bcd("Save Secret Code", FieldKind::Short, 20, 2),
        bcd("Hourly Rept Memory Type", FieldKind::LongInt, 22, 2),
        bcd("Hourly Report Start Time", FieldKind::LongInt, 24, 4),
        // The register takes the start hour only.
        constantDigits(26, 2, 0),
        constantDigits(8, 2, 0),
        constantDigits(12, 2, 0),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// --- Secret codes --------------------------------------------------------------------------------

namespace {

const QString kNumber = QStringLiteral("Number");

} // namespace

std::span<const char* const> tEcrPrgSharp3300SecretCode::JobAreas() const
{
    return sharp::SecretCodeJobAreas();
}

QString tEcrPrgSharp3300SecretCode::GetJobAreaItem(int Index) const
{
    const std::span<const char* const> areas = JobAreas();
    if (Index < 1 || Index > int(areas.size()))
        throw EValueOutOfRange(Index, 1, qint64(areas.size()), kNumber);
    return QString::fromLatin1(areas[std::size_t(Index - 1)]);
}

const ProgramSpec& tEcrPrgSharp3300SecretCode::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 236, .name = "Secret Code", .rje = "4226", .recordSize = 4,
                                       .form = "TfrmEcrPrgSharp3300SecretCode"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp3300SecretCode::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        // Neither is in the record: the record's place gives both.
        special("Number", FieldKind::Short, 0, 0),
        special("Job Area", FieldKind::Alpha, 0, 0, 35),
        bcd("Code", FieldKind::LongInt, 0, 4).within(0, 9999),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

std::optional<tEcrPrgSharp750::PlaceNumbering> tEcrPrgSharp3300SecretCode::PlaceNumbered() const
{
    return PlaceNumbering{kNumber};
}

void tEcrPrgSharp3300SecretCode::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // Block 1 is the header of a new receive.
    if (BlkNum() <= 1)
        m_records = 0;
    tEcrPrgSharp3300::BufToTbl(Table, Buf);
}

void tEcrPrgSharp3300SecretCode::InitNewTable(db::Table& Table)
{
    tEcrPrgSharp3300::InitNewTable(Table);
    // The blank record of a new table is no receive: the next one numbers from job 1.
    m_records = 0;
}

void tEcrPrgSharp3300SecretCode::EncodeSpecial(const sharp::RecordLayout::Field& /*field*/, QByteArray& /*Buf*/,
                                               int /*Pos*/, db::Table& /*Table*/)
{
    // "Number" and "Job Area" are not sent: the order of the rows gives the jobs.
}

void tEcrPrgSharp3300SecretCode::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& /*Buf*/,
                                               int /*Pos*/, db::Table& Table)
{
    if (field.name == kNumber) {
        const qint64 number = m_records + 1;
        // A job the model lacks fails the whole receive before its row is stored.
        GetJobAreaItem(int(std::min<qint64>(number, 0x7FFFFFFF)));
        ++m_records;
        Table.setValue(field.name, number);
    } else {
        Table.setValue(field.name, GetJobAreaItem(Table.value(kNumber).toInt()));
    }
}
