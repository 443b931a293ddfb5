// The 450's item grids and forms driven offscreen on tables received from the simulated
// register: Verify stops on the first failing item, Fill Blanks fills from the register's
// defaults and writes nothing when one default is bad, the listing export writes each layout,
// the UPC/EAN grid searches by code and type, selects Shift ranges and hands its items to the
// label program; the record forms store a received row back unchanged, so the table goes back to
// the register byte for byte.
#include "models/sharp450/dept_forms.h"
#include "models/sharp450/item_forms.h"
#include "models/sharp450/plu_table.h"
#include "models/sharp450/srv_form.h"

#include "core/settings/settings_file.h"
#include "core/settings/upc.h"
#include "editing/grid_form.h"
#include "editing/program_form.h"
#include "editing/zelkor_edit.h"
#include "models/common/sale_pricing.h"
#include "models/common/setting_descriptors.h"
#include "platform/base/clock.h"
#include "platform/base/locale_profile.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/navigator.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp450/session_450.h"
#include "tests/sim/sharp450_tables.h"
#include "tests/support/golden_file.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/table_rows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using testsupport::s;
using Tables = sim::Sharp450Tables;

// Writes the listings' golden files anew instead of comparing (and fails, so it is not left on).
constexpr bool kUpdateListings = false;

// Finds a listing's expected text below the fixture folder that the build passes in as
// KERVALE_SHARP450_FIXTURES.
QString listingGolden(const QString& name)
{
    return QDir(QStringLiteral(KERVALE_SHARP450_FIXTURES)).filePath(QStringLiteral("listings/") + name);
}

// Base of the form tests. SetUp gives the simulated register two departments, three PLUs, three
// UPC/EAN items and the system parameters. A test then receives the tables it needs, prepares rows
// with change or withTable, drives the real form through onForm, and checks the stored rows or
// what comes back into m_tables after a send.
class ItemForms450 : public Sharp450Session
{
protected:
    void SetUp() override
    {
        Sharp450Session::SetUp();
        // onForm finds its forms by class name among the registered ones, so this has to run
        // before any test body.
        registerMaintenanceForms();
        m_tables.setFile({Tables::kDeptCode450, 1, 2, {1, 1, 1, 6, 8}});
        m_tables.setRecords(Tables::kDeptCode450,
                            {Tables::dept450(1, 1234, "GROCERY", 16, "9B810000"), Tables::dept450(2, 50, "DELI", 16)});
        m_tables.setFile({Tables::kPluCode450, 2, 3, {3, 1, 1, 1, 8}});
        m_tables.setRecords(Tables::kPluCode450,
                            {Tables::plu450(7, 1, 100, "BREAD", 16), Tables::plu450(42, 1, 142, "SAY \"HI\"", 16),
                             Tables::plu450(123, 2, 999, "TEA", 16)});
        m_tables.setFile({Tables::kUpcCode450, 3, 2, {7, 1, 2, 9, 8}});
        // The first of the fourteen digits tells the kind of code, and the receive turns it into
        // the Type field: 5 gives type 0 (UPC-E), 1 gives type 2 (EAN-8) and 0 gives type 3
        // (EAN-13). The records are deliberately not in code order; the table lists them as 654,
        // 12345, 4006381333931.
        m_tables.setRecords(Tables::kUpcCode450,
                            {Tables::upc450("50000000000654", 2, {50, 45, 40}, "GUM", 16, true),
                             Tables::upc450("10000000012345", 1, {120, 110, 100}, "SOAP", 16, true),
                             Tables::upc450("04006381333931", 1, {199, 299, 399}, "MILK", 16, true)});
        m_tables.setRecords(Tables::kSrvCode, {Tables::systemParameters450()});
        // Installed once the tables are complete, and with takeSendsOf in place before the first
        // exchange, so a later send ends up in m_tables where the tests look for it.
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
        ASSERT_TRUE(receive("tEcrPrgSharp450FileAlloc"));
    }
    void TearDown() override
    {
        // The runners belong to the dialog classes, not to this fixture, so one left set would
        // answer the dialogs of the next test. They are cleared whether or not the test set them.
        TEcrPrgSharp410PLUFillerOpt::setRunner({});
        TfrmEcrPrgSharp750FillPLU::setRunner({});
        Sharp450Session::TearDown();
    }

    // Sets the preferences the grids read. The layout counts from 0, so 4 is the one the user
    // knows as Item Listing 5. "Default" decides whether a new item gets the register's values,
    // and it is switched on here.
    static void setExportKeys(int layout, bool headers)
    {
        const auto keys = settings::OpenSettingsFile(s("SharpExport"));
        keys->writeInteger(s("ListingIndex"), layout);
        keys->writeBool(s("Headers"), headers);
        keys->writeBool(s("Default"), true);
    }

