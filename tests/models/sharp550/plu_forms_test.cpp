// The 550's PLU forms driven offscreen on PLUs the simulated register served: the record form,
// the grid and a fill over a full table store a received row back unchanged, so the table goes
// back byte for byte; the code boxes find or insert the PLU typed; Verify, Fill Blanks with the
// register's defaults, the listing layouts, and the sale-list form.
#include "models/sharp550/plu_forms.h"

#include "core/settings/settings_file.h"
#include "editing/grid_form.h"
#include "editing/program_form.h"
#include "editing/zelkor_edit.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp550/machine_550.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using testsupport::s;
using T550 = sim::Sharp550Tables;

// Receives PLU records from the simulated register into the tables, opens the real forms over them
// and checks what the forms store. The receive helper loads the file allocations and then the PLU
// file; onForm finds a form by the class name its program gives, drives it and closes the table;
// rowsOf turns a table into text for comparing before and after. Dialogs are answered by runners
// and scripted prompts, which must be set before the click that opens them. Runners are static, so
// TearDown clears them for the next test.
class PluForms550 : public Sharp550Machine
{
protected:
    void SetUp() override
    {
        // Widgets need a running application object, so this comes before everything else in the
        // set-up.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp550Machine::SetUp();
        registerMaintenanceForms();
        // A set time makes the stamps predictable: a test can compare DtAdded with the clock for
        // equality. It also lies within the period of the sale list used in the last test.
        m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0, 30)));
    }
    void TearDown() override
    {
        TEcrPrgSharp410PLUFillerOpt::setRunner({});
        TfrmEcrPrgSharp750FillPLU::setRunner({});
        Sharp550Machine::TearDown();
    }

    // The allocations and `records` of the PLU file received from the register.
    void receive(const std::vector<QByteArray>& records)
    {
        T550 reg;
        // The file is allocated for exactly as many PLUs as are received, so three records make a
        // full table.
        reg.setFile(T550::pluFile550(int(records.size())));
        reg.setRecords(T550::kPluCode550, records);
        // The allocations go in before the PLU records, in the order the session tests also
        // receive the two files.
        workfile::write(workFile("ALLOC.ECR"), storedBlocks(reg.fileAllocBlocks()));
        const TransferResult alloc = program("tEcrPrgSharpFileAlloc").FileToTbl(workFile("ALLOC.ECR"));
        ASSERT_TRUE(alloc.ok) << alloc.error.toStdString();
        workfile::write(workFile("RCV.ECR"), storedBlocks(reg.tableBlocks(T550::kPluCode550)));
        const TransferResult result = program("tEcrPrgSharp550PLU").FileToTbl(workFile("RCV.ECR"));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    static std::vector<QByteArray> threePlus()
    {
        // The three differ in each argument, so mixed-up rows show. The listings below print 7 and
        // 123 as negative and 42 as positive, and the quotes in the name of 42 are there for the
        // doubling of quotes. The closing run of letters must return unchanged in the send.
        return {T550::pluRecord550(7, 1, 125, "BREAD", "4E93", "AAAAAAAAAAAAAA"),
                T550::pluRecord550(42, 2, 225, "TEA \"EARL\"", "0000", "BBBBBBBBBBBBBB"),
                T550::pluRecord550(123, 3, 325, "MILK", "0080", "CCCCCCCCCCCCCC")};
    }

    // The rows, the modification stamp (which every post sets) left out.
    QStringList rowsOf(const char* className)
    {
        db::Table& table = program(className).OpenTable();
        // Even a post that changes nothing else sets this stamp, so comparing it would make
        // unchanged rows look different.
        const int stamp = table.fieldIndex(s("DtModified"));
        QStringList rows;
        for (bool more = table.first(); more; more = table.next()) {
            QStringList fields;
            for (int i = 0; i < table.fieldCount(); ++i)
                if (i != stamp)
                    fields << table.field(i).asString();
            rows << fields.join(u'|');
        }
        program(className).CloseTable();
        return rows;
    }

    // Opens the program's grid (or, `detail`, its record form) on the row of `key` (the first
    // when empty) and drives it.
    void onForm(const char* className, bool detail, const QVariantList& key,
                const std::function<void(TFrmEcrPrgMnt&, db::Table&)>& drive)
    {
        // The function returns void because ASSERT macros can only be used in such functions;
        // results reach the test through the drive callback.
        tEcrPrg& prg = program(className);
        const QString formClass = detail ? prg.GetDetailForm() : prg.GetFormClass();
        const MaintenanceFormFactory* factory = findMaintenanceForm(formClass);
        ASSERT_NE(factory, nullptr) << formClass.toStdString();
        db::Table& table = prg.OpenTable();
        if (!key.isEmpty())
            ASSERT_TRUE(table.findKey(key));
        else
            table.first();
        {
            // The form works on the open table, so the inner block destroys it before CloseTable
            // runs.
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
            form->show();
            form->FormActivate();
            drive(*form, table);
        }
        prg.CloseTable();
    }
};

} // namespace

