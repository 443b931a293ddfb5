#pragma once

// Readable GoogleTest failure messages for Qt values. Include it in a test file that compares
// them; without it gtest prints their raw bytes.

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <ostream>

void PrintTo(const QString& value, std::ostream* os);
void PrintTo(const QByteArray& value, std::ostream* os);
void PrintTo(const QStringList& value, std::ostream* os);
void PrintTo(const QColor& value, std::ostream* os);
void PrintTo(const QDateTime& value, std::ostream* os);
