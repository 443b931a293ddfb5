#pragma once

#include "tests/sim/sharp750_tables.h"

#include <QByteArray>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace sim {

// What a Sharp 410 or 420 register holds, in its own arithmetic: 56-character headers with 16
// byte widths, data blocks of up to 1000 record characters, setting files behind a 10-character
// head (a 4-character byte address, a 4-character byte count, the last-block mark). It keeps no
// file allocation the PC asks for with "90": its "File Allocation" (244) is a setting file like
// the others. It starts empty: a test gives it the tables it needs, or the cleared register's.
class Sharp410Tables : public Sharp750Tables
{
public:
    // Its departments are asked for without a pattern.
    static constexpr Arithmetic kArithmetic{.headerChars = 56,
                                            .blockChars = 1000,
                                            .settingOffsetChars = 4,
                                            .settingCountChars = 4,
                                            .widths = 16,
                                            .departmentsByPattern = false};

    static constexpr int kSrvCode = 193;
    static constexpr int kGrandTotalsCode = 196;
    static constexpr int kZCountsCode = 200;
    static constexpr int kPresetCode = 209;
    static constexpr int kFileAllocationCode = 244;

    Sharp410Tables() : Sharp750Tables(kArithmetic) {}

    // Five totals in cents (GT 1 to GT 3, training, balance): thirteen digits and the sign
    // character, "D" for a negative total.
    static QByteArray grandTotals410(const std::vector<qint64>& cents)
    {
        QByteArray record;
        for (qint64 value : cents)
            record += QByteArray::number(value < 0 ? -value : value).rightJustified(13, '0') + (value < 0 ? "D" : "0");
        return record.leftJustified(70, '0');
    }
    // The eight counter places of four digits, General Z1 first: the second is a counter the PC
    // does not keep.
    static QByteArray zCounters410(const std::vector<int>& counters)
    {
        QByteArray record;
        for (int value : counters)
            record += QByteArray::number(value).rightJustified(4, '0');
        return record.leftJustified(32, '0');
    }
    // Departments, PLUs, PBLUs, (a count the PC does not keep), cashiers, PLU pick-ups for
    // programming, (another), PLU pick-ups for reports, overlapped cashiers, kitchen printers.
    static QByteArray fileAllocation410()
    {
        return "99" "2000" "0150" "07" "16" "0200" "0003" "0300" "04" "02";
    }
    // What a cleared register holds in its system parameters: the options in their first
    // settings (inverted switches set, the low half of byte 19 at 4).
    static QByteArray clearedSystemParameters410(bool rcc2A)
    {
        std::vector<std::pair<int, int>> set{{4, 0x40},  {6, 0x44},  {8, 0x73},  {9, 0x40},  {11, 0x02}, {14, 0x70},
                                             {15, 0x20}, {16, 0x14}, {17, 0x60}, {19, 0x04}, {25, 0x11}, {26, 0x60},
                                             {27, 0x25}, {31, 0x47}, {32, 0x77}, {33, 0x77}, {34, 0x41}, {36, 0x04},
                                             {37, 0x04}, {54, 0x01}, {55, 0x64}, {59, 0x01}};
        if (rcc2A)
            set.insert(set.end(), {{12, 0x03}, {35, 0x20}, {50, 0x52}});
        return settingRecord(64, set);
    }
    // System parameters away from their first settings: "Canadian Tax (Type 1 to Type 10)"
    // (held 6), rounding "Singapore" with tab "0.00", 19200 baud, "KG", tare entry allowed (on
    // an RCC1A the unit's bit: unit 2 there, unit 1 on an RCC2A), food stamps "Tax Payable",
    // the consecutive number not printed, tax method code 9, fractional quantities, logo item 5,
    // the RCC2A's UPC code not on the receipt and its kitchen printer's voids and refunds not
    // sent, the program reset in PGM2, a new PLU
    // "Non-taxable" (held 2), byte 19 as the register keeps it (04) and bits no option names
    // (byte 2, the high half of byte 19, byte 63).
    static QByteArray systemParameters410(bool rcc2A)
    {
        return settingRecord(64, {{0, 0x06},
                                  {1, 0x82},
                                  {2, 0x5A},
                                  {4, 0x52},
                                  {5, rcc2A ? 0x32 : 0x22},
                                  {6, 0x04},
                                  {9, 0x49},
                                  {11, 0x01},
                                  {12, rcc2A ? 0x01 : 0x00},
                                  {19, 0xA4},
                                  {23, 0x05},
                                  {50, rcc2A ? 0x56 : 0x04},
                                  {57, 0x02},
                                  {63, 0xC3}});
    }
    // A preset with switches in every byte that has them, slip feed 3 and 40 lines, 2 valid
    // prints, 3 lines after the subtotal, till timer 180, hourly report type 1 from hour 9,
    // secret codes 1234, 2345 and 3456, power saving after 999 minutes, disabled, 12 exempt
    // doughnuts; the byte at 20, which no option names, and an RCC2A record's extra byte as the
    // register sends them.
    static QByteArray preset410(bool rcc2A)
    {
        QByteArray record = settingRecord(32, {{0, 0x81}, {1, 0xF5}, {2, 0x3F}, {3, 0x01}, {4, 0x07}, {5, 0x00},
                                                {6, 0x38}, {7, rcc2A ? 0x1E : 0x0E}, {8, 0x21}, {9, rcc2A ? 0x20 : 0x00},
                                                {10, 0x33}, {11, rcc2A ? 0x01 : 0x00}, {12, rcc2A ? 0x15 : 0x10}});
        record.replace(26, 38, "03" "40" "02" "03" "0180" "01" "09" "1234" "2345" "3456" "00" "0999" "80" "12");
        if (rcc2A)
            record += "5A";
        return record;
    }

