#pragma once

#include "tests/sim/sharp750_tables.h"

#include <QByteArray>

#include <vector>

namespace sim {

// What a Sharp 550 register holds, in its own arithmetic: 56-character allocation entries with
// 16 byte widths, data blocks of up to 242 record characters, setting files behind an
// 8-character head (a 4-character byte offset, a 2-character byte count, the last-block mark).
// A table it holds no records of is served as no block at all. It starts empty: a test gives it
// the files and tables it needs.
class Sharp550Tables : public Sharp750Tables
{
public:
    static constexpr Arithmetic kArithmetic{.headerChars = 56,
                                            .blockChars = 242,
                                            .settingOffsetChars = 4,
                                            .settingCountChars = 2,
                                            .widths = 16,
                                            .departmentsByPattern = false};

    static constexpr int kSModeCode = 193;
    static constexpr int kCurrentGTCode = 196;
    static constexpr int kConsolidationGTCode = 198;
    static constexpr int kCurrentZCode = 200;
    static constexpr int kInlinePresetCode = 240;

    Sharp550Tables() : Sharp750Tables(kArithmetic) {}

    // Four totals in cents (GT 1 to GT 3, training): thirteen digits and the sign character, "D"
    // for a negative total.
    static QByteArray grandTotals550(const std::vector<qint64>& cents)
    {
        QByteArray record;
        for (qint64 value : cents)
            record += QByteArray::number(value < 0 ? -value : value).rightJustified(13, '0') +
                      (value < 0 ? "D" : "0");
        return record;
    }
    // The eight counters of four digits, General Z1 first.
    static QByteArray zCounters550(const std::vector<int>& counters)
    {
        QByteArray record;
        for (int value : counters)
            record += QByteArray::number(value).rightJustified(4, '0');
        return record;
    }
    // S-mode records 901 on, one two-byte record each (hex text; the register keeps bit 7 of
    // each byte clear); record 902 says in-line when its first byte's bits 6-4 hold 1.
    static std::vector<QByteArray> sModeOptions550(bool inLine)
    {
        return {"5700", inLine ? "1000" : "2000", "5F3F", "0000"};
    }
    // The in-line preset: own number 1, master 2, manager retry on, the six-digit register
    // numbers given (the other positions "000000") with terminals 1, 2 ..., exec end off.
    static QByteArray inlinePreset550(const std::vector<QByteArray>& registers)
    {
        QByteArray record = "0102"
                            "01";
        for (std::size_t n = 0; n < 16; ++n)
            record += n < registers.size() ? registers[n] : QByteArray("000000");
        for (std::size_t n = 0; n < 16; ++n)
            record += QByteArray::number(n < registers.size() ? int(n) + 1 : 0, 16)
                          .rightJustified(2, '0')
                          .toUpper();
        return record + "00";
    }

    // The PLU file (17): its fields' bytes as a register states them, widths 8 to 15 among them
    // (the fixed part, a descriptor of 12 bytes, 7 bytes after it): 60 characters a record.
    static constexpr int kPluCode550 = 17;
    static constexpr int kPluRecordChars550 = 60;
    static File pluFile550(int records)
    {
        return {kPluCode550, 2, records, {2, 1, 1, 1, 12, 1, 1, 1, 3, 1, 1, 1, 1, 1, 1, 1}};
    }
    // One PLU record: code, department, price in cents and name, the flag bytes and the 14
    // characters after the descriptor as given.
    static QByteArray pluRecord550(int code, int dept, qint64 cents, const QByteArray& name,
                                   const QByteArray& flags = "0000", const QByteArray& tail = "00000000000000")
    {
        return QByteArray::number(code).rightJustified(4, '0') + QByteArray::number(dept).rightJustified(2, '0') +
               "01" "00" + flags + "00" + QByteArray::number(cents).rightJustified(6, '0') +
               name.toHex().toUpper().leftJustified(24, '0') + tail;
    }
    // `count` PLUs 1, 2, ... at 1.00, 2.00, ... named "PLU1", "PLU2", ..., with their file.
    void setPlus550(int count)
    {
        std::vector<QByteArray> records;
        for (int n = 1; n <= count; ++n)
            records.push_back(pluRecord550(n, 1 + n % 9, 100 * n, "PLU" + QByteArray::number(n)));
        setFile(pluFile550(count));
        setRecords(kPluCode550, std::move(records));
    }

    // The department file (1): widths 8 to 15 among its fields (the fixed part, a descriptor of
    // 12 bytes, 4 bytes after it): 54 characters a record.
    static constexpr int kDeptCode550 = 1;
    static constexpr int kDeptRecordChars550 = 54;
    static File deptFile550(int records)
    {
        return {kDeptCode550, 1, records, {1, 1, 1, 1, 12, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    }
    // One department record: number, price in cents and name, the flag bytes and the 8
    // characters after the descriptor as given.
    static QByteArray deptRecord550(int number, qint64 cents, const QByteArray& name, const QByteArray& flags = "0000",
                                    const QByteArray& tail = "00000000")
    {
        const QByteArray two = QByteArray::number(number).rightJustified(2, '0');
        return two + "01" "00" "01" + flags + "00" "00" + QByteArray::number(cents).rightJustified(6, '0') +
               name.toHex().toUpper().leftJustified(24, '0') + tail;
    }

    // The transaction presets (216): one record of 230 characters, the 31 keys' parts in their
    // order; a register serves it in one block. Key 1: rate 10.00, limit 250.50, tax 1 and
    // minus; key 9: rate 1.5; key 17: limit 7, drawer not open, tax 2; key 18: every media flag;
    // key 28 a ten-digit limit; key 31 the descriptor "US".
    static constexpr int kTransPresetCode550 = 216;
    static QByteArray transPreset550()
    {
        return QByteArray("00100002505081"
                          "00050000000001"
                          "00000000000000"
                          "099999999999D0") +
               "0025001080" + QByteArray(30, '0') + "00015000" "01234567" "00000000" + "0510009901" +
               "070202" + "007B0F" + QByteArray(54, '0') + "9999999999" + "00100000" "00005000" + "55530000";
    }
};

} // namespace sim
