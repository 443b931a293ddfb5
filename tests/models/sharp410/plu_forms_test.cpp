// The PLU forms of the 410 and 420 driven offscreen on PLUs the simulated register served: the
// record forms, the grids and the defaults dialog store a received row back unchanged, so the
// table goes back byte for byte; the record forms find or insert the PLU typed and check prices
// and stock; Verify, Fill Blanks and the six listing layouts; the RCC2A grid's Shift ranges as
// shown and "Print Barcodes" handing the rows chosen to the label program.
#include "models/sharp410/plu_forms.h"

#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/settings_file.h"
#include "core/settings/upc.h"
#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "platform/report/document.h"
#include "editing/program_form.h"
#include "editing/zelkor_edit.h"
#include "models/sharp410/price_check.h"
#include "models/common/plu_fill.h"
#include "platform/base/clock.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "tests/models/program_listing.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/sim/wait.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using testsupport::s;
using Sim410Plu = sim::Sharp410Tables;

// The classes of one machine's PLU table.
struct PluRom
{
    // Also the ending of the test's name, so letters and digits only.
    std::string name;
    const TClass* (*model)();
    const char* plu;
    // Selects the record layout the simulated register builds: codes of six digits, or of 14 with
    // the type in front.
    bool rcc2A;
};

void PrintTo(const PluRom& c, std::ostream* os)
{
    *os << c.name;
}

const PluRom kPluRoms[] = {
    {"Sharp4101A", [] { return &tEcrSharp4101A::StaticClass(); }, "tEcrPrgSharp410PLU", false},
    {"Sharp4102A", [] { return &tEcrSharp4102A::StaticClass(); }, "tEcrPrgSharp410PLU2A", true},
    {"Sharp4201A", [] { return &tEcrSharp4201A::StaticClass(); }, "tEcrPrgSharp420PLU", false},
    {"Sharp4202A", [] { return &tEcrSharp4202A::StaticClass(); }, "tEcrPrgSharp420PLU2A", true},
};

// Stores received records in a new machine's table, drives a form on it, and then compares the
// rows or the bytes sent back. The helpers that open a table close it again, so each step of a
// test starts from what was really stored.
class PluForms410 : public Sharp410Machine
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp410Machine::SetUp();
        registerMaintenanceForms();
    }
    // The runners are set on the dialog classes, not on one dialog, and would answer the dialogs
    // of the next test if left in place.
    void TearDown() override
    {
        TEcrPrgSharp410PLUFillerOpt::setRunner({});
        TfrmEcrPrgSharp750FillPLU::setRunner({});
        Sharp410Machine::TearDown();
    }

    // The class must belong to the machine at hand, so a test for an RCC2A or a 420 calls make()
    // before it asks for a program.
    tEcrPrg& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }

    // Stands in for a receive: the simulated register lays the records out in blocks, the blocks
    // go to a work file, and FileToTbl() fills the table from it as after a transfer. `rcc2A` must
    // fit the class, as it decides the record layout.
    void serve(const char* className, const std::vector<QByteArray>& records, bool rcc2A)
    {
        Sim410Plu reg;
        reg.setPlus410(records, rcc2A);
        const QString path = QDir(m_root.path()).filePath(s("RCV.ECR"));
        workfile::write(path, storedBlocks(reg.tableBlocks(Sim410Plu::kPluCode)));
        const TransferResult result = program(className).FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // The records of the next send, the data blocks' 8-character heads taken off; empty when it
    // failed.
    QByteArray sentRecords(const char* className)
    {
        // The table is closed first, so the send starts from stored rows and not from a table a
        // test left open.
        program(className).CloseTable();
        const QString path = QDir(m_root.path()).filePath(s("SND.ECR"));
        const TransferResult result = program(className).FileFromTbl(path, true);
        if (!result.ok)
            return {};
        QByteArray records;
        const std::vector<QByteArray> sent = workfile::read(path);
        // Starts at 1 because the first block holds no records.
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(8);
        return records;
    }

    // The rows, the modification stamp (which every post sets) left out.
    QStringList rowsOf(const char* className)
    {
        // One string per row, in the table's order, with the fields joined by a bar. Comparing two
        // such lists shows a changed value as well as an added, lost or moved row.
        db::Table& table = program(className).OpenTable();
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

    // Edits one row without a form, for values a form would refuse or fill in. The key must exist:
    // a failed ASSERT returns before `edit` runs.
    template <class Edit> void change(const char* className, const QVariantList& key, Edit edit)
    {
        db::Table& table = program(className).OpenTable();
        ASSERT_TRUE(table.findKey(key));
        table.edit();
        edit(table);
        table.post();
        program(className).CloseTable();
    }

    // Opens the program's grid (or, `detail`, its record form) on the row of `key` (the first
    // when empty) and drives it.
    void onForm(const char* className, bool detail, const QVariantList& key,
                const std::function<void(TFrmEcrPrgMnt&, db::Table&)>& drive)
    {
        tEcrPrg& prg = program(className);
        // A program names two forms, the grid and the record form. Both are made by the factory
        // registered under that name, as in the program itself, so callers cast to the class they
        // expect.
        const QString formClass = detail ? prg.GetDetailForm() : prg.GetFormClass();
        const MaintenanceFormFactory* factory = findMaintenanceForm(formClass);
        ASSERT_NE(factory, nullptr) << formClass.toStdString();
        db::Table& table = prg.OpenTable();
        if (!key.isEmpty())
            ASSERT_TRUE(table.findKey(key));
        else
            table.first();
        {
            // The inner block destroys the form before the table it works on is closed.
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
            form->show();
            // Called directly, so that the work done on activation is finished before `drive`
            // touches the form.
            form->FormActivate();
            drive(*form, table);
        }
        prg.CloseTable();
    }

    // Three PLUs (RCC2A: a PLU, a UPC-E with a leading zero and a UPC-A).
    void serveThree(const char* className, bool rcc2A)
    {
        // The codes read back as 7, 42 and 123, or on an RCC2A as 7, 12345 and 12345678: there the
        // digits in front give the type, 6 for the UPC-E and 5 for the UPC-A, and are not part of
        // the stored code. The prices come to 1.25, 2.25 and 3.25 and the departments to 1, 2 and
        // 3, numbers that later tests expect.
        std::vector<QByteArray> records;
        const char* const codes1A[] = {"000007", "000042", "000123"};
        const char* const codes2A[] = {"00000000000007", "60000000012345", "50000012345678"};
        const char* const names[] = {"BREAD", "TEA", "MILK"};
        for (int i = 0; i < 3; ++i) {
            Sim410Plu::Plu410 plu;
            plu.code = rcc2A ? codes2A[i] : codes1A[i];
            plu.dept = i + 1;
            plu.price1 = 100 * (i + 1) + 25;
            plu.name = names[i];
            plu.tail = QByteArray(72, 'A');
            records.push_back(Sim410Plu::plu410(plu, rcc2A));
        }
        serve(className, records, rcc2A);
    }

    QString dataFile(const QString& name) const { return QDir(m_root.path()).filePath(name); }
};

class PluRoundTrip410 : public PluForms410, public ::testing::WithParamInterface<PluRom>
{
};

} // namespace