    // The PLU file (17): an RCC1A's PLU records, or an RCC2A's PLU/UPC records.
    static constexpr int kPluCode = 17;
    // Its 16 field widths in bytes as the PC states them by default.
    static std::vector<int> pluWidths410(bool rcc2A)
    {
        return rcc2A ? std::vector<int>{7, 9, 3, 6, 16, 0, 4, 0, 18, 18} : std::vector<int>{3, 8, 0, 6, 16, 0, 4, 0, 18, 18};
    }
    // One PLU as the register keeps it, in the fields the PC reads and the characters after them.
    struct Plu410
    {
        QByteArray code; // 6 digits (RCC1A), or the 14 digits of prefix and code (RCC2A)
        int dept = 1;
        qint64 price1 = 0; // cents
        qint64 price2 = 0;
        QByteArray name;   // up to 16 letters, padded with blanks
        qint64 stock = 0;  // thousandths or units, as the register counts
        QByteArray tail = {}; // the characters after the fields: hex text, any length
        int flags = 0x02;  // entry type "Preset"
    };
    static QByteArray plu410(const Plu410& plu, bool rcc2A)
    {
        const auto digits = [](qint64 value, int n) { return QByteArray::number(value).rightJustified(n, '0'); };
        const QByteArray stock = digits(value(plu.stock), 7) + (plu.stock < 0 ? "D" : "0");
        const QByteArray name = plu.name.leftJustified(16, ' ', true).toHex().toUpper();
        const QByteArray prices = digits(plu.price1, 6) + digits(plu.price2, 6);
        const QByteArray flags = QByteArray::number(plu.flags, 16).toUpper().rightJustified(2, '0');
        if (rcc2A)
            return plu.code + digits(plu.dept, 2) + "01" + flags + "04" + "01" + "12" + "00" + "03" + "05" + "000000" +
                   prices + name + stock + plu.tail;
        return plu.code + digits(plu.dept, 2) + "01" + flags + "04" + "01" + "12" + "00" + "03" + prices + name + stock +
               plu.tail;
    }
    // `count` PLUs in the order of their codes, each with `tailChars` characters of its own
    // after its fields (the default widths have 72). An RCC2A's are PLUs, UPC-Es, EAN-8s, UPC-As
    // and EAN-13s in turn; with `oddCodes` it holds besides a PLU of six digits (123456) and a
    // number of no known start (30000000000001), as a register may.
    static std::vector<QByteArray> pluRecords410(int count, bool rcc2A, int tailChars = 72,
                                                 bool oddCodes = false)
    {
        std::vector<std::pair<qint64, QByteArray>> records;
        if (rcc2A && oddCodes)
            for (const auto& [code, digits] : {std::pair{qint64(123456), "00000000123456"},
                                               std::pair{qint64(30000000000001), "30000000000001"}}) {
                const Plu410 plu{.code = digits,
                                 .dept = 7,
                                 .price1 = 1234,
                                 .name = "ODD " + QByteArray(digits).right(6),
                                 .stock = 5000,
                                 .tail = QByteArray(tailChars, 'C')};
                records.emplace_back(code, plu410(plu, true));
            }
        for (int n = 1; n <= count; ++n) {
            Plu410 plu;
            qint64 code = n;
            if (!rcc2A) {
                plu.code = QByteArray::number(code).rightJustified(6, '0');
            } else {
                static const std::pair<qint64, const char*> kinds[] = {
                    {0, "00000000"}, {100000, "60000000"}, {20000000, "200000"}, {100000000000, "50"}, {2000000000000, "1"}};
                const auto& [base, prefix] = kinds[n % 5];
                code = base + n;
                plu.code = QByteArray(prefix) + QByteArray::number(code).rightJustified(14 - int(qstrlen(prefix)), '0');
            }
            plu.dept = n % 99 + 1;
            plu.price1 = qint64(n) * 37 % 1000000;
            plu.price2 = qint64(n) * 11 % 1000000;
            plu.name = "ITEM " + QByteArray::number(n);
            plu.stock = (n % 7 == 0 ? -1 : 1) * qint64(n) * 1234 % 10000000;
            const QByteArray seed = QByteArray::number(qint64(n) * 2654435761LL % 0xFFFFFF, 16).toUpper().rightJustified(6, '0');
            plu.tail = seed.repeated(tailChars / 6 + 1).left(tailChars);
            records.emplace_back(code, plu410(plu, rcc2A));
        }
        std::sort(records.begin(), records.end());
        std::vector<QByteArray> sorted;
        for (auto& [code, record] : records)
            sorted.push_back(std::move(record));
        return sorted;
    }
    // The PLU file of `records` with the widths given (the default ones when none); an adding
    // send changes the records of its codes.
    void setPlus410(const std::vector<QByteArray>& records, bool rcc2A, std::vector<int> widths = {})
    {
        if (widths.empty())
            widths = pluWidths410(rcc2A);
        setKeyChars(kPluCode, rcc2A ? 14 : 6);
        setFile({kPluCode, 0, int(records.size()), widths});
        setRecords(kPluCode, records);
    }

