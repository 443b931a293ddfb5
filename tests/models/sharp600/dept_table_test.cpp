// The 600's department programs through work files: their constants, the record as the register
// holds it (department types 4 and 5 in their own bits), values the register cannot hold
// refused, "Dept. Changes Only" on the programs of each ROM; the detail form and the listing.
#include "models/sharp600/dept_forms.h"
#include "models/sharp600/dept_tables.h"

#include "core/model/work_file.h"
#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "tests/models/program_listing.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using testsupport::s;
using Tables = sim::Sharp600Tables;

// Twelve letters of descriptor: records of 62 characters.
constexpr int kDescriptorBytes = 12;
// A byte goes into the record as two hex characters, so twelve letters of descriptor take 24.
constexpr int kDescriptorChars = 2 * kDescriptorBytes;
// Ahead of the descriptor stand the department number in 2 characters, the settings in 30 and the
// price in 6 digits from position 32, which makes 38. With the 24 of the descriptor a record is
// 62, and tests find a record inside a send by multiplying this.
constexpr int kRecordChars = 38 + kDescriptorChars;

// Department 1 with every field set: type 3, SIF 1, entry 2, item VP; tare 5, scale 2; taxes 1
// and 3, food stamp, negative; HALO 99, LALO 5, server group 3, group 7; printers 4, 2 and 3,
// modified output, printed on the receipt; group discounts 1 and 3; age 21, key data 8.
QByteArray everyField()
{
    // The settings begin at position 2 of the record. Several bytes pack more than one field: 25
    // is scale 2 and tare 5, 42 is printers 4 and 2, 95 has four bits set for the two taxes, food
    // stamp and the sign, and 05 has bits 0 and 2 set for group discounts 1 and 3. 1234 is the
    // price in cents.
    return Tables::dept600(1, "9E" "25" "0000" "95" "99" "05" "03" "07" "42" "33" "00" "05" "21" "08", 1234, "COFFEE",
                           kDescriptorChars);
}

// Runs the PC's department programs against a simulated register. Rows come in with serve, are
// changed through withTable or setOnFirst, and are judged by the characters of the next send. The
// model is the RAS1F until a test calls useRav3b.
class Sharp600Depts : public Sharp600Machine
{
protected:
    void SetUp() override
    {
        // Widgets need a QApplication, so it exists before the machine does. A fatal failure here
        // makes GoogleTest skip the test body.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp600Machine::SetUp();
    }
    // Replaces the whole model, so it has to come before serve and before a reference from
    // program() is taken for later use.
    void useRav3b() { m_ecr = tEcr::CreateModel<tEcrSharp600_3B>(); }
    QString path(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }
    tEcrPrgSharp750& program(const char* className)
    {
        // The search runs in the model m_ecr holds at the time of the call, so a class name of the
        // other ROM may find nothing.
        auto* prg = objectCast<tEcrPrgSharp750>(m_ecr->FindPrgByClass(className));
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }

