// The 3300 system-parameter, preset and secret-code forms, on records the simulated register
// served: each stores the row it loaded back unchanged.
#include "models/sharp3300/settings_forms.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp3300_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/table_rows.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests here drive settings forms without a live session. serve() turns simulated records into
// a receive file and loads it into the program's table, open() puts a form on that table, and the
// test then works the form through its own handlers. What OK stored is read back as table rows or
// through sentRecords(), which writes the next send to a file and strips it to plain record bytes.
// All of it goes through the one model in m_ecr and the files under m_root. Where a test checks
// the stored result, the form is destroyed first and the table read afterwards.
class Sharp3300SettingsForms : public ::testing::Test
{
protected:
    // The application object must exist before any widget is built. A failed ASSERT in SetUp keeps
    // the test body from running.
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3300Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp33002A>();
    }
    // TearDown runs before the fixture's members are destroyed, so the model goes first and both
    // databases are closed while m_root still exists.
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // className must be a program of the 3300 model, since the result is dereferenced. The
    // reference points into m_ecr and holds until TearDown resets it.
    tEcrPrg& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }

    // Loads the records the way a finished receive does: the register's table blocks are written
    // to a work file, and FileToTbl fills the program's table from it. The records are filed under
    // the program's own code, so the same class name serves for both steps.
    void serve(const char* className, const std::vector<QByteArray>& records)
    {
        tEcrPrg& prg = program(className);
        m_register.setRecords(prg.GetPrgCode(), records);
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(m_register.tableBlocks(prg.GetPrgCode())));
        const TransferResult result = prg.FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // The data blocks of the next send, their 10-character heads taken off.
    QByteArray sentRecords(const char* className)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = program(className).FileFromTbl(path, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        QByteArray records;
        const std::vector<QByteArray> sent = workfile::read(path);
        // Block 0 is left out and only the blocks after it count as records. A file with no block
        // beyond the first gives an empty array.
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(10);
        return records;
    }

    QStringList rowsOf(const char* className)
    {
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program(className).ProgramTableName());
    }

    // The form has no parent, so the returned pointer is its only owner. show() returns at once,
    // which lets the test call the handlers itself. The table is opened here but not closed here.
    template <class Form> std::unique_ptr<Form> open(const char* className)
    {
        tEcrPrg& prg = program(className);
        auto form = std::make_unique<Form>(nullptr, &prg, prg.OpenTable());
        form->show();
        return form;
    }

    // OK on the form changed nothing, and the next send is the records served.
    template <class Form> void expectRoundTrip(const char* className, const std::vector<QByteArray>& records)
    {
        serve(className, records);
        // The snapshot is taken after the load and before the form opens, so a difference later
        // can only come from the form.
        const QStringList before = rowsOf(className);
        {
            // The inner scope destroys the form before CloseTable(), so no editor is left on a
            // closed table.
            auto form = open<Form>(className);
            EXPECT_TRUE(form->btnOKClick());
        }
        program(className).CloseTable();
        EXPECT_EQ(rowsOf(className), before);
        // sentRecords() returns one run of bytes without record borders, so the expected records
        // are joined the same way before comparing.
        QByteArray all;
        for (const QByteArray& record : records)
            all += record;
        EXPECT_EQ(sentRecords(className), all);
    }

    // Members are destroyed in reverse order, so the data root, declared first, outlives
    // everything below it.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    sim::Sharp3300Tables m_register;
};

} // namespace

TEST_F(Sharp3300SettingsForms, SystemParametersStoreTheServedRowBackUnchanged)
{
    expectRoundTrip<TFrmEcrPrgSharp3300Srv>("tEcrPrgSharp3300Srv", {sim::Sharp3300Tables::systemParameters3300()});
}

