// The 3300 PLU grid (new rows, Verify, Fill Blanks), its record form with the key colour of the
// owning model, and the 3300 and 3301 sale-list forms, driven offscreen.
#include "models/sharp3300/plu_forms.h"

#include "core/model/polls/all_polls.h"
#include "core/settings/databases.h"
#include "models/sharp3300/key_colors.h"
#include "models/sharp3300/sharp3300_classes.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/sharp3301/plu_sale_form.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "platform/db/table.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

// Holds one model with its PLU table open and emptied, and builds the maintenance forms on that
// same table object, so a test can read through m_table what a form did. The model can be
// exchanged in the middle of a test with use().
class PluForms3300 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made.
        testsupport::ensureApplication();
        // This one call has to serve both families: the 3300 model below is created without a
        // registration of its own.
        registerSharp3301Classes();
        // A fixed time lets a test compare date stamps exactly.
        m_clock.setNow(QDateTime(QDate(2024, 5, 2), QTime(14, 0)));
        use(tEcr::CreateModel<tEcrSharp33002A>(), "tEcrPrgSharp3300PLU");
    }
    void TearDown() override
    {
        // The runners are static and would outlive the test, so both are cleared here; otherwise
        // the next test would get this one's answers to the dialogs.
        TEcrPrgSharp410PLUFillerOpt::setRunner({});
        TfrmEcrPrgSharp750FillPLU::setRunner({});
        if (m_plu != nullptr)
            m_plu->CloseTable();
        // The table is closed first because its program belongs to the model, and the databases
        // are closed last, when no program is left to use them.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }
    // Replaces the model and opens its PLU table empty. The old table is closed while its program
    // still exists, because the assignment of m_ecr destroys it. Forms and table references taken
    // from the earlier model must not be used after this call.
    void use(std::unique_ptr<tEcr> ecr, const char* pluClass)
    {
        if (m_plu != nullptr)
            m_plu->CloseTable();
        m_ecr = std::move(ecr);
        m_plu = m_ecr->FindPrgByClass(pluClass);
        ASSERT_NE(m_plu, nullptr);
        m_table = &m_plu->OpenTable();
        // Each deletion is followed by a fresh first(), which fails once no row is left.
        while (m_table->first())
            m_table->deleteRecord();
    }

    // A PLU with the register's defaults, then the values given.
    void addPlu(qint64 number, const std::vector<std::pair<const char*, QVariant>>& values = {})
    {
        // The order lets a test override anything: defaults first, then the number with the name
        // and key texts derived from it, then the given values. PLU 7 gets the key texts "00007",
        // for example. An empty QVariant as a value blanks a field that the defaults had filled.
        m_table->append();
        sharp3300::PluNewRow(*m_table, true);
        m_table->setValue(s("PLU Num"), number);
        m_table->setValue(s("Price Name 1"), sharp::RegisterPluName(number));
        for (int i = 1; i <= 5; ++i)
            m_table->setValue(QStringLiteral("Key Text%1").arg(i), sharp::PaddedPluNumber(number));
        for (const auto& [field, value] : values)
            m_table->setValue(s(field), value);
        m_table->post();
    }

    std::unique_ptr<TFrmEcrPrgMnt> form(tEcrPrg* prg, db::Table& table, const QString& className)
    {
        // The form is made by the factory registered under its class name, so the name has to be a
        // registered one. No window is shown here, so the activation is called by hand.
        std::unique_ptr<TFrmEcrPrgMnt> made((*findMaintenanceForm(className))(nullptr, prg, table, nullptr));
        made->FormActivate();
        return made;
    }
    std::unique_ptr<TFrmEcrPrgMnt> form(const QString& className) { return form(m_plu, *m_table, className); }

    // Members are destroyed in reverse order, so the data root and the clock outlast the model.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    // Not owned: the program belongs to m_ecr and is set anew by use(), as is the table below.
    tEcrPrg* m_plu = nullptr;
    db::Table* m_table = nullptr;
};

} // namespace

TEST_F(PluForms3300, ANewRowGetsTheRegistersKeyDefaults)
{
    addPlu(1);
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
    auto* grid = static_cast<TfrmEcrPrgSharp3300PluGrd*>(made.get());
    EXPECT_EQ(grid->btnFillBlanks()->text(), s("&Fill Blanks"));
    // The new row is pending in the shared table, so its values can be read through m_table before
    // anything is posted.
    made->dtsToUse()->appendRow();
    EXPECT_EQ(m_table->value(s("Key Attrib")).toInt(), 14);
    EXPECT_TRUE(m_table->value(s("Zero Price 1")).toBool());
    // The number has not been entered yet and counts as 0, which gives "PLU00000" as the name and
    // "00000" for the key texts.
    EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s("PLU00000"));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(m_table->value(QStringLiteral("Key Text%1").arg(i)).toString(), s("00000"));
    EXPECT_TRUE(m_table->value(s("DtDeleted")).isNull());
    EXPECT_EQ(m_table->value(s("DtAdded")).toDateTime(), m_clock.now());
    // Drops the pending row, so that nothing half entered is left when the table is closed.
    made->dtsToUse()->cancel();
}