    // The department file (kDeptCode): 90 characters a department (an RCC2A's 92, with its
    // kitchen printer and chit byte), 11 (10) a block.
    static std::vector<int> deptWidths410(bool rcc2A)
    {
        return {1, rcc2A ? 8 : 7, 0, 3, 16, 0, 0, 0, 9, 9};
    }
    // One department as the register keeps it; the two 18-digit stretches after the name are
    // the register's own, which no field of the PC names.
    struct Dept410
    {
        int code = 1;
        int group = 1;
        int halo = 0;
        int entry = 0x02;     // entry "Preset"; department and registration types, item VP
        int scaleTare = 0x00; // scale entry, tare table
        int taxes = 0x01;     // taxable 1 to 4, food stamp, sign
        int commission = 0;
        int age = 0;
        int kitchen = 0; // RCC2A: kitchen printers 1 and 2, chit receipt
        qint64 price = 0; // cents
        QByteArray name;
        QByteArray stretches = QByteArray(36, '0');
    };
    static QByteArray dept410(const Dept410& dept, bool rcc2A)
    {
        const auto digits = [](qint64 value, int n) { return QByteArray::number(value).rightJustified(n, '0'); };
        const auto byte = [](int value) { return QByteArray::number(value, 16).toUpper().rightJustified(2, '0'); };
        QByteArray record = digits(dept.code, 2) + digits(dept.group, 2) + digits(dept.halo, 2) + byte(dept.entry) +
                            byte(dept.scaleTare) + byte(dept.taxes) + digits(dept.commission, 2) + digits(dept.age, 2);
        if (rcc2A)
            record += byte(dept.kitchen);
        return record + digits(dept.price, 6) + dept.name.leftJustified(16, ' ', true).toHex().toUpper() +
               dept.stretches;
    }
    // `count` departments numbered from 1, with bits no field names set here and there and
    // stretches of their own.
    static std::vector<QByteArray> deptRecords410(int count, bool rcc2A)
    {
        std::vector<QByteArray> records;
        for (int n = 1; n <= count; ++n) {
            Dept410 dept;
            dept.code = n;
            dept.group = n % 9 + 1;
            dept.halo = n % 5;
            dept.entry = (n % 4) | (n % 3) << 2 | (n % 2) << 4 | (n % 3 == 0 ? 0x40 : 0) | (n % 5 == 0 ? 0x80 : 0);
            dept.scaleTare = (n % 3) | (n % 16) << 2 | (n % 4 == 0 ? 0x80 : 0);
            dept.taxes = (n % 32) | (n % 6 == 0 ? 0x60 : 0) | (n % 7 == 0 ? 0x80 : 0);
            dept.commission = n % 10;
            dept.age = n % 4 == 0 ? 21 : 0;
            dept.kitchen = (n % 8) | (n % 5 == 0 ? 0xA0 : 0);
            dept.price = qint64(n) * 4321 % 1000000;
            dept.name = "DEPT " + QByteArray::number(n);
            dept.stretches = QByteArray::number(qint64(n) * 98765432101LL).rightJustified(18, '0') +
                             QByteArray::number(n).rightJustified(18, '0');
            records.push_back(dept410(dept, rcc2A));
        }
        return records;
    }
    void setDepts410(const std::vector<QByteArray>& records, bool rcc2A)
    {
        setFile({kDeptCode, 0, int(records.size()), deptWidths410(rcc2A)});
        setRecords(kDeptCode, records);
    }

