// The 3300 system parameters, preset and secret codes: each encoding and combined code of the
// records, read into a row and written back byte for byte, and what the fields cannot hold.
#include "models/sharp3300/setting_tables.h"
#include "models/sharp3300/srv_table.h"

#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "core/model/sharp/register_settings.h"
#include "models/common/fractional_quantity.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_data_root.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using namespace settingrecord;

namespace {

// The record's constants, a GLU code and a line code the lists name: what every record of a
// register that was set up holds.
std::map<int, int> withConstants(std::map<int, int> set)
{
    // try_emplace adds a constant only where the case has not set that position itself: GluCode5
    // keeps its 0x50 at 72 and LineCode3 its 0x03 at 86. Keys are character positions, two to a
    // register byte.
    for (const auto& [at, value] : std::map<int, int>{{38, 0x04}, {72, 0x20}, {86, 0x01}, {92, 0x14}, {94, 0x30}, {112, 0x01}})
        set.try_emplace(at, value);
    return set;
}

class Sharp3300Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSharp3300Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp33002A>();
    }
    void TearDown() override
    {
        // The machine is released before the databases its tables live in are closed.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }
    // Returns null, with the failure already recorded, when the class is not found or is of
    // another kind, so each test asserts the result before using it.
    tEcrPrgSharp750* program(const char* className) const
    {
        auto* prg = objectCast<tEcrPrgSharp750>(m_ecr->FindPrgByClass(className));
        EXPECT_NE(prg, nullptr) << className;
        return prg;
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

struct SrvCase
{
    std::string name;
    // Keyed by character position in the record, so the keys are even, and each value is a whole
    // register byte.
    std::map<int, int> bytes;                    // beside the constants
    std::map<QString, QVariant> fields;          // read from it; a null QVariant: left blank
    bool keptOnly = false; // the fields cannot name it: only the kept record gives it back
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// in place of the raw bytes of the struct.
void PrintTo(const SrvCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp3300SrvRecord : public Sharp3300Settings, public ::testing::WithParamInterface<SrvCase>
{
};

// An invalid QVariant stands for a field left blank, which is not the same as a field holding 0 or
// false.
QVariant blank()
{
    return {};
}

std::vector<SrvCase> srvCases()
{
    // Some values are not held as they read. Tax System is stored 5 higher, so 0x07 reads as 2 and
    // 0x03 as -2. A stamp control of 4 is held as 5, while 3 stays 3. The TLog byte is two decimal
    // digits of hundreds, so 0x12 reads as 1200 and not 1800.
    std::vector<SrvCase> cases = {
        {"Flags", {{4, 0x10}, {10, 0x20}, {20, 0x40}}, {{"InLine System", true}, {"Tare Allowed", true}, {"Print Dept And PLU Code", true}}},
        {"InvertedFlags", {{12, 0x44}, {16, 0x02}}, {{"Printing Of Date", false}, {"Printing Of Consec Num", false}, {"Tax Print When GST is VAT", false}, {"Tax Print When Tax Is 0", true}}},
        {"Numbers", {{20, 0x20}, {78, 0x43}, {90, 0x09}}, {{"Entry Makes PLU Stk Neg", 2}, {"Register Is", 3}, {"Broadcast Comm", 1}, {"Polling Cycle", 9}}},
        {"Biased", {{0, 0x07}, {2, 0x83}, {8, 0x82}, {22, 0x30}}, {{"Tax System", 2}, {"Rounding System", 1}, {"Tab Setting", 2}, {"IR Baud Rate", 6}, {"Symbol Of Scale Entry", 1}, {"Multiplication Entry", 1}}},
        {"ReadTaxSystem3", {{0, 0x03}}, {{"Tax System", -2}}},
        {"Stamp4HeldAs5", {{46, 0x05}}, {{"Stamp Logo Msg Control", 4}}},
        {"Stamp3", {{46, 0x03}}, {{"Stamp Logo Msg Control", 3}}},
        {"RecordNumTLog", {{88, 0x12}}, {{"Record Num TLog", 1200}}},
        {"TaxCode12", {{18, 0x0C}}, {{"Tax 1 2 Method", 0}, {"Tax 3 Method", blank()}, {"Tax 4 Method", 1}}, true},
        {"LineCode3", {{86, 0x03}}, {{"SRN Trans Speed", blank()}, {"SRN Carrier Off Wait", blank()}}, true},
    };
    // Every tax method code: (T12, T3, T4).
    const int tax[10][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 2, 0}, {0, 1, 1}, {1, 2, 1}, {0, 0, 1}, {1, 0, 1}, {0, 3, 1}, {1, 3, 1}};
    // The code is the row index into `tax`. The last condition is true for 3 and 5 only. Code 3,
    // for example, reads as (1, 2, 0), which does not lead back to 3, so the test does not ask for
    // it from the fields alone. Codes 2 and 4 do come back from their rows.
    for (int code = 0; code < 10; ++code) {
        // Codes 2 to 5 fold T12 (and 3, 5 a T3 of 3) together: the row names one of them.
        cases.push_back({"TaxCode" + std::to_string(code), {{18, code}},
                         {{"Tax 1 2 Method", tax[code][0]}, {"Tax 3 Method", tax[code][1]}, {"Tax 4 Method", tax[code][2]}},
                         code >= 2 && code <= 5 && (code % 2) == 1});
    }
    // Every GLU/PBLU code: (system, compulsory).
    const std::pair<int, bool> glu[4] = {{0, false}, {0, true}, {1, false}, {1, true}};
    // The code sits in the upper digit of the byte, so code 5 is written as 0x50. The codes start
    // at 2, hence the index code - 2: code 2 is system 0 without compulsory entry, code 5 is
    // system 1 with it.
    for (int code = 2; code <= 5; ++code)
        cases.push_back({"GluCode" + std::to_string(code), {{72, code << 4}},
                         {{"GLU PBLU System", glu[code - 2].first}, {"GLU PBLU Code Entry Compu", glu[code - 2].second}}});
    // Every line code: (speed, wait).
    const int line[8][3] = {{0, 0, 3}, {1, 0, 0}, {2, 0, 1}, {4, 0, 2}, {8, 1, 3}, {9, 1, 0}, {16, 1, 1}, {18, 1, 2}};
    // The codes have gaps, so each row states its own code. 3 is one of the codes missing from the
    // list, and the LineCode3 case above shows that both fields then stay blank.
    for (const auto& [code, speed, wait] : line)
        cases.push_back({"LineCode" + std::to_string(code), {{86, code}}, {{"SRN Trans Speed", speed}, {"SRN Carrier Off Wait", wait}}});
    return cases;
}

} // namespace

TEST_P(Sharp3300SrvRecord, ReadsTheRowAndWritesTheSameRecord)
{
    const SrvCase& c = GetParam();
    tEcrPrgSharp750* prg = program("tEcrPrgSharp3300Srv");
    ASSERT_NE(prg, nullptr);
    // 62 register bytes make the 124 characters of a whole record. The expected output is this
    // same text, so bytes that no checked field covers have to survive as well.
    const QByteArray input = record(62, withConstants(c.bytes));
    db::Table& table = receive(*prg, input);
    for (const auto& [field, value] : c.fields) {
        if (value.isNull()) {
            EXPECT_TRUE(table.value(field).isNull()) << field.toStdString();
        } else {
            // Values are compared as text, so the integer type a column gives back does not
            // matter, and flags compare as "true" and "false".
            EXPECT_EQ(table.value(field).toString(), value.toString()) << field.toStdString();
        }
    }
    EXPECT_EQ(send(*prg, table), input) << "from the record the row keeps";
    if (!c.keptOnly) {
        // This call clears the kept record in the row for good, so it has to come after the send
        // that relies on it.
        EXPECT_EQ(send(*prg, table, true), input) << "from the fields alone";
    }
    prg->CloseTable();
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Encodings, Sharp3300SrvRecord, ::testing::ValuesIn(srvCases()),
                         [](const ::testing::TestParamInfo<SrvCase>& info) { return info.param.name; });

TEST_F(Sharp3300Settings, SrvWritesWhatTheRowSays)
{
    tEcrPrgSharp750* prg = program("tEcrPrgSharp3300Srv");
    ASSERT_NE(prg, nullptr);
    // The row keeps the received record, and the edits below change only its fields. Each expected
    // byte therefore also shows that a changed field wins over what the kept record says.
    db::Table& table = receive(*prg, record(62, withConstants({})));
    struct Edit
    {
        std::map<QString, QVariant> values;
        int at;
        QByteArray written;
    };
    // TLog records are rounded to whole hundreds, a half going to the even one: 150 is 1.5 and
    // gives 02, 250 is 2.5 and gives 02 too. 9949 rounds down to 99, the highest value that fits.
    // The tax edits name all three methods together because they share one code.
    const Edit edits[] = {
        {{{"Record Num TLog", 150}}, 88, "02"},
        {{{"Record Num TLog", 250}}, 88, "02"},
        {{{"Record Num TLog", 1234}}, 88, "12"},
        {{{"Record Num TLog", 9949}}, 88, "99"},
        {{{"Tax 4 Method", 0}, {"Tax 3 Method", 3}, {"Tax 1 2 Method", 0}}, 18, "03"},
        {{{"Tax 4 Method", 0}, {"Tax 3 Method", 1}, {"Tax 1 2 Method", 1}}, 18, "02"},
        {{{"Tax System", 1}}, 0, "06"},
        {{{"IR Baud Rate", 6}}, 8, "80"},
        {{{"Stamp Logo Msg Control", 4}}, 46, "05"},
        {{{"Multiplication Entry", 1}}, 22, "30"},
    };
    // The edits build up on the same row. Only the two characters at `at` are compared, so what
    // earlier edits left elsewhere in the record does not matter.
    for (const Edit& edit : edits) {
        table.edit();
        for (const auto& [field, value] : edit.values)
            table.setValue(field, value);
        table.post();
        EXPECT_EQ(send(*prg, table).mid(edit.at, 2), edit.written) << edit.values.begin()->first.toStdString();
    }
    // Decision: more TLog records than two digits of hundreds hold are refused, never wrapped.
    for (const qint64 records : {9950, 9999, -100}) {
        // 9950 is 99.5 hundreds and rounds to 100, which needs a third digit, so the limit lies
        // just above 9949. -100 is refused for its sign. The row itself is posted each time; only
        // sending it fails.
        table.edit();
        table.setValue(QStringLiteral("Record Num TLog"), records);
        table.post();
        EXPECT_THROW(send(*prg, table), std::exception) << records;
    }
    prg->CloseTable();
}

TEST_F(Sharp3300Settings, SrvTableStatesItsConstantsAndStartsFromABlankRecord)
{
    tEcrPrgSharp750* prg = program("tEcrPrgSharp3300Srv");
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->GetPrgCode(), 193);
    EXPECT_EQ(prg->GetPrgName(), QStringLiteral("Srv Parameters"));
    // In characters, twice the 62 bytes of the record.
    EXPECT_EQ(prg->GetPrgRecSize(), 124);
    EXPECT_EQ(prg->GetFormClass(), QStringLiteral("TFrmEcrPrgSharp3300Srv"));
    EXPECT_EQ(prg->RecordFields().tableDef().fields.size(), 153u + 1u); // and the kept record
    EXPECT_EQ(tEcrPrgSharp3300Srv::FormEntries().size(), 153u);

    db::Table& table = prg->OpenTable();
    // Nothing was received in this test, so the one row found here was supplied by the table
    // itself when it was opened.
    ASSERT_EQ(table.recordCount(), 1);
    table.first();
    // This flag is stored inverted: a clear bit means the date is printed, so a record without
    // that bit starts with it on. InLine System, checked below, is stored directly and starts off.
    EXPECT_TRUE(table.value(QStringLiteral("Printing Of Date")).toBool());
    // System 1 with compulsory entry is GLU code 5 in the list of cases, so the starting row does
    // not use the code 2 that withConstants() puts into received records.
    EXPECT_EQ(table.value(QStringLiteral("GLU PBLU System")).toInt(), 1);
    EXPECT_TRUE(table.value(QStringLiteral("GLU PBLU Code Entry Compu")).toBool());
    EXPECT_EQ(table.value(QStringLiteral("SRN Carrier Off Wait")).toInt(), 3);
    EXPECT_FALSE(table.value(QStringLiteral("InLine System")).toBool());
    prg->CloseTable();
}

// The register's flag, as its system parameters give it, decides; the user's table does not.
TEST_F(Sharp3300Settings, FractionalQuantityIsTheRegistersFlag)
{
    tEcrPrgSharp750* prg = program("tEcrPrgSharp3300Srv");
    ASSERT_NE(prg, nullptr);
    db::Table& table = receive(*prg, record(62, withConstants({{22, 0x01}})));
    // The flag is taken from the table while it is still open. The check that follows runs after
    // it is closed and so rests on what was learned.
    RegisterSettings::Learn(m_ecr.get(), RegisterSettings::InTable(table));
    prg->CloseTable();
    EXPECT_TRUE(sharp::FractionalQuantity(m_ecr.get()));
    // Blank is not set on the later models.
    RegisterSettings::Learn(m_ecr.get(), {QVariant()});
    // The second Learn replaces the first, so the flag that was set above no longer counts.
    EXPECT_FALSE(sharp::FractionalQuantity(m_ecr.get()));
}

TEST_F(Sharp3300Settings, PresetSendsTheStartHourOnlyAndRefusesATooLongTimer)
{
    tEcrPrgSharp750* prg = program("tEcrPrgSharp3300Preset");
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->GetPrgCode(), 209);
    EXPECT_EQ(prg->GetPrgRecSize(), 28);
    EXPECT_EQ(prg->RecordFields().tableDef().fields.size(), 47u + 1u);

    // 8 bytes give 16 characters, and the timer, secret code, memory type and start time add 4 + 2
    // + 2 + 4, which makes the record size of 28. These last numbers are plain decimal digits:
    // "0130" reads as 130.
    const QByteArray input = record(8, {{0, 0x21}, {2, 0x80}, {4, 0x0F}, {6, 0xF0}, {10, 0x45}, {14, 0x3F}}) + "0130" "42" "01" "1400";
    db::Table& table = receive(*prg, input);
    EXPECT_FALSE(table.value(QStringLiteral("Disc Entry In REG")).toBool());
    EXPECT_TRUE(table.value(QStringLiteral("No Sale In REG")).toBool());
    EXPECT_FALSE(table.value(QStringLiteral("Indirect Void At GLU")).toBool());
    EXPECT_FALSE(table.value(QStringLiteral("Void Mode In REG")).toBool());
    EXPECT_TRUE(table.value(QStringLiteral("Shift Key Action")).toBool());
    EXPECT_TRUE(table.value(QStringLiteral("Cover Count Entry")).toBool());
    EXPECT_TRUE(table.value(QStringLiteral("Print At Time In Out")).toBool());
    EXPECT_FALSE(table.value(QStringLiteral("Zero Skip Daily")).toBool());
    EXPECT_EQ(table.value(QStringLiteral("Till Timer")).toInt(), 130);
    EXPECT_EQ(table.value(QStringLiteral("Save Secret Code")).toInt(), 42);
    EXPECT_EQ(table.value(QStringLiteral("Hourly Rept Memory Type")).toInt(), 1);
    EXPECT_EQ(table.value(QStringLiteral("Hourly Report Start Time")).toInt(), 1400);
    EXPECT_EQ(send(*prg, table), input);
    // The flags, timer and start time have to rebuild the whole record without the kept one, so
    // this comes after the plain send.
    EXPECT_EQ(send(*prg, table, true), input);

    table.edit();
    table.setValue(QStringLiteral("Hourly Report Start Time"), 1230);
    table.post();
    // The start time is the last four characters. Its minutes are dropped, so 1230 goes out as
    // 1200, while the row still holds 1230.
    EXPECT_EQ(send(*prg, table).mid(24), "1200");
    table.edit();
    // The timer has four digits in the record, so a fifth one has to be refused and not cut off.
    table.setValue(QStringLiteral("Till Timer"), 12345);
    table.post();
    EXPECT_THROW(send(*prg, table), std::exception);
    prg->CloseTable();
}

