// The 600's system parameters of both ROMs: each encoding and combined code read into a row and
// written back byte for byte, what the fields refuse, the shared bits of the RAV3B, the new
// table, the PC's own columns over a receive and the "Fractional Quantity" rule.
#include "models/sharp600/srv_table.h"

#include "core/model/sharp/register_settings.h"
#include "core/model/tecr_fnct.h"
#include "core/model/work_file.h"
#include "models/common/fractional_quantity.h"
#include "models/sharp600/tecr_sharp600.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace settingrecord;
using testsupport::s;

namespace {

// Both ROMs use the same program code, 193, so the class name is what tells their tables apart.
constexpr const char* kSrv1F = "tEcrPrgSharp600Srv";
constexpr const char* kSrv3B = "tEcrPrgSharp600Srv3B";

// The record's constants and a GLU code: what every record of a register that was set up holds.
std::map<int, int> withConstants600(std::map<int, int> set)
{
    // try_emplace leaves a byte the case has set itself: {72, 0x50} stays 0x50 and doesn't fall
    // back to the constant 0x20. A case can therefore override a constant by naming its offset.
    for (const auto& [at, value] :
         std::map<int, int>{{38, 0x04}, {72, 0x20}, {76, 0x20}, {92, 0x14}, {94, 0x30}, {96, 0x02}, {112, 0x01}})
        set.try_emplace(at, value);
    return set;
}

// A 600 of either ROM in a temporary data root.
class Sharp600Srv : public Sharp600Machine
{
protected:
    // Replaces the machine, so call it before program(): a program looked up earlier belongs to
    // the previous model. There is no way back to the 1F, which is why the tests that loop over
    // both ROMs take the 1F first.
    void useRom3B() { m_ecr = tEcr::CreateModel<tEcrSharp600_3B>(); }
    // An unknown class, or one that isn't a tEcrPrgSharp750, gives null and a recorded failure but
    // doesn't stop the test; the tests assert the pointer before they use it.
    tEcrPrgSharp750* program(const char* className) const
    {
        auto* prg = objectCast<tEcrPrgSharp750>(m_ecr->FindPrgByClass(className));
        EXPECT_NE(prg, nullptr) << className;
        return prg;
    }
    // Receives `record` through the work file, as a save from the register does.
    void receiveFile(const char* className, const QByteArray& record)
    {
        sim::Sharp600Tables tables;
        tEcrPrg* prg = program(className);
        tables.setRecords(prg->GetPrgCode(), {record});
        const QString path = QDir(m_root.path()).filePath(s("SRV.ECR"));
        workfile::write(path, storedBlocks(tables.tableBlocks(prg->GetPrgCode())));
        const TransferResult result = prg->FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
};

// One record and the row it must become. Bytes that aren't named are zero unless
// withConstants600() supplies them.
struct SrvCase
{
    std::string name;
    const char* program;
    // Keyed by character offset, not byte index. The 62 bytes are written as 124 hex characters,
    // so the offsets are even: {88, 0x42} puts "42" at characters 88 and 89.
    std::map<int, int> bytes;           // beside the constants
    std::map<QString, QVariant> fields; // read from it; a null QVariant: left blank
    bool keptOnly = false;              // the fields cannot name it: only the kept record gives it back
};

void PrintTo(const SrvCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp600SrvRecord : public Sharp600Srv, public ::testing::WithParamInterface<SrvCase>
{
};

// Builds the cases in two parts: hand-written ones for flags, groups and offsets, then loops that
// go through the codes in which several fields share one digit. The case names become test names,
// so they must be unique and hold only letters, digits and underscores.
std::vector<SrvCase> srvCases()
{
    const QVariant blank;
    // In "Offsets" the stored number isn't the field's value. Tax System is the byte less 5: 0x07
    // reads as 2, and 0x03 in "ReadTaxSystem3" as -2, a value that must still go back as 0x03. The
    // high digit at 8 is the IR baud rate plus 2, so 0x82 reads as 6.
    std::vector<SrvCase> cases = {
        {"Flags", kSrv1F, {{4, 0x10}, {10, 0x20}, {14, 0x01}, {20, 0x44}, {22, 0x40}, {84, 0x01}},
         {{"InLine System", true}, {"Tare Allowed", true}, {"Gas Function", true}, {"Print Dept And PLU Code", true},
          {"Bottle Return", true}, {"Split Pricing", true}, {"$ Coins", true}}},
        {"InvertedFlags", kSrv1F, {{22, 0x04}, {24, 0x03}, {78, 0x40}, {82, 0x10}, {108, 0x01}},
         {{"Price look up", false}, {"UPC Journal", false}, {"UPC Receipt", false}, {"Automatic Download", false},
          {"Bill Printing", false}, {"Header Print on Reorder", false}, {"Print SLIP Logo", false}}},
        {"Groups", kSrv1F, {{10, 0x03}, {12, 0x23}, {14, 0x12}, {22, 0x30}, {48, 0x10}, {54, 0x40}},
         {{"Food Stamp", 3}, {"Fractional Qty Gas", 2}, {"Decimal Pos Gas", 3}, {"Fractional Qty Gas Disc", 1},
          {"Tab Gas Price", 1}, {"Multiplication Entry", 3}, {"Total Vp Amount", 1}, {"Action when locked", 1}}},
        {"Offsets", kSrv1F, {{0, 0x07}, {2, 0x83}, {6, 0x50}, {8, 0x82}},
         {{"Tax System", 2}, {"Rounding System", 1}, {"Tab Setting", 3}, {"LCD Format", 1}, {"IR Baud Rate", 6},
          {"Symbol Of Scale Entry", 1}}},
        {"ReadTaxSystem3", kSrv1F, {{0, 0x03}}, {{"Tax System", -2}}},
        {"Stamp4HeldAs5", kSrv1F, {{46, 0x05}}, {{"Stamp Logo Msg Control", 4}}},
        {"RecordNumTLogDigits", kSrv1F, {{88, 0x42}}, {{"Record Num TLog", 42}}},
        {"TransWithOpenGluAlwaysSet", kSrv1F, {{112, 0x11}}, {{"Trans With Open GLU", true}, {"KP PRint Format Final", 1}}},
        {"ServerOnOffOfCatTerm", kSrv1F, {{100, 0x01}}, {{"Server On Off Of CAT Term", true}}},
        {"TaxCode12", kSrv1F, {{18, 0x0C}}, {{"Tax 1 2 Method", 0}, {"Tax 3 Method", blank}, {"Tax 4 Method", 1}}, true},
        {"NothingAt86", kSrv1F, {{86, 0x10}, {122, 0x06}}, {{"SRN Carrier Off Wait", blank}}, true},
        // The RAV3B's own bits and its names.
        {"GiftOptions3B", kSrv3B, {{4, 0x16}}, {{"InLineSystem", true}, {"GiftReloadCmnd", 1}, {"RefNumAPCodeEntry", 1}}},
        {"DisplayWithGiftCardCommand3B", kSrv3B, {{6, 0x30}}, {{"LCDFormat", 3}, {"GiftCardCommand", 1}}},
        {"DisplayAlone3B", kSrv3B, {{6, 0x20}}, {{"LCDFormat", 2}, {"GiftCardCommand", 0}}},
        {"ScaleSymbolWithGiftCard3B", kSrv3B, {{8, 0x53}}, {{"IRBaudRate", 3}, {"ScaleEntrySymbol", 1}, {"PrintGiftCard", true}}},
        {"GiftCardAlone3B", kSrv3B, {{8, 0x01}}, {{"ScaleEntrySymbol", 0}, {"PrintGiftCard", true}}},
        {"Renamed3B", kSrv3B, {{0, 0x06}, {22, 0x01}, {46, 0x05}, {88, 0x07}},
         {{"TaxSystem", 1}, {"Fractional Quantity", true}, {"StampLogoMsgControl", 4}, {"RecordNumTLog", 7}}},
        {"Bit0At100Kept3B", kSrv3B, {{100, 0x05}}, {{"ProgramReset", true}}, true},
        {"TaxCode12For3B", kSrv3B, {{18, 0x0C}}, {{"Tax1_2Method", 0}, {"Tax3Method", blank}, {"Tax4Method", 1}}, true},
    };
    // Every tax method code: (T12, T3, T4); codes 3 and 5 fold a T3 of 3 into 2.
    const int tax[10][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 2, 0}, {0, 1, 1}, {1, 2, 1}, {0, 0, 1}, {1, 0, 1}, {0, 3, 1}, {1, 3, 1}};
    // Each row of `tax` is indexed by its code. Codes 3 and 5 read a Tax 3 Method of 2, for
    // example 3 becomes (1, 2, 0), and the last expression picks out just these two as recoverable
    // only from the kept record. Codes 8 and 9 keep their 3 and are also sent from the fields
    // alone.
    for (int code = 0; code < 10; ++code)
        cases.push_back({"TaxCode" + std::to_string(code), kSrv1F, {{18, code}},
                         {{"Tax 1 2 Method", tax[code][0]}, {"Tax 3 Method", tax[code][1]}, {"Tax 4 Method", tax[code][2]}},
                         code >= 2 && code <= 5 && (code % 2) == 1});
    // Every GLU/PBLU code: (system, compulsory).
    const std::pair<int, bool> glu[4] = {{0, false}, {0, true}, {1, false}, {1, true}};
    // The code sits in the high digit, hence the shift by 4: code 5 is the byte 0x50. Less 2, its
    // upper bit is the system and its lower bit the compulsory entry, so 5 gives 3, system 1 and
    // compulsory. The array is indexed by code - 2 for the same reason.
    for (int code = 2; code <= 5; ++code) {
        cases.push_back({"GluCode" + std::to_string(code), kSrv1F, {{72, code << 4}},
                         {{"GLU PBLU System", glu[code - 2].first}, {"GLU PBLU Code Entry Compu", glu[code - 2].second}}});
        // The same codes are run on the 3B, where the bits are the same but the columns have other
        // names.
        cases.push_back({"GluCode" + std::to_string(code) + "For3B", kSrv3B, {{72, code << 4}},
                         {{"GLU_PBLUSystem", glu[code - 2].first}, {"GLU_PBLUCodeEntryCompu", glu[code - 2].second}}});
    }
    // Every tax presentation code: (method, status); the others name no status.
    const std::pair<int, int> presenting[5] = {{0, 0}, {0, 1}, {1, 0}, {0, 0}, {1, 1}};
    // Entry 3 of `presenting` only keeps the index equal to the code; this loop skips it. Both
    // fields at 1 are code 4, not 3, so the pair can't be read as two separate bits.
    for (int code : {0, 1, 2, 4})
        cases.push_back({"PresentationCode" + std::to_string(code), kSrv1F, {{114, code}},
                         {{"Method Of Presenting Tax", presenting[code].first}, {"Tax Status of PLU/UPC", presenting[code].second}}});
    // Both codes still name a method, 0 for 3 and 1 for 8, but leave the status blank. The fields
    // alone can't tell them from other codes, so only the kept record is checked.
    for (int code : {3, 8})
        cases.push_back({"PresentationCode" + std::to_string(code), kSrv1F, {{114, code}},
                         {{"Method Of Presenting Tax", code == 3 ? 0 : 1}, {"Tax Status of PLU/UPC", blank}}, true});
    // Two settings share this byte: the low digit 4 gives method 1 and status 1, and the high
    // digit 1 sets WhenClosedFileFull.
    cases.push_back({"PresentationCode4For3B", kSrv3B, {{114, 0x14}},
                     {{"MethodOfPresentingTax", 1}, {"TaxStatusOfPLU_UPC", 1}, {"WhenClosedFileFull", 1}}});
    return cases;
}

} // namespace

// A full round trip: decode the record, compare the named fields, then encode the row twice. The
// first send may lean on the record kept in the row, which would hide a field that is read but
// never written; the second has only the fields to work from and exposes it.
TEST_P(Sharp600SrvRecord, ReadsTheRowAndWritesTheSameRecord)
{
    const SrvCase& c = GetParam();
    // The ROM follows from the program's name and must be switched before program() looks the
    // class up.
    if (c.program == std::string(kSrv3B))
        useRom3B();
    tEcrPrgSharp750* prg = program(c.program);
    ASSERT_NE(prg, nullptr);
    const QByteArray input = record(62, withConstants600(c.bytes));
    db::Table& table = receive(*prg, input);
    for (const auto& [field, value] : c.fields) {
        if (value.isNull()) {
            EXPECT_TRUE(table.value(field).isNull()) << field.toStdString();
        } else {
            // Compared as text, where a bool is "true" and an int is "1". A case must therefore
            // state its value in the type the column returns, or it fails although the meaning is
            // the same.
            EXPECT_EQ(table.value(field).toString(), value.toString()) << field.toStdString();
        }
    }
    EXPECT_EQ(send(*prg, table), input) << "from the record the row keeps";
    if (!c.keptOnly) {
        // The third argument leaves the kept record out. Cases marked keptOnly skip this because
        // their fields are blank or ambiguous.
        EXPECT_EQ(send(*prg, table, true), input) << "from the fields alone";
    }
    prg->CloseTable();
}

INSTANTIATE_TEST_SUITE_P(Encodings, Sharp600SrvRecord, ::testing::ValuesIn(srvCases()),
                         [](const ::testing::TestParamInfo<SrvCase>& info) { return info.param.name; });

namespace {

// One change to a row that was received with nothing but the constants, and the two characters it
// must produce.
struct SrvEdit
{
    std::string name;
    const char* program;
    std::map<QString, QVariant> values;
    // Character offset in the sent record, as in SrvCase; two characters from here are compared
    // with `written`. A refused edit doesn't use it.
    int at;
    QByteArray written; // empty: the send is refused
};

void PrintTo(const SrvEdit& e, std::ostream* os)
{
    *os << e.name;
}

class Sharp600SrvEdit : public Sharp600Srv, public ::testing::WithParamInterface<SrvEdit>
{
};

// Refused values are those that don't fit their digits: a display of 16 needs more than one hex
// digit, and a Record Num TLog of 100 or 123 more than two decimal ones, while 99 is sent as "99".
// On the 3B the low bit of the display digit belongs to the gift card command, which has the last
// word: display 1 with command 0 sends "00", display 0 with command 1 sends "10". A Tax 4 Method
// of 2 is not refused but sent as 0.
const SrvEdit kEdits[] = {
    {"TaxSystem1", kSrv1F, {{"Tax System", 1}}, 0, "06"},
    {"TaxSystem3Refused", kSrv1F, {{"Tax System", 3}}, 0, ""},
    {"RoundingSystem9Refused", kSrv1F, {{"Rounding System", 9}}, 2, ""},
    {"IrBaudRate1", kSrv1F, {{"IR Baud Rate", 1}}, 8, "30"},
    {"CheckOutDisplay", kSrv1F, {{"LCD Format", 1}}, 6, "50"},
    {"Stamp4", kSrv1F, {{"Stamp Logo Msg Control", 4}}, 46, "05"},
    {"Tax3Method3WithoutTax4", kSrv1F, {{"Tax 4 Method", 0}, {"Tax 3 Method", 3}, {"Tax 1 2 Method", 0}}, 18, "03"},
    {"Tax4Method2WritesNothing", kSrv1F, {{"Tax 4 Method", 2}, {"Tax 3 Method", 0}, {"Tax 1 2 Method", 0}}, 18, "00"},
    {"EveryTaxPresented", kSrv1F, {{"Method Of Presenting Tax", 1}, {"Tax Status of PLU/UPC", 1}}, 114, "04"},
    {"TransWithOpenGluOff", kSrv1F, {{"Trans With Open GLU", false}}, 112, "01"},
    {"RecordNumTLog99", kSrv1F, {{"Record Num TLog", 99}}, 88, "99"},
    {"RecordNumTLog123Refused", kSrv1F, {{"Record Num TLog", 123}}, 88, ""},
    {"DisplayOneWithoutCommand3B", kSrv3B, {{"LCDFormat", 1}, {"GiftCardCommand", 0}}, 6, "00"},
    {"CommandWithoutDisplay3B", kSrv3B, {{"LCDFormat", 0}, {"GiftCardCommand", 1}}, 6, "10"},
    {"Display16Refused3B", kSrv3B, {{"LCDFormat", 16}}, 6, ""},
    {"GiftCardCommand2Refused3B", kSrv3B, {{"GiftCardCommand", 2}}, 6, ""},
    {"ScaleSymbolKgWithGiftCard3B", kSrv3B, {{"ScaleEntrySymbol", 1}, {"PrintGiftCard", true}}, 8, "03"},
    {"ScaleSymbol2Refused3B", kSrv3B, {{"ScaleEntrySymbol", 2}}, 8, ""},
    {"GiftOptionsBesideInLine3B", kSrv3B, {{"GiftReloadCmnd", 1}, {"RefNumAPCodeEntry", 1}, {"InLineSystem", false}}, 4, "06"},
    {"RecordNumTLog100Refused3B", kSrv3B, {{"RecordNumTLog", 100}}, 88, ""},
};

} // namespace

// The row is received first, so the send starts from a kept record and the edited fields must win
// over it. TaxSystem1, for example, finds "00" at offset 0 and has to replace it with "06".
TEST_P(Sharp600SrvEdit, WritesWhatTheRowSaysOrRefusesWhatItsBitsCannotHold)
{
    const SrvEdit& e = GetParam();
    if (e.program == std::string(kSrv3B))
        useRom3B();
    tEcrPrgSharp750* prg = program(e.program);
    ASSERT_NE(prg, nullptr);
    // With no bytes of its own, the record holds just the constants, so whatever else appears at
    // the checked offset comes from the edit.
    db::Table& table = receive(*prg, record(62, withConstants600({})));
    table.edit();
    for (const auto& [field, value] : e.values)
        table.setValue(field, value);
    table.post();
    // An empty `written` stands for a refusal, which the encoder reports by throwing; no partial
    // record comes back.
    if (e.written.isEmpty())
        EXPECT_THROW(send(*prg, table), std::exception);
    else
        EXPECT_EQ(send(*prg, table).mid(e.at, 2), e.written);
    prg->CloseTable();
}

INSTANTIATE_TEST_SUITE_P(Edits, Sharp600SrvEdit, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<SrvEdit>& info) { return info.param.name; });

