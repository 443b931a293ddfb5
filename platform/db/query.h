#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace db {

class Database;

// Local SQL on the tables of one database. Values only ever go in as bound parameters
// (positional "?" or named ":name"); names only through quoteIdentifier().
//
// SQL written for the old engine names tables with their file extension: a table name ending in
// ".DB" (any case) is read as the table without it, both quoted ("Default.PLU.DB" is the table
// "Default.PLU") and bare (AllPolls.DB is "AllPolls"). Text in single quotes is left alone.
class Query
{
public:
    explicit Query(Database& database);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Throws db::Error with the engine's reason (TableNotFound for a missing table).
    void prepare(const QString& sql);
    void bind(int position, const QVariant& value); // 0-based, in the order of the "?" marks
    void bind(const QString& name, const QVariant& value); // ":name" as written in the SQL

    // Runs the statement; rows that it returns are then read with next().
    void exec();
    bool next();
    QVariant value(int column) const;
    QVariant value(const QString& column) const; // name without regard to case
    int columnCount() const;
    QString columnName(int column) const;
    int numRowsAffected() const;

    static QString quoteIdentifier(const QString& name);
    static QString rewriteTableNames(const QString& sql);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace db
