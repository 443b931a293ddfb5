#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace db {

// The field kinds of the tables the system was built on. Sizes matter for Alpha (characters)
// and Bytes (bytes); every other kind ignores its size.
enum class FieldKind {
    Alpha,
    Number,
    Money,
    Date,
    Short,
    Memo,
    Binary,
    LongInt,
    Time,
    Timestamp,
    Logical,
    AutoInc,
    Bytes,
};

QString fieldKindName(FieldKind kind);
// Kind by its name (case-insensitive); false when unknown.
bool fieldKindFromName(const QString& name, FieldKind* kind);

bool isTextKind(FieldKind kind);    // Alpha, Memo
bool isIntegerKind(FieldKind kind); // Short, LongInt, AutoInc, Logical
bool isFloatKind(FieldKind kind);   // Number, Money
bool isBlobKind(FieldKind kind);    // Binary, Bytes
bool isTemporalKind(FieldKind kind);

// Whether a restructure can carry a value of one kind into another. Where it cannot, the field
// counts as lost (its old values go to the backup table, the new field gets its default).
bool canConvert(FieldKind from, FieldKind to);

struct FieldDef
{
    QString name;
    FieldKind kind = FieldKind::Alpha;
    int size = 0;
    bool required = false;
    QVariant defaultValue = {}; // null: blank

    bool operator==(const FieldDef&) const = default;
};

struct IndexDef
{
    QString name; // empty for an unnamed primary index
    QStringList fields;
    bool primary = false;
    bool unique = false;
    bool caseInsensitive = false;
    bool descending = false;

    bool isUnique() const { return primary || unique; }
    bool operator==(const IndexDef&) const = default;
};

struct TableDef
{
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    // Lookups ignore case, as the tables' own engine matched names; -1 when absent.
    int fieldIndex(const QString& fieldName) const;
    const FieldDef* field(const QString& fieldName) const;
    // The primary index, or -1. An empty name or the primary index's own name finds it.
    int primaryIndex() const;
    int indexIndex(const QString& indexName) const;

    bool operator==(const TableDef&) const = default;
};

struct TableChange
{
    enum class Kind {
        AddField,
        DropField,
        ResizeAlpha,     // size of an Alpha or Bytes field
        ConvertField,    // another kind
        ChangeAttributes, // spelling, required, default
        ReorderFields,
        AddIndex,
        DropIndex,
        ChangeIndex,
    };
    Kind kind;
    QString name; // the field or index (as declared; as stored for drops)
    QString detail;
    // The change loses stored data: a dropped field, an unconvertible kind, a narrowed field.
    bool losesData = false;

    bool operator==(const TableChange&) const = default;
};

// What it takes to turn the stored definition `actual` into `declared`. Names of fields and
// indexes compare without regard to case; the primary index is matched as the primary index
// whatever its name.
std::vector<TableChange> diff(const TableDef& declared, const TableDef& actual);

bool sameName(const QString& a, const QString& b);

} // namespace db
