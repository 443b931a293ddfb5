// The departments of a 410 and a 420 of both ROMs: whole sessions against the simulated register
// take them from it and give them back byte for byte, the stretches no field names included,
// and the record forms store a received department back unchanged. The records as the register
// reads them; prices and codes it cannot hold are refused, never cut; the record form's price
// check and lists.
#include "models/sharp410/dept_forms.h"

#include "core/model/work_file.h"
#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "platform/report/document.h"
#include "editing/program_form.h"
#include "models/sharp410/price_check.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/program_listing.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/models/sharp410/session_410.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::s;
using Tables410 = sim::Sharp410Tables;

// Checks the department programs of four models in two ways. DeptSession410 runs a whole session:
// the simulated register serves 25 records, the record form stores one back, and a send must
// return the same bytes. Dept410 needs no session. It writes the simulated register's blocks to a
// work file, loads that into the program's table, edits the table directly or through the form,
// and reads the next send's work file. The rcc2A flag runs through it all, because it decides the
// record length, the records per block and where the price and name lie.
struct DeptRom410
{
    std::string name;
    // A function rather than a class pointer, so StaticClass() runs when a test asks for the model
    // and not while the static array below is being set up.
    const TClass* (*model)();
    const char* dept;
    // Must agree with the class in dept: true means 92-character records sent 10 to a block, false
    // 90-character records sent 11 to a block.
    bool rcc2A;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct as raw bytes.
void PrintTo(const DeptRom410& c, std::ostream* os)
{
    *os << c.name;
}

const DeptRom410 kDeptRoms410[] = {
    {"Sharp4101A", [] { return &tEcrSharp4101A::StaticClass(); }, "tEcrPrgSharp410Dept", false},
    {"Sharp4102A", [] { return &tEcrSharp4102A::StaticClass(); }, "tEcrPrgSharp410Dept2A", true},
    {"Sharp4201A", [] { return &tEcrSharp4201A::StaticClass(); }, "tEcrPrgSharp420Dept", false},
    {"Sharp4202A", [] { return &tEcrSharp4202A::StaticClass(); }, "tEcrPrgSharp420Dept2A", true},
};

class DeptSession410 : public Sharp410Session, public ::testing::WithParamInterface<DeptRom410>
{
protected:
    const TClass& modelClass() const override { return *GetParam().model(); }

    // The rows, the modification stamp (which the form sets on what it writes) left out.
    QStringList rowsOf(const char* className)
    {
        // One string per row in table order, so comparing two snapshots also shows a row that was
        // added, lost or moved.
        QStringList rows;
        withTable(className, [&](db::Table& table) {
            const int stamp = table.fieldIndex(s("DtModified"));
            for (bool more = table.first(); more; more = table.next()) {
                QStringList fields;
                for (int i = 0; i < table.fieldCount(); ++i)
                    if (i != stamp)
                        fields << table.field(i).asString();
                rows << fields.join(u'|');
            }
        });
        return rows;
    }
};

} // namespace

