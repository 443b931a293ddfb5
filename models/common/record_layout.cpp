/*
 * Expands an array of field descriptions into one entry per repeat, then derives a database table
 * definition from the named entries. Because both come from the same pass, column names and record
 * positions cannot drift apart. Lookups by name go through the expanded entries, and the range
 * query builds on them to turn stated limits or a codec's capacity into bounds.
 */
#include "models/common/record_layout.h"

#include "platform/db/table_def.h"

namespace sharp {

QString RecordLayout::repeatName(const char* pattern, int number)
{
    QString name = QString::fromLatin1(pattern);
    const qsizetype twoDigits = name.indexOf(QLatin1String("##"));
    // The pair is tested first, since a search for a single "#" would also match its first half
    // and leave the other in the name.
    if (twoDigits >= 0)
        return name.replace(twoDigits, 2, QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    const qsizetype oneDigit = name.indexOf(QLatin1Char('#'));
    if (oneDigit >= 0)
        return name.replace(oneDigit, 1, QString::number(number));
    return name;
}

RecordLayout::RecordLayout(std::span<const RecordField> fields, std::span<const IndexSpec> indexes)
{
    for (const RecordField& spec : fields) {
        for (int n = 1; n <= spec.repeat; ++n) {
            Field field{{}, spec};
            field.spec.repeat = 1;
            // With offset 10 and stride 4, the third repeat starts at character 18.
            field.spec.offset = spec.offset + (n - 1) * spec.stride;
            if (spec.isTableField())
                field.name = spec.repeat > 1 ? repeatName(spec.name, n) : QString::fromLatin1(spec.name);
            m_fields.push_back(field);
        }
    }
    std::vector<FieldSpec> tableFields;
    std::vector<QByteArray> names; // the descriptors point into these until the definition is built
    names.reserve(m_fields.size() + 1);
    for (const Field& field : m_fields) {
        // A Constant occupies characters of the record but gets no column.
        if (field.name.isEmpty())
            continue;
        names.push_back(field.name.toLatin1());
        tableFields.push_back({names.back().constData(), field.spec.kind, field.spec.size});
    }
    tableFields.push_back({kRegisterRecord, db::FieldKind::Memo});
    m_def = buildTableDef(tableFields, indexes);
}

const RecordLayout::Field* RecordLayout::find(const QString& name) const
{
    for (const Field& field : m_fields)
        if (!field.name.isEmpty() && db::sameName(field.name, name))
            return &field;
    return nullptr;
}

std::optional<RecordLayout::Range> RecordLayout::range(const QString& name) const
{
    const Field* field = find(name);
    if (field == nullptr)
        return std::nullopt;
    const RecordField& f = field->spec;
    qint64 scale = 1;
    for (int i = 0; i < f.places; ++i)
        scale *= 10;
    // Stated limits are in whole units, so they are scaled to steps: 1 to 12 with two places
    // becomes 100 to 1200.
    if (f.hasRange())
        return Range{f.low * scale, f.high * scale, f.places, f.rounding};
    auto tens = [](int digits) {
        qint64 p = 1;
        // Stops at 18 digits, because 10^19 no longer fits a qint64.
        for (int i = 0; i < digits && i < 18; ++i)
            p *= 10;
        return p;
    };
    switch (f.codec) {
    case Codec::Bcd:
        return Range{0, tens(f.width) - 1, f.places, f.rounding};
    case Codec::SignedBcd:
        // One character is the sign, so width 8 leaves seven digits: -9999999 to 9999999.
        return Range{-(tens(f.width - 1) - 1), tens(f.width - 1) - 1, f.places, f.rounding};
    case Codec::Hex:
        // Four characters reach 65535; from eight on, the bound is held at the largest signed
        // 32-bit value.
        return Range{0, f.width >= 8 ? qint64(0x7FFFFFFF) : (qint64(1) << (4 * f.width)) - 1, 0};
    case Codec::Index:
        return Range{0, (qint64(1) << f.count) - 1, 0};
    default:
        return std::nullopt;
    }
}

std::vector<RecordField> joinedFields(std::initializer_list<std::span<const RecordField>> parts)
{
    std::vector<RecordField> fields;
    // Offsets are copied unchanged, so each block must already count from the start of the joined
    // record.
    for (const std::span<const RecordField> part : parts)
        fields.insert(fields.end(), part.begin(), part.end());
    return fields;
}

} // namespace sharp
