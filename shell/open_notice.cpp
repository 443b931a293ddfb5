/*
 * Writes a small message file saying that the program is open, with its process ID, a running
 * number and the time, replaced as a whole by each send() in a folder with owner-only rights.
 */
#include "shell/open_notice.h"

#include "platform/base/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace shell {

namespace {

constexpr QFileDevice::Permissions kOwnerFolder
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

OpenNotice::OpenNotice(const QString& folder) : m_folder(folder.isEmpty() ? defaultFolder() : folder) {}

QString OpenNotice::defaultFolder()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return QDir(runtime).filePath(QStringLiteral("kervale"));
}

QString OpenNotice::filePath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(kMessageName));
}

bool OpenNotice::send()
{
    // mkpath() also succeeds when the folder exists, so its rights are set again on each send.
    if (!QDir().mkpath(m_folder) || !QFile::setPermissions(m_folder, kOwnerFolder))
        return false;
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString text = QStringLiteral("%1\n%2\n%3\n%4\n")
                             .arg(QString::fromLatin1(kMessageName))
                             .arg(QCoreApplication::applicationPid())
                             .arg(m_sent + 1)
                             .arg(base::clock().now().toString(Qt::ISODate));
    file.write(text.toUtf8());
    file.setPermissions(kOwnerFile);
    // commit() also fails after a failed write, so write() needs no check of its own. The count
    // rises only afterwards: a failed send leaves its number to the next one.
    if (!file.commit())
        return false;
    ++m_sent;
    return true;
}

} // namespace shell
