// The 600's auto keys, direct keys, capture presets and PLU menus: each kind of record as the
// register holds it, read back to the same bytes; their forms and listings; and the five tables
// received from the simulated register through whole sessions and sent back byte for byte.
#include "models/sharp600/capture_tables.h"
#include "models/sharp600/key_table_forms.h"
#include "models/sharp600/key_tables.h"

#include "core/model/tecr_fnct.h"
#include "editing/grid_listing.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/report.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"
#include "tests/models/program_listing.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using testsupport::s;

// Zero or a negative n gives an empty array.
QByteArray times(const QByteArray& part, int n)
{
    QByteArray all;
    for (int i = 0; i < n; ++i)
        all += part;
    return all;
}

// `chars` counts hex digits, two to a letter: "NAME" at 26 becomes 4E414D45 and 18 zeros, a field
// of 13 letters. leftJustified only pads, so a longer text would come out longer than its field.
QByteArray text(const char* letters, int chars)
{
    return QByteArray(letters).toHex().toUpper().leftJustified(chars, '0');
}

using Values = std::vector<std::pair<const char*, QVariant>>;

// Runs single records through a program's own conversion, without files or a session. encode()
// goes from field values to record characters; decodeAndEncode() goes from a record to a row and
// back again.
class Sharp600KeyTables : public Sharp600Machine
{
protected:
    // The cast is unchecked, so `cls` must name a program derived from tEcrPrgSharp750; BufFromRec
    // and BufToRec are reached through that type.
    tEcrPrgSharp750& prg(const char* cls) const
    {
        tEcrPrg* found = m_ecr->FindPrgByClass(cls);
        EXPECT_NE(found, nullptr) << cls;
        return *static_cast<tEcrPrgSharp750*>(found);
    }
    // The record of a row holding `values` (every other field blank).
    QByteArray encode(const char* cls, const Values& values)
    {
        tEcrPrgSharp750& program = prg(cls);
        db::Table& table = program.OpenTable();
        // A new table already holds a row, so the table is emptied first; the row appended below
        // is then the only one.
        while (table.first())
            table.deleteRecord();
        table.append();
        for (const auto& [field, value] : values)
            table.setValue(s(field), value);
        table.post();
        // The record is written from character 8 on, after the block's leading characters, and cut
        // out again by the record size. Sizes count hex characters, not bytes: an auto key is 4 +
        // 50 x 4 = 204.
        QByteArray block(tEcrFnct::kBlockBufferSize, '0');
        int pos = 8;
        // A value that does not fit throws EValueOutOfRange here, which skips CloseTable and
        // leaves the table open for the caller to close.
        program.BufFromRec(block, table, pos, 0);
        program.CloseTable();
        return block.mid(8, program.GetPrgRecSize());
    }
    // The row a record reads as, then that row's record again.
    QByteArray decodeAndEncode(const char* cls, const QByteArray& record, Values& read)
    {
        // `read` works both ways: the caller fills in the field names, and the values come back
        // from the posted row.
        tEcrPrgSharp750& program = prg(cls);
        db::Table& table = program.OpenTable();
        while (table.first())
            table.deleteRecord();
        // The record is read from character 10, while the write below starts at 8. Each position
        // has to match the `pos` handed to its conversion, or every field would be shifted by a
        // byte.
        QByteArray block(tEcrFnct::kBlockBufferSize, '0');
        std::copy(record.begin(), record.end(), block.begin() + 10);
        table.append();
        int pos = 10;
        program.BufToRec(table, block, pos, 0);
        table.post();
        for (auto& [field, value] : read)
            value = table.value(s(field));
        // A fresh buffer makes sure that the compared characters come from the row and not from
        // the record copied in above.
        QByteArray again(tEcrFnct::kBlockBufferSize, '0');
        pos = 8;
        program.BufFromRec(again, table, pos, 0);
        program.CloseTable();
        return again.mid(8, program.GetPrgRecSize());
    }
};

// One level is seven bytes, 14 digits. The FF in front tells an empty level from PLU number 0,
// which is all zeros.
const QByteArray kEmptyLevel = "FF000000000000";

