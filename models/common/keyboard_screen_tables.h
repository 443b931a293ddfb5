#pragma once

namespace sharp {

// The class names of the programs a keyboard screen reads its sizes and direct keys from and
// writes its keys' captions and colours to; each family names its own.
struct KeyboardScreenTables
{
    const char* keySize;
    const char* attribute;
    const char* directKey;
    const char* plu;
    const char* dept;
    const char* combo;
};

} // namespace sharp