    // The register holds `records`; the PC saves its allocations, then the departments.
    void serve(const char* className, const std::vector<QByteArray>& records)
    {
        // The length given here has to agree with the kDescriptorChars the records were built
        // with.
        m_tables.setDepartments600(records, kDescriptorBytes);
        workfile::write(path("ALLOC.ECR"), storedBlocks(m_tables.fileAllocBlocks()));
        ASSERT_TRUE(m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc")->FileToTbl(path("ALLOC.ECR")).ok);
        workfile::write(path("RECV.ECR"), storedBlocks(m_tables.tableBlocks(Tables::kDeptCode)));
        // The rows are made by the program's own FileToTbl from the simulator's blocks, so what a
        // test finds in the table has passed the real decoding.
        const TransferResult saved = program(className).FileToTbl(path("RECV.ECR"));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }
    TransferResult send(const char* className, std::vector<QByteArray>* blocks = nullptr)
    {
        // The file is read back only after a successful send. On a refusal the caller's vector
        // keeps what it held, and the result alone tells what happened.
        const TransferResult sent = program(className).FileFromTbl(path("SEND.ECR"), true);
        if (blocks != nullptr && sent.ok)
            *blocks = workfile::read(path("SEND.ECR"));
        return sent;
    }
    // The records of the program's next send, one after the other.
    QByteArray sentRecords(const char* className)
    {
        std::vector<QByteArray> blocks;
        const TransferResult sent = send(className, &blocks);
        EXPECT_TRUE(sent.ok) << sent.error.toStdString();
        QByteArray records;
        // Block 0 holds no records and is passed over. The later blocks open with 8 characters
        // such as 0000 01 01, which mid(8) drops so that the records join without a gap.
        for (std::size_t i = 1; i < blocks.size(); ++i)
            records += blocks[i].mid(8);
        return records;
    }
    template <class Edit> void withTable(const char* className, Edit edit)
    {
        // An ASSERT inside the lambda returns from the lambda alone, so the table is closed even
        // when an edit fails.
        edit(program(className).OpenTable());
        program(className).CloseTable();
    }
    void setOnFirst(const char* className, const char* field, const QVariant& value)
    {
        // The value goes straight into the row, past the checks of grid and forms, which lets a
        // test store what the register cannot hold and watch the send. The row is found by
        // position, so this still works after its number was changed.
        withTable(className, [&](db::Table& table) {
            ASSERT_TRUE(table.first());
            table.edit();
            table.setValue(s(field), value);
            table.post();
        });
    }

    // The register's side. It stays the same object when useRav3b changes the PC's model, and
    // another serve gives it new departments.
    Tables m_tables;
};

} // namespace

