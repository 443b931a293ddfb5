// The 3301's system parameters (the 3300's table with its delta), preset and secret codes, and
// their forms.
#include "models/sharp3301/setting_tables.h"
#include "models/sharp3301/settings_forms.h"
#include "models/sharp3301/srv_table.h"

#include "core/model/polls/all_polls.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/sim/sharp3300_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/table_rows.h"
#include "tests/support/temp_data_root.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace settingrecord;

namespace {

// Checks the 3301's settings programs without a link session: records from simulated tables are
// turned into blocks, imported into the program database, read as fields and encoded again or
// stored back through a form. SetUp builds an RBE2E model, and the tests reach its programs by
// class name through program(). serve() fills a table by way of a work file, and rowsOf() takes a
// snapshot of it, so a form's effect can be judged by comparing the rows before and after. A table
// opened by a test is closed again before the model goes.
class Sharp3301Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The forms are widgets and need the application object first. A failed ASSERT here makes
        // GoogleTest skip the test body.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3301Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp3301_2E>();
    }
    void TearDown() override
    {
        // The model is released before the databases are closed, and both happen here because the
        // members, the data directory among them, are destroyed only after TearDown.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }
    tEcrPrgSharp750* program(const char* className) const
    {
        auto* prg = objectCast<tEcrPrgSharp750>(m_ecr->FindPrgByClass(className));
        // A class that is missing or of another type is reported by name here and comes back as
        // null.
        EXPECT_NE(prg, nullptr) << className;
        return prg;
    }
    void serve(const char* className, const std::vector<QByteArray>& records)
    {
        tEcrPrg& prg = *program(className);
        m_register.setRecords(prg.GetPrgCode(), records);
        // The records take the form of a received transfer, so the import under test is the
        // program's own FileToTbl.
        std::vector<QByteArray> blocks = storedBlocks(m_register.tableBlocks(prg.GetPrgCode()));
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, blocks);
        const TransferResult result = prg.FileToTbl(path);
        // This ASSERT returns from serve() alone; the calling test carries on with its next line.
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    QStringList rowsOf(const char* className)
    {
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program(className)->ProgramTableName());
    }

    // Declared first and so destroyed last, after the model and the other members.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    sim::Sharp3300Tables m_register;
};

} // namespace

TEST_F(Sharp3301Settings, SrvIsTheDeltaOnThe3300sTable)
{
    tEcrPrgSharp750* prg = program("tEbjRvxFuvyo1381Nkm");
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->GetPrgCode(), 193);
    EXPECT_EQ(prg->GetPrgRecSize(), 124);
    EXPECT_EQ(prg->GetFormClass(), QStringLiteral("TFrmEcrPrgSharp3301Srv"));
    // The program can be received but not sent. Its encoding is still tested below, by calling the
    // send helper directly.
    EXPECT_FALSE(prg->GetPrgCapSet().contains(tEcrPrgCaps::EcrPrgSend));
    EXPECT_TRUE(prg->GetPrgCapSet().contains(tEcrPrgCaps::EcrPrgReceive));
    const db::TableDef& def = prg->RecordFields().tableDef();
    // The 156 options are fields 0 to 155, the last five of them (151 to 155) being the 3301's
    // additions; one more field has no form entry.
    ASSERT_EQ(def.fields.size(), 156u + 1u);
    EXPECT_EQ(def.fields[150].name, QStringLiteral("Function Menu Returns"));
    EXPECT_EQ(def.fields[151].name, QStringLiteral("Past Voids"));
    EXPECT_EQ(def.fields[155].name, QStringLiteral("Daily TTL Method"));
    EXPECT_EQ(prg->RecordFields().find(QStringLiteral("SRN Trans Speed")), nullptr);
    EXPECT_EQ(tEcrPrgSharp3301Srv::FormEntries().size(), 156u);

    // A new table: the five options false, false, true, true and 0.
    db::Table& fresh = prg->OpenTable();
    fresh.first();
    EXPECT_FALSE(fresh.value(QStringLiteral("Past Voids")).toBool());
    EXPECT_TRUE(fresh.value(QStringLiteral("Send AT")).toBool());
    EXPECT_TRUE(fresh.value(QStringLiteral("Clear Reset Mem")).toBool());
    EXPECT_EQ(fresh.value(QStringLiteral("Daily TTL Method")).toInt(), 0);
    prg->CloseTable();

    const QByteArray input = sim::Sharp3300Tables::systemParameters3301();
    db::Table& table = receive(*prg, input);
    // Past Voids, Send AT, Clear Reset Mem and Daily TTL Method arrive with values opposite to the
    // new table's defaults, so a field the import skipped would fail here.
    EXPECT_TRUE(table.value(QStringLiteral("Past Voids")).toBool());
    EXPECT_TRUE(table.value(QStringLiteral("Percent Entry")).toBool());
    EXPECT_EQ(table.value(QStringLiteral("Tax System")).toInt(), 1);
    EXPECT_FALSE(table.value(QStringLiteral("Send AT")).toBool());
    EXPECT_FALSE(table.value(QStringLiteral("Clear Reset Mem")).toBool());
    EXPECT_EQ(table.value(QStringLiteral("Daily TTL Method")).toInt(), 1);
    EXPECT_TRUE(table.value(QStringLiteral("Various Indiv Reset")).toBool());
    EXPECT_EQ(send(*prg, table), input);
    EXPECT_EQ(send(*prg, table, true), input);
    // A line code the register should not hold is not read, and the byte goes back as 0.
    QByteArray withLine = input;
    // Two hex digits are overwritten in place, so the length stays the same and one byte becomes
    // 10. The result has to equal the unchanged input, where that byte is 00.
    withLine.replace(86, 2, "10");
    EXPECT_EQ(send(*prg, receive(*prg, withLine)), input);
    prg->CloseTable();
}

