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
    // The files of the keyboard, its direct and auto keys, the texts, logos, servers, tax and
    // GLU tables.
    static constexpr int kKeyboardCode = 195;
    static constexpr int kDirectKeyCode = 213;
    static constexpr int kAutoKeyCode = 212;
    static constexpr int kMessageCode = 220;
    static constexpr int kLogo1Code = 224;
    static constexpr int kLogo2Code = 239;
    static constexpr int kTaxCode = 215;
    static constexpr int kGluClosedCode = 146;
    static constexpr int kGluCode = 233;
    static constexpr int kBarcodeReaderCode = 219;
    static constexpr int kCatCode = 242;
    static constexpr int kLogoTextCode = 210;
    static constexpr int kCurrencyTextCode = 203;
    static constexpr int kTrainingTextCode = 202;
    static constexpr int kTrainingServerCode = 201;
    static constexpr int kSlipTextCode = 221;
    static constexpr int kPgm2Code = 194;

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
    // 142 direct keys of 70 characters (9,940 in all): inhibited, department and PLU keys in turn.
    static QByteArray directKeys520()
    {
        const QByteArray none = "FF000000000000";
        QByteArray stream;
        for (int key = 1; key <= 142; ++key) {
            if (key % 3 == 0)
                stream += none.repeated(5);
            else if (key % 3 == 1)
                stream += "FE" + QByteArray::number(key).rightJustified(12, '0') + none.repeated(4);
            else
                stream += QByteArray::number(40000000000000LL + key) + QByteArray::number(key).rightJustified(14, '0') +
                          none.repeated(3);
        }
        return stream;
    }
    // Twelve auto keys of 200 characters: key k has k steps, FFFF after them.
    static QByteArray autoKeys520()
    {
        QByteArray stream;
        for (int key = 1; key <= 12; ++key)
            for (int step = 1; step <= 50; ++step)
                stream += step <= key ? QByteArray::number(step * 256 + key, 16).toUpper().rightJustified(4, '0')
                                      : QByteArray("FFFF");
        return stream;
    }
    // Thirty messages, right-aligned in their twelve characters; the fifth empty.
    static QByteArray messages520()
    {
        QByteArray stream;
        for (int n = 1; n <= 30; ++n)
            stream += n == 5 ? QByteArray("20").leftJustified(24, '0')
                             : ("MSG " + QByteArray::number(n)).rightJustified(12, ' ').toHex().toUpper();
        return stream;
    }
    // Sixty logo lines of 50 bytes (6,000 characters).
    static QByteArray logo520()
    {
        QByteArray dots;
        for (int line = 0; line < 60; ++line)
            for (int b = 0; b < 50; ++b)
                dots += char((line * 7 + b * 13) % 256);
        return dots.toHex().toUpper();
    }
    // A type-2 tax table: rate 8.25, lower limit 0.10, steps 10 and 15, then the end mark.
    static QByteArray taxTable520()
    {
        return QByteArray("02" "00082500" "0000" "00000010" "0000" "000000" "10" "15") + QByteArray("FF").repeated(71);
    }
    // The keyboard of `positions` keys, the key codes of the 520's digit keys but position 1
    // "AUTO" and position 4 a code of no function.
    static std::vector<int> keyboard520(int positions)
    {
        std::vector<int> codes;
        for (int position = 1; position <= positions; ++position)
            codes.push_back((position % 10) * 256 + 1);
        codes[0] = 283;
        codes[3] = 0x7777;
        return codes;
    }
    // The keyboard, its direct and auto keys, messages, logos, tax table and the small setting
    // files of a register with `keyboardPositions` keys.
    void setKeysAndTexts520(int keyboardPositions)
    {
        const auto text = [](const char* t, int width) { return QByteArray(t).toHex().toUpper().leftJustified(width, '0'); };
        setRecords(kKeyboardCode, keyCodeRecords(keyboard520(keyboardPositions)));
        setStream(kDirectKeyCode, directKeys520());
        setStream(kAutoKeyCode, autoKeys520());
        setStream(kMessageCode, messages520());
        setStream(kLogo1Code, logo520());
        setStream(kLogo2Code, logo520());
        setRecords(kTaxCode, {taxTable520()});
        setRecords(kGluCode, {"000109990050"});
        setRecords(kBarcodeReaderCode, {"01010102"});
        setRecords(kCatCode, {text("5551234", 50) + "00001234" "1D" "0030" "0045" "0060" "000250"});
        setRecords(kLogoTextCode, {text("THANK YOU", 60), text("COME AGAIN", 60)});
        setRecords(kCurrencyTextCode, {text("$", 8) + text("EUR", 8) + text("GBP", 8) + text("", 8) + text("YEN", 8)});
        setRecords(kTrainingTextCode, {text("TRAINING", 24)});
        setRecords(kTrainingServerCode, {"23"});
        setRecords(kSlipTextCode, {text("VP ONE", 60) + text("", 60) + text("VP THREE", 60) + text("SLIP", 60) +
                                   text("", 120) + QByteArray(84, '0')});
        setRecords(kPgm2Code, {"2345"});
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