    // Opens the program's edit form (`detail`: the form its grid's Detail button opens) on the
    // row of key `key` (the first row when empty) and drives it.
    void onForm(const char* className, bool detail, const QVariantList& key,
                const std::function<void(TFrmEcrPrgMnt&, db::Table&)>& drive)
    {
        // The machine is looked up afresh for this call and owned here. The program and its table
        // belong to it, so the pointer has to live until the table is closed.
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr) << className;
        const QString formClass = detail ? prg->GetDetailForm() : prg->GetFormClass();
        const MaintenanceFormFactory* factory = findMaintenanceForm(formClass);
        ASSERT_NE(factory, nullptr) << formClass.toStdString();
        db::Table& table = prg->OpenTable();
        // The cursor is placed before the form is built, because the form opens on the table's
        // current row. A key that is not there ends the call before any form is made.
        ASSERT_TRUE(key.isEmpty() ? table.first() : table.findKey(key)) << className;
        {
            // The inner block destroys the form before CloseTable, as the form holds a reference
            // to the open table. The factory is given no parent, so the pointer is the form's only
            // owner.
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, prg, table, nullptr));
            form->show();
            // Called directly, so the activation code runs at this point and does not depend on a
            // window system giving the form focus.
            form->FormActivate();
            drive(*form, table);
        }
        prg->CloseTable();
    }
    // The rows of a program's table, the modification stamps left out.
    QStringList rowsOf(const char* className)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        db::Table& table = prg->OpenTable();
        // Posting a row may renew its stamp even when nothing else differs. Leaving that column
        // out lets two calls of rowsOf be compared for equality around a form's OK.
        const int stamp = table.fieldIndex(s("DtModified"));
        QStringList rows;
        for (bool more = table.first(); more; more = table.next()) {
            QStringList fields;
            for (int i = 0; i < table.fieldCount(); ++i)
                if (i != stamp)
                    fields << table.field(i).asString();
            rows << fields.join(u'|');
        }
        prg->CloseTable();
        return rows;
    }
    // Edits the row of key `key` (the first row when empty) and posts it.
    template <class Edit> void change(const char* className, const QVariantList& key, Edit edit)
    {
        withTable(className, [&](db::Table& table) {
            ASSERT_TRUE(key.isEmpty() ? table.first() : table.findKey(key));
            // edit() and post() are done here, so the callback only sets values. The table is
            // closed again before a form opens it.
            table.edit();
            edit(table);
            table.post();
        });
    }
    QString dataFile(const QString& name) const { return QDir(root.path()).filePath(name); }
};

// --- Round trips -----------------------------------------------------------------------------------

struct RoundTripCase
{
    // Becomes the end of the test's name, so it must be unique and consist of letters and digits.
    std::string name;
    const char* program;
    int code;
    // True for the form behind the grid's Detail button, false for the program's own form; passed
    // on to onForm.
    bool detail;
};

// Lets GoogleTest show the case by name instead of as raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

class ItemFormRoundTrip450 : public ItemForms450, public ::testing::WithParamInterface<RoundTripCase>
{
};

} // namespace

