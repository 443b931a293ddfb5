// The 3301's PLU programs: the 3300 codec on the 3301's own tables and programs, and the RBE2E's
// PLU2E table that every PLU program of that ROM works on.
#include "models/sharp3301/plu_table.h"

#include "core/model/polls/all_polls.h"
#include "core/model/sharp/file_alloc.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/table.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

// Writes each character as two hex digits and fills up with '0' on the right: "HOT DOG" gives 14
// digits and 18 zeros for a width of 32. The padding does not cut, so a name of more than 16
// characters would make the record too long.
QByteArray hexText(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

// A RBE2E record with the default widths: fixed part, one price, two names of 16 characters,
// then 16 characters the PC does not model.
QByteArray record2E(qint64 plu, const char* price, const QByteArray& name1, const QByteArray& name2)
{
    // The two literals join to "0102", so this part has 6 + 4 + 70 = 80 characters. With a price
    // of 6, the names of 32 each and the tail of 16, the record comes to 166. The price must be
    // passed with all six digits.
    QByteArray fixed = QByteArray::number(plu).rightJustified(6, '0') + "01" "02" + QByteArray(72 - 2, '0');
    return fixed + price + hexText(name1, 32) + hexText(name2, 32) + "0123456789ABCDEF";
}

class Sharp3301Plu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp3301Classes();
        // The clock stands still at a time with seconds in it, so the tests can give exact values
        // for the modification stamps that rows receive.
        m_clock.setNow(QDateTime(QDate(2024, 6, 3), QTime(9, 15, 20)));
    }
    void TearDown() override
    {
        // The machines go before the databases close, so no program is left with a table of a
        // closed database. TearDown runs before the members are destroyed, so the data root still
        // exists at this point.
        m_ecrs.clear();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }
    template <class Model> tEcr& machine()
    {
        // The vector owns the machine and holds it by pointer. References returned earlier stay
        // valid when a later call makes the vector grow, which a test with several machines relies
        // on.
        m_ecrs.push_back(tEcr::CreateModel<Model>());
        return *m_ecrs.back();
    }
    static tEcrPrgSharp3300PLU& plu(tEcr& ecr, const char* className)
    {
        auto* prg = objectCast<tEcrPrgSharp3300PLU>(ecr.FindPrgByClass(className));
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }
    QString path(const char* name) const { return QDir(m_root.path()).filePath(s(name)); }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::vector<std::unique_ptr<tEcr>> m_ecrs;
};

} // namespace

TEST_F(Sharp3301Plu, TheRbe2eReadsTwoNamesAndSendsTheRegistersRecordBack)
{
    tEcr& ecr = machine<tEcrSharp3301_2E>();
    tEcrPrgSharp3300PLU& prg = plu(ecr, "tEcrPrgSharp3301PLU2E");
    EXPECT_EQ(prg.GetTableName(), s("tEcrPrgSharp3301PLU2E"));
    const QByteArray record = record2E(77, "000450", "HOT DOG", "CHILI DOG");
    // Guards the helper itself: if the default widths changed, this fails here and not as a
    // puzzling field value further down.
    ASSERT_EQ(record.size(), prg.GetPrgRecSize());

    db::Table& row = settingrecord::receive(prg, record);
    EXPECT_EQ(row.value(s("Price Name 1")).toString(), s("HOT DOG"));
    EXPECT_EQ(row.value(s("Price Name 2")).toString(), s("CHILI DOG"));
    // Prices travel as digits without a decimal point, with two decimals implied: "000450" is
    // 4.50.
    EXPECT_DOUBLE_EQ(row.value(s("Price 1")).toDouble(), 4.50);
    EXPECT_TRUE(row.value(s("Stock")).isNull());
    EXPECT_TRUE(row.value(s("Key Text1")).isNull());
    // The received row is stamped 09:14:00 while the clock says 09:15:20, so it counts as older
    // than a change made by hand at the same moment.
    EXPECT_EQ(row.value(s("DtModified")).toDateTime(), QDateTime(QDate(2024, 6, 3), QTime(9, 14)));
    // The last 16 characters have no column, so this equality holds only if the program keeps what
    // the register sent and writes it back.
    EXPECT_EQ(settingrecord::send(prg, row), record);

    row.edit();
    row.setValue(s("Price Name 2"), s("CORN DOG"));
    row.setValue(s("Price 1"), 5.25);
    row.post();
    // Only the edited fields may differ: 5.25 becomes "000525" and the second name changes, while
    // the rest of the record stays as received.
    EXPECT_EQ(settingrecord::send(prg, row), record2E(77, "000525", "HOT DOG", "CORN DOG"));
}

