// The 600's system-parameter forms of both ROMs on records the simulated register served: each
// stores the row it loaded back unchanged on OK, Cancel stores nothing, a code no item names
// opens as an extra item and goes back as it came, and the T-Log count refuses what its two
// digits cannot hold.
#include "models/sharp600/srv_forms.h"

#include "core/model/work_file.h"
#include "models/sharp600/tecr_sharp600.h"
#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"
#include "tests/models/form_pages.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/table_rows.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using testsupport::s;

namespace {

// Program class names, passed to program() to look up the model in m_ecr. The RAS1F name goes with
// tEcrSharp600_1F, and the 3B one is used only after m_ecr has been replaced by a tEcrSharp600_3B.
constexpr const char* kFormSrv1F = "tEcrPrgSharp600Srv";
constexpr const char* kFormSrv3B = "tEcrPrgSharp600Srv3B";

// Takes one record the whole way without a live link: simulated table to RCV.ECR, from there into
// the program's table, through a form, then out to SND.ECR. Comparing both the table rows and the
// sent record shows whether a form altered anything on the way.
class Sharp600SrvForms : public Sharp600Machine
{
protected:
    void SetUp() override
    {
        // Qt widgets need an application object before the first one is built, so this comes ahead
        // of everything else.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp600Machine::SetUp();
    }

    // The class must be one that the model now in m_ecr lists, so a test for the other ROM
    // replaces m_ecr before its first call here.
    tEcrPrg& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }
    // Loads `record` as the sole record of its program, going through the same file import a
    // reception uses. It returns void because ASSERT_TRUE can only be used in a void function.
    void serve(const char* className, const QByteArray& record)
    {
        tEcrPrg& prg = program(className);
        sim::Sharp600Tables tables;
        tables.setRecords(prg.GetPrgCode(), {record});
        const QString path = QDir(m_root.path()).filePath(s("RCV.ECR"));
        workfile::write(path, storedBlocks(tables.tableBlocks(prg.GetPrgCode())));
        const TransferResult result = prg.FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    // The record of the next send, the data block's 10-character head taken off.
    QByteArray sentRecord(const char* className)
    {
        const QString path = QDir(m_root.path()).filePath(s("SND.ECR"));
        const TransferResult result = program(className).FileFromTbl(path, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        const std::vector<QByteArray> sent = workfile::read(path);
        // The first entry of the file is not the data block, so the record is read from the
        // second. Without a data block the result is empty and the caller's comparison fails. The
        // cut at 124 characters drops whatever follows the record and serves both ROMs.
        return sent.size() > 1 ? sent[1].mid(10, 124) : QByteArray();
    }
    // The program's stored rows as text, taken before a form opens and again after it closes to
    // show whether it changed them.
    QStringList rowsOf(const char* className)
    {
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program(className).ProgramTableName());
    }
    // Leaves the program's table open behind the form; the tests call CloseTable on the same
    // program when they are done with it.
    template <class Form> std::unique_ptr<Form> open(const char* className)
    {
        tEcrPrg& prg = program(className);
        auto form = std::make_unique<Form>(nullptr, &prg, prg.OpenTable());
        form->show();
        return form;
    }
    // Goes from field name to column to widget. Null means the form offers no editor for that
    // field, which some tests expect.
    template <class Form> QWidget* editorOf(Form& form, const char* field)
    {
        return form.fieldForm()->editor(form.dtsToUse()->column(s(field)));
    }
};

} // namespace

