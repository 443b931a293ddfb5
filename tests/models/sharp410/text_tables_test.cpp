// The currency descriptor, message and transaction texts of a 410 and a 420: the records as the
// register reads them, the message stream without gaps or scratch rows, labels the record cannot
// hold refused, and the transaction grid's search checks.
#include "models/sharp410/text_forms.h"

#include "tests/models/sharp410/tables_410.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using testsupport::s;
using Sim410 = sim::Sharp410Tables;

// Checks the currency, message and transaction text programs in both directions. To test a send,
// rows are put in a table, the program writes SND.ECR, and the data blocks are compared character
// by character with expected hex text. To test a receive, the simulator's blocks are written as
// RCV.ECR, the program reads them, and the rows are read back from the table. The helpers of the
// first fixture carry both paths, and the parameterized fixtures inherit them. A send closes the
// program's table first, so rows must be posted before it.
constexpr const char* kCurrency410Class = "tEcrPrgSharp410CurrencyDesc";
constexpr const char* kMessage410Class = "tEcrPrgSharp410MsgText";
constexpr const char* kTransaction410Class = "tEcrPrgSharp410TransactionText";
// A setting file's data block starts with a byte offset and a byte count of four characters
// each and the last-block mark.
constexpr int kSettingHead410 = 10;

class TextTables410 : public SmallTables410
{
protected:
    void SetUp() override
    {
        SmallTables410::SetUp();
        make(tEcrSharp4102A::StaticClass());
    }

    // The program receives the register's message stream `text`.
    void serveMessages(const QByteArray& text)
    {
        sim::Sharp410Tables reg;
        reg.setStream(Sim410::kMsgTextCode, text);
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(reg.tableBlocks(Sim410::kMsgTextCode)));
        const TransferResult result = program(kMessage410Class).FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // The data blocks of the next send, their heads taken off; the failure's text in `error`.
    std::vector<QByteArray> sentBlocks(const char* className, int headChars, QString* error = nullptr)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        program(className).CloseTable();
        const TransferResult result = program(className).FileFromTbl(path, true);
        // Written on success as well, so a caller never sees a text left over from an earlier
        // send.
        if (error != nullptr)
            *error = result.error;
        std::vector<QByteArray> blocks;
        if (!result.ok)
            return blocks;
        const std::vector<QByteArray> sent = workfile::read(path);
        // Block 0 of the file carries no table data and is skipped, so index 0 of the result is
        // block 1 of the file.
        for (std::size_t i = 1; i < sent.size(); ++i)
            blocks.push_back(sent[i].mid(headChars));
        return blocks;
    }

    // The messages as rows: number and text.
    std::vector<std::pair<int, QString>> messages()
    {
        std::vector<std::pair<int, QString>> rows;
        db::Table& table = program(kMessage410Class).OpenTable();
        for (bool more = table.first(); more; more = table.next())
            rows.emplace_back(table.value(s("Number")).toInt(), table.value(s("Message")).toString());
        program(kMessage410Class).CloseTable();
        return rows;
    }

    // Replaces the table's whole content, so that the stream sent afterwards depends on `rows`
    // alone. Numbers are posted as given, gaps and negative ones included, which lets tests set up
    // tables the send must fill or refuse.
    void addMessages(const std::vector<std::pair<int, QString>>& rows)
    {
        db::Table& table = program(kMessage410Class).OpenTable();
        // Goes back to the first row after each deletion instead of stepping on, and ends when
        // first() finds none.
        while (table.first())
            table.deleteRecord();
        for (const auto& [number, text] : rows) {
            table.append();
            table.setValue(s("Number"), number);
            table.setValue(s("Message"), text);
            table.post();
        }
        program(kMessage410Class).CloseTable();
    }
};

// Nothing separates the messages in the stream. Each takes 24 hex characters for its 12 letters,
// so its place alone gives its number.
QByteArray joinedUnits410(const std::vector<QByteArray>& units)
{
    QByteArray text;
    for (const QByteArray& unit : units)
        text += unit;
    return text;
}

} // namespace

