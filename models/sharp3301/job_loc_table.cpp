/*
 * Reads and writes job locations in either of two record forms. The allocation header read last is
 * the shared state: HasWideRecord() tests it, and the record size, the layout and the conversion
 * of the second overtime rate all follow that answer, so they agree as long as the header does not
 * change in between.
 */
#include "models/sharp3301/job_loc_table.h"

#include "core/model/sharp/tecr_sharp.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3301JobLocTbl)

namespace {

// "Field 01" of the allocation is 6 register bytes in the 30-character form.
constexpr int kFormField = 1;
// Two characters per register byte, so 6 bytes give 12.
constexpr qint32 kWideFormFieldChars = 2 * 6;
constexpr qint32 kWideRecordChars = 30;
constexpr qint32 kNarrowRecordChars = 28;
const QString kSecondRate = QStringLiteral("Overtime Rate 2");

constexpr IndexSpec kIndexes[] = {{"", "Tbl Num", true}, {"Text", "Text", false, false, true}};

} // namespace

const ProgramSpec& tEcrPrgSharp3301JobLocTbl::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 178, .name = "Job Location Table", .recordSize = kNarrowRecordChars,
                                       .perBlock = 100, .form = kGridForm,
                                       .detail = "TFrmEcrPrgSharp3301JobLocTbl"};
    return kSpec;
}

bool tEcrPrgSharp3301JobLocTbl::HasWideRecord() const
{
    // A length other than 12 selects the 28-character form.
    return FieldLen(kFormField) == kWideFormFieldChars;
}

const RecordLayout& tEcrPrgSharp3301JobLocTbl::SendLayout()
{
    // The load replaces the header that HasWideRecord() tests, so later sizes and layouts change
    // with it. Its result is ignored on purpose, as Layout() can still answer from the header
    // already held.
    if (objectCast<tEcrSharp>(Owner()) != nullptr)
        (void)LoadAllocHeader(GetPrgCode());
    return Layout();
}

qint32 tEcrPrgSharp3301JobLocTbl::GetPrgRecSize() const
{
    return HasWideRecord() ? kWideRecordChars : kNarrowRecordChars;
}

// A record sized by a guess would shift every field of every record the register reads.
bool tEcrPrgSharp3301JobLocTbl::RecordSizeFollowsAllocation() const
{
    return true;
}

// Both forms have the same table fields in the same order; only their places in the record
// differ.
const sharp::RecordLayout& tEcrPrgSharp3301JobLocTbl::Layout() const
{
    // The second rate makes the difference: four digits at 10 push the text to 14 and the end to
    // 30, while two digits put it at 12 and the end at 28. A rate of 1.50 is 0150 in the wide
    // form.
    static constexpr sharp::RecordField kWide[] = {
        bcd("Tbl Num", FieldKind::LongInt, 0, 2),
        text("Text", 8, 14, 16),
        bcd("Salary Amount", FieldKind::Money, 2, 4, 2),
        bcd("Overtime Rate 1", FieldKind::Number, 6, 4, 2),
        bcd("Overtime Rate 2", FieldKind::Number, 10, 4, 2),
    };
    static constexpr sharp::RecordField kNarrow[] = {
        bcd("Tbl Num", FieldKind::LongInt, 0, 2),
        text("Text", 8, 12, 16),
        bcd("Salary Amount", FieldKind::Money, 2, 4, 2),
        bcd("Overtime Rate 1", FieldKind::Number, 6, 4, 2),
        bcd("Overtime Rate 2", FieldKind::Number, 10, 2),
    };
    static const sharp::RecordLayout kWideLayout(kWide, kIndexes);
    static const sharp::RecordLayout kNarrowLayout(kNarrow, kIndexes);
    // Both layouts live for the whole run, but a reference kept across a new header still
    // describes the old form.
    return HasWideRecord() ? kWideLayout : kNarrowLayout;
}

QVariant tEcrPrgSharp3301JobLocTbl::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    const QVariant value = tEcrPrgSharp750JobLocTbl::SendValue(field, Table);
    // Only a filled-in second rate of the narrow form needs converting; the name must match the
    // column in Layout().
    if (HasWideRecord() || field.name.compare(kSecondRate, Qt::CaseInsensitive) != 0 || value.isNull())
        return value;
    // With no decimals kept, 1.5 becomes 2 and 2.5 also becomes 2. A value that cannot be
    // converted is reported with the range 0 to 99, the most two digits hold.
    const std::optional<base::Decimal> whole = base::Decimal::fromDouble(value.toDouble(), 0);
    if (!whole.has_value())
        throw EValueOutOfRange(0, 0, 99);
    return whole->units();
}
