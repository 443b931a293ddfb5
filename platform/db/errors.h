#pragma once

#include <QString>

#include "platform/base/source_location.h"
#include <stdexcept>

namespace db {

// Every failure of the database layer. what() is the exact text the user reads (UTF-8), in the
// tone of the engine the tables come from; where the error was raised is kept apart.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& text, base::SourceLocation where = base::SourceLocation::current());

    QString text() const;
    const base::SourceLocation& where() const noexcept { return m_where; }

private:
    base::SourceLocation m_where;
};

// A unique or primary index already holds the key being written.
class DuplicateKey : public Error
{
public:
    using Error::Error;
};

class TableNotFound : public Error
{
public:
    using Error::Error;
};

class TableExists : public Error
{
public:
    using Error::Error;
};

class FieldNotFound : public Error
{
public:
    using Error::Error;
};

class IndexNotFound : public Error
{
public:
    using Error::Error;
};

// A required field is blank when the row is posted.
class FieldRequired : public Error
{
public:
    using Error::Error;
};

// A value that the field's kind cannot hold (text in a number field, a short out of range).
class InvalidValue : public Error
{
public:
    using Error::Error;
};

// The operation does not fit the cursor's state (not editing, closed, empty).
class InvalidState : public Error
{
public:
    using Error::Error;
};

// A bookmark or row that is no longer in the table.
class RecordNotFound : public Error
{
public:
    using Error::Error;
};

class RestructureFailed : public Error
{
public:
    using Error::Error;
};

// Another connection holds the lock longer than the busy time-out.
class TableLocked : public Error
{
public:
    using Error::Error;
};

// A database alias that the alias list does not name.
class AliasNotFound : public Error
{
public:
    using Error::Error;
};

// The file is not a database or a page of it is damaged. Names the table whose pages are
// damaged, or, when the file as a whole is no database, the file.
class TableDamaged : public Error
{
public:
    TableDamaged(const QString& text, const QString& table, const QString& file,
                 base::SourceLocation where = base::SourceLocation::current());

    const QString& table() const { return m_table; } // empty when the whole file is damaged
    const QString& file() const { return m_file; }

private:
    QString m_table;
    QString m_file;
};

} // namespace db
