/*
 * Supplies the goods table the maintenance tests work on: its layout, its three starting rows and
 * a way to read it back. The field order is also the column numbering the tests use, so Num is 0
 * and Dept is 3; moving a field shifts those numbers.
 */
#include "tests/editing/program_table_fixture.h"

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

KV_DEFINE_OBJECT(tEcrPrgEditTest)

const db::TableDef& tEcrPrgEditTest::tableDef() const
{
    static const db::TableDef def = [] {
        using db::FieldKind;
        db::TableDef d;
        d.fields = {
            {QStringLiteral("Num"), FieldKind::LongInt, 0, true},
            {QStringLiteral("Name"), FieldKind::Alpha, 16},
            {QStringLiteral("Price"), FieldKind::Money},
            {QStringLiteral("Dept"), FieldKind::Short},
            {QStringLiteral("Active"), FieldKind::Logical},
            {QStringLiteral("Added"), FieldKind::Date},
            {QStringLiteral("At"), FieldKind::Time},
            {QStringLiteral("Stamp"), FieldKind::Timestamp},
            {QStringLiteral("Tag"), FieldKind::Bytes, 4},
        };
        d.indexes = {
            {QString(), {QStringLiteral("Num")}, true, true},
            {QStringLiteral("Name"), {QStringLiteral("Name")}, false, false, true},
            {QStringLiteral("DeptName"), {QStringLiteral("Dept"), QStringLiteral("Name")}},
        };
        return d;
    }();
    return def;
}

void tEcrPrgEditTest::InitNewTable(db::Table& Table)
{
    const char* names[] = {"Apples", "Bananas", "Cherries"};
    for (int n = 1; n <= 3; ++n) {
        Table.append();
        Table.setValue(QStringLiteral("Num"), n);
        // Departments run against the numbers: goods 1 gets 4 - 1 = 3 and goods 3 gets 1, so
        // department order is the reverse of number order.
        Table.setValue(QStringLiteral("Dept"), 4 - n);
        Table.setValue(QStringLiteral("Name"), QString::fromLatin1(names[n - 1]));
        Table.post();
    }
}

std::optional<tEcrFieldRange> tEcrPrgEditTest::GetFieldRange(const QString& field) const
{
    const auto found = m_ranges.find(field);
    return found != m_ranges.end() ? std::optional<tEcrFieldRange>(found->second) : std::nullopt;
}

namespace edittest {

std::vector<QVariantList> ProgramTableTest::storedRows(const QStringList& fields)
{
    std::vector<QVariantList> rows;
    // A table object of its own leaves the position and the edit state of m_table alone.
    db::Table table(*tEcrPrg::ProgDatabase(), m_prg.ProgramTableName());
    table.open();
    // On an empty table first() gives false and the result is an empty vector, so a caller that
    // takes front() must know there is a row.
    for (bool more = table.first(); more; more = table.next()) {
        QVariantList row;
        for (const QString& field : fields)
            row.append(table.value(field));
        rows.push_back(row);
    }
    return rows;
}

} // namespace edittest