TEST_F(Sharp600Depts, StateTheirConstants)
{
    struct Case
    {
        const char* cls;
        const char* name;
        const char* rje;
        int caps;
    };
    // The capability sets differ although the programs share code 1: 15 is the four low bits, 1 is
    // bit 0 alone, 9 is bits 0 and 3.
    const Case cases[] = {{"tEcrPrgSharp600Dept", "Department", "4100", 15},
                          {"tEcrPrgSharp600DeptAppend", "Dept Append", "5100", 1},
                          {"tEcrPrgSharp600DeptCO", "Dept. Changes Only", "5100", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        tEcrPrgSharp750& prg = program(c.cls);
        EXPECT_EQ(prg.GetPrgCode(), 1);
        EXPECT_EQ(prg.GetPrgName(), s(c.name));
        EXPECT_EQ(prg.GetPrgRjeCode(), QByteArray(c.rje));
        EXPECT_EQ(int(prg.GetPrgCapSet().bits()), c.caps);
        // One table stands behind all three programs, so rows received by the department program
        // can go out through the append and the changes-only program.
        EXPECT_EQ(prg.GetTableName(), s("tEcrPrgSharp600Dept"));
        // The stated size is 70, while the records the tests serve are 62 long with their twelve
        // letters.
        EXPECT_EQ(prg.GetPrgRecSize(), 70);
        EXPECT_EQ(prg.GetMaxRecsInBlk(), 14);
        EXPECT_EQ(prg.GetDetailForm(), s("TfrmEcrPrgSharp600Dept"));
        EXPECT_EQ(prg.GetGrdRptForm(), s("TFrmEcrPrgSharp600DeptQr"));
        EXPECT_EQ(prg.GetIntOpt(9), 0xB0);
    }
    // 32 fields and the kept record; the group index beside the primary.
    const db::TableDef& def = program("tEcrPrgSharp600Dept").tableDef();
    EXPECT_EQ(def.fields.size(), 33u);
    EXPECT_EQ(def.indexes.size(), 2u);

    // A RAV3B lists its own department program; the append and changes-only programs follow it.
    useRav3b();
    // Asked of the model directly, because program() would report the expected null as a failure.
    EXPECT_EQ(m_ecr->FindPrgByClass("tEcrPrgSharp600Dept"), nullptr);
    for (const char* cls : {"tEcrPrgSharp600Dept3B", "tEcrPrgSharp600DeptAppend", "tEcrPrgSharp600DeptCO"})
        EXPECT_EQ(program(cls).GetTableName(), s("tEcrPrgSharp600Dept3B")) << cls;
}

// On a RAV3B, whose departments take the gift types.
TEST_F(Sharp600Depts, TheRegistersRecordsReadIntoEveryFieldAndGoBackByteForByte)
{
    useRav3b();
    const std::vector<QByteArray> records = {
        everyField(),
        // Characters no field names (6 to 9, 24, the spare bits) go back as the register had them.
        Tables::dept600(2, "40" "40" "1234" "60" "00" "00" "00" "00" "00" "0C" "77" "F8", 0, "GIFT", kDescriptorChars),
        Tables::dept600(3, "40" "80", 999999, "REDEEM CARDS", kDescriptorChars),
        // Only the position-4 bit: "Gift Redeem" too.
        Tables::dept600(4, "00" "80", 5, "", kDescriptorChars),
    };
    serve("tEcrPrgSharp600Dept3B", records);
    withTable("tEcrPrgSharp600Dept3B", [](db::Table& depts) {
        ASSERT_EQ(depts.recordCount(), 4);
        ASSERT_TRUE(depts.findKey({1}));
        // Values are compared in the table's units: the record's 001234 is 12.34 here, and the
        // single bits have become booleans.
        const std::pair<const char*, QVariant> expected[] = {
            {"Descriptor", s("COFFEE")}, {"Price", 12.34}, {"Sign", true}, {"Item VP", true}, {"SIF", 1},
            {"Dept Type", 3}, {"Amt Entry Type", 2}, {"Tare Table Num", 5}, {"Scale Entry", 2}, {"Taxable1", true},
            {"Taxable2", false}, {"Taxable3", true}, {"FS", true}, {"HALO", 99}, {"LALO", 5}, {"Server Grp Num", 3},
            {"Group", 7}, {"Output KP Num 1", 4}, {"Output KP Num 2", 2}, {"Output KP Num 3", 3},
            {"Modified Output", true}, {"Print on Receipt", true}, {"Grp Disc1", true}, {"Grp Disc2", false},
            {"Grp Disc3", true}, {"Age Limit", 21}, {"Key Data", 8}};
        for (const auto& [field, value] : expected)
            EXPECT_EQ(depts.value(s(field)), value) << field;
        EXPECT_TRUE(depts.value(s("DtModified")).toDateTime().isValid());
        // Department 2 has 40 at position 2 and no 80 bit at position 4, which is type 4.
        // Department 3 has both and is type 5. Department 4 has the 80 bit alone and still reads
        // as 5.
        for (const auto& [number, type] : {std::pair{2, 4}, {3, 5}, {4, 5}}) {
            ASSERT_TRUE(depts.findKey({number}));
            EXPECT_EQ(depts.value(s("Dept Type")).toInt(), type) << number;
        }
    });
    // Department 4 goes back as "Gift Redeem" is written: with bit 6 at 2 as well.
    QByteArray all;
    for (const QByteArray& record : records)
        all += record;
    // The fourth record starts at 3 x 62 = 186, so its type byte is at 188. Its 80 at position 4
    // is there already.
    all.replace(3 * kRecordChars + 2, 2, "40");
    EXPECT_EQ(sentRecords("tEcrPrgSharp600Dept3B").toStdString(), all.toStdString());
}

TEST_F(Sharp600Depts, ARowGoesOutInTheRegistersBitsAndDigits)
{
    useRav3b();
    struct Case
    {
        // "at" counts characters from the start of the record, department number included, and
        // "chars" is what must stand there.
        const char* field;
        QVariant value;
        int at;
        QByteArray chars;
    };
    // Numbers go out as decimal digits, so age 18 is "18" and not its hex 12. The descriptor goes
    // out as the hex codes of its letters, S being 53, and six letters leave twelve characters of
    // zeros to fill the 24.
    const Case cases[] = {
        {"Dept Type", 2, 2, "08" "00"},         {"Dept Type", 4, 2, "40" "00"},
        {"Dept Type", 5, 2, "40" "80"},         {"Price", 12.34, 32, "001234"},
        {"Dept Num", 7, 0, "07"},               {"Descriptor", s("SALADS"), 38, "53414C414453" "000000000000"},
        {"Age Limit", 18, 28, "18"},            {"Grp Disc2", true, 26, "02"},
    };
    // A department without settings, price or name, so the characters a case looks at come from
    // the field it sets.
    serve("tEcrPrgSharp600Dept3B", {Tables::dept600(1, {}, 0, "", kDescriptorChars)});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value.toString().toStdString());
        setOnFirst("tEcrPrgSharp600Dept3B", c.field, c.value);
        EXPECT_EQ(sentRecords("tEcrPrgSharp600Dept3B").mid(c.at, c.chars.size()), c.chars);
        // Each field is cleared again so that it cannot colour the next case: types 2, 4 and 5
        // share the same bytes. Department number 7 becomes 0 rather than the 1 it had, which the
        // later cases do not look at.
        setOnFirst("tEcrPrgSharp600Dept3B", c.field,
                   c.field == std::string("Descriptor") ? QVariant(QString()) : 0);
    }
}

