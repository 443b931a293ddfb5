// The 520's keyboards, key streams, texts, logos, servers, tax and GLU tables against the
// simulated register: each received through a real session and sent back byte for byte (the
// streams cut mid-unit by the register's blocks), a stream that ends inside a unit refused with
// the old rows kept, the closed GLU bills stored with their track 2 masked, and the keyboard
// overlay's edits sent to the register.
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "editing/program_form.h"
#include "models/sharp520/keyboard_table.h"
#include "models/sharp520/record_tables.h"
#include "platform/db/table.h"
#include "tests/models/sharp520/session_520.h"
#include "tests/sim/sharp520_plus.h"
#include "tests/sim/sharp520_tables.h"
#include "tests/support/names.h"
#include "tests/support/open_dialogs.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testsupport::s;
using Tables = sim::Sharp520Tables;

// Pads with zeros on the left. A value with more digits than the width is not cut, so callers must
// pass one that fits.
QByteArray digits(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// Two hex digits to a byte, filled with zeros on the right, so an empty text gives a field of
// zeros of the full width.
QByteArray hexText(const QByteArray& text, int width)
{
    return text.toHex().toUpper().leftJustified(width, '0');
}

// One stream file: the program that owns it, the code the register files it under, and what it
// holds.
struct Stream520
{
    std::string name;
    const char* program;
    int code;
    // A function and not the bytes themselves, so the stream is built when a test runs and not
    // while the statics are initialised. A lambda without captures fits here too.
    QByteArray (*stream)();
    // The rows a full receive must give, one for each unit of the stream. It has to agree with
    // what the stream function builds.
    int units;
};

void PrintTo(const Stream520& c, std::ostream* os)
{
    *os << c.name;
}

// Both logos use the same picture under different codes. The group stream takes its count as an
// argument, so a lambda fixes it at 99, the same number as the units beside it.
const Stream520 kStreams520[] = {
    {"DirectKeys", "tEcrPrgSharp520DirectKey", Tables::kDirectKeyCode, &Tables::directKeys520, 142},
    {"AutoKeys", "tEcrPrgSharp520AutoKey", Tables::kAutoKeyCode, &Tables::autoKeys520, 12},
    {"Messages", "tEcrPrgSharp520MsgText", Tables::kMessageCode, &Tables::messages520, 30},
    {"GraphicLogo1", "tEcrPrgSharp520GraphicLogo1", Tables::kLogo1Code, &Tables::logo520, 60},
    {"GraphicLogo2", "tEcrPrgSharp520GraphicLogo2", Tables::kLogo2Code, &Tables::logo520, 60},
    {"PluGroups", "tEcrPrgSharp520PLUGroup", sim::kPluGroup520Code, [] { return sim::pluGroups520(99); }, 99},
};

class Session520Stream : public Sharp520Session, public ::testing::WithParamInterface<Stream520>
{
protected:
    int rowsOf(const char* program)
    {
        // Starts at -1 so that a table whose callback never ran is not taken for an empty one.
        int rows = -1;
        withTable(program, [&](db::Table& table) { rows = table.recordCount(); });
        return rows;
    }
};

} // namespace