TEST_F(Sharp600SrvForms, TheRas1fFormStoresTheServedRowBackUnchanged)
{
    const QByteArray record = sim::Sharp600Tables::systemParameters600();
    serve(kFormSrv1F, record);
    const QStringList before = rowsOf(kFormSrv1F);
    {
        auto form = open<TFrmEcrPrgSharp600Srv>(kFormSrv1F);
        QTabWidget* pages = form->fieldForm()->pages();
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->count(), 3);
        EXPECT_EQ(pages->tabText(2), s("920-981"));
        EXPECT_EQ(form->list(s("LCD Format"))->currentText(), s("Check Out Mode"));
        // Held 3, read -2: no item of the list, shown as one more.
        EXPECT_TRUE(form->list(s("Tax System"))->hasExtraItem());
        // A tax method code that names no "Tax 3 Method" leaves its list without a choice.
        EXPECT_EQ(form->list(s("Tax 3 Method"))->currentIndex(), -1);
        EXPECT_EQ(form->list(s("Split Pricing"))->currentText(), s("Quantity"));
        EXPECT_EQ(editorOf(*form, "Broadcast Comm"), nullptr);
        EXPECT_EQ(editorOf(*form, "Server On Off Of CAT Term"), nullptr);
        // The cast gives null both for a missing editor and for one of another kind, so this
        // checks that the field is edited by a check box.
        EXPECT_NE(qobject_cast<QCheckBox*>(editorOf(*form, "Trans With Open GLU")), nullptr);
        EXPECT_TRUE(form->btnOKClick());
    }
    // The block above has destroyed the form by now, so the table is closed with no form still on
    // it.
    program(kFormSrv1F).CloseTable();
    EXPECT_EQ(rowsOf(kFormSrv1F), before);
    // The row comparison covers the database; this one covers the encoding, where a code without a
    // list item must come out as it was served.
    EXPECT_EQ(sentRecord(kFormSrv1F), record);
}

TEST_F(Sharp600SrvForms, TheRas1fFormStoresAChosenListAndRefusesATLogCountBeyondTwoDigits)
{
    serve(kFormSrv1F, sim::Sharp600Tables::systemParameters600());
    testsupport::ScriptedPrompter prompter;
    // Scripted before OK is clicked, so that the refusal finds its answer waiting. The message
    // says "Rec Num TLog", not the field's name "Record Num TLog".
    prompter.expect(ui::MessageKind::Error, s("Value for Rec Num TLog must be between 0 and 99."), ui::Button::Ok);
    {
        auto form = open<TFrmEcrPrgSharp600Srv>(kFormSrv1F);
        form->list(s("Split Pricing"))->setCurrentIndex(1);
        auto* count = qobject_cast<QLineEdit*>(editorOf(*form, "Record Num TLog"));
        ASSERT_NE(count, nullptr);
        // 100 is the first value past the limit and 99 the last one allowed, so the two clicks on
        // OK test both sides of the boundary.
        count->setText(s("100"));
        EXPECT_FALSE(form->btnOKClick());
        // Shows that the expected message really came up, not merely that OK was refused.
        EXPECT_TRUE(prompter.isDone());
        count->setText(s("99"));
        EXPECT_TRUE(form->btnOKClick());
    }
    db::Table& table = program(kFormSrv1F).OpenTable();
    table.first();
    // Index 1 of the list is stored as true. The choice was made before the refused OK, so this
    // also shows that the refusal did not lose it.
    EXPECT_TRUE(table.value(s("Split Pricing")).toBool());
    EXPECT_EQ(table.value(s("Record Num TLog")).toInt(), 99);
    program(kFormSrv1F).CloseTable();
}