TEST_F(Sharp3301Settings, PresetIsThe3300sUnderItsOwnName)
{
    tEcrPrgSharp750* prg = program("tEcrPrgSharp3301Preset");
    ASSERT_NE(prg, nullptr);
    EXPECT_EQ(prg->ProgramTableName().contains(QStringLiteral("tEcrPrgSharp3301Preset")), true);
    // The 3301 has its own table for the preset but opens the 3300's form on it.
    EXPECT_EQ(prg->GetFormClass(), QStringLiteral("TfrmEcrPrgSharp3300Preset"));
    const QByteArray input = sim::Sharp3300Tables::preset3300();
    EXPECT_EQ(send(*prg, receive(*prg, input)), input);
    prg->CloseTable();
}

TEST_F(Sharp3301Settings, SecretCodesName102JobAreas)
{
    auto* prg = objectCast<tEcrPrgSharp3301SecretCode>(program("tEcrPrgSharp3301SecretCode"));
    ASSERT_NE(prg, nullptr);
    serve("tEcrPrgSharp3301SecretCode", sim::Sharp3300Tables::secretCodes(102));
    db::Table& table = prg->OpenTable();
    EXPECT_EQ(table.recordCount(), 102);
    // Job areas are keyed from 1, so 102 is the last one and 103, tried below, is the first number
    // out of range.
    ASSERT_TRUE(table.findKey({102}));
    EXPECT_EQ(table.value(QStringLiteral("Job Area")).toString(), QStringLiteral("CAT#2 Execute Dial In"));
    prg->CloseTable();
    EXPECT_THROW(prg->GetJobAreaItem(103), EValueOutOfRange);
}

TEST_F(Sharp3301Settings, FormsStoreTheirRowsBackUnchanged)
{
    serve("tEbjRvxFuvyo1381Nkm", {sim::Sharp3300Tables::systemParameters3301()});
    serve("tEcrPrgSharp3301SecretCode", sim::Sharp3300Tables::secretCodes(102));
    for (const char* className : {"tEbjRvxFuvyo1381Nkm", "tEcrPrgSharp3301SecretCode"}) {
        // Taken before the form opens the table, as the reference for the comparison at the end of
        // the loop.
        const QStringList before = rowsOf(className);
        tEcrPrg& prg = *program(className);
        std::unique_ptr<TFrmEcrPrgMnt> form;
        if (QByteArray(className).endsWith("Srv")) {
            auto srv = std::make_unique<TFrmEcrPrgSharp3301Srv>(nullptr, &prg, prg.OpenTable());
            srv->show();
            EXPECT_EQ(srv->list(QStringLiteral("SRN Trans Speed")), nullptr);
            // The served record holds 1 for this option, and the form has to show it as the
            // matching text.
            EXPECT_EQ(srv->list(QStringLiteral("Daily TTL Method"))->currentText(), QStringLiteral("Individually reset only"));
            auto* sendAt = qobject_cast<QCheckBox*>(srv->fieldForm()->editor(srv->dtsToUse()->column(QStringLiteral("Send AT"))));
            ASSERT_NE(sendAt, nullptr);
            // Qt reads a single ampersand in a check box text as a shortcut mark, so the doubled
            // one is shown as one.
            EXPECT_EQ(sendAt->text(), QStringLiteral("Send AT && U16 Cmd"));
            form = std::move(srv);
        } else {
            auto codes = std::make_unique<TfrmEcrPrgSharp3301SecretCode>(nullptr, &prg, prg.OpenTable());
            codes->show();
            EXPECT_EQ(codes->lbxSecretCodes()->count(), 102);
            form = std::move(codes);
        }
        EXPECT_TRUE(form->btnOKClick());
        // The form was built on the open table, so it is destroyed before the table is closed.
        form.reset();
        prg.CloseTable();
        EXPECT_EQ(rowsOf(className), before) << className;
    }
}

TEST_F(Sharp3301Settings, AnEmptySecretCodeTableListsTheFormsOwnJobAreas)
{
    tEcrPrg& prg = *program("tEcrPrgSharp3301SecretCode");
    db::Table& table = emptied(prg);
    TfrmEcrPrgSharp3301SecretCode form(nullptr, &prg, table);
    form.show();
    // The table has no rows at this point, so the 102 entries can only come from the form itself.
    ASSERT_EQ(form.lbxSecretCodes()->count(), 102);
    // List positions count from 0 and table keys from 1: item 36 is the job area stored under key
    // 37, which is looked up after OK. The text is trimmed because only the name matters here.
    EXPECT_EQ(form.lbxSecretCodes()->item(36)->text().trimmed(), QStringLiteral("PGM2 Data Send"));
    EXPECT_EQ(form.lbxSecretCodes()->item(101)->text().trimmed(), QStringLiteral("CAT#2 Execute Dial In"));
    EXPECT_TRUE(form.btnOKClick());
    // OK has to write a row for each listed job area, although none was there to update.
    EXPECT_EQ(table.recordCount(), 102);
    ASSERT_TRUE(table.findKey({37}));
    EXPECT_EQ(table.value(QStringLiteral("Job Area")).toString(), QStringLiteral("PGM2 Data Send"));
    prg.CloseTable();
}
