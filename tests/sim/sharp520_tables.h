#pragma once

#include "tests/sim/sharp750_tables.h"

#include <QByteArray>

#include <initializer_list>
#include <utility>
#include <vector>

namespace sim {

// What a Sharp 520 (or 530) register holds, in its own arithmetic: 184-character allocation
// entries with 80 byte widths, data blocks of up to 992 record characters, setting files behind
// a 10-character head (a 4-character byte offset, a 4-character byte count, the last-block mark).
// It starts empty: a test gives it the files and tables it needs.
class Sharp520Tables : public Sharp750Tables
{
public:
    // Its departments' request carries the 520's own pattern: the 750's is not asked for.
    static constexpr Arithmetic kArithmetic{.headerChars = 184,
                                            .blockChars = 992,
                                            .settingOffsetChars = 4,
                                            .settingCountChars = 4,
                                            .widths = 80,
                                            .departmentsByPattern = false};

    static constexpr int kSrvCode = 193;
    static constexpr int kGrandTotalsCode = 196;
    static constexpr int kZCountsCode = 200;
    static constexpr int kPresetCode = 209;
    static constexpr int kKitchenPrinterCode = 241;

    Sharp520Tables() : Sharp750Tables(kArithmetic) {}

    // Five totals in cents (GT 1 to GT 3, training, balance): thirteen digits and the sign
    // character, "D" for a negative total.
    static QByteArray grandTotals520(const std::vector<qint64>& cents)
    {
        QByteArray record;
        for (qint64 value : cents)
            record += QByteArray::number(value < 0 ? -value : value).rightJustified(13, '0') + (value < 0 ? "D" : "0");
        return record;
    }
    // General Z1, a counter of the register's own the PC does not keep, then Hourly Z1, PLU Z1,
    // Server Z1, PBLU Z1, General Z2 and Daily Z2: four digits each.
    static QByteArray zCounters520(const std::vector<int>& counters)
    {
        QByteArray record;
        for (int value : counters)
            record += QByteArray::number(value).rightJustified(4, '0');
        return record.leftJustified(32, '0');
    }
    // A preset with features in every option byte (and bits no feature names), the register's own
    // bytes at 10, 20 and 54, slip feed 3 and 40 lines, 2 validation prints, 5 lines after
    // printing, drawer alarm 30, hourly report 900, secret codes 1234, 2345 and 3456, power saving
    // after 60 with the function off, doughnut count 10, UPC records kept 30 days.
    static QByteArray preset520()
    {
        return "81" "9F" "FF" "C5" "07" "5A" "B6" "1F" "21" "20" "77" "01" "11"
               "03" "40" "02" "05" "0030" "0900" "1234" "2345" "3456" "99" "0060" "01" "10" "30";
    }
    // Kitchen printer 1 "KITCHEN" (a TM-U220 backed by KP 2, logo text and auto cut, every print
    // switch), printer 2 "BAR" (a TM-T88(3), no backing), the chit with tax, price and amount.
    static QByteArray kitchenPrinters520()
    {
        const auto name = [](const char* text) { return QByteArray(text).toHex().toUpper().leftJustified(24, '0'); };
        return "03" "1F" "01" "02" + name("KITCHEN") + "02" "0A" "02" "00" + name("BAR") + "19";
    }
    // System options away from their first settings, every option in the low digit of its byte:
    // "Canadian Tax (11)" (held 7), rounding "Singapore" (held 8), 19200 baud (held 5), "KG"
    // (held 2), tare with the second scale weight, tax method code 9, fractional quantities, the
    // logo's fifth item (held 5), the fixed digits 4 and 3, "Waste1" 5 and "Waste4" 7, and in the
    // high digits of bytes 0 and 26 bits no option names.
    static QByteArray systemParameters520()
    {
        QByteArray record(132, '0');
        for (const auto& [at, digit] : {std::pair<int, char>{0, 'A'}, {1, '7'}, {2, '8'}, {8, '5'}, {9, '2'}, {10, '3'},
                                        {19, '9'}, {23, '1'}, {26, 'C'}, {27, '2'}, {39, '4'}, {47, '5'}, {70, '5'},
                                        {72, '3'}, {101, '4'}, {119, '7'}})
            record[at] = digit;
        return record;
    }
};

} // namespace sim
