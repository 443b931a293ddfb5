#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

// Compares `actual` byte for byte with the golden file at `path`. With `update` set it writes
// `actual` there instead and fails, so a test file's update switch cannot be left on unnoticed.
::testing::AssertionResult matchesGoldenFile(const QString& path, const QByteArray& actual, bool update);

// The whole content of a file; a failure of the test when it cannot be read.
QByteArray readFixture(const QString& path);

} // namespace testsupport