// --- Round trips -----------------------------------------------------------------------------------

TEST_P(PluRoundTrip410, TheRecordFormTheGridAndAFullFillStoreAReceivedRowBackAndTheTableGoesBackByteForByte)
{
    const PluRom& c = GetParam();
    make(*c.model());
    const std::vector<QByteArray> records = Sim410Plu::pluRecords410(12, c.rcc2A);
    serve(c.plu, records, c.rcc2A);
    // The rows as received are the measure for each of the three ways to store them below, one
    // after another on the same table.
    const QStringList before = rowsOf(c.plu);
    ASSERT_EQ(before.size(), 12);

    // Nothing is typed: OK must put back the values it loaded, so a field the form rounds, trims
    // or leaves out would show in the comparison.
    onForm(c.plu, true, {}, [](TFrmEcrPrgMnt& form, db::Table&) { EXPECT_TRUE(form.btnOKClick()); });
    EXPECT_EQ(rowsOf(c.plu), before) << "the record form";
    onForm(c.plu, false, {}, [](TFrmEcrPrgMnt& form, db::Table&) { EXPECT_TRUE(form.btnOKClick()); });
    EXPECT_EQ(rowsOf(c.plu), before) << "the grid";

    // The user's defaults over a table without a blank field change no row.
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt& options) {
        // Choosing the second option leads to the dialog of the user's defaults, which the next
        // runner answers. Both runners return true to accept.
        options.rgOpts()->button(1)->setChecked(true);
        return true;
    });
    TfrmEcrPrgSharp750FillPLU::setRunner([](TfrmEcrPrgSharp750FillPLU& defaults) {
        EXPECT_EQ(defaults.windowTitle(), s("User Defined Defaults"));
        return true;
    });
    {
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s("Fill Blanks complete"), ui::Button::Ok);
        onForm(c.plu, false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
            static_cast<TfrmEcrPrgSharp410PluGrd&>(form).btnFillBlanksClick();
        });
    }
    EXPECT_EQ(rowsOf(c.plu), before) << "Fill Blanks";

    // The order and the bytes both count, since the records are joined as served and compared with
    // the joined records of the send.
    QByteArray held;
    for (const QByteArray& record : records)
        held += record;
    EXPECT_EQ(sentRecords(c.plu), held);
}

INSTANTIATE_TEST_SUITE_P(Roms, PluRoundTrip410, ::testing::ValuesIn(kPluRoms),
                         [](const ::testing::TestParamInfo<PluRom>& info) { return info.param.name; });

// --- Record forms ----------------------------------------------------------------------------------

TEST_F(PluForms410, TheCodeBoxMovesToAPluTypedOrInsertsItAfterPostingTheRowShown)
{
    serveThree("tEcrPrgSharp410PLU", false);
    // Three things happen in order on one open form: a changed row, a move to a PLU that exists,
    // and a code that does not. Each exit of the code box must first post the row shown.
    onForm("tEcrPrgSharp410PLU", true, {7}, [](TFrmEcrPrgMnt& form, db::Table& table) {
        auto& plu = static_cast<TfrmEcrPrgSharp410Plu&>(form);
        plu.edit(s("Descriptor"))->setText(s("BROWN BREAD"));
        plu.edtPLUCode()->setText(s("42"));
        // Setting the text does not leave the box, so the exit handler is called by hand; it does
        // the searching.
        plu.edtPLUCodeExit();
        EXPECT_EQ(table.value(s("PLU Code")).toInt(), 42);
        // The table sorted by name: the code box goes back to the order of codes.
        form.dtsToUse()->setIndexName(s("Name"));
        // No PLU has code 55, so the exit inserts one with its date added and no date deleted. The
        // search has to go by code, hence the check that the index by name is gone.
        plu.edtPLUCode()->setText(s("55"));
        plu.edtPLUCodeExit();
        EXPECT_TRUE(table.indexName().isEmpty());
        EXPECT_EQ(table.value(s("PLU Code")).toInt(), 55);
        EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), base::clock().now());
        EXPECT_TRUE(table.value(s("DtDeleted")).isNull());
        EXPECT_TRUE(form.btnOKClick());
    });
    // onForm() closed the table, so this reads what was stored and not the form's own buffer.
    db::Table& table = program("tEcrPrgSharp410PLU").OpenTable();
    ASSERT_TRUE(table.findKey({7}));
    EXPECT_EQ(table.value(s("Descriptor")).toString(), s("BROWN BREAD")) << "posted before the move";
    EXPECT_TRUE(table.findKey({55}));
    program("tEcrPrgSharp410PLU").CloseTable();
}

