// The 600's preset: one setting record received and edited, never sent. Its record goes through
// row and record unchanged, the simulated register's preset arrives whole through a session,
// and its form stores a received row back unchanged.
#include "models/sharp600/preset_form.h"
#include "models/sharp600/preset_table.h"

#include "core/storage/tobject.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/models/form_pages.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/table_rows.h"

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace {

using testsupport::s;
using Tables600 = sim::Sharp600Tables;

// The name the program is looked up by, shared by the fixture below and by the session test, which
// searches a different machine object with it.
constexpr const char* kPreset600Class = "tEcrPrgSharp600Preset";

// Base of the tests below that work without a session: they bring a record in through a work file
// or through settingrecord::receive, then look at the table. The form tests build on it as well.
class Sharp600Preset : public Sharp600Machine
{
protected:
    // Looked up on each call and dereferenced at once, so the machine must hold a program of this
    // class.
    tEcrPrgSharp750& preset() { return *objectCast<tEcrPrgSharp750>(m_ecr->FindPrgByClass(kPreset600Class)); }

    // Receives `record` as the register sends it.
    TransferResult receive(const QByteArray& record)
    {
        // The simulated register's tables cut the record into blocks, storedBlocks puts these in
        // the form a work file holds, and FileToTbl imports that file. A test can so hand in any
        // record without running a session. The file name is fixed, so a second receive in one
        // test writes to the same path.
        Tables600 tables;
        tables.setRecords(Tables600::kPresetCode, {record});
        const QString path = QDir(m_root.path()).filePath(s("PRESET.ECR"));
        workfile::write(path, storedBlocks(tables.tableBlocks(Tables600::kPresetCode)));
        return preset().FileToTbl(path);
    }
    // The whole table as text, read by table name. Taken before and after an action, two such
    // lists show whether anything in the table changed.
    QStringList rows() { return testsupport::tableRows(*tEcrPrg::ProgDatabase(), preset().ProgramTableName()); }
    // Opens and closes the table itself, so call it when the test is done with its own use of the
    // table. The value is copied into a QVariant before the close. An empty table gives an invalid
    // QVariant, which reads as 0, as false and as null.
    QVariant valueOf(const char* field)
    {
        db::Table& table = preset().OpenTable();
        const QVariant value = table.first() ? table.value(s(field)) : QVariant();
        preset().CloseTable();
        return value;
    }
};

// --- The record ------------------------------------------------------------------------------------

struct PresetRecordCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and hold
    // letters and digits without spaces.
    const char* name;
    QByteArray record;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PresetRecordCase. A failing case then shows its record as text instead of a dump of bytes.
void PrintTo(const PresetRecordCase& c, std::ostream* os)
{
    *os << c.name << ' ' << c.record.constData();
}

// Joins the fixture to the parameter; the one test body below runs once for each record in the
// list after it.
class Sharp600PresetRecord : public Sharp600Preset, public ::testing::WithParamInterface<PresetRecordCase>
{
};

// Every bit a field owns set, the numbers at their largest.
QByteArray everyPresetFlag()
{
    // The pairs are a character position and the byte whose two hexadecimal digits stand there;
    // position 22 would lie outside a record of 20 bytes. The masks hold 61 bits: five times FF is
    // 40, then 2, 3, 6, 4 and 6. They serve 62 fields, since two fields share a bit. Characters 24
    // to 37 are decimal numbers, hence the nines in place of a mask.
    return settingrecord::record(20, {{0, 0xFF}, {2, 0xFF}, {6, 0x03}, {8, 0xFF}, {10, 0xFF}, {12, 0x13}, {14, 0xEB},
                                      {16, 0x0F}, {18, 0xFF}, {22, 0x7D}})
               .replace(24, 14, "99999999999999");
}

// The fields alone (no record kept from the receive) give back the record received.
TEST_P(Sharp600PresetRecord, GoesThroughRowAndRecordByteForByte)
{
    // The table comes back open on the received row and stays open until CloseTable at the end.
    db::Table& table = settingrecord::receive(preset(), GetParam().record);
    // Compared with each other and not with a constant, so the check holds for a cleared record as
    // well as for a full one.
    EXPECT_EQ(table.value(s("Neg entry")), table.value(s("First Last Item Void"))) << "read from one bit";
    // No bit of the record feeds this field, so even the record with every flag set leaves it null
    // rather than false.
    EXPECT_TRUE(table.value(s("Employee Sales")).isNull());
    EXPECT_EQ(settingrecord::send(preset(), table, true), GetParam().record);
    preset().CloseTable();
}

// An ordinary record, the two extremes, and one with a single bit: 0x10 at position 2, the bit
// that two fields read. The lambda turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Records, Sharp600PresetRecord,
                         ::testing::Values(PresetRecordCase{"Served", Tables600::preset600()},
                                           PresetRecordCase{"Cleared", QByteArray(40, '0')},
                                           PresetRecordCase{"EveryFlag", everyPresetFlag()},
                                           PresetRecordCase{"FirstLastItemVoidAlone", settingrecord::record(20, {{2, 0x10}})}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the decoding against known values. The round trip above can't do that: two fields with
// their bits swapped would still give back the same record.
TEST_F(Sharp600Preset, ReadsItsNumbersAndOneBitIntoTwoFields)
{
    db::Table& table = settingrecord::receive(preset(), Tables600::preset600());
    EXPECT_EQ(table.value(s("Till Timer")).toInt(), 120);
    EXPECT_EQ(table.value(s("Screen Saver")).toInt(), 5);
    EXPECT_EQ(table.value(s("Hourly Rpt Type")).toInt(), 2);
    EXPECT_EQ(table.value(s("Hourly Rpt Start")).toInt(), 15);
    EXPECT_EQ(table.value(s("Customer Delete Term")).toInt(), 99);
    // The flags the served record sets, byte by byte; every other flag is clear.
    const QStringList set{
        s("Void Mode In REG"), s("Final In REG Zero Subttl"), s("Indirect VoidRefundReturn"), s("UPC Learning Function"),
        s("PO Operation In REG"), s("RFND SALES key"), s("First Last Item Void"), s("Neg entry"), s("Indirect Void In REG"),
        s("Opening Customer File"),
        s("PLU Level Shift Mode"), s("PLU Price Shift Type"), s("Cover Count Entry"), s("Tip Entry Method"),
        s("Item VP"), s("PLU Level Shift Type"),
        s("TLog full"), s("Capture Data Full"),
        s("Server Drawer Assignment"), s("Auto Hourly Report"), s("Compuls Condmt Cancel"), s("Price Entry"),
        s("Customer Data"),
        s("Tax Status RJ"), s("Tax Status KP"),
        s("Time Print"), s("Journal Select"), s("Print GLU On Roll"), s("Nonpayment Customer Rpt"),
        s("Zero Skip Server"), s("Zero Skip Trans"), s("Zero Skip PLU"), s("Zero Skip Daily")};
    // Counts the fields compared, because a loop that skipped too many would pass without checking
    // them.
    int flags = 0;
    for (const db::FieldDef& field : table.def().fields) {
        if (field.kind != db::FieldKind::Logical || field.name == QLatin1String("Employee Sales"))
            continue;
        // The names in the list must be spelled as the table definition spells them, capitals
        // included, since contains compares exactly.
        ++flags;
        EXPECT_EQ(table.value(field.name).toBool(), set.contains(field.name)) << field.name.toStdString();
    }
    // The 63 logical fields less "Employee Sales", which has no bit to compare.
    EXPECT_EQ(flags, 62);

    // The coders' other spellings name the same fields.
    EXPECT_EQ(table.value(s("Neg Entry")), table.value(s("Neg entry")));
    EXPECT_EQ(table.value(s("Tlog Full")), table.value(s("TLog full")));
    EXPECT_EQ(table.value(s("Server PopUp")), table.value(s("Server Popup")));

    // "Neg entry" is never written: clearing it leaves the bit of "First Last Item Void".
    table.edit();
    // Makes the two fields of the shared bit disagree. The record sent must still equal the one
    // received, so the bit follows "First Last Item Void", which is still true.
    table.setValue(s("Neg Entry"), false);
    table.post();
    EXPECT_EQ(settingrecord::send(preset(), table, true), Tables600::preset600());
    preset().CloseTable();
}

// "Screen Saver" has two digits in the record, so 99 is its largest value and 100 the first that
// does not fit.
TEST_F(Sharp600Preset, ANumberTooWideForItsDigitsIsRefusedNotCut)
{
    db::Table& table = settingrecord::receive(preset(), Tables600::preset600());
    table.edit();
    // The table takes the 100 without complaint; the refusal comes when the record is built from
    // the row.
    table.setValue(s("Screen Saver"), 100);
    table.post();
    try {
        settingrecord::send(preset(), table);
        // Reached only if send returns normally. An exception of another type passes the catch
        // below and fails the test too.
        ADD_FAILURE() << "100 was written into two digits";
    } catch (const EValueOutOfRange& e) {
        EXPECT_EQ(e.field(), s("Screen Saver"));
        EXPECT_EQ(e.high(), 99);
    }
    // Stands after the catch, so the table is closed whether or not send threw.
    preset().CloseTable();
}

TEST_F(Sharp600Preset, ReceivedAndEditedNeverSent)
{
    tEcrPrg& prg = preset();
    EXPECT_EQ(prg.GetPrgCode(), 209);
    EXPECT_EQ(prg.GetPrgName(), s("Preset"));
    EXPECT_EQ(prg.GetPrgRecSize(), 40);
    EXPECT_EQ(prg.GetMaxRecsInBlk(), 24);
    // The missing send capability is what makes this a program that is received and edited only.
    const tEcrPrgCapSet caps = prg.GetPrgCapSet();
    EXPECT_FALSE(caps.contains(tEcrPrgCaps::EcrPrgSend));
    EXPECT_TRUE(caps.contains(tEcrPrgCaps::EcrPrgReceive));
    EXPECT_TRUE(caps.contains(tEcrPrgCaps::EcrPrgMaint));
    // 63 logical and 6 long fields, then the record the register sent.
    EXPECT_EQ(prg.tableDef().fields.size(), 70u);

    // A new table: one row of a cleared record, "Employee Sales" blank.
    EXPECT_EQ(valueOf("Till Timer").toInt(), 0);
    EXPECT_FALSE(valueOf("Open GLU Display").toBool());
    EXPECT_TRUE(valueOf("Employee Sales").isNull());
}

// The second receive brings the same record again, so a lost choice could only come from the
// import itself. The field has no bit in the record, so its value has to be carried over from the
// row already stored.
TEST_F(Sharp600Preset, AReceiveKeepsTheEmployeeSalesTheUserChose)
{
    ASSERT_TRUE(receive(Tables600::preset600()).ok);
    db::Table& table = preset().OpenTable();
    ASSERT_TRUE(table.first());
    table.edit();
    table.setValue(s("Employee Sales"), true);
    table.post();
    // The edit is posted and the table closed before the next import writes to it.
    preset().CloseTable();

    ASSERT_TRUE(receive(Tables600::preset600()).ok);
    EXPECT_TRUE(valueOf("Employee Sales").toBool());
}

// --- The form --------------------------------------------------------------------------------------

class Sharp600PresetForm : public Sharp600Preset
{
protected:
    // The order matters: widgets need the application, the import needs the machine the base class
    // sets up, and m_before must be read after the import. If an assertion fails here, googletest
    // skips the test body.
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp600Preset::SetUp();
        ASSERT_TRUE(receive(Tables600::preset600()).ok);
        m_before = rows();
    }
    // Opens the table for the form and leaves it open. The caller destroys the form first and then
    // calls CloseTable, which is why the tests keep the form in an inner block or reset it.
    std::unique_ptr<TFrmEcrPrgMnt> open()
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(preset().GetFormClass());
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_NE(factory, nullptr);
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &preset(), preset().OpenTable(), nullptr));
        form->show();
        return form;
    }
    // The list that edits a field, or null when the field's editor is some other kind of widget.
    ui::IndexCombo* list(TFrmEcrPrgMnt& form, const char* field)
    {
        auto& ctrl = static_cast<TFrmEcrPrgMntCtrl&>(form);
        return qobject_cast<ui::IndexCombo*>(ctrl.fieldForm()->editor(form.dtsToUse()->column(s(field))));
    }

    // The table as received in SetUp, for the tests that expect it unchanged afterwards.
    QStringList m_before;
};

