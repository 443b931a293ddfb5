#pragma once

#include "tests/sim/sharp750_tables.h"

#include <QByteArray>

#include <initializer_list>
#include <utility>
#include <vector>

namespace sim {

// What a Sharp 450 register holds, in its own arithmetic: 56-character allocation entries with
// 16 byte widths, data blocks of up to 1000 record characters, setting files behind a
// 10-character head (a 4-character byte address, a 4-character byte count, the last-block mark).
// It starts empty: a test gives it the files and tables it needs.
class Sharp450Tables : public Sharp750Tables
{
public:
    static constexpr Arithmetic kArithmetic{
        .headerChars = 56, .blockChars = 1000, .settingOffsetChars = 4, .settingCountChars = 4, .widths = 16,
        .departmentsByPattern = false};

    static constexpr int kSrvCode = 193;
    static constexpr int kGrandTotalsCode = 196;
    static constexpr int kZCountsCode = 200;
    static constexpr int kDateTimeCode = 208;
    static constexpr int kPresetCode = 209;
    // The item files: departments, PLUs, UPC/EAN codes and their links to PLUs.
    static constexpr int kDeptCode450 = 1;
    static constexpr int kPluCode450 = 17;
    static constexpr int kUpcCode450 = 49;
    static constexpr int kUpcLinkCode450 = 54;
    static constexpr int kUpcLinkPerBlock450 = 22;

    // An adding send ("00") changes the item whose key (number, or fourteen-digit code) it
    // names.
    Sharp450Tables() : Sharp750Tables(kArithmetic)
    {
        setKeyChars(kDeptCode450, 2);
        setKeyChars(kPluCode450, 6);
        setKeyChars(kUpcCode450, 14);
        setKeyChars(kUpcLinkCode450, 14);
    }

    // Text as the register keeps it: two hex digits a character, zero-filled to `chars`.
    static QByteArray text450(const QByteArray& text, int chars)
    {
        return text.toHex().toUpper().left(chars).leftJustified(chars, '0');
    }
    // A department: number, group 2, HALO 0, the three flag bytes and the zero byte as given
    // (8 characters), no age limit, price in cents, and its descriptor in `descriptorChars`.
    static QByteArray dept450(int number, qint64 priceCents, const QByteArray& name, int descriptorChars,
                              const QByteArray& flags = "01000000")
    {
        return QByteArray::number(number).rightJustified(2, '0') + "02" "00" + flags + "00" +
               QByteArray::number(priceCents).rightJustified(6, '0') + text450(name, descriptorChars);
    }
    // A PLU: number, department, base quantity 1, no options, price in cents, descriptor.
    static QByteArray plu450(qint64 number, int department, qint64 priceCents, const QByteArray& name,
                             int descriptorChars)
    {
        return QByteArray::number(number).rightJustified(6, '0') + QByteArray::number(department).rightJustified(2, '0') +
               "01" "00" "00" "00" "00" "00" + QByteArray::number(priceCents).rightJustified(6, '0') +
               text450(name, descriptorChars);
    }
    // A UPC/EAN item: its fourteen digits (prefix and code), department, base quantity 1, no
    // options, the last purchase date when `withDate`, its prices in cents (one or three) and
    // its descriptor.
    static QByteArray upc450(const QByteArray& digits, int department, const std::vector<qint64>& pricesCents,
                             const QByteArray& name, int descriptorChars, bool withDate = false)
    {
        QByteArray record = digits + QByteArray::number(department).rightJustified(2, '0') + "01" "00" "00" "00" "00" "00" "00" "00";
        if (withDate)
            record += "1503";
        for (qint64 cents : pricesCents)
            record += QByteArray::number(cents).rightJustified(6, '0');
        return record + text450(name, descriptorChars);
    }
    // A link of a code (fourteen digits) to up to five PLUs.
    static QByteArray upcLink450(const QByteArray& digits, const std::vector<qint64>& plus)
    {
        QByteArray record = digits;
        for (int i = 0; i < 5; ++i)
            record += QByteArray::number(i < int(plus.size()) ? plus[std::size_t(i)] : 0).rightJustified(6, '0');
        return record;
    }

