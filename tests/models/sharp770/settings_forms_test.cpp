// The 770 system-parameter and preset forms, on records the simulated register served: each
// stores the row it loaded back unchanged, and the next send is what the register sent.
#include "models/sharp770/settings_forms.h"

#include "core/storage/stream_registry.h"
#include "models/sharp3300/key_size_form.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp770_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/table_rows.h"
#include "tests/support/temp_data_root.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Works without a session: records of the simulated register go through work files into the
// tables, a form opens on the row, and the row goes out through a work file again.
class Sharp770SettingsForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs an application object before the first widget is created.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        // Has to precede CreateModel, since the model's tables and the lookups in program() depend
        // on registered classes.
        registerSharp770Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
    }
    void TearDown() override
    {
        // The model goes before the databases are closed, because its programs work on tables in
        // them.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    tEcrPrg& program(const char* className)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        // The key-size table takes this path, as a new 770 does not list it. The model owns the
        // program once it is added, and a later call finds it in the list.
        if (prg == nullptr && FindStreamableClass(className) != nullptr)
            // Registered, in no list: added as a stored machine would hold it.
            prg = m_ecr->AddPrg(std::unique_ptr<tEcrPrg>(
                static_cast<tEcrPrg*>(GetStreamableClass(className)->CreateBlank().release())));
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }

    // The way in: the record becomes the register's blocks, these are written to a work file in
    // stored form, and FileToTbl reads the file into the program's table.
    void serve(const char* className, const QByteArray& record)
    {
        tEcrPrg& prg = program(className);
        m_register.setRecords(prg.GetPrgCode(), {record});
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(m_register.tableBlocks(prg.GetPrgCode())));
        const TransferResult result = prg.FileToTbl(path);
        // A failure here leaves only this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    QByteArray sentRecords(const char* className)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = program(className).FileFromTbl(path, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        QByteArray records;
        const std::vector<QByteArray> sent = workfile::read(path);
        // Block 0 is the header and is skipped. Each later block has 10 characters ahead of its
        // records, which are cut off, so the result is record text alone and compares directly
        // with what was served.
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(10);
        return records;
    }

    QStringList rowsOf(const char* className)
    {
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program(className).ProgramTableName());
    }

    template <class Form> std::unique_ptr<Form> open(const char* className)
    {
        tEcrPrg& prg = program(className);
        // The form has no parent widget, so the caller's unique_ptr is its only owner. The table
        // opened for it stays open and is closed by the caller through the program.
        auto form = std::make_unique<Form>(nullptr, &prg, prg.OpenTable());
        form->show();
        return form;
    }

    template <class Form> void expectRoundTrip(const char* className, const QByteArray& record)
    {
        serve(className, record);
        // Taken before the form opens. Comparing rows as well as sent bytes also catches a changed
        // column that does not show in the record.
        const QStringList before = rowsOf(className);
        {
            // The inner scope destroys the form before its table is closed below.
            auto form = open<Form>(className);
            EXPECT_TRUE(form->btnOKClick());
        }
        program(className).CloseTable();
        EXPECT_EQ(rowsOf(className), before);
        EXPECT_EQ(sentRecords(className), record);
    }

    // Declared first and so destroyed last: the directory outlives the model and the register that
    // are declared after it.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    sim::Sharp770Tables m_register;
};

// Searches all levels below the form and returns the first box whose caption matches exactly. Null
// is a useful answer too: one test expects a caption to be missing.
QCheckBox* checkBox(QWidget& form, const QString& caption)
{
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
        if (box->text() == caption)
            return box;
    return nullptr;
}

} // namespace

TEST_F(Sharp770SettingsForms, SystemParametersStoreTheServedRowBackUnchanged)
{
    expectRoundTrip<TFrmEcrPrgSharp770Srv>("tEcrPrgSharp770Srv", sim::Sharp770Tables::systemParameters770());
}

TEST_F(Sharp770SettingsForms, SystemParametersShowThe770sFlagAndNoRecap)
{
    serve("tEcrPrgSharp770Srv", sim::Sharp770Tables::systemParameters770());
    auto form = open<TFrmEcrPrgSharp770Srv>("tEcrPrgSharp770Srv");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Srv Parameters"));
    QTabWidget* pages = form->fieldForm()->pages();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(2), QStringLiteral("920-981"));
    QCheckBox* reset = checkBox(*form, QStringLiteral("Serv/Trans reset with open GLU"));
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->isChecked());
    EXPECT_EQ(checkBox(*form, QStringLiteral("Item Print Disp Recap")), nullptr);
    // The comparison is exact, so the blank at the end of the list's text counts.
    EXPECT_EQ(form->list(QStringLiteral("Tax System"))->currentText(), QStringLiteral("Canadian Tax "));
    form->btnCancelClick();
}

TEST_F(Sharp770SettingsForms, AListLeftWithoutAChoiceKeepsTheRegistersValue)
{
    // "Tax System" held as 3: index -2, outside the list.
    QByteArray record = sim::Sharp770Tables::systemParameters770();
    // Changes the first two characters, one byte in hex, and keeps the record's length.
    record.replace(0, 2, "03");
    serve("tEcrPrgSharp770Srv", record);
    {
        auto form = open<TFrmEcrPrgSharp770Srv>("tEcrPrgSharp770Srv");
        // The list shows an extra item for a value it has no entry for. Pressing OK with that item
        // current must leave the stored 3 alone, as the sent record proves.
        EXPECT_TRUE(form->list(QStringLiteral("Tax System"))->hasExtraItem());
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp770Srv").CloseTable();
    EXPECT_EQ(sentRecords("tEcrPrgSharp770Srv"), record);
}

TEST_F(Sharp770SettingsForms, PresetStoresTheServedRowBackUnchangedOnTwoPages)
{
    expectRoundTrip<TfrmEcrPrgSharp770Preset>("tEcrPrgSharp770Preset", sim::Sharp770Tables::preset770());
    auto form = open<TfrmEcrPrgSharp770Preset>("tEcrPrgSharp770Preset");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Preset"));
    QTabWidget* pages = form->fieldForm()->pages();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Funciton Prohibit/Print Select/Report Skip"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Function Select/Other"));
    // The editor is found by the field's column. The cast gives null if that editor is not a combo
    // box, and the ASSERT below stops the test then.
    auto* tlog = qobject_cast<QComboBox*>(
        form->fieldForm()->editor(form->dtsToUse()->column(QStringLiteral("TLog Full"))));
    ASSERT_NE(tlog, nullptr);
    EXPECT_EQ(tlog->currentText(), QStringLiteral("Continue"));
    QCheckBox* openGlu = checkBox(*form, QStringLiteral("Open GLU Display"));
    ASSERT_NE(openGlu, nullptr);
    // The box shows the bit inverted: set on the register means not ticked here.
    EXPECT_FALSE(openGlu->isChecked()) << "bit 5 of the first byte is set";
    form->btnCancelClick();
}

TEST_F(Sharp770SettingsForms, KeySizeOnThe3300sFormStoresTheServedRowBackUnchanged)
{
    // The form class belongs to another model family, so this also shows that it works on the
    // 770's table, which program() has to add to the model first.
    expectRoundTrip<TfrmEcrPrgSharp3300KeySize>("tEcrPrgSharp770KeySizeTable",
                                                sim::Sharp770Tables::keySize770());
    auto form = open<TfrmEcrPrgSharp3300KeySize>("tEcrPrgSharp770KeySizeTable");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Key Size Table"));
    EXPECT_EQ(form->cbxKeySize()->currentText(), QStringLiteral("4 x 8"));
    form->btnCancelClick();
}