// No negative code can be sent, so the RCC1A code box takes no minus sign as it is typed.
TEST_F(PluForms410, TheRcc1ACodeBoxRefusesAMinusSign)
{
    serveThree("tEcrPrgSharp410PLU", false);
    onForm("tEcrPrgSharp410PLU", true, {7}, [](TFrmEcrPrgMnt& form, db::Table&) {
        auto& plu = static_cast<TfrmEcrPrgSharp410Plu&>(form);
        plu.edtPLUCode()->clear();
        // Typed key by key, as setText() would go past the box's check of its input. The minus is
        // dropped and the digits after it are kept.
        QTest::keyClicks(plu.edtPLUCode(), s("-42"));
        EXPECT_EQ(plu.edtPLUCode()->text(), s("42"));
        form.btnCancelClick();
    });
}

TEST_F(PluForms410, PricesAndStockOutOfTheRegistersRangeAreNamedAndSetToZero)
{
    serveThree("tEcrPrgSharp410PLU", false);
    // The limits from both sides. Prices run from 0 to 9999.99; stock may be negative and passes
    // at -9999.999 but not at -10000 or 10000.
    const struct
    {
        const char* field;
        const char* typed;
        QString message; // empty: accepted
    } cases[] = {
        {"Price 1", "10000", sharp410::MaxAmountText()},
        {"Price 1", "9999.99", {}},
        {"Price 1", "-1", sharp410::MinAmountText()},
        {"Price 2", "12000", sharp410::MaxAmountText()},
        {"Price 2", "-0.01", sharp410::MinAmountText()},
        {"Stock Quantity", "-9999.999", {}},
        {"Stock Quantity", "10000", s("Invalid Stock Quantity")},
        {"Stock Quantity", "-10000", s("Invalid Stock Quantity")},
    };
    onForm("tEcrPrgSharp410PLU", true, {7}, [&](TFrmEcrPrgMnt& form, db::Table&) {
        auto& plu = static_cast<TfrmEcrPrgSharp410Plu&>(form);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " " + c.typed);
            testsupport::ScriptedPrompter script;
            if (!c.message.isEmpty())
                script.expect(ui::MessageKind::Information, c.message, ui::Button::Ok);
            QLineEdit* edit = plu.edit(s(c.field));
            edit->setText(s(c.typed));
            // setText() does not emit editingFinished, so it is emitted here to run the check made
            // on leaving the box.
            emit edit->editingFinished();
            // An accepted value stays as typed; a refused one is replaced by 0 after its message.
            EXPECT_EQ(edit->text(), c.message.isEmpty() ? s(c.typed) : s("0"));
            EXPECT_TRUE(script.isDone());
            // Back to 0, so that neither the next case nor the OK below meets a value left from
            // this one.
            edit->setText(s("0"));
        }
        // OK with a price typed and not left: the same message, and the form stays open.
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, sharp410::MaxAmountText(), ui::Button::Ok);
        plu.edit(s("Price 1"))->setText(s("10000"));
        // The box was never left, so OK has to make the check itself. It refuses and puts 0 in the
        // box, which is why the second OK, with nothing typed in between, succeeds.
        EXPECT_FALSE(form.btnOKClick());
        EXPECT_TRUE(script.isDone());
        EXPECT_TRUE(form.btnOKClick()) << "the 0 put in goes";
    });
}

TEST_F(PluForms410, TheRcc2AFormLimitsTheCodeBoxByTypeAndShowsNonDeleteForBarcodesOnly)
{
    make(tEcrSharp4102A::StaticClass());
    serveThree("tEcrPrgSharp410PLU2A", true);
    // The key is a double, because the RCC2A's codes can have more digits than an int holds.
    onForm("tEcrPrgSharp410PLU2A", true, {7.0}, [&](TFrmEcrPrgMnt& form, db::Table&) {
        auto& plu = static_cast<TfrmEcrPrgSharp410Plu2A&>(form);
        QComboBox* type = plu.combo(s("cbxType"));
        QWidget* nonDelete = plu.findChild<QWidget*>(s("chkDelete"));
        ASSERT_NE(type, nullptr);
        ASSERT_NE(nonDelete, nullptr);
        EXPECT_EQ(type->currentText(), s("PLU"));
        EXPECT_EQ(plu.edtPLUCode()->maxLength(), 5);
        EXPECT_FALSE(nonDelete->isVisible());

        // Choosing the type and leaving its box are separate steps; the limit of the code box
        // changes in cbxTypeExit().
        type->setCurrentIndex(type->findText(s("UPC_A")));
        plu.cbxTypeExit();
        plu.edtPLUCode()->setText(s("123456789012"));
        type->setCurrentIndex(type->findText(s("UPC_E")));
        plu.cbxTypeExit();
        // The twelve digits typed for the UPC-A are cut to the first six when the type becomes
        // UPC-E, so no code longer than the new type allows stays in the box.
        EXPECT_EQ(plu.edtPLUCode()->text(), s("123456"));
        EXPECT_EQ(plu.edtPLUCode()->maxLength(), 6);
        EXPECT_TRUE(nonDelete->isVisible());
        type->setCurrentIndex(type->findText(s("EAN_13")));
        plu.cbxTypeExit();
        EXPECT_EQ(plu.edtPLUCode()->maxLength(), 13);
        form.btnCancelClick();
    });
    // A row whose Type is empty shows none and takes any code.
    change("tEcrPrgSharp410PLU2A", {12345.0}, [](db::Table& plus) { plus.setValue(s("Type"), s("")); });
    onForm("tEcrPrgSharp410PLU2A", true, {12345.0}, [&](TFrmEcrPrgMnt& form, db::Table&) {
        auto& plu = static_cast<TfrmEcrPrgSharp410Plu2A&>(form);
        // With no type there is no limit to apply, so the box takes 15 digits, more than any of
        // the types tried above.
        EXPECT_EQ(plu.edtPLUCode()->maxLength(), 15);
        EXPECT_TRUE(plu.findChild<QWidget*>(s("chkDelete"))->isVisible());
        form.btnCancelClick();
    });
}