TEST_F(Sharp600Depts, ValuesTheRegisterCannotHoldAreRefusedNotCut)
{
    // Each value is just past what fits: 10000.00 needs seven digits where the price has six, 100
    // needs three where the age has two, and 16 does not fit the one hex digit of a printer
    // number.
    const std::pair<const char*, QVariant> cases[] = {
        {"Price", 10000.00}, {"Age Limit", 100}, {"Dept Type", 6}, {"Output KP Num 1", 16}};
    serve("tEcrPrgSharp600Dept", {everyField()});
    for (const std::pair<const char*, QVariant>& row : cases) {
        const char* const field = row.first;
        const QVariant& value = row.second;
        SCOPED_TRACE(field);
        QVariant before;
        // The received value is kept and put back after the refusal, so each send fails for its
        // own field and not for one left over from the case before.
        withTable("tEcrPrgSharp600Dept", [&](db::Table& depts) {
            ASSERT_TRUE(depts.first());
            before = depts.value(s(field));
        });
        setOnFirst("tEcrPrgSharp600Dept", field, value);
        EXPECT_FALSE(send("tEcrPrgSharp600Dept").ok);
        setOnFirst("tEcrPrgSharp600Dept", field, before);
    }
    // With every value restored the same table sends again, and the record is the one received.
    EXPECT_EQ(sentRecords("tEcrPrgSharp600Dept"), everyField());
}

// The gift types are the RAV3B's: a RAS1F's department table refuses them at entry in the grid
// and at a send, whichever of its programs sends it; a RAV3B's takes them through each of its own.
struct GiftTypeCase
{
    const char* name;
    bool rav3b;
    // The program that sends, which may be another than the one whose table holds the row: the
    // append program sends from the department table.
    const char* sender;
    int type;
    // Whether the type is accepted. The same answer is expected from the grid's cell and from the
    // send.
    bool sent;
};

class Sharp600GiftTypes : public Sharp600Depts, public testing::WithParamInterface<GiftTypeCase>
{
};