// The record expected from the send is also the one served back, so both directions are held to
// the same layout.
TEST_F(TextTables410, CurrencySymbolsGoPaddedWithBlanksEachInItsPlaceAndComeBack)
{
    add(kCurrency410Class, [](db::Table& table) {
        table.setValue(s("Domestic"), s("$"));
        // The list counts from 0 and the fields from 1: Foreign1 takes "DM" and Foreign4 takes
        // "Y".
        for (int n = 1; n <= 4; ++n)
            table.setValue(s("Foreign%1").arg(n), QStringList{s("DM"), s("FF"), s("L"), s("Y")}.at(n - 1));
    });
    const QByteArray record = Sim410::currencyDesc410({"$", "DM", "FF", "L", "Y"});
    const std::vector<QByteArray> blocks = sentBlocks(kCurrency410Class, kSettingHead410);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], record);

    serve(kCurrency410Class, Sim410::kCurrencyDescCode, {record}, {});
    db::Table& table = program(kCurrency410Class).OpenTable();
    ASSERT_EQ(table.recordCount(), 1);
    ASSERT_TRUE(table.first());
    // The symbols are compared trimmed, since the record pads them with blanks.
    EXPECT_EQ(table.value(s("Domestic")).toString().trimmed(), s("$"));
    EXPECT_EQ(table.value(s("Foreign4")).toString().trimmed(), s("Y"));
    program(kCurrency410Class).CloseTable();
}

TEST_F(TextTables410, MessagesGoRightAlignedAnEmptyOneAsABlankAndAMissingOneAsZeros)
{
    addMessages({{1, s("HELLO")}, {2, QString()}, {4, s("ABCDEFGHIJKLMNO")}});
    const std::vector<QByteArray> blocks = sentBlocks(kMessage410Class, kSettingHead410);
    ASSERT_EQ(blocks.size(), 1u);
    // Four messages of 24 characters, 96 in all. HELLO gets seven blanks in front to fill 12
    // letters. The empty message 2 is one blank, 20, and 22 zeros, which tells it from message 3,
    // which has no row and goes as 24 zeros. The 15 letters of message 4 are cut to their first
    // 12.
    EXPECT_EQ(blocks[0], QByteArray("       HELLO").toHex().toUpper() + "20" + QByteArray(22, '0') +
                             QByteArray(24, '0') + QByteArray("ABCDEFGHIJKL").toHex().toUpper());
}

TEST_F(TextTables410, AMessageStartingAtCharacter984ContinuesInTheNextBlock)
{
    std::vector<std::pair<int, QString>> rows;
    for (int n = 1; n <= 42; ++n)
        rows.emplace_back(n, s("M%1").arg(n));
    addMessages(rows);
    const std::vector<QByteArray> blocks = sentBlocks(kMessage410Class, kSettingHead410);
    ASSERT_EQ(blocks.size(), 2u);
    // 41 messages fill 41 * 24 = 984 characters, so M42 starts at 984 and has room for 6
    // characters in a block of 990. Its other 18 open the second block: the stream is cut at the
    // block's size, not at a message's end.
    ASSERT_EQ(blocks[0].size(), 990);
    const QByteArray last = Sim410::message410("M42");
    EXPECT_EQ(blocks[0].right(6), last.left(6));
    EXPECT_EQ(blocks[1], last.mid(6));
}

TEST_F(TextTables410, MessagesNumberedOutOfTurnAreRefused)
{
    // Message 1 is in order, so the refusal can only come from the row numbered -1. That one row
    // stops the whole send.
    addMessages({{-1, s("SCRATCH")}, {1, s("ONE")}});
    QString error;
    EXPECT_TRUE(sentBlocks(kMessage410Class, kSettingHead410, &error).empty());
    EXPECT_TRUE(error.contains(s("numbered from 1"))) << error.toStdString();
}

