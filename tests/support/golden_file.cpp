/*
 * Compares bytes with a stored file and loads test data. matchesGoldenFile() hands its result back
 * for the caller to assert on, while readFixture() records a failure itself. Files are opened
 * without text mode, so line ends are not translated either way.
 */
#include "tests/support/golden_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

namespace {

// Line ends and bytes outside printable ASCII made visible, for a failure message.
std::string shown(const QByteArray& bytes)
{
    std::string out;
    for (const char c : bytes) {
        // Unsigned, so that byte 0xe9 passes the range test as 233 and prints as \xe9 even where
        // char is signed.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n\n";
        else if (u < 0x20 || u >= 0x7f)
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0')).toStdString();
        else
            out += c;
    }
    return out;
}

} // namespace

::testing::AssertionResult matchesGoldenFile(const QString& path, const QByteArray& actual, bool update)
{
    if (update) {
        // The result is not checked here: a directory that could not be made shows up as a failed
        // open below.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(actual) != actual.size())
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionFailure()
               << "rewrote " << path.toStdString() << "; turn the update switch off";
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no golden file " << path.toStdString();
    const QByteArray expected = file.readAll();
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << " differs.\nexpected:\n"
                                         << shown(expected) << "\nactual:\n"
                                         << shown(actual);
}

QByteArray readFixture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        // The failure is not fatal, so the test runs on with the same empty array an empty file
        // would give.
        return {};
    }
    return file.readAll();
}

} // namespace testsupport
