// The 3300 key size table: its record both ways, and its form storing a served row back.
#include "models/sharp3300/key_size_form.h"
#include "models/sharp3300/key_size_table.h"

#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp3300/key_tables_fixture.h"

#include <QComboBox>

namespace {

using KeySize = keytables::KeyTables;
constexpr const char* kClass = "tEcrPrgSharp3300KeySizeTable";
// 204 is 00CC in hex, the code checked in the header of a send.
constexpr int kKeySizeCode = 204;

// The record is two bytes in hex: bit 01 of the first is the key size flag, the second is the
// window size. 010A gives true and 10, 0020 gives false and 32.
struct KeySizeCase
{
    std::string name;
    QByteArray record;
    bool keySize;
    int windowSize;
};

class KeySizeRecord : public KeySize, public ::testing::WithParamInterface<KeySizeCase>
{
};

} // namespace

TEST_P(KeySizeRecord, ReadsTheRowAndSendsTheRecordItCameIn)
{
    const KeySizeCase& c = GetParam();
    m_register.setRecords(kKeySizeCode, {c.record});
    serve(kClass);
    db::Table& table = program(kClass).OpenTable();
    ASSERT_EQ(table.recordCount(), 1);
    table.first();
    EXPECT_EQ(table.value(QStringLiteral("Key Size")).toBool(), c.keySize);
    EXPECT_EQ(table.value(QStringLiteral("Window Size")).toInt(), c.windowSize);
    program(kClass).CloseTable();

    const std::vector<QByteArray> sent = sentBlocks(kClass);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].mid(6, 4), "00CC");
    // A setting-file head: byte offset, bytes, last-block mark.
    EXPECT_EQ(sent[1], "000000" "02" "01" + c.record);
}

// FF05 reads as true and 5, and its first byte must go back as FF, not as 01.
INSTANTIATE_TEST_SUITE_P(Cases, KeySizeRecord,
                         ::testing::Values(KeySizeCase{"FourByEight", "010A", true, 10},
                                           KeySizeCase{"ThreeByEight", "0020", false, 32},
                                           // The register's other bits go back as they came.
                                           KeySizeCase{"OtherBitsKept", "FF05", true, 5}),
                         [](const auto& info) { return info.param.name; });

TEST_F(KeySize, ANewRowSendsItsFieldsOnly)
{
    db::Table& table = program(kClass).OpenTable();
    // first() is false once the table is empty, which ends the loop.
    while (table.first())
        table.deleteRecord();
    table.append();
    table.setValue(QStringLiteral("Key Size"), true);
    table.setValue(QStringLiteral("Window Size"), 10);
    table.post();
    program(kClass).CloseTable();
    const std::vector<QByteArray> sent = sentBlocks(kClass);
    ASSERT_EQ(sent.size(), 2u);
    // No received record stands behind this row, so the flag alone gives 01 and the 10 gives 0A.
    EXPECT_EQ(sent[1].mid(10), "010A");
}

TEST_F(KeySize, TheFormStoresTheServedRowBackAndShowsTheLayout)
{
    m_register.setRecords(kKeySizeCode, {"010A"});
    serve(kClass);
    // This pass clicks OK without a change, so the edit below still starts from the served record.
    expectFormKeepsRows<TfrmEcrPrgSharp3300KeySize>(kClass);

    auto form = open<TfrmEcrPrgSharp3300KeySize>(kClass);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Key Size Table"));
    ASSERT_NE(form->cbxKeySize(), nullptr);
    EXPECT_EQ(form->cbxKeySize()->currentText(), QStringLiteral("4 x 8"));
    // Index 0 is the layout whose flag is false: 01 becomes 00 while the window size 0A stays.
    form->cbxKeySize()->setCurrentIndex(0);
    EXPECT_TRUE(form->btnOKClick());
    // The form works on the open table, so it is destroyed before the table is closed.
    form.reset();
    program(kClass).CloseTable();
    EXPECT_EQ(sentBlocks(kClass).at(1).mid(10), "000A");
}

TEST_F(KeySize, NoLayoutChosenKeepsTheRowsOwn)
{
    m_register.setRecords(kKeySizeCode, {"000A"});
    serve(kClass);
    {
        auto form = open<TfrmEcrPrgSharp3300KeySize>(kClass);
        // -1 leaves the combo box without a selection; OK must then keep the flag the row has,
        // here 00.
        form->cbxKeySize()->setCurrentIndex(-1);
        EXPECT_TRUE(form->btnOKClick());
    }
    program(kClass).CloseTable();
    EXPECT_EQ(sentBlocks(kClass).at(1).mid(10), "000A");
}