    // The cashier file (81): 26 characters a cashier, 38 a block.
    static constexpr int kCashierCode = 81;
    static std::vector<int> cashierWidths410() { return {1, 3, 1, 0, 8}; }
    // One cashier: number, code, drawer (bits 0-1, the others as given), "00", the name in 8
    // letters padded with blanks.
    static QByteArray cashier410(int number, int code, int drawerByte, const QByteArray& name)
    {
        return QByteArray::number(number).rightJustified(2, '0') + QByteArray::number(code).rightJustified(4, '0') +
               QByteArray::number(drawerByte, 16).toUpper().rightJustified(2, '0') + "00" +
               name.leftJustified(8, ' ', true).toHex().toUpper();
    }
    // `count` cashiers numbered from 1, each with a code and drawer of its own.
    static std::vector<QByteArray> cashierRecords410(int count)
    {
        std::vector<QByteArray> records;
        for (int n = 1; n <= count; ++n)
            records.push_back(cashier410(n, n * 379 % 10000, n % 3, "CASH " + QByteArray::number(n)));
        return records;
    }
    // A table of records the register keeps under `code`, with the widths its header states.
    void setTable410(int code, const std::vector<QByteArray>& records, const std::vector<int>& widths)
    {
        setFile({code, 0, int(records.size()), widths});
        setRecords(code, records);
    }

    // The link PLU file (18): a number and six PLU codes of 6 digits (an RCC2A's of 14), 26
    // (11) a block.
    static constexpr int kLinkPluCode = 18;
    static std::vector<int> linkPluWidths410(bool rcc2A) { return {1, rcc2A ? 42 : 18}; }
    static QByteArray linkPlu410(int number, const std::vector<qint64>& codes, bool rcc2A)
    {
        QByteArray record = QByteArray::number(number).rightJustified(2, '0');
        for (std::size_t i = 0; i < 6; ++i)
            record += QByteArray::number(i < codes.size() ? codes[i] : 0).rightJustified(rcc2A ? 14 : 6, '0');
        return record;
    }
    // `count` links numbered from 1; an RCC2A's codes of every length up to 14 digits.
    static std::vector<QByteArray> linkPluRecords410(int count, bool rcc2A)
    {
        std::vector<QByteArray> records;
        for (int n = 1; n <= count; ++n) {
            std::vector<qint64> codes;
            for (int k = 0; k < 6 - n % 4; ++k)
                codes.push_back(rcc2A ? (qint64(n) * 7919 + k) * 1000000003LL % 100000000000000LL
                                      : (n * 1009 + k * 97) % 1000000);
            records.push_back(linkPlu410(n, codes, rcc2A));
        }
        return records;
    }

