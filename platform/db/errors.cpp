/*
 * Carries the user's text inside std::runtime_error as UTF-8; text() decodes it the same way, so
 * letters outside ASCII come back unchanged.
 */
#include "platform/db/errors.h"

namespace db {

Error::Error(const QString& text, base::SourceLocation where)
    : std::runtime_error(text.toStdString()), m_where(where)
{
}

QString Error::text() const
{
    return QString::fromUtf8(what());
}

TableDamaged::TableDamaged(const QString& text, const QString& table, const QString& file, base::SourceLocation where)
    : Error(text, where), m_table(table), m_file(file)
{
}

} // namespace db