TEST_P(ItemFormRoundTrip450, TheFormStoresAReceivedRowBackAndTheTableGoesBackByteForByte)
{
    const RoundTripCase& c = GetParam();
    // Copied before anything is exchanged, as the records are emptied further down and the copy is
    // then the only thing left to compare with.
    const std::vector<QByteArray> held = m_tables.records(c.code);
    ASSERT_TRUE(receive(c.program));
    const QStringList before = rowsOf(c.program);
    ASSERT_FALSE(before.isEmpty());
    // No key is given, so the first row goes through the form, and OK is pressed without touching
    // a control. A control that rounds, trims or replaces what it was given would change that row.
    // The comparison after it covers the other rows too.
    onForm(c.program, c.detail, {}, [](TFrmEcrPrgMnt& form, db::Table&) { EXPECT_TRUE(form.btnOKClick()); });
    EXPECT_EQ(rowsOf(c.program), before);

    // With the register's table emptied, the records compared at the end can only come from the
    // send.
    m_tables.setRecords(c.code, {});
    ASSERT_TRUE(send(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.records(c.code), held);
}

// The three item programs are tested through their detail forms, because their own form is a grid.
// The system parameters are edited in the program's own form, hence false.
INSTANTIATE_TEST_SUITE_P(
    Forms, ItemFormRoundTrip450,
    ::testing::Values(RoundTripCase{"Department", "tEcrPrgSharp450Dept", Tables::kDeptCode450, true},
                      RoundTripCase{"Plu", "tEcrPrgSharp450PLU", Tables::kPluCode450, true},
                      RoundTripCase{"UpcEan", "tEcrPrgSharp450UPCEAN", Tables::kUpcCode450, true},
                      RoundTripCase{"SystemParameters", "tEcrPrgSharp450SRVParameter", Tables::kSrvCode, false}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST_F(ItemForms450, BothSaleFormsStoreAListBackUnchangedAndKeepOneTheyCannotRead)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450PLU"));
    ASSERT_TRUE(receive("tEcrPrgSharp450UPCEAN"));
    // One item with the prices 1.42 and 0.99; Decimal takes the digits and the number of decimals.
    // The quotes in the name are there because they are easily lost when a list is written as text
    // and read back.
    const QByteArray items = sharp::SaleListText({{42, s("SAY \"HI\""), base::Decimal(142, 2), base::Decimal(99, 2)}});
    for (const char* program : {"tEcrPrgSharp450PLUSale", "tEcrPrgSharp450UPCSale"}) {
        withTable(program, [&](db::Table& lists) {
            lists.append();
            lists.setValue(s("List Num"), 1);
            lists.setValue(s("List Name"), s("SPRING"));
            lists.setValue(s("List Begin Date"), QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
            lists.setValue(s("List End Date"), QDateTime(QDate(2026, 3, 31), QTime(18, 0)));
            lists.setValue(s("List Items"), items);
            lists.post();
            lists.append();
            lists.setValue(s("List Num"), 2);
            // A text the form cannot turn into items. It is stored as it is, to see that neither
            // opening the form nor its OK overwrites it.
            lists.setValue(s("List Items"), QByteArray("3\r\n42\r\n"));
            lists.post();
        });
        const QStringList before = rowsOf(program);
        onForm(program, true, {1}, [](TFrmEcrPrgMnt& form, db::Table&) {
            // Both programs' forms are reached through the same class, so the UPC/EAN sale form
            // has to remain derived from the PLU one for this cast to hold.
            auto& sale = static_cast<TfrmEcrPrgSharp750PLUSale&>(form);
            ASSERT_EQ(sale.items().size(), 1u);
            EXPECT_EQ(sale.grdItems()->item(0, 1)->text(), s("SAY \"HI\""));
            EXPECT_TRUE(form.btnOKClick());
        });
        testsupport::ScriptedPrompter script;
        // One warning is expected for list 2 over the whole visit, opening and OK together. The
        // script is created only now because list 1 has to open without a message.
        script.expect(ui::MessageKind::Warning, ui::Button::Ok);
        onForm(program, true, {2}, [](TFrmEcrPrgMnt& form, db::Table&) {
            EXPECT_TRUE(static_cast<TfrmEcrPrgSharp750PLUSale&>(form).items().empty());
            EXPECT_TRUE(form.btnOKClick());
        });
        EXPECT_TRUE(script.isDone()) << program;
        // The copy was taken before either list was opened, so this one comparison covers the
        // readable list 1 as well as the unreadable list 2.
        EXPECT_EQ(rowsOf(program), before) << program << ": the unreadable list is kept as stored";
    }
}

TEST_F(ItemForms450, TheUpcSaleFormFindsByCodeAndType)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450UPCEAN"));
    withTable("tEcrPrgSharp450UPCSale", [](db::Table& lists) {
        lists.append();
        lists.setValue(s("List Num"), 1);
        lists.post();
    });
    onForm("tEcrPrgSharp450UPCSale", true, {1}, [](TFrmEcrPrgMnt& form, db::Table&) {
        auto& sale = static_cast<TfrmEcrPrgSharp450UPCSale&>(form);
        ASSERT_NE(sale.findChild<QLabel*>(s("lblBegin")), nullptr);
        EXPECT_EQ(sale.findChild<QLabel*>(s("lblBegin"))->text(), s("Begin Date"));
        EXPECT_EQ(sale.findChild<QLabel*>(s("lblEnd"))->text(), s("End Date"));
        ui::TableModel* upcs = sale.pluModel();
        ASSERT_NE(upcs, nullptr);
        // Reads the code of the grid's current row afresh at each call. EditRole gives the value
        // rather than the display text, and 64 bits are needed because a 13-digit code does not
        // fit an int.
        const auto currentCode = [upcs] {
            return upcs->index(upcs->currentRow(), upcs->column(s("UPCEAN Code"))).data(Qt::EditRole).toLongLong();
        };
        // Code and type are separated by ';' and either may be left out. With no type, "5;" finds
        // codes that have a 5 anywhere: first 654, then 12345. This differs from the UPC/EAN grid,
        // where the digits must start the code.
        sale.edtSearchValue()->setText(s("5;"));
        sale.btnSearchClick();
        EXPECT_EQ(currentCode(), 654);
        sale.btnSearchNextClick();
        EXPECT_EQ(currentCode(), 12345);
        sale.edtSearchValue()->setText(s(";3"));
        sale.btnSearchClick();
        EXPECT_EQ(currentCode(), 4006381333931LL) << "the first item of type 3 (EAN 13)";
        // Moving to an item shows its regular price, here the 199 cents the register holds for
        // MILK.
        EXPECT_EQ(sale.edtRegPrice()->text(), s("$1.99"));
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s("Item not found"), ui::Button::Ok);
        // Only one item is of type 3, so a further search finds nothing and says so instead of
        // starting again at the top.
        sale.btnSearchNextClick();
        EXPECT_TRUE(script.isDone());
    });
}

// --- Item codes ------------------------------------------------------------------------------------

// The longest code of each kind, typed into the UPC/EAN grid's code cell as the user types it:
// stored whole, sent with its kind's prefix in fourteen digits, and received back the same.
TEST_F(ItemForms450, TheUpcGridTakesTheLongestCodeOfEachKindAndSendsItWithItsPrefix)
{
    // The code sent is one digit for the kind and then the typed code filled with zeros to
    // thirteen digits: 96385074 of type 2 goes as 1 and 0000096385074. The types do not follow the
    // order of the prefixes, so the four cases together pin down the mapping.
    const struct
    {
        const char* typed;
        int type;
        const char* sent;
    } cases[] = {
        {"4006381333931", 3, "04006381333931"}, // EAN-13
        {"96385074", 2, "10000096385074"},      // EAN-8
        {"036000291452", 1, "40036000291452"},  // UPC-A
        {"654321", 0, "50000000654321"},        // UPC-E
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from a single fresh row, so the row under test is the first one and
        // nothing is left over from the previous code.
        m_tables.setRecords(Tables::kUpcCode450, {Tables::upc450("04000000000017", 1, {120, 110, 100}, "SOAP", 16, true)});
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
        ASSERT_TRUE(receive("tEcrPrgSharp450UPCEAN"));
        // The type is stored before the code is typed, so the grid already knows the kind when the
        // digits come in.
        change("tEcrPrgSharp450UPCEAN", {}, [&](db::Table& upcs) { upcs.setValue(s("Type"), c.type); });
        onForm("tEcrPrgSharp450UPCEAN", false, {}, [&](TFrmEcrPrgMnt& form, db::Table&) {
            auto& grid = static_cast<TFrmEcrPrgMntGrd&>(form);
            ui::TableModel& rows = *grid.dtsToUse();
            ui::TableGrid* cells = grid.DBGrid1();
            cells->setFocus();
            cells->setCurrentIndex(rows.index(0, rows.column(s("UPCEAN Code"))));
            cells->edit(cells->currentIndex());
            // Qt creates the cell's editor as a child of the viewport, and only once edit() has
            // run. Typing into it with key events puts the code through the editor's own limits,
            // which setText would pass by.
            auto* editor = cells->viewport()->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            editor->clear();
            QTest::keyClicks(editor, s(c.typed));
            QTest::keyClick(editor, Qt::Key_Return);
            // The cell may close its editor only after the key event has been handled, so the test
            // waits for up to ten seconds. Posting earlier could store the row without the typed
            // code.
            ASSERT_TRUE(QTest::qWaitFor([cells] { return !cells->isEditingCell(); }, 10000));
            ASSERT_TRUE(grid.DBNavigator()->post());
        });
        withTable("tEcrPrgSharp450UPCEAN", [&](db::Table& upcs) {
            ASSERT_TRUE(upcs.first());
            // The field holds the code as a number. A double represents 13 digits exactly, so the
            // conversion to qint64 loses nothing.
            EXPECT_EQ(qint64(upcs.value(s("UPCEAN Code")).toDouble()), QByteArray(c.typed).toLongLong());
        });

        m_tables.setRecords(Tables::kUpcCode450, {});
        ASSERT_TRUE(send("tEcrPrgSharp450UPCEAN"));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
        ASSERT_EQ(m_tables.records(Tables::kUpcCode450).size(), 1u);
        // The record starts with the fourteen-digit code; the rest of it is not the concern of
        // this test.
        EXPECT_EQ(m_tables.records(Tables::kUpcCode450).front().left(14), QByteArray(c.sent));

        ASSERT_TRUE(receive("tEcrPrgSharp450UPCEAN"));
        withTable("tEcrPrgSharp450UPCEAN", [&](db::Table& upcs) {
            ASSERT_TRUE(upcs.first());
            EXPECT_EQ(qint64(upcs.value(s("UPCEAN Code")).toDouble()), QByteArray(c.typed).toLongLong());
            // The type was not sent as a field of its own that is checked here, so receiving it
            // again shows that the prefix leads back to the same kind.
            EXPECT_EQ(upcs.value(s("Type")).toInt(), c.type);
        });
    }
}

// --- PLU grid --------------------------------------------------------------------------------------

TEST_F(ItemForms450, VerifyStopsOnTheFirstFailingPluWithItsMessage)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450PLU"));
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, QVariant>> plu42;
        const char* message;
        // The grid row the form stands on afterwards. The PLUs 7, 42 and 123 are rows 0, 1 and 2,
        // so a failure in PLU 42 stops on row 1 and a clean run ends on row 2.
        int row;
    } cases[] = {
        {"all set", {}, "PLU Table Verified", 2},
        {"a blank price", {{"Price", QVariant()}, {"Scale Entry", QVariant()}}, "Field Price is blank", 1},
        {"a blank age limit", {{"Age Limitation", QVariant()}}, "Field Age Limitation is blank", 1},
    };
    for (const auto& c : cases) {
        // Receiving again restores the fields the previous case blanked in PLU 42.
        ASSERT_TRUE(receive("tEcrPrgSharp450PLU"));
        change("tEcrPrgSharp450PLU", {42}, [&](db::Table& plus) {
            for (const auto& [field, value] : c.plu42)
                plus.setValue(s(field), value);
        });
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s(c.message), ui::Button::Ok);
        onForm("tEcrPrgSharp450PLU", false, {}, [&](TFrmEcrPrgMnt& form, db::Table&) {
            static_cast<TfrmEcrPrgSharp450PluGrd&>(form).btnVerifyClick();
            EXPECT_EQ(form.dtsToUse()->currentRow(), c.row) << c.name;
        });
        EXPECT_TRUE(script.isDone()) << c.name;
    }
}