TEST_F(TextTables410, SeventyTwoCharactersGiveThreeMessagesAndNoScratchRow)
{
    serveMessages(Sim410::message410("  FIRST") + Sim410::message410({}) + Sim410::message410("THIRD MSG"));
    // 72 / 24 = 3 rows. The blanks in front of FIRST come off on receipt, and the empty message
    // keeps its row and number. Comparing the whole list also catches a surplus row.
    const std::vector<std::pair<int, QString>> expected{{1, s("FIRST")}, {2, QString()}, {3, s("THIRD MSG")}};
    EXPECT_EQ(messages(), expected);
}

TEST_F(TextTables410, TwoHundredFortyCharactersGiveTenMessagesAndAPartMessageIsDropped)
{
    serveMessages(joinedUnits410(Sim410::messageUnits410(10)));
    const auto ten = messages();
    // Fatal, because front() and back() must not be called on an empty vector.
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten.front(), std::make_pair(1, s("MSG 1")));
    EXPECT_EQ(ten.back(), std::make_pair(10, QString()));

    // Two whole messages and 10 characters of a third. The count of 2 also shows that the ten rows
    // of the receive before are gone.
    serveMessages(joinedUnits410(Sim410::messageUnits410(2)) + Sim410::message410("CUT").left(10));
    EXPECT_EQ(messages().size(), 2u);
}