TEST_F(Sharp600PresetForm, LoadsAReceivedRowAndStoresItBackUnchanged)
{
    {
        std::unique_ptr<TFrmEcrPrgMnt> form = open();
        auto& ctrl = static_cast<TFrmEcrPrgMntCtrl&>(*form);
        EXPECT_EQ(form->windowTitle(), s("Preset"));
        QTabWidget* pages = ctrl.fieldForm()->pages();
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->count(), 3);
        EXPECT_EQ(pages->tabText(0), s("Funciton Prohibit/Print Select/Report Skip"));
        EXPECT_EQ(pages->tabText(1), s("Function Select"));
        EXPECT_EQ(pages->tabText(2), s("Other"));
        EXPECT_EQ(pages->currentIndex(), 0);

        // 29 two-item lists over logical fields and the hourly memory's list of three.
        const QList<ui::IndexCombo*> lists = form->findChildren<ui::IndexCombo*>();
        EXPECT_EQ(lists.size(), 30);
        EXPECT_EQ(std::count_if(lists.begin(), lists.end(), [](const ui::IndexCombo* l) { return l->choiceCount() == 2; }),
                  29);
        // The number stored is the position of the item counted from 0: the received 2 selects the
        // third item.
        EXPECT_EQ(list(*form, "Hourly Rpt Type")->currentText(), s("60"));
        // The captions belong to each field and don't follow the flag. "Item VP" is set and
        // "Server Popup" further down is clear, yet both show "Disable".
        EXPECT_EQ(list(*form, "Item VP")->currentText(), s("Disable"));
        EXPECT_EQ(list(*form, "Capture Data Full")->currentText(), s("Lock"));
        EXPECT_EQ(list(*form, "Server Popup")->currentText(), s("Disable"));
        // "Employee Sales" came from no register: no item is chosen, and OK leaves it blank.
        EXPECT_EQ(list(*form, "Employee Sales")->currentIndex(), -1);
        // A field that is never written gets no editor; its bit is edited through "First Last Item
        // Void".
        EXPECT_EQ(ctrl.fieldForm()->editor(form->dtsToUse()->column(s("Neg entry"))), nullptr);
        EXPECT_TRUE(form->btnOKClick());
    }
    preset().CloseTable();
    EXPECT_EQ(rows(), m_before);
}