    // The mix-and-match file (21): a table number, a match count and an adjustment in cents in
    // 10 characters, then what else the widths stated make room for.
    static constexpr int kMixMatchCode = 21;
    static QByteArray mixMatch410(int table, int count, qint64 cents, const QByteArray& tail = {})
    {
        return QByteArray::number(table).rightJustified(2, '0') + QByteArray::number(count).rightJustified(2, '0') +
               QByteArray::number(cents).rightJustified(6, '0') + tail;
    }
    // `count` tables numbered from 1, each with `tailChars` characters of its own after the fields.
    static std::vector<QByteArray> mixMatchRecords410(int count, int tailChars = 0)
    {
        std::vector<QByteArray> records;
        for (int n = 1; n <= count; ++n)
            records.push_back(mixMatch410(n, n % 10, qint64(n) * 1234 % 1000000,
                                          QByteArray::number(n * 37, 16).toUpper().rightJustified(tailChars, '0', true)));
        return records;
    }

    // The keyboard (195): a code of four hex digits a key position.
    static constexpr int kFreeKeyCode = 195;
    // `positions` key codes: functions of both ROMs, direct keys (n x 256), "INHIBIT" and, at
    // position 3, a code no function has.
    static std::vector<QByteArray> keyCodes410(int positions)
    {
        static const int kFunctions[] = {0x0001, 0x0B01, 0x0105, 0x010D, 0x0216, 0x020E, 0x0E02, 0x002F, 0xFFFF};
        std::vector<QByteArray> records;
        for (int p = 1; p <= positions; ++p) {
            const int code = p == 3 ? 0x7777 : p % 4 == 0 ? p * 256 : kFunctions[p % std::size(kFunctions)];
            records.push_back(QByteArray::number(code, 16).toUpper().rightJustified(4, '0'));
        }
        return records;
    }

    // The currency descriptors (203, RCC2A): five symbols of four letters padded with blanks.
    static constexpr int kCurrencyDescCode = 203;
    static QByteArray currencyDesc410(const std::vector<QByteArray>& symbols)
    {
        QByteArray record;
        for (std::size_t i = 0; i < 5; ++i)
            record += symbols.at(i).leftJustified(4, ' ', true).toHex().toUpper();
        return record;
    }

    // The messages (220, RCC2A): one stream of 24 characters a message, right-aligned in its
    // twelve letters; an empty message a blank and eleven bytes of 0.
    static constexpr int kMsgTextCode = 220;
    static QByteArray message410(const QByteArray& text)
    {
        if (text.isEmpty())
            return QByteArray("20").leftJustified(24, '0');
        return text.rightJustified(12, ' ', true).toHex().toUpper();
    }
    // `count` messages, each its own text ("MSG 1" ...), every fifth empty.
    static std::vector<QByteArray> messageUnits410(int count)
    {
        std::vector<QByteArray> units;
        for (int n = 1; n <= count; ++n)
            units.push_back(message410(n % 5 == 0 ? QByteArray() : "MSG " + QByteArray::number(n)));
        return units;
    }

    // The transaction texts (162): a label of two bytes and eight letters padded with blanks,
    // 49 a block.
    static constexpr int kTransactionTextCode = 162;
    static constexpr int kTransactionTextsPerBlock = 49;
    static std::vector<int> transactionTextWidths410() { return {2, 8}; }
    static QByteArray transactionText410(int label, const QByteArray& name)
    {
        return QByteArray::number(label, 16).toUpper().rightJustified(4, '0') +
               name.leftJustified(8, ' ', true).toHex().toUpper();
    }
    // `count` texts, labels over the whole two bytes.
    static std::vector<QByteArray> transactionTextRecords410(int count)
    {
        std::vector<QByteArray> records;
        for (int n = 1; n <= count; ++n)
            records.push_back(transactionText410(n * 2039 % 65536, "TEXT " + QByteArray::number(n)));
        return records;
    }
    void setTransactionTexts410(const std::vector<QByteArray>& records)
    {
        setFile({kTransactionTextCode, 0, int(records.size()), transactionTextWidths410()});
        setRecords(kTransactionTextCode, records, kTransactionTextsPerBlock);
    }