TEST_F(Sharp3301Plu, EachRomsPluProgramsShareOneTable)
{
    const struct
    {
        const char* rom;
        tEcr* ecr;
        const char* table;
    } cases[] = {
        {"RBE1E", &machine<tEcrSharp3301_1E>(), "tEcrPrgSharp3301PLU"},
        {"RBE2E", &machine<tEcrSharp3301_2E>(), "tEcrPrgSharp3301PLU2E"},
    };
    for (const auto& c : cases) {
        for (const char* name : {"tEcrPrgSharp3301PluAppend", "tEcrPrgSharp3301PluCO"})
            EXPECT_EQ(plu(*c.ecr, name).GetTableName().compare(s(c.table), Qt::CaseInsensitive), 0) << c.rom << name;
        // The CO program must also name the PLU program of its own ROM, since on the RBE2E the
        // RBE1E's class does not exist in the list.
        EXPECT_EQ(plu(*c.ecr, "tEcrPrgSharp3301PluCO").PluPrograms().plu, QByteArray(c.table)) << c.rom;
    }
    // The 3301 programs are built on the 3300 classes, so this makes sure that the 3300's own
    // table name is left as it was.
    tEcr& ecr3300 = machine<tEcrSharp33002A>();
    EXPECT_EQ(plu(ecr3300, "tEcrPrgSharp3300PLU").GetTableName(), s("tEcrPrgSharp3300PLU"));
}

TEST_F(Sharp3301Plu, ChangesOnlyOnTheRbe2eSendsTheChangedRowsOfItsPluTable)
{
    tEcr& ecr = machine<tEcrSharp3301_2E>();
    tEcrPrg* alloc = ecr.FindPrgByClass("tEcrPrgSharp3301FileAlloc");
    ASSERT_NE(alloc, nullptr);
    // The four widths that are not zero agree with record2E, counted in bytes of two digits: 3 for
    // the price, 16 for each name and 8 for the tail.
    std::vector<int> widths(21, 0);
    widths[3] = 3;
    widths[4] = 16;
    widths[6] = 8;
    widths[20] = 16;
    workfile::write(path("ALLOC.ECR"), {allocationBlock(0x11, 1, 100, widths)});
    ASSERT_TRUE(alloc->FileToTbl(path("ALLOC.ECR")).ok);

    tEcrPrgSharp3300PLU& table = plu(ecr, "tEcrPrgSharp3301PLU2E");
    db::Table& rows = settingrecord::receive(table, record2E(1, "000100", "ONE", ""));
    rows.append();
    rows.setValue(s("PLU Num"), 2);
    rows.setValue(s("Price 1"), 2.0);
    // The stamps decide what is sent. Row 1 was received and carries 09:14:00, row 2 carries
    // 09:15:20, and the last save is set to 09:14:50 below, so only row 2 is newer.
    rows.setValue(s("DtModified"), m_clock.now());
    rows.post();
    table.SetLastSvd(m_clock.now().addSecs(-30));
    // The PLU program lets go of the table before the CO program, which works on the same one,
    // reads it.
    table.CloseTable();

    auto& model = static_cast<tEcrSharp3301&>(ecr);
    model.SetSendChain(true);
    tEcrPrgSharp3300PLU& co = plu(ecr, "tEcrPrgSharp3301PluCO");
    const TransferResult sent = co.FileFromTbl(path("SEND.ECR"), true);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    const std::vector<QByteArray> blocks = workfile::read(path("SEND.ECR"));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].mid(4, 4), "0101");
    // The PLU number follows as six digits at offset 8, and it is row 2's: the unchanged row 1
    // would have shown "000001" here.
    EXPECT_EQ(blocks[1].mid(8, 6), "000002");
    // With changes only, the send ends the chain: no program follows, and the flag set on the
    // model above is down again.
    EXPECT_EQ(co.NextPrgClass(), nullptr);
    EXPECT_FALSE(model.SendChain());
}

TEST_F(Sharp3301Plu, TheRbe2eLinkPluTablePacksSixRecordsABlock)
{
    tEcr& ecr = machine<tEcrSharp3301_2E>();
    tEcrPrg* link = ecr.FindPrgByClass("tEcrPrgSharp3301LnkPLUTbl2E");
    ASSERT_NE(link, nullptr);
    // Six is the class's own figure and not what would fit: the model's 992 divided by 32 would
    // give 31.
    EXPECT_EQ(link->GetMaxRecsInBlk(), 6);
    EXPECT_EQ(link->GetPrgRecSize(), 32);
}
