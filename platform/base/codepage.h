#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The one windows-1252 table. Register text and settings files are bytes in this code page;
// wherever they become a QString they pass through here. The five bytes windows-1252 leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, so every
// byte survives a round trip through QString.
namespace base {

char16_t win1252ToUnicode(unsigned char byte);
// The byte for `ch`, or nothing when the code page has no byte for it.
std::optional<unsigned char> unicodeToWin1252(char16_t ch);

QString fromWin1252(QByteArrayView bytes);
// A character with no byte in the code page becomes '?' (one per character, also for characters
// outside the Basic Multilingual Plane).
QByteArray toWin1252(QStringView text);

} // namespace base