TEST_F(PluForms3300, VerifyTestsTheZeroPriceFlagsButNotTheKeyTexts)
{
    // PLU 1 has a blank key text and a blank fourth price name, PLU 2 a blank zero price flag.
    // Verify must pass over the first row and stop at the second.
    addPlu(1, {{"Key Text3", QVariant()}, {"Price Name 4", QVariant()}});
    addPlu(2, {{"Zero Price 2", QVariant()}});
    testsupport::ScriptedPrompter script;
    // The message has to be announced before the click; isDone at the end tells that it was really
    // shown.
    script.expect(ui::MessageKind::Information, s("Field Zero Price 2 is blank"), ui::Button::Ok);
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
    static_cast<TfrmEcrPrgSharp3300PluGrd*>(made.get())->btnVerifyClick();
    // Rows count from zero, so 1 is PLU 2, where the blank field was found.
    EXPECT_EQ(made->dtsToUse()->currentRow(), 1);
    EXPECT_TRUE(script.isDone());
}

TEST_F(PluForms3300, RegisterDefaultsRenewTheKeyTextsOfTheRowsTheyFill)
{
    // Two blank fields make this a row to fill. Its key text "HOT COFFEE" is not blank, yet it is
    // to be replaced by "00007" with the others.
    addPlu(7, {{"Scale", QVariant()}, {"Key Text1", s("HOT COFFEE")}, {"Zero Price 3", QVariant()}});
    addPlu(8, {{"Key Text1", s("ICED TEA")}});
    // Accepts the options dialog as it opens, which leaves the preset choice, the register's
    // defaults, in force.
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt&) { return true; });
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s("Fill Blanks has completed."), ui::Button::Ok);
    {
        // The block destroys the form before the test moves the table to other rows.
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
        static_cast<TfrmEcrPrgSharp3300PluGrd*>(made.get())->btnFillBlanksClick();
    }
    ASSERT_TRUE(m_table->findKey({7}));
    EXPECT_EQ(m_table->value(s("Scale")).toInt(), 0);
    EXPECT_FALSE(m_table->value(s("Zero Price 3")).toBool());
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(m_table->value(QStringLiteral("Key Text%1").arg(i)).toString(), s("00007"));
    ASSERT_TRUE(m_table->findKey({8}));
    EXPECT_EQ(m_table->value(s("Key Text1")).toString(), s("ICED TEA")) << "nothing blank: the row is kept";
}

TEST_F(PluForms3300, TheUsersDefaultsFormOffersTheZeroPriceFlags)
{
    addPlu(3, {{"Zero Price 4", QVariant()}, {"Key Attrib", QVariant()}});
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt& dialog) {
        // Button 1 chooses the user's own defaults, which brings up the second dialog; its runner
        // is set below.
        dialog.rgOpts()->button(1)->setChecked(true);
        return true;
    });
    TfrmEcrPrgSharp750FillPLU::setRunner([](TfrmEcrPrgSharp750FillPLU& defaults) {
        EXPECT_EQ(defaults.windowTitle(), s("User Defined Defaults"));
        // The 3300's version of the dialog has no chkEnable1, so the lookup gives null.
        EXPECT_EQ(defaults.control(s("chkEnable1")), nullptr);
        EXPECT_EQ(defaults.edit(s("edtName2"))->text(), s(" "));
        EXPECT_EQ(defaults.edit(s("edtName4"))->text(), s(""));
        for (int i = 1; i <= 5; ++i)
            EXPECT_FALSE(defaults.check(QStringLiteral("chkZeroPrice%1").arg(i))->isChecked());
        // The flags start unchecked, so the true value found later in Zero Price 4 can come only
        // from this tick.
        defaults.check(s("chkZeroPrice4"))->setChecked(true);
        return true;
    });
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s("Fill Blanks has completed."), ui::Button::Ok);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
        static_cast<TfrmEcrPrgSharp3300PluGrd*>(made.get())->btnFillBlanksClick();
    }
    ASSERT_TRUE(m_table->findKey({3}));
    EXPECT_TRUE(m_table->value(s("Zero Price 4")).toBool());
    // The runner left the key attribute alone, so the blank was filled with the dialog's own
    // starting value, 14.
    EXPECT_EQ(m_table->value(s("Key Attrib")).toInt(), 14);
}

