/*
 * Compares two table definitions and lists the changes that lead from the stored one to the
 * declared one, along with the kind and name rules the comparison rests on. diff passes over the
 * declared fields, then the stored ones, then does the same for the indexes, pairing entries by
 * name or by the primary role. canConvert decides whether a changed kind costs data, and the name
 * table supplies the words for the change details. Nothing here opens a database or keeps state
 * between calls.
 */
#include "platform/db/table_def.h"

#include <array>
#include <utility>

namespace db {

namespace {

// Serves the lookup in both directions. A kind added to FieldKind needs a row here and a higher
// count; without the row fieldKindName gives an empty string for it.
constexpr std::array<std::pair<FieldKind, const char*>, 13> kKindNames{{
    {FieldKind::Alpha, "Alpha"},
    {FieldKind::Number, "Number"},
    {FieldKind::Money, "Money"},
    {FieldKind::Date, "Date"},
    {FieldKind::Short, "Short"},
    {FieldKind::Memo, "Memo"},
    {FieldKind::Binary, "Binary"},
    {FieldKind::LongInt, "LongInt"},
    {FieldKind::Time, "Time"},
    {FieldKind::Timestamp, "Timestamp"},
    {FieldKind::Logical, "Logical"},
    {FieldKind::AutoInc, "AutoInc"},
    {FieldKind::Bytes, "Bytes"},
}};

// Position counts: "A;B" and "B;A" differ, while "a;b" and "A;B" are the same list.
bool sameFieldList(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameName(a[i], b[i]))
            return false;
    }
    return true;
}

bool sizeMatters(FieldKind kind)
{
    return kind == FieldKind::Alpha || kind == FieldKind::Bytes;
}

// Builds the detail text of an index change, for example "A;B (primary, descending)", or just
// "A;B" when no flag is set.
QString describeIndex(const IndexDef& index)
{
    QStringList flags;
    if (index.primary)
        flags << QStringLiteral("primary");
    if (index.unique)
        flags << QStringLiteral("unique");
    if (index.caseInsensitive)
        flags << QStringLiteral("case-insensitive");
    if (index.descending)
        flags << QStringLiteral("descending");
    QString text = index.fields.join(QLatin1Char(';'));
    if (!flags.isEmpty())
        text += QStringLiteral(" (") + flags.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

// Finds the stored index that stands for a declared one: the primary index by its role,
// any other by name.
int matchingIndex(const TableDef& def, const IndexDef& index)
{
    if (index.primary)
        return def.primaryIndex();
    // A primary index is passed over even when its name fits. If a table's only primary index X is
    // declared as an ordinary index X, diff therefore reports AddIndex and DropIndex, not
    // ChangeIndex.
    for (size_t i = 0; i < def.indexes.size(); ++i) {
        if (!def.indexes[i].primary && sameName(def.indexes[i].name, index.name))
            return int(i);
    }
    return -1;
}

} // namespace

QString fieldKindName(FieldKind kind)
{
    for (const auto& [k, name] : kKindNames) {
        if (k == kind)
            return QString::fromLatin1(name);
    }
    return {};
}

// *kind is written only on a match, so a caller's preset value survives an unknown name.
bool fieldKindFromName(const QString& name, FieldKind* kind)
{
    for (const auto& [k, kindName] : kKindNames) {
        if (name.compare(QLatin1String(kindName), Qt::CaseInsensitive) == 0) {
            *kind = k;
            return true;
        }
    }
    return false;
}

bool isTextKind(FieldKind kind)
{
    return kind == FieldKind::Alpha || kind == FieldKind::Memo;
}

// Logical counts as a whole number, which lets canConvert accept Logical to Money and back.
bool isIntegerKind(FieldKind kind)
{
    return kind == FieldKind::Short || kind == FieldKind::LongInt || kind == FieldKind::AutoInc ||
           kind == FieldKind::Logical;
}

bool isFloatKind(FieldKind kind)
{
    return kind == FieldKind::Number || kind == FieldKind::Money;
}

// Memo is left out although the text files of a table store it as a BLOB: for conversions it is
// text.
bool isBlobKind(FieldKind kind)
{
    return kind == FieldKind::Binary || kind == FieldKind::Bytes;
}

bool isTemporalKind(FieldKind kind)
{
    return kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::Timestamp;
}

