// The scale tares, barcode reader, set PLUs, slip logo text, kitchen printers, PBLU code format
// and PGM 2 secret code of a 410 and a 420: the records as the register reads them, values their
// digits cannot hold refused rather than cut, and the set PLU form's edits as wide as the
// record's codes.
#include "models/sharp410/scale_plu_forms.h"

#include "tests/models/sharp410/tables_410.h"
#include "tests/support/names.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::s;
using Sim410 = sim::Sharp410Tables;

// Checks the small programming tables in both directions against records built by the simulated
// register, Sim410. On the way out, a case fills a table, closes it, has the program write its
// send file and compares the data block with the expected record, or expects a refusal. On the way
// in, a test serves simulated records, opens the table and reads the fields, or opens a form over
// it. A form lives in an inner block, so that it is gone before its table is closed.
constexpr const char* kScaleTare410Class = "tEcrPrgSharp410ScaleTare";
constexpr const char* kBarcode410Class = "tEcrPrgSharp410BarcodeTable";
constexpr const char* kSetPlu410Class = "tEcrPrgSharp410SetPLU";
constexpr const char* kSetPlu2A410Class = "tEcrPrgSharp410SetPLU2A";
constexpr const char* kSlipText410Class = "tEcrPrgSharp410SlipText";
constexpr const char* kKitchen410Class = "tEcrPrgSharp410KP";
constexpr const char* kPbluCode410Class = "tEcrPrgSharp410PBLUCode";
constexpr const char* kPgm2Code410Class = "tEcrPrgSharp410PGM2Code";
// A setting file's data block starts with a byte offset and a byte count of four characters
// each and the last-block mark; an ordinary table's with six characters and the mark.
constexpr int kScalePluSettingHead410 = 10;
// Both lengths count a mark of two characters: 4 + 4 + 2 = 10 for a setting file, 6 + 2 = 8 here.
constexpr int kScalePluTableHead410 = 8;

struct SmallRecordCase410
{
    std::string name;
    bool rcc2A;
    const char* className;
    // Fields left out are not set by the test, which is how the blank cases are made.
    std::vector<std::pair<const char*, QVariant>> values;
    // Since empty stands for a refusal, such a row has to give the refusal text below as well.
    QByteArray record; // empty: refused
    // Matched as a substring, so a row may give the whole sentence or just the field's name.
    const char* refusal = nullptr; // part of the refusal's text
};

// Has to stay beside the struct, where GoogleTest looks it up to name the case in a failure.
void PrintTo(const SmallRecordCase410& c, std::ostream* os)
{
    *os << c.name;
}

class ScalePluRecord410 : public SmallTables410, public ::testing::WithParamInterface<SmallRecordCase410>
{
};

} // namespace

TEST_P(ScalePluRecord410, SendsTheFieldsInTheirPlacesAndRefusesWhatTheRecordCannotHold)
{
    const SmallRecordCase410& c = GetParam();
    if (c.rcc2A)
        make(tEcrSharp4102A::StaticClass());
    add(c.className, [&](db::Table& table) {
        for (const auto& [field, value] : c.values)
            table.setValue(s(field), value);
    });
    const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
    program(c.className).CloseTable();
    const TransferResult result = program(c.className).FileFromTbl(path, true);
    // A refused case ends here, because there is no record to compare after a failed transfer.
    if (c.record.isEmpty()) {
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(s(c.refusal))) << result.error.toStdString();
        return;
    }
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const std::vector<QByteArray> sent = workfile::read(path);
    // Has to be an ASSERT, as sent[1] is read next. It also holds the whole record to a single
    // data block.
    ASSERT_EQ(sent.size(), 2u);
    // The program code decides the head to skip: 10 characters from code 192 up, 8 for 191 and
    // below.
    const int head = program(c.className).GetPrgCode() >= 192 ? kScalePluSettingHead410 : kScalePluTableHead410;
    // Takes everything after the head, so surplus characters at the end of the block fail too.
    EXPECT_EQ(sent[1].mid(head), c.record);
}

