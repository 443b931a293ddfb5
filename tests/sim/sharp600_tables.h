#pragma once

#include "tests/sim/sharp3300_tables.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp_register.h"

#include <QByteArray>

#include <utility>
#include <vector>

namespace sim {

// What a Sharp 600 register holds, in its own arithmetic: 184-character allocation entries with
// 80 byte widths, data blocks of up to 992 record characters, setting files behind a
// 10-character head (a 4-character byte offset, a 4-character byte count, the last-block mark).
// It starts empty: a test gives it the files and tables it needs.
class Sharp600Tables : public Sharp750Tables
{
public:
    static constexpr Arithmetic kArithmetic{
        .headerChars = 184, .blockChars = 992, .settingOffsetChars = 4, .settingCountChars = 4, .widths = 80};

    static constexpr int kGrandTotalsCode = 196;
    static constexpr int kConsolidatedGrandTotalsCode = 198;
    static constexpr int kZCountsCode = 200;
    static constexpr int kInlinePresetCode = 240;
    static constexpr int kDirectKeyCode = 179;
    static constexpr int kDirectKeyPerBlock = 13;
    static constexpr int kSrvCode = 193;
    // The in-line preset is one record of 2970 characters, sent in three blocks of 990.
    static constexpr int kInlinePresetChars = 2970;
    static constexpr int kInlinePresetBlockChars = 990;
    static constexpr int kPresetCode = 209;

    // The keyboard: one function code (four hex digits) a key position, 141 positions in one
    // block of 564 characters.
    static constexpr int kKeyboard600Positions = 141;
    // The function keys: one stream of the 82 keys' records, 4014 characters, which the register
    // delivers with a tail of 30 it keeps beyond them: 4044 characters in blocks of 990.
    static constexpr int kFuncKeys600Chars = 4014;
    static constexpr int kFuncKeys600Delivered = 4044;
    static constexpr int kFuncKeys600BlockChars = 990;

    Sharp600Tables() : Sharp750Tables(kArithmetic) {}