bool canConvert(FieldKind from, FieldKind to)
{
    if (from == to)
        return true;
    const bool fromNumber = isIntegerKind(from) || isFloatKind(from);
    const bool toNumber = isIntegerKind(to) || isFloatKind(to);
    // Text is tested before the other groups, so it may become any kind but Bytes. The way back is
    // narrower: Binary to Memo is refused, although Memo to Binary is accepted.
    if (isTextKind(from))
        return !isBlobKind(to) || to == FieldKind::Binary;
    if (isTextKind(to))
        return !isBlobKind(from);
    if (fromNumber && toNumber)
        return true;
    if (isBlobKind(from) && isBlobKind(to))
        return true;
    // A Timestamp can give up either half, but only a Date can grow into one; Time to Timestamp is
    // refused.
    if (from == FieldKind::Timestamp)
        return to == FieldKind::Date || to == FieldKind::Time;
    if (to == FieldKind::Timestamp)
        return from == FieldKind::Date;
    return false;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int TableDef::fieldIndex(const QString& fieldName) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (sameName(fields[i].name, fieldName))
            return int(i);
    }
    return -1;
}

// The pointer leads into the fields vector, so it holds only until that vector is changed or
// destroyed.
const FieldDef* TableDef::field(const QString& fieldName) const
{
    const int i = fieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[size_t(i)];
}

int TableDef::primaryIndex() const
{
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (indexes[i].primary)
            return int(i);
    }
    return -1;
}

int TableDef::indexIndex(const QString& indexName) const
{
    const int primary = primaryIndex();
    // An empty name must be settled before the search, since the primary index may carry a name of
    // its own. The result is -1 when the table has no primary index.
    if (indexName.isEmpty())
        return primary;
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (sameName(indexes[i].name, indexName))
            return int(i);
    }
    return -1;
}

std::vector<TableChange> diff(const TableDef& declared, const TableDef& actual)
{
    using Kind = TableChange::Kind;
    std::vector<TableChange> changes;

    QStringList keptOrder; // stored fields that stay, in declared order
    for (const FieldDef& field : declared.fields) {
        const FieldDef* old = actual.field(field.name);
        if (!old) {
            changes.push_back({Kind::AddField, field.name, fieldKindName(field.kind), false});
            continue;
        }
        keptOrder << field.name;
        // A change of kind takes the place of a size change: Alpha 30 to Bytes 20 gives one
        // ConvertField and no ResizeAlpha.
        if (old->kind != field.kind) {
            const bool convertible = canConvert(old->kind, field.kind);
            changes.push_back({Kind::ConvertField, field.name,
                               fieldKindName(old->kind) + QStringLiteral(" to ") + fieldKindName(field.kind),
                               !convertible});
        } else if (sizeMatters(field.kind) && old->size != field.size) {
            // Only narrowing loses data: 30 to 20 sets the flag, 20 to 30 does not.
            changes.push_back({Kind::ResizeAlpha, field.name,
                               QString::number(old->size) + QStringLiteral(" to ") + QString::number(field.size),
                               field.size < old->size});
        }
        // Tested apart from kind and size, so one field can yield two changes. The name is
        // compared exactly here, because a field found under another letter case still has to be
        // respelled.
        if (old->name != field.name || old->required != field.required ||
            old->defaultValue != field.defaultValue) {
            changes.push_back({Kind::ChangeAttributes, field.name, {}, false});
        }
    }
    QStringList storedOrder;
    for (const FieldDef& old : actual.fields) {
        if (declared.fieldIndex(old.name) < 0)
            changes.push_back({Kind::DropField, old.name, fieldKindName(old.kind), true});
        else
            storedOrder << old.name;
    }
    // Both lists hold only the fields found on both sides, so additions and drops alone never
    // count as a reorder. Stored A,B,C against declared A,X,C leaves A,C twice and reports none;
    // declared C,A does report one.
    if (!sameFieldList(storedOrder, keptOrder))
        changes.push_back({Kind::ReorderFields, declared.name, keptOrder.join(QLatin1Char(';')), false});

    for (const IndexDef& index : declared.indexes) {
        const int old = matchingIndex(actual, index);
        if (old < 0) {
            changes.push_back({Kind::AddIndex, index.name, describeIndex(index), false});
            continue;
        }
        const IndexDef& stored = actual.indexes[size_t(old)];
        // The exact name comparison catches a primary index matched by its role under another
        // name, and an ordinary one that differs only in letter case.
        if (!sameFieldList(stored.fields, index.fields) || stored.primary != index.primary ||
            stored.unique != index.unique || stored.caseInsensitive != index.caseInsensitive ||
            stored.descending != index.descending || stored.name != index.name) {
            changes.push_back({Kind::ChangeIndex, index.name, describeIndex(index), false});
        }
    }
    // Matching now runs the other way, from stored to declared, to find indexes nothing declared
    // stands for. Dropping one is not marked as a loss, since the rows stay.
    for (const IndexDef& stored : actual.indexes) {
        if (matchingIndex(declared, stored) < 0)
            changes.push_back({Kind::DropIndex, stored.name, describeIndex(stored), false});
    }
    return changes;
}

} // namespace db