TEST_F(Sharp600PresetForm, ThePagesAreBoxedInColumnsThatFit)
{
    std::unique_ptr<TFrmEcrPrgMnt> form = open();
    expectBoxedPagesThatFit(static_cast<TFrmEcrPrgMntCtrl&>(*form),
                            {s("Function Prohibit"), s("Print Select"), s("Zero Skip In Report"), s("Function Select 1"),
                             s("Function Select 2"), s("Other")});
    form->btnCancelClick();
    // There is no inner block here, so the form is destroyed by hand before its table is closed.
    form.reset();
    preset().CloseTable();
}

TEST_F(Sharp600PresetForm, OkStoresTheChoicesAndCancelNothing)
{
    {
        std::unique_ptr<TFrmEcrPrgMnt> form = open();
        // The received type is 2 and "Employee Sales" is blank, so both choices differ from the
        // stored row and a Cancel that stored them would show.
        list(*form, "Hourly Rpt Type")->setCurrentIndex(0);
        list(*form, "Employee Sales")->setCurrentIndex(1);
        form->btnCancelClick();
    }
    preset().CloseTable();
    EXPECT_EQ(rows(), m_before);

    {
        std::unique_ptr<TFrmEcrPrgMnt> form = open();
        list(*form, "Hourly Rpt Type")->setCurrentIndex(1); // "15"
        list(*form, "Employee Sales")->setCurrentIndex(1);  // "Detail"
        EXPECT_TRUE(form->btnOKClick());
    }
    preset().CloseTable();
    // The index chosen is the number stored, and for "Employee Sales" index 1 is true. The till
    // timer was not touched and must keep its 120.
    EXPECT_EQ(valueOf("Hourly Rpt Type").toInt(), 1);
    EXPECT_TRUE(valueOf("Employee Sales").toBool());
    EXPECT_EQ(valueOf("Till Timer").toInt(), 120);
}

