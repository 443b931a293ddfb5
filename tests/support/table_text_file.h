#pragma once

#include "platform/db/table_def.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace testsupport {

// A table's text file as an export writes it (db::TTableBackup: one line a row, fields in table
// order joined by commas; a memo or byte field as its byte count, its bytes in the ".mem" file
// beside it), edited as a user edits it in a text editor and written back.
class TableTextFile
{
public:
    // Reads `path` ("<base>.txt") laid out by `def`. A test failure when it cannot be read.
    TableTextFile(const QString& path, db::TableDef def);

    int rows() const { return int(m_lines.size()); }
    QByteArray value(int row, const QString& field) const;
    void setValue(int row, const QString& field, const QByteArray& value);
    // Adds a copy of `row` at the end, its bytes in the ".mem" file too, with `field` set to
    // `value` (a key the table does not hold).
    void addCopy(int row, const QString& field, const QByteArray& value);
    // Writes the text file and the ".mem" file back.
    void save() const;

private:
    int place(const QString& field) const;
    // Where the bytes of `row` lie in the ".mem" file, and how many.
    std::pair<qint64, qint64> bytesOf(int row) const;

    QString m_path;
    db::TableDef m_def;
    QList<QList<QByteArray>> m_lines;
    QByteArray m_memo;
};

} // namespace testsupport
