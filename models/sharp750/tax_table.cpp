#include "models/sharp750/tax_table.h"

#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <optional>

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750TaxTbl)

namespace {

constexpr int kStepsAt = 32;
constexpr int kEndOfList = -1;

QString breakPointName(int n)
{
    return QStringLiteral("Break Point %1").arg(n);
}

qint64 centsOf(const QVariant& value)
{
    const std::optional<base::Decimal> d = base::Decimal::fromDouble(value.toDouble(), 2);
    return d.has_value() ? d->units() : 0;
}

// Type 2: 73 steps of two digits; type 3: 36 steps of four. Other types hold no steps.
struct StepShape
{
    int groups = 0;
    int width = 0;
};

StepShape shapeOf(qint64 type)
{
    if (type == 2)
        return {73, 2};
    if (type == 3)
        return {36, 4};
    return {};
}

} // namespace

const ProgramSpec& tEcrPrgSharp750TaxTbl::Spec() const
{
    // The codec fills 178 characters; the register's first data block is 196 characters a record.
    // Every block is framed with that size (the table is never offered for a transfer).
    static constexpr ProgramSpec kSpec{.code = 214, .name = "Tax Table", .recordSize = 196, .caps = 0,
                                       .form = kGridForm, .detail = "TfrmEcrPrgSharp600TaxTable",
                                       .listing = "TFrmEcrPrgSharp450TaxTableQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750TaxTbl::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::LongInt, 1),
        bcd("Type", FieldKind::Short, 0, 2),
        bcd("Rate", FieldKind::Number, 2, 8, 4),
        bcd("Cycle", FieldKind::Money, 10, 4, 2),
        bcd("Lower Limit", FieldKind::Money, 14, 8, 2),
        bcd("Initial Tax", FieldKind::Money, 22, 4, 2),
        special("Break Point #", FieldKind::Money, kStepsAt, 0).times(kBreakPoints, 0),
        constantDigits(26, 6, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp750TaxTbl::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table)
{
    if (field.name != breakPointName(1))
        return;
    const qint64 type = Table.value(QStringLiteral("Type")).toLongLong();
    if (type == 0 || type == 1) {
        for (int n = 0; n < kBreakPoints; ++n)
            BcdNumToBuf(Buf, Pos + kStepsAt + 2 * n, 2, false, 0);
        return;
    }
    const StepShape shape = shapeOf(type);
    if (shape.groups == 0)
        return;
    qint64 previous = centsOf(Table.value(QStringLiteral("Lower Limit")));
    bool ended = false;
    for (int n = 1; n <= shape.groups; ++n) {
        const int at = Pos + kStepsAt + shape.width * (n - 1);
        const qint64 point = centsOf(Table.value(breakPointName(n)));
        ended = ended || point == 0;
        if (ended) {
            BinNumToBuf(Buf, at, shape.width, shape.width == 2 ? 0xFF : 0xFFFF);
            continue;
        }
        const qint64 step = point - previous;
        inField(breakPointName(n), 2, [&] { BcdNumToBuf(Buf, at, shape.width, false, step); });
        previous = point;
    }
    if (type == 3)
        BcdNumToBuf(Buf, Pos + 176, 2, false, 0);
}

void tEcrPrgSharp750TaxTbl::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                          db::Table& Table)
{
    if (field.name != breakPointName(1))
        return;
    const qint64 type = BcdNumFromBuf(Buf, Pos, 2, false);
    if (type == 0 || type == 1) {
        for (int n = 1; n <= kBreakPoints; ++n)
            Table.setValue(breakPointName(n), 0.0);
        return;
    }
    const StepShape shape = shapeOf(type);
    if (shape.groups == 0)
        return;
    qint64 previous = BcdNumFromBuf(Buf, Pos + 14, 8, false);
    for (int n = 1; n <= kBreakPoints; ++n) {
        qint64 point = 0;
        if (previous != kEndOfList && n <= shape.groups) {
            const int at = Pos + kStepsAt + shape.width * (n - 1);
            const bool end = Buf.mid(at, shape.width) == QByteArray(shape.width, 'F');
            if (end) {
                previous = kEndOfList;
            } else {
                point = previous + BcdNumFromBuf(Buf, at, shape.width, false);
                previous = point;
            }
        }
        Table.setValue(breakPointName(n), base::Decimal(point, 2).toDouble());
    }
}
