#pragma once

#include "tests/sim/sharp3300_tables.h"
#include "tests/sim/sharp_register.h"

#include <QByteArray>

#include <array>
#include <vector>

// The 3300's departments, employees, GLU codes, PLU menus and recipes as the register keeps
// them, written with the register's arithmetic (not the model's codecs) for Sharp3300Tables.
namespace sim::keyed3300 {

inline QByteArray digits(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

inline QByteArray textChars(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

// Department files: 34 fixed characters, the descriptor, the key text. The register answers a
// department request only for the pattern "B000100" (zeros to the 3300's 20 characters).
constexpr int kDeptCode = 1;
inline QByteArray deptRequestPattern()
{
    return QByteArray("B000100").leftJustified(20, '0');
}

struct Dept
{
    int number = 0;
    qint64 priceCents = 0;
    QByteArray name;
    QByteArray keyText;
    int keyColour = 0;
    int options = 0; // the byte of type, entry and item VP
};

inline QByteArray deptRecord(const Dept& dept, int descriptorChars, int keyTextChars)
{
    QByteArray record = digits(dept.number, 2) + QByteArray::number(dept.options, 16).toUpper().rightJustified(2, '0');
    record += QByteArray(20, '0');
    record += QByteArray::number(dept.keyColour, 16).toUpper().rightJustified(2, '0') + "00";
    record += digits(dept.priceCents, 6);
    record += textChars(dept.name, descriptorChars);
    if (keyTextChars > 0)
        record += textChars(dept.keyText, keyTextChars);
    return record;
}

// The department file with a descriptor of descriptorBytes and a key text of keyTextBytes (0:
// none), the allocation entry stating both.
inline void setDepartments(Sharp3300Tables& tables, const std::vector<Dept>& depts, int descriptorBytes,
                           int keyTextBytes)
{
    std::vector<int> widths = {1, 12, 0, 3, descriptorBytes};
    widths.resize(21, 0);
    widths[20] = keyTextBytes;
    tables.setFile({kDeptCode, 1, int(depts.size()), widths});
    // An adding send changes the departments it names.
    tables.setKeyChars(kDeptCode, 2);
    std::vector<QByteArray> records;
    for (const Dept& dept : depts)
        records.push_back(deptRecord(dept, descriptorBytes * 2, keyTextBytes * 2));
    tables.setRecords(kDeptCode, std::move(records));
}

// After Sharp3300Tables::installInto: departments are asked for with the 3300's pattern.
inline void askDepartmentsAs3300(SharpRegisterResponder& reg)
{
    reg.setRequestPattern(kDeptCode, deptRequestPattern());
}

// GLU codes: a setting file of 20-byte records.
constexpr int kGluCode = 233;
inline QByteArray gluRecord(qint64 gluStart, qint64 gluEnd, int time, qint64 driveStart, qint64 driveEnd, int driveCode)
{
    return digits(gluStart, 8) + digits(gluEnd, 8) + digits(time, 4) + digits(driveStart, 8) + digits(driveEnd, 8) +
           digits(driveCode, 4);
}

// PLU menus: the number, 30 entries of six characters (a menu entry "FC" and four digits), the
// title in the width of field 4.
constexpr int kPluMenuCode = 171;
struct MenuEntry
{
    qint64 value = 0;
    bool menu = false;
};
inline QByteArray pluMenuRecord(int number, const std::vector<MenuEntry>& entries, const QByteArray& title,
                                int titleChars)
{
    QByteArray record = digits(number, 2);
    for (std::size_t n = 0; n < 30; ++n) {
        const MenuEntry entry = n < entries.size() ? entries[n] : MenuEntry{};
        record += entry.menu ? "FC" + digits(entry.value, 4) : digits(entry.value, 6);
    }
    return record + textChars(title, titleChars);
}

// Recipes: the number, 20 ingredients of four digits, 20 quantities in hundred-thousandths.
constexpr int kRecipeCode = 22;
inline QByteArray recipeRecord(int number, const std::vector<std::pair<int, qint64>>& items)
{
    QByteArray ingredients;
    QByteArray quantities;
    for (std::size_t n = 0; n < 20; ++n) {
        const auto item = n < items.size() ? items[n] : std::pair<int, qint64>{};
        ingredients += digits(item.first, 4);
        quantities += digits(item.second, 8);
    }
    return digits(number, 4) + ingredients + quantities;
}

} // namespace sim::keyed3300