TEST_P(Session520Stream, ReceivesEveryUnitAcrossTheBlocksAndSendsTheStreamBackByteForByte)
{
    const Stream520& c = GetParam();
    const QByteArray stream = c.stream();
    m_tables.setStream(c.code, stream);
    m_tables.installInto(m_reg);
    // From here on, what the register is sent is stored back in m_tables, where the end of the
    // test reads it.
    m_tables.takeSendsOf(m_reg);

    ASSERT_TRUE(receive(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(rowsOf(c.program), c.units);

    // The received stream is overwritten before the send. Otherwise the last comparison would find
    // the old bytes and pass with nothing sent.
    m_tables.setStream(c.code, "00");
    ASSERT_TRUE(send(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    // Compares the joined stream and not its blocks, so the send may be cut at other places than
    // the receive as long as the bytes are the same.
    EXPECT_EQ(m_tables.stream(c.code), stream);
}

TEST_P(Session520Stream, AStreamEndingInsideAUnitFailsAndTheOldRowsStay)
{
    const Stream520& c = GetParam();
    const QByteArray stream = c.stream();
    m_tables.setStream(c.code, stream);
    m_tables.installInto(m_reg);
    // A complete receive comes first, so there are rows that the failing one could damage.
    ASSERT_TRUE(receive(c.program));

    // Two hex digits are one byte, so the last unit is short by a byte while the units before it
    // are whole. The receive must fail as a whole and not keep those.
    m_tables.setStream(c.code, stream.left(stream.size() - 2));
    m_tables.installInto(m_reg);
    EXPECT_FALSE(receive(c.program));
    // The same count as after the first receive: the table was neither emptied nor left with one
    // row less.
    EXPECT_EQ(rowsOf(c.program), c.units);
}

INSTANTIATE_TEST_SUITE_P(Streams, Session520Stream, ::testing::ValuesIn(kStreams520),
                         [](const ::testing::TestParamInfo<Stream520>& info) { return info.param.name; });

TEST_F(Sharp520Session, DirectKeysAndMessagesReadAsTheirTypesAndTexts)
{
    m_tables.setStream(Tables::kDirectKeyCode, Tables::directKeys520());
    m_tables.setStream(Tables::kMessageCode, Tables::messages520());
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp520DirectKey"));
    ASSERT_TRUE(receive("tEcrPrgSharp520MsgText"));
    withTable("tEcrPrgSharp520DirectKey", [](db::Table& table) {
        // Three keys cover the three types: key 2 is a PLU key, key 142, the last of the stream, a
        // department key and key 3 an inhibited one.
        ASSERT_TRUE(table.findKey({2}));
        EXPECT_EQ(table.value(s("Type")).toInt(), 2);
        // This code fills all 14 digits of its slot, so it must be read as 64 bits; an int would
        // not hold it.
        EXPECT_EQ(table.value(s("Code1")).toLongLong(), 40000000000002LL);
        EXPECT_EQ(table.value(s("Code2")).toLongLong(), 2);
        EXPECT_EQ(table.value(s("Code3")).toLongLong(), 0);
        ASSERT_TRUE(table.findKey({142}));
        EXPECT_EQ(table.value(s("Type")).toInt(), 1);
        EXPECT_EQ(table.value(s("Code1")).toLongLong(), 142);
        ASSERT_TRUE(table.findKey({3}));
        EXPECT_EQ(table.value(s("Type")).toInt(), 0);
    });
    withTable("tEcrPrgSharp520MsgText", [](db::Table& table) {
        // Message 4 must read without the padding of its field, and message 5, which has no text,
        // as an empty string and not as spaces.
        ASSERT_TRUE(table.findKey({4}));
        EXPECT_EQ(table.value(s("Message")).toString(), s("MSG 4"));
        ASSERT_TRUE(table.findKey({5}));
        EXPECT_EQ(table.value(s("Message")).toString(), QString());
    });
}

// The register's blocks hold 62 groups: group 63 opens the second.
TEST_F(Sharp520Session, PluGroupTextsAreNumberedAcrossTheBlocks)
{
    m_tables.setStream(sim::kPluGroup520Code, sim::pluGroups520(99));
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp520PLUGroup"));
    withTable("tEcrPrgSharp520PLUGroup", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 99);
        // Groups on both sides of the cut are checked by text, because a numbering that began
        // again with each block could still give 99 rows.
        ASSERT_TRUE(table.findKey({63}));
        EXPECT_EQ(table.value(s("Group Text")).toString(), s("GROUP 63"));
        ASSERT_TRUE(table.findKey({99}));
        EXPECT_EQ(table.value(s("Group Text")).toString(), s("GROUP 99"));
        // Group 10 has no text but still takes up its unit. If it were skipped, the groups after
        // it would move down by one.
        ASSERT_TRUE(table.findKey({10}));
        EXPECT_EQ(table.value(s("Group Text")).toString(), QString());
    });
}

namespace {

// A closed bill: number 12, finalised in mode 1 on 03/09/07 at 08:05, card "VISA" with its
// track 2 in the clear as the register reports it.
const QByteArray kCardNumber = "4111111111111111";

QByteArray closedBill520()
{
    // These fields come to 42 digits, the same layout as the bill of the form tests. The bill
    // number 0012 and the month 03 are read back below.
    QByteArray record = "0012" "01" "03" "09" "07" "00" "08" "05" "000001" "0002" "03" "0004" "0005" "02" "02";
    record += hexText("VISA", 52) + hexText("CAT1", 40) + "2030" "0012";
    // The track is 33 characters, from the start mark to the end mark, so 66 digits and ten zeros
    // of filling. It holds the full card number, which the tests then search for on disk.
    record += hexText(";" + kCardNumber + "=30121010000000?", 76);
    return record.leftJustified(546, '0');
}

// Every file under `folder` that holds `text`.
QStringList filesHolding(const QString& folder, const QByteArray& text)
{
    QStringList found;
    // Hidden files and subfolders are included, so a temporary or backup copy of the work file is
    // found as well.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            found << file.fileName();
    }
    // The names are returned instead of a yes or no, so a failed comparison with the empty list
    // prints which files hold the text.
    return found;
}

} // namespace

TEST_F(Sharp520Session, AClosedGluBillKeepsOnlyTheLastFourDigitsOfItsTrack)
{
    m_tables.setRecords(Tables::kGluClosedCode, {closedBill520()});
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp520GLUClosed"));
    withTable("tEcrPrgSharp520GLUClosed", [](db::Table& table) {
        // The row count is asserted first, because the values after it are read from the first
        // row.
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        EXPECT_EQ(table.value(s("GLU Bill No")).toInt(), 12);
        EXPECT_EQ(table.value(s("MM")).toInt(), 3);
        EXPECT_EQ(table.value(s("Card Name")).toString(), s("VISA"));
        EXPECT_TRUE(table.value(s("Training Mode")).toBool());
        // The 16 digits become twelve stars and the last four. The marks, the expiry and the other
        // digits after the separator are dropped with the rest.
        EXPECT_EQ(table.value(s("Track2 Data")).toString(), s("************1111"));
    });
    EXPECT_EQ(filesHolding(root.root(), kCardNumber), QStringList());
    // The record carries the track as hex digits, so the number may be on disk in that form: its
    // first characters, 4111, would be 34313131. The search for plain text alone would miss it.
    EXPECT_EQ(filesHolding(root.root(), kCardNumber.toHex().toUpper()), QStringList());
}

// The register goes quiet after the first bill: the receive fails, the table keeps its rows and the
// work file left in the session folder holds no track in the clear.
TEST_F(Sharp520Session, ABrokenOffClosedGluReceiveLeavesNoTrackOnDisk)
{
    m_tables.setRecords(Tables::kGluClosedCode, {closedBill520(), closedBill520()});
    m_tables.installInto(m_reg);
    qint64 rowsBefore = -1;
    // Taken before the fault is set, so the comparison does not assume that the table starts
    // empty.
    withTable("tEcrPrgSharp520GLUClosed", [&](db::Table& table) { rowsBefore = table.recordCount(); });
    // The fault is set at 2, after one whole bill has come in. At that point a track has already
    // reached this side, which is the state the searches below are about.
    m_reg.setFault(sim::SharpRegisterResponder::Fault::SilentTransfer, sim::SharpRegisterResponder::kAlways, 2);
    EXPECT_FALSE(receive("tEcrPrgSharp520GLUClosed"));
    withTable("tEcrPrgSharp520GLUClosed", [&](db::Table& table) { EXPECT_EQ(table.recordCount(), rowsBefore); });
    // Searched after the failure, since a receive that breaks off does not reach the steps that
    // store the rows, and the masking must not depend on those.
    EXPECT_EQ(filesHolding(root.root(), kCardNumber), QStringList());
    EXPECT_EQ(filesHolding(root.root(), kCardNumber.toHex().toUpper()), QStringList());
}

TEST(GluClosedTrack, MasksTheAccountNumberToItsLastFourDigits)
{
    // The start mark is dropped and the account number ends at the separator, which may be "=" or,
    // as in the next case, "D". Without finding the separator, the last four digits would be taken
    // from the data after it.
    EXPECT_EQ(tEcrPrgSharp520GLUClosed::MaskedTrack2(s(";4111111111111111=30121010000000?")),
              s("************1111"));
    EXPECT_EQ(tEcrPrgSharp520GLUClosed::MaskedTrack2(s("5500000000000004D2512")), s("************0004"));
    // Fewer than five digits leave nothing to hide, so the text comes back as it is, and an empty
    // one stays empty.
    EXPECT_EQ(tEcrPrgSharp520GLUClosed::MaskedTrack2(s("123")), s("123"));
    EXPECT_EQ(tEcrPrgSharp520GLUClosed::MaskedTrack2(QString()), QString());
}

namespace {

// One file of whole records, with the bytes the register holds for it. The same records are served
// and then expected back.
struct Record520
{
    std::string name;
    const char* program;
    // More than a label: the test treats a code below 192 as a table with an allocation to be
    // received first, and the others as setting files without one.
    int code;
    // All records of a case must have the same width, because the test tells the register the
    // width of the first one. A shorter record needs its zeros written out.
    std::vector<QByteArray> records;
};

void PrintTo(const Record520& c, std::ostream* os)
{
    *os << c.name;
}

// The entries differ by their last digits, 12345678901201 to 12345678901214, so two that changed
// places would show. The fifteenth is zero, an empty entry after filled ones. The record is 2 + 15
// * 14 + 4 = 216 digits.
QByteArray condiments()
{
    QByteArray record = "01";
    for (int n = 1; n <= 15; ++n)
        record += digits(n == 15 ? 0 : 12345678901200LL + n, 14);
    return record + "02" "03";
}

// Repeats 0 to F, one digit at a time, up to 142 digits. Neighbouring digits always differ, so a
// digit lost or moved changes the record from that place on.
QByteArray stackReport()
{
    QByteArray record;
    for (int n = 0; record.size() < 142; ++n)
        record += QByteArray::number(n % 16, 16).toUpper();
    return record;
}

// Several cases hold an empty entry between or after filled ones, such as the second logo line,
// the fourth currency and server 06. They show that a blank is kept in its place and sent as
// zeros, not dropped.
const Record520 kRecords520[] = {
    {"Condiments", "tEcrPrgSharp520CondTbl", 20, {condiments()}},
    {"BarcodeReader", "tEcrPrgSharp520BarcodeReader", 219, {"01010102"}},
    {"CatPreset", "tEcrPrgSharp520CATPreset", 242,
     {hexText("5551234", 50) + "00001234" "1D" "0030" "0045" "0060" "000250"}},
    {"LogoText", "tEcrPrgSharp520LogoText", 210, {hexText("THANK YOU", 60), hexText("", 60), hexText("COME AGAIN", 60)}},
    {"CurrencyText", "tEcrPrgSharp520CurrencyText", 203,
     {hexText("$", 8) + hexText("EUR", 8) + hexText("GBP", 8) + hexText("", 8) + hexText("YEN", 8)}},
    {"TrainingText", "tEcrPrgSharp520TrainingText", 202, {hexText("TRAINING", 24)}},
    {"TrainingServer", "tEcrPrgSharp520TrainingServer", 201, {"23"}},
    {"SlipText", "tEcrPrgSharp520SlipText", 221,
     {hexText("VP ONE", 60) + hexText("", 60) + hexText("VP THREE", 60) + hexText("SLIP", 60) + hexText("", 120) +
      QByteArray(84, '0')}},
    {"MiscText", "tEcrPrgSharp520MiscText", 162, {"012C" + hexText("ABC", 16), "012D" + hexText("TIPS", 16)}},
    {"MixAndMatch", "tEcrPrgSharp520MixandMtchTbl", 21, {"0302000150" + QByteArray(10, '0')}},
    {"Pgm2", "tEcrPrgSharp520PGM2", 194, {"2345"}},
    {"Servers", "tEcrPrgSharp520Server", 65,
     {"05" "05" "1234" "0100" "0199" "000250" "07" + hexText("BOB", 16), "06" "00" "0000" "0000" "0000" "000000" "00" +
      hexText("", 16)}},
    {"TaxTable", "tEcrPrgSharp520TaxTbl", Tables::kTaxCode, {Tables::taxTable520(), QByteArray("01").leftJustified(178, '0')}},
    {"GluTable", "tEcrPrgSharp520GLUCode", 233, {"000109990050"}},
    {"StackReport", "tEcrPrgSharp520StackReport", 211, {stackReport()}},
};

// The records one a line, for a readable difference.
std::string lines(const std::vector<QByteArray>& records)
{
    // Each record ends with a line break, so the same digits split into other records do not
    // compare as equal.
    QByteArray text;
    for (const QByteArray& record : records)
        text += record + '\n';
    return text.toStdString();
}

class Session520Records : public Sharp520Session, public ::testing::WithParamInterface<Record520>
{
};

} // namespace

TEST_P(Session520Records, ReceivesTheTableAndSendsItBackByteForByte)
{
    const Record520& c = GetParam();
    m_tables.setRecords(c.code, c.records);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);

    // A table's send header comes from its allocation, saved first; a setting file has none.
    if (c.code < 192) {
        // Without this receive the send of a table further down would have no header to take.
        ASSERT_TRUE(receive("tEcrPrgSharp520FileAlloc"));
    }
    ASSERT_TRUE(receive(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    withTable(c.program, [&](db::Table& table) { EXPECT_EQ(table.recordCount(), int(c.records.size())); });

    // One cleared record tells the register the width it cuts the send into.
    m_tables.setRecords(c.code, {QByteArray(c.records.front().size(), '0')});
    // The cleared record has also replaced the records served before, so the comparison below can
    // match only what this send delivered.
    ASSERT_TRUE(send(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(lines(m_tables.records(c.code)), lines(c.records));
}

INSTANTIATE_TEST_SUITE_P(Tables, Session520Records, ::testing::ValuesIn(kRecords520),
                         [](const ::testing::TestParamInfo<Record520>& info) { return info.param.name; });

TEST_F(Sharp520Session, TaxBreakPointsAndLogoLinesReadAsTheirValues)
{
    m_tables.setRecords(Tables::kTaxCode, {Tables::taxTable520()});
    m_tables.setRecords(210, {hexText("ONE", 60), hexText("TWO", 60)});
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp520TaxTbl"));
    ASSERT_TRUE(receive("tEcrPrgSharp520LogoText"));
    withTable("tEcrPrgSharp520TaxTbl", [](db::Table& table) {
        // The first record must become table number 1, with its rate as a percentage, 8.25, and
        // its break points as amounts. An unused break point reads as zero. The comparison allows
        // for the rounding of doubles.
        ASSERT_TRUE(table.first());
        EXPECT_EQ(table.value(s("Number")).toInt(), 1);
        EXPECT_DOUBLE_EQ(table.value(s("Rate")).toDouble(), 8.25);
        EXPECT_DOUBLE_EQ(table.value(s("Break Point 1")).toDouble(), 0.20);
        EXPECT_DOUBLE_EQ(table.value(s("Break Point 2")).toDouble(), 0.35);
        EXPECT_DOUBLE_EQ(table.value(s("Break Point 3")).toDouble(), 0.0);
    });
    withTable("tEcrPrgSharp520LogoText", [](db::Table& table) {
        // The file carries no line numbers, so the second record must have been numbered 2 by its
        // order.
        ASSERT_TRUE(table.findKey({2}));
        EXPECT_EQ(table.value(s("Logo Text")).toString(), s("TWO"));
    });
}

// --- Keyboards -------------------------------------------------------------------------------------

namespace {

// Shared by the tests of both keyboards. Entries count from 0 and run up each column, while a
// cell's row counts from the top. With 9 keys a column, entry 21 is column 2, row 9 - 1 - 3 = 5;
// with 6, entry 4 is column 0, row 1.
class Keyboard520Session : public Sharp520Session
{
protected:
    // The cell of an entry on a grid of `rows` keys a column, each column from the bottom up.
    static keyboard::LayoutCell cellOfEntry(int entry, int rows) { return {0, entry / rows, rows - 1 - entry % rows}; }

    // Opens the overlay of `program` on its received rows, lets `choose` set the form up, presses
    // "Keyboard" and runs `edit` on the editor; closing the editor keeps what it shows.
    template <class Form>
    void editKeyboard(const char* program, const char* formClass, const std::function<void(Form&)>& choose,
                      const std::function<void(TKeyboard&)>& edit)
    {
        // The program belongs to this machine, so the machine has to live until the table is
        // closed at the end.
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(program);
        ASSERT_NE(prg, nullptr);
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(formClass));
        // The form is looked up by its registered class name. A name that is not registered ends
        // the helper here, before anything is opened.
        ASSERT_NE(factory, nullptr);
        {
            // The factory returns a general form, and the cast to Form is not checked at run time.
            // The template argument and the class name passed in must therefore name the same
            // class.
            std::unique_ptr<Form> form(static_cast<Form*>((*factory)(nullptr, prg, prg->OpenTable(), nullptr)));
            form->show();
            EXPECT_EQ(form->windowTitle(), s("Keyboard Overlay"));
            choose(*form);
            // The click opens a modal editor and does not return until it closes, so the edit has
            // to be run from inside that wait. The result tells whether the editor appeared, as
            // otherwise the edit would be skipped unnoticed.
            const bool opened = testsupport::answerModal<TKeyboard>([&] { form->btnKeyBoardClick(); }, edit);
            EXPECT_TRUE(opened);
            // The edited keys were taken over when the editor closed, so cancelling the overlay
            // form does not undo them. The callers check this through the sent or stored rows.
            form->btnCancelClick();
        }
        prg->CloseTable();
    }

    // Moves the key of entry `from` to the cell of entry `to`, whose key goes first.
    static void moveKey(TKeyboard& editor, int from, int to, int rows)
    {
        // The target cell has to be empty before a key can move there, so the key in it is removed
        // and its code is lost.
        keyboard::KeyboardLayout& model = editor.model();
        const std::optional<std::size_t> cleared = model.keyAt(cellOfEntry(to, rows));
        ASSERT_TRUE(cleared.has_value());
        model.removeKey(*cleared);
        // Looked up after the removal and not before: keys are addressed by index, and removing
        // one may shift the others.
        const std::optional<std::size_t> moved = model.keyAt(cellOfEntry(from, rows));
        ASSERT_TRUE(moved.has_value());
        ASSERT_TRUE(model.moveKey(*moved, cellOfEntry(to, rows)));
    }
    static std::vector<int> codesOf(const std::vector<QByteArray>& records)
    {
        // The records are four hex digits each: 011B gives 283 and FFFF gives 0xFFFF. Comparing
        // numbers in place of text lets a failure list the codes.
        std::vector<int> codes;
        for (const QByteArray& record : records)
            codes.push_back(record.toInt(nullptr, 16));
        return codes;
    }
};

// Changes the model alone; the session, the helpers and the register's keyboard code are the same
// as for the 520.
class Keyboard530Session : public Keyboard520Session
{
protected:
    const TClass& modelClass() const override { return tEcrSharp530::StaticClass(); }
};

} // namespace

TEST_F(Keyboard520Session, TheOverlayWritesBackTheShownKeysAndThePositionsAfterThemKeepTheirCodes)
{
    // One code for each position, with position 1 at index 0. The list is kept, since the expected
    // result is the same list with two changes.
    const std::vector<int> codes = Tables::keyboard520(tEcrPrgSharp520Keyboard::kPositions);
    m_tables.setRecords(Tables::kKeyboardCode, Tables::keyCodeRecords(codes));
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp520Keyboard"));

    // Position 1 (entry 0) moves to position 5 (entry 4); position 4's code is no function's.
    editKeyboard<TfrmEcrPrgSharp520Keyboard>(
        "tEcrPrgSharp520Keyboard", "TfrmEcrPrgSharp520Keyboard", [](TfrmEcrPrgSharp520Keyboard&) {},
        [](TKeyboard& editor) { moveKey(editor, 0, 4, 6); });
    ASSERT_TRUE(send("tEcrPrgSharp520Keyboard"));

    std::vector<int> expected = codes;
    // 283 is the code position 1 was received with. It lands at index 4, over the code that was
    // there, and index 0 becomes FFFF, the code of a cell without a key.
    expected[4] = 283;
    expected[0] = 0xFFFF;
    // The records were not cleared before the send, but the two changed codes make the received
    // list differ from the expected one, so a send that delivered nothing fails.
    EXPECT_EQ(codesOf(m_tables.records(Tables::kKeyboardCode)), expected)
        << "the moved key, \"INHIBIT\" in its old place, the unknown code and positions 83 to 141 as they were";
}

TEST_F(Keyboard530Session, TheOverlayOnLegalPaperWritesBackAllTheKeys)
{
    // The 530 has its own number of positions, so the list is built from its table class and not
    // from the 520's.
    const std::vector<int> codes = Tables::keyboard520(tEcrPrgSharp530Keyboard::kPositions);
    m_tables.setRecords(Tables::kKeyboardCode, Tables::keyCodeRecords(codes));
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp530Keyboard"));

    // On legal paper: 16 columns of 9, "Receipt" entry 8 and "Journal" entry 17. Position 1
    // (entry 0) moves to position 20 (entry 21).
    editKeyboard<TfrmEcrPrgSharp530Keyboard>(
        "tEcrPrgSharp530Keyboard", "TfrmEcrPrgSharp530Keyboard",
        [](TfrmEcrPrgSharp530Keyboard& form) { form.legal()->setChecked(true); },
        [](TKeyboard& editor) { moveKey(editor, 0, 21, 9); });
    ASSERT_TRUE(send("tEcrPrgSharp530Keyboard"));

    std::vector<int> expected = codes;
    // Entries 8 and 17 are on the grid but have no position. Entry 21 is the 22nd key, and less
    // those two it is position 20, index 19. Entry 0 has neither before it, so it stays position
    // 1.
    expected[19] = 283;
    expected[0] = 0xFFFF;
    EXPECT_EQ(codesOf(m_tables.records(Tables::kKeyboardCode)), expected);
}

// The 530's key sizes are centimetres: 1.7 x 1.4 keys at 39 units a centimetre, two thirds of them
// on screen, and 0.07, 0.09 and 0.13 between the printed keys and round the page.
TEST_F(Keyboard530Session, TheEditorTakesTheKeySizesInCentimetresAndAKeyMadeTallGoesBackSo)
{
    const std::vector<int> codes = Tables::keyboard520(tEcrPrgSharp530Keyboard::kPositions);
    m_tables.setRecords(Tables::kKeyboardCode, Tables::keyCodeRecords(codes));
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp530Keyboard"));

    // Position 2 (entry 1) takes the cell of position 1 below it as well.
    editKeyboard<TfrmEcrPrgSharp530Keyboard>(
        "tEcrPrgSharp530Keyboard", "TfrmEcrPrgSharp530Keyboard",
        [](TfrmEcrPrgSharp530Keyboard& form) { form.legal()->setChecked(true); },
        [](TKeyboard& editor) {
            keyboard::KeyboardLayout& model = editor.model();
            const keyboard::KeyboardUnits& units = model.units();
            // 1.7 * 39 * 2 / 3 is 44.2 and 1.4 * 39 * 2 / 3 is 36.4, which give 44 and 36. The
            // gaps and the margin are not reduced to two thirds: 2.73, 3.51 and 5.07 round to 3, 4
            // and 5.
            EXPECT_EQ(units.cellWidth, 44);
            EXPECT_EQ(units.cellHeight, 36);
            EXPECT_EQ(units.gapX, 3);
            EXPECT_EQ(units.gapY, 4);
            EXPECT_EQ(units.margin, 5);
            // Entry 0 is at the foot of the column and entry 1 right above it. The lower key is
            // removed first, so the taller one has a free cell to grow into.
            const std::optional<std::size_t> below = model.keyAt(cellOfEntry(0, 9));
            ASSERT_TRUE(below.has_value());
            model.removeKey(*below);
            const std::optional<std::size_t> key = model.keyAt(cellOfEntry(1, 9));
            ASSERT_TRUE(key.has_value());
            // The id is kept because the key's index may change when it is reshaped; the key is
            // then found again by its id.
            const int id = model.keys()[*key].id;
            ASSERT_TRUE(model.reshapeKey(*key, KeyShape::DualVertical));
            // The key is two cells high plus the one unit between them, 2 * 36 + 1 = 73, and its
            // width stays that of one cell.
            EXPECT_EQ(model.keys()[*model.indexOf(id)].rect.size(), QSize(44, 2 * 36 + 1));
        });
    withTable("tEcrPrgSharp530Keyboard", [&](db::Table& table) {
        // Nothing is sent here; the check is on the stored row. Position 2 must carry the tall
        // shape and still have the code it was received with, although it now covers the cell of
        // position 1.
        ASSERT_TRUE(table.findKey({2}));
        EXPECT_EQ(table.value(s("BtnType")).toInt(), int(KeyShape::DualVertical));
        EXPECT_EQ(table.value(s("Key Code 1")).toInt(), codes[1]);
    });
}

// The 520's stay in inches: 0.5 x 0.5 keys at 100 units an inch.
TEST_F(Keyboard520Session, TheEditorTakesTheKeySizesInInches)
{
    m_tables.setRecords(Tables::kKeyboardCode,
                        Tables::keyCodeRecords(Tables::keyboard520(tEcrPrgSharp520Keyboard::kPositions)));
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp520Keyboard"));
    // The overlay needs no choices here, so the first function is empty, and the editor is only
    // read, not changed.
    editKeyboard<TfrmEcrPrgSharp520Keyboard>(
        "tEcrPrgSharp520Keyboard", "TfrmEcrPrgSharp520Keyboard", [](TfrmEcrPrgSharp520Keyboard&) {},
        [](TKeyboard& editor) {
            const keyboard::KeyboardUnits& units = editor.model().units();
            // Half an inch is 50 units, and two thirds of that is 33.3, so 33. The gap and the
            // margin are whole units again: 25 is a quarter of an inch. Measured as centimetres at
            // 39 units, the same sizes would come out much smaller.
            EXPECT_EQ(units.cellWidth, 33);
            EXPECT_EQ(units.cellHeight, 33);
            EXPECT_EQ(units.gapX, 25);
            EXPECT_EQ(units.margin, 25);
        });
}