TEST_F(Sharp600KeyTables, StateTheirConstants)
{
    struct Case
    {
        const char* cls;
        int code;
        const char* rje;
        int recordSize;
        int perBlock;
        const char* detail;
        const char* listing;
    };
    // The record sizes add up from the fields: a direct key is 2 + 5 x 14 = 72 characters, a
    // capture key 2 + 2 + 2 + 24 = 30, a PLU menu 2 + 15 x 14 + 32 = 244. The blocks stay within
    // 990 characters: 33 capture keys take exactly 990, 13 direct keys 936, and a 14th would make
    // 1008. The auto key names no detail form, so the form tests below leave it out.
    const Case cases[] = {
        {"tEcrPrgSharp600AutoKey", 181, "", 204, 4, "", "TFrmEcrPrgSharp600AutoKeyQr"},
        {"tEcrPrgSharp600DirectKey", 179, "4119", 72, 13, "TFrmEcrPrgSharp600DirectKey", "TFrmEcrPrgSharp600DirectKeyQr"},
        {"tEcrPrgSharp600CaptureJob", 168, "", 130, 7, "TFrmEcrPrgSharp600CaptureJob", "TFrmEcrPrgSharp600CaptureJobQr"},
        {"tEcrPrgSharp600CaptureKey", 167, "", 30, 33, "TFrmEcrPrgSharp600CaptureKey", "TFrmEcrPrgSharp600CaptureKeyQr"},
        {"tEcrPrgSharp600PLUMenu", 171, "4218", 244, 4, "TFrmEcrPrgSharp600PLUMenuFm", "TFrmEcrPrgSharp600PLUMenuQr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrPrgSharp750& p = prg(c.cls);
        EXPECT_EQ(p.GetPrgCode(), c.code);
        EXPECT_EQ(p.GetPrgRjeCode(), QByteArray(c.rje));
        EXPECT_EQ(p.GetPrgRecSize(), c.recordSize);
        EXPECT_EQ(p.GetMaxRecsInBlk(), c.perBlock);
        EXPECT_EQ(p.GetPrgCapSet().bits(), 7);
        EXPECT_EQ(p.GetDetailForm(), s(c.detail));
        EXPECT_EQ(p.GetGrdRptForm(), s(c.listing));
    }
}

TEST_F(Sharp600KeyTables, EachKindOfRecordReadsBackToTheSameBytes)
{
    struct Case
    {
        const char* what;
        const char* cls;
        Values row;
        QByteArray record;
        Values readBack; // what the record reads as, where it differs from `row`
    };
    // The first byte of a level carries the key type: FE for a department, FC for a combo PLU,
    // none for a PLU, which may therefore use all 14 digits. Five empty levels read as type 0, so
    // a PLU key without levels has to be sent as zeros to stay type 2. Number bases differ too:
    // key position 10 is sent as 0A, capture number 12 as 12. In the capture job, 202001 is entry
    // type 2, printed, maximum 20, minimum 1; when the text does not print, the second digit
    // becomes 4, as in 240000.
    const Case cases[] = {
        {"auto key: an empty step is FFFF", "tEcrPrgSharp600AutoKey",
         {{"Auto Num", 3}, {"SKSN 01", 0x4D08}, {"SKSN 03", 0}, {"SKSN 50", 0x0101}},
         "0003" "4D08" + times("FFFF", 48) + "0101", {}},
        {"direct key: a department", "tEcrPrgSharp600DirectKey", {{"Key Pos", 5}, {"Key Type", 1}, {"Level1", 5}},
         "05" "FE000000000005" + times(kEmptyLevel, 4), {{"Level2", 0}}},
        {"direct key: a PLU and an empty level", "tEcrPrgSharp600DirectKey",
         {{"Key Pos", 6}, {"Key Type", 2}, {"Level1", 1234}, {"Level2", 0}, {"Level3", 7}},
         "06" "00000000001234" + kEmptyLevel + "00000000000007" + times(kEmptyLevel, 2), {}},
        {"direct key: a PLU of fourteen digits", "tEcrPrgSharp600DirectKey",
         {{"Key Pos", 7}, {"Key Type", 2}, {"Level1", Q_INT64_C(12345678901234)}},
         "07" "12345678901234" + times(kEmptyLevel, 4), {}},
        {"direct key: a PLU key without levels stays a PLU key", "tEcrPrgSharp600DirectKey",
         {{"Key Pos", 8}, {"Key Type", 2}}, "08" + times("00000000000000", 5), {{"Level1", 0}}},
        {"direct key: combo PLUs", "tEcrPrgSharp600DirectKey",
         {{"Key Pos", 9}, {"Key Type", 3}, {"Level1", 7}, {"Level3", Q_INT64_C(999999999999)}},
         "09" "FC000000000007" + kEmptyLevel + "FC999999999999" + times(kEmptyLevel, 2), {{"Level2", 0}}},
        {"direct key: unused", "tEcrPrgSharp600DirectKey", {{"Key Pos", 10}, {"Key Type", 0}},
         "0A" + times(kEmptyLevel, 5), {}},
        {"capture job: the data entry type in the high digit, bit 2 when the text does not print",
         "tEcrPrgSharp600CaptureJob",
         {{"Capture No", 12}, {"Data Entry 1", 2}, {"Print Capture 1", true}, {"Max 1", 20}, {"Min 1", 1},
          {"Text 1", s("NAME")}, {"Data Entry 2", 2}, {"Print Capture 2", false}, {"Data Entry 3", 1},
          {"Print Capture 3", true}, {"Print Capture 4", true}},
         "12" "202001" "240000" "100000" "000000" + text("NAME", 26) + times("0", 78), {}},
        {"capture key: begin, not printed", "tEcrPrgSharp600CaptureKey",
         {{"Capture No", 5}, {"Data Capture", 2}, {"Print Capture", false}, {"Job No", 3}, {"Text", s("BADGE")}},
         "05" "06" "03" + text("BADGE", 24), {}},
        {"PLU menu: a menu, a PLU, an inhibited entry", "tEcrPrgSharp600PLUMenu",
         {{"Number", 1}, {"Text", s("DRINKS")}, {"MenuType 1", 1}, {"PLU 1", 7}, {"MenuType 2", 2}, {"PLU 2", 12345},
          {"MenuType 3", 0}, {"PLU 3", 99}},
         "01" "FC000000000007" "00000000012345" + times("00000000000000", 13) + text("DRINKS", 32),
         {{"PLU 3", 0}, {"MenuType 4", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray record = encode(c.cls, c.row);
        EXPECT_EQ(record, c.record);
        // Takes the names from the row and from `readBack`; a field in both, such as "PLU 3", is
        // simply read and checked twice.
        Values read;
        for (const auto& [field, value] : c.row)
            read.emplace_back(field, QVariant());
        read.insert(read.end(), c.readBack.begin(), c.readBack.end());
        EXPECT_EQ(decodeAndEncode(c.cls, c.record, read), c.record);
        for (std::size_t i = 0; i < read.size(); ++i) {
            const char* field = read[i].first;
            QVariant expected;
            for (const auto& [name, value] : c.row)
                if (qstrcmp(name, field) == 0)
                    expected = value;
            // Searched after the row, so `readBack` wins: "PLU 3" is stored as 99 but expected as
            // 0, because an inhibited entry is sent without its number.
            for (const auto& [name, value] : c.readBack)
                if (qstrcmp(name, field) == 0)
                    expected = value;
            // Compared as text, so that an int in the case and a wider integer from the table
            // count as equal.
            EXPECT_EQ(read[i].second.toString(), expected.toString()) << field;
        }
    }
}

TEST_F(Sharp600KeyTables, ValuesTheRegisterCannotHoldAreRefused)
{
    struct Case
    {
        const char* cls;
        Values row;
        const char* field;
    };
    // Each row breaks one limit. Where FC takes the first byte, 12 digits remain: 999999999999
    // passes in the test above and 1000000000000 is refused here. A PLU menu holds its plain PLUs
    // to the same 12 digits, although a direct key takes 14.
    const Case cases[] = {
        // FFFF is the empty step.
        {"tEcrPrgSharp600AutoKey", {{"Auto Num", 1}, {"SKSN 01", 0xFFFF}}, "SKSN 01"},
        {"tEcrPrgSharp600DirectKey", {{"Key Type", 7}}, "Key Type"},
        {"tEcrPrgSharp600DirectKey", {{"Key Type", 1}, {"Level1", 100}}, "Level1"},
        {"tEcrPrgSharp600DirectKey", {{"Key Type", 3}, {"Level1", Q_INT64_C(1000000000000)}}, "Level1"},
        {"tEcrPrgSharp600CaptureJob", {{"Data Entry 1", 3}}, "Data Entry 1"},
        {"tEcrPrgSharp600CaptureKey", {{"Capture No", 123}}, "Capture No"},
        {"tEcrPrgSharp600PLUMenu", {{"MenuType 1", 2}, {"PLU 1", Q_INT64_C(1000000000000)}}, "PLU 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The exception must name the field at fault, not just any field of the row; a record that
        // gets through is reported as a failure.
        try {
            encode(c.cls, c.row);
            ADD_FAILURE() << "sent";
        } catch (const EValueOutOfRange& e) {
            EXPECT_EQ(e.field(), s(c.field));
        }
        // The exception left encode() before its own CloseTable, so the table is closed here
        // before the next case.
        prg(c.cls).CloseTable();
    }
}

TEST_F(Sharp600KeyTables, ANewTableHoldsTheRowOfAZeroRecord)
{
    db::Table& keys = prg("tEcrPrgSharp600DirectKey").OpenTable();
    ASSERT_EQ(keys.recordCount(), 1);
    ASSERT_TRUE(keys.first());
    // Key numbers start at 14, as the session test shows too, where 20 keys run from 14 to 33.
    EXPECT_EQ(keys.value(s("Number")).toInt(), 14);
    // Levels of zeros mean PLU number 0, not an empty key, so the type reads as 2 rather than 0.
    EXPECT_EQ(keys.value(s("Key Type")).toInt(), 2);
    EXPECT_EQ(keys.value(s("Level5")).toInt(), 0);
    prg("tEcrPrgSharp600DirectKey").CloseTable();

    db::Table& jobs = prg("tEcrPrgSharp600CaptureJob").OpenTable();
    ASSERT_TRUE(jobs.first());
    // The record's bit is set when the text does not print, so a zero record reads as printing.
    EXPECT_TRUE(jobs.value(s("Print Capture 4")).toBool());
    EXPECT_EQ(jobs.value(s("Data Entry 1")).toInt(), 0);
    prg("tEcrPrgSharp600CaptureJob").CloseTable();
}

// --- Forms and listings ----------------------------------------------------------------------------

class Sharp600KeyForms : public Sharp600KeyTables
{
protected:
    void SetUp() override
    {
        // The application has to exist before any widget is made. The base SetUp must still run,
        // as it prepares the machine that prg() searches.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp600KeyTables::SetUp();
    }
    // The program's detail form on its table, on the row of `values`.
    std::unique_ptr<TFrmEcrPrgMnt> formOn(const char* cls, const Values& values)
    {
        // The table stays open on return because the form works on it. The caller destroys the
        // form first and closes the table after that.
        tEcrPrgSharp750& program = prg(cls);
        db::Table& table = program.OpenTable();
        while (table.first())
            table.deleteRecord();
        table.append();
        for (const auto& [field, value] : values)
            table.setValue(s(field), value);
        table.post();
        // The form is found by the name the program itself gives, so this also checks that the
        // name is registered.
        const MaintenanceFormFactory* factory = findMaintenanceForm(program.GetDetailForm());
        EXPECT_NE(factory, nullptr) << cls;
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &program, table, nullptr));
        form->show();
        // Called directly, so the test does not depend on the window system activating the window.
        form->FormActivate();
        return form;
    }
    // Reads the first row as it stands and, unlike encode(), neither replaces it nor closes the
    // table.
    QByteArray recordOfRow(const char* cls)
    {
        tEcrPrgSharp750& program = prg(cls);
        db::Table& table = program.OpenTable();
        EXPECT_TRUE(table.first());
        QByteArray block(tEcrFnct::kBlockBufferSize, '0');
        int pos = 8;
        program.BufFromRec(block, table, pos, 0);
        return block.mid(8, program.GetPrgRecSize());
    }
};

TEST_F(Sharp600KeyForms, EachFormStoresAReceivedRowBackUnchanged)
{
    // The values are ones a form could spoil: numbers beyond 32 bits, lower-case letters, a
    // cleared print flag, and gaps between filled levels.
    const std::pair<const char*, Values> rows[] = {
        {"tEcrPrgSharp600DirectKey", {{"Number", 14}, {"Key Pos", 3}, {"Key Type", 2}, {"Level1", Q_INT64_C(12345678901234)},
                                      {"Level4", 88}}},
        {"tEcrPrgSharp600CaptureJob", {{"Capture No", 4}, {"Data Entry 2", 1}, {"Print Capture 2", false},
                                       {"Max 2", 12}, {"Min 2", 2}, {"Text 2", s("Badge")}, {"Print Capture 1", true},
                                       {"Print Capture 3", true}, {"Print Capture 4", true}}},
        {"tEcrPrgSharp600CaptureKey", {{"Capture No", 9}, {"Data Capture", 1}, {"Print Capture", true}, {"Job No", 4},
                                       {"Text", s("Start")}}},
        {"tEcrPrgSharp600PLUMenu", {{"Number", 2}, {"Text", s("Menu")}, {"MenuType 1", 1}, {"PLU 1", 3},
                                    {"MenuType 2", 2}, {"PLU 2", Q_INT64_C(123456789012)}}},
    };
    for (const auto& [cls, values] : rows) {
        SCOPED_TRACE(cls);
        // Only fills the table, so that `before` is the record of the same values without a form
        // involved; formOn() then builds the row anew.
        encode(cls, values);
        const QByteArray before = recordOfRow(cls);
        std::unique_ptr<TFrmEcrPrgMnt> form = formOn(cls, values);
        EXPECT_TRUE(form->btnOKClick());
        // The form goes before the row is read, so the comparison sees what was stored in the
        // table and not what the form still shows.
        form.reset();
        EXPECT_EQ(recordOfRow(cls), before);
        prg(cls).CloseTable();
    }
}

TEST_F(Sharp600KeyForms, APluMenuEntryOfNumberZeroIsRefusedAndAnInhibitedEntryKeepsNone)
{
    testsupport::ScriptedPrompter prompter;
    // The message is scripted before OK is pressed; isDone() below then proves that it really
    // appeared.
    prompter.expect(ui::MessageKind::Information, s("You cannot have a Menu or PLU that is 0!"), ui::Button::Ok);
    // Entry 1 is a PLU with number 0, which must be refused. Entry 2 is inhibited but carries 44,
    // which must not raise the message and must be dropped on saving.
    std::unique_ptr<TFrmEcrPrgMnt> form =
        formOn("tEcrPrgSharp600PLUMenu", {{"Number", 1}, {"MenuType 1", 2}, {"PLU 1", 0}, {"MenuType 2", 0}, {"PLU 2", 44}});
    EXPECT_FALSE(form->btnOKClick());
    EXPECT_TRUE(prompter.isDone());

    auto* number = form->findChild<QLineEdit*>(s("edtPLU1"));
    ASSERT_NE(number, nullptr);
    // The same form is used again: a refused OK leaves it open for correction, and 5 is enough to
    // let it through.
    number->setText(s("5"));
    EXPECT_TRUE(form->btnOKClick());
    form.reset();
    db::Table& table = prg("tEcrPrgSharp600PLUMenu").OpenTable();
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(s("PLU 1")).toInt(), 5);
    EXPECT_EQ(table.value(s("PLU 2")).toInt(), 0);
    prg("tEcrPrgSharp600PLUMenu").CloseTable();
}

TEST_F(Sharp600KeyForms, TheListingsPrintTheirRows)
{
    struct Case
    {
        const char* cls;
        Values row;
        const char* printed; // a value or caption the page shows
    };
    // Most of the values sit in the last field of their kind (step 50, text 4, PLU 15), so a
    // listing that stops early fails.
    const Case cases[] = {
        {"tEcrPrgSharp600AutoKey", {{"Auto Num", 1}, {"SKSN 50", 4242}}, "4242"},
        {"tEcrPrgSharp600DirectKey", {{"Number", 14}, {"Key Type", 2}, {"Level1", Q_INT64_C(12345678901234)}},
         "12345678901234"},
        {"tEcrPrgSharp600CaptureJob", {{"Capture No", 1}, {"Text 4", s("LAST")}}, "LAST"},
        {"tEcrPrgSharp600CaptureKey", {{"Capture No", 1}, {"Text", s("KEYTEXT")}}, "KEYTEXT"},
        {"tEcrPrgSharp600PLUMenu", {{"Number", 1}, {"MenuType 15", 2}, {"PLU 15", 987654}}, "987654"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        encode(c.cls, c.row);
        tEcrPrgSharp750& program = prg(c.cls);
        const report::Document document = programListing(program);
        ASSERT_EQ(document.pageCount(), 1);
        const QStringList texts = document.texts(0);
        // The list is searched for a whole printed text, so a value that is cut off or joined to
        // another does not count.
        EXPECT_TRUE(texts.contains(s(c.printed))) << texts.join(u'|').toStdString();
    }
}

// --- Whole sessions --------------------------------------------------------------------------------

TEST_F(Sharp600Session, TheKeyTablesComeFromTheRegisterAndGoBackByteForByte)
{
    struct Table
    {
        const char* cls;
        int code;
        int perBlock;
        std::vector<int> widths;
        std::vector<QByteArray> records;
    };
    using sim::Sharp600Tables;
    // Twenty keys are more than the 13 that fit a block, so sending them needs a second one. The
    // kinds take turns: n = 0 is department 0, n = 1 a PLU of 14 digits with an empty level behind
    // it, n = 2 combo PLUs in the first and last level only.
    std::vector<QByteArray> directKeys;
    for (int n = 0; n < 20; ++n) {
        if (n % 3 == 0)
            directKeys.push_back(Sharp600Tables::directKey600(n + 1, {"FE0000000000" + QByteArray::number(n).rightJustified(2, '0')}));
        else if (n % 3 == 1)
            directKeys.push_back(Sharp600Tables::directKey600(
                n + 1, {QByteArray::number(Q_INT64_C(12345678901200) + n), kEmptyLevel, "00000000000042", "00000000000042"}));
        else
            directKeys.push_back(Sharp600Tables::directKey600(n + 1, {"FC000000000001", kEmptyLevel, kEmptyLevel, kEmptyLevel,
                                                                      "FC000000000002"}));
    }
    // The widths are in bytes: 1 + 5 x 7 = 36, which is the 72 characters of the record.
    std::vector<Table> tables = {{"tEcrPrgSharp600DirectKey", Sharp600Tables::kDirectKeyCode,
                                  Sharp600Tables::kDirectKeyPerBlock, {1, 7, 7, 7, 7, 7}, directKeys}};
    for (const Sharp600Tables::KeyFile600& file : Sharp600Tables::keyFiles600())
        tables.push_back({file.programClass, file.code, file.perBlock, file.widths, file.records});
    for (const Table& t : tables)
        m_tables.setKeyFile600({t.cls, t.code, t.perBlock, t.widths, t.records});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
    for (const Table& t : tables) {
        SCOPED_TRACE(t.cls);
        ASSERT_TRUE(receive(t.cls));
        withTable(t.cls, [&](db::Table& table) { EXPECT_EQ(table.recordCount(), int(t.records.size())); });
        // The register's copy is emptied before sending, so the comparison below can only succeed
        // with records that came back from the PC. The change has to be installed into the
        // register again to take effect there.
        m_tables.setRecords(t.code, {});
        m_tables.installInto(m_reg);
        ASSERT_TRUE(send(t.cls));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
        EXPECT_EQ(m_tables.records(t.code), t.records);
    }
    // Key 14 is n = 0, a department. Key 15 is n = 1, so its PLU is 12345678901200 + 1, and its
    // empty second level reads as 0.
    withTable("tEcrPrgSharp600DirectKey", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({14}));
        EXPECT_EQ(table.value(s("Key Type")).toInt(), 1);
        ASSERT_TRUE(table.findKey({15}));
        EXPECT_EQ(table.value(s("Level1")).toLongLong(), Q_INT64_C(12345678901201));
        EXPECT_EQ(table.value(s("Level2")).toLongLong(), 0);
        EXPECT_TRUE(table.findKey({33})) << "the last of 20 keys";
    });
}

} // namespace
