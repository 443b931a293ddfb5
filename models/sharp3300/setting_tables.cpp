#include "models/sharp3300/setting_tables.h"

#include "core/model/tecr_fnct.h"
#include "models/common/preset_records.h"
#include "models/common/secret_code_jobs.h"
#include "platform/db/table.h"

#include <vector>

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

// The 750's switches with one prohibition more, then the timers and the hourly report's
// settings where the 750 has its mode codes.
const sharp::RecordLayout& tEcrPrgSharp3300Preset::Layout() const
{
    static constexpr sharp::RecordField kGluProhibition[] = {
        invertedBit("Indirect Void At GLU", 0, 5), // set in the register when false
    };
    static constexpr sharp::RecordField kOwn[] = {
        bcd("Till Timer", FieldKind::Short, 16, 4),
        bcd("Save Secret Code", FieldKind::Short, 20, 2),
        bcd("Hourly Rept Memory Type", FieldKind::LongInt, 22, 2),
        bcd("Hourly Report Start Time", FieldKind::LongInt, 24, 4),
        // The register takes the start hour only.
        constantDigits(26, 2, 0),
        constantDigits(8, 2, 0),
        constantDigits(12, 2, 0),
    };
    static const std::vector<sharp::RecordField> fields =
        joinedFields({PresetFirstProhibitions(), kGluProhibition, PresetSwitches(), kOwn});
    static const sharp::RecordLayout kLayout(fields);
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