TEST_F(PluForms410, TheDefaultsDialogRefusesAPriceTheRegisterCannotHold)
{
    const struct
    {
        const char* box;
        const char* price;
        QString message; // empty: accepted
    } cases[] = {{"edtPrice1", "1000000", s("The price can not exceed $9999.99")},
                 {"edtPrice1", "999999.99", s("The price can not exceed $9999.99")},
                 {"edtPrice2", "10000", s("The price can not exceed $9999.99")},
                 {"edtPrice1", "-1", s("Value for Price 1 must be between 0.00 and 9999.99.")},
                 {"edtPrice2", "9999.99", {}},
                 {"edtPrice1", "12.50", {}}};
    tEcrPrg& plu = program("tEcrPrgSharp410PLU");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        testsupport::ScriptedPrompter script;
        if (!c.message.isEmpty())
            script.expect(ui::MessageKind::Information, c.message, ui::Button::Ok);
        // A new dialog for each case, so its result starts as not accepted; accept() leaves it so
        // when the price is refused.
        TfrmEcrPrgSharp410FillPLU dialog(&plu);
        EXPECT_EQ(dialog.windowTitle(), s("User Defined Defaults"));
        dialog.edit(s(c.box))->setText(s(c.price));
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.message.isEmpty());
        EXPECT_TRUE(script.isDone());
    }
    // Opened once more without touching it, to see that each box is there and what a new dialog
    // proposes.
    TfrmEcrPrgSharp410FillPLU dialog(&plu);
    for (const char* box : {"edtDescriptor", "edtPrice1", "edtPrice2", "edtDepartment", "edtCommission",
                            "edtMixMatch", "edtBaseQty", "edtStock", "edtTareTable", "edtAge"})
        EXPECT_NE(dialog.edit(s(box)), nullptr) << box;
    EXPECT_EQ(dialog.edit(s("edtDescriptor"))->text(), s("PLU"));
    EXPECT_TRUE(dialog.check(s("chkAddNum"))->isChecked());
}

// --- Verify ----------------------------------------------------------------------------------------

struct VerifyCase
{
    std::string name;
    bool rcc2A;
    // Finds the row before the change; the change may itself replace the code, as in
    // "PluOfSixDigits".
    double code; // the code the change is made to (the others pass)
    // Left empty, the table stays as served. An empty QVariant makes a field blank.
    std::vector<std::pair<const char*, QVariant>> change;
    // The one message expected, either the fault or "Verification complete".
    const char* message;
};

void PrintTo(const VerifyCase& c, std::ostream* os)
{
    *os << c.name;
}

class Verify410 : public PluForms410, public ::testing::WithParamInterface<VerifyCase>
{
};

// The rows go in through change(), past the checks of the forms, so Verify meets faults that could
// not be typed. One message is expected for each case, even where two fields are blank.
TEST_P(Verify410, StopsOnTheFirstFaultWithItsMessage)
{
    const VerifyCase& c = GetParam();
    const char* plu = c.rcc2A ? "tEcrPrgSharp410PLU2A" : "tEcrPrgSharp410PLU";
    if (c.rcc2A)
        make(tEcrSharp4102A::StaticClass());
    serveThree(plu, c.rcc2A);
    if (!c.change.empty())
        change(plu, {c.code}, [&](db::Table& plus) {
            for (const auto& [field, value] : c.change)
                plus.setValue(s(field), value);
        });
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s(c.message), ui::Button::Ok);
    onForm(plu, false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
        static_cast<TfrmEcrPrgSharp410PluGrd&>(form).btnVerifyClick();
    });
    EXPECT_TRUE(script.isDone());
}