TEST_F(Sharp3300Settings, SecretCodesAreNumberedOnAcrossBlocksAndBoundedByTheJobAreas)
{
    // Cast further to the concrete class, because the job area names are asked of it directly.
    auto* prg = objectCast<tEcrPrgSharp3300SecretCode>(program("tEcrPrgSharp3300SecretCode"));
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->GetPrgCode(), 236);
    EXPECT_EQ(prg->GetPrgRjeCode(), QByteArrayLiteral("4226"));
    EXPECT_EQ(prg->GetJobAreaItem(82), QStringLiteral("Initial D/L PGM Preset - Inline Ope"));
    EXPECT_EQ(prg->GetJobAreaItem(95), QStringLiteral("Maint D/L Transaction Preset"));
    // Job areas end at 95, which is also the largest number of records the table can take.
    EXPECT_THROW(prg->GetJobAreaItem(96), EValueOutOfRange);

    db::Table& table = emptied(*prg);
    QByteArray block(tEcrFnct::kBlockBufferSize, '0');
    // Plays one received record: the block number is set first because the decoder takes it into
    // account, then the four digits go to character 10, where the records of a block begin. The
    // same buffer serves for each call.
    const auto decode = [&](int blockNumber, const QByteArray& code) {
        prg->SetBlkNum(blockNumber);
        block.replace(10, 4, code);
        table.append();
        int pos = 10;
        prg->BufToRec(table, block, pos, 0);
        table.post();
    };
    // The first record of a second block is the job after the last of the first block.
    decode(2, "0007");
    // Block 2 brings two records, so the one from block 3 must become number 3. A count that began
    // again with each block would make it 1.
    decode(2, "1234");
    decode(3, "0042");
    ASSERT_EQ(table.recordCount(), 3);
    ASSERT_TRUE(table.findKey({3}));
    EXPECT_EQ(table.value(QStringLiteral("Job Area")).toString(), QStringLiteral("Z1 PLU By Dept"));
    EXPECT_EQ(table.value(QStringLiteral("Code")).toInt(), 42);
    // One digit goes with three leading zeros; a code above four digits is refused.
    table.edit();
    table.setValue(QStringLiteral("Code"), 7);
    table.post();
    QByteArray sent(tEcrFnct::kBlockBufferSize, '0');
    // Records are written from character 8 of a block to be sent, but read from character 10 of a
    // received one.
    int pos = 8;
    prg->BufFromRec(sent, table, pos, 0);
    EXPECT_EQ(sent.mid(8, 4), "0007");
    table.edit();
    table.setValue(QStringLiteral("Code"), 10000);
    table.post();
    // The position is set back to the start of the record, as the encoding before may have moved
    // it on.
    pos = 8;
    EXPECT_THROW(prg->BufFromRec(sent, table, pos, 0), std::exception);

    // Three records are there already, so 4 to 95 fills every job area and the next record has
    // none.
    for (int n = 4; n <= 95; ++n)
        decode(3, "0000");
    // Done by hand and not through decode(), because decode() would go on to post the row. The
    // decoder is expected to throw while the row is still being added, and cancel() then drops it
    // so that the table can be closed.
    table.append();
    pos = 10;
    EXPECT_THROW(prg->BufToRec(table, block, pos, 0), EValueOutOfRange) << "a 96th record";
    table.cancel();
    prg->CloseTable();
}