TEST_F(PluForms550, TheRecordFormTheGridAndAFullFillStoreAReceivedRowBackAndTheTableGoesBackByteForByte)
{
    const std::vector<QByteArray> records = threePlus();
    receive(records);
    const QStringList before = rowsOf("tEcrPrgSharp550PLU");
    ASSERT_EQ(before.size(), 3);

    // Each row is opened and confirmed by itself, so each of the three passes through the record
    // form's controls once.
    for (const QVariantList& key : {QVariantList{7}, QVariantList{42}, QVariantList{123}})
        onForm("tEcrPrgSharp550PLU", true, key, [](TFrmEcrPrgMnt& form, db::Table&) { EXPECT_TRUE(form.btnOKClick()); });
    EXPECT_EQ(rowsOf("tEcrPrgSharp550PLU"), before) << "the record form";
    onForm("tEcrPrgSharp550PLU", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) { EXPECT_TRUE(form.btnOKClick()); });
    EXPECT_EQ(rowsOf("tEcrPrgSharp550PLU"), before) << "the grid";

    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt& options) {
        // Button 1 leads on to the form of user-defined defaults, whose runner below checks its
        // title. Button 0, chosen in the Verify test, fills in the register's own defaults.
        options.rgOpts()->button(1)->setChecked(true);
        return true;
    });
    TfrmEcrPrgSharp750FillPLU::setRunner([](TfrmEcrPrgSharp750FillPLU& defaults) {
        EXPECT_EQ(defaults.windowTitle(), s("User Defined Defaults"));
        return true;
    });
    {
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s("Fill Blanks has completed"), ui::Button::Ok);
        onForm("tEcrPrgSharp550PLU", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
            static_cast<TfrmEcrPrgSharp550PluGrd&>(form).btnFillBlanksClick();
        });
    }
    // No field of the received rows is blank, so a fill that completes must still leave them as
    // they were.
    EXPECT_EQ(rowsOf("tEcrPrgSharp550PLU"), before) << "Fill Blanks";

    program("tEcrPrgSharp550PLU").CloseTable();
    const TransferResult sent = program("tEcrPrgSharp550PLU").FileFromTbl(workFile("SND.ECR"), true);
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    const std::vector<QByteArray> blocks = workfile::read(workFile("SND.ECR"));
    QByteArray held;
    for (const QByteArray& record : records)
        held += record;
    QByteArray data;
    // The first block and the first eight bytes of each later one are not record data. What is
    // left, joined together, must equal the three records end to end, so their order is checked
    // along with their bytes.
    for (std::size_t i = 1; i < blocks.size(); ++i)
        data += blocks[i].mid(8);
    EXPECT_EQ(data, held);
}

