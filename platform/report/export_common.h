#pragma once

#include <QByteArray>
#include <QString>

// Helpers shared by the export filters; not part of the report layer's interface.
namespace report::detail {

// Writes `bytes` to `path` whole or not at all; throws report::Error naming the file.
void writeFileOrThrow(const QString& path, const QByteArray& bytes);

// The family a reader on another system finds for ours: the Liberation fonts are
// metric-compatible stand-ins for Arial, Times New Roman and Courier New.
QString portableFamily(const QString& family);

} // namespace report::detail