    // Four totals in cents (GT 1 to GT 3, training): thirteen digits and the sign character, "D"
    // for a negative total.
    static QByteArray grandTotals450(const std::vector<qint64>& cents)
    {
        QByteArray record;
        for (qint64 value : cents)
            record += QByteArray::number(value < 0 ? -value : value).rightJustified(13, '0') + (value < 0 ? "D" : "0");
        return record;
    }
    // The nine counter places of four digits, General Z1 first: the second and the last are
    // counters the PC does not keep.
    static QByteArray zCounters450(const std::vector<int>& counters)
    {
        QByteArray record;
        for (int value : counters)
            record += QByteArray::number(value).rightJustified(4, '0');
        return record.leftJustified(36, '0');
    }
    // The clock: two digits each of year, month, day, day of the week, hour and minute.
    static QByteArray clock450(int year, int month, int day, int weekDay, int hour, int minute)
    {
        QByteArray record;
        for (int value : {year, month, day, weekDay, hour, minute})
            record += QByteArray::number(value).rightJustified(2, '0');
        return record;
    }
    // A preset with switches in every byte that has them, slip feed 3 and 60 lines, 2 valid
    // prints, secret codes 1234, 2345 and 3456, till timer 120, hourly memory 1 from hour 9, and
    // UPC records kept 30 days.
    static QByteArray preset450()
    {
        return settingRecord(14, {{0, 0x81}, {2, 0x9F}, {4, 0xBF}, {8, 0x05}, {12, 0x38}, {14, 0x0E}, {16, 0x21},
                                  {18, 0x20}, {22, 0x01}, {24, 0x15}}) +
               "03" "60" "02" "00" "1234" "2345" "3456" "0120" "01" "09" "30";
    }
    // A 450's system parameters away from their first settings: "Canadian Tax" (held 6), rounding
    // "Singapore" with tab "0.00", 9600 baud, food stamps "Tax Payable", the date not printed,
    // tax method code 9 with "GST EXPT On XZ" off, fractional quantities, 24 hours, logo item 5,
    // a new PLU "Non-taxable" (held 2), the byte at 38 as the register keeps it (44).
    static QByteArray systemParameters450()
    {
        return settingRecord(60, {{0, 0x06}, {2, 0x82}, {8, 0x40}, {10, 0x02}, {12, 0x40}, {18, 0x49}, {22, 0x01},
                                  {38, 0x44}, {44, 0x01}, {46, 0x05}, {114, 0x02}});
    }

    // --- Keys, logos, small settings and tax ------------------------------------------------------
    static constexpr int kLinkPluCode = 18;
    static constexpr int kMixMatchCode = 21;
    static constexpr int kCashierCode = 65;
    static constexpr int kPgm2CodeCode = 194;
    static constexpr int kFreeKeyCode = 195;
    static constexpr int kLogoTextCode = 210;
    static constexpr int kAutoKeyCode = 212;
    static constexpr int kDirectKeyCode = 213;
    static constexpr int kTaxTableCode = 215;
    static constexpr int kScaleTareCode = 218;
    static constexpr int kSlipLogoTextCode = 221;
    static constexpr int kSlipVpTextCode = 222;
    static constexpr int kGraphicLogo1Code = 224;
    static constexpr int kTaxQuantityCode = 226;
    static constexpr int kNonPluCode = 232;
    static constexpr int kPbluCodeCode = 233;
    static constexpr int kGraphicLogo2Code = 239;

    static QByteArray digits450(qint64 value, int count) { return QByteArray::number(value).rightJustified(count, '0'); }
    static QByteArray hex450(qint64 value, int count)
    {
        return QByteArray::number(value, 16).toUpper().rightJustified(count, '0');
    }

