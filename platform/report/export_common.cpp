/*
 * Gives the export filters an all-or-nothing file write and a mapping of font family names; the
 * two functions share no state.
 */
#include "platform/report/export_common.h"

#include "platform/report/errors.h"

#include <QSaveFile>

namespace report::detail {

void writeFileOrThrow(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces `path` only in commit(), so a failed write
    // leaves an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Cannot create file \"%1\".").arg(path).toStdString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("Cannot write file \"%1\".").arg(path).toStdString());
}

QString portableFamily(const QString& family)
{
    if (family.compare(u"Liberation Sans", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Arial");
    if (family.compare(u"Liberation Serif", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Times New Roman");
    if (family.compare(u"Liberation Mono", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Courier New");
    return family;
}

} // namespace report::detail
