// The 410's and 420's status, system-parameter and preset forms, on records the simulated
// register served: OK stores the row it loaded back unchanged, and refuses what the register
// cannot be given.
#include "models/sharp410/table_forms.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "editing/grid_form.h"
#include "editing/program_form.h"
#include "platform/db/table.h"
#include "models/sharp410/sharp410_classes.h"
#include "models/sharp410/tecr_sharp410.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/table_rows.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Sim410 = sim::Sharp410Tables;

// Tests the status, system-parameter and preset forms on rows that came from the simulated
// register. A test serves one record, which passes through a work file into the program's table,
// opens the form on that table and presses OK. The stored rows must then be unchanged and, where
// the program can be sent, the send must give the served record again. Other tests change a value
// first and expect OK to refuse it with a message. A form has to be gone before its table is
// closed, and the table closed before a send or a change of model.
class Sharp410Forms : public ::testing::Test
{
protected:
    // The 410's classes are registered before a model is created from them. Tests start on the
    // first ROM and replace m_ecr when they need another.
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp410Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp4101A>();
    }
    // The model goes first, because its programs work on tables of the databases closed after it.
    // Both happen before m_root is destroyed with the fixture's members.
    void TearDown() override
    {
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    tEcrPrg& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }

    // The program's own code tells the simulated register which table to fill, so one helper
    // serves every class. The record becomes the only one in that table.
    void serve(const char* className, const QByteArray& record)
    {
        tEcrPrg& prg = program(className);
        m_register.setRecords(prg.GetPrgCode(), {record});
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(m_register.tableBlocks(prg.GetPrgCode())));
        const TransferResult result = prg.FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // The records of the next send, the data blocks' 10-character heads taken off; empty when
    // the send failed.
    QByteArray sentRecords(const char* className)
    {
        // The table is not closed here, so callers close it before they ask for a send.
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = program(className).FileFromTbl(path, true);
        if (!result.ok)
            return {};
        QByteArray records;
        const std::vector<QByteArray> sent = workfile::read(path);
        // Skips the header block, which holds no records.
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(10);
        return records;
    }

    // Reads the table by name from the program database rather than through the program, so it
    // shows what is stored and not what a form still holds.
    QStringList rowsOf(const char* className)
    {
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program(className).ProgramTableName());
    }

    // Opens the program's table and hands it to the form. The caller closes the table, after the
    // form is gone.
    template <class Form> std::unique_ptr<Form> open(const char* className)
    {
        tEcrPrg& prg = program(className);
        auto form = std::make_unique<Form>(nullptr, &prg, prg.OpenTable());
        form->show();
        return form;
    }

    // OK on the form changed nothing; a table that is sent sends the record served.
    template <class Form> void expectRoundTrip(const char* className, const QByteArray& record, const char* caption)
    {
        serve(className, record);
        // A switch only the PC keeps is blank until it is set, and a check box shows blank as
        // off: the PC's own switch holds its value here.
        db::Table& table = program(className).OpenTable();
        // Only some of the tables have this field, so its index is checked before it is used;
        // first() keeps an empty table from being edited.
        if (table.fieldIndex(QStringLiteral("Paper Near End Check")) >= 0 && table.first()) {
            table.edit();
            table.setValue(QStringLiteral("Paper Near End Check"), true);
            table.post();
        }
        program(className).CloseTable();
        // Taken after the switch is set, so that this change does not count as one made by the
        // form.
        const QStringList before = rowsOf(className);
        {
            auto form = open<Form>(className);
            EXPECT_EQ(form->windowTitle(), QString::fromLatin1(caption));
            EXPECT_TRUE(form->btnOKClick());
        }
        program(className).CloseTable();
        // Joined into one standard string so that a failure prints readable rows.
        EXPECT_EQ(rowsOf(className).join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
        // A program that is only received has nothing to send, so its check ends with the rows.
        if (program(className).GetPrgCapSet().contains(tEcrPrgCaps::EcrPrgSend)) {
            EXPECT_EQ(sentRecords(className), record);
        }
    }

    // Goes from field name to model column to the editor on the form. The result is null if the
    // field has no editor or its editor is not an index list.
    ui::IndexCombo* listOf(TFrmEcrPrgMntCtrl& form, const char* field)
    {
        return qobject_cast<ui::IndexCombo*>(form.fieldForm()->editor(form.dtsToUse()->column(QString::fromLatin1(field))));
    }

    // Declared first and so destroyed last, after the model and the simulated register.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    Sim410 m_register;
};

} // namespace