// Pins the table layouts. A changed count or position here means that columns were added, lost or
// moved.
TEST_F(Sharp600Srv, BothTablesStateTheirConstantsFieldsAndForms)
{
    tEcrPrgSharp750* srv = program(kSrv1F);
    ASSERT_NE(srv, nullptr);
    EXPECT_EQ(srv->GetPrgCode(), 193);
    EXPECT_EQ(srv->GetPrgName(), s("Srv Parameters"));
    EXPECT_EQ(srv->GetPrgRecSize(), 124);
    EXPECT_EQ(srv->GetFormClass(), s("TFrmEcrPrgSharp600Srv"));
    EXPECT_EQ(srv->RecordFields().tableDef().fields.size(), 172u + 1u); // and the kept record
    EXPECT_TRUE(srv->RecordFields().tableDef().indexes.empty());
    // Every field but the PC's own three and "Server On Off Of CAT Term" has a control.
    EXPECT_EQ(tEcrPrgSharp600Srv::FormEntries().size(), 168u);

    // `srv` belongs to the 1F machine and mustn't be used after this.
    useRom3B();
    tEcrPrgSharp750* srv3B = program(kSrv3B);
    ASSERT_NE(srv3B, nullptr);
    EXPECT_EQ(srv3B->GetPrgCode(), 193);
    EXPECT_EQ(srv3B->GetFormClass(), s("TFrmEcrPrgSharp600Srv3b"));
    const db::TableDef& def = srv3B->RecordFields().tableDef();
    ASSERT_EQ(def.fields.size(), 173u + 1u);
    EXPECT_EQ(def.fields[0].name, s("TaxSystem"));
    // These positions pin the column order of the 3B, where the gift card columns stand among the
    // others instead of at the end.
    EXPECT_EQ(def.fields[4].name, s("GiftReloadCmnd"));
    EXPECT_EQ(def.fields[141].name, s("RecordNumTLog"));
    EXPECT_EQ(def.fields[141].kind, db::FieldKind::Short);
    EXPECT_EQ(def.fields[171].name, s("LCDFormat"));
    EXPECT_EQ(def.fields[172].name, s("ScaleEntrySymbol"));
    EXPECT_EQ(tEcrPrgSharp600Srv3B::Names().size(), 173u);
}

