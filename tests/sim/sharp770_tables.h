#pragma once

#include "tests/sim/sharp3300_tables.h"

#include <QByteArray>

#include <vector>

namespace sim {

// What a Sharp 770 register holds: the 3300's arithmetic (184-character allocation entries with
// 48 widths, 992 record characters a block, setting files behind a 10-character head) with the
// 770's own records. It starts empty: a test gives it the files and tables it needs.
class Sharp770Tables : public Sharp3300Tables
{
public:
    static constexpr int kLinkPluCode = 18;
    static constexpr int kLinkPluPerBlock = 30;
    static constexpr int kZCountsCode = 200;
    static constexpr int kKeySizeCode = 204;

    // A 770's system parameters: the 3300's options of systemParameters3300() and the 770's
    // own bits: bit 5 at 76 and bit 1 at 96 set, and at 112 the detailed kitchen print (bit 4)
    // with "ServTransResetOpenGLU" (bit 0).
    static QByteArray systemParameters770()
    {
        QByteArray record = systemParameters3300();
        record.replace(76, 2, "20");
        record.replace(96, 2, "02");
        record.replace(112, 2, "11");
        return record;
    }
    // A preset: switches in every byte the record uses, till timer 12345, screen saver 600.
    static QByteArray preset770()
    {
        return "21"
               "80"
               "0F"
               "F0"
               "00"
               "05"
               "00"
               "45"
               "00"
               "2A"
               "00012345"
               "0600";
    }
    // The thirteen counters, Transaction Z1 first, four digits each.
    static QByteArray zCounters770(const std::vector<int>& counters)
    {
        QByteArray record;
        for (int value : counters)
            record += QByteArray::number(value).rightJustified(4, '0');
        return record;
    }
    // `count` link tables, table n linking PLUs 100n + 1 to 100n + 5.
    static std::vector<QByteArray> linkPlus(int count)
    {
        std::vector<QByteArray> records;
        for (int n = 1; n <= count; ++n) {
            QByteArray record = QByteArray::number(n % 100).rightJustified(2, '0');
            for (int k = 1; k <= 5; ++k)
                record += QByteArray::number(100 * n + k).rightJustified(6, '0');
            records.push_back(record);
        }
        return records;
    }
    // The large keys, window size 20.
    static QByteArray keySize770() { return "0114"; }

    // The keyboard: one function code (four hex digits) a key position, 156 positions in one
    // block of 624 characters; its blocks state the byte offset and the byte count in four
    // characters each (setKeyboard770).
    static constexpr int kKeyboard770Positions = 156;
    // The direct keys: one record of 62 characters a key, 16 a block.
    static constexpr int kDirectKeyCode = 179;
    static constexpr int kDirectKeyPerBlock = 16;

    // Holds `codes` as the keyboard, heads and all as the 770 frames it.
    void setKeyboard770(const std::vector<int>& codes)
    {
        setBlockHead(kKeyboardCode, {4, 4});
        setRecords(kKeyboardCode, keyCodeRecords(codes));
    }
    // A direct key: its position and ten slots of six characters.
    static QByteArray directKey770(int position, const std::vector<QByteArray>& entries)
    {
        QByteArray record = QByteArray::number(position, 16).toUpper().rightJustified(2, '0');
        for (const QByteArray& slot : entries)
            record += slot;
        return record.leftJustified(62, '0');
    }
};

} // namespace sim