    // The direct keys (213): an RCC1A's records of three slots of six characters, an RCC2A's
    // stream of 42 characters a key (three slots of fourteen), which the blocks cut wherever they
    // fall. The keys run through inhibited keys, departments and PLU keys of one to three codes
    // (an RCC2A's of every length up to fourteen digits).
    static constexpr int kDirectKeyCode = 213;
    static std::vector<QByteArray> directKeys410(int count, bool rcc2A)
    {
        const int slot = rcc2A ? 14 : 6;
        const auto empty = [&] { return "FF" + QByteArray(slot - 2, '0'); };
        const auto digits = [&](qint64 value) { return QByteArray::number(value).rightJustified(slot, '0'); };
        std::vector<QByteArray> keys;
        for (int n = 1; n <= count; ++n) {
            QByteArray key;
            switch (n % 5) {
            case 0:
                key = empty() + empty() + empty();
                break;
            case 1:
                key = "FE" + QByteArray::number(n % 99 + 1).rightJustified(slot - 2, '0') + empty() + empty();
                break;
            default: {
                const qint64 base = rcc2A ? qint64(n) * 98765432107LL % 100000000000000LL : n * 4099 % 1000000;
                key = digits(base);
                for (int level = 2; level <= 3; ++level)
                    key += level <= n % 5 ? digits((base + level * 7) % (rcc2A ? 100000000000000LL : 1000000)) : empty();
            }
            }
            keys.push_back(key);
        }
        return keys;
    }
    static QByteArray joined410(const std::vector<QByteArray>& units)
    {
        QByteArray text;
        for (const QByteArray& unit : units)
            text += unit;
        return text;
    }

    // The function keys (216): the area of the 41 keys' records in key order, 346 characters on
    // an RCC1A, 370 on an RCC2A (whose tenders 18 to 29 carry 12), each key's characters its own.
    static constexpr int kFunctionKeyCode = 216;
    static QByteArray functionKeys410(bool rcc2A)
    {
        QByteArray area;
        for (int key = 1; key <= 41; ++key) {
            const int chars = key <= 4    ? 10
                              : key <= 8  ? 16
                              : key <= 13 ? 2
                              : key <= 17 ? 8
                              : key <= 29 ? (rcc2A ? 12 : 10)
                              : key <= 31 ? 8
                              : key == 32 ? 10
                                          : 6;
            QByteArray record;
            for (int c = 0; c < chars; c += 2)
                record += QByteArray::number((key * 37 + c * 11) % 100).rightJustified(2, '0');
            area += record;
        }
        return area;
    }

    // The auto keys (212): 200 characters a key, 50 codes of four hex characters, the sequence
    // ending at its first FFFF; key k has k % 50 + 1 steps of keyboard codes.
    static constexpr int kAutoKeyCode = 212;
    static QByteArray autoKeys410(int count)
    {
        static const int kCodes[] = {0x0001, 0x010D, 0x0216, 0x0E02, 0x2B00, 0x0500, 0x4400, 0x0112, 0x7777};
        QByteArray text;
        for (int k = 1; k <= count; ++k) {
            const int steps = k % 50 + 1;
            for (int s = 1; s <= 50; ++s) {
                const int code = s <= steps ? kCodes[(k + s) % std::size(kCodes)] : 0xFFFF;
                text += QByteArray::number(code, 16).toUpper().rightJustified(4, '0');
            }
        }
        return text;
    }

    // The scale tares (218): nine weights in hundredths, four digits each.
    static constexpr int kScaleTareCode = 218;
    static QByteArray scaleTare410(const std::vector<int>& hundredths)
    {
        QByteArray record;
        for (std::size_t i = 0; i < 9; ++i)
            record += QByteArray::number(i < hundredths.size() ? hundredths[i] : 0).rightJustified(4, '0');
        return record;
    }