TEST_F(PluForms550, TheCodeBoxesInsertAnUnknownPluWithItsDefaults)
{
    receive(threePlus());
    onForm("tEcrPrgSharp550PLU", false, {}, [](TFrmEcrPrgMnt& form, db::Table& table) {
        auto& grid = static_cast<TfrmEcrPrgSharp550PluGrd&>(form);
        grid.edtPLU()->setText(s("55"));
        // setText moves no focus, so the exit handler that looks up the code is called by hand.
        grid.edtPLUExit();
        EXPECT_EQ(table.value(s("PLU Code")).toInt(), 55);
        EXPECT_EQ(table.value(s("Dept Num")).toInt(), 1);
        // The default name is PLU and the code padded to five digits: 55 gives PLU00055 and 1234,
        // further down, PLU01234.
        EXPECT_EQ(table.value(s("Descriptor")).toString(), s("PLU00055"));
        EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), base::clock().now());
        EXPECT_TRUE(form.btnOKClick());
    });
    // The record form starts on PLU 7, so typing an unknown code must leave that row for a new one
    // and not renumber it.
    onForm("tEcrPrgSharp550PLU", true, {7}, [](TFrmEcrPrgMnt& form, db::Table& table) {
        auto& plu = static_cast<TFrmEcrPrgSharp550Plu&>(form);
        plu.edtPLUCode()->setText(s("1234"));
        plu.edtPLUCodeExit();
        EXPECT_EQ(table.value(s("PLU Code")).toInt(), 1234);
        EXPECT_EQ(table.value(s("Descriptor")).toString(), s("PLU01234"));
        EXPECT_TRUE(form.btnOKClick());
    });
    // Three received rows plus 55 and 1234 make five; a renamed or lost row would give fewer.
    EXPECT_EQ(rowsOf("tEcrPrgSharp550PLU").size(), 5);
}

TEST_F(PluForms550, VerifyNamesTheFirstBlankFieldAndRegisterDefaultsFillIt)
{
    receive(threePlus());
    {
        db::Table& table = program("tEcrPrgSharp550PLU").OpenTable();
        ASSERT_TRUE(table.findKey({42}));
        table.edit();
        // Two fields are blanked, yet Verify is expected to name only Descriptor: it stops at the
        // first blank it meets.
        table.setValue(s("Tare Tbl Num"), QVariant());
        table.setValue(s("Descriptor"), QVariant());
        table.post();
        program("tEcrPrgSharp550PLU").CloseTable();
    }
    {
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s("Field Descriptor is blank"), ui::Button::Ok);
        onForm("tEcrPrgSharp550PLU", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
            static_cast<TfrmEcrPrgSharp550PluGrd&>(form).btnVerifyClick();
        });
        // The script must be used up, which proves the message appeared; a Verify that said
        // nothing would leave it waiting.
        EXPECT_TRUE(script.isDone());
    }
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt& options) {
        options.rgOpts()->button(0)->setChecked(true);
        return true;
    });
    {
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s("Fill Blanks has completed"), ui::Button::Ok);
        onForm("tEcrPrgSharp550PLU", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
            static_cast<TfrmEcrPrgSharp550PluGrd&>(form).btnFillBlanksClick();
        });
    }
    db::Table& table = program("tEcrPrgSharp550PLU").OpenTable();
    ASSERT_TRUE(table.findKey({42}));
    EXPECT_EQ(table.value(s("Descriptor")).toString(), s("PLU00042"));
    EXPECT_EQ(table.value(s("Tare Tbl Num")).toInt(), 0);
    // toInt gives 0 for a null as well, so the line above cannot tell a filled zero from a blank;
    // this one does.
    EXPECT_FALSE(table.value(s("Tare Tbl Num")).isNull());
    program("tEcrPrgSharp550PLU").CloseTable();
    {
        testsupport::ScriptedPrompter script;
        // With both blanks filled the same button now reports success, so a stored zero counts as
        // filled.
        script.expect(ui::MessageKind::Information, s("PLU Table Verified"), ui::Button::Ok);
        onForm("tEcrPrgSharp550PLU", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
            static_cast<TfrmEcrPrgSharp550PluGrd&>(form).btnVerifyClick();
        });
    }
}

struct Listing550Case
{
    std::string name;
    // Written to the settings as ListingIndex. In the cases below, 0 puts a running number before
    // each row, 3 writes code, name and price, and 4 adds the department.
    int layout;
    bool headers;
    QByteArray expected;
};

