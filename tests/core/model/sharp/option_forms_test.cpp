/*
 * Drives the report option forms by clicking their controls and checks what reaches the report's
 * numbered integer options. A form reads the options when it is created and writes them back on
 * accept, so the tests set options first, create the form, click, and then look at the options or
 * at a second form made from them. The register form also takes its register numbers from an
 * in-line preset program in the model, which therefore has to be added before the form is created.
 * The preset's content comes from a static list shared by the tests.
 */
#include "core/model/sharp/option_forms.h"

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/settings/databases.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "tests/core/model/sharp/test_sharp_model.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_data_root.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The class name the model below gives its in-line preset program.
constexpr const char* kInlinePresetClass = "tEcrPrgSharpTestInlinePreset";

// A model that names its in-line preset program, as every model with one does.
class InlineModel : public tEcrSharp
{
public:
    QByteArray GetProgramClass(SharpProgram role) const override
    {
        // Roles other than the in-line preset keep the answer of the base model.
        return role == SharpProgram::InlinePreset ? QByteArray(kInlinePresetClass) : tEcrSharp::GetProgramClass(role);
    }
};

// The in-line preset program the consolidation forms read the register numbers from. Its class
// is made here under the name the model gives it, so the forms find it as they find the real one.
class InlinePresetProgram : public tEcrPrgSharp
{
public:
    // Static because the class factory makes the program without arguments. InitNewTable copies
    // the list into the table, so a test that needs other numbers must assign it before the table
    // is made.
    static QStringList s_registers; // "Register 1" .. "Register 16" of the first row

    static const TClass& StaticClass()
    {
        // A local static is built once, on the first call, so later calls return the same class
        // object and its address can serve as identity.
        static const TClass cls(
            kInlinePresetClass, &tEcrPrgSharp::StaticClass(),
            []() -> std::unique_ptr<TObject> { return std::make_unique<InlinePresetProgram>(); });
        return cls;
    }
    const TClass& ClassType() const override { return StaticClass(); }

    const db::TableDef& tableDef() const override
    {
        // Built once and shared, as the caller gets a reference that has to stay valid. The key is
        // a counter, and the 16 register fields take six characters, the width of the numbers in
        // presetWithGaps.
        static const db::TableDef def = [] {
            db::TableDef d;
            d.fields.push_back({QStringLiteral("Line"), db::FieldKind::AutoInc});
            for (int n = 1; n <= 16; ++n)
                d.fields.push_back({QStringLiteral("Register %1").arg(n), db::FieldKind::Alpha, 6});
            d.indexes.push_back({QString(), {QStringLiteral("Line")}, true, true});
            return d;
        }();
        return def;
    }

    // Writes one row. The loop follows the length of s_registers, which must not exceed 16, as
    // there is no field for a 17th number.
    void InitNewTable(db::Table& table) override
    {
        table.append();
        for (int n = 1; n <= s_registers.size(); ++n)
            table.setValue(QStringLiteral("Register %1").arg(n), s_registers.at(n - 1));
        table.post();
    }
};

QStringList InlinePresetProgram::s_registers;

// Register numbers of an in-line system whose places 2 and 16 are empty.
QStringList presetWithGaps()
{
    QStringList registers;
    // Place n gets 100 + n padded to six digits, so place 1 is 000101 and place 15 is 000115. Six
    // zeros mark a place without a register.
    for (int n = 1; n <= 16; ++n)
        registers << (n == 2 || n == 16 ? QStringLiteral("000000")
                                        : QStringLiteral("%1").arg(100 + n, 6, 10, QLatin1Char('0')));
    return registers;
}

class SharpOptionFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        registerSharpTestClasses();
        // Set again for each test, because a test may have replaced the shared list with one of
        // its own.
        InlinePresetProgram::s_registers = presetWithGaps();
        // The model takes ownership of the report; m_report is a plain pointer that is valid as
        // long as m_ecr lives.
        m_report = m_ecr.AddRpt(std::make_unique<tEcrRptSharpTestSales>());
    }
    void TearDown() override { settings::CloseProgDatabase(); }

    // Kept out of SetUp so that a test can also run a model without a preset. Call it before
    // creating the form.
    void addPreset() { m_ecr.AddPrg(std::make_unique<InlinePresetProgram>()); }

    // Declared first and so destroyed last, after the model that may still use the data folder.
    testsupport::TempDataRoot m_root;
    InlineModel m_ecr;
    tEcrRpt* m_report = nullptr;
};