    // The barcode reader (219, RCC2A): data bits, parity, stop bits and baud, two digits each.
    static constexpr int kBarcodeReaderCode = 219;
    static QByteArray barcodeReader410(int dataBits, int parity, int stopBits, int baud)
    {
        QByteArray record;
        for (int value : {dataBits, parity, stopBits, baud})
            record += QByteArray::number(value).rightJustified(2, '0');
        return record;
    }

    // The set PLUs (19): a number, a PLU code and ten tied codes of 6 digits (an RCC2A's of 14),
    // 14 (6) a block.
    static constexpr int kSetPluCode = 19;
    static std::vector<int> setPluWidths410(bool rcc2A) { return {1, rcc2A ? 77 : 33}; }
    static QByteArray setPlu410(int number, const std::vector<qint64>& codes, bool rcc2A)
    {
        QByteArray record = QByteArray::number(number).rightJustified(2, '0');
        for (std::size_t i = 0; i < 11; ++i)
            record += QByteArray::number(i < codes.size() ? codes[i] : 0).rightJustified(rcc2A ? 14 : 6, '0');
        return record;
    }
    // `count` sets numbered from 1; an RCC2A's codes of every length up to 14 digits.
    static std::vector<QByteArray> setPluRecords410(int count, bool rcc2A)
    {
        std::vector<QByteArray> records;
        for (int n = 1; n <= count; ++n) {
            std::vector<qint64> codes;
            for (int k = 0; k < 11 - n % 5; ++k)
                codes.push_back(rcc2A ? (qint64(n) * 104729 + k) * 999999937LL % 100000000000000LL
                                      : (n * 7013 + k * 131) % 1000000);
            records.push_back(setPlu410(n, codes, rcc2A));
        }
        return records;
    }

    // The slip logo text (210): six lines of 24 bytes, a shorter line ended by bytes of 0, "~"
    // kept as FD.
    static constexpr int kSlipTextCode = 210;
    static QByteArray slipText410(const std::vector<QByteArray>& lines)
    {
        QByteArray record;
        for (std::size_t i = 0; i < 6; ++i) {
            QByteArray line = i < lines.size() ? lines[i].left(24) : QByteArray();
            line.replace('~', '\xFD');
            record += line.toHex().toUpper().leftJustified(48, '0');
        }
        return record;
    }

    // The kitchen printers (241, RCC2A): per printer its flags (logo text, auto cut), its prints
    // (tax, quantity, code, price, amount), printer and second printer in two digits each and a
    // name of twelve letters padded with blanks; then the chit's prints.
    static constexpr int kKitchenPrinterCode = 241;
    struct KitchenPrinter410
    {
        int flags = 0;
        int prints = 0;
        int printer = 0;
        int second = 0;
        QByteArray name;
    };
    static QByteArray kitchenPrinters410(const KitchenPrinter410& kp1, const KitchenPrinter410& kp2, int chitPrints)
    {
        const auto byte = [](int value) { return QByteArray::number(value, 16).toUpper().rightJustified(2, '0'); };
        QByteArray record;
        for (const KitchenPrinter410& kp : {kp1, kp2})
            record += byte(kp.flags) + byte(kp.prints) + QByteArray::number(kp.printer).rightJustified(2, '0') +
                      QByteArray::number(kp.second).rightJustified(2, '0') +
                      kp.name.leftJustified(12, ' ', true).toHex().toUpper();
        return record + byte(chitPrints);
    }

    // The PBLU code range (233): start, end and current code, four digits each.
    static constexpr int kPbluCodeCode = 233;
    static QByteArray pbluCodes410(int start, int end, int current)
    {
        QByteArray record;
        for (int value : {start, end, current})
            record += QByteArray::number(value).rightJustified(4, '0');
        return record;
    }

    // The PGM 2 secret code (194): four digits.
    static constexpr int kPgm2CodeCode = 194;
    static QByteArray pgm2Code410(int code) { return QByteArray::number(code).rightJustified(4, '0'); }

