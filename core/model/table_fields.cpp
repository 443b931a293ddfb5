/*
 * Copies constexpr field and index descriptors, in their given order, into a db::TableDef that
 * owns its strings.
 */
#include "core/model/table_fields.h"

db::TableDef buildTableDef(std::span<const FieldSpec> fields, std::span<const IndexSpec> indexes)
{
    db::TableDef def;
    def.fields.reserve(fields.size());
    for (const FieldSpec& spec : fields) {
        db::FieldDef field;
        field.name = QString::fromLatin1(spec.name);
        field.kind = spec.kind;
        field.size = spec.size;
        field.required = spec.required;
        def.fields.push_back(field);
    }
    for (const IndexSpec& spec : indexes) {
        db::IndexDef index;
        index.name = QString::fromLatin1(spec.name);
        // "A;B" becomes the two fields A and B in that order; empty parts are dropped, so a
        // trailing semicolon adds no field.
        index.fields = QString::fromLatin1(spec.fields).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        index.primary = spec.primary;
        index.unique = spec.unique;
        index.caseInsensitive = spec.caseInsensitive;
        def.indexes.push_back(index);
    }
    return def;
}