TEST_F(Sharp410Forms, StatusFormsShowTheReceivedRowAndStoreNothing)
{
    m_ecr = tEcr::CreateModel<tEcrSharp4202A>();
    // One of the totals is negative, so the sign has to survive the load as well.
    expectRoundTrip<TFrmEcrPrgSharp410CurrentGT>("tEcrPrgSharp420CurrentGT", Sim410::grandTotals410({12345, -525, 0, 7, 9}),
                                                 "Current GT");
    expectRoundTrip<TFrmEcrPrgSharp410CurrentZCount>("tEcrPrgSharp420CurrentZCount",
                                                     Sim410::zCounters410({41, 0, 3, 4, 5, 6, 7, 8}), "Current Z Counters");
    expectRoundTrip<TFrmEcrPrgSharp410FileAllocation>("tEcrPrgSharp420FileAllocation", Sim410::fileAllocation410(),
                                                      "File Allocation");
}

// Runs the round trip on both ROMs and then compares the forms: the first ROM's tare list is
// disabled and its weight unit has four choices, the second ROM's is enabled with two.
TEST_F(Sharp410Forms, SystemParametersOfBothRomsStoreTheServedRowBackUnchangedOnTwoPages)
{
    expectRoundTrip<TFrmEcrPrgSharp410SrvParameter>("tEcrPrgSharp410SRVParameter", Sim410::systemParameters410(false),
                                                    "SRV Parameters");
    {
        auto form = open<TFrmEcrPrgSharp410SrvParameter>("tEcrPrgSharp410SRVParameter");
        QTabWidget* pages = form->fieldForm()->pages();
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->count(), 2);
        EXPECT_EQ(pages->tabText(0), QStringLiteral("901-912"));
        EXPECT_EQ(pages->tabText(1), QStringLiteral("913-981"));
        EXPECT_FALSE(listOf(*form, "Tare Entry")->isEnabled()) << "the unit's bit on an RCC1A";
        EXPECT_EQ(listOf(*form, "Scale Weight Unit")->choiceCount(), 4);
        form->btnCancelClick();
    }
    // Closed while its program still exists; the next line replaces the model that owns it.
    program("tEcrPrgSharp410SRVParameter").CloseTable();

    m_ecr = tEcr::CreateModel<tEcrSharp4202A>();
    expectRoundTrip<TFrmEcrPrgSharp410SrvParameter2A>("tEcrPrgSharp420SRVParameter2A", Sim410::systemParameters410(true),
                                                      "SRV Parameters");
    auto form = open<TFrmEcrPrgSharp410SrvParameter2A>("tEcrPrgSharp420SRVParameter2A");
    EXPECT_TRUE(listOf(*form, "Tare Entry")->isEnabled());
    EXPECT_EQ(listOf(*form, "Scale Weight Unit")->choiceCount(), 2);
    // The round trip above sets this switch only where the table has it, and the second ROM's form
    // has no editor for it.
    EXPECT_EQ(form->fieldForm()->editor(form->dtsToUse()->column(QStringLiteral("Paper Near End Check"))), nullptr);
    form->btnCancelClick();
}

