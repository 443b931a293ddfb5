#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// The text of a PDF file as pdftotext lays it out; empty when it cannot be read.
inline QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testsupport
