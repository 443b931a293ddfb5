#pragma once

#include "platform/db/data_stamp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class tEcrPrg;
class tEcrRpt;
namespace db {
class Table;
}

namespace sharp {

// A programming table a report decoder takes names from (function texts, servers, hourly
// groups). The program is found on the report's own model by its exact class name on the first
// record decoded; once found, it and its open table are held for the report object's life, so
// the table stays open from one poll to the next. While the machine lacks the program the
// lookup is tried again on every record, and the decoder reads no table.
class HeldProgram
{
public:
    // `index`: the index the table is read by (empty for the primary one).
    explicit HeldProgram(QByteArray className, QString index = {});
    // The first of `classNames` the model has (ROM versions that list one table under either of
    // two classes).
    explicit HeldProgram(std::vector<QByteArray> classNames, QString index = {});
    ~HeldProgram();
    HeldProgram(const HeldProgram&) = delete;
    HeldProgram& operator=(const HeldProgram&) = delete;

    // The open table, or nullptr while the report's model has no such program. A table that
    // someone else closed in the meantime (a receive of the program) is opened again. The
    // table's cursor is not kept from one call to the next.
    db::Table* table(const tEcrRpt& report);
    tEcrPrg* program() const { return m_prg; }

private:
    std::vector<QByteArray> m_classNames;
    QString m_index;
    tEcrPrg* m_prg = nullptr;
};

// A program table read whole for an import whose records name its rows over and over (a PLU
// report names each item once a price level): one walk of the table at the start of the import in
// place of a look-up a record, which on a large report costs the import most of its time.
class ProgramRows
{
public:
    // The rows by the values of `keyFields`, each holding the values of `fields`.
    ProgramRows(QByteArray className, QStringList keyFields, QStringList fields);
    ~ProgramRows();
    ProgramRows(const ProgramRows&) = delete;
    ProgramRows& operator=(const ProgramRows&) = delete;

    // Reads the program of the report's model when it may have changed since the last import (a
    // receive, an edit): the rows read last stay while the table and its file's stamp are the same.
    // Without such a program no row is found.
    void Load(const tEcrRpt& report);
    // The values of `fields`, in their order, of the first row (in the table's order) whose key
    // fields hold `key`; nullptr when the table holds no such row.
    const std::vector<QVariant>* Find(const QVariantList& key) const;
    // The same for a key held elsewhere: a decoder asking for every record builds no list.
    const std::vector<QVariant>* Find(std::span<const QVariant> key) const;

private:
    // A row's values, and the row after it in the table's order: a report names its items mostly
    // in that order (a PLU report level after level), so a look-up first tries the row after the
    // one found last, which lies in memory just after it, before it hashes and probes the whole map.
    struct Row;
    // By the key's bytes (programKeyText): looked up with a view of a key built on the stack.
    struct KeyHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Rows = std::unordered_map<std::string, Row, KeyHash, std::equal_to<>>;
    struct Row
    {
        std::vector<QVariant> values;
        const Rows::value_type* next = nullptr;
    };

    HeldProgram m_program;
    QStringList m_keyFields;
    QStringList m_fields;
    Rows m_rows;
    mutable const Rows::value_type* m_next = nullptr;
    const db::Table* m_readFrom = nullptr;
    db::DataStamp m_readAt;
};

// The `field` text of the row whose key (in the table's current index) is `key`; none when the
// table is missing or holds no such row.
std::optional<QString> LookUpText(db::Table* table, qint64 key, const QString& field);

// The integer `field` of the row whose key is `key`; none when the table is missing, holds no
// such row or the field is blank.
std::optional<qint64> IntegerOfKey(db::Table* table, qint64 key, const QString& field);

// The integer `field` of row `number` (from 1, in the table's current index order); none when
// the table is missing or has fewer rows. The server reports name a server run this way.
std::optional<qint64> IntegerOfRow(db::Table* table, qint32 number, const QString& field);

} // namespace sharp
