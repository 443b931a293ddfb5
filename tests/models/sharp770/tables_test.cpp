// The 770's own setting and small tables: each record read into a row and written back byte for
// byte, the 770's differences from the 3300's system parameters, and what the fields cannot hold.
#include "models/sharp770/preset_table.h"
#include "models/sharp770/small_tables.h"
#include "models/sharp770/srv_table.h"

#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

#include <memory>

using namespace settingrecord;

namespace {

using testsupport::s;

// Runs the 770's setting tables without a register or a form. program() fetches a table's object
// from a fresh machine, receive() fills a row from a hand-built record, and send() turns the row
// back into record text. Its optional third argument makes it work from the fields alone, not from
// the record kept beside them. Each test closes its table before it ends, and TearDown then drops
// the machine before the databases.
class Sharp770Tables : public ::testing::Test
{
protected:
    // Registration comes first because program() may later look a class up by its name and create
    // it.
    void SetUp() override
    {
        registerSharp770Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
    }
    // The machine goes before the databases its tables live in. Closing both databases lets the
    // next test start on its own data root.
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }
    // Returns the table's object as the 750 class that all tables used here derive from. The
    // machine owns it, also when it had to be added, so the reference holds until TearDown.
    tEcrPrgSharp750& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        if (prg == nullptr) {
            // Registered, in no list: added as a stored machine would hold it.
            prg = m_ecr->AddPrg(std::unique_ptr<tEcrPrg>(
                static_cast<tEcrPrg*>(GetStreamableClass(className)->CreateBlank().release())));
        }
        // The checked cast yields the base class whose functions the tests call.
        return *objectCast<tEcrPrgSharp750>(prg);
    }

    // Declared first, so it is built before the machine and destroyed after it.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

} // namespace

TEST_F(Sharp770Tables, TablesStateTheirConstants)
{
    struct Expected
    {
        const char* cls;
        qint32 code;
        const char* name;
        qint32 size;
        qint32 perBlock;
        quint8 caps;
        const char* form;
    };
    // Size is the record length in characters and perBlock the most records in one block. Their
    // products are 992, 992, 960, 988 and 992. The link table stops at 30 records although its
    // records are as long as the preset's, which allow 31.
    for (const Expected& e : {
             Expected{"tEcrPrgSharp770Srv", 193, "Srv Parameters", 124, 8, 7, "TFrmEcrPrgSharp770Srv"},
             Expected{"tEcrPrgSharp770Preset", 209, "Preset", 32, 31, 7, "TfrmEcrPrgSharp770Preset"},
             Expected{"tEcrPrgSharp770LnkPLUTbl", 18, "Link PLU Table", 32, 30, 7, "TFrmEcrPrgMntGrd"},
             Expected{"tEcrPrgSharp770ZCounts", 200, "Z Counters", 52, 19, 6, "TFrmEcrPrgSharp770ZCounts"},
             Expected{"tEcrPrgSharp770KeySizeTable", 204, "Key Size Table", 4, 248, 7,
                      "TfrmEcrPrgSharp3300KeySize"},
         }) {
        tEcrPrgSharp750& prg = program(e.cls);
        EXPECT_EQ(prg.GetPrgCode(), e.code) << e.cls;
        EXPECT_EQ(prg.GetPrgName(), s(e.name)) << e.cls;
        EXPECT_EQ(prg.GetPrgRecSize(), e.size) << e.cls;
        EXPECT_EQ(prg.GetMaxRecsInBlk(), e.perBlock) << e.cls;
        EXPECT_EQ(prg.GetPrgCapSet().bits(), e.caps) << e.cls;
        EXPECT_EQ(prg.GetFormClass(), s(e.form)) << e.cls;
    }
    EXPECT_EQ(program("tEcrPrgSharp770Preset").GetPrgRjeCode(), QByteArray("4600"));
    EXPECT_EQ(program("tEcrPrgSharp770LnkPLUTbl").GetPrgRjeCode(), QByteArray("4220"));
    // The link table is listed in a grid, so it names two more forms: one for a single record and
    // one for the printed grid.
    EXPECT_EQ(program("tEcrPrgSharp770LnkPLUTbl").GetDetailForm(), s("TFrmEcrPrgSharp750LnkPLUTbl"));
    EXPECT_EQ(program("tEcrPrgSharp770LnkPLUTbl").GetGrdRptForm(), s("TfrmEcrPrgSharp750LnkPLUQr"));
}