// The register gives a code its job area by its record's place: codes numbered with a gap would
// each go to the job area before their own, so such a table is not sent.
TEST_F(Sharp3300Settings, SecretCodesGoOnlyNumberedOneToNWithoutAGap)
{
    tEcrPrgSharp750* prg = program("tEcrPrgSharp3300SecretCode");
    ASSERT_NE(prg, nullptr);
    const QString workFile = QDir(m_root.path()).filePath(QStringLiteral("SEND.ECR"));
    for (const auto& [numbers, sent] :
         {std::pair{std::vector<int>{1, 2, 4}, false}, {std::vector<int>{1, 2, 3}, true}}) {
        // The table is emptied for each round, so the second starts without the rows that were
        // refused in the first.
        db::Table& table = emptied(*prg);
        for (int number : numbers) {
            table.append();
            table.setValue(QStringLiteral("Number"), number);
            table.setValue(QStringLiteral("Code"), number);
            table.post();
        }
        // All rows are posted and the table is closed before the sending side reads it.
        prg->CloseTable();
        const TransferResult result = prg->FileFromTbl(workFile, true);
        // A refusal is reported in the result with its reason and is not thrown, unlike a single
        // code that is too large.
        EXPECT_EQ(result.ok, sent) << result.error.toStdString();
        if (!sent) {
            // Row 3 should carry number 3 but has 4. Sent as it is, its code would be taken for
            // job area 3, so the message names both the row and the number found.
            EXPECT_TRUE(result.error.contains(QStringLiteral("row 3 is numbered 4")))
                << result.error.toStdString();
        }
    }
}