TEST_F(ItemForms450, FillBlanksTakesTheRegistersDefaultsAndABadDefaultChangesNothing)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450PLU"));
    // PLU 7 lacks three fields and PLU 123 one, while PLU 42 stays complete. The test can then
    // tell filling a blank from overwriting a value.
    change("tEcrPrgSharp450PLU", {7}, [](db::Table& plus) {
        plus.setValue(s("Descriptor"), QVariant());
        plus.setValue(s("Dept Num"), QVariant());
        plus.setValue(s("Food Stamp"), QVariant());
    });
    change("tEcrPrgSharp450PLU", {123}, [](db::Table& plus) { plus.setValue(s("Descriptor"), QVariant()); });
    const QStringList before = rowsOf("tEcrPrgSharp450PLU");

    // A department of "X" cannot be stored: the run refuses it before any row.
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt& options) {
        // Chooses the second way of filling, in which the user gives the defaults in a dialog of
        // their own. The runner set next stands in for that dialog and answers it.
        options.rgOpts()->button(1)->setChecked(true);
        return true;
    });
    TfrmEcrPrgSharp750FillPLU::setRunner([](TfrmEcrPrgSharp750FillPLU& defaults) {
        EXPECT_EQ(defaults.windowTitle(), s("User Defined Defaults"));
        EXPECT_EQ(defaults.edit(s("edtDescriptor"))->text(), s("PLU"));
        defaults.edit(s("edtDepartment"))->setText(s("X"));
        return true;
    });
    {
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Error, ui::Button::Ok);
        onForm("tEcrPrgSharp450PLU", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
            static_cast<TfrmEcrPrgSharp450PluGrd&>(form).btnFillBlanksClick();
        });
        EXPECT_TRUE(script.isDone());
    }
    // PLU 7 and 123 still have their blanks: the valid defaults were not written either, although
    // only the department was bad.
    EXPECT_EQ(rowsOf("tEcrPrgSharp450PLU"), before);

    // The options are now confirmed as they open, which fills from the register's defaults. The
    // other runner is still set and would enter the department "X" again, so this run also relies
    // on the user's dialog staying closed.
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt&) { return true; });
    {
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s("Fill Blanks has completed"), ui::Button::Ok);
        onForm("tEcrPrgSharp450PLU", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
            static_cast<TfrmEcrPrgSharp450PluGrd&>(form).btnFillBlanksClick();
        });
        EXPECT_TRUE(script.isDone());
    }
    withTable("tEcrPrgSharp450PLU", [](db::Table& plus) {
        ASSERT_TRUE(plus.findKey({7}));
        // The default name is PLU followed by the row's own code in five digits: 7 gives PLU00007
        // and 123 gives PLU00123.
        EXPECT_EQ(plus.value(s("Descriptor")).toString(), s("PLU00007"));
        EXPECT_EQ(plus.value(s("Dept Num")).toInt(), 1);
        EXPECT_FALSE(plus.value(s("Food Stamp")).isNull());
        ASSERT_TRUE(plus.findKey({123}));
        EXPECT_EQ(plus.value(s("Descriptor")).toString(), s("PLU00123"));
        ASSERT_TRUE(plus.findKey({42}));
        EXPECT_EQ(plus.value(s("Descriptor")).toString(), s("SAY \"HI\"")) << "a full row is left alone";
    });
}