// An hourly memory type the list does not offer is one more item and goes back as it came; a
// till timer beyond 255 is refused at OK and nothing is stored.
TEST_F(Sharp600PresetForm, KeepsAnUnlistedTypeAndRefusesATillTimerAbove255)
{
    QByteArray record = Tables600::preset600();
    // Characters 30 and 31 hold the hourly type. 7 lies beyond the three items, whose values are 0
    // to 2.
    record.replace(30, 2, "07");
    ASSERT_TRUE(receive(record).ok);
    // Taken afresh, since m_before describes the record with type 2.
    const QStringList received = rows();
    {
        std::unique_ptr<TFrmEcrPrgMnt> form = open();
        ui::IndexCombo* memory = list(*form, "Hourly Rpt Type");
        // The extra item shows the bare number. Without it the list would have nothing to select
        // for 7, and OK could not give the value back.
        EXPECT_TRUE(memory->hasExtraItem());
        EXPECT_EQ(memory->currentText(), s("7"));
        EXPECT_TRUE(form->btnOKClick());
    }
    preset().CloseTable();
    EXPECT_EQ(rows(), received);

    {
        std::unique_ptr<TFrmEcrPrgMnt> form = open();
        auto& ctrl = static_cast<TFrmEcrPrgMntCtrl&>(*form);
        auto* till = qobject_cast<QLineEdit*>(ctrl.fieldForm()->editor(form->dtsToUse()->column(s("Till Timer"))));
        ASSERT_NE(till, nullptr);
        // The limit of 255 belongs to the form: the record itself has room for more, as its case
        // with all nines shows.
        till->setText(s("256"));
        testsupport::ScriptedPrompter prompter;
        // The message is scripted before the click that raises it.
        prompter.expect(ui::MessageKind::Error, s("Value for Till Timer must be between 0 and 255."), ui::Button::Ok);
        // A refused OK leaves the form open with the bad text in it, so Cancel has to end it.
        EXPECT_FALSE(form->btnOKClick());
        form->btnCancelClick();
    }
    preset().CloseTable();
    EXPECT_EQ(rows(), received);
}

