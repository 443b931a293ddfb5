#pragma once

#include "tests/sim/sharp3300_tables.h"

#include <QByteArray>

#include <array>

namespace sim {

// What a Sharp 3301 register holds: the 3300's arithmetic, and the records of the tables the
// 3301 keeps in layouts of its own, written with the register's arithmetic (digits as digit
// characters, bytes as two hexadecimal characters, text as the hex of its characters).
class Sharp3301Tables : public Sharp3300Tables
{
public:
    static constexpr int kEmployeeCode = 91;
    static constexpr int kJobLocationCode = 178;
    static constexpr int kServerCode = 81;
    static constexpr int kInlinePresetCode = 240;

    struct Employee
    {
        qint64 code = 0;
        int secret = 0;
        int server = 0;
        int manager = 0;
        int dailyStd = 0;
        int dailyOt = 0;
        int weeklyStd = 0;
        int weeklyOt = 0;
        std::array<int, 7> locations{};
        int salaryLimit = 0;
        QByteArray name; // up to 8 characters
    };
    // 68 characters.
    static QByteArray employeeRecord(const Employee& e)
    {
        QByteArray record = digits(e.code, 10) + digits(e.secret, 4) + digits(e.server, 4) + digits(e.manager, 2) +
                            digits(e.dailyStd, 4) + digits(e.dailyOt, 4) + digits(e.weeklyStd, 4) +
                            digits(e.weeklyOt, 4);
        for (int location : e.locations)
            record += digits(location, 2);
        return record + digits(e.salaryLimit, 2) + text(e.name, 16);
    }

    // A job location in the register's 30-character form (its allocation's field 01 is 6 bytes)
    // or its 28-character one; amounts in hundredths, the narrow form's second rate whole.
    static QByteArray jobLocationRecord(int number, int salaryCents, int rate1Cents, int rate2, bool wide,
                                        const QByteArray& name)
    {
        return digits(number, 2) + digits(salaryCents, 4) + digits(rate1Cents, 4) + digits(rate2, wide ? 4 : 2) +
               text(name, 16);
    }

    // A server: codes, drawer, the entry it must make first (bits 5-6), number ranges, net-sales
    // rate in hundredths, the flag byte, IRC, terminal and name. 72 characters.
    static QByteArray serverRecord(int code, int secret, int drawer, int compulsory, int gluStart, int driveStart,
                                   int gluEnd, int driveEnd, int netSalesCents, int flags, int irc, int terminal,
                                   const QByteArray& name)
    {
        return digits(code, 4) + digits(secret, 4) + byte(drawer) + byte(compulsory << 5) + digits(gluStart, 8) +
               digits(driveStart, 8) + digits(gluEnd, 8) + digits(driveEnd, 8) + digits(netSalesCents, 6) +
               byte(flags) + byte(irc) + byte(terminal) + text(name, 16);
    }

    // The in-line preset: the register's address, master and backup terminals, the retry flag
    // (bit 2 of its byte), sixteen six-digit registers with their terminals and the end flag.
    // 156 characters.
    static QByteArray inlinePresetRecord(const std::array<int, 4>& address, int master, int backup, bool retry,
                                         const std::array<int, 16>& registers, const std::array<int, 16>& terminals,
                                         bool execEnd)
    {
        QByteArray record;
        for (int part : address)
            record += byte(part);
        record += byte(master) + byte(backup) + byte(retry ? 0x04 : 0) + "00";
        for (int reg : registers)
            record += digits(reg, 6);
        for (int terminal : terminals)
            record += byte(terminal);
        return record + byte(execEnd ? 0x01 : 0) + QByteArray(10, '0');
    }

private:
    static QByteArray digits(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0'); }
    static QByteArray byte(int value) { return QByteArray::number(value, 16).toUpper().rightJustified(2, '0'); }
    static QByteArray text(const QByteArray& value, int chars) { return value.toHex().toUpper().leftJustified(chars, '0'); }
};

} // namespace sim