    // Cashier: number, drawer-open byte, code, six "0", the descriptor in 16 characters.
    static QByteArray cashier450(int number, int drawer, int code, const QByteArray& name)
    {
        return digits450(number, 2) + hex450(drawer, 2) + digits450(code, 2) + "000000" + text450(name, 16);
    }
    static QByteArray linkPlu450(int plu, const std::vector<int>& links)
    {
        QByteArray record = digits450(plu, 6);
        for (int link : links)
            record += digits450(link, 6);
        return record.leftJustified(36, '0');
    }
    // Mix and match: the adjustment in hundreds.
    static QByteArray mixMatch450(int table, int count, int hundreds)
    {
        return digits450(table, 2) + digits450(count, 2) + "00" + digits450(hundreds, 6) + QByteArray(10, '0');
    }
    static QByteArray nonPlu450(int dataType, int sign, int length1, int length2, int meaning, bool checkDigit, int tab)
    {
        return digits450(dataType, 2) + digits450(sign, 2) + digits450(length1, 2) + digits450(length2, 2) + "00" +
               digits450(meaning, 2) + (checkDigit ? "01" : "00") + digits450(tab, 2);
    }
    // Tax table of type 2: rate in ten-thousandths, amounts in cents, then the rises of the
    // breaks in cents, FF after the last.
    static QByteArray taxTable450(int type, int rate, int cycle, int lower, int initial, int breakPoint,
                                  const std::vector<int>& rises)
    {
        QByteArray record = digits450(type, 2) + digits450(rate, 8) + digits450(cycle, 4) + digits450(lower, 8) +
                            digits450(initial, 4) + digits450(breakPoint, 6);
        for (int rise : rises)
            record += digits450(rise, 2);
        while (record.size() < 178)
            record += "FF";
        return record;
    }
    // Auto keys: 25 codes of four hex characters a row, FFFF from the first empty step on.
    static QByteArray autoKeys450(const std::vector<std::vector<int>>& rows)
    {
        QByteArray text;
        for (const std::vector<int>& codes : rows) {
            QByteArray row;
            for (int code : codes)
                row += hex450(code, 4);
            while (row.size() < 100)
                row += "FFFF";
            text += row;
        }
        return text;
    }
    // Logo lines: 22 "0", the 36 bytes of the line, "00".
    static QByteArray logo450(const std::vector<QByteArray>& lines)
    {
        QByteArray text;
        for (const QByteArray& dots : lines)
            text += QByteArray(22, '0') + dots.toHex().toUpper().leftJustified(72, '0') + "00";
        return text;
    }