// --- Through a session -----------------------------------------------------------------------------

TEST_F(Sharp600Session, ReceivesTheRegistersPresetAsItsRecordDecodes)
{
    // The tables go into the simulated register before the session starts, so that it has the
    // record to serve.
    Tables600 tables;
    tables.setRecords(Tables600::kPresetCode, {Tables600::preset600()});
    tables.installInto(m_reg);
    ASSERT_TRUE(receive(kPreset600Class));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    // Owns the program that prg points to, so it must live to the end of the test.
    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    tEcrPrg* prg = machine->Ecr()->FindPrgByClass(kPreset600Class);
    ASSERT_NE(prg, nullptr);
    // The row is the fixture's record decoded, field for field.
    db::Table& table = prg->OpenTable();
    ASSERT_EQ(table.recordCount(), 1);
    ASSERT_TRUE(table.first());
    // Copied out as text before the second decoding, which goes into the same program and so the
    // same table.
    QStringList received;
    for (const db::FieldDef& field : table.def().fields)
        received << field.name + s("=") + table.value(field.name).toString();
    prg->CloseTable();

    // The same object as prg under its 750 type, which settingrecord::receive needs. The session's
    // row is therefore checked against what the direct path makes of the same record.
    auto& expected = *objectCast<tEcrPrgSharp750>(prg);
    db::Table& decoded = settingrecord::receive(expected, Tables600::preset600());
    QStringList fixture;
    for (const db::FieldDef& field : decoded.def().fields)
        fixture << field.name + s("=") + decoded.value(field.name).toString();
    prg->CloseTable();
    EXPECT_EQ(received, fixture);
}

} // namespace