TEST_F(ItemForms450, ANewItemInAGridTakesTheRegistersValuesOrOnlyItsCodeAndDates)
{
    const struct
    {
        const char* program;
        bool defaults;
        const char* descriptor;
        // -1 stands for a department that has to be null, which is not the same as the 0 a new PLU
        // gets from the defaults.
        int department;
    } cases[] = {
        {"tEcrPrgSharp450PLU", true, "PLU00000", 0},
        {"tEcrPrgSharp450PLU", false, "", -1},
        {"tEcrPrgSharp450UPCEAN", true, "UPC00000", 1},
        {"tEcrPrgSharp450UPCEAN", false, "", -1},
    };
    ASSERT_TRUE(receive("tEcrPrgSharp450PLU"));
    ASSERT_TRUE(receive("tEcrPrgSharp450UPCEAN"));
    for (const auto& c : cases) {
        // Written before the form is opened, so that the form finds the setting whichever moment
        // it reads it.
        settings::OpenSettingsFile(s("SharpExport"))->writeBool(s("Default"), c.defaults);
        onForm(c.program, false, {}, [&](TFrmEcrPrgMnt& form, db::Table& table) {
            form.dtsToUse()->appendRow();
            EXPECT_EQ(table.value(s("Descriptor")).toString(), s(c.descriptor)) << c.program;
            if (c.department < 0)
                EXPECT_TRUE(table.value(s("Dept Num")).isNull()) << c.program;
            else
                EXPECT_EQ(table.value(s("Dept Num")).toInt(), c.department) << c.program;
            // Exact equality works only with a clock that stands still between the append and this
            // line.
            EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), base::clock().now()) << c.program;
            EXPECT_TRUE(table.value(s("DtDeleted")).isNull()) << c.program;
            // Drops the appended row while the form is open, so no half-filled item is stored and
            // the next case on the same table starts from the received rows.
            form.dtsToUse()->cancel();
        });
    }
}

// The price is bounded by what the register's "Price" holds (9999.99), not by the wider number
// the dialog's box takes: a filled table must go to the register.
TEST_F(ItemForms450, TheUsersDefaultsNameByNumberAndThePriceIsBoundedByTheRegistersField)
{
    const tEcrPrgSharp450PLU plu;
    const struct
    {
        const char* box;
        const char* value;
        // The two limits are refused in different words. Above 9999.99 the message names the
        // maximum, even for 9999.991, which is not rounded down first; below zero it names the
        // range.
        const char* refusal; // nullptr: accepted
    } cases[] = {{"edtPrice", "10000.00", "The Price can not exceed $9999.99"},
                 {"edtPrice", "9999.991", "The Price can not exceed $9999.99"},
                 {"edtPrice", "9999.99", nullptr},
                 {"edtPrice", "1.5", nullptr},
                 {"edtPrice", "-1", "Value for Price must be between 0.00 and 9999.99."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.value);
        testsupport::ScriptedPrompter script;
        // An accepted value leaves the script empty, so the dialog has to close without asking
        // anything.
        if (c.refusal != nullptr)
            script.expect(ui::MessageKind::Information, s(c.refusal), ui::Button::Ok);
        // The dialog gets a pointer to the program, so plu is declared before it and outlives it.
        TfrmEcrPrgSharp450FillPLU dialog(&plu);
        dialog.edit(s(c.box))->setText(s(c.value));
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.refusal == nullptr);
        EXPECT_TRUE(script.isDone());
    }
    TfrmEcrPrgSharp450FillPLU dialog(&plu);
    dialog.edit(s("edtDescriptor"))->setText(s("ITEM"));
    const std::vector<sharp::PluFillDefault> defaults = dialog.Defaults();
    ASSERT_FALSE(defaults.empty());
    EXPECT_EQ(defaults.front().field, s("Descriptor"));
    // A name the user typed is marked to have the item's number added, since the same text would
    // otherwise go to each blank row.
    EXPECT_EQ(defaults.front().name, sharp::PluFillDefault::Name::AddNumber);
}

