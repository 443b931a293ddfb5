#pragma once

#include "tests/sim/sharp750_tables.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace sim {

// What a Sharp 3300 register holds, in its own arithmetic: 184-character allocation entries
// (48 byte widths, the rest "0"), data blocks of up to 992 record characters, setting files
// behind a 10-character head (a 6-character byte offset, the byte count, the last-block mark).
// It starts empty: a test gives it the files and tables it needs.
class Sharp3300Tables : public Sharp750Tables
{
public:
    static constexpr Arithmetic kArithmetic{.headerChars = 184, .blockChars = 992, .settingOffsetChars = 6};

    Sharp3300Tables() : Sharp750Tables(kArithmetic) {}

    // The setting files of the system parameters, the preset and the secret codes.
    static constexpr int kSrvCode = 193;
    static constexpr int kPresetCode = 209;
    static constexpr int kSecretCodeCode = 236;

    // A 3300's system parameters with options away from their first settings: tax system
    // "Canadian Tax " (held 6), rounding "Singapole", tab "0.00", in-line, 9600 baud in KG,
    // consecutive numbers not printed, tax method code 5 with "GST EXPT On XZ" off, stamp item
    // 4 (held 5), GLU code 3, line code 10 hex (1 Mbps, the second wait), 1200 TLog records, and
    // the record's constants.
    static QByteArray systemParameters3300()
    {
        return settingRecord(62, {{0, 0x06}, {2, 0x82}, {4, 0x10}, {8, 0x52}, {12, 0x04}, {18, 0x45},
                                  {38, 0x04}, {46, 0x05}, {72, 0x30}, {86, 0x10}, {88, 0x12}, {92, 0x14},
                                  {94, 0x30}, {112, 0x01}, {122, 0x06}});
    }
    // A 3301's: as the 3300's without a line code, with past voids and percent entries on,
    // "Send AT" off, the individual-reset-only daily total method and "Clear Reset Mem" off.
    static QByteArray systemParameters3301()
    {
        return settingRecord(62, {{0, 0x56}, {2, 0x82}, {4, 0x10}, {6, 0x20}, {8, 0x52}, {12, 0x04}, {18, 0x45},
                                  {38, 0x04}, {46, 0x05}, {72, 0x30}, {88, 0x12}, {92, 0x14}, {94, 0x30},
                                  {96, 0x61}, {112, 0x01}, {122, 0x06}});
    }
    // A preset: switches in every byte, till timer 130, save code 42, memory type 1, the hourly
    // report from 14:00.
    static QByteArray preset3300()
    {
        return settingRecord(8, {{0, 0x21}, {2, 0x80}, {4, 0x0F}, {6, 0xF0}, {10, 0x45}, {14, 0x3F}}) +
               "0130" "42" "01" "1400";
    }
    // `count` secret codes, the code of job n being 1000 + n (the last ones of a long file
    // above 9999 are not: the register keeps four digits).
    static std::vector<QByteArray> secretCodes(int count)
    {
        std::vector<QByteArray> codes;
        for (int n = 1; n <= count; ++n)
            codes.push_back(QByteArray::number((1000 + n) % 10000).rightJustified(4, '0'));
        return codes;
    }

private:
    // `bytes` register bytes, all 0 but those given (character position, value).
    static QByteArray settingRecord(int bytes, std::initializer_list<std::pair<int, int>> set)
    {
        QByteArray record(bytes * 2, '0');
        for (const auto& [at, value] : set)
            record.replace(at, 2, QByteArray::number(value, 16).toUpper().rightJustified(2, '0'));
        return record;
    }
};

} // namespace sim
