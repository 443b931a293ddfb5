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