TEST_F(Sharp410Forms, ABaudRateReadBelowItsBiasOpensAsAnExtraItemAndGoesBackAsItCame)
{
    QByteArray record = Sim410::systemParameters410(false);
    // The field is read with 4 taken off the stored bits, so zero bits give 0 - 4 = -4, which no
    // regular list item stands for.
    record.replace(8, 2, "02"); // baud rate bits 0: the field reads -4
    serve("tEcrPrgSharp410SRVParameter", record);
    {
        auto form = open<TFrmEcrPrgSharp410SrvParameter>("tEcrPrgSharp410SRVParameter");
        // The extra item holds the value the list lacks. Without it OK would have to store one of
        // the listed rates, and the record would not go back as it came.
        EXPECT_TRUE(listOf(*form, "IR Baud Rate")->hasExtraItem());
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp410SRVParameter").CloseTable();
    EXPECT_EQ(sentRecords("tEcrPrgSharp410SRVParameter"), record);
}

TEST_F(Sharp410Forms, OkRefusesTaxMethodsTheRegisterCannotBeGiven)
{
    serve("tEcrPrgSharp410SRVParameter", Sim410::systemParameters410(false));
    const QStringList before = rowsOf("tEcrPrgSharp410SRVParameter");
    testsupport::ScriptedPrompter prompter;
    // The message names all three settings because they are judged together. The 1 for Tax 1 2
    // comes from the served record; only the other two are changed below. As served, the same
    // record passes OK in the round-trip test.
    prompter.expect(ui::MessageKind::Error,
                    QStringLiteral("The register has no tax method code for Tax 1 2 Method 1, Tax 3 Method 3 and Tax 4 "
                                   "Method 0"),
                    ui::Button::Ok);
    {
        auto form = open<TFrmEcrPrgSharp410SrvParameter>("tEcrPrgSharp410SRVParameter");
        // The list index is the method number, so 0 and 3 here are the numbers in the expected
        // message.
        listOf(*form, "Tax 4 Method")->setCurrentIndex(0); // "VAT"
        listOf(*form, "Tax 3 Method")->setCurrentIndex(3); // "Add On Tax"
        EXPECT_FALSE(form->btnOKClick());
        // A refused OK leaves the form open, so it is cancelled; the row comparison at the end
        // shows that neither change reached the table.
        form->btnCancelClick();
    }
    program("tEcrPrgSharp410SRVParameter").CloseTable();
    EXPECT_EQ(rowsOf("tEcrPrgSharp410SRVParameter"), before);
}

TEST_F(Sharp410Forms, PresetOptionsOfBothRomsStoreTheServedRowBackAndRefuseAPowerSavingTimeOutsideItsRange)
{
    expectRoundTrip<TFrmEcrPrgSharp410Preset>("tEcrPrgSharp410Preset", Sim410::preset410(false), "Preset Options");
    m_ecr = tEcr::CreateModel<tEcrSharp4102A>();
    expectRoundTrip<TFrmEcrPrgSharp410Preset2A>("tEcrPrgSharp410Preset2A", Sim410::preset410(true), "Preset Options");

    // Covers the edges: 1 to 254 is accepted, 255 and 998 are refused, and 999 is accepted as a
    // single value outside that range.
    const struct
    {
        int minutes;
        bool accepted;
    } cases[] = {{1, true}, {254, true}, {999, true}, {255, false}, {998, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        // A new script for each case; it has to be in place before OK can bring up the message.
        testsupport::ScriptedPrompter prompter;
        if (!c.accepted)
            prompter.expect(ui::MessageKind::Error, TFrmEcrPrgSharp410Preset::PowerSavingTimeMessage(), ui::Button::Ok);
        auto form = open<TFrmEcrPrgSharp410Preset2A>("tEcrPrgSharp410Preset2A");
        ui::TableModel& model = *form->dtsToUse();
        const QModelIndex time = model.index(model.currentRow(), model.column(QStringLiteral("Power Saving Time")));
        // Written straight into the model, past the editor, so that OK itself has to check the
        // value.
        model.setData(time, c.minutes);
        // Makes the editors reload from the model, so that OK does not work with the time they
        // showed before.
        form->fieldForm()->revert();
        EXPECT_EQ(form->btnOKClick(), c.accepted);
        if (!c.accepted)
            form->btnCancelClick();
        // Destroys the form before its table is closed on the next line. The row stays for the
        // next case, which sets a time of its own.
        form.reset();
        program("tEcrPrgSharp410Preset2A").CloseTable();
    }
}

TEST_F(Sharp410Forms, EveryListedProgramOfBothModelsAndRomsOpensItsFormAsAWindowOfTheScreen)
{
    // findMaintenanceForm below can only find forms that have been registered.
    registerMaintenanceForms();
    for (const TClass* rom : {&tEcrSharp4101A::StaticClass(), &tEcrSharp4102A::StaticClass(),
                              &tEcrSharp4201A::StaticClass(), &tEcrSharp4202A::StaticClass()}) {
        m_ecr = tEcr::CreateModel(*rom);
        // Programs are numbered from 1, so the loop includes PrgCount() itself.
        for (qint32 i = 1; i <= m_ecr->PrgCount(); ++i) {
            tEcrPrg& prg = *m_ecr->Prg(i);
            SCOPED_TRACE(rom->Name().toStdString() + " " + prg.ClassName().toStdString());
            const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetFormClass());
            ASSERT_NE(factory, nullptr) << prg.GetFormClass().toStdString();
            // Nothing is served in this test, so the forms have to open on tables without a
            // received record.
            db::Table& table = prg.OpenTable();
            {
                // Made without a parent widget, so Qt treats the form as a window of its own,
                // which isWindow() confirms.
                std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
                ASSERT_NE(form, nullptr);
                form->show();
                form->FormActivate();
                EXPECT_TRUE(form->isWindow());
                // The keyboard's overlay form has a caption of its own.
                const bool overlay = prg.ClassName().endsWith(QLatin1String("FreeKey"));
                EXPECT_EQ(form->windowTitle(), overlay ? QStringLiteral("Keyboard Overlay") : prg.PrgName());
                // Measured with the window frame, so the whole window has to fit a screen of 1024
                // by 768.
                EXPECT_LE(form->frameGeometry().width(), 1024);
                EXPECT_LE(form->frameGeometry().height(), 768);
                form->btnCancelClick();
            }
            // Closed for each program in turn, and so before the next ROM's model replaces this
            // one.
            prg.CloseTable();
        }
    }
}