// Checks that the defaults of a fresh row, seen through the fields alone, produce exactly the
// record of an otherwise blank register.
TEST_F(Sharp600Srv, ANewTableHoldsOneRowThatSendsTheBlankRecordWithItsCodesAndConstants)
{
    for (const bool rom3B : {false, true}) {
        if (rom3B)
            useRom3B();
        tEcrPrgSharp750* prg = program(rom3B ? kSrv3B : kSrv1F);
        ASSERT_NE(prg, nullptr);
        db::Table& table = prg->OpenTable();
        ASSERT_EQ(table.recordCount(), 1);
        table.first();
        // Set in a new row, yet it adds nothing to the record expected below.
        EXPECT_TRUE(table.value(s(rom3B ? "PrintingOfDate" : "Printing Of Date")).toBool());
        EXPECT_EQ(table.value(s(rom3B ? "GLU_PBLUSystem" : "GLU PBLU System")).toInt(), 1);
        // Null, not 0: a new table makes no choice for a setting that only the PC holds.
        EXPECT_TRUE(table.value(s(rom3B ? "BroadcastComm" : "Broadcast Comm")).isNull());
        // The GLU code 5 and the constants, nothing else.
        EXPECT_EQ(send(*prg, table, true), record(62, withConstants600({{72, 0x50}}))) << rom3B;
        prg->CloseTable();
    }
}

