// The records the 520's key streams and small setting files send from rows a user made: direct
// keys by their type, messages right-aligned, the end of an auto key; and the values their digits
// cannot hold, refused with nothing sent rather than cut to their low digits.
#include "models/sharp520/stream_tables.h"

#include "platform/db/table.h"
#include "tests/models/sharp520/machine_520.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using testsupport::s;

namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;

// One row as a user might leave it, with what the send must make of it. The name becomes part of
// the test's name, so it must be unique and hold letters and digits only.
struct SentCase
{
    std::string name;
    const char* program;
    // Fields not listed keep what append gives them. Codes too large for an int are written as
    // doubles, which hold whole numbers of this size exactly.
    Values row;
    // The start of the file sent; empty: the send is refused.
    QByteArray sent;
};

void PrintTo(const SentCase& c, std::ostream* os)
{
    *os << c.name;
}

const QByteArray kNone = "FF000000000000";

// A type 2 key sends its codes in 14 digits and a zero code as an empty slot. Type 1 sends FE and
// 12 digits of Code1, so 1000000000000, with 13, is refused. Auto key steps are four hex digits:
// 1280 is 0500, and 283 after the zero step is not sent. 65535 would be FFFF, the mark of an empty
// step. "ABCD" gets eight spaces before it to fill 12 characters, while an empty message is one
// space and zeros. A logo line is 50 bytes, 100 digits. A lone row numbered 2 is out of its place.
const SentCase kSentCases[] = {
    {"PluKeyOfThirteenDigits", "tEcrPrgSharp520DirectKey",
     {{"Number", 1}, {"Type", 2}, {"Code1", 1234567890123.0}, {"Code2", 0}, {"Code3", 0}, {"Code4", 0}, {"Code5", 12}},
     "01234567890123" + kNone + kNone + kNone + "00000000000012"},
    {"DepartmentKey", "tEcrPrgSharp520DirectKey",
     {{"Number", 1}, {"Type", 1}, {"Code1", 5}, {"Code2", 7}},
     "FE000000000005" + kNone.repeated(4)},
    {"InhibitedKey", "tEcrPrgSharp520DirectKey", {{"Number", 1}, {"Type", 0}, {"Code1", 5}}, kNone.repeated(5)},
    {"DepartmentPastTwelveDigits", "tEcrPrgSharp520DirectKey",
     {{"Number", 1}, {"Type", 1}, {"Code1", 1000000000000.0}}, {}},
    {"KeyMissingItsPlace", "tEcrPrgSharp520DirectKey", {{"Number", 2}, {"Type", 0}}, {}},
    {"MessageOfFourCharacters", "tEcrPrgSharp520MsgText", {{"Number", 1}, {"Message", s("ABCD")}},
     "2020202020202020" "41424344"},
    {"EmptyMessage", "tEcrPrgSharp520MsgText", {{"Number", 1}, {"Message", QString()}},
     QByteArray("20").leftJustified(24, '0')},
    {"AutoKeyEndsAtItsFirstEmptyStep", "tEcrPrgSharp520AutoKey",
     {{"Auto Num", 1}, {"SKSN 1", 1280}, {"SKSN 2", 0}, {"SKSN 3", 283}},
     "0500" + QByteArray("FFFF").repeated(49)},
    {"AutoKeyStepFFFF", "tEcrPrgSharp520AutoKey", {{"Auto Num", 1}, {"SKSN 1", 65535}}, {}},
    {"LogoLine", "tEcrPrgSharp520GraphicLogo1", {{"Line", 1}, {"Data", QByteArray("\xFF\x00\x81", 3)}},
     "FF0081" + QByteArray(94, '0')},
    {"Pgm2PastFourDigits", "tEcrPrgSharp520PGM2", {{"PGM2 Code", 12345}}, {}},
    {"PluGroupText", "tEcrPrgSharp520PLUGroup", {{"Number", 1}, {"Group Text", s("WINE")}},
     "57494E45" + QByteArray(8, '0')},
    {"PluGroupMissingItsPlace", "tEcrPrgSharp520PLUGroup", {{"Number", 2}, {"Group Text", s("WINE")}}, {}},
    {"TrainingServerPastTwoDigits", "tEcrPrgSharp520TrainingServer", {{"Server Num", 123}}, {}},
};

class Sharp520Sent : public Sharp520Machine, public ::testing::WithParamInterface<SentCase>
{
};

} // namespace

TEST_P(Sharp520Sent, SendsTheRowsRecordOrRefusesIt)
{
    const SentCase& c = GetParam();
    {
        db::Table& table = program(c.program).OpenTable();
        // Deleting changes which row is first, so the loop asks for the first row again until none
        // is left. Rows from the table's set-up would otherwise be sent before the row under test.
        while (table.first())
            table.deleteRecord();
        table.append();
        for (const auto& [field, value] : c.row)
            table.setValue(QString::fromLatin1(field), value);
        // The row has to be posted and the table closed before the send, which reads the stored
        // rows.
        table.post();
        program(c.program).CloseTable();
    }
    TransferResult result;
    const std::vector<QByteArray> blocks = sendBlocks(c.program, &result);
    // An empty expectation means refusal, so a case that expects an empty record cannot be written
    // in this table.
    if (c.sent.isEmpty()) {
        EXPECT_FALSE(result.ok) << "a value its digits cannot hold, or a key out of its place, is refused";
        return;
    }
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // The record is looked for in the second block, after its first ten characters. Only as many
    // digits as the case lists are compared, so what follows the first unit is not checked here.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].mid(10, c.sent.size()), c.sent);
}

INSTANTIATE_TEST_SUITE_P(Rows, Sharp520Sent, ::testing::ValuesIn(kSentCases),
                         [](const ::testing::TestParamInfo<SentCase>& info) { return info.param.name; });

// Group 3 has no row: the groups after it would land in its place, so nothing is sent.
TEST_F(Sharp520Machine, APluGroupTextFileWithAMissingGroupIsRefused)
{
    {
        db::Table& table = program("tEcrPrgSharp520PLUGroup").OpenTable();
        // Three rows are made, so the numbers wanted are 1 to 3. The third row has 4, and sending
        // it would put its text in the place of group 3.
        for (int group : {1, 2, 4}) {
            table.append();
            table.setValue(s("Number"), group);
            table.setValue(s("Group Text"), s("G%1").arg(group));
            table.post();
        }
        program("tEcrPrgSharp520PLUGroup").CloseTable();
    }
    TransferResult result;
    // Both are checked: no block may have gone out before the gap was noticed, and the result must
    // report the failure.
    EXPECT_TRUE(sendBlocks("tEcrPrgSharp520PLUGroup", &result).empty());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(s("PLU groups must be numbered 1 to 3"))) << result.error.toStdString();
}
