// A send that refuses a value names the row it stands in, whichever way the family's encoder
// goes through the rows: record by record in blocks, a file of units, or a keyboard's screens
// and attributes. The user who receives a table, edits or imports it and sends it on learns
// which row to mend, not only which field.
#include "tests/models/common/every_program.h"

#include "platform/db/table.h"

#include <gtest/gtest.h>

namespace {

struct RefusalCase
{
    const char* name;
    const char* model;
    const char* program;
    // The rows a receive gives, by their key fields; none: those of blank records.
    std::vector<std::vector<std::pair<const char*, qint64>>> rows;
    const char* field; // set to `value` in the second row
    qint64 value;
    const char* named; // how the refusal names that row
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class SendRefusals : public modeltest::ProgramMachine, public ::testing::WithParamInterface<RefusalCase>
{
};

const RefusalCase kRefusals[] = {
    // Records in blocks: a keyboard of the block framing, a layout's field.
    {"KeyboardKeyCode",
     "tEcrSharp750RAC1A",
     "tEcrPrgSharp750Keyboard",
     {},
     "Key Code 1",
     0x10000,
     "Key Num 2: "},
    {"FreeKeyCode", "tEcrSharp450", "tEcrPrgSharp450FreeKey", {}, "Code", 0x10000, "Number 2: "},
    {"TaxTableType", "tEcrSharp600_1F", "tEcrPrgSharp600TaxTbl", {}, "Type", 100, "Number 2: "},
    // A file of units.
    {"UnitKeyboardCode", "tEcrSharp550RAC1E", "tEcrPrgSharp550Keyboard", {}, "Code", 0x10000, "Number 2: "},
    // The 3300's keyboard, its attributes and its direct keys.
    {"ScreenKeyAttribute",
     "tEcrSharp33002A",
     "tEcrPrgSharp3300Keyboard",
     {{{"Screen", 1}, {"Key Num", 1}}, {{"Screen", 1}, {"Key Num", 2}}},
     "Attribute Num",
     0x10000,
     "Screen 1, Key Num 2: "},
    {"Attribute",
     "tEcrSharp33002A",
     "tEcrPrgSharp3300AttributeTbl",
     {{{"Number", 0}}, {{"Number", 1}}},
     "Key Attribute",
     0x100,
     "Number 1: "},
};

} // namespace

TEST_P(SendRefusals, NameTheRowOfTheValue)
{
    const RefusalCase& c = GetParam();
    tEcrPrgSharp750& prg = program(c.model, c.program);
    if (c.rows.empty()) {
        receiveBlankRows(prg);
    } else {
        db::Table& table = prg.OpenTable();
        while (table.first())
            table.deleteRecord();
        for (const auto& row : c.rows) {
            table.append();
            for (const auto& [field, value] : row)
                table.setValue(QString::fromLatin1(field), value);
            table.post();
        }
        prg.CloseTable();
    }
    receiveAllocation(prg);
    const TransferResult received = send(prg);
    ASSERT_TRUE(received.ok) << received.error.toStdString();

    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first() && table.next());
    table.edit();
    table.setValue(QString::fromLatin1(c.field), c.value);
    table.post();
    prg.CloseTable();
    const TransferResult sent = send(prg);
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(
        sent.error.contains(QString::fromLatin1(c.named) + QStringLiteral("Value for %1").arg(c.field)))
        << sent.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Encoders, SendRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });
