#pragma once

#include "tests/sim/sharp3300_tables.h"

#include <QByteArray>

#include <vector>

namespace sim {

// A simulated 3300 that also keeps its keyboard tables as the register does: the keyboard
// (two ten-character records a key, its blocks headed by a four-character byte offset and a
// four-character byte count), the key attributes as one stream of 36-character entries, the
// combo meals (records named by their table number), the key size, and the direct keys, which
// the register takes one screen a send and gives as every screen behind a header of its own.
class Sharp3300KeyTables : public Sharp3300Tables
{
public:
    static constexpr int kComboCode = 172;
    static constexpr int kDirectKeyCode = 179;
    static constexpr int kKeySizeCode = 204;
    static constexpr int kAttributeCode = 206;
    static constexpr int kComboRecordChars = 188;
    static constexpr int kDirectKeyRecordChars = 62;
    static constexpr int kAttributeEntryChars = 36;
    static constexpr int kScreens = 18;

    Sharp3300KeyTables()
    {
        setBlockHead(kKeyboardCode, {.offsetChars = 4, .countChars = 4});
        setParted(kDirectKeyCode);
        setKeyChars(kComboCode, 2);
    }

    // One key of a screen: where it sits, its size, its display size, its function and
    // attribute.
    struct Key
    {
        int x = 0;
        int y = 0;
        int height = 0;
        int width = 0;
        int dispHeight = 0;
        int dispWidth = 0;
        int softKey = 0;
        int attribute = 0;
    };
    // The records of the keys in order: geometry, then assignment, for each.
    static std::vector<QByteArray> keyRecords(const std::vector<Key>& keys)
    {
        std::vector<QByteArray> records;
        for (const Key& key : keys) {
            records.push_back(hex(key.x, 2) + hex(key.y, 2) + hex(key.height, 2) + hex(key.width, 2) +
                              hex(key.dispHeight, 2));
            records.push_back(hex(key.dispWidth, 2) + hex(key.softKey, 4) + hex(key.attribute, 4));
        }
        return records;
    }
    // `screens` screens of `keys` keys, each screen closed by its end key: single keys in rows
    // of eight, then a double-width key, a quad key and the display window where room is.
    static std::vector<Key> keyboard(int screens, int keys)
    {
        std::vector<Key> all;
        for (int s = 1; s <= screens; ++s) {
            for (int k = 0; k < keys; ++k) {
                Key key{.x = (k % 8) * 10, .y = (k / 8) * 3, .height = 3, .width = 10, .dispHeight = 3,
                        .dispWidth = 10, .softKey = 0x100 * s + k, .attribute = k % 55};
                if (k == 1)
                    key.dispWidth = 20;
                if (k == 2)
                    key = {key.x, key.y, 3, 10, 6, 20, key.softKey, key.attribute};
                if (k == 3)
                    key.dispHeight = key.dispWidth = 255;
                all.push_back(key);
            }
            all.push_back({.x = 255, .y = 255});
        }
        return all;
    }

    // `entries` attribute entries: attribute n mod 16, text "KEY n" (the register keeps 17
    // characters, "0"-filled).
    static QByteArray attributes(int entries)
    {
        QByteArray text;
        for (int n = 0; n < entries; ++n) {
            const QByteArray name = ("KEY " + QByteArray::number(n)).toHex().toUpper();
            text += hex(n % 16, 2) + name + QByteArray(34 - name.size(), '0');
        }
        return text;
    }

    // Combo meal `number`: condiment table 3 (compulsory), priority 2, printers 3 and 5, chit
    // receipt, attribute 4, two PLUs at 1.50 and 12.34, title and key text.
    static QByteArray comboMeal(int number)
    {
        QByteArray record = digits(number, 2) + "03" + "01" + "02" + "35" + "01" + "04" + "00";
        record += digits(1000 + number, 6) + digits(2000 + number, 6) + QByteArray(7 * 6, '0');
        record += digits(150, 6) + digits(1234, 6) + QByteArray(7 * 6, '0');
        record += text("COMBO " + QByteArray::number(number), 32) + text("KEY C" + QByteArray::number(number), 32);
        return record;
    }

    // The direct keys of `screens` screens, `keys` keys each (up to 65): key 1 a department key
    // of department 12, key 2 a PLU key of two levels, key 3 a combo key, the rest unused. Held
    // as the register holds them: each record behind its screen number.
    static std::vector<QByteArray> directKeys(int screens, int keys)
    {
        std::vector<QByteArray> records;
        const QByteArray unused = "FF0000";
        for (int s = 1; s <= screens; ++s) {
            for (int k = 1; k <= keys; ++k) {
                QByteArray record = hex(s, 2) + hex(k, 2);
                if (k == 1)
                    record += "FE0012" + repeat(unused, 9);
                else if (k == 2)
                    record += digits(100000 + s, 6) + digits(200000 + s, 6) + repeat(unused, 8);
                else if (k == 3)
                    record += "FC" + digits(s, 4) + "FC0007" + repeat(unused, 8);
                else
                    record += repeat(unused, 10);
                records.push_back(record);
            }
        }
        return records;
    }

private:
    static QByteArray hex(qint64 value, int chars)
    {
        return QByteArray::number(value, 16).toUpper().rightJustified(chars, '0').right(chars);
    }
    static QByteArray digits(qint64 value, int count)
    {
        return QByteArray::number(value).rightJustified(count, '0').right(count);
    }
    static QByteArray text(const QByteArray& value, int chars)
    {
        const QByteArray hexText = value.left(chars / 2).toHex().toUpper();
        return hexText + QByteArray(chars - hexText.size(), '0');
    }
    static QByteArray repeat(const QByteArray& part, int times)
    {
        QByteArray all;
        for (int i = 0; i < times; ++i)
            all += part;
        return all;
    }
};

} // namespace sim