namespace {

struct TransactionRecordCase
{
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must differ from the other cases' names.
    std::string name;
    QVariant label;
    QString descriptor;
    QByteArray record; // empty: refused
};

// gtest finds this through the namespace of the type and prints the case's name on a failure
// instead of its raw bytes.
void PrintTo(const TransactionRecordCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes only the parameter interface, because the fixture already descends from ::testing::Test
// and TestWithParam would bring in a second copy of it.
class TransactionRecord410 : public TextTables410, public ::testing::WithParamInterface<TransactionRecordCase>
{
};

} // namespace

// A record is 20 characters: four hex digits of label, high byte first, then eight letters as 16.
// Label 300 is 0x012C and goes as 012C; CASH is filled up with four blanks.
TEST_P(TransactionRecord410, SendsTheLabelInTwoBytesAndTheDescriptorInEightLetters)
{
    const TransactionRecordCase& c = GetParam();
    add(kTransaction410Class, [&](db::Table& table) {
        table.setValue(s("Number"), 1);
        table.setValue(s("Label"), c.label);
        table.setValue(s("Descriptor"), c.descriptor);
    });
    QString error;
    const std::vector<QByteArray> blocks = sentBlocks(kTransaction410Class, 8, &error);
    if (c.record.isEmpty()) {
        EXPECT_TRUE(blocks.empty());
        // The same text serves for a label below the range and for one above it.
        EXPECT_TRUE(error.contains(s("Value for Label must be between 0 and 65535."))) << error.toStdString();
        return;
    }
    ASSERT_EQ(blocks.size(), 1u) << error.toStdString();
    EXPECT_EQ(blocks[0], c.record);
}

// 65535 is the largest label two bytes hold and goes as FFFF; 65536 and -1 lie just outside the
// range on either side.
INSTANTIATE_TEST_SUITE_P(
    Texts, TransactionRecord410,
    ::testing::Values(TransactionRecordCase{"Label300", 300, s("CASH"), "012C" + QByteArray("CASH    ").toHex().toUpper()},
                      TransactionRecordCase{"TenLettersSendTheirFirstEight", 65535, s("ABCDEFGHIJ"),
                                            "FFFF" + QByteArray("ABCDEFGH").toHex().toUpper()},
                      TransactionRecordCase{"LabelOver65535", 65536, s("X"), {}},
                      TransactionRecordCase{"NegativeLabel", -1, s("X"), {}}),
    [](const ::testing::TestParamInfo<TransactionRecordCase>& info) { return info.param.name; });

TEST_F(TextTables410, SixtyReceivedTextsAreNumberedOneToSixtyAcrossTwoBlocksAndIndexedByLabel)
{
    sim::Sharp410Tables reg;
    const std::vector<QByteArray> records = Sim410::transactionTextRecords410(60);
    reg.setTransactionTexts410(records);
    const std::vector<QByteArray> blocks = reg.tableBlocks(Sim410::kTransactionTextCode);
    ASSERT_EQ(blocks.size(), 3u); // the header, 49 texts, 11
    const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
    workfile::write(path, storedBlocks(blocks));
    const TransferResult result = program(kTransaction410Class).FileToTbl(path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    db::Table& table = program(kTransaction410Class).OpenTable();
    ASSERT_EQ(table.recordCount(), 60);
    // The first data block holds texts 1 to 49, so number 50 is the first of the second block and
    // shows that the numbering runs on across blocks.
    ASSERT_TRUE(table.findKey({50}));
    // 50 * 2039 = 101950, less 65536 is 36414. That is above 32767, so a label read as a signed
    // 16-bit number would come back negative.
    EXPECT_EQ(table.value(s("Label")).toInt(), 50 * 2039 % 65536);
    EXPECT_EQ(table.value(s("Descriptor")).toString().trimmed(), s("TEXT 50"));
    const auto& indexes = table.def().indexes;
    const auto label = std::find_if(indexes.begin(), indexes.end(),
                                    [](const db::IndexDef& index) { return index.name == s("Label"); });
    // Fatal, since the next line dereferences the iterator.
    ASSERT_NE(label, indexes.end());
    EXPECT_EQ(label->fields, QStringList{s("Label")});
    program(kTransaction410Class).CloseTable();
}

namespace {

struct TransactionSearchCase
{
    std::string name;
    int searchBy; // 0 "Number", 1 "Label"
    const char* value;
    const char* message; // nullptr: the search runs
};

void PrintTo(const TransactionSearchCase& c, std::ostream* os)
{
    *os << c.name;
}

class TransactionSearch410 : public TextTables410, public ::testing::WithParamInterface<TransactionSearchCase>
{
};

} // namespace

TEST_P(TransactionSearch410, TheGridChecksTheValueBeforeItSearches)
{
    const TransactionSearchCase& c = GetParam();
    serve(kTransaction410Class, Sim410::kTransactionTextCode, Sim410::transactionTextRecords410(3),
          Sim410::transactionTextWidths410());
    tEcrPrg& prg = program(kTransaction410Class);
    db::Table& table = prg.OpenTable();
    {
        // The form works on the open table, so the inner scope destroys it before CloseTable.
        TfrmEcrPrgSharp410TransactionGrd form(nullptr, &prg, table);
        form.show();
        form.FormActivate();
        ASSERT_NE(form.searchItems()->button(c.searchBy), nullptr);
        form.searchItems()->button(c.searchBy)->setChecked(true);
        form.edtSearchValue()->setText(s(c.value));
        testsupport::ScriptedPrompter script;
        // With no message expected the script stays empty, and isDone() holds from the start.
        if (c.message != nullptr)
            script.expect(ui::MessageKind::Information, s(c.message), ui::Button::Ok);
        form.btnSearchClick();
        EXPECT_TRUE(script.isDone());
    }
    prg.CloseTable();
}

// 12.5 tells the two checks apart: a label search takes any number, while a search by number wants
// an integer and has its own message.
INSTANTIATE_TEST_SUITE_P(
    Searches, TransactionSearch410,
    ::testing::Values(TransactionSearchCase{"LabelOfDecimals", 1, "12.5", nullptr},
                      TransactionSearchCase{"LabelNoNumber", 1, "ABC", "A Valid Number must be entered."},
                      TransactionSearchCase{"NumberOfDecimals", 0, "12.5", "A Valid integer must be entered."},
                      TransactionSearchCase{"WholeNumber", 0, "2", nullptr}),
    [](const ::testing::TestParamInfo<TransactionSearchCase>& info) { return info.param.name; });
