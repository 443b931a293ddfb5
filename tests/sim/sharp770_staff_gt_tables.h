#pragma once

#include <QByteArray>

#include <vector>

namespace sim {

// The 770's server, employee, job-location, grand-total, ingredient and combo-meal records as
// the simulated register holds them: every field its own value, so a misplaced field shows.
struct Sharp770StaffGtRecords
{
    static constexpr int kServerCode = 81;
    static constexpr int kEmployeeCode = 91;
    static constexpr int kJobLocationCode = 178;
    static constexpr int kIngredientCode = 23;
    static constexpr int kComboMealCode = 172;
    static constexpr int kGtCurrentCode = 196;
    static constexpr int kGtConsolidatedCode = 198;

    // `chars` characters of text as the register holds it: two hex characters a character,
    // padded with zero bytes.
    static QByteArray text(const QByteArray& value, int chars)
    {
        return value.toHex().toUpper().leftJustified(chars, '0', true);
    }
    static QByteArray digits(long long value, int width)
    {
        return QByteArray::number(value).rightJustified(width, '0');
    }

    // Server n: drawer n % 8, "Compulsory" 2, GLU and drive-thru ranges from 1000n, net sales
    // 12.50, GLU numbers 100n + k, both flags, IRC 0x1F, terminal n and the name "SERVERn".
    static QByteArray server(int n)
    {
        QByteArray record = digits(n, 4) + digits(1000 + n, 4);
        record += "0" + QByteArray::number(n % 8) + "40";
        record += digits(1000 * n, 8) + digits(1000 * n + 500, 8) + digits(1000 * n + 499, 8)
                  + digits(1000 * n + 999, 8);
        record += "001250";
        for (int k = 1; k <= 50; ++k)
            record += digits(100 * n + k, 8);
        record += "06";
        record += "1F";
        record += QByteArray::number(n, 16).toUpper().rightJustified(2, '0');
        record += text("SERVER" + QByteArray::number(n), 16);
        return record;
    }
    static std::vector<QByteArray> servers(int count)
    {
        std::vector<QByteArray> records;
        for (int n = 1; n <= count; ++n)
            records.push_back(server(n));
        return records;
    }

    // Employee n: code 1234500 + n, sign-on 1111, server n, manager 3, hours 8, 2, 40 and 10,
    // locations 1 to 7, halo 9 and the name "EMPLn".
    static QByteArray employee(int n)
    {
        return digits(1234500 + n, 10) + "1111" + digits(n, 4) + "03" + "0800" + "0200" + "4000" + "1000"
               + "01020304050607" + "09" + text("EMPL" + QByteArray::number(n), 16);
    }
    // Job location n: salary 12.35, rates 1.50 and 2.00, the text "JOBn".
    static QByteArray jobLocation(int n)
    {
        return digits(n, 2) + "1235" + "0150" + "0200" + text("JOB" + QByteArray::number(n), 16);
    }

    // Four signed totals of thirteen digits of cents and a sign ("D" negative), and 14 characters
    // the register keeps for itself.
    static QByteArray grandTotals(const std::vector<long long>& cents)
    {
        QByteArray record;
        for (long long value : cents)
            record += digits(value < 0 ? -value : value, 13) + (value < 0 ? "D" : "0");
        return record + QByteArray(14, '0');
    }

    // Ingredient n: cost 1.25, the descriptor "INGn", and when `stock` the stock -2.5.
    static QByteArray ingredient(int n, bool stock)
    {
        QByteArray record = digits(n, 4) + "000125" + text("ING" + QByteArray::number(n), 16);
        return stock ? record + "0002500D" : record;
    }

    // Combo meal n: condiment table 4 (compulsory), priority 2, printers 2, 5 and 3, chit and
    // modified, IRC 0x21, PLUs 10n + k at k.01 each, the title "COMBOn" and KP text "KITCHENn".
    static QByteArray comboMeal(int n)
    {
        QByteArray record = digits(n, 2) + "04" + "01" + "02" + "25" + "33" + "0E" + "21";
        for (int k = 1; k <= 9; ++k)
            record += digits(10 * n + k, 6);
        for (int k = 1; k <= 9; ++k)
            record += digits(100 * k + 1, 6);
        record += text("COMBO" + QByteArray::number(n), 32);
        record += text("KITCHEN" + QByteArray::number(n), 24);
        return record;
    }
};

} // namespace sim
