// The preset and system-parameter forms, on records the simulated register served.
#include "models/sharp750/settings_forms.h"

#include "core/model/work_file.h"
#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/sharp750/machine_750.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/support/qt_application.h"
#include "tests/support/table_rows.h"

#include <QCheckBox>
#include <QDir>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// These tests push a record from the simulated register through a 750 program into its table, open
// a settings form on that table and compare what the program would send afterwards with what came
// in. The fixture's steps depend on order: the record is served first, then the form is opened on
// the table, and the table is closed before the outgoing file is built. The receive and send steps
// meet only in the program's table, so a value the form alters shows up in the sent record. Other
// tests look at the controls themselves: pages, list texts, the extra item for an unlisted value,
// and the window size.
class Sharp750SettingsForms : public Machine750Test
{
protected:
    void SetUp() override
    {
        // Qt widgets need an application object, so this comes first; a failed assertion leaves
        // SetUp before the base fixture is prepared.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Machine750Test::SetUp();
    }

    // Makes `record` the only one in the register's table and receives it through the work file. A
    // failed ASSERT here ends this helper but not the calling test.
    void serve(const char* className, const QByteArray& record)
    {
        tEcrPrg& prg = *program(className);
        m_register.setRecords(prg.GetPrgCode(), {record});
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(m_register.tableBlocks(prg.GetPrgCode())));
        const TransferResult result = prg.FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // Sends the table to a work file and returns the text of its second block without the first
    // eight characters. With any other number of blocks the result is empty, so a comparison fails
    // instead of indexing past the end.
    QByteArray sentRecord(const char* className)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = program(className)->FileFromTbl(path, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        const std::vector<QByteArray> sent = workfile::read(path);
        return sent.size() == 2 ? sent[1].mid(8) : QByteArray();
    }

    QStringList rowsOf(const char* className)
    {
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program(className)->ProgramTableName());
    }

    // The returned pointer owns the form, while the table opened here stays open after the form is
    // gone; a caller that goes on to send calls CloseTable itself.
    template <class Form> std::unique_ptr<Form> open(const char* className)
    {
        tEcrPrg& prg = *program(className);
        auto form = std::make_unique<Form>(nullptr, &prg, prg.OpenTable());
        form->show();
        return form;
    }

    // OK on the form changed nothing, and the next send is the record served.
    template <class Form> void expectRoundTrip(const char* className, const QByteArray& record)
    {
        serve(className, record);
        const QStringList before = rowsOf(className);
        {
            // The inner block destroys the form before the table it works on is closed.
            auto form = open<Form>(className);
            EXPECT_TRUE(form->btnOKClick());
        }
        program(className)->CloseTable();
        EXPECT_EQ(rowsOf(className), before);
        // Equal rows show that OK stored nothing new; comparing the record as well catches a value
        // lost both in decoding and in the form.
        EXPECT_EQ(sentRecord(className), record);
    }

    sim::Sharp750Tables m_register;
};

TEST_F(Sharp750SettingsForms, PresetStoresTheServedRecordBackUnchanged)
{
    // Switches of every byte set both ways, "Print At Time In Out" (bit 6 at 10) among them, and
    // codes in every group; the bytes at 8 and 12 are always 00.
    expectRoundTrip<TfrmEcrPrgSharp750Preset>("tEcrPrgSharp750Preset",
                                              "15A53C8100" "5A" "00" "2A" "1234567890120042" "0815" "4321" "9999"
                                              "0001" "1200" "0030" "04" "04" "0930");
}

TEST_F(Sharp750SettingsForms, PresetShowsItsThreePagesAndASwitchAsItsListItem)
{
    QByteArray record(64, '0');
    // Two hex digits make one byte of switches: "20" at position 4 is bit 5 alone, and the other
    // switches stay clear.
    record.replace(4, 2, "20"); // "Auto Hourly Report" set
    serve("tEcrPrgSharp750Preset", record);
    auto form = open<TfrmEcrPrgSharp750Preset>("tEcrPrgSharp750Preset");
    QTabWidget* pages = form->fieldForm()->pages();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Funciton Prohibit/Print Select/Report Skip"));
    EXPECT_EQ(pages->currentIndex(), 0);
    auto* hourly = qobject_cast<ui::IndexCombo*>(
        form->fieldForm()->editor(form->dtsToUse()->column(QStringLiteral("Auto Hourly Report"))));
    ASSERT_NE(hourly, nullptr);
    // The set bit reads as "Disable", so the list names what the switch does to the report, not
    // the state of the bit.
    EXPECT_EQ(hourly->currentText(), QStringLiteral("Disable"));
    // This switch has no control on the form. It still has to survive OK, which the round trip
    // above checks with its bit set.
    EXPECT_EQ(form->fieldForm()->editor(form->dtsToUse()->column(QStringLiteral("Print At Time In Out"))), nullptr);
    form->btnCancelClick();
}