// Tares go as hundredths: 1.25 is 125, and 99.99 is 9999, the most that four digits hold, so
// 123.45 is refused. A set PLU lists its own code first and then the tied ones, so Tied PLU 10 is
// the eleventh value. A slip line is 48 hex characters, room for 24 letters: ten digits take 20
// and leave 28 zeros, and the four unset lines add 4 * 48 zeros.
INSTANTIATE_TEST_SUITE_P(
    Records, ScalePluRecord410,
    ::testing::Values(
        SmallRecordCase410{"TaresInHundredths", false, kScaleTare410Class,
                           {{"Tare 1", 1.25}, {"Tare 2", 99.99}, {"Tare 9", 0.5}},
                           Sim410::scaleTare410({125, 9999, 0, 0, 0, 0, 0, 0, 50})},
        SmallRecordCase410{"ATareOfFiveDigitsIsRefused", false, kScaleTare410Class, {{"Tare 3", 123.45}}, {},
                           "Value for Tare 3 must be between 0.00 and 99.99."},
        SmallRecordCase410{"BlankTaresAreZeros", false, kScaleTare410Class, {}, Sim410::scaleTare410({})},
        SmallRecordCase410{"BarcodeReader", true, kBarcode410Class,
                           {{"Data Bit", 1}, {"Parity Bit", 2}, {"Stop Bit", 1}, {"Baud Rate", 2}},
                           Sim410::barcodeReader410(1, 2, 1, 2)},
        SmallRecordCase410{"BlankBarcodeReaderIsZeros", true, kBarcode410Class, {}, "00000000"},
        SmallRecordCase410{"SetPlu", false, kSetPlu410Class,
                           {{"Number", 3}, {"PLU Code", 123456}, {"Tied PLU 1", 1}, {"Tied PLU 10", 999999}},
                           Sim410::setPlu410(3, {123456, 1, 0, 0, 0, 0, 0, 0, 0, 0, 999999}, false)},
        SmallRecordCase410{"SetPluCodeOfSevenDigitsIsRefused", false, kSetPlu410Class,
                           {{"Number", 1}, {"Tied PLU 4", 1000000}}, {}, "Tied PLU 4"},
        SmallRecordCase410{"SetPlu2AInFourteenDigits", true, kSetPlu2A410Class,
                           {{"Number", 1}, {"PLU Code", 1234}, {"Tied PLU 2", 99999999999999.0}},
                           Sim410::setPlu410(1, {1234, 0, 99999999999999LL}, true)},
        SmallRecordCase410{"SetPlu2ACodeOfFifteenDigitsIsRefused", true, kSetPlu2A410Class,
                           {{"Number", 1}, {"PLU Code", 100000000000000.0}}, {}, "PLU Code"},
        SmallRecordCase410{"SlipLinesEndInZerosAndTildesGoAsFD", false, kSlipText410Class,
                           {{"Logo 1", s("0123456789")}, {"Logo 2", s("~~")}},
                           QByteArray("0123456789").toHex().toUpper().leftJustified(48, '0') +
                               QByteArray("FDFD").leftJustified(48, '0') + QByteArray(4 * 48, '0')}),
    [](const ::testing::TestParamInfo<SmallRecordCase410>& info) { return info.param.name; });

// Numbers too wide for the record are refused, but a long name is cut: fifteen letters go out as
// the first twelve, ABCDEFGHIJKL. The PBLU codes are padded to four digits and joined in the order
// start, end, current: 1, 9999 and 120 give 0001 9999 0120. The prefix has to differ from Records,
// since both suites feed the same test.
INSTANTIATE_TEST_SUITE_P(
    KitchenAndCodes, ScalePluRecord410,
    ::testing::Values(
        SmallRecordCase410{"KitchenPrinterOne", true, kKitchen410Class,
                           {{"KP1 Printer", 3}, {"Second KP1", 2}, {"KP1 Auto Cut", true}, {"KP1 Amount Print", true},
                            {"KP1 Name", s("GRILL")}},
                           Sim410::kitchenPrinters410({0x02, 0x10, 3, 2, "GRILL"}, {}, 0)},
        SmallRecordCase410{"KitchenPrinterNameOfFifteenLettersSendsTwelve", true, kKitchen410Class,
                           {{"KP2 Name", s("ABCDEFGHIJKLMNO")}, {"KP2 Logo Text", true}, {"Cht Tax Print", true}},
                           Sim410::kitchenPrinters410({}, {0x01, 0, 0, 0, "ABCDEFGHIJKL"}, 0x01)},
        SmallRecordCase410{"KitchenPrinterOfThreeDigitsIsRefused", true, kKitchen410Class, {{"KP2 Printer", 100}},
                           {}, "Value for KP2 Printer must be between 0 and 99."},
        SmallRecordCase410{"PbluCodes", false, kPbluCode410Class,
                           {{"Start Code", 1}, {"End Code", 9999}, {"Current Code", 120}}, "000199990120"},
        SmallRecordCase410{"PbluStartCodeOfFiveDigitsIsRefused", false, kPbluCode410Class, {{"Start Code", 12345}},
                           {}, "Value for Start Code must be between 0 and 9999."},
        SmallRecordCase410{"EmptyPgm2CodeIsZeros", true, kPgm2Code410Class, {}, "0000"},
        SmallRecordCase410{"Pgm2Code", false, kPgm2Code410Class, {{"Secret Code", 42}}, "0042"}),
    [](const ::testing::TestParamInfo<SmallRecordCase410>& info) { return info.param.name; });