TEST_F(SharpOptionFormTest, StartsOnTheFirstItemOfEachGroup)
{
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp>(*m_report);
    EXPECT_EQ(form->rgMode()->title(), QStringLiteral("Mode"));
    EXPECT_EQ(form->rgArea()->item(0)->text(), QStringLiteral("Daily ( X1/Z1 area)"));
    EXPECT_EQ(form->rgPrntAtEcr()->item(0)->text(), QStringLiteral("Do NOT print a report at the register"));
    EXPECT_EQ(form->RgZeroSkip()->item(1)->text(), QStringLiteral("All Items"));
    EXPECT_EQ(form->rgMode()->itemIndex(), 0);
    EXPECT_EQ(form->rgArea()->itemIndex(), 0);
    EXPECT_EQ(form->rgPrntAtEcr()->itemIndex(), 1) << "option 2 is 0: receipt and journal";
    EXPECT_EQ(form->RgZeroSkip()->itemIndex(), 0);
}

TEST_F(SharpOptionFormTest, AcceptStoresEveryGroupInItsOption)
{
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp>(*m_report);
    form->rgMode()->item(1)->click();
    form->rgArea()->item(1)->click();
    form->RgZeroSkip()->item(1)->click();
    form->btnAccept()->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(m_report->GetIntOpt(5), 1);
    EXPECT_EQ(m_report->GetIntOpt(1), 1);
    EXPECT_EQ(m_report->GetIntOpt(6), 1);
    // The print group was not touched: it started on item 1, which stands for the value 0, and
    // accept wrote that 0 back.
    EXPECT_EQ(m_report->GetIntOpt(2), 0);

    // A second form shows that the stored values are read back into the groups, not just written.
    auto again = TfmEcrRptOpt::create<TfmEcrRptOptSharp>(*m_report);
    EXPECT_EQ(again->rgMode()->itemIndex(), 1);
    EXPECT_EQ(again->rgArea()->itemIndex(), 1);
    EXPECT_EQ(again->RgZeroSkip()->itemIndex(), 1);
}

TEST_F(SharpOptionFormTest, CancelLeavesTheOptionsAsTheyWere)
{
    // Starts from 2 so that the click on item 0, which would store 3, could not go unnoticed after
    // the cancel.
    m_report->SetIntOpt(2, 2);
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp>(*m_report);
    form->rgMode()->item(1)->click();
    form->rgPrntAtEcr()->item(0)->click();
    form->btnCancel()->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(m_report->GetIntOpt(5), 0);
    EXPECT_EQ(m_report->GetIntOpt(2), 2);
}

// The print group's items and the register's option 2 run in different orders.
struct PrintRow
{
    const char* name;
    int item;
    // The value option 2 holds for this item, for example 3 for item 0.
    qint32 value;
};

class SharpPrintOption : public SharpOptionFormTest, public ::testing::WithParamInterface<PrintRow>
{
};