TEST_P(Sharp600GiftTypes, GoOnlyToARav3b)
{
    const GiftTypeCase& c = GetParam();
    if (c.rav3b)
        useRav3b();
    const char* table = c.rav3b ? "tEcrPrgSharp600Dept3B" : "tEcrPrgSharp600Dept";
    serve(table, {everyField()});
    // Both checks must give this same text. The upper limit is 5 on a RAV3B and 3 on a RAS1F.
    const QString range = s("Value for Dept Type must be between 0 and %1.").arg(c.rav3b ? 5 : 3);
    {
        // In the grid: the cell takes no type the register does not know.
        tEcrPrgSharp750& prg = program(table);
        // The form works on the open table, so it lives in a block of its own and is gone before
        // CloseTable.
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetFormClass());
        ASSERT_NE(factory, nullptr);
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
        auto& grid = static_cast<TFrmEcrPrgMntGrd&>(*form);
        grid.show();
        grid.FormActivate();
        ui::TableModel& model = *grid.dtsToUse();
        const QModelIndex cell = model.index(0, model.column(s("Dept Type")));
        QAbstractItemDelegate* delegate = grid.DBGrid1()->itemDelegateForColumn(cell.column());
        ASSERT_NE(delegate, nullptr);
        // The cell editor is made and committed by hand through the column's delegate, so the
        // check on entry runs without simulated key strokes.
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid.DBGrid1()->viewport(), {}, cell));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(line, nullptr);
        line->setText(QString::number(c.type));
        testsupport::ScriptedPrompter script;
        if (!c.sent)
            script.expect(ui::MessageKind::Error, range, ui::Button::Ok);
        delegate->setModelData(editor.get(), &model, cell);
        EXPECT_TRUE(script.isDone());
        // A refused type leaves the 3 that everyField brought.
        EXPECT_EQ(model.data(cell, Qt::EditRole).toInt(), c.sent ? c.type : 3);
        // The grid's edit is given up here, so the type tried at the send is the one setOnFirst
        // stores.
        grid.btnCancelClick();
    }
    program(table).CloseTable();
    // At the send, as an import or a stored row brings it past the grid.
    setOnFirst(table, "Dept Type", c.type);
    // Any earlier file is removed first, so a file found after a refusal could only come from this
    // send.
    QFile::remove(path("SEND.ECR"));
    std::vector<QByteArray> blocks;
    const TransferResult sent = send(c.sender, &blocks);
    EXPECT_EQ(sent.ok, c.sent) << sent.error.toStdString();
    if (!c.sent) {
        EXPECT_TRUE(sent.error.contains(range)) << sent.error.toStdString();
        EXPECT_FALSE(QFile::exists(path("SEND.ECR"))) << "nothing is written";
        return;
    }
    ASSERT_EQ(blocks.size(), 2u);
    // The type's bits of the bytes at 2 and 4 (everyField's other bits as they were).
    EXPECT_EQ(blocks[1].mid(8 + 2, 4), c.type == 5 ? "D2A5" : c.type == 4 ? "D225" : "9E25");
}

// The cases lie on both sides of each ROM's limit: 3 passes and 4 fails on a RAS1F, 5 passes and 6
// fails on a RAV3B. The names become part of the test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Roms, Sharp600GiftTypes,
    testing::Values(GiftTypeCase{"Ras1fDepartmentRefusesGift", false, "tEcrPrgSharp600Dept", 4, false},
                    GiftTypeCase{"Ras1fAppendRefusesGiftRedeem", false, "tEcrPrgSharp600DeptAppend", 5,
                                 false},
                    GiftTypeCase{"Ras1fTakesGas", false, "tEcrPrgSharp600Dept", 3, true},
                    GiftTypeCase{"Rav3bAppendTakesGift", true, "tEcrPrgSharp600DeptAppend", 4, true},
                    GiftTypeCase{"Rav3bDepartmentTakesGiftRedeem", true, "tEcrPrgSharp600Dept3B", 5, true},
                    GiftTypeCase{"Rav3bRefusesSix", true, "tEcrPrgSharp600Dept3B", 6, false}),
    [](const testing::TestParamInfo<GiftTypeCase>& info) { return std::string(info.param.name); });

