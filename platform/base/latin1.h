#pragma once

#include <QString>

namespace base {

// A name written in the code as a C string (field, table and class names are plain ASCII).
inline QString str(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace base