TEST_F(Sharp3300SettingsForms, SystemParametersShowThreePagesAndANewSpeedKeepsTheWaitsPosition)
{
    QByteArray record = sim::Sharp3300Tables::systemParameters3300();
    // Two characters of the served record are overwritten in place. The replacement has the same
    // length, so every field behind it keeps its position.
    record.replace(86, 2, "04"); // 480 Kbps, 9.6 msec
    serve("tEcrPrgSharp3300Srv", {record});
    {
        auto form = open<TFrmEcrPrgSharp3300Srv>("tEcrPrgSharp3300Srv");
        QTabWidget* pages = form->fieldForm()->pages();
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->count(), 3);
        EXPECT_EQ(pages->tabText(0), QStringLiteral("901-912"));
        EXPECT_EQ(pages->tabText(1), QStringLiteral("913-919"));
        EXPECT_EQ(pages->currentIndex(), 0);
        // List texts are compared exactly, including the blank at the end of "Canadian Tax ".
        EXPECT_EQ(form->list(QStringLiteral("Tax System"))->currentText(), QStringLiteral("Canadian Tax "));
        EXPECT_EQ(form->list(QStringLiteral("Tax 3 Method"))->currentText(), QStringLiteral("Tax On Base (PST)"));
        EXPECT_EQ(form->list(QStringLiteral("Stamp Logo Msg Control"))->currentText(), QStringLiteral("3 Line Hdr & Ftr"));
        // Editors are looked up by table column, so this check does not depend on which page is
        // current.
        EXPECT_NE(form->fieldForm()->editor(form->dtsToUse()->column(QStringLiteral("Record Num TLog"))), nullptr);
        // The same combo is read before and after the speed change, which shows that the form
        // relabels it in place.
        ui::IndexCombo* wait = form->list(QStringLiteral("SRN Carrier Off Wait"));
        EXPECT_EQ(wait->currentText(), QStringLiteral("9.6 msec"));
        // Only the speed is changed here. The wait keeps its list position, but that position now
        // reads 4.8 instead of 9.6 msec, so the form must have swapped the texts by itself.
        form->list(QStringLiteral("SRN Trans Speed"))->setCurrentIndex(1);
        EXPECT_EQ(wait->currentText(), QStringLiteral("4.8 msec"));
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp3300Srv").CloseTable();
    // The position is the same but the stored digit is not: "04" was served, and "12" is sent. A
    // form that kept the old digit would send "14".
    EXPECT_EQ(sentRecords("tEcrPrgSharp3300Srv").mid(86, 2), "12"); // 1 Mbps, 4.8 msec
}

TEST_F(Sharp3300SettingsForms, ATaxSystemReadBelowItsBiasOpensAsAnExtraItemAndGoesBackAsItCame)
{
    QByteArray record = sim::Sharp3300Tables::systemParameters3300();
    // Reading takes a bias off the file's number: 03 becoming -2 means a bias of 5. No list entry
    // has a negative index, so the value can't be shown by an ordinary item.
    record.replace(0, 2, "03"); // index -2
    serve("tEcrPrgSharp3300Srv", {record});
    {
        auto form = open<TFrmEcrPrgSharp3300Srv>("tEcrPrgSharp3300Srv");
        ui::IndexCombo* tax = form->list(QStringLiteral("Tax System"));
        // The extra item holds the out-of-range value as the current choice. Without it, OK would
        // have no way to give the -2 back, and the send would differ from the record.
        EXPECT_TRUE(tax->hasExtraItem());
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp3300Srv").CloseTable();
    EXPECT_EQ(sentRecords("tEcrPrgSharp3300Srv"), record);
}

TEST_F(Sharp3300SettingsForms, PresetStoresTheServedRowBackUnchangedOnTwoPages)
{
    expectRoundTrip<TfrmEcrPrgSharp3300Preset>("tEcrPrgSharp3300Preset", {sim::Sharp3300Tables::preset3300()});
    // The round trip has already closed its form and table, so this opens a second form on the
    // rows it left.
    auto form = open<TfrmEcrPrgSharp3300Preset>("tEcrPrgSharp3300Preset");
    QTabWidget* pages = form->fieldForm()->pages();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Function Select/Other"));
    // editor() returns a general widget. The cast gives null if the column is edited by anything
    // but an index list, and the ASSERT then stops the test before it is used.
    auto* memory = qobject_cast<ui::IndexCombo*>(
        form->fieldForm()->editor(form->dtsToUse()->column(QStringLiteral("Hourly Rept Memory Type"))));
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->currentText(), QStringLiteral("15 Min"));
    form->btnCancelClick();
}