TEST_F(Sharp600Depts, ChangesOnlyOnARav3bSendsItsOwnEditedRows)
{
    useRav3b();
    serve("tEcrPrgSharp600Dept3B", {everyField(), Tables::dept600(2, "40", 100, "GIFT", kDescriptorChars),
                                    Tables::dept600(3, "40" "80", 200, "REDEEM", kDescriptorChars)});
    std::vector<QByteArray> blocks;
    // Rows just received do not count as changed. The send still succeeds and writes its data
    // block, with a record count of 00 and nothing after the header.
    ASSERT_TRUE(send("tEcrPrgSharp600DeptCO", &blocks).ok);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1], "0000" "00" "01");

    // A minute passes before the edit, so the new DtModified is clearly later than the stamps of
    // the rows left alone.
    m_clock.advanceMs(60000);
    withTable("tEcrPrgSharp600Dept3B", [&](db::Table& depts) {
        ASSERT_TRUE(depts.findKey({3}));
        depts.edit();
        depts.setValue(s("Price"), 9.99);
        depts.setValue(s("DtModified"), m_clock.now());
        depts.post();
    });
    ASSERT_TRUE(send("tEcrPrgSharp600DeptCO", &blocks).ok);
    ASSERT_EQ(blocks.size(), 2u);
    // One record is counted and it is department 3 with its new price, 9.99 as 999 cents.
    // Departments 1 and 2 stay out.
    EXPECT_EQ(blocks[1], "0000" "01" "01" + Tables::dept600(3, "40" "80", 999, "REDEEM", kDescriptorChars));
    // The append program sends the RAV3B's table whole.
    EXPECT_EQ(sentRecords("tEcrPrgSharp600DeptAppend").size(), 3 * kRecordChars);
}

TEST_F(Sharp600Depts, TheDetailFormStoresAReceivedRowBackUnchanged)
{
    // The RAS1F has to come first, since useRav3b replaces the model and nothing in the loop
    // brings the old one back.
    for (const bool rav3b : {false, true}) {
        SCOPED_TRACE(rav3b ? "RAV3B" : "RAS1F");
        if (rav3b)
            useRav3b();
        const char* cls = rav3b ? "tEcrPrgSharp600Dept3B" : "tEcrPrgSharp600Dept";
        const QByteArray record =
            rav3b ? Tables::dept600(5, "40" "80" "0000" "95", 1234, "GIFT CARD", kDescriptorChars) : everyField();
        serve(cls, {record});
        tEcrPrgSharp750& prg = program(cls);
        {
            const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetDetailForm());
            ASSERT_NE(factory, nullptr);
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
            form->show();
            form->FormActivate();
            form->FormActivate();
            auto* dept = static_cast<TfrmEcrPrgSharp600Dept*>(form.get());
            EXPECT_EQ(dept->windowTitle(), s("Department"));
            // The gift types once, however often the form is activated.
            EXPECT_EQ(dept->cbxDepartment()->count(), rav3b ? 6 : 4);
            EXPECT_EQ(dept->cbxDepartment()->currentText(), rav3b ? s("Gift Redeem") : s("GAS"));
            EXPECT_EQ(dept->cbxSign()->currentText(), s("NEGATIVE"));
            // OK writes the row from the controls, so a field the form decoded wrongly would show
            // up as a changed character in the send below.
            EXPECT_TRUE(form->btnOKClick());
        }
        prg.CloseTable();
        EXPECT_EQ(sentRecords(cls), record);
    }
}

TEST_F(Sharp600Depts, TheListingPrintsEveryFieldBesideItsLabel)
{
    serve("tEcrPrgSharp600Dept", {everyField()});
    tEcrPrgSharp750& prg = program("tEcrPrgSharp600Dept");
    const report::Document document = programListing(prg);
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    for (const char* text : {"Department", "Taxable #", "Key Date Entry Number", "Printing on Receipt", "COFFEE", "21"})
        EXPECT_TRUE(texts.contains(s(text))) << text << ": " << texts.join(u'|').toStdString();
}

