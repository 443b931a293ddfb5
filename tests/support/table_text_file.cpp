/*
 * Loads a comma-separated table file and its memo file into memory, edits them there, and writes
 * to disk in save(). The memo bytes are taken to lie end to end, in row order and then field
 * order, with no offsets stored: bytesOf() finds a row's share by adding up the byte counts in the
 * cells. A count changed through setValue() does not touch the bytes, so it shifts the share of
 * the rows after it.
 */
#include "tests/support/table_text_file.h"

#include <QFile>

#include <gtest/gtest.h>

#include <utility>

namespace testsupport {

namespace {

// Swaps the last four characters, so "orders.txt" gives "orders.mem"; the path must end in a dot
// and three letters.
QString memoPath(const QString& path)
{
    return path.chopped(4) + QStringLiteral(".mem");
}

bool holdsBytes(db::FieldKind kind)
{
    return db::isBlobKind(kind) || kind == db::FieldKind::Memo;
}

} // namespace

TableTextFile::TableTextFile(const QString& path, db::TableDef def) : m_path(path), m_def(std::move(def))
{
    QFile text(m_path);
    EXPECT_TRUE(text.open(QIODevice::ReadOnly)) << m_path.toStdString();
    for (QByteArray line : text.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The text after the last line end splits off as an empty piece, which must not become a
        // row.
        if (!line.isEmpty())
            m_lines.append(line.split(','));
    }
    QFile memo(memoPath(m_path));
    // No test failure when it is absent: a table without memo bytes needs no such file.
    if (memo.open(QIODevice::ReadOnly))
        m_memo = memo.readAll();
}

int TableTextFile::place(const QString& field) const
{
    const int at = m_def.fieldIndex(field);
    EXPECT_GE(at, 0) << "no field " << field.toStdString();
    return at;
}

QByteArray TableTextFile::value(int row, const QString& field) const
{
    return m_lines.at(row).value(place(field));
}

void TableTextFile::setValue(int row, const QString& field, const QByteArray& value)
{
    m_lines[row][place(field)] = value;
}

// With one memo field and counts 5, 3 and 4 in rows 0 to 2, row 2 gives offset 8 and length 4. A
// blank or unreadable count adds 0.
std::pair<qint64, qint64> TableTextFile::bytesOf(int row) const
{
    qint64 offset = 0;
    qint64 length = 0;
    for (int r = 0; r <= row; ++r)
        for (int i = 0; i < int(m_def.fields.size()); ++i)
            if (holdsBytes(m_def.fields[std::size_t(i)].kind))
                (r < row ? offset : length) += m_lines.at(r).value(i).trimmed().toLongLong();
    return {offset, length};
}

void TableTextFile::addCopy(int row, const QString& field, const QByteArray& value)
{
    // The copied bytes go to the end of the buffer just as the copied row goes to the end of the
    // rows, which keeps both in step. This holds only while the counts add up to the buffer's
    // length.
    const auto [offset, length] = bytesOf(row);
    m_memo += m_memo.mid(offset, length);
    m_lines.append(m_lines.at(row));
    setValue(rows() - 1, field, value);
}

void TableTextFile::save() const
{
    QByteArray text;
    for (const QList<QByteArray>& line : m_lines)
        text += line.join(',') + "\r\n";
    QFile file(m_path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    // An empty buffer writes nothing, so a table without memo bytes does not gain a ".mem" file.
    if (!m_memo.isEmpty()) {
        QFile memo(memoPath(m_path));
        EXPECT_TRUE(memo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        memo.write(m_memo);
    }
}

} // namespace testsupport