// Where Sign and Tare Table Num are both blank, Sign is named, as it is checked first. A name of
// blanks counts as blank. A PLU ends at five digits, so 100000 is a mismatch; a UPC-A ends at
// twelve, so 999999999999 passes and one more fails. The type is compared by letter case: "upc_a"
// is refused like an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Verify410,
    ::testing::Values(
        VerifyCase{"AllSet1A", false, 7, {}, "Verification complete"},
        VerifyCase{"BlankSignBeforeTare1A",
                   false,
                   42,
                   {{"Tare Table Num", QVariant()}, {"Sign", QVariant()}},
                   "Field Sign is blank"},
        VerifyCase{"BlankDescriptor1A", false, 123, {{"Descriptor", s("   ")}}, "Field Descriptor is blank"},
        VerifyCase{"AllSet2A", true, 7, {}, "Verification complete"},
        VerifyCase{
            "PluOfSixDigits",
            true,
            7,
            {{"PLU Code", 100000.0}},
            "This file will not send correctly because there is a PLU type mismatch.  Please check the type "
            "with the PLU number before sending!"},
        VerifyCase{"LongestUpcA", true, 12345678, {{"PLU Code", 999999999999.0}}, "Verification complete"},
        VerifyCase{"UpcATooLong",
                   true,
                   12345678,
                   {{"PLU Code", 1000000000000.0}},
                   "This file will not send correctly because there is a UPC_A type mismatch.  Please check "
                   "the type "
                   "with the UPC_A number before sending!"},
        VerifyCase{
            "TypeInLowerCase",
            true,
            12345678,
            {{"Type", s("upc_a")}},
            "This file will not send correctly because not all PLUs have a correct type.  Please fill in all "
            "PLU types before sending!"},
        VerifyCase{"BlankPrice2A", true, 7, {{"Price 2", QVariant()}}, "Field Price 2 is blank"},
        VerifyCase{
            "BlankType",
            true,
            12345,
            {{"Type", s("")}},
            "This file will not send correctly because not all PLUs have a correct type.  Please fill in all "
            "PLU types before sending!"}),
    [](const ::testing::TestParamInfo<VerifyCase>& info) { return info.param.name; });

// A column starts narrower than a title such as "Amount Entry Type"; the grid widens it.
TEST_F(PluForms410, EveryGridTitleIsShownWhole)
{
    serveThree("tEcrPrgSharp410PLU", false);
    onForm("tEcrPrgSharp410PLU", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
        auto& grid = static_cast<TFrmEcrPrgMntGrd&>(form);
        QHeaderView* header = grid.DBGrid1()->horizontalHeader();
        int shown = 0;
        for (int column = 0; column < header->count(); ++column) {
            // Hidden columns are passed over, as their width says nothing about the title.
            if (header->isSectionHidden(column))
                continue;
            ++shown;
            const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
            // Greater than the bare text width, not equal to it, since the title needs some room
            // around it.
            EXPECT_GT(header->sectionSize(column), header->fontMetrics().horizontalAdvance(title)) << title.toStdString();
        }
        // Without this the test would pass on a grid that shows no column at all.
        EXPECT_GT(shown, 10);
    });
}

TEST_F(PluForms410, VerifyOfAnEmptyTableIsComplete)
{
    make(tEcrSharp4102A::StaticClass());
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s("Verification complete"), ui::Button::Ok);
    // No register was served, so the table has no first row to stand on; Verify must still finish
    // with its usual message.
    onForm("tEcrPrgSharp410PLU2A", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
        static_cast<TfrmEcrPrgSharp410PluGrd&>(form).btnVerifyClick();
    });
    EXPECT_TRUE(script.isDone());
}

// --- Fill Blanks -----------------------------------------------------------------------------------

TEST_F(PluForms410, FillBlanksGivesBlankCodesNumbersNoPluHasAndTheirTypesAndNames)
{
    make(tEcrSharp4102A::StaticClass());
    serveThree("tEcrPrgSharp410PLU2A", true); // codes 7, 12345 and 12345678
    db::Table& table = program("tEcrPrgSharp410PLU2A").OpenTable();
    // Rows without a code come first in the order of codes: their sequence numbers 1 and 2 would
    // be taken, and a third would collide with nothing only by chance.
    for (const char* name : {"", "OWN NAME", ""}) {
        table.append();
        // An empty name is stored as null, a true blank. The row with a name shows later that
        // filling in a code leaves the name alone.
        table.setValue(s("Descriptor"), name[0] == 0 ? QVariant() : QVariant(s(name)));
        table.post();
    }
    table.first();
    // Codes 1 and 2 are taken by rows of their own, which have no descriptor; the fill must name
    // them PLU#1 and PLU#2 and start its new codes at 3.
    for (int taken = 1; taken <= 2; ++taken) {
        table.append();
        table.setValue(s("PLU Code"), double(taken));
        table.setValue(s("Type"), s("PLU"));
        table.post();
    }
    // A blank Type is taken from the code.
    ASSERT_TRUE(table.findKey({12345.0}));
    table.edit();
    // This PLU came as a UPC-E. With its type gone there are just the five digits of 12345 to go
    // by, which make it a PLU.
    table.setValue(s("Type"), QVariant());
    table.setValue(s("Price 1"), QVariant());
    table.post();
    program("tEcrPrgSharp410PLU2A").CloseTable();

    // Accepting the options as they open takes the standard defaults and not the user's own.
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt&) { return true; });
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s("Fill Blanks complete"), ui::Button::Ok);
    onForm("tEcrPrgSharp410PLU2A", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
        static_cast<TfrmEcrPrgSharp410PluGrd&>(form).btnFillBlanksClick();
    });
    EXPECT_TRUE(script.isDone());

    // Read through a newly opened table, in the order of codes, after the form is gone.
    db::Table& filled = program("tEcrPrgSharp410PLU2A").OpenTable();
    QStringList codes;
    for (bool more = filled.first(); more; more = filled.next())
        codes << s("%1 %2 %3")
                     .arg(filled.value(s("PLU Code")).toLongLong())
                     .arg(filled.value(s("Type")).toString(),
                          filled.value(s("Descriptor")).toString().trimmed());
    // A blank Type follows the code's size: 12345 is a PLU's.
    EXPECT_EQ(codes, QStringList({s("1 PLU PLU#1"), s("2 PLU PLU#2"), s("3 PLU PLU#3"), s("4 PLU OWN NAME"),
                                  s("5 PLU PLU#5"), s("7 PLU BREAD"), s("12345 PLU TEA"),
                                  s("12345678 UPC_A MILK")}));
    ASSERT_TRUE(filled.findKey({12345.0}));
    // The blank price became 0, while the type and name checked above came from the code.
    EXPECT_DOUBLE_EQ(filled.value(s("Price 1")).toDouble(), 0);
    ASSERT_TRUE(filled.findKey({3.0}));
    // A null would also read as false, so the field is first checked to hold a value at all.
    EXPECT_FALSE(filled.value(s("Kitchen1")).isNull());
    EXPECT_FALSE(filled.value(s("Kitchen1")).toBool());
    program("tEcrPrgSharp410PLU2A").CloseTable();
}