    // The clock (208): two digits each of the year (less 2000), month, day, weekday (Sunday 0),
    // hour and minute.
    static constexpr int kDateTimeCode = 208;
    static QByteArray clock410(int year, int month, int day, int weekday, int hour, int minute)
    {
        QByteArray record;
        for (int part : {year, month, day, weekday, hour, minute})
            record += QByteArray::number(part).rightJustified(2, '0');
        return record;
    }

    // The tax tables (215): 178 characters a table, five a block. The type, the rate x 10000,
    // the cycle, lower limit and initial tax in cents, "000000", then the breaks: for types 0 and
    // 1 73 entries "00"; for type 2 the steps in cents as two digits and FF from the first
    // missing one to the 73rd; for type 3 as four digits, FFFF to the 36th, then "00".
    static constexpr int kTaxCode = 215;
    static QByteArray tax410(int type, qint64 rate, qint64 cycle, qint64 lower, qint64 initial,
                             const std::vector<int>& steps = {})
    {
        const auto digits = [](qint64 v, int n) { return QByteArray::number(v).rightJustified(n, '0'); };
        QByteArray record = digits(type, 2) + digits(rate, 8) + digits(cycle, 4) + digits(lower, 8) +
                            digits(initial, 4) + "000000";
        if (type == 2 || type == 3) {
            const int width = type == 2 ? 2 : 4;
            const int places = type == 2 ? 73 : 36;
            for (int n = 0; n < places; ++n)
                record += n < int(steps.size()) ? digits(steps[std::size_t(n)], width) : QByteArray(width, 'F');
        }
        return record.leftJustified(178, '0');
    }
    // Seven tables over two blocks: inhibited, a rate, a type 2 of 73 breaks, one of three and a
    // type 3 of 36, one of two, and a rate.
    static std::vector<QByteArray> taxRecords410()
    {
        std::vector<int> small73, large36;
        for (int n = 1; n <= 73; ++n)
            small73.push_back(n % 17 + 8);
        for (int n = 1; n <= 36; ++n)
            large36.push_back(n * 271 % 9000 + 100);
        return {tax410(0, 0, 0, 0, 0),
                tax410(1, 65000, 0, 100, 0),
                tax410(2, 0, 100, 10, 1, small73),
                tax410(2, 0, 100, 10, 0, {15, 15, 99}),
                tax410(3, 0, 2500, 0, 3, large36),
                tax410(3, 0, 100, 250, 0, {9999, 1}),
                tax410(1, 82500, 0, 0, 0)};
    }

    // The stack report (211): 71 bytes, its entries from the first, then FF to the end. A range
    // entry is F0 + d, the report code and two values of d digits.
    static constexpr int kStackReportCode = 211;
    static QByteArray stackReport410(const QByteArray& entries) { return (entries + "FF").leftJustified(142, 'F'); }
    static QByteArray stackRange410(int code, qint64 begin, qint64 end, int digits = 6)
    {
        return QByteArray::number(0xF0 + digits, 16).toUpper() + QByteArray::number(code, 16).toUpper().rightJustified(2, '0') +
               QByteArray::number(begin).rightJustified(digits, '0') + QByteArray::number(end).rightJustified(digits, '0');
    }
    // Every report the 410's list offers, the ranged ones with six digits, an hourly range of
    // four digits and a code no report has.
    static QByteArray everyStackReport410()
    {
        return stackReport410("00" "10" "13" + stackRange410(0x20, 1, 500) + stackRange410(0x24, 20, 999999) + "27" +
                              stackRange410(0x29, 3, 4) + "30" "32" "31" "50" + stackRange410(0x60, 9, 17, 4) +
                              stackRange410(0x60, 1, 24) + "70" + stackRange410(0x80, 100, 200) + "07");
    }

private:
    static qint64 value(qint64 signedValue) { return signedValue < 0 ? -signedValue : signedValue; }
    // `bytes` register bytes, all 0 but those given (byte, value).
    static QByteArray settingRecord(int bytes, const std::vector<std::pair<int, int>>& set)
    {
        QByteArray record(bytes * 2, '0');
        for (const auto& [byte, value] : set)
            record.replace(2 * byte, 2, QByteArray::number(value, 16).toUpper().rightJustified(2, '0'));
        return record;
    }
};

} // namespace sim