TEST_F(Sharp770Tables, SrvKeepsThe3300FieldsAndAddsTheGluResetFlag)
{
    tEcrPrgSharp750& prg = program("tEcrPrgSharp770Srv");
    // Fields are checked by index because their order is part of the definition: index 153 is the
    // 154th field, the first after the 153 shared ones.
    const db::TableDef& def = prg.OpenTable().def();
    // The 3300's 153 fields, then the 770's flag (and the record the table keeps).
    ASSERT_GE(def.fields.size(), 154u);
    EXPECT_EQ(def.fields[0].name, s("Tax System"));
    EXPECT_EQ(def.fields[153].name, s("ServTransResetOpenGLU"));
    EXPECT_EQ(def.fields[153].kind, db::FieldKind::Logical);
    // The recap field stays in the table although the loop below shows that the form leaves it
    // out.
    EXPECT_TRUE(def.fieldIndex(s("Item Print Disp Recap")) >= 0);
    prg.CloseTable();
    // The form shows every option but the recap.
    bool recapShown = false;
    bool resetShown = false;
    // The recap is looked for by field name and the reset flag by caption, so the second check
    // also fixes the text the user reads.
    for (const sharp::FormEntry& entry : tEcrPrgSharp770Srv::FormEntries()) {
        recapShown = recapShown || s(entry.field) == s("Item Print Disp Recap");
        resetShown = resetShown || s(entry.caption) == s("Serv/Trans reset with open GLU");
    }
    EXPECT_FALSE(recapShown);
    EXPECT_TRUE(resetShown);
}

TEST_F(Sharp770Tables, SrvSendsThe770sOwnBits)
{
    tEcrPrgSharp750& prg = program("tEcrPrgSharp770Srv");
    // A register record with the recap bit (76 bit 6) set and the GLU reset flag clear.
    const QByteArray received = record(
        62,
        {{38, 0x04}, {72, 0x20}, {76, 0x60}, {86, 0x01}, {92, 0x14}, {94, 0x30}, {96, 0x02}, {112, 0x10}});
    // Positions in the record count characters, two to a byte: 62 bytes make the 124 characters of
    // this table's record.
    db::Table& table = receive(prg, received);
    EXPECT_TRUE(table.value(s("Item Print Disp Recap")).isNull()) << "never read from the register";
    EXPECT_FALSE(table.value(s("ServTransResetOpenGLU")).toBool());
    EXPECT_EQ(table.value(s("KP PRint Format Final")).toInt(), 1);
    // The recap bit comes back although its field is null. That works because this send starts
    // from the kept record, so bits without a field value survive.
    EXPECT_EQ(send(prg, table), received) << "byte for byte";

    // From the fields alone: bit 5 at 76 and bit 1 at 96 set, the recap bit never written, and at
    // 112 only the format in bit 4 until the flag is set.
    table.edit();
    // The field is set on purpose to a value that must have no effect on the record.
    table.setValue(s("Item Print Disp Recap"), true);
    table.post();
    QByteArray fromFields = send(prg, table, true);
    // The received byte was 60. Without bit 6, which only the kept record could supply, 20 is
    // left.
    EXPECT_EQ(fromFields.mid(76, 2), QByteArray("20"));
    EXPECT_EQ(fromFields.mid(96, 2), QByteArray("02"));
    EXPECT_EQ(fromFields.mid(112, 2), QByteArray("10"));
    table.edit();
    table.setValue(s("ServTransResetOpenGLU"), true);
    table.setValue(s("Item Print Disp Recap"), false);
    table.post();
    fromFields = send(prg, table, true);
    // The flag is bit 0, added to the format's bit 4: 10 and 01 give 11.
    EXPECT_EQ(fromFields.mid(112, 2), QByteArray("11"));
    // Both recap values, true earlier and false now, leave this byte at 20, so the field never
    // reaches the record.
    EXPECT_EQ(fromFields.mid(76, 2), QByteArray("20"));
    prg.CloseTable();
}