    // A register whose key, logo, small setting and tax tables all hold something: the logos and
    // the auto keys run over two blocks, the logo text over two. Files 18, 21 and 65 get their
    // allocation entries.
    void setKeysAndSettings450()
    {
        setFile({kLinkPluCode, 5, 2, {3, 3, 3, 3, 3, 3}});
        setFile({kMixMatchCode, 6, 2, {1, 1, 1, 3, 5}});
        setFile({kCashierCode, 7, 2, {1, 1, 1, 3, 8}});
        setRecords(kCashierCode, {cashier450(7, 2, 3, "ANN"), cashier450(8, 0, 12, "BOB")});
        setRecords(kLinkPluCode, {linkPlu450(1234, {11}), linkPlu450(5678, {1, 2, 3, 4, 5})});
        setRecords(kMixMatchCode, {mixMatch450(1, 3, 12), mixMatch450(2, 5, 999999)});
        std::vector<QByteArray> logoText;
        for (int line = 1; line <= 25; ++line)
            logoText.push_back(text450("LINE " + QByteArray::number(line), 48));
        setRecords(kLogoTextCode, logoText);
        setRecords(kNonPluCode, {nonPlu450(2, 2, 5, 5, 2, true, 2), nonPlu450(1, 2, 4, 3, 0, false, 1)});
        setRecords(kPbluCodeCode, {"0100" "0999" "0123"});
        setRecords(kPgm2CodeCode, {"4321"});
        setRecords(kScaleTareCode, {"0029" "0150" "1234" "0000" "9999" "0001" "0010" "0100" "1000"});
        // The register's tilde is FD.
        setRecords(kSlipLogoTextCode, {text450("THANK YOU", 48) + text450("COME AGAIN", 48) + text450("\xFD", 48)});
        setRecords(kSlipVpTextCode, {text450("VALIDATED", 48) + QByteArray(48, '0') + text450("NO 3", 48)});
        setRecords(kTaxQuantityCode, {"06"});
        setRecords(kTaxTableCode, {taxTable450(2, 82500, 100, 10, 1, 500, {15, 20}),
                                   taxTable450(1, 60000, 0, 0, 0, 0, {}).replace(32, 146, QByteArray(146, '0'))});
        setRecords(kDirectKeyCode, {"FF0000", "FE0012", "123456", "000001"});
        // The keyboard's 69 positions, 29 to 32 inhibited.
        std::vector<int> keyCodes{256, 257, 0x1B01, 0xFFFF, 5377, 0x7FFE};
        for (int position = 7; position <= 69; ++position)
            keyCodes.push_back(position >= 29 && position <= 32 ? 0xFFFF : 0x1000 + position);
        setRecords(kFreeKeyCode, keyCodeRecords(keyCodes));
        std::vector<std::vector<int>> autoKeys;
        for (int row = 1; row <= 12; ++row)
            autoKeys.push_back({257 + row, 5377, 0x1B01 + row % 9});
        autoKeys.push_back({});
        setStream(kAutoKeyCode, autoKeys450(autoKeys));
        std::vector<QByteArray> logo;
        for (int line = 0; line < 15; ++line)
            logo.push_back(QByteArray(36, char(line == 0 ? 0x80 : 0x11 * (line % 16))));
        setStream(kGraphicLogo1Code, logo450(logo));
        setStream(kGraphicLogo2Code, logo450({QByteArray(36, char(0xFF))}));
    }

    // --- Function keys, transaction texts and the stack report ---------------------------------------
    static constexpr int kStackReportCode = 211;
    static constexpr int kTransactionTextCode = 214;
    static constexpr int kFunctionKeyCode = 216;
    static constexpr int kFunctionKeyChars = 318;

    // The 40 key records, 14, 10, 8, 2 or 6 characters, each key's filled with the digit of its
    // number's last place but the percent key 1 (rate 12.5, HALO 99.99, flags D2) and the tender
    // 17 (HALO 5, flags 12, a taxable delete, "00").
    static QByteArray functionKeys450()
    {
        QByteArray text;
        for (int key = 1; key <= 40; ++key) {
            const int length = key <= 4 ? 14 : key <= 8 ? 10 : key <= 11 ? 8 : key <= 16 ? 2 : key == 34 ? 10
                               : key <= 37                                                   ? 8
                                                                                             : 6;
            text += QByteArray(length, char('0' + key % 10));
        }
        text.replace(0, 14, "001250" "009999" "D2");
        text.replace(130, 8, "05" "12" "02" "00");
        return text;
    }
    // `count` texts "TEXT n", eight characters padded with blanks as the register keeps them.
    static QByteArray transactionTexts450(int count)
    {
        QByteArray text;
        for (int n = 1; n <= count; ++n)
            text += text450(("TEXT " + QByteArray::number(n)).leftJustified(8, ' '), 16);
        return text;
    }
    // "PLU" 1 to 500, "Hourly" 8 to 20, "General", the end mark; the rest "F".
    static QByteArray stackReport450()
    {
        return QByteArray("F620000001000500" "F46000080020" "00" "FF").leftJustified(142, 'F');
    }
    // Function keys in one setting block, 70 transaction texts over two blocks, a stack report.
    void setFunctionKeysAndTexts450()
    {
        setRecords(kFunctionKeyCode, {functionKeys450()});
        setStream(kTransactionTextCode, transactionTexts450(70));
        setRecords(kStackReportCode, {stackReport450()});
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