TEST_F(Sharp750SettingsForms, SystemParametersStoreTheServedRecordBackUnchanged)
{
    expectRoundTrip<TFrmEcrPrgSharp750Srv>("tEcrPrgSharp750Srv", sim::Sharp750Tables::clearedSystemParameters());
}

TEST_F(Sharp750SettingsForms, ARoundingValueOutsideTheListOpensAsAnExtraItemAndGoesBackAsItCame)
{
    QByteArray record = sim::Sharp750Tables::clearedSystemParameters();
    record[2] = '1'; // "Rounding System" 1: index -6
    serve("tEcrPrgSharp750Srv", record);
    {
        auto form = open<TFrmEcrPrgSharp750Srv>("tEcrPrgSharp750Srv");
        ui::IndexCombo* rounding = form->list(QStringLiteral("Rounding System"));
        ASSERT_NE(rounding, nullptr);
        EXPECT_TRUE(rounding->hasExtraItem());
        // The named choices occupy indexes 0 to choiceCount() - 1, so an index equal to the count
        // is the extra item placed after them.
        EXPECT_EQ(rounding->currentIndex(), rounding->choiceCount());
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp750Srv")->CloseTable();
    EXPECT_EQ(sentRecord("tEcrPrgSharp750Srv"), record);
}

TEST_F(Sharp750SettingsForms, ANewSpeedShowsTheWaitAtTheSamePosition)
{
    QByteArray record = sim::Sharp750Tables::clearedSystemParameters();
    record.replace(86, 2, "04"); // 480 Kbps, 9.6 msec
    serve("tEcrPrgSharp750Srv", record);
    auto form = open<TFrmEcrPrgSharp750Srv>("tEcrPrgSharp750Srv");
    ui::IndexCombo* wait = form->list(QStringLiteral("SRN Carrier Off Wait"));
    EXPECT_EQ(wait->currentText(), QStringLiteral("9.6 msec"));
    // Only the speed is changed. The wait keeps its position in the list and takes the text found
    // there for the new speed, so 9.6 msec becomes 4.8 msec.
    form->list(QStringLiteral("SRN Trans Speed"))->setCurrentIndex(1);
    EXPECT_EQ(wait->currentText(), QStringLiteral("4.8 msec"));
    EXPECT_TRUE(form->btnOKClick());
    program("tEcrPrgSharp750Srv")->CloseTable();
    // The code is written in hex: 18 goes out as "12" in the same two characters that held "04".
    EXPECT_EQ(sentRecord("tEcrPrgSharp750Srv").mid(86, 2), "12"); // 1 Mbps, 4.8 msec: code 18
}

TEST_F(Sharp750SettingsForms, SystemParametersLayTheirControlsOnThreePages)
{
    // No record is served here, so the form opens on the row a new table starts with, which the
    // check of the default wait below relies on.
    auto form = open<TFrmEcrPrgSharp750Srv>("tEcrPrgSharp750Srv");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Srv Parameters"));
    QTabWidget* pages = form->fieldForm()->pages();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("901-912"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("920-981"));
    // qobject_cast gives null for a missing editor as well as for one of another class, so this
    // one check covers both.
    EXPECT_NE(qobject_cast<QCheckBox*>(form->fieldForm()->editor(form->dtsToUse()->column(QStringLiteral("Fractional Quantity")))),
              nullptr);
    // Fifty controls on the first page scroll inside a form that fits a 1024x768 screen.
    EXPECT_LE(form->frameGeometry().height(), 768);
    EXPECT_LE(form->frameGeometry().width(), 1024);
    // A new table's wait: 12.8 msec at 480 Kbps.
    EXPECT_EQ(form->list(QStringLiteral("SRN Carrier Off Wait"))->currentText(), QStringLiteral("12.8 msec"));
    form->btnCancelClick();
}

} // namespace
