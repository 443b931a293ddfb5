/*
 * Describes the tax table record and codes its break area, which holds distances in cents where
 * the table holds amounts. PutBreaks and TakeBreaks mirror each other: both pick the group shape
 * from the type, start at the lower limit and carry the last point along, since each group counts
 * from the point before it. A zero point in the table and a group of "F" in the record both end
 * the list. A type other than 0 to 3 leaves the target untouched in either direction.
 */
#include "models/common/tax_breaks.h"

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/tecr_fnct.h"
#include "models/common/record_layout.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <array>
#include <optional>

using db::FieldKind;

namespace {

constexpr int kTaxStepsAt = 32;
constexpr int kTaxLowerLimitAt = 14;
// Both shapes fill the record to 178 characters: 32 + 73 * 2 for type 2, and 32 + 36 * 4 = 176
// plus this two-digit tail for type 3.
constexpr int kTaxTypeThreeTailAt = 176;

// A table amount in steps of 10^-places, rounded to them.
qint64 taxUnitsOf(const QVariant& value, int places)
{
    const std::optional<base::Decimal> d = base::Decimal::fromDouble(value.toDouble(), places);
    // An amount that gives no decimal counts as 0, which PutBreaks takes for the end of the list.
    return d.has_value() ? d->units() : 0;
}

// The places a table amount is exact to, and the steps of them a cent holds.
constexpr int kTaxTablePlaces = 4;
constexpr qint64 kTaxStepsInCent = 100;

// Type 2: 73 steps of two digits; type 3: 36 steps of four. Other types hold no steps.
struct TaxStepShape
{
    int groups = 0;
    int width = 0;
};

TaxStepShape taxStepShapeOf(qint64 type)
{
    if (type == 2)
        return {sharp::tax::kBreakPoints, 2};
    if (type == 3)
        return {36, 4};
    return {};
}

constexpr IndexSpec kTaxBreaksIndexes[] = {{"", "Number", true}};

// The record's fields, the break points under `points` ("Break Point #" or "Pitch #"), the
// amounts cut to cents when `cut`.
constexpr std::array<sharp::RecordField, 8> taxBreaksFields(const char* points, bool cut = false)
{
    using namespace sharp;
    // Only the money fields pass through this, so the rate is the same in both layouts.
    const auto toCents = [cut](RecordField field) { return cut ? field.cutToPlaces() : field; };
    return {{
        rowNumber("Number", FieldKind::LongInt, 1),
        bcd("Type", FieldKind::Short, 0, 2),
        bcd("Rate", FieldKind::Number, 2, 8, 4),
        toCents(bcd("Cycle", FieldKind::Money, 10, 4, 2)),
        toCents(bcd("Lower Limit", FieldKind::Money, kTaxLowerLimitAt, 8, 2)),
        toCents(bcd("Initial Tax", FieldKind::Money, 22, 4, 2)),
        toCents(special(points, FieldKind::Money, kTaxStepsAt, 0)).times(sharp::tax::kBreakPoints, 0),
        constantDigits(26, 6, 0),
    }};
}

} // namespace

const sharp::RecordLayout& sharp::tax::TaxTableLayout(base::Rounding toCents)
{
    static constexpr auto kFields = taxBreaksFields("Break Point #");
    static constexpr auto kCutFields = taxBreaksFields("Break Point #", true);
    static const RecordLayout kLayout(kFields, kTaxBreaksIndexes);
    static const RecordLayout kCutLayout(kCutFields, kTaxBreaksIndexes);
    return toCents == base::Rounding::TowardZero ? kCutLayout : kLayout;
}

const sharp::RecordLayout& sharp::tax::PitchTaxTableLayout()
{
    static constexpr auto kFields = taxBreaksFields("Pitch #");
    static const RecordLayout kLayout(kFields, kTaxBreaksIndexes);
    return kLayout;
}

QString sharp::tax::PitchName(int n)
{
    return QStringLiteral("Pitch %1").arg(n);
}