TEST_F(PluForms410, UnusedNumbersGoToEveryBlankCodeAndTheRowsChangedAreCounted)
{
    db::Table& table = program("tEcrPrgSharp410PLU").OpenTable();
    // Three rows without a code stand among rows with 1, 3 and 4, so the free numbers are 2, 5 and
    // 6: a gap comes before the numbers after the highest code.
    for (const QVariant& code : {QVariant(), QVariant(1), QVariant(), QVariant(3), QVariant(), QVariant(4)}) {
        table.append();
        table.setValue(s("PLU Code"), code);
        table.setValue(s("Descriptor"), s("X"));
        table.post();
    }
    // Called without a form and for one field only. The count returned is 3, the rows that got a
    // code; those with 1, 3 and 4 do not count.
    const int changed = sharp::FillPluBlanks(
        *tEcrPrg::ProgDatabase(), table,
        {{s("PLU Code"), QVariant(), sharp::PluFillDefault::Name::UnusedNumber}}, s("PLU Code"));
    EXPECT_EQ(changed, 3);
    QList<int> codes;
    for (bool more = table.first(); more; more = table.next())
        codes << table.value(s("PLU Code")).toInt();
    EXPECT_EQ(codes, QList<int>({1, 2, 3, 4, 5, 6}));
    program("tEcrPrgSharp410PLU").CloseTable();
}

// --- Listing export --------------------------------------------------------------------------------

struct ListingCase410
{
    std::string name;
    // Written to the settings as "ListingIndex", where the export reads its layout.
    int layout;
    bool headers;
    // Makes the comma the decimal sign, which then meets the comma that parts the fields.
    bool decimalComma;
    QByteArray expected; // layout 5: the start of the first record line
};

void PrintTo(const ListingCase410& c, std::ostream* os)
{
    *os << c.name;
}

class Listing410 : public PluForms410, public ::testing::WithParamInterface<ListingCase410>
{
};

TEST_P(Listing410, WritesTheLayout)
{
    const ListingCase410& c = GetParam();
    serveThree("tEcrPrgSharp410PLU", false);
    // The first PLU gets what is hard to write: quotes and a comma in its name, a set sign, and a
    // price and stock with decimals. The other two get names without the padding they were
    // received with.
    change("tEcrPrgSharp410PLU", {7}, [](db::Table& plus) {
        plus.setValue(s("Descriptor"), s("SAY \"HI\", YES"));
        plus.setValue(s("Sign"), true);
        plus.setValue(s("Price 1"), 1.25);
        plus.setValue(s("Stock Quantity"), 2.5);
    });
    change("tEcrPrgSharp410PLU", {42}, [](db::Table& plus) { plus.setValue(s("Descriptor"), s("TEA")); });
    change("tEcrPrgSharp410PLU", {123}, [](db::Table& plus) {
        plus.setValue(s("Descriptor"), s("MILK"));
        plus.setValue(s("Price 1"), 3.0);
        plus.setValue(s("Stock Quantity"), 0.0);
    });
    {
        // The settings object goes out of scope with this block, before the form is opened to
        // export.
        const auto keys = settings::OpenSettingsFile(s("SharpExport"));
        keys->writeInteger(s("ListingIndex"), c.layout);
        keys->writeBool(s("Headers"), c.headers);
    }
    base::LocaleProfile profile;
    if (c.decimalComma) {
        profile.setDecimalSeparator(u',');
        profile.setThousandSeparator(u'.');
    }
    // Holds for the rest of the test and is undone on leaving it, so the decimal comma does not
    // reach other tests.
    const base::ScopedLocaleOverride locale(profile);
    const QString target = dataFile(s("LIST.TXT"));
    testsupport::ScriptedPrompter script;
    script.expectSaveFileName(target);
    onForm("tEcrPrgSharp410PLU", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
        // The export is reached through TfrmEcrPrgSharp750PluGrd, the class the 410's grid is
        // taken as here.
        static_cast<TfrmEcrPrgSharp750PluGrd&>(form).btnInvtExpClick();
    });
    EXPECT_TRUE(script.isDone());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Layout 5 writes the table's fields as stored, too many to list in a case, so its first
    // record is compared by its beginning only.
    if (c.layout != 5) {
        EXPECT_EQ(written, c.expected);
        return;
    }
    const QList<QByteArray> lines = written.split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("\"PLU Code\",\"Descriptor\",\"Price 1\",\"Price 2\",\"Dept Num\""))
        << lines[0].data();
    // The price stays positive here, with the sign in a field of its own; layouts 0 to 4 have no
    // such field and write -1.25.
    EXPECT_TRUE(lines[1].startsWith(c.expected)) << lines[1].data();
    EXPECT_TRUE(lines[1].contains(",True,")) << "the sign as stored";
}