// PluForms550 is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PluListing550 : public PluForms550, public ::testing::WithParamInterface<Listing550Case>
{
};

TEST_P(PluListing550, WritesItsLayoutWithAMinusPluNegatedAndQuotesDoubled)
{
    const Listing550Case& c = GetParam();
    receive(threePlus());
    {
        // The settings are written, and their object let go at the end of the block, before the
        // form that reads them is opened.
        const auto keys = settings::OpenSettingsFile(s("SharpExport"));
        keys->writeInteger(s("ListingIndex"), c.layout);
        keys->writeBool(s("Headers"), c.headers);
    }
    const QString target = workFile("LIST.TXT");
    testsupport::ScriptedPrompter script;
    script.expectSaveFileName(target);
    onForm("tEcrPrgSharp550PLU", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
        // The button is reached through the 750 grid's type, so the 550 grid must stay derived
        // from it for this unchecked cast to hold.
        static_cast<TfrmEcrPrgSharp750PluGrd&>(form).btnInvtExpClick();
    });
    EXPECT_TRUE(script.isDone());
    QFile file(target);
    // Opened without the Text flag, so the line ends reach the comparison as the carriage return
    // and line feed in the file.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.expected);
}

// PLU 7 was received at 125 cents and is a minus PLU, so its price reads -1.25; PLU 42 at 225
// reads 2.25. Names are quoted and numbers are not, and the headings appear only when Headers is
// set.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PluListing550,
    ::testing::Values(
        Listing550Case{"Numbered", 0, true,
                       "\"AutoNum\",\"PLU Num\",\"PLU Name\",\"Price\"\r\n1,7,\"BREAD\",-1.25\r\n"
                       "2,42,\"TEA \"\"EARL\"\"\",2.25\r\n3,123,\"MILK\",-3.25\r\n"},
        Listing550Case{"ThreeAsOne", 3, false, "7,\"BREAD\",-1.25\r\n42,\"TEA \"\"EARL\"\"\",2.25\r\n123,\"MILK\",-3.25\r\n"},
        Listing550Case{"FourAsTwo", 4, true,
                       "\"PLU Num\",\"PLU Name\",\"Price\",\"Dept Num\"\r\n7,\"BREAD\",-1.25,1\r\n"
                       "42,\"TEA \"\"EARL\"\"\",2.25,2\r\n123,\"MILK\",-3.25,3\r\n"}),
    [](const ::testing::TestParamInfo<Listing550Case>& info) { return info.param.name; });

TEST_F(PluForms550, TheSaleListFormStoresAListBackUnchanged)
{
    receive(threePlus());
    const QDateTime begin(QDate(2026, 12, 15), QTime(9, 0));
    const QDateTime end(QDate(2026, 12, 16), QTime(18, 30));
    {
        db::Table& table = program("tEcrPrgSharp550PLUSale").OpenTable();
        table.append();
        table.setValue(s("List Num"), 1);
        table.setValue(s("List Name"), s("WEEKEND"));
        table.setValue(s("List Begin Date"), begin);
        table.setValue(s("List End Date"), end);
        // An item holds the PLU, its name, the regular price and the sale price: TEA at 2.25, on
        // sale at 1.99. Decimal takes the digits and the number of decimal places.
        table.setValue(s("List Items"),
                       sharp::SaleListText({{42, s("TEA"), base::Decimal(225, 2), base::Decimal(199, 2)}}));
        table.post();
        program("tEcrPrgSharp550PLUSale").CloseTable();
    }
    // Read after the post, so the comparison is between two stored states and not with the values
    // typed above.
    const QStringList before = rowsOf("tEcrPrgSharp550PLUSale");
    // The empty key opens the first row, which is the one list just added.
    onForm("tEcrPrgSharp550PLUSale", true, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
        auto& sale = static_cast<TfrmEcrPrgSharp550PLUSale&>(form);
        EXPECT_NE(sale.pluModel(), nullptr) << "the machine's PLU table beside the list";
        EXPECT_TRUE(form.btnOKClick());
    });
    EXPECT_EQ(rowsOf("tEcrPrgSharp550PLUSale"), before);
}