// Each label has the room its text needs, so no value prints over it; money prints its cents.
TEST_F(Sharp600Depts, TheListingsLabelsKeepClearOfTheirValuesAndMoneyShowsItsCents)
{
    // The second department has price 0, to see that zero prints as 0.00 and not as a blank.
    serve("tEcrPrgSharp600Dept", {everyField(), Tables::dept600(2, "9E" "25" "0000" "95" "99" "05" "03" "07" "42" "33" "00" "05" "21" "08", 0,
                                                                "TEA", kDescriptorChars)});
    const report::Document document = programListing(program("tEcrPrgSharp600Dept"));
    ASSERT_GE(document.pageCount(), 1);
    const std::vector<report::PlacedItem>& items = document.pages[0].items;
    for (std::size_t a = 0; a < items.size(); ++a) {
        const report::PlacedItem& item = items[a];
        if (item.kind != report::PlacedKind::Text || item.text().isEmpty())
            continue;
        // Overlap works both ways, so each pair is tested once by starting after a. Items that are
        // not text, and empty texts, may share their place with others.
        for (std::size_t b = a + 1; b < items.size(); ++b) {
            const report::PlacedItem& other = items[b];
            if (other.kind == report::PlacedKind::Text && !other.text().isEmpty()) {
                EXPECT_FALSE(item.rect.intersects(other.rect))
                    << item.text().toStdString() << " over " << other.text().toStdString();
            }
        }
        // A text can also run out of its own rectangle without the rectangles meeting, so its
        // measured width is checked too, with half a unit allowed for rounding.
        EXPECT_GE(item.rect.width() + 0.5, report::textWidth(item.font, item.text())) << item.text().toStdString();
    }
    const QStringList texts = document.texts(0);
    EXPECT_TRUE(texts.contains(s("12.34")));
    EXPECT_TRUE(texts.contains(s("0.00"))) << texts.join(u'|').toStdString();
}

TEST_F(Sharp600Depts, TheGridKeepsItsStampsReadOnlyAndCopiesEveryFieldOfARowNumberAndAll)
{
    serve("tEcrPrgSharp600Dept", {Tables::dept600(5, "9E" "25" "0000" "95", 1234, "COFFEE", kDescriptorChars)});
    tEcrPrgSharp750& prg = program("tEcrPrgSharp600Dept");
    const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetFormClass());
    ASSERT_NE(factory, nullptr);
    db::Table& table = prg.OpenTable();
    {
        std::unique_ptr<TFrmEcrPrgMnt> grid((*factory)(nullptr, &prg, table, nullptr));
        grid->show();
        ui::TableModel* model = grid->dtsToUse();
        for (const char* stamp : {"DtModified", "DtDeleted", "DtAdded"})
            EXPECT_FALSE(model->flags(model->index(0, model->column(s(stamp)))) & Qt::ItemIsEditable) << stamp;
        ASSERT_TRUE(table.first());
        // Read before the copy, because afterwards the table's current row is the new one.
        const QString descriptor = table.value(s("Descriptor")).toString();
        static_cast<TFrmEcrPrgMntGrd*>(grid.get())->btnCopyClick();
        EXPECT_EQ(table.state(), db::RowState::Insert);
        EXPECT_EQ(table.value(s("Dept Num")).toInt(), 5);
        EXPECT_EQ(table.value(s("Descriptor")).toString(), descriptor);
        EXPECT_EQ(table.value(s("Dept Type")).toInt(), 3);
        EXPECT_DOUBLE_EQ(table.value(s("Price")).toDouble(), 12.34);
        // Until it gets a number of its own, the copy is refused by the department number.
        testsupport::ScriptedPrompter script;
        // The copy still has number 5, which the original row holds, so posting it must end in an
        // error message and no second row.
        script.expect(ui::MessageKind::Error, ui::Button::Ok);
        EXPECT_FALSE(grid->PostRow());
        EXPECT_TRUE(script.isDone());
        // Drops the pending copy, which leaves the one received row for the count below.
        table.cancel();
    }
    EXPECT_EQ(table.recordCount(), 1);
    prg.CloseTable();
}
