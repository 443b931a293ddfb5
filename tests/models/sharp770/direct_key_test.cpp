// The 770's direct keys: the slots of each key type, what a record reads back as, the numbering
// of the keys received, and the detail form with its department and PLU panels.
#include "models/sharp770/direct_key_form.h"
#include "models/sharp770/direct_key_table.h"

#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp770_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>

#include <gtest/gtest.h>

#include <memory>

namespace {

using sim::Sharp770Tables;
constexpr const char* kClass = "tEcrPrgSharp770DirectKey";
// A slot is six characters, and this is an empty one. A record is the key position in two
// characters and then ten slots, 2 + 10 * 6 = 62, which is the record size the program states.
const QByteArray kEmpty = "FF0000";

QByteArray repeat(const QByteArray& part, int times)
{
    QByteArray all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

// The tests meet the table through two work files: receive() imports RCV.ECR and send() exports
// SND.ECR. Both close the table first, so call rows() again afterwards instead of keeping a
// reference from before.
class DirectKeys770 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp770Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
        // The allocation the send header is built from.
        std::vector<int> widths{1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
        // Widths count bytes: one for the key position and three for each of ten levels, 31 in all
        // or 62 hex characters. The entries after these eleven, up to 48, are zero.
        widths.resize(48, 0);
        tEcrPrg* alloc = m_ecr->FindPrgByClass("tEcrPrgSharp770FileAlloc");
        ASSERT_NE(alloc, nullptr);
        const QString path = workFile("ALLOC.ECR");
        workfile::write(path, {allocationBlock(Sharp770Tables::kDirectKeyCode, 9, 1, widths)});
        ASSERT_TRUE(alloc->FileToTbl(path).ok);
    }
    void TearDown() override
    {
        // The model is destroyed while its program database is still open. The data folder goes
        // later still, with the fixture's members.
        m_ecr.reset();
        settings::CloseProgDatabase();
    }

    QString workFile(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }
    tEcrPrg& prg() const { return *m_ecr->FindPrgByClass(kClass); }
    db::Table& rows() const { return prg().OpenTable(); }

    TransferResult receive(const std::vector<QByteArray>& records)
    {
        Sharp770Tables reg;
        // The announced record count is taken from the list itself, so header and data agree
        // whatever number of keys a test passes.
        reg.setFile({Sharp770Tables::kDirectKeyCode, 9, int(records.size()), {1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}});
        reg.setRecords(Sharp770Tables::kDirectKeyCode, records, Sharp770Tables::kDirectKeyPerBlock);
        prg().CloseTable();
        workfile::write(workFile("RCV.ECR"), storedBlocks(reg.tableBlocks(Sharp770Tables::kDirectKeyCode)));
        return prg().FileToTbl(workFile("RCV.ECR"));
    }
    // The send of the table: its records, or the refusal.
    TransferResult send(QByteArray& records)
    {
        prg().CloseTable();
        const TransferResult result = prg().FileFromTbl(workFile("SND.ECR"), true);
        // Cleared before the result is looked at, so a refused send leaves no records from an
        // earlier call.
        records.clear();
        if (result.ok) {
            const std::vector<QByteArray> sent = workfile::read(workFile("SND.ECR"));
            // Block 0 is the send header. Each later block loses its eight leading characters, and
            // what remains is joined into one run of records.
            for (std::size_t b = 1; b < sent.size(); ++b)
                records += sent[b].mid(8);
        }
        return result;
    }
    // One key, alone in the table, as it is sent.
    QByteArray sentRecordOf(int type, std::initializer_list<qint64> levels)
    {
        db::Table& table = rows();
        // A new table already holds a key 17, so the rows are deleted until first() finds none;
        // otherwise the send would carry more than the one key.
        while (table.first())
            table.deleteRecord();
        table.append();
        table.setValue(QStringLiteral("Number"), 17);
        // Position 5 is the "05" that starts each record expected from this helper.
        table.setValue(QStringLiteral("Key Pos"), 5);
        table.setValue(QStringLiteral("Key Type"), type);
        // Levels are filled from Level1 upwards and the rest stay as append() left them: {5, 0, 7}
        // sets Level1 to Level3 only.
        int n = 1;
        for (qint64 level : levels)
            table.setValue(QStringLiteral("Level%1").arg(n++), level);
        table.post();
        QByteArray records;
        const TransferResult result = send(records);
        // A refusal comes back as text with a prefix. A sent record starts with the digits of its
        // position, so the two cannot be confused.
        return result.ok ? records : "refused: " + result.error.toUtf8();
    }
    QVariant value(int number, const char* field) const
    {
        db::Table& table = rows();
        // A missing key is reported without ending the test, because a function that returns a
        // value cannot use the ASSERT macros.
        EXPECT_TRUE(table.findKey({number})) << number;
        return table.value(QString::fromLatin1(field));
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcrSharp770> m_ecr;
};

TEST_F(DirectKeys770, StatesItsConstants)
{
    EXPECT_EQ(prg().GetPrgCode(), 179);
    EXPECT_EQ(prg().GetPrgName(), QStringLiteral("Direct Key"));
    EXPECT_EQ(prg().GetPrgRjeCode(), QByteArray("4219"));
    EXPECT_EQ(prg().GetPrgRecSize(), 62);
    EXPECT_EQ(prg().GetMaxRecsInBlk(), 16);
    EXPECT_EQ(prg().GetPrgCapSet().bits(), 7);
    EXPECT_EQ(prg().GetFormClass(), QStringLiteral("TFrmEcrPrgMntGrd"));
    EXPECT_EQ(prg().GetDetailForm(), QStringLiteral("TFrmEcrPrgSharp770DirectKey"));
}

TEST_F(DirectKeys770, ANewTableHoldsOneClearedKeyNumberedSeventeen)
{
    db::Table& table = rows();
    ASSERT_EQ(table.recordCount(), 1);
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(QStringLiteral("Number")).toInt(), 17);
    EXPECT_EQ(table.value(QStringLiteral("Key Pos")).toInt(), 0);
    EXPECT_EQ(table.value(QStringLiteral("Key Type")).toInt(), 2);
    EXPECT_EQ(table.value(QStringLiteral("Level1")).toInt(), 0);
    EXPECT_EQ(table.value(QStringLiteral("Level10")).toInt(), 0);
}

// Type 0 ignores its levels. Type 1 writes FE and four digits in the first slot alone, type 2 six
// plain digits a slot, and type 3 FC and four digits. A zero level after the first becomes an
// empty slot and keeps its place, so {5, 0, 7} puts 7 in the third slot. For type 2 a zero first
// level turns all ten slots to zeros, and the 9 in the second is dropped.
TEST_F(DirectKeys770, EachKeyTypeWritesItsSlots)
{
    EXPECT_EQ(sentRecordOf(0, {5}), "05" + repeat(kEmpty, 10));
    EXPECT_EQ(sentRecordOf(1, {23}), "05" "FE0023" + repeat(kEmpty, 9));
    EXPECT_EQ(sentRecordOf(2, {5, 0, 7}), "05" "000005" + kEmpty + "000007" + repeat(kEmpty, 7));
    EXPECT_EQ(sentRecordOf(2, {0, 9}), "05" + repeat("000000", 10)) << "a PLU key without a first level";
    EXPECT_EQ(sentRecordOf(3, {12, 0, 9999}), "05" "FC0012" + kEmpty + "FC9999" + repeat(kEmpty, 7));
    // A type the register does not know goes out as an unused key, never as what the buffer held.
    EXPECT_EQ(sentRecordOf(7, {5}), "05" + repeat(kEmpty, 10));
}

TEST_F(DirectKeys770, AValueItsSlotCannotHoldIsRefused)
{
    // 1000000 has seven digits for six places and 10000 has five for four. Type 1 is stricter than
    // its four digits: 123 is refused, and so is 0.
    for (const auto& [type, level] : {std::pair{1, 123}, std::pair{1, 0}, std::pair{2, 1000000}, std::pair{3, 10000}}) {
        const QByteArray sent = sentRecordOf(type, {level});
        EXPECT_TRUE(sent.startsWith("refused: ")) << type << " " << level << ": " << sent.constData();
    }
}

// The first slot decides the type: FE gives 1, plain digits 2, FC 3 and FF 0. Number follows the
// order of arrival from 17, while Key Pos is read from the record as hex.
TEST_F(DirectKeys770, RecordsReadBackByTheTypeOfTheirFirstSlot)
{
    const std::vector<QByteArray> records{
        Sharp770Tables::directKey770(0x10, {"FE0023", kEmpty}),
        Sharp770Tables::directKey770(0x11, {"000005", kEmpty, "000007"}),
        // Every slot's last four characters count, whatever its type byte.
        Sharp770Tables::directKey770(0x12, {"FC0012", kEmpty, "FE0034", "000056"}),
        Sharp770Tables::directKey770(0x13, {kEmpty, "000005"}),
    };
    std::vector<QByteArray> all = records;
    // Fourteen unused keys bring the total to 18, past the 16 records a block may hold, so the
    // numbering is also checked beyond one block's worth.
    for (int n = 0; n < 14; ++n)
        all.push_back(Sharp770Tables::directKey770(0x20 + n, std::vector<QByteArray>(10, kEmpty)));
    const TransferResult result = receive(all);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(rows().recordCount(), 18);
    EXPECT_EQ(value(17, "Key Type").toInt(), 1);
    EXPECT_EQ(value(17, "Level1").toInt(), 23);
    EXPECT_EQ(value(18, "Key Type").toInt(), 2);
    EXPECT_EQ(value(18, "Level2").toInt(), 0);
    EXPECT_EQ(value(18, "Level3").toInt(), 7);
    EXPECT_EQ(value(19, "Key Type").toInt(), 3);
    EXPECT_EQ(value(19, "Level1").toInt(), 12);
    EXPECT_EQ(value(19, "Level3").toInt(), 34);
    EXPECT_EQ(value(19, "Level4").toInt(), 56);
    EXPECT_EQ(value(20, "Key Type").toInt(), 0);
    // The second slot held 000005, but an empty first slot makes the whole key unused and its
    // other levels read as zero.
    EXPECT_EQ(value(20, "Level2").toInt(), 0);
    EXPECT_EQ(value(20, "Key Pos").toInt(), 0x13);
    // Key 33 is record index 16. Four typed records come first, so it is filler 12, at position
    // 0x20 + 12.
    EXPECT_EQ(value(33, "Key Pos").toInt(), 0x20 + 12) << "the seventeenth key is numbered 33";
}

TEST_F(DirectKeys770, TheFormShowsThePanelOfItsTypeAndAnUnusedKeyCannotBeEdited)
{
    ASSERT_TRUE(receive({Sharp770Tables::directKey770(1, {"FE0023"}), Sharp770Tables::directKey770(2, {"000005"}),
                         Sharp770Tables::directKey770(3, std::vector<QByteArray>(10, kEmpty))})
                    .ok);
    // Key 17 is type 1 and shows the department panel, key 18 is type 2 and shows the PLU panel.
    // Each is confirmed without a change.
    for (int number : {17, 18}) {
        db::Table& table = rows();
        ASSERT_TRUE(table.findKey({number}));
        auto form = std::make_unique<TFrmEcrPrgSharp770DirectKey>(nullptr, &prg(), table);
        form->show();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Direct Key"));
        EXPECT_EQ(form->cbxType()->count(), 4);
        EXPECT_EQ(form->pnlDept()->isHidden(), number != 17) << number;
        EXPECT_EQ(form->pnlPLU()->isHidden(), number == 17) << number;
        EXPECT_TRUE(form->btnOKClick());
        // The form works on the open table, so it is destroyed before the table is closed.
        form.reset();
        prg().CloseTable();
    }
    // Read from the reopened table, these levels show that OK on an untouched form stores the
    // values that were received.
    EXPECT_EQ(value(17, "Level1").toInt(), 23);
    EXPECT_EQ(value(18, "Level1").toInt(), 5);

    db::Table& table = rows();
    // Key 19 came with ten empty slots, so it is type 0: the type box is locked and neither panel
    // appears.
    ASSERT_TRUE(table.findKey({19}));
    auto form = std::make_unique<TFrmEcrPrgSharp770DirectKey>(nullptr, &prg(), table);
    form->show();
    EXPECT_FALSE(form->cbxType()->isEnabled());
    EXPECT_EQ(form->cbxType()->toolTip(), QStringLiteral("You can not edit this key."));
    EXPECT_TRUE(form->pnlDept()->isHidden());
    EXPECT_TRUE(form->pnlPLU()->isHidden());
    form->btnCancelClick();
}

} // namespace