TEST_F(ItemForms450, TheDetailFormAppendsAPluTypedThatIsNotThere)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450PLU"));
    onForm("tEcrPrgSharp450PLU", true, {7}, [](TFrmEcrPrgMnt& form, db::Table& table) {
        auto& plu = static_cast<TfrmEcrPrgSharp450PLU&>(form);
        EXPECT_EQ(plu.combo(s("cbxSign"))->currentText(), s("+"));
        plu.edtCode()->setText(s("55"));
        // Stands for the user leaving the code box. This is the step that looks the code up; as 55
        // is not in the table, a new row with default values becomes the current one.
        plu.edtCodeExit();
        EXPECT_EQ(table.value(s("PLU Code")).toInt(), 55);
        EXPECT_EQ(table.value(s("Descriptor")).toString(), s("PLU055"));
        EXPECT_TRUE(table.value(s("Taxable 1")).toBool());
        ASSERT_TRUE(form.btnOKClick());
    });
    // The table is opened anew, which shows that OK posted the row and that it did not exist only
    // in the form.
    withTable("tEcrPrgSharp450PLU", [](db::Table& plus) { EXPECT_TRUE(plus.findKey({55})); });
    EXPECT_EQ(sharp450::PluDetailDescriptor({}), s("PLU00000"));
    EXPECT_EQ(sharp450::PluDetailDescriptor(s("1")), s("PLU0001"));
    EXPECT_EQ(sharp450::PluDetailDescriptor(s("123456")), s("PLU12345"));
}

// --- Listings --------------------------------------------------------------------------------------

struct ListingCase450
{
    // Serves three uses: the test's suffix, the label in messages and the name of the golden file.
    // Renaming a case means renaming its file.
    std::string name;
    const char* program;
    // Counted from 0, as the "ListingIndex" setting is.
    int layout;
    bool headers;
    bool decimalComma;
};

void PrintTo(const ListingCase450& c, std::ostream* os)
{
    *os << c.name;
}

class ItemListing450 : public ItemForms450, public ::testing::WithParamInterface<ListingCase450>
{
};

TEST_P(ItemListing450, WritesTheLayoutAsItsGoldenFile)
{
    const ListingCase450& c = GetParam();
    ASSERT_TRUE(receive(c.program));
    // A minus item: its price is written negated.
    withTable(c.program, [](db::Table& table) {
        // The last row in key order is changed, TEA for the PLUs and MILK for the UPC/EAN items,
        // so each golden file has both plain and negated prices.
        ASSERT_TRUE(table.last());
        table.edit();
        table.setValue(s("Sign"), true);
        table.setValue(s("Price"), 1.25);
        table.post();
    });
    setExportKeys(c.layout, c.headers);
    base::LocaleProfile profile;
    if (c.decimalComma) {
        profile.setDecimalSeparator(u',');
        profile.setThousandSeparator(u'.');
    }
    // The override lasts until the end of the test and therefore covers the export. It is created
    // in all cases, with the default profile when no decimal comma is wanted, so the listing does
    // not depend on the computer's own settings.
    const base::ScopedLocaleOverride locale(profile);
    const QString target = dataFile(s("LIST.TXT"));
    testsupport::ScriptedPrompter script;
    // Answers the save dialog with the target path. The export asks for no other input, and the
    // script must be used up when it is done.
    script.expectSaveFileName(target);
    onForm(c.program, false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
        // The export button belongs to the grid class both item programs share, so one cast serves
        // the PLU and the UPC/EAN cases.
        static_cast<TfrmEcrPrgSharp750PluGrd&>(form).btnInvtExpClick();
    });
    EXPECT_TRUE(script.isDone());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(testsupport::matchesGoldenFile(listingGolden(QString::fromStdString(c.name) + QStringLiteral(".txt")),
                                               file.readAll(), kUpdateListings));
}

// The PLU grid is tested in all six of its layouts, 1 and 5 without a heading line. The UPC/EAN
// grid has only layouts 0 to 4 and is tested at both ends. Two cases use a decimal comma, one for
// each grid.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ItemListing450,
    ::testing::Values(ListingCase450{"Plu0", "tEcrPrgSharp450PLU", 0, true, false},
                      ListingCase450{"Plu1", "tEcrPrgSharp450PLU", 1, false, false},
                      ListingCase450{"Plu2", "tEcrPrgSharp450PLU", 2, true, false},
                      ListingCase450{"Plu3", "tEcrPrgSharp450PLU", 3, true, false},
                      ListingCase450{"Plu4", "tEcrPrgSharp450PLU", 4, true, false},
                      ListingCase450{"Plu5", "tEcrPrgSharp450PLU", 5, false, false},
                      ListingCase450{"Plu0DecimalComma", "tEcrPrgSharp450PLU", 0, true, true},
                      ListingCase450{"Upc0", "tEcrPrgSharp450UPCEAN", 0, true, false},
                      ListingCase450{"Upc4", "tEcrPrgSharp450UPCEAN", 4, true, true}),
    [](const ::testing::TestParamInfo<ListingCase450>& info) { return info.param.name; });

TEST_F(ItemForms450, AListingLayoutAGridDoesNotHaveIsRefusedWithoutAFile)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450UPCEAN"));
    // Layout 5 is valid for the PLU grid but one too many for this one. As the preference is
    // shared by both grids, the UPC/EAN grid can well meet it.
    setExportKeys(5, true);
    const QString target = dataFile(s("LIST.TXT"));
    testsupport::ScriptedPrompter script;
    // The order matters: the file name is asked for first and the layout refused afterwards. That
    // is why the test also checks that no file was created at the chosen path.
    script.expectSaveFileName(target);
    script.expect(ui::MessageKind::Error,
                  s("The listing layout 5 is unknown: choose one of Item Listing 1 to 5 in the preferences"),
                  ui::Button::Ok);
    onForm("tEcrPrgSharp450UPCEAN", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
        static_cast<TfrmEcrPrgSharp750PluGrd&>(form).btnInvtExpClick();
    });
    EXPECT_TRUE(script.isDone());
    EXPECT_FALSE(QFile::exists(target));
}

