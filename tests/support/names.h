#pragma once

#include <QString>

// Names the tests share, so that files compiled together in one batch do not each declare them.
namespace testsupport {

// A literal as a QString: the tests' shorthand.
inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The port the session tests' machines are on.
inline const QString kCom1 = QStringLiteral("Direct to COM1");

} // namespace testsupport