TEST_F(SmallTables410, AReceivedPgm2CodeIsANumberWithoutItsLeadingZeros)
{
    serve(kPgm2Code410Class, Sim410::kPgm2CodeCode, {Sim410::pgm2Code410(42)}, {});
    db::Table& table = program(kPgm2Code410Class).OpenTable();
    ASSERT_TRUE(table.first());
    // Compared as text on purpose: as a number, 0042 would pass for 42.
    EXPECT_EQ(table.value(s("Secret Code")).toString(), s("42"));
    program(kPgm2Code410Class).CloseTable();
}

TEST_F(SmallTables410, AReceivedTareOfDigits0125ReadsAs125Hundredths)
{
    serve(kScaleTare410Class, Sim410::kScaleTareCode, {Sim410::scaleTare410({125, 2345})}, {});
    db::Table& table = program(kScaleTare410Class).OpenTable();
    // All the tares of the register share one record, each in a field of its own.
    ASSERT_EQ(table.recordCount(), 1);
    ASSERT_TRUE(table.first());
    EXPECT_DOUBLE_EQ(table.value(s("Tare 1")).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(table.value(s("Tare 2")).toDouble(), 23.45);
    program(kScaleTare410Class).CloseTable();
}

// The reverse of the slip line case above: the zeros that pad SHORT must not turn into text, the
// spaces around the A must stay, and Logo 6, which was not given, must read as empty.
TEST_F(SmallTables410, AReceivedSlipLineReadsUpToItsFirstZeroAndATildeComesBack)
{
    serve(kSlipText410Class, Sim410::kSlipTextCode, {Sim410::slipText410({"SHORT", "~ A ~"})}, {});
    db::Table& table = program(kSlipText410Class).OpenTable();
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(s("Logo 1")).toString(), s("SHORT"));
    EXPECT_EQ(table.value(s("Logo 2")).toString(), s("~ A ~"));
    EXPECT_EQ(table.value(s("Logo 6")).toString(), QString());
    program(kSlipText410Class).CloseTable();
}

TEST_F(SmallTables410, FourZeroBytesReadAsEightBitsEvenParityTwoStopBitsAnd4800BaudInTheForm)
{
    make(tEcrSharp4102A::StaticClass());
    serve(kBarcode410Class, Sim410::kBarcodeReaderCode, {Sim410::barcodeReader410(0, 0, 0, 0)}, {});
    tEcrPrg& prg = program(kBarcode410Class);
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    {
        TfrmEcrPrgSharp410BarcodeReader form(nullptr, &prg, table);
        form.show();
        form.FormActivate();
        QStringList shown;
        // Gathers the lists without regard to which field each belongs to, so the test proves the
        // four texts are shown but not which list shows which.
        for (QComboBox* list : form.findChildren<QComboBox*>())
            shown << list->currentText();
        // Sorted so that the order in which the form creates its lists does not matter; the
        // expected texts below are in sorted order as well.
        shown.sort();
        EXPECT_EQ(shown, (QStringList{s("2 bit"), s("4800"), s("8 bit"), s("Even")}));
        EXPECT_TRUE(form.btnExport()->isHidden());
        form.btnCancelClick();
    }
    prg.CloseTable();
}

// Runs once for each code width. The machine, the class, the served records and their widths all
// follow rcc2A and have to change together.
TEST_F(SmallTables410, TheSetPluFormTakesAsManyDigitsAsTheRecordHolds)
{
    for (const bool rcc2A : {false, true}) {
        make(rcc2A ? tEcrSharp4102A::StaticClass() : tEcrSharp4101A::StaticClass());
        const char* cls = rcc2A ? kSetPlu2A410Class : kSetPlu410Class;
        serve(cls, Sim410::kSetPluCode, Sim410::setPluRecords410(2, rcc2A), Sim410::setPluWidths410(rcc2A));
        tEcrPrg& prg = program(cls);
        db::Table& table = prg.OpenTable();
        ASSERT_TRUE(table.first());
        {
            TFrmEcrPrgSharp410SetPLU form(nullptr, &prg, table);
            form.show();
            form.FormActivate();
            EXPECT_EQ(form.edit(1)->maxLength(), 2);
            // Edit 1 is the set's number, of two digits. Edits 2 to 12 are the eleven codes, the
            // PLU's own and its ten tied ones, with 6 digits each on the 4101A and 14 on the
            // 4102A.
            for (int n = 2; n <= 12; ++n)
                EXPECT_EQ(form.edit(n)->maxLength(), rcc2A ? 14 : 6) << n;
            form.btnCancelClick();
        }
        prg.CloseTable();
    }
}