TEST_F(PluForms3300, TheRecordFormShowsTheKeyColourOfTheOwningModel)
{
    // Both models get the same stored key attribute, 3. The caption and the colour must differ,
    // because the palette comes from the model that owns the program.
    const struct
    {
        const char* model;
        const char* caption;
        const char* colour;
    } cases[] = {{"3300", "Light Blue", "#01B9C2"}, {"3301", "Cyan", "#1C59FD"}};
    for (const auto& c : cases) {
        // The first pass works on the 3300 from SetUp. The second exchanges it, which is possible
        // here because the form of the first pass was destroyed at the end of its loop body.
        if (QByteArray(c.model) == "3301")
            use(tEcr::CreateModel<tEcrSharp3301_1E>(), "tEcrPrgSharp3301PLU");
        addPlu(9, {{"Key Attrib", 3}, {"Key Text2", s("LATTE")}});
        // The detail form edits the current row, so the table is placed on PLU 9 before the form
        // is made.
        m_table->first();
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetDetailForm());
        auto* detail = static_cast<TFrmEcrPrgSharp3300Plu*>(made.get());
        auto* colours = detail->findChild<QComboBox*>(s("cbKeyColor"));
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(colours->currentText(), s(c.caption)) << c.model;
        ASSERT_NE(detail->ColorPanel(), nullptr);
        EXPECT_EQ(detail->ColorPanel()->color(), QColor(s(c.colour))) << c.model;
        colours->setCurrentIndex(colours->findText(s("White")));
        ASSERT_TRUE(made->btnOKClick());
        m_table->first();
        // Choosing White turns the stored 3 into 15 on both models, and the key text that was not
        // touched comes through OK unchanged.
        EXPECT_EQ(m_table->value(s("Key Attrib")).toInt(), 15) << c.model;
        EXPECT_EQ(m_table->value(s("Key Text2")).toString(), s("LATTE"));
    }
}

TEST_F(PluForms3300, AddingToASaleListLeavesThePluAsItWas)
{
    // Earlier than the fake clock's 2 May 2024, so a stamp renewed by the sale form would show.
    const QDateTime before(QDate(2024, 1, 1), QTime(0, 0));
    addPlu(5, {{"Price 1", 1.5}, {"DtModified", before}});
    tEcrPrg* sale = m_ecr->FindPrgByClass("tEcrPrgSharp3300PLUSale");
    db::Table& lists = sale->OpenTable();
    lists.append();
    lists.setValue(s("List Num"), 1);
    lists.post();
    // The sale form reaches the PLUs through its own pluModel. From here m_table must not be used
    // until the table is opened again below.
    m_plu->CloseTable();
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(sale, lists, sale->GetDetailForm());
        auto* list = static_cast<TfrmEcrPrgSharp3300PLUSale*>(made.get());
        ASSERT_NE(list->pluModel(), nullptr);
        // Differs from the PLU's own price of 1.5; the sale price goes into the list item.
        list->edtSalePrice()->setText(s("0.99"));
        list->btnAddClick();
        // A window switch keeps what is not stored yet.
        made->FormActivate();
        // Added items wait in the form until OK writes them; a second activation must neither lose
        // nor double the one here.
        ASSERT_EQ(list->items().size(), 1u);
        ASSERT_TRUE(made->btnOKClick());
    }
    m_table = &m_plu->OpenTable();
    ASSERT_TRUE(m_table->findKey({5}));
    EXPECT_EQ(m_table->value(s("DtModified")).toDateTime(), before);
    ASSERT_TRUE(lists.first());
    // The list's items are stored as one byte array in the row, so they are unpacked again to
    // count them.
    EXPECT_EQ(sharp::SaleListItems(lists.value(s("List Items")).toByteArray()).size(), 1u);
    // TearDown closes just the PLU table, so the sale table is closed here.
    sale->CloseTable();
}

TEST_F(PluForms3300, The3301SaleFormListsThePluTableOfItsRom)
{
    // This ROM keeps its PLUs under a class name of its own, so the sale form has to find the
    // table through its model and not by a fixed name.
    use(tEcr::CreateModel<tEcrSharp3301_2E>(), "tEcrPrgSharp3301PLU2E");
    addPlu(42, {{"Price Name 1", s("NACHOS")}});
    tEcrPrg* sale = m_ecr->FindPrgByClass("tEcrPrgSharp3301PLUSale");
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->GetDetailForm(), s("TfrmEcrPrgSharp3301PLUSale"));
    db::Table& lists = sale->OpenTable();
    lists.append();
    lists.setValue(s("List Num"), 1);
    lists.post();
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(sale, lists, sale->GetDetailForm());
        auto* list = static_cast<TfrmEcrPrgSharp3301PLUSale*>(made.get());
        ASSERT_NE(list->pluModel(), nullptr);
        // The table's name ends with the program's class name; the comparison ignores case.
        EXPECT_TRUE(list->pluModel()->table().name().endsWith(s("tEcrPrgSharp3301PLU2E"), Qt::CaseInsensitive))
            << list->pluModel()->table().name().toStdString();
        // The one row is PLU 42 added above, which shows that the form reads the filled table.
        EXPECT_EQ(list->pluModel()->rowCount(), 1);
        made->btnCancelClick();
    }
    sale->CloseTable();
}