TEST_P(SharpPrintOption, MapsBothWays)
{
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp>(*m_report);
    form->rgPrntAtEcr()->item(GetParam().item)->click();
    form->btnAccept()->click();
    EXPECT_EQ(m_report->GetIntOpt(2), GetParam().value);

    // Sets the option afresh, so the way back is tested from a value given here and not from what
    // accept left behind.
    m_report->SetIntOpt(2, 0);
    m_report->SetIntOpt(2, GetParam().value);
    auto again = TfmEcrRptOpt::create<TfmEcrRptOptSharp>(*m_report);
    EXPECT_EQ(again->rgPrntAtEcr()->itemIndex(), GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(Sharp, SharpPrintOption,
                         ::testing::Values(PrintRow{"NoPrinting", 0, 3}, PrintRow{"ReceiptAndJournal", 1, 0},
                                           PrintRow{"Journal", 2, 2}, PrintRow{"Receipt", 3, 1}),
                         [](const ::testing::TestParamInfo<PrintRow>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SharpOptionFormTest, AnUnknownPrintValueChangesNothing)
{
    // 7 belongs to no item. The group then stays on its first item, not on item 1, which the value
    // 0 would select.
    m_report->SetIntOpt(2, 7);
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp>(*m_report);
    EXPECT_EQ(form->rgPrntAtEcr()->itemIndex(), 0);
}

// --- Register choice of the consolidating models --------------------------------------------

TEST_F(SharpOptionFormTest, RegisterBoxesShowThePresetAndEmptyPlacesCannotBeChosen)
{
    addPreset();
    // Register n has bit n + 1, because bit 0 means stand-alone and bit 1 means all registers.
    // Register 2 is asked for here although its place in the preset is empty.
    m_report->SetIntOpt(7, (1 << 3) | (1 << 4)); // registers 2 and 3
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharpInline>(*m_report);
    EXPECT_EQ(form->cbRegister(1)->text(), QStringLiteral("000101"));
    EXPECT_TRUE(form->cbRegister(1)->isEnabled());
    EXPECT_EQ(form->cbRegister(2)->text(), QStringLiteral("000000"));
    EXPECT_FALSE(form->cbRegister(2)->isEnabled());
    EXPECT_FALSE(form->cbRegister(2)->isChecked()) << "a place without a register is never chosen";
    EXPECT_TRUE(form->cbRegister(3)->isChecked());
    EXPECT_FALSE(form->cbStandAlone()->isChecked());
    EXPECT_TRUE(form->InlineRegisters());
}

TEST_F(SharpOptionFormTest, CheckedRegistersAreStoredAsTheirBits)
{
    addPreset();
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharpInline>(*m_report);
    EXPECT_TRUE(form->cbStandAlone()->isChecked()) << "option 7 of 0 counts as stand-alone";
    form->cbRegister(3)->click();
    form->cbRegister(12)->click();
    EXPECT_FALSE(form->cbStandAlone()->isChecked()) << "choosing a register clears stand-alone";
    form->btnAccept()->click();
    // Register 3 is bit 4, worth 16, and register 12 is bit 13, worth 8192; together they make
    // 8208.
    EXPECT_EQ(m_report->GetIntOpt(7), 8208);
}

TEST_F(SharpOptionFormTest, NothingCheckedIsStoredAsStandAlone)
{
    addPreset();
    // 2 is bit 1 alone, the choice of all registers.
    m_report->SetIntOpt(7, 2);
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharpInline>(*m_report);
    EXPECT_TRUE(form->cbAll()->isChecked());
    form->cbAll()->click(); // unchecks it
    form->btnAccept()->click();
    // With no box checked the result would be 0, so the stand-alone bit is stored in its place.
    EXPECT_EQ(m_report->GetIntOpt(7), 1);
    auto again = TfmEcrRptOpt::create<TfmEcrRptOptSharpInline>(*m_report);
    EXPECT_TRUE(again->cbStandAlone()->isChecked());
}

TEST_F(SharpOptionFormTest, StandAloneAndAllEachClearTheOtherChoices)
{
    addPreset();
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharpInline>(*m_report);
    form->cbRegister(1)->click();
    form->cbRegister(5)->click();
    form->cbAll()->click();
    EXPECT_TRUE(form->cbAll()->isChecked());
    EXPECT_FALSE(form->cbRegister(1)->isChecked());
    EXPECT_FALSE(form->cbRegister(5)->isChecked());
    // The exclusion works both ways: choosing all clears the single registers, and choosing a
    // single register clears all.
    form->cbRegister(4)->click();
    EXPECT_FALSE(form->cbAll()->isChecked());
    form->cbStandAlone()->click();
    EXPECT_FALSE(form->cbRegister(4)->isChecked());
    form->btnAccept()->click();
    EXPECT_EQ(m_report->GetIntOpt(7), 1);
}

TEST_F(SharpOptionFormTest, APresetWithoutRegistersIsNoInlineSystem)
{
    // Replaces the list before addPreset, so the preset exists but has no usable number in it.
    // This is a different case from a model without the program, yet the form treats both as no
    // in-line system.
    InlinePresetProgram::s_registers = QStringList(16, QStringLiteral("000000"));
    addPreset();
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharpInline>(*m_report);
    EXPECT_FALSE(form->InlineRegisters());
    for (int n = 1; n <= 16; ++n)
        EXPECT_FALSE(form->cbRegister(n)->isEnabled()) << n;
}

TEST_F(SharpOptionFormTest, AModelWithoutPresetOffersOnlyStandAloneAndAll)
{
    // 4 is bit 2, register 1. Without a preset its box is disabled and unchecked, so accept drops
    // the old choice and stores stand-alone.
    m_report->SetIntOpt(7, 4);
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharpInline>(*m_report);
    EXPECT_FALSE(form->InlineRegisters());
    EXPECT_FALSE(form->cbRegister(1)->isEnabled());
    EXPECT_FALSE(form->cbRegister(1)->isChecked());
    form->btnAccept()->click();
    EXPECT_EQ(m_report->GetIntOpt(7), 1);
}

} // namespace