// Receives, stores department 7 through its form, then sends, all on the same table. The final
// comparison therefore covers the form's write as well as the two transfers.
TEST_P(DeptSession410, DepartmentsGoFromTheRegisterAndBackByteForByteAndTheFormStoresOneBackUnchanged)
{
    const DeptRom410& c = GetParam();
    // 25 records make the last block a partial one: 11 + 11 + 3 on the first ROM, 10 + 10 + 5 on
    // the second. With the header that gives four blocks either way.
    const std::vector<QByteArray> records = Tables410::deptRecords410(25, c.rcc2A);
    ASSERT_EQ(records.front().size(), c.rcc2A ? 92 : 90);
    m_tables.setDepts410(records, c.rcc2A);
    // The simulated tables have to both serve the receive and take in the later send, hence the
    // two calls before the session starts.
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    const std::vector<QByteArray> blocks = m_tables.tableBlocks(Tables410::kDeptCode);
    ASSERT_EQ(blocks.size(), 4u) << "the header and three blocks of 11 (10)";
    // The first data block gives its record count in hexadecimal, so 0B stands for 11 and 0A for
    // 10.
    EXPECT_EQ(blocks[1].mid(4, 2), c.rcc2A ? "0A" : "0B");
    ASSERT_TRUE(receive(c.dept));

    // Received a minute back, cut to the minute.
    const QDateTime stamp = base::clock().now().addSecs(-60);
    withTable(c.dept, [&](db::Table& depts) {
        EXPECT_EQ(depts.recordCount(), 25);
        ASSERT_TRUE(depts.findKey({5}));
        EXPECT_EQ(depts.value(s("Descriptor")).toString().trimmed(), s("DEPT 5"));
        EXPECT_TRUE(depts.value(s("Item VP")).toBool());
        // With the clock at 12:34:56 the row has to read 12:33:00: one minute back, seconds
        // dropped.
        EXPECT_EQ(depts.value(s("DtModified")).toDateTime(),
                  QDateTime(stamp.date(), QTime(stamp.time().hour(), stamp.time().minute())));
        EXPECT_TRUE(depts.value(s("DtDeleted")).isNull());
    });

    const QStringList before = rowsOf(c.dept);
    {
        // The machine owns the program used below, so it has to outlive the form and the open
        // table; the block ends only after CloseTable.
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(c.dept);
        ASSERT_NE(prg, nullptr);
        // Looked up by the detail form's name, which gives the form for a single record.
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg->GetDetailForm());
        ASSERT_NE(factory, nullptr) << prg->GetDetailForm().toStdString();
        db::Table& table = prg->OpenTable();
        // The form works on the table's current row, so the row is chosen before the form is made.
        ASSERT_TRUE(table.findKey({7}));
        {
            // This inner block destroys the form before CloseTable takes away the table it was
            // given.
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, prg, table, nullptr));
            form->show();
            form->FormActivate();
            EXPECT_TRUE(form->btnOKClick());
        }
        prg->CloseTable();
    }
    // Compares all 25 rows, so the form must neither alter department 7 nor touch its neighbours.
    EXPECT_EQ(rowsOf(c.dept), before);

    // Empties the register first; otherwise the records it served would still be there and the
    // last check would pass without a send.
    m_tables.setRecords(Tables410::kDeptCode, {});
    ASSERT_TRUE(send(c.dept));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(Tables410::kDeptCode), records);
}

// The case name becomes part of the test name, so the names in kDeptRoms410 must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Roms, DeptSession410, ::testing::ValuesIn(kDeptRoms410),
                         [](const ::testing::TestParamInfo<DeptRom410>& info) { return info.param.name; });

// --- Records and forms -----------------------------------------------------------------------------

namespace {

class Dept410 : public Sharp410Machine
{
protected:
    void SetUp() override
    {
        // Qt widgets need an application object, so it has to exist before a test makes a form.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp410Machine::SetUp();
        registerMaintenanceForms();
    }

    tEcrPrg& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }

