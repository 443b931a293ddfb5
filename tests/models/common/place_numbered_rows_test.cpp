// Every table the register knows by its records' places (the keyboards among them): the rows a
// receive numbers go back; a table missing a row is refused, naming the place, before the
// register gets every later row one slot early.
#include "tests/models/common/every_program.h"

#include "models/common/key_look.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using modeltest::EveryProgram;
using modeltest::ProgramCase;

std::optional<tEcrPrgSharp750::PlaceNumbering> placeNumbering(tEcrPrg& prg)
{
    auto* sharp = objectCast<tEcrPrgSharp750>(&prg);
    return sharp != nullptr ? sharp->PlaceNumbered() : std::nullopt;
}

const std::vector<ProgramCase>& placeNumberedPrograms()
{
    static const std::vector<ProgramCase> cases =
        modeltest::everyProgram([](tEcrPrg& prg) { return placeNumbering(prg).has_value(); });
    return cases;
}

class PlaceNumberedRows : public EveryProgram
{
};

} // namespace

TEST_P(PlaceNumberedRows, ReceivedRowsGoBackAndAMissingRowIsRefusedByItsPlace)
{
    tEcrPrgSharp750& prg = program();
    const tEcrPrgSharp750::PlaceNumbering key = *prg.PlaceNumbered();
    receiveBlankRows(prg);
    receiveAllocation(prg);

    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(key.field).toLongLong(), key.first);
    prg.CloseTable();
    const TransferResult received = send(prg);
    EXPECT_TRUE(received.ok) << received.error.toStdString();

    db::Table& rows = prg.OpenTable();
    ASSERT_TRUE(rows.first() && rows.next());
    const qint64 missing = rows.value(key.field).toLongLong();
    rows.deleteRecord();
    prg.CloseTable();
    const TransferResult gap = send(prg);
    EXPECT_FALSE(gap.ok);
    EXPECT_TRUE(gap.error.contains(QStringLiteral("%1 %2 is missing").arg(key.field).arg(missing)))
        << gap.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, PlaceNumberedRows, ::testing::ValuesIn(placeNumberedPrograms()),
                         modeltest::caseName);

// The cases reach what the check must hold for: every keyboard whose key is its position, and
// tables whose places start at 0 and one block on.
TEST(PlaceNumberedPrograms, TakeInEveryKeyboardAndEveryFirstPlace)
{
    bool fromZero = false;
    bool afterOneBlock = false;
    const std::vector<ProgramCase> keyboards = modeltest::everyProgram([&](tEcrPrg& prg) {
        if (const std::optional<tEcrPrgSharp750::PlaceNumbering> key = placeNumbering(prg)) {
            fromZero = fromZero || key->first == 0;
            afterOneBlock = afterOneBlock || key->first == prg.GetMaxRecsInBlk() + 1;
        }
        // A keyboard keeps the looks of its keys beside one key field of its own.
        const db::TableDef& def = prg.tableDef();
        const int primary = def.primaryIndex();
        return def.fieldIndex(sharp::keylook::kBtnType) >= 0 && primary >= 0 &&
               def.indexes[std::size_t(primary)].fields.size() == 1;
    });
    EXPECT_TRUE(fromZero);
    EXPECT_TRUE(afterOneBlock);
    ASSERT_FALSE(keyboards.empty());
    const std::vector<ProgramCase>& cases = placeNumberedPrograms();
    for (const ProgramCase& keyboard : keyboards)
        EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const ProgramCase& c) {
            return c.program == keyboard.program;
        })) << keyboard.name;
}