// --- UPC/EAN grid ----------------------------------------------------------------------------------

TEST_F(ItemForms450, TheUpcGridFindsACodeAndTypeAndRefusesAnUnreadableSearch)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450UPCEAN"));
    onForm("tEcrPrgSharp450UPCEAN", false, {}, [](TFrmEcrPrgMnt& form, db::Table& table) {
        auto& grid = static_cast<TfrmEcrPrgSharp450UPCEANGrd&>(form);
        // Both parts must fit: 12345 is an EAN-8 item, type 2. In the next search the type is left
        // out and the code alone decides.
        grid.edtSearchValue()->setText(s("12345;2"));
        grid.btnSearchClick();
        EXPECT_EQ(table.value(s("UPCEAN Code")).toLongLong(), 12345);
        grid.edtSearchValue()->setText(s("654"));
        grid.btnSearchClick();
        EXPECT_EQ(table.value(s("UPCEAN Code")).toLongLong(), 654);
        // The first code that starts with the digits typed, as the register looks one up.
        for (const auto& [text, code] : {std::pair{"4006", 4006381333931LL}, std::pair{"123", 12345LL},
                                         std::pair{"0654", 654LL}, std::pair{"12;2", 12345LL}}) {
            grid.edtSearchValue()->setText(s(text));
            grid.btnSearchClick();
            EXPECT_EQ(table.value(s("UPCEAN Code")).toLongLong(), code) << text;
        }
        // Puts the cursor back on 654, because the loop above ended on 12345. The refused searches
        // below are checked against this position.
        grid.edtSearchValue()->setText(s("654"));
        grid.btnSearchClick();
        // A letter in the code and a letter as the type: either part alone makes the whole search
        // unreadable.
        for (const char* text : {"12a4", "1234;x"}) {
            testsupport::ScriptedPrompter script;
            script.expect(ui::MessageKind::Information, TfrmEcrPrgSharp450UPCEANGrd::SearchRefusal(), ui::Button::Ok);
            grid.edtSearchValue()->setText(s(text));
            grid.btnSearchClick();
            EXPECT_TRUE(script.isDone()) << text;
            EXPECT_EQ(table.value(s("UPCEAN Code")).toLongLong(), 654) << "nothing moves";
        }
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s("Item not found"), ui::Button::Ok);
        // A comma with a blank separates the type as well as ';' does, so this text is readable.
        // It finds nothing because 12345 is of type 2, and the answer is the ordinary message
        // rather than the refusal.
        grid.edtSearchValue()->setText(s("12345, 3"));
        grid.btnSearchClick();
        EXPECT_TRUE(script.isDone());
    });
}

TEST_F(ItemForms450, VerifyChecksTheTypeAndTheCodesLengthBeforeAnyBlank)
{
    const struct
    {
        const char* name;
        int type;
        const char* message;
    } cases[] = {
        {"a type out of range", 5,
         "This file will not send correctly because not all UPC/EANs have a correct type.  Please fill in all UPC types "
         "before sending!"},
        {"a 13-digit UPC-E", 0, "The UPC_E type is not correct.  Please select correct type before sending!"},
        {"a 13-digit EAN 8", 2, "The EAN_8 type is not correct.  Please select correct type before sending!"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(receive("tEcrPrgSharp450UPCEAN"));
        withTable("tEcrPrgSharp450UPCEAN", [&](db::Table& upcs) {
            // The last row is the 13-digit code 4006381333931, which is too long for a UPC-E and
            // for an EAN-8 alike.
            ASSERT_TRUE(upcs.last());
            upcs.edit();
            upcs.setValue(s("Type"), c.type);
            // Blanked in all three cases, so a check that looked for blanks first would report
            // Price 2 instead of the type.
            upcs.setValue(s("Price 2"), QVariant());
            upcs.post();
        });
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s(c.message), ui::Button::Ok);
        onForm("tEcrPrgSharp450UPCEAN", false, {}, [&](TFrmEcrPrgMnt& form, db::Table& table) {
            static_cast<TfrmEcrPrgSharp450UPCEANGrd&>(form).btnVerifyClick();
            EXPECT_EQ(table.value(s("Type")).toInt(), c.type) << c.name;
        });
        EXPECT_TRUE(script.isDone()) << c.name;
    }
}