TEST_F(Sharp600SrvForms, TheRav3bFormShowsSixPagesWithTheOptionsAndStoresTheRowBackUnchanged)
{
    // Must come before serve(), which finds the program through m_ecr.
    m_ecr = tEcr::CreateModel<tEcrSharp600_3B>();
    const QByteArray record = sim::Sharp600Tables::systemParameters600_3B();
    serve(kFormSrv3B, record);
    const QStringList before = rowsOf(kFormSrv3B);
    {
        auto form = open<TFrmEcrPrgSharp600Srv3b>(kFormSrv3B);
        QTabWidget* pages = form->fieldForm()->pages();
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->count(), 6);
        EXPECT_EQ(pages->tabText(0), s("901-905"));
        EXPECT_EQ(pages->tabText(5), s("926-980"));
        // Pins the number of entries, so adding or removing a control on this form means changing
        // the figure here.
        EXPECT_EQ(TFrmEcrPrgSharp600Srv3b::FormEntries().size(), 172u);
        EXPECT_EQ(form->list(s("LCDFormat"))->currentText(), s("3")); // beyond the two items
        EXPECT_EQ(form->list(s("GiftCardCommand"))->currentText(), s("AT&UM5"));
        EXPECT_EQ(form->list(s("ScaleEntrySymbol"))->currentText(), s("KG"));
        QStringList options;
        // The search is recursive, so it finds labels on all six pages, not just the visible one.
        for (const QLabel* label : form->findChildren<QLabel*>())
            options << label->text();
        EXPECT_TRUE(options.contains(s("902-C")));
        EXPECT_TRUE(options.contains(s("980-B")));
        EXPECT_EQ(editorOf(*form, "BroadcastComm"), nullptr);
        EXPECT_TRUE(form->btnOKClick());
    }
    program(kFormSrv3B).CloseTable();
    EXPECT_EQ(rowsOf(kFormSrv3B), before);
    EXPECT_EQ(sentRecord(kFormSrv3B), record);
}

TEST_F(Sharp600SrvForms, CancelOnTheRav3bFormChangesNothing)
{
    m_ecr = tEcr::CreateModel<tEcrSharp600_3B>();
    serve(kFormSrv3B, sim::Sharp600Tables::systemParameters600_3B());
    const QStringList before = rowsOf(kFormSrv3B);
    {
        auto form = open<TFrmEcrPrgSharp600Srv3b>(kFormSrv3B);
        // This ROM's field names have no spaces: "TaxSystem" here is "Tax System" on the RAS1F
        // form.
        form->list(s("TaxSystem"))->setCurrentIndex(0);
        form->list(s("SplitPricing"))->setCurrentIndex(1);
        auto* gas = qobject_cast<QCheckBox*>(editorOf(*form, "GasFunction"));
        ASSERT_NE(gas, nullptr);
        // Inverted rather than set to a fixed state, so the box differs from the served row
        // whatever that held.
        gas->setChecked(!gas->isChecked());
        form->btnCancelClick();
    }
    program(kFormSrv3B).CloseTable();
    EXPECT_EQ(rowsOf(kFormSrv3B), before);
}

// The pages in columns that fit the screen, the tax-print switches under "Print:" and the keys
// in the order of the form's controls; the RAV3B's controls of one option digit in one box with
// the digit beside it.
TEST_F(Sharp600SrvForms, ThePagesAreBoxedInColumnsThatFitAndTheKeysFollowTheControls)
{
    serve(kFormSrv1F, sim::Sharp600Tables::systemParameters600());
    {
        auto form = open<TFrmEcrPrgSharp600Srv>(kFormSrv1F);
        expectBoxedPagesThatFit(*form, {s("Print:")});
        const std::span<const sharp::FormEntry> entries = TFrmEcrPrgSharp600Srv::FormEntries();
        EXPECT_STREQ(entries.front().field, "Tax System");
        // The fields are C strings, so STREQ compares their text where EXPECT_EQ would compare
        // addresses. Index 3 is the fourth control in key order.
        EXPECT_STREQ(entries[3].field, "InLine System") << "a check box between the lists, as the keys go";
        form->btnCancelClick();
    }
    program(kFormSrv1F).CloseTable();

    // The RAS1F form is gone and its table closed before the model is replaced, because that form
    // was built on a program of the old one.
    m_ecr = tEcr::CreateModel<tEcrSharp600_3B>();
    serve(kFormSrv3B, sim::Sharp600Tables::systemParameters600_3B());
    auto form = open<TFrmEcrPrgSharp600Srv3b>(kFormSrv3B);
    expectBoxedPagesThatFit(*form, {});
    int options = 0;
    // Adds one for each label reading "905-B": a label per control would give 3, a shared one
    // gives 1.
    for (const QLabel* label : form->findChildren<QLabel*>())
        options += label->text() == s("905-B") ? 1 : 0;
    EXPECT_EQ(options, 1) << "three controls of 905-B, one label";
    form->btnCancelClick();
    program(kFormSrv3B).CloseTable();
}