TEST_F(Sharp770Tables, PresetReadsItsBitsAndNumbersAndRefusesWhatTheyCannotHold)
{
    tEcrPrgSharp750& prg = program("tEcrPrgSharp770Preset");
    // Only bit 5 of the first byte: "Open GLU Display" False, "Indirect VoidRefundReturn" True.
    QByteArray received = record(16, {{0, 0x20}, {4, 0x81}, {10, 0x05}, {14, 0x42}, {18, 0x02}});
    // Eight digits from position 20 give the till timer, and four from position 28 give the screen
    // saver time. The second ends exactly at the record's 32 characters.
    received.replace(20, 8, "00012345");
    received.replace(28, 4, "0600");
    db::Table& table = receive(prg, received);
    // This switch is inverted: a blank record reads as True, so False here shows that a set bit
    // was read.
    EXPECT_FALSE(table.value(s("Open GLU Display")).toBool());
    EXPECT_TRUE(table.value(s("Indirect VoidRefundReturn")).toBool());
    EXPECT_TRUE(table.value(s("Server PopUp")).toBool());
    EXPECT_TRUE(table.value(s("Tip Entry Method")).toBool());
    EXPECT_TRUE(table.value(s("TLog Full")).toBool());
    EXPECT_FALSE(table.value(s("EJ Full")).toBool());
    EXPECT_TRUE(table.value(s("Last 5 EJ")).toBool());
    EXPECT_FALSE(table.value(s("Time Print")).toBool());
    EXPECT_TRUE(table.value(s("Reorder KP")).toBool());
    EXPECT_FALSE(table.value(s("Zero Skip Mgr")).toBool());
    EXPECT_TRUE(table.value(s("Zero Skip Trans")).toBool());
    EXPECT_EQ(table.value(s("Till Timer")).toLongLong(), 12345);
    EXPECT_EQ(table.value(s("Screen Saver")).toLongLong(), 600);
    EXPECT_TRUE(table.value(s("Hourly Rpt")).isNull()) << "not in the register's record";
    // The first send may lean on the kept record, the second cannot. Equal results show that the
    // fields alone hold everything this record contains.
    EXPECT_EQ(send(prg, table), received) << "byte for byte";
    EXPECT_EQ(send(prg, table, true), received) << "from the fields alone";

    // A screen saver time of five digits is refused, never cut to "2345".
    table.edit();
    table.setValue(s("Screen Saver"), 12345);
    table.post();
    // The table itself accepts the number, and the post succeeds. The refusal comes only when the
    // record is built, because its field has four digits.
    EXPECT_THROW(send(prg, table), EValueOutOfRange);
    prg.CloseTable();
}

TEST_F(Sharp770Tables, ANewPresetTableHoldsTheBlankRecord)
{
    tEcrPrgSharp750& prg = program("tEcrPrgSharp770Preset");
    db::Table& table = prg.OpenTable();
    // Opening a new table already supplies its row, and the failing next() at the end shows that
    // there is exactly one.
    ASSERT_TRUE(table.first());
    // The inverted switches read True from a blank record.
    for (const char* field : {"Open GLU Display", "No Sale In REG", "Void Mode In REG", "Time Print",
                              "Print GLU On Roll", "Share Print Int Dept", "Zero Skip Daily"})
        EXPECT_TRUE(table.value(s(field)).toBool()) << field;
    for (const char* field : {"Server PopUp", "TLog Full", "Journal Select", "Reorder KP"})
        EXPECT_FALSE(table.value(s(field)).toBool()) << field;
    EXPECT_EQ(table.value(s("Till Timer")).toLongLong(), 0);
    EXPECT_FALSE(table.next());
    prg.CloseTable();
}