// A record is written into a block that others share, from `pos` on. The filler 'A' shows both
// mistakes: a character of the record that wasn't cleared before its bits were set, and a write
// outside the record's 124 characters.
TEST_F(Sharp600Srv, EncodingClearsOnlyTheRecordsOwnCharacters)
{
    tEcrPrgSharp750* prg = program(kSrv1F);
    ASSERT_NE(prg, nullptr);
    db::Table& table = receive(*prg, record(62, withConstants600({})));
    QByteArray block(tEcrFnct::kBlockBufferSize, 'A');
    int pos = 8;
    prg->BufFromRec(block, table, pos, 0);
    // `pos` is passed by reference and must end just behind the record, at 132, since the next
    // record would start there.
    EXPECT_EQ(pos, 8 + 124);
    EXPECT_EQ(block.left(8), QByteArray(8, 'A'));
    EXPECT_EQ(block.mid(8, 124), record(62, withConstants600({})));
    EXPECT_EQ(block.mid(132), QByteArray(block.size() - 132, 'A'));
    prg->CloseTable();
}

// The row is filled, closed, replaced through a work file and opened again, so the values checked
// are those stored in the table and not left over from the edit.
TEST_F(Sharp600Srv, AReceiveKeepsTheColumnsOnlyThePcHolds)
{
    for (const bool rom3B : {false, true}) {
        if (rom3B)
            useRom3B();
        const char* cls = rom3B ? kSrv3B : kSrv1F;
        const QString broadcast = s(rom3B ? "BroadcastComm" : "Broadcast Comm");
        tEcrPrgSharp750* prg = program(cls);
        ASSERT_NE(prg, nullptr);
        db::Table& table = prg->OpenTable();
        table.first();
        table.edit();
        table.setValue(broadcast, 1);
        // The 3B run sets and checks only the broadcast column.
        if (!rom3B)
            table.setValue(s("Item Print Disp Recap"), true);
        table.post();
        prg->CloseTable();

        receiveFile(cls, rom3B ? sim::Sharp600Tables::systemParameters600_3B() : sim::Sharp600Tables::systemParameters600());
        db::Table& received = prg->OpenTable();
        // The receive has to replace the row, not add a second one.
        ASSERT_EQ(received.recordCount(), 1);
        received.first();
        EXPECT_EQ(received.value(broadcast).toInt(), 1) << rom3B;
        // Proves that the record arrived; without it a receive that did nothing would pass the
        // broadcast check.
        EXPECT_TRUE(received.value(s(rom3B ? "InLineSystem" : "InLine System")).toBool()) << rom3B;
        if (!rom3B) {
            EXPECT_TRUE(received.value(s("Item Print Disp Recap")).toBool());
        }
        prg->CloseTable();
    }
}

// A setting that was never filled in counts as set: null and true both give true, and only an
// explicit false turns it off. Code that treats null as false would change the quantities of
// machines whose row is blank.
TEST_F(Sharp600Srv, ABlankFractionalQuantityIsSetOnBothRoms)
{
    for (const bool rom3B : {false, true}) {
        if (rom3B)
            useRom3B();
        for (const QVariant& value : {QVariant(), QVariant(true), QVariant(false)}) {
            // Learn() must come before each query, as it replaces the value the previous pass left
            // for this machine.
            RegisterSettings::Learn(m_ecr.get(), {value});
            EXPECT_EQ(sharp::FractionalQuantity(m_ecr.get()), value.isNull() || value.toBool()) << rom3B;
        }
    }
}
