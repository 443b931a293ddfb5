#pragma once

#include <QByteArray>
#include <QString>

namespace db {
class Table;
}

namespace editing {

// The options record of a function key: the register bytes whose meaning depends on the key's
// function, kept in the row's "Options" field in the register's hex text. A function-key option
// form reads the field into this 6001-character buffer, writes the fields it knows with the
// field functions (editing/hex_text_fields.h), and stores the buffer back.
//
// The buffer starts from the stored value, padded with "0" (never code 0) to 6001 characters, so
// the bytes no form models come back unchanged through a receive, an edit and a send, and no
// zero byte reaches the line in place of a hex digit.
class OptionsRecord
{
public:
    static constexpr int kSize = 6001;
    static constexpr const char* kFieldName = "Options";

    // The buffer of a stored value; code-0 characters read as "0".
    explicit OptionsRecord(const QByteArray& stored = {});

    // The record of the table's current row (memo or bytes field); an empty field gives "0"s.
    static OptionsRecord FromRow(const db::Table& table,
                                 const QString& fieldName = QString::fromLatin1(kFieldName));

    QByteArray& Buf() { return m_buf; }
    const QByteArray& Buf() const { return m_buf; }

    // Stores the whole buffer as the field's value; the row must be in edit or insert state.
    void StoreInRow(db::Table& table, const QString& fieldName = QString::fromLatin1(kFieldName)) const;

private:
    QByteArray m_buf;
};

} // namespace editing