QString sharp::tax::BreakPointName(int n)
{
    return QStringLiteral("Break Point %1").arg(n);
}

void sharp::tax::PutBreaks(const tEcrPrgSharp& prg, QByteArray& Buf, int Pos, db::Table& Table, PointName pointName,
                           base::Rounding toCents)
{
    const qint64 type = Table.value(QStringLiteral("Type")).toLongLong();
    if (type == 0 || type == 1) {
        // Fills the 146 characters of the break area with zeros, as 73 groups of two.
        for (int n = 0; n < kBreakPoints; ++n)
            prg.BcdNumToBuf(Buf, Pos + kTaxStepsAt + 2 * n, 2, false, 0);
        return;
    }
    const TaxStepShape shape = taxStepShapeOf(type);
    if (shape.groups == 0)
        return;
    // Rounded, each amount is taken to cents and the steps are their differences; cut, each step
    // is the exact distance, cut to cents.
    const bool cut = toCents == base::Rounding::TowardZero;
    // The order of rounding and subtracting matters. For a limit of 0.104 and a point of 0.208,
    // rounding first gives 0.10 and 0.21, a step of 11 cents; the exact distance cut to cents,
    // (2080 - 1040) / 100, gives 10.
    const int places = cut ? kTaxTablePlaces : 2;
    qint64 previous = taxUnitsOf(Table.value(QStringLiteral("Lower Limit")), places);
    bool ended = false;
    for (int n = 1; n <= shape.groups; ++n) {
        const int at = Pos + kTaxStepsAt + shape.width * (n - 1);
        const qint64 point = taxUnitsOf(Table.value(pointName(n)), places);
        // Once a point is 0 the list stays ended: for 0.10, 0 and 0.30 the third group is written
        // as "F" too.
        ended = ended || point == 0;
        if (ended) {
            prg.BinNumToBuf(Buf, at, shape.width, shape.width == 2 ? 0xFF : 0xFFFF);
            continue;
        }
        // The unsigned group refuses a step below 0 and one wider than its digits, in cents.
        const qint64 step = cut ? (point - previous) / kTaxStepsInCent : point - previous;
        inField(pointName(n), 2, [&] { prg.BcdNumToBuf(Buf, at, shape.width, false, step); });
        previous = point;
    }
    if (type == 3)
        prg.BcdNumToBuf(Buf, Pos + kTaxTypeThreeTailAt, 2, false, 0);
}

void sharp::tax::TakeBreaks(const tEcrPrgSharp& prg, const QByteArray& Buf, int Pos, db::Table& Table,
                            PointName pointName)
{
    const qint64 type = prg.BcdNumFromBuf(Buf, Pos, 2, false);
    if (type == 0 || type == 1) {
        for (int n = 1; n <= kBreakPoints; ++n)
            Table.setValue(pointName(n), 0.0);
        return;
    }
    const TaxStepShape shape = taxStepShapeOf(type);
    if (shape.groups == 0)
        return;
    // Counts in cents. A limit of 10 with the type 2 groups 07, 08 and FF gives 0.17 and 0.25,
    // then 0 for the points left.
    qint64 previous = prg.BcdNumFromBuf(Buf, Pos + kTaxLowerLimitAt, 8, false);
    bool ended = false;
    // Runs over the 73 points for type 3 as well, so points 37 to 73 become 0 and keep no older
    // amounts.
    for (int n = 1; n <= kBreakPoints; ++n) {
        qint64 point = 0;
        if (!ended && n <= shape.groups) {
            const int at = Pos + kTaxStepsAt + shape.width * (n - 1);
            // The end mark is tested before the group is read as a number, because "F" is no
            // decimal digit.
            ended = Buf.mid(at, shape.width) == QByteArray(shape.width, 'F');
            if (!ended) {
                point = previous + prg.BcdNumFromBuf(Buf, at, shape.width, false);
                previous = point;
            }
        }
        Table.setValue(pointName(n), base::Decimal(point, 2).toDouble());
    }
}
