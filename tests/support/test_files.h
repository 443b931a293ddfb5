#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

// Files a test reads and writes by path: its fixtures, its inputs and what the code wrote.
namespace testsupport {

// A folder of fixture files, each named by the file's name.
class FixtureFolder
{
public:
    explicit FixtureFolder(QString path) : m_path(std::move(path)) {}
    QString file(const QString& name) const;

private:
    QString m_path;
};

// The whole content of the file at `path`; "<missing>" when it cannot be read, so that a
// comparison shows it.
QByteArray readFile(const QString& path);

// Writes `bytes` to the file at `path`, replacing it; a failure of the test when it cannot be
// opened.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace testsupport