TEST_F(ItemForms450, AShiftClickSelectsTheRangeAndPrintBarcodesHandsItToTheProgram)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450UPCEAN"));
    // The key is code and type together. The comma in the name is put there for the hand-off file,
    // which separates its fields by commas.
    change("tEcrPrgSharp450UPCEAN", {654.0, 0}, [](db::Table& upcs) { upcs.setValue(s("Descriptor"), s("GUM, MINT")); });
    // The stand-in label program: any program that starts will do.
    settings::OpenSettingsFile(s("Tindrel"))->writeString(s("Tindrel"), s("/bin/true"));
    // The hand-off file takes its name from the label program, so /bin/true gives true.txt.
    const QString handOff = QDir(base::paths().programExports()).filePath(s("true.txt"));
    onForm("tEcrPrgSharp450UPCEAN", false, {}, [&](TFrmEcrPrgMnt& form, db::Table&) {
        auto& grid = static_cast<TfrmEcrPrgSharp450UPCEANGrd&>(form);
        ui::TableModel* model = grid.dtsToUse();
        QItemSelectionModel* selection = grid.DBGrid1()->selectionModel();
        // The rows in code order: 654, 12345, 4006381333931. A click on the last, Shift on the first.
        selection->select(model->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The handler is called directly with a row and a modifier, so the selection a real click
        // would make has to be set beforehand. The plain click fixes the row from which the Shift
        // click extends, here upwards from 2 to 0.
        grid.DBGrid1CellClick(2, Qt::NoModifier);
        grid.DBGrid1CellClick(0, Qt::ShiftModifier);
        EXPECT_EQ(selection->selectedRows().size(), 3);
        selection->clearSelection();
        // A second start row shows that the range begins at the latest plain click: rows 1 and 0
        // are selected, and MILK in row 2 must not reach the file.
        selection->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid.DBGrid1CellClick(1, Qt::NoModifier);
        grid.DBGrid1CellClick(0, Qt::ShiftModifier);
        ASSERT_EQ(selection->selectedRows().size(), 2);

        // Expects no dialog at all; had one been shown, its text would appear in the failure
        // message.
        testsupport::ScriptedPrompter quiet;
        grid.btnPrintBarcodesClick();
        EXPECT_TRUE(quiet.shown().empty()) << quiet.texts().join(u'\n').toStdString();
    });
    QFile file(handOff);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // UPC-E 654 followed by its check digit, then EAN-8 12345.
    const QByteArray gum = "654" + settings::UpcECheckDigit(s("000654")).toLatin1() + ",GUM  MINT,0.5,4\r\n";
    EXPECT_EQ(file.readAll(), gum + "12345,SOAP,1.2,2\r\n");

    settings::OpenSettingsFile(s("Tindrel"))->writeString(s("Tindrel"), dataFile(s("no-such-labeller")));
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Error, ui::Button::Ok);
    onForm("tEcrPrgSharp450UPCEAN", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
        static_cast<TfrmEcrPrgSharp450UPCEANGrd&>(form).btnPrintBarcodesClick();
    });
    EXPECT_TRUE(script.isDone()) << "a missing program is reported";
    // The file is there although the program could not be started, so it is written before the
    // start is tried.
    EXPECT_TRUE(QFile::exists(QDir(base::paths().programExports()).filePath(s("no-such-labeller.txt"))));
}

// --- Department and system parameters ----------------------------------------------------------------

TEST_F(ItemForms450, TheDepartmentsListsStoreTheirItemsNumber)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450Dept"));
    onForm("tEcrPrgSharp450Dept", true, {2}, [](TFrmEcrPrgMnt& form, db::Table& table) {
        auto& dept = static_cast<TfrmEcrPrgSharp450Dept&>(form);
        // A missing list would otherwise show up only as a null pointer when it is used, without
        // telling which name was wrong.
        for (const char* name : {"cbxAmtEntry", "cbxSign", "cbxScale", "cbxSICS", "cbxDeptType"})
            EXPECT_NE(dept.combo(s(name)), nullptr) << name;
        QComboBox* type = dept.combo(s("cbxDeptType"));
        // The item is chosen by its text and checked by the number stored, so a change in the
        // order of the list's items would be noticed.
        type->setCurrentIndex(type->findText(s("Bottle Return")));
        ASSERT_TRUE(form.btnOKClick());
        EXPECT_EQ(table.value(s("HASH Type")).toInt(), 2);
    });
}

TEST_F(ItemForms450, TheSystemParametersKeepAValueTheirListLacksAndRefuseTaxMethodsWithoutACode)
{
    ASSERT_TRUE(receive("tEcrPrgSharp450SRVParameter"));
    // Puts a value into the row that the form's list does not offer. The form has to carry it as
    // an extra item, or OK would replace it with one of its own.
    change("tEcrPrgSharp450SRVParameter", {}, [](db::Table& srv) { srv.setValue(s("Food Stamp System"), 7); });
    onForm("tEcrPrgSharp450SRVParameter", false, {}, [](TFrmEcrPrgMnt& form, db::Table& table) {
        auto& srv = static_cast<TFrmEcrPrgSharp450SrvParameter&>(form);
        EXPECT_EQ(srv.windowTitle(), s("SRV Parameters"));
        ASSERT_NE(srv.list(s("IR Baud Rate")), nullptr);
        EXPECT_EQ(srv.list(s("IR Baud Rate"))->currentText(), s("9600"));
        EXPECT_EQ(srv.list(s("Tax System"))->currentText(), s("Canadian Tax"));
        EXPECT_TRUE(srv.list(s("Food Stamp System"))->hasExtraItem()) << "7 is no item of the list";

        // Tax on base for taxes 1 and 2 has no code beside a PST on tax: refused before storing.
        srv.list(s("Tax 1 2 Method"))->setCurrentIndex(1);
        srv.list(s("Tax 3 Method"))->setCurrentIndex(1);
        srv.list(s("Tax 4 Method"))->setCurrentIndex(0);
        // The expected text comes from the same function, called with the three methods chosen
        // above. The check that follows makes sure this combination really is refused, as an empty
        // text would leave nothing to expect.
        const QString refusal = sharp::SrvCodes::TaxMethodRefusal(1, 1, 0);
        ASSERT_FALSE(refusal.isEmpty());
        {
            testsupport::ScriptedPrompter script;
            script.expect(ui::MessageKind::Error, refusal, ui::Button::Ok);
            EXPECT_FALSE(form.btnOKClick());
            EXPECT_TRUE(script.isDone());
        }
        // The refusal left the form usable with its choices intact: changing this one list is
        // enough for the second OK, and the method chosen earlier for tax 3 is stored with it.
        srv.list(s("Tax 1 2 Method"))->setCurrentIndex(0);
        ASSERT_TRUE(form.btnOKClick());
        EXPECT_EQ(table.value(s("Food Stamp System")).toInt(), 7) << "written back unchanged";
        EXPECT_EQ(table.value(s("Tax 3 Method")).toInt(), 1);
    });
}