    // A RAS1F's system parameters: the 3300's options of Sharp3300Tables::systemParameters3300()
    // with the 600's constants (bit 5 at 76, bit 1 at 96), the check-out display (held 5),
    // "Server On Off Of CAT Term" (bit 0 at 100) and codes its encoder never writes: a tax
    // system held 3, tax method code 12 and tax presentation code 3.
    static QByteArray systemParameters600()
    {
        QByteArray record = Sharp3300Tables::systemParameters3300();
        for (const auto& [at, value] : {std::pair<int, const char*>{0, "03"}, {6, "50"}, {18, "4C"}, {76, "20"},
                                        {96, "02"}, {100, "01"}, {114, "03"}})
            record.replace(at, 2, value);
        return record;
    }
    // A RAV3B's: the same with its own bits: both gift options and in-line at 4, display format
    // 3 (its lowest bit the gift card command) at 6, 9600 baud in KG with the gift card printed
    // at 8; bit 0 at 100 is no field of its table.
    static QByteArray systemParameters600_3B()
    {
        QByteArray record = systemParameters600();
        for (const auto& [at, value] : {std::pair<int, const char*>{4, "16"}, {6, "30"}, {8, "53"}})
            record.replace(at, 2, value);
        return record;
    }
    // Holds `codes` as the keyboard.
    void setKeyboard600(const std::vector<int>& codes)
    {
        setRecords(kKeyboardCode, keyCodeRecords(codes));
    }
    // The characters of keys 1 to 82.
    static std::vector<int> funcKeyLengths600()
    {
        std::vector<int> lengths;
        for (int key = 1; key <= 82; ++key)
            lengths.push_back(key <= 5    ? 300
                              : key <= 10 ? 296
                              : key <= 14 ? 8
                              : key <= 16 ? 2
                              : key == 17 ? 4
                              : key <= 19 ? 6
                              : key <= 21 ? 4
                              : key <= 47 ? 30
                              : key == 48 ? 10
                              : key <= 51 ? 8
                              : key <= 66 ? 2
                              : key == 67 ? 30
                              : key == 68 ? 6
                              : key == 69 ? 8
                              : key == 70 ? 2
                              : key == 71 ? 6
                              : key == 72 ? 10
                              : key <= 75 ? 18
                                          : 2);
        return lengths;
    }
    // Holds the function-key file as the register delivers it: byte by byte, 990 characters a
    // block, so a whole delivery comes as 990 x 4 and 84 at byte offsets 0, 495, 990, 1485 and
    // 1980. A file the PC sends replaces it as sent (stream()).
    void setFuncKeys600(const QByteArray& delivered)
    {
        std::vector<QByteArray> bytes;
        for (qsizetype at = 0; at + 1 < delivered.size(); at += 2)
            bytes.push_back(delivered.mid(at, 2));
        setRecords(kFunctionKeysCode, std::move(bytes), kFuncKeys600BlockChars / 2);
    }
    // A delivery cut short: the first `dataBlocks` blocks of it, the last marked as the end.
    void setFuncKeysCut600(const QByteArray& delivered, int dataBlocks)
    {
        setFuncKeys600(delivered.left(qsizetype(dataBlocks) * kFuncKeys600BlockChars));
    }
    // Five totals in cents (GT 1 to GT 3, training, balance): thirteen digits and the sign
    // character, "D" for a negative total.
    static QByteArray grandTotals600(const std::vector<qint64>& cents)
    {
        QByteArray record;
        for (qint64 value : cents)
            record += QByteArray::number(value < 0 ? -value : value).rightJustified(13, '0') + (value < 0 ? "D" : "0");
        return record;
    }
    // The eleven counters, Transaction Z1 first, four digits each, and the record's eight
    // characters the PC does not read.
    static QByteArray zCounters600(const std::vector<int>& counters)
    {
        QByteArray record;
        for (int value : counters)
            record += QByteArray::number(value).rightJustified(4, '0');
        return record.leftJustified(52, '0');
    }
    // The registers of an in-line system: register k (from 1) at 16 + 6(k - 1), its terminal
    // number at 1540 + 2(k - 1), every other character "0".
    static QByteArray inlinePreset600(const std::vector<QByteArray>& registers, const std::vector<int>& terminals)
    {
        QByteArray record(kInlinePresetChars, '0');
        for (std::size_t k = 0; k < registers.size(); ++k)
            record.replace(16 + 6 * int(k), 6, registers[k].rightJustified(6, '0').left(6));
        for (std::size_t k = 0; k < terminals.size(); ++k)
            record.replace(1540 + 2 * int(k), 2, QByteArray::number(terminals[k], 16).toUpper().rightJustified(2, '0'));
        return record;
    }
    // A direct key: its position, then five levels of fourteen characters, those not given
    // empty ("FF" and twelve "0").
    static QByteArray directKey600(int position, std::vector<QByteArray> levels)
    {
        levels.resize(5, "FF000000000000");
        QByteArray record = QByteArray::number(position, 16).toUpper().rightJustified(2, '0');
        for (const QByteArray& level : levels)
            record += level;
        return record;
    }
    // A preset of 40 characters, which the register only sends: switches set and clear in every
    // byte of flags (bit 4 at 2, "First Last Item Void", set), no bit the register leaves unused,
    // the spare bytes 00; till timer 120, screen saver 5, hourly type 2 (60 minutes) from 15:00,
    // terms 30 and 99.
    static QByteArray preset600()
    {
        return QByteArrayLiteral("A55A" "00" "02" "C3" "81" "12" "E9" "0A" "96" "00" "55"
                                 "0120" "05" "02" "15" "30" "99" "00");
    }
    // Holds the in-line preset as the register sends it: byte by byte, 990 characters a block.
    void setInlinePreset600(const QByteArray& record)
    {
        std::vector<QByteArray> bytes;
        for (qsizetype at = 0; at + 1 < record.size(); at += 2)
            bytes.push_back(record.mid(at, 2));
        setRecords(kInlinePresetCode, std::move(bytes), kInlinePresetBlockChars / 2);
    }
    // Departments: file 1, records of 38 characters and the descriptor (field 4), asked for
    // with the start key "B0" and zeros to the 600's 20 characters.
    static constexpr int kDept600FixedChars = 38;
    static QByteArray deptRequestPattern600() { return QByteArray("B0").leftJustified(20, '0'); }
    // A department: its number, the 30 characters of options at 2 to 31 (the rest "0"), the
    // price in cents and the descriptor in descriptorChars.
    static QByteArray dept600(int number, const QByteArray& options, qint64 cents, const QByteArray& name,
                              int descriptorChars)
    {
        return QByteArray::number(number).rightJustified(2, '0') + options.leftJustified(30, '0') +
               QByteArray::number(cents).rightJustified(6, '0') +
               name.toHex().toUpper().leftJustified(descriptorChars, '0');
    }
    // The department file with a descriptor of descriptorBytes, the allocation entry stating
    // it; an adding send changes the departments it names.
    void setDepartments600(std::vector<QByteArray> records, int descriptorBytes)
    {
        setFile({kDeptCode, 1, int(records.size()), {1, 15, 0, 3, descriptorBytes}});
        setKeyChars(kDeptCode, 2);
        setRecords(kDeptCode, std::move(records));
    }
    // After installInto: departments are asked for with the 600's start key.
    static void askDepartmentsAs600(SharpRegisterResponder& reg) { reg.setRequestPattern(kDeptCode, deptRequestPattern600()); }
    // Condiment tables: file 20, 216 characters a table: its number, fifteen PLUs of 14 digits
    // (those not given 0), the next table and the repeat count.
    static constexpr int kCondimentCode = 20;
    static QByteArray condiment600(int number, const std::vector<qint64>& plus, int next, int repeat)
    {
        QByteArray record = QByteArray::number(number).rightJustified(2, '0');
        for (std::size_t n = 0; n < 15; ++n)
            record += QByteArray::number(n < plus.size() ? plus[n] : 0).rightJustified(14, '0');
        return record + QByteArray::number(next).rightJustified(2, '0') + QByteArray::number(repeat).rightJustified(2, '0');
    }
    void setCondiments600(const std::vector<QByteArray>& records)
    {
        setFile({kCondimentCode, 4, int(records.size()), {1}});
        setRecords(kCondimentCode, records);
    }
    // Combo meals: file 172, 284 characters a meal, or 308 with the kitchen-printer text (field
    // 36, 12 bytes). A meal: its number and table number, the ten characters of options at 4 to
    // 13 (condiment byte, condiment table, printer bytes, attribute; the rest "0"), nine PLUs of
    // 14 digits, their two prices in cents side by side (6 digits each), the key-data entry, the
    // 16-letter title, the CVM character, then the text when given.
    static constexpr int kComboCode = 172;
    static QByteArray combo600(int number, int table, const QByteArray& options, const std::vector<qint64>& plus,
                               const std::vector<std::pair<qint64, qint64>>& cents, int keyEntry,
                               const QByteArray& title, int cvm, const QByteArray& printerText = {})
    {
        QByteArray record = QByteArray::number(number).rightJustified(2, '0') +
                            QByteArray::number(table).rightJustified(2, '0') + options.leftJustified(10, '0');
        for (std::size_t n = 0; n < 9; ++n)
            record += QByteArray::number(n < plus.size() ? plus[n] : 0).rightJustified(14, '0');
        for (std::size_t n = 0; n < 9; ++n) {
            const std::pair<qint64, qint64> prices = n < cents.size() ? cents[n] : std::pair<qint64, qint64>{};
            record += QByteArray::number(prices.first).rightJustified(6, '0') +
                      QByteArray::number(prices.second).rightJustified(6, '0');
        }
        record += QByteArray::number(keyEntry, 16).toUpper().rightJustified(2, '0') +
                  title.toHex().toUpper().leftJustified(32, '0') +
                  QByteArray::number(cvm, 16).toUpper().rightJustified(2, '0');
        if (!printerText.isNull())
            record += printerText.toHex().toUpper().leftJustified(24, '0');
        return record;
    }
    // The widths of the combo file: seven one-byte fields, nine PLUs of 7 bytes, nine pairs of
    // prices of 6, the key-data entry, the title of 16, the CVM character, fields 28 to 35 none,
    // and the kitchen-printer text (field 36) of printerTextBytes.
    static std::vector<int> comboWidths600(int printerTextBytes)
    {
        std::vector<int> widths(7, 1);
        widths.insert(widths.end(), 9, 7);
        widths.insert(widths.end(), 9, 6);
        widths.insert(widths.end(), {1, 16, 1});
        widths.resize(36, 0);
        widths.push_back(printerTextBytes);
        return widths;
    }
    void setCombos600(const std::vector<QByteArray>& records, int printerTextBytes)
    {
        setFile({kComboCode, 5, int(records.size()), comboWidths600(printerTextBytes)});
        setRecords(kComboCode, records);
    }
    // Servers: file 81, 256 characters a server: its code and secret code (4 digits each), the
    // drawer byte, 18 characters of the register's own at 10 (none of them what the PC writes
    // for a new server), the rate (6 digits), fifty GLU codes of 4 digits, the flag byte (bit 1
    // register, bit 2 individual clock Z1, bit 0 one the PC does not name), the IRC and terminal
    // numbers (2 hex digits each) and the name (8 characters).
    static constexpr int kServerCode = 81;
    static QByteArray server600(int number, const QByteArray& name)
    {
        QByteArray record = QByteArray::number(number).rightJustified(4, '0') +
                            QByteArray::number(1000 + number).rightJustified(4, '0') + "0" +
                            QByteArray::number(number % 4 + 1) + "5A5A5A5A5A5A5A5A" +
                            QByteArray::number(number, 16).toUpper().rightJustified(2, '0') +
                            QByteArray::number(1250 * number).rightJustified(6, '0');
        for (int n = 1; n <= 50; ++n)
            record += QByteArray::number((100 * number + n) % 10000).rightJustified(4, '0');
        static constexpr const char* kFlags[] = {"02", "04", "07", "00"};
        return record + kFlags[number % 4] + QByteArray::number(number, 16).toUpper().rightJustified(2, '0') +
               QByteArray::number(0x10 + number, 16).toUpper().rightJustified(2, '0') +
               name.toHex().toUpper().leftJustified(16, '0');
    }
    // The server file, its allocation entry giving the fields' bytes; an adding send changes the
    // servers it names.
    void setServers600(std::vector<QByteArray> records)
    {
        setFile({kServerCode, 8, int(records.size()), {2, 2, 1, 9, 3, 100, 3, 8}});
        setKeyChars(kServerCode, 4);
        setRecords(kServerCode, std::move(records));
    }
    // The graphic logos a 700 keeps: each one setting file of 130 pixel rows of 90 characters,
    // 11700 characters in all, which the register sends byte by byte, 990 characters a block:
    // eleven blocks of 990 and one of 810.
    static constexpr int kGraphicLogo1Code = 238;
    static constexpr int kGraphicLogo2Code = 239;
    static constexpr int kGraphicLogoChars = 11700;
    static constexpr int kGraphicLogoBlockChars = 990;
    // A logo whose every byte differs from its neighbours: byte b (from 0) of row r (from 0) is
    // (31r + seed x b) mod 256.
    static QByteArray graphicLogo600(int seed)
    {
        QByteArray file;
        for (int row = 0; row < 130; ++row)
            for (int b = 0; b < 45; ++b)
                file += QByteArray::number((31 * row + seed * b) & 0xFF, 16).toUpper().rightJustified(2, '0');
        return file;
    }
    // Holds `file` as the logo of `code`. A logo the PC sends replaces it as sent (stream()).
    void setGraphicLogo600(int code, const QByteArray& file)
    {
        std::vector<QByteArray> bytes;
        for (qsizetype at = 0; at + 1 < file.size(); at += 2)
            bytes.push_back(file.mid(at, 2));
        setRecords(code, std::move(bytes), kGraphicLogoBlockChars / 2);
    }
    // A logo cut short: the first `dataBlocks` blocks of it, the last marked as the end.
    void setGraphicLogoCut600(int code, const QByteArray& file, int dataBlocks)
    {
        setGraphicLogo600(code, file.left(qsizetype(dataBlocks) * kGraphicLogoBlockChars));
    }
    // Tax tables: setting file 214, 178 characters a table: its type, rate (four decimals),
    // cycle, lower limit and initial tax in cents, six "0", then the break area: type 2 the
    // steps between break points in cents as two digits, "FF" from the end of the list to the
    // 73rd; type 3 as four digits, "FFFF" to the 36th, then "00"; other types 146 "0".
    static constexpr int kTaxTableCode = 214;
    static constexpr int kTaxQuantityCode = 215;
    static QByteArray tax600(int type, qint64 rate, int cycleCents, qint64 lowerCents, int initialCents,
                             const std::vector<int>& steps = {})
    {
        QByteArray record = QByteArray::number(type).rightJustified(2, '0') + QByteArray::number(rate).rightJustified(8, '0') +
                            QByteArray::number(cycleCents).rightJustified(4, '0') +
                            QByteArray::number(lowerCents).rightJustified(8, '0') +
                            QByteArray::number(initialCents).rightJustified(4, '0') + "000000";
        if (type == 2 || type == 3) {
            const int width = type == 2 ? 2 : 4;
            const std::size_t groups = type == 2 ? 73 : 36;
            for (std::size_t n = 0; n < groups; ++n)
                record += n < steps.size() ? QByteArray::number(steps[n]).rightJustified(width, '0') : QByteArray(width, 'F');
        }
        return record.leftJustified(178, '0');
    }
    // The KP messages (file 186): number, remote printer, location (0 top, 1 bottom) and 16
    // characters of text; the logo texts (161) and VP texts (170): number and 30 characters.
    static constexpr int kKPMessageCode = 186;
    static constexpr int kLogoTextCode = 161;
    static constexpr int kVPTextCode = 170;
    static QByteArray kpMessage600(int number, int printer, int location, const QByteArray& text)
    {
        return QByteArray::number(number).rightJustified(2, '0') + QByteArray::number(printer).rightJustified(2, '0') +
               QByteArray::number(location).rightJustified(2, '0') + text.toHex().toUpper().leftJustified(32, '0');
    }
    static QByteArray text600(int number, const QByteArray& text)
    {
        return QByteArray::number(number).rightJustified(2, '0') + text.toHex().toUpper().leftJustified(60, '0');
    }
    // One of the three text files with its allocation entry.
    void setTexts600(int programCode, const std::vector<QByteArray>& records)
    {
        setFile({programCode, 1, int(records.size()),
                 programCode == kKPMessageCode ? std::vector<int>{1, 1, 1, 16} : std::vector<int>{1, 30}});
        setRecords(programCode, records);
    }
    // The GLU table: one setting record of 24 characters, the start and end codes (four digits
    // each) and sixteen characters the PC does not read.
    static constexpr int kGluCode = 233;
    static QByteArray glu600(int start, int end, const QByteArray& tail)
    {
        return QByteArray::number(start).rightJustified(4, '0') + QByteArray::number(end).rightJustified(4, '0') +
               tail.leftJustified(16, '0').left(16);
    }
    // Link PLU tables: file 18, the table number, five PLUs of 14 digits (those not given 0) and
    // the register's descriptor of descriptorChars characters (field 10).
    static constexpr int kLinkPluCode = 18;
    static QByteArray linkPlu600(int number, const std::vector<qint64>& plus, const QByteArray& name,
                                 int descriptorChars)
    {
        QByteArray record = QByteArray::number(number).rightJustified(2, '0');
        for (std::size_t n = 0; n < 5; ++n)
            record += QByteArray::number(n < plus.size() ? plus[n] : 0).rightJustified(14, '0');
        return record + name.toHex().toUpper().leftJustified(descriptorChars, '0').left(descriptorChars);
    }
    void setLinkPlus600(const std::vector<QByteArray>& records, int descriptorBytes)
    {
        setFile({kLinkPluCode, 5, int(records.size()), {1, 7, 7, 7, 7, 7, 0, 0, 0, 0, descriptorBytes}});
        setKeyChars(kLinkPluCode, 2);
        setRecords(kLinkPluCode, records);
    }
    // Mix-and-match tables: file 21, the table number, the base quantity, the price in cents
    // (eight digits) and ten "0".
    static constexpr int kMixMatchCode = 21;
    static QByteArray mixMatch600(int number, int baseQty, qint64 cents)
    {
        return QByteArray::number(number).rightJustified(2, '0') + QByteArray::number(baseQty).rightJustified(2, '0') +
               QByteArray::number(cents).rightJustified(8, '0') + QByteArray(10, '0');
    }
    // Scale tables: file 180, the table number and the weight in hundredths (four digits), nine
    // a block.
    static constexpr int kScaleCode = 180;
    static constexpr int kScalePerBlock = 9;
    static QByteArray scale600(int number, int hundredths)
    {
        return QByteArray::number(number).rightJustified(2, '0') + QByteArray::number(hundredths).rightJustified(4, '0');
    }
    // Customer numbers of 16 digits: the positive list (file 187), and the negative one (file
    // 191) with the inhibit code in the byte after each number.
    static constexpr int kPositiveCode = 187;
    static constexpr int kNegativeCode = 191;
    static QByteArray customer600(qint64 number) { return QByteArray::number(number).rightJustified(16, '0'); }
    static QByteArray negative600(qint64 number, int inhibit)
    {
        return customer600(number) + QByteArray::number(inhibit, 16).toUpper().rightJustified(2, '0');
    }
    // The SSP values: one setting record of two digits each, in order.
    static constexpr int kSspCode = 192;
    static QByteArray ssp600(int value) { return QByteArray::number(value % 100).rightJustified(2, '0'); }
    // Customers: file 174, 142 characters a customer: the code in 14 digits, the guest flags
    // (one byte each), the make and buy dates (YYMMDD), the name (16 characters) and the
    // address (40). The customer sales (file 175) follow it in the allocation: two records of 50
    // characters a customer, which the register only takes. A send the test wants refused is
    // refused with a fault switch (EotForBlock on its header).
    static constexpr int kCustomerCode = 174;
    static constexpr int kCustomerSalesCode = 175;
    static QByteArray customer600(qint64 code, int guestUse, int newGuest, const QByteArray& makeDate,
                                  const QByteArray& buyDate, const QByteArray& name, const QByteArray& address)
    {
        return QByteArray::number(code).rightJustified(14, '0') +
               QByteArray::number(guestUse, 16).toUpper().rightJustified(2, '0') +
               QByteArray::number(newGuest, 16).toUpper().rightJustified(2, '0') + makeDate + buyDate +
               name.toHex().toUpper().leftJustified(32, '0') + address.toHex().toUpper().leftJustified(80, '0');
    }
    // A customer's two sales records: the code, then zeros, the second with "2" at 47.
    static std::vector<QByteArray> customerSales600(qint64 code)
    {
        const QByteArray first = QByteArray::number(code).rightJustified(14, '0').leftJustified(50, '0');
        QByteArray second = first;
        second[47] = '2';
        return {first, second};
    }
    void setCustomers600(const std::vector<QByteArray>& records)
    {
        setFile({kCustomerCode, 5, int(records.size()), {7, 1, 1, 3, 3, 16, 40}});
        setFile({kCustomerSalesCode, 6, 2 * int(records.size()), {7, 18}});
        setRecords(kCustomerCode, records);
    }
    // The auto keys (181), capture jobs (168), capture keys (167) and PLU menus (171) as a
    // register holds them, with the widths of their allocation entries: six auto keys of 1 to 6
    // steps, nine jobs, forty keys of alternating kinds, five menus (four a block).
    struct KeyFile600
    {
        const char* programClass;
        int code;
        int perBlock;
        std::vector<int> widths;
        std::vector<QByteArray> records;
    };
    static std::vector<KeyFile600> keyFiles600()
    {
        const auto repeated = [](const QByteArray& part, int n) {
            QByteArray all;
            for (int k = 0; k < n; ++k)
                all += part;
            return all;
        };
        const auto hexText = [](const char* letters, int chars) {
            return QByteArray(letters).toHex().toUpper().leftJustified(chars, '0');
        };
        std::vector<QByteArray> autoKeys;
        for (int n = 1; n <= 6; ++n)
            autoKeys.push_back(QByteArray::number(n).rightJustified(4, '0') + repeated("4D08", n) +
                               repeated("FFFF", 50 - n));
        std::vector<QByteArray> jobs;
        for (int n = 1; n <= 9; ++n)
            jobs.push_back(QByteArray::number(n).rightJustified(2, '0') + "201201" "240000" "000000" "100909" +
                           hexText("JOB", 26) + repeated("0", 26) + hexText("SEAT", 26) + repeated("0", 26));
        std::vector<QByteArray> captureKeys;
        for (int n = 1; n <= 40; ++n)
            captureKeys.push_back(QByteArray::number(n % 100).rightJustified(2, '0') + (n % 2 ? "02" : "05") + "01" +
                                  hexText("KEY", 24));
        std::vector<QByteArray> menus;
        for (int n = 1; n <= 5; ++n)
            menus.push_back(QByteArray::number(n).rightJustified(2, '0') + "FC000000000002" + "00000000012345" +
                            repeated("00000000000000", 13) + hexText("MENU", 32));
        return {
            {"tEcrPrgSharp600AutoKey", 181, 0, {2, 2, 2, 2, 2, 2, 2, 2}, autoKeys},
            {"tEcrPrgSharp600CaptureJob", 168, 0, {1, 3, 3, 3, 3, 13, 13, 13}, jobs},
            {"tEcrPrgSharp600CaptureKey", 167, 0, {1, 1, 1, 12}, captureKeys},
            {"tEcrPrgSharp600PLUMenu", 171, 4, {1, 7, 7, 7, 7, 7, 7, 7}, menus},
        };
    }
    void setKeyFile600(const KeyFile600& file)
    {
        std::vector<int> widths = file.widths;
        widths.resize(80, 0);
        setFile({file.code, file.code % 60, int(file.records.size()), widths});
        setRecords(file.code, file.records, file.perBlock);
    }
};

} // namespace sim