TEST_F(Sharp3300SettingsForms, SecretCodesListEveryJobAreaAndStoreThemInOneGo)
{
    // The codes count up with the row: row 1 holds 1001, row 10 holds 1010 and row 95 holds 1095.
    const std::vector<QByteArray> codes = sim::Sharp3300Tables::secretCodes(95);
    expectRoundTrip<TfrmEcrPrgSharp3300SecretCode>("tEcrPrgSharp3300SecretCode", codes);

    auto form = open<TfrmEcrPrgSharp3300SecretCode>("tEcrPrgSharp3300SecretCode");
    QListWidget* list = form->lbxSecretCodes();
    ASSERT_EQ(list->count(), 95);
    // A line is the job area right-justified to 35 characters, then the code in 7. "Z1 Department"
    // has 13 characters, so 22 blanks come before it.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Z1 Department").rightJustified(35) + QStringLiteral("   1001"));
    // This name fills all 35 columns and has no leading blank. GetJobArea() must give it back
    // whole, without running on into the code.
    EXPECT_EQ(list->item(81)->text().left(35), QStringLiteral("Initial D/L PGM Preset - Inline Ope"));
    EXPECT_EQ(TfrmEcrPrgSharp3300SecretCode::GetJobArea(list->item(81)->text()),
              QStringLiteral("Initial D/L PGM Preset - Inline Ope"));

    // "Z1 GLU" gets a new code; the line is picked by the keyboard, changed and put back.
    list->setCurrentRow(8);
    // Return picks the current line for editing, as a double click does in the tests below.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(form->edtJobArea()->text(), QStringLiteral("Z1 GLU"));
    form->edtSecretCode()->setText(QStringLiteral("4321"));
    form->btnUpdateListClick();
    EXPECT_TRUE(form->btnOKClick());
    // The form is destroyed before the table is read, so the checks see what OK stored and not
    // what the form holds.
    form.reset();
    db::Table& table = program("tEcrPrgSharp3300SecretCode").OpenTable();
    EXPECT_EQ(table.recordCount(), 95);
    // List rows count from 0 and keys from 1, so row 8 is key 9. Key 10 is checked as its
    // neighbour, which must keep 1010.
    ASSERT_TRUE(table.findKey({9}));
    EXPECT_EQ(table.value(QStringLiteral("Code")).toInt(), 4321);
    ASSERT_TRUE(table.findKey({10}));
    EXPECT_EQ(table.value(QStringLiteral("Code")).toInt(), 1010);
    program("tEcrPrgSharp3300SecretCode").CloseTable();
}

TEST_F(Sharp3300SettingsForms, ASecretCodeThatIsNoNumberStoresNothing)
{
    const std::vector<QByteArray> codes = sim::Sharp3300Tables::secretCodes(95);
    serve("tEcrPrgSharp3300SecretCode", codes);
    const QStringList before = rowsOf("tEcrPrgSharp3300SecretCode");
    {
        auto form = open<TfrmEcrPrgSharp3300SecretCode>("tEcrPrgSharp3300SecretCode");
        form->lbxSecretCodes()->setCurrentRow(0);
        form->lbxSecretCodesDblClick();
        form->edtSecretCode()->setText(QStringLiteral("5555"));
        form->btnUpdateListClick();
        form->lbxSecretCodes()->setCurrentRow(40);
        form->lbxSecretCodesDblClick();
        // "12a" goes into the list without complaint. The number is checked only at OK, so the
        // prompter is set up just before that.
        form->edtSecretCode()->setText(QStringLiteral("12a"));
        form->btnUpdateListClick();
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Error, ui::Button::Ok);
        EXPECT_FALSE(form->btnOKClick());
        // The message must name the job area of the bad line, row 40, so that the user can find it
        // among 95.
        EXPECT_TRUE(prompter.texts().join(QString()).contains(QStringLiteral("SYS Z1 PLU By Dept")));
        // A refused OK leaves the form open, so it is left by Cancel before the rows are compared.
        form->btnCancelClick();
    }
    program("tEcrPrgSharp3300SecretCode").CloseTable();
    EXPECT_EQ(rowsOf("tEcrPrgSharp3300SecretCode"), before);
}

TEST_F(Sharp3300SettingsForms, AnEmptySecretCodeTableListsTheJobAreasAndOkCreatesTheirRows)
{
    db::Table& table = program("tEcrPrgSharp3300SecretCode").OpenTable();
    // Deleting moves the remaining rows up, so the loop goes back to the first row each time and
    // ends when first() finds none.
    while (table.first())
        table.deleteRecord();
    program("tEcrPrgSharp3300SecretCode").CloseTable();
    {
        auto form = open<TfrmEcrPrgSharp3300SecretCode>("tEcrPrgSharp3300SecretCode");
        // With no rows to read, the 95 names must come from the form itself. Item 94 is the last,
        // with 7 leading blanks before its 28 characters, hence the trim.
        ASSERT_EQ(form->lbxSecretCodes()->count(), 95);
        EXPECT_EQ(form->lbxSecretCodes()->item(94)->text().trimmed(), QStringLiteral("Maint D/L Transaction Preset"));
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Information, QStringLiteral("You must double click on an item to edit it."),
                        ui::Button::Ok);
        // No line has been double-clicked, so the update has no target. It gives the hint and
        // changes nothing.
        form->btnUpdateListClick();
        EXPECT_TRUE(form->btnOKClick());
    }
    db::Table& rows = program("tEcrPrgSharp3300SecretCode").OpenTable();
    EXPECT_EQ(rows.recordCount(), 95);
    ASSERT_TRUE(rows.findKey({95}));
    EXPECT_EQ(rows.value(QStringLiteral("Job Area")).toString(), QStringLiteral("Maint D/L Transaction Preset"));
    // A job area that never got a code is stored as null, which keeps it apart from a code of 0.
    EXPECT_TRUE(rows.value(QStringLiteral("Code")).isNull());
    program("tEcrPrgSharp3300SecretCode").CloseTable();
}