// Quotes within a name are doubled and the name is quoted for its comma as well. Layouts 0 to 4
// turn 1.25 with the sign set into -1.25. With a decimal comma -1,25 has to be quoted, or it would
// read as two fields, while the whole number 3 stays bare. Layout 0 adds a running number in
// front. "Headers" off drops the first line, except in layout 5.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Listing410,
    ::testing::Values(
        ListingCase410{
            "Layout0", 0, true, false,
            "\"AutoNum\",\"PLU Num\",\"PLU Name\",\"Price 1\"\r\n1,7,\"SAY \"\"HI\"\", YES\",-1.25\r\n"
            "2,42,\"TEA\",2.25\r\n3,123,\"MILK\",3\r\n"},
        ListingCase410{"Layout0NoHeader", 0, false, false,
                       "1,7,\"SAY \"\"HI\"\", YES\",-1.25\r\n2,42,\"TEA\",2.25\r\n3,123,\"MILK\",3\r\n"},
        ListingCase410{
            "Layout1", 1, true, false,
            "\"PLU Num\",\"PLU Name\",\"Price 1\"\r\n7,\"SAY \"\"HI\"\", YES\",-1.25\r\n42,\"TEA\",2.25\r\n"
            "123,\"MILK\",3\r\n"},
        ListingCase410{
            "Layout2", 2, true, false,
            "\"PLU Num\",\"PLU Name\",\"Price 1\",\"Dept Num\"\r\n7,\"SAY \"\"HI\"\", YES\",-1.25,1\r\n"
            "42,\"TEA\",2.25,2\r\n123,\"MILK\",3,3\r\n"},
        ListingCase410{
            "Layout3", 3, true, false,
            "\"PLU Num\",\"PLU Name\",\"Price 1\",\"Stock\"\r\n7,\"SAY \"\"HI\"\", YES\",-1.25,2.5\r\n"
            "42,\"TEA\",2.25,0\r\n123,\"MILK\",3,0\r\n"},
        ListingCase410{"Layout4DecimalComma", 4, true, true,
                       "\"PLU Num\",\"PLU Name\",\"Price 1\",\"Dept Num\",\"Stock\"\r\n"
                       "7,\"SAY \"\"HI\"\", YES\",\"-1,25\",1,\"2,5\"\r\n42,\"TEA\",\"2,25\",2,0\r\n"
                       "123,\"MILK\",3,3,0\r\n"},
        ListingCase410{"Layout5NoHeaderStillHasItsHeader", 5, false, false,
                       "7,\"SAY \"\"HI\"\", YES\",1.25,"},
        ListingCase410{"Layout5DecimalComma", 5, false, true, "7,\"SAY \"\"HI\"\", YES\",\"1,25\","}),
    [](const ::testing::TestParamInfo<ListingCase410>& info) { return info.param.name; });

// --- The RCC2A grid --------------------------------------------------------------------------------