TEST_F(Sharp770Tables, ZCountersArePlacedByPosition)
{
    tEcrPrgSharp750& prg = program("tEcrPrgSharp770ZCounts");
    db::Table& fresh = prg.OpenTable();
    ASSERT_TRUE(fresh.first());
    // The blank counters are null and not zero, unlike the till timer of a new preset table.
    EXPECT_TRUE(fresh.value(s("Daily")).isNull()) << "a new table's row is blank";
    EXPECT_FALSE(fresh.next());
    prg.CloseTable();

    QByteArray received;
    // Thirteen counters of four digits, 0101 to 0113, fill the 52 characters. All values differ,
    // so two swapped counters cannot go unnoticed.
    for (int i = 0; i < 13; ++i)
        received += QByteArray::number(101 + i).rightJustified(4, '0');
    db::Table& table = receive(prg, received);
    // Names in the order of the record, which is not a sorted or grouped order: Daily is the
    // eleventh counter and must read 111.
    const char* order[] = {"Transaction Z1", "Cons Trans Z1", "Server", "Manager",
                           "Hourly",         "PLU",           "GLU",    "Drive Thru",
                           "Transaction Z2", "Cons Trans Z2", "Daily",  "Department Z1",
                           "Department Z2"};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(table.value(s(order[i])).toInt(), 101 + i) << order[i];
    EXPECT_EQ(send(prg, table, true), received);
    prg.CloseTable();
}

TEST_F(Sharp770Tables, LinkPluAndKeySizeRecords)
{
    tEcrPrgSharp750& link = program("tEcrPrgSharp770LnkPLUTbl");
    // Two digits for the table number, then five PLUs of six digits each. PLU 2 starts at 8 with
    // 123456 and PLU 5 at 26 with 000042, while PLU 3 is all zeros and must still be sent in its
    // place.
    const QByteArray linked = "07000001123456000000999999000042";
    db::Table& links = receive(link, linked);
    EXPECT_EQ(links.value(s("Link Tbl Num")).toInt(), 7);
    EXPECT_EQ(links.value(s("Linked PLU 2")).toInt(), 123456);
    EXPECT_EQ(links.value(s("Linked PLU 5")).toInt(), 42);
    EXPECT_EQ(send(link, links, true), linked);
    // At most 30 records a block.
    EXPECT_THROW((void)link.RecsInThisBlock(13 + 31 * 32, 32, link.GetMaxRecsInBlk()), ERecMismatch);
    // 13 characters of the length are not records: (973 - 13) / 32 = 30. One record more makes
    // 1005, which also divides evenly but is refused for exceeding the limit.
    EXPECT_EQ(link.RecsInThisBlock(13 + 30 * 32, 32, link.GetMaxRecsInBlk()), 30);
    link.CloseTable();

    tEcrPrgSharp750& keySize = program("tEcrPrgSharp770KeySizeTable");
    // The window size is hexadecimal and not decimal digits: FA is 250. Two digits hold at most
    // 255.
    db::Table& keys = receive(keySize, "01FA");
    EXPECT_TRUE(keys.value(s("Key Size")).toBool());
    EXPECT_EQ(keys.value(s("Window Size")).toInt(), 250);
    EXPECT_EQ(send(keySize, keys, true), QByteArray("01FA"));
    // A window size of 300 is refused, never sent as its low byte "2C".
    keys.edit();
    keys.setValue(s("Window Size"), 300);
    keys.post();
    EXPECT_THROW(send(keySize, keys), EValueOutOfRange);
    keySize.CloseTable();
}