    // Loads records as a receive would, without a session: the simulated register cuts them into
    // blocks, the work file stores them, and FileToTbl reads them into the table.
    void serve(const char* className, const std::vector<QByteArray>& records, bool rcc2A)
    {
        Tables410 reg;
        reg.setDepts410(records, rcc2A);
        const QString path = QDir(m_root.path()).filePath(s("RCV.ECR"));
        workfile::write(path, storedBlocks(reg.tableBlocks(Tables410::kDeptCode)));
        const TransferResult result = program(className).FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // The records of the next send, the data blocks' 8-character heads taken off; empty when it
    // failed.
    QByteArray sentRecords(const char* className)
    {
        const QString path = QDir(m_root.path()).filePath(s("SND.ECR"));
        // A test may still hold the table open after posting to it, as the new-department test
        // does, so it is closed before the send reads it.
        program(className).CloseTable();
        const TransferResult result = program(className).FileFromTbl(path, true);
        if (!result.ok)
            return {};
        QByteArray records;
        const std::vector<QByteArray> sent = workfile::read(path);
        // Block 0 is the header and carries no records, so joining starts at block 1.
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(8);
        return records;
    }

    // Finds the row by its code before the edit runs, so the edit may change the code itself, as
    // the three-digit case does. The callback gets the table already in edit mode and must not
    // post.
    template <class Edit> void change(const char* className, int code, Edit edit)
    {
        db::Table& table = program(className).OpenTable();
        ASSERT_TRUE(table.findKey({code}));
        table.edit();
        edit(table);
        table.post();
        program(className).CloseTable();
    }
};

struct DeptRecordCase
{
    std::string name;
    bool rcc2A;
    QVariant price;
    QVariant code;
    QByteArray priceDigits; // empty: the send is refused
};

void PrintTo(const DeptRecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeptRecord410 : public Dept410, public ::testing::WithParamInterface<DeptRecordCase>
{
};

} // namespace

// Serves one valid department, overwrites its price and code in the table, past the form's checks,
// and looks at what the send makes of them.
TEST_P(DeptRecord410, SendsThePriceInCentsAndRefusesWhatTheRecordCannotHold)
{
    const DeptRecordCase& c = GetParam();
    if (c.rcc2A)
        make(tEcrSharp4102A::StaticClass());
    const char* dept = c.rcc2A ? "tEcrPrgSharp410Dept2A" : "tEcrPrgSharp410Dept";
    Tables410::Dept410 one;
    one.code = 5;
    one.entry = 0x80; // item VP
    one.name = "DELI";
    serve(dept, {Tables410::dept410(one, c.rcc2A)}, c.rcc2A);
    change(dept, 5, [&](db::Table& depts) {
        depts.setValue(s("Price"), c.price);
        depts.setValue(s("Dept Code"), c.code);
    });
    const QByteArray sent = sentRecords(dept);
    // One value that does not fit fails the whole send; the record is not skipped or sent with a
    // shortened value.
    if (c.priceDigits.isEmpty()) {
        EXPECT_TRUE(sent.isEmpty()) << "nothing of the table goes";
        return;
    }
    ASSERT_EQ(sent.size(), c.rcc2A ? 92 : 90);
    // The code takes two digits, so 5 goes out as 05 and 99 is the highest that fits.
    EXPECT_EQ(sent.mid(0, 2), QByteArray::number(c.code.toInt()).rightJustified(2, '0'));
    // The second ROM's two extra characters lie between the entry byte at 6 and the price, so the
    // price moves from 16 to 18 and the name from 22 to 24.
    EXPECT_EQ(sent.mid(c.rcc2A ? 18 : 16, 6), c.priceDigits);
    EXPECT_EQ(sent.mid(6, 2), "80") << "item VP in bit 7";
    // Each of the 16 name characters takes two hex digits: DELI becomes 44454C49, followed by
    // twelve blanks as 20.
    EXPECT_EQ(sent.mid(c.rcc2A ? 24 : 22, 32), QByteArray("DELI").leftJustified(16, ' ').toHex().toUpper());
}

// The price has six digits of cents: 9999.99 fills them as 999999, while 10000.00 would need
// seven. 12.35 is stored as slightly less than itself, so cutting the scaled value instead of
// rounding it could give 001234.
INSTANTIATE_TEST_SUITE_P(Prices, DeptRecord410,
                         ::testing::Values(DeptRecordCase{"Cents1A", false, 12.34, 5, "001234"},
                                           DeptRecordCase{"Cents2A", true, 12.34, 5, "001234"},
                                           DeptRecordCase{"ACentNotLostToScaling", false, 12.35, 5, "001235"},
                                           DeptRecordCase{"Highest", true, 9999.99, 99, "999999"},
                                           DeptRecordCase{"PriceTooLarge", false, 10000.0, 5, {}},
                                           DeptRecordCase{"NegativePrice", true, -1.0, 5, {}},
                                           DeptRecordCase{"CodeOfThreeDigits", false, 1.0, 123, {}}),
                         [](const ::testing::TestParamInfo<DeptRecordCase>& info) {
                             return info.param.name;
                         });

TEST_F(Dept410, ANewDepartmentSendsZerosWhereNoFieldIs)
{
    db::Table& depts = program("tEcrPrgSharp410Dept").OpenTable();
    depts.append();
    // Fills in the new record before the code and name are set, so that it cannot overwrite them.
    TFrmEcrPrgMnt::tblToUseNewRecord(depts);
    depts.setValue(s("Dept Code"), 3);
    depts.setValue(s("Descriptor"), s("NEW"));
    depts.post();
    const QByteArray sent = sentRecords("tEcrPrgSharp410Dept");
    ASSERT_EQ(sent.size(), 90);
    // The name ends at 22 + 32 = 54, which leaves 36 of the 90 characters, and all of them must be
    // zeros rather than blanks.
    EXPECT_EQ(sent.mid(54), QByteArray(36, '0'));
}

// Tries the price check through Validate and then through OK, and in between stores a full set of
// list choices.
TEST_F(Dept410, ThePriceEditRefusesWhatTheRegisterCannotHoldAndTheListsStoreTheirItem)
{
    make(tEcrSharp4102A::StaticClass());
    Tables410::Dept410 one;
    one.code = 2;
    one.name = "BAKERY";
    serve("tEcrPrgSharp410Dept2A", {Tables410::dept410(one, true)}, true);
    tEcrPrg& prg = program("tEcrPrgSharp410Dept2A");
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    {
        // Made directly rather than through the factory, because the test needs the class's own
        // price edit and lists. The block destroys it before the table is closed.
        TfrmEcrPrgSharp410Dept2A form(nullptr, &prg, table);
        form.show();
        form.FormActivate();
        // The two accepted prices are the ends of the range, 0 and 9999.99; the refused ones lie
        // just outside it.
        const struct
        {
            const char* typed;
            QString message; // empty: accepted
        } prices[] = {{"10000", sharp410::MaxAmountText()},
                      {"-1", sharp410::MinAmountText()},
                      {"9999.99", {}},
                      {"0", {}}};
        for (const auto& p : prices) {
            // A new script for each price, so isDone tells whether that very price brought up its
            // message.
            testsupport::ScriptedPrompter script;
            if (!p.message.isEmpty())
                script.expect(ui::MessageKind::Information, p.message, ui::Button::Ok);
            form.edtPrice()->setText(s(p.typed));
            EXPECT_EQ(form.Validate(), p.message.isEmpty()) << p.typed;
            // A refused price is replaced by 0 in the edit, while an accepted one stays as typed.
            EXPECT_EQ(form.edtPrice()->text(), p.message.isEmpty() ? s(p.typed) : s("0")) << p.typed;
            EXPECT_TRUE(script.isDone()) << p.typed;
        }
        form.edtPrice()->setText(s("12.5"));
        // The lists store the index chosen: entry 3 of the amount list is read back below as 3,
        // and entry 1 of the sign list as true.
        form.combo(s("cbxSign"))->setCurrentIndex(1);
        form.combo(s("cbxAmtEntry"))->setCurrentIndex(3);
        form.combo(s("cbxDepartmentType"))->setCurrentIndex(2);
        form.combo(s("cbxRegistrationType"))->setCurrentIndex(1);
        ASSERT_TRUE(form.btnOKClick());
    }
    ASSERT_TRUE(table.first());
    EXPECT_TRUE(table.value(s("Sign")).toBool());
    EXPECT_EQ(table.value(s("Amount Entry Type")).toInt(), 3);
    EXPECT_EQ(table.value(s("Department Type")).toInt(), 2);
    EXPECT_EQ(table.value(s("Registration Type")).toInt(), 1);
    EXPECT_DOUBLE_EQ(table.value(s("Price")).toDouble(), 12.5);
    EXPECT_EQ(table.value(s("DtModified")).toDateTime(), base::clock().now())
        << "the form stamps what it writes";
    prg.CloseTable();

    // OK with a price typed and not left gets the same check, and the form stays open.
    db::Table& again = prg.OpenTable();
    ASSERT_TRUE(again.first());
    TfrmEcrPrgSharp410Dept2A form(nullptr, &prg, again);
    form.show();
    form.FormActivate();
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, sharp410::MaxAmountText(), ui::Button::Ok);
    // Validate is not called here, so only OK can catch the price.
    form.edtPrice()->setText(s("12000"));
    EXPECT_FALSE(form.btnOKClick());
    EXPECT_TRUE(script.isDone());
    form.btnCancelClick();
}

// Three departments keep the listing to one page, so its texts can all be looked for on page 0.
TEST_F(Dept410, TheListingPrintsEveryDepartmentButItsKitchenFlags)
{
    make(tEcrSharp4102A::StaticClass());
    serve("tEcrPrgSharp410Dept2A", Tables410::deptRecords410(3, true), true);
    tEcrPrg& depts = program("tEcrPrgSharp410Dept2A");
    const report::Document document = programListing(depts);
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    for (const char* caption :
         {"Department", "Dept Code", "Registration Type", "Item VP", "Commission Group"})
        EXPECT_TRUE(texts.contains(s(caption))) << caption;
    EXPECT_FALSE(texts.contains(s("Kitchen1")));
    EXPECT_FALSE(texts.contains(s("Chit Receipt")));
}