TEST_F(PluForms410, AShiftClickSelectsTheRowsShownBetweenAndPrintBarcodesHandsThemToTheLabelProgram)
{
    make(tEcrSharp4102A::StaticClass());
    serveThree("tEcrPrgSharp410PLU2A", true);
    change("tEcrPrgSharp410PLU2A", {7.0},
           [](db::Table& plus) { plus.setValue(s("Descriptor"), s("BREAD, RYE")); });
    // The stand-in label program in a folder of its own: the hand-off file goes beside it.
    const QString folder = dataFile(s("Labels"));
    // The folder must exist before the copy, which creates no folders.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString labeller = QDir(folder).filePath(s("Tindrel"));
    ASSERT_TRUE(QFile::copy(s(KERVALE_SIM_LABEL_PROGRAM), labeller));
    settings::OpenSettingsFile(s("Tindrel"))->writeString(s("Tindrel"), labeller);
    // The hand-off file takes the label program's own name with the ending txt.
    const QString handOff = QDir(folder).filePath(s("Tindrel.txt"));

    onForm("tEcrPrgSharp410PLU2A", false, {}, [&](TFrmEcrPrgMnt& form, db::Table&) {
        auto& grid = static_cast<TfrmEcrPrgSharp410PluGrd2A&>(form);
        ui::TableModel* model = grid.dtsToUse();
        QItemSelectionModel* selection = grid.DBGrid1()->selectionModel();
        // Sorted by name, the rows shown are "BREAD, RYE", "MILK" and "TEA".
        model->setIndexName(s("Name"));
        // Reads the code through the model by row shown, so it follows the current sort order; the
        // edit role gives the value and not its display text.
        const auto codeAt = [&](int row) {
            return model->index(row, model->column(s("PLU Code"))).data(Qt::EditRole).toLongLong();
        };
        // The ranges below rest on this order, 7 first and 12345 last, so the test stops if the
        // sort did not take.
        ASSERT_EQ(codeAt(0), 7);
        ASSERT_EQ(codeAt(2), 12345);
        // A click on TEA, Shift on BREAD: the three rows shown between, not the codes between.
        selection->select(model->index(2, 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // No mouse event reaches the grid, so the selection is set by hand and the handler called
        // for the click. This click sets the row from which the Shift click then extends.
        grid.DBGrid1CellClick(2, Qt::NoModifier);
        grid.DBGrid1CellClick(0, Qt::ShiftModifier);
        EXPECT_EQ(selection->selectedRows().size(), 3);
        // A click on MILK, Shift on BREAD: two rows.
        selection->clearSelection();
        selection->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // A plain click moves the start of the range: from row 1 to row 0 are two rows, where the
        // old start at row 2 would give three.
        grid.DBGrid1CellClick(1, Qt::NoModifier);
        grid.DBGrid1CellClick(0, Qt::ShiftModifier);
        EXPECT_EQ(selection->selectedRows().size(), 2);
        // TEA is added last, so the three rows are chosen again and the file can show that it
        // follows the order on screen.
        selection->select(model->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

        // No message is expected, so any box the click brought up would be listed in shown().
        testsupport::ScriptedPrompter quiet;
        grid.btnPrintBarcodesClick();
        EXPECT_TRUE(quiet.shown().empty()) << quiet.texts().join(u'\n').toStdString();
    });
    QFile file(handOff);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // In the order shown; the UPC-E's check digit from its six digits, its leading zero kept
    // out of the code as stored; a comma in a name written as a blank.
    const QByteArray upcE = "12345" + settings::UpcECheckDigit(s("012345")).toLatin1();
    // The names as received, blank-padded to their 16 letters.
    const QByteArray milk = QByteArray("MILK").leftJustified(16, ' ');
    const QByteArray tea = QByteArray("TEA").leftJustified(16, ' ');
    // Each line is code, name, price and a number that goes by the type: 0 for the PLU, 3 for the
    // UPC-A, 4 for the UPC-E. "BREAD  RYE" has two blanks, one of its own and one from the comma;
    // it is not padded, since change() wrote it.
    EXPECT_EQ(file.readAll(),
              "7,BREAD  RYE,1.25,0\r\n12345678," + milk + ",3.25,3\r\n" + upcE + "," + tea + ",2.25,4\r\n");

    const QString arguments = labeller + s(".args");
    // The label program runs as a process of its own, so its record of arguments may come some
    // time after the click returns. Waiting for a size above 0 avoids reading the file before it
    // is filled.
    ASSERT_TRUE(sim::waitUntil([&] { return QFile(arguments).size() > 0; }));
    QFile started(arguments);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), handOff.toUtf8() + "\n") << "the file's full path its one argument";

    // A program that is not there is reported; the file is written all the same.
    settings::OpenSettingsFile(s("Tindrel"))
        ->writeString(s("Tindrel"), QDir(folder).filePath(s("Missing.exe")));
    testsupport::ScriptedPrompter script;
    // Only the kind of message is fixed here, not its words.
    script.expect(ui::MessageKind::Error, ui::Button::Ok);
    onForm("tEcrPrgSharp410PLU2A", false, {}, [](TFrmEcrPrgMnt& form, db::Table&) {
        static_cast<TfrmEcrPrgSharp410PluGrd2A&>(form).btnPrintBarcodesClick();
    });
    EXPECT_TRUE(script.isDone());
    // The name follows the configured program even though that program does not exist, so the file
    // was written before or in spite of the failed start.
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(s("Missing.txt"))));
}

TEST_F(PluForms410, TheListingPrintsEachPluAsABlockOfCaptionsAndValues)
{
    serveThree("tEcrPrgSharp410PLU", false);
    tEcrPrg& plus = program("tEcrPrgSharp410PLU");
    ASSERT_EQ(plus.GetGrdRptForm(), s("TFrmEcrPrgSharp410PLUQr"));
    const report::Document document = programListing(plus);
    // An ASSERT, as the texts are taken from page 0.
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    for (const char* caption : {"PLU", "PLU Code", "Stock Quantity", "Commission Grp", "Amount Entry Typw",
                                "Mix/Match Tbl", "Food Stamp"})
        EXPECT_TRUE(texts.contains(s(caption))) << caption;
    // The names are padded with blanks as received, so this looks for a text that contains MILK;
    // contains() would ask for an exact match.
    EXPECT_FALSE(texts.filter(s("MILK")).isEmpty());
    // Here the exact match is wanted, because a caption such as "Amount Entry Typw" also contains
    // those letters.
    EXPECT_FALSE(texts.contains(s("Type"))) << "the RCC2A's fields are not printed";
}

TEST_F(PluForms410, ANewPluInTheGridIsNamedByItsCodeOrLeftBlankButForItsCodeAndDates)
{
    make(tEcrSharp4202A::StaticClass());
    serveThree("tEcrPrgSharp420PLU2A", true);
    for (const bool defaults : {true, false}) {
        SCOPED_TRACE(defaults);
        // Written before the form opens, so the grid works with this pass's setting.
        settings::OpenSettingsFile(s("SharpExport"))->writeBool(s("Default"), defaults);
        onForm("tEcrPrgSharp420PLU2A", false, {}, [&](TFrmEcrPrgMnt& form, db::Table& table) {
            form.dtsToUse()->appendRow();
            // The code is 0 and the dates are set in both passes; the setting decides about the
            // name, the price and the stock. "PLU#0" is made from that code.
            EXPECT_EQ(table.value(s("PLU Code")).toInt(), 0);
            EXPECT_EQ(table.value(s("Descriptor")).toString(), defaults ? s("PLU#0") : QString());
            EXPECT_EQ(table.value(s("Price 1")).isNull(), !defaults);
            EXPECT_EQ(table.value(s("Stock Quantity")).isNull(), !defaults);
            EXPECT_EQ(table.value(s("DtAdded")).toDateTime(), base::clock().now());
            EXPECT_TRUE(table.value(s("DtDeleted")).isNull());
            // Drops the new row unposted, so the second pass starts from the same three PLUs and
            // not from a table that already has a code 0.
            form.dtsToUse()->cancel();
        });
    }
}
