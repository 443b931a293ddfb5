// The 750 PLU grid (listing export, Verify, Fill Blanks, new rows, copy), the PLU detail form with
// its number box, driven offscreen.
#include "tests/models/sharp750/machine_750.h"

#include "core/settings/settings_file.h"
#include "editing/zelkor_edit.h"
#include "models/sharp750/plu_detail_form.h"
#include "models/common/plu_fill.h"
#include "models/sharp750/plu_fill_forms.h"
#include "models/sharp750/plu_grid_form.h"
#include "platform/base/locale_profile.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/ui/table_model.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// Gives every test an empty PLU table on a fresh machine, plus helpers to add rows, set the export
// settings and build a form without showing it. Dialogs are answered through runners and message
// boxes through a ScriptedPrompter, so nothing waits for a user.
class PluForms750 : public Machine750Test
{
protected:
    void SetUp() override
    {
        // The base comes first because program() needs its machine, and the application must exist
        // before any widget is built.
        Machine750Test::SetUp();
        testsupport::ensureApplication();
        m_plu = program("tEcrPrgSharp750PLU002");
        m_table = &emptyTable(*m_plu);
    }
    void TearDown() override
    {
        // The runners are static and outlive the test. Left in place, a lambda holding a reference
        // to this test's data could be called by a later one.
        TEcrPrgSharp410PLUFillerOpt::setRunner({});
        TfrmEcrPrgSharp750FillPLU::setRunner({});
        // Closed while the machine still exists, before the base takes it down.
        m_plu->CloseTable();
        Machine750Test::TearDown();
    }

    // A PLU with the grid's defaults, then the values given.
    void addPlu(qint64 number, const std::vector<std::pair<const char*, QVariant>>& values = {})
    {
        m_table->append();
        // The defaults go in first so that the number, the name and the caller's values can
        // override them. A caller blanks a field by passing an empty QVariant.
        sharp750::PluGridNewRow(*m_table, true);
        m_table->setValue(s("PLU Num"), number);
        m_table->setValue(s("Price Name 1"), sharp::RegisterPluName(number));
        for (const auto& [field, value] : values)
            m_table->setValue(s(field), value);
        m_table->post();
    }

    // Stores the settings the grid reads: the listing layout (0 to 5 in these tests), whether a
    // header is written, and whether new rows take the register's defaults. Call it before the
    // click or the new row it should affect.
    void setExportKeys(int layout, bool headers, bool defaults = true)
    {
        const auto keys = settings::OpenSettingsFile(s("SharpExport"));
        keys->writeInteger(s("ListingIndex"), layout);
        keys->writeBool(s("Headers"), headers);
        keys->writeBool(s("Default"), defaults);
    }

    std::unique_ptr<TFrmEcrPrgMnt> form(const QString& className)
    {
        // The lookup gives a pointer to a factory and is dereferenced unchecked, so the class name
        // must be a registered one. The test of the registered forms below covers both names in
        // use.
        std::unique_ptr<TFrmEcrPrgMnt> made((*findMaintenanceForm(className))(nullptr, m_plu, *m_table, nullptr));
        // Called by hand because the form is never shown and gets no activation event.
        made->FormActivate();
        return made;
    }
    TfrmEcrPrgSharp750PluGrd* grid(const std::unique_ptr<TFrmEcrPrgMnt>& made)
    {
        // An unchecked cast: valid only for a form made from GetFormClass(), not for the detail
        // form.
        return static_cast<TfrmEcrPrgSharp750PluGrd*>(made.get());
    }

    QString path(const char* name) const { return QDir(m_root.path()).filePath(s(name)); }

    // Borrowed from the machine, never deleted here.
    tEcrPrgSharp750* m_plu = nullptr;
    // Belongs to the program and must be fetched again after CloseTable(), as the printing test
    // does.
    db::Table* m_table = nullptr;
};

// --- Listing export -------------------------------------------------------------------------------

struct PluListingCase
{
    // Becomes part of the test's name, so only letters, digits and underscores are allowed.
    std::string name;
    int layout;
    bool headers;
    // The whole file byte for byte, CR LF line ends included.
    QByteArray expected;
};

// GoogleTest finds this by argument lookup and prints the case name on a failure, not the raw
// bytes of the struct.
void PrintTo(const PluListingCase& c, std::ostream* os)
{
    *os << c.name;
}

// DtModified, DtDeleted and DtAdded in one piece: its two commas make three columns once the row
// is joined. DtAdded is midnight and is written without a time, and the empty middle is a null
// date.
const QByteArray kDates = "03/01/2024 9:30:00 AM,,03/01/2024";

// Builds one line of layout 5 from the six values that differ between the test's two PLUs; the
// rest are the new row defaults. The name must arrive already quoted where it needs quotes. The
// line has 62 columns, in step with layout5Header().
QByteArray layout5Row(const QByteArray& number, const QByteArray& name, const QByteArray& price,
                      const QByteArray& dept, const QByteArray& sign, const QByteArray& stock)
{
    QList<QByteArray> v = {number, name, price, dept, "2", "False", "False", "False", "False", "0", "0", "0"};
    // Nine "Enabled Item" columns and "Enabled Item Percent", ten in all.
    for (int i = 0; i < 10; ++i)
        v << "True";
    // Ten columns, from "Sign" to "Base Qty".
    v << sign << "0" << "0" << "False" << "False" << "0" << "0" << "0" << "0" << "0";
    // Five recipes, three hourly groups and three groups make eleven.
    for (int i = 0; i < 11; ++i)
        v << "0"; // recipes, hourly groups, groups
    v << "0" << "False" << "False" << "0" << "0" << "0";
    // Prices 2 to 5 are 0 while names 2 to 5 are null and come out empty. Then follow the minimum
    // stock, the stock and the three dates.
    v << "0" << "0" << "0" << "0" << "" << "" << "" << "" << "0" << stock << kDates;
    return v.join(',') + "\r\n";
}

// The 62 field names in the table's order. A field added to the table changes this header and
// layout5Row() together.
QByteArray layout5Header()
{
    QList<QByteArray> names = {"PLU Num", "Price Name 1", "Price 1", "Department", "Amt Entry Type"};
    for (int i = 1; i <= 4; ++i)
        names << "Taxable" + QByteArray::number(i);
    names << "Commission" << "Scale" << "Tare Tbl Num";
    for (int i = 1; i <= 9; ++i)
        names << "Enabled Item" + QByteArray::number(i);
    names << "Enabled Item Percent" << "Sign" << "Price Shift" << "Coupon PLU" << "Condiment Type"
          << "Condiment Entry" << "Condiment Tbl Num" << "Menu Type" << "Set Link Tbl Num" << "Mix Match Tbl Num"
          << "Base Qty";
    for (int i = 1; i <= 5; ++i)
        names << "Recipe Tbl " + QByteArray::number(i);
    for (int i = 1; i <= 3; ++i)
        names << "Hourly Grp " + QByteArray::number(i);
    for (int i = 1; i <= 3; ++i)
        names << "Group " + QByteArray::number(i);
    names << "Priority Grp" << "Modified Output" << "CHIT Receipt" << "Output KP Num 1" << "Output KP Num 2"
          << "CVM CTRL CHAR";
    // Starts at 2 because the first price and its name already stand near the front of the line.
    for (int i = 2; i <= 5; ++i)
        names << "Price " + QByteArray::number(i);
    for (int i = 2; i <= 5; ++i)
        names << "Price Name " + QByteArray::number(i);
    names << "Minimum Stock" << "Stock" << "DtModified" << "DtDeleted" << "DtAdded";
    // By reference, so each name is quoted in place. Header names always carry quotes, unlike the
    // plain texts in the rows of this layout.
    for (QByteArray& name : names)
        name = '"' + name + '"';
    return names.join(',') + "\r\n";
}

// Joins the fixture with the parameter, so each layout runs on its own fresh table.
class PluListing750 : public PluForms750, public ::testing::WithParamInterface<PluListingCase>
{
};

TEST_P(PluListing750, ExportsTheLayoutToTheExpectedBytes)
{
    const PluListingCase& c = GetParam();
    // One stamp with a time and one at midnight, so that both ways of writing a date appear in
    // layout 5.
    const QDateTime modified(QDate(2024, 3, 1), QTime(9, 30));
    const QDateTime added(QDate(2024, 3, 1), QTime(0, 0));
    // DtDeleted is blanked explicitly because the grid's defaults put the current time in it,
    // which would fill the empty column.
    addPlu(5, {{"Price Name 1", s("COFFEE")}, {"Price 1", 1.5}, {"DtModified", modified}, {"DtDeleted", QVariant()},
               {"DtAdded", added}});
    // The comma and the quotes in the name exercise quoting: each inner quote is doubled. The set
    // sign turns 1.25 into -1.25 in layouts 0 to 4, while layout 5 keeps 1.25 and writes "True" in
    // its own column.
    addPlu(7, {{"Price Name 1", s("TEA, \"HOT\"")}, {"Price 1", 1.25}, {"Sign", true}, {"Department", 3},
               {"Stock", 12.5}, {"DtModified", modified}, {"DtDeleted", QVariant()}, {"DtAdded", added}});
    setExportKeys(c.layout, c.headers);
    testsupport::ScriptedPrompter script;
    // The answer has to be queued before the click, which asks for the file name at once.
    script.expectSaveFileName(path("listing.txt"));
    {
        // The form is gone before the file is read, so the check sees what is left on disk when
        // the user has closed it.
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
        grid(made)->btnInvtExpClick();
    }
    QFile file(path("listing.txt"));
    // Opened without text mode, so line ends are compared as written.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.expected);
    EXPECT_TRUE(script.isDone());
}

// The first column of layout 0 counts rows (1, 2), not PLU numbers (5, 7). Layouts 0 to 4 quote
// every name, and the department 1 and stock 0 of the first PLU are defaults.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PluListing750,
    ::testing::Values(
        PluListingCase{"AutoNumWithHeaders", 0, true,
                    "\"AutoNum\",\"PLU Num\",\"PLU Name\",\"Price 1\"\r\n"
                    "1,5,\"COFFEE\",1.5\r\n"
                    "2,7,\"TEA, \"\"HOT\"\"\",-1.25\r\n"},
        PluListingCase{"NumberNamePrice", 1, false, "5,\"COFFEE\",1.5\r\n7,\"TEA, \"\"HOT\"\"\",-1.25\r\n"},
        PluListingCase{"WithDepartment", 2, true,
                    "\"PLU Num\",\"PLU Name\",\"Price 1\",\"Dept Num\"\r\n"
                    "5,\"COFFEE\",1.5,1\r\n7,\"TEA, \"\"HOT\"\"\",-1.25,3\r\n"},
        PluListingCase{"WithStock", 3, true,
                    "\"PLU Num\",\"PLU Name\",\"Price 1\",\"Stock\"\r\n"
                    "5,\"COFFEE\",1.5,0\r\n7,\"TEA, \"\"HOT\"\"\",-1.25,12.5\r\n"},
        PluListingCase{"WithDepartmentAndStock", 4, true,
                    "\"PLU Num\",\"PLU Name\",\"Price 1\",\"Dept Num\",\"Stock\"\r\n"
                    "5,\"COFFEE\",1.5,1,0\r\n7,\"TEA, \"\"HOT\"\"\",-1.25,3,12.5\r\n"},
        // Every field; the header even without "Headers"; a plain text bare, one with a comma or
        // a quote quoted.
        PluListingCase{"AllFields", 5, false,
                    layout5Header() + layout5Row("5", "COFFEE", "1.5", "1", "False", "0") +
                        layout5Row("7", "\"TEA, \"\"HOT\"\"\"", "1.25", "3", "True", "12.5")}),
    [](const ::testing::TestParamInfo<PluListingCase>& info) { return info.param.name; });

// Regional formats with a decimal comma leave the listing's numbers with a point: the comma
// separates the values. Names go out in the register's code page.
TEST_F(PluForms750, AListingKeepsTheDecimalPointUnderACommaDecimalProfile)
{
    base::LocaleProfile german;
    german.setShortDateFormat(s("dd.MM.yyyy"));
    german.setDecimalSeparator(u',');
    german.setThousandSeparator(u'.');
    // Stays in force until the test ends, so both rounds of the loop run under it.
    const base::ScopedLocaleOverride scoped(german);
    // In Windows-1252 these two letters are the single bytes C9 and 80. UTF-8 would give two and
    // three bytes and fail the comparison.
    addPlu(5, {{"Price Name 1", QStringLiteral("CAF\u00c9 \u20ac")}, {"Price 1", 1.5}, {"Stock", 12.5}});
    addPlu(7, {{"Price Name 1", s("TEA")}, {"Price 1", 1.25}, {"Sign", true}});
    // One layout with a row counter and one with department and stock, so that price and stock are
    // both seen with a decimal point.
    for (const auto& [layout, expected] :
         {std::pair{0, QByteArray("1,5,\"CAF\xc9 \x80\",1.5\r\n2,7,\"TEA\",-1.25\r\n")},
          std::pair{4, QByteArray("5,\"CAF\xc9 \x80\",1.5,1,12.5\r\n7,\"TEA\",-1.25,1,0\r\n")}}) {
        setExportKeys(layout, false);
        testsupport::ScriptedPrompter script;
        script.expectSaveFileName(path("listing.txt"));
        {
            const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
            grid(made)->btnInvtExpClick();
        }
        QFile file(path("listing.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Both rounds write the same file, so a match in the second also shows that the first
        // round's content was replaced.
        EXPECT_EQ(file.readAll(), expected) << layout;
    }
}

TEST_F(PluForms750, AnExportThatCannotBeWrittenLeavesNoFile)
{
    addPlu(5);
    setExportKeys(0, true);
    testsupport::ScriptedPrompter script;
    // The directory does not exist, so the file cannot be created.
    const QString target = path("missing/listing.txt");
    script.expectSaveFileName(target);
    // Only the kind of message and its button are checked, not the text.
    script.expect(ui::MessageKind::Error, ui::Button::Ok);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
        grid(made)->btnInvtExpClick();
    }
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(script.isDone());
}

// --- Verify ---------------------------------------------------------------------------------------

TEST_F(PluForms750, VerifyStopsOnTheFirstBlankFieldAndSaysWhich)
{
    addPlu(1);
    // Two blanks in one row: only Scale, which comes before Price 3, is reported. Rows are in
    // number order, so this PLU is row 1.
    addPlu(2, {{"Scale", QVariant()}, {"Price 3", QVariant()}});
    addPlu(3, {{"Price 1", QVariant()}});
    testsupport::ScriptedPrompter script;
    // One message for each of the four clicks below, in this order; each click stops at its first
    // fault.
    script.expect(ui::MessageKind::Information, s("Field Scale is blank"), ui::Button::Ok);
    script.expect(ui::MessageKind::Information, s("Field Price 1 is blank"), ui::Button::Ok);
    script.expect(ui::MessageKind::Information, s("Field PLU Num must be greater than 0"), ui::Button::Ok);
    script.expect(ui::MessageKind::Information, s("PLU Table Verified"), ui::Button::Ok);
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
    ui::TableModel* model = made->dtsToUse();
    grid(made)->btnVerifyClick();
    EXPECT_EQ(model->currentRow(), 1) << "the grid stays on the faulty row";

    // The row is mended straight in the table, behind the form's back, so the model is reloaded
    // before the next click.
    m_table->findKey({2});
    m_table->edit();
    m_table->setValue(s("Scale"), 0);
    // Price 3 has to be mended too, or the second click would stop here again and not reach PLU 3.
    m_table->setValue(s("Price 3"), 0);
    m_table->post();
    model->reload();
    grid(made)->btnVerifyClick();
    EXPECT_EQ(model->currentRow(), 2);

    m_table->findKey({3});
    m_table->edit();
    m_table->setValue(s("Price 1"), 0);
    m_table->post();
    // Number 0 sorts first and becomes row 0. Its fields are all filled, so only the check on the
    // number can stop there.
    addPlu(0);
    model->reload();
    grid(made)->btnVerifyClick();
    EXPECT_EQ(model->currentRow(), 0);

    m_table->findKey({0});
    m_table->deleteRecord();
    model->reload();
    grid(made)->btnVerifyClick();
    EXPECT_TRUE(script.isDone());
}

// --- Fill Blanks ----------------------------------------------------------------------------------

TEST_F(PluForms750, RegisterDefaultsFillOnlyBlankFieldsAndPostOnlyTheRowsChanged)
{
    // An old stamp on every row: a row that was written shows the clock's time, one left alone
    // still shows this.
    const QDateTime before(QDate(2024, 1, 1), QTime(8, 0));
    addPlu(1, {{"DtModified", before}});
    addPlu(2, {{"Scale", QVariant()}, {"DtModified", before}});
    addPlu(12, {{"Price 1", QVariant()}, {"Price Name 1", s("SODA")}, {"Department", QVariant()},
                {"Enabled Item3", QVariant()}, {"DtModified", before}});
    // Six digits, one more than the name has room for: 123456 gives "PLU12345", cut to eight
    // characters.
    addPlu(123456, {{"Price Name 1", QVariant()}, {"DtModified", before}});
    // Stands in for the modal dialog. Returning true accepts it, here with the register's
    // defaults, its initial choice.
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt& dialog) {
        EXPECT_EQ(dialog.windowTitle(), s("Fill blanks option"));
        EXPECT_FALSE(dialog.userDefined());
        return true;
    });
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s("Fill Blanks has completed."), ui::Button::Ok);
    // Moved on from the old stamp so that a changed DtModified can be told from it.
    m_clock.setNow(QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
        grid(made)->btnFillBlanksClick();
        EXPECT_TRUE(script.isDone());
    }
    ASSERT_TRUE(m_table->findKey({1}));
    EXPECT_EQ(m_table->value(s("DtModified")).toDateTime(), before) << "nothing blank: not written";
    ASSERT_TRUE(m_table->findKey({2}));
    EXPECT_EQ(m_table->value(s("Scale")).toInt(), 0);
    EXPECT_EQ(m_table->value(s("DtModified")).toDateTime(), m_clock.now());
    ASSERT_TRUE(m_table->findKey({12}));
    EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s("SODA"));
    EXPECT_EQ(m_table->value(s("Price 1")).toDouble(), 0.0);
    EXPECT_EQ(m_table->value(s("Department")).toInt(), 1);
    // The register's default for this field is on, so the blank becomes true, not false.
    EXPECT_TRUE(m_table->value(s("Enabled Item3")).toBool());
    EXPECT_TRUE(m_table->value(s("Price Name 2")).isNull()) << "the other names are not filled";
    ASSERT_TRUE(m_table->findKey({123456}));
    EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s("PLU12345"));
}

struct UserNameCase
{
    std::string name;
    const char* name2;
    bool addNumber;
    // A null value means the field must still be blank after the fill.
    QVariant expected;
};

void PrintTo(const UserNameCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the fixture with the name cases below.
class PluUserDefaults750 : public PluForms750, public ::testing::WithParamInterface<UserNameCase>
{
};

TEST_P(PluUserDefaults750, NamesTakeTheNumberWhenAsked)
{
    const UserNameCase& c = GetParam();
    addPlu(12, {{"Price Name 2", QVariant()}, {"Price 2", QVariant()}, {"Stock", QVariant()}});
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt& dialog) {
        // Picks the option with id 1, the user's own defaults, which makes the second dialog open.
        dialog.rgOpts()->button(1)->setChecked(true);
        return true;
    });
    // The case is captured by reference. It outlives the runner, which TearDown() clears.
    TfrmEcrPrgSharp750FillPLU::setRunner([&c](TfrmEcrPrgSharp750FillPLU& defaults) {
        EXPECT_EQ(defaults.windowTitle(), s("User Designed Defaults"));
        EXPECT_EQ(defaults.edit(s("edtName1"))->text(), s("PLU"));
        EXPECT_EQ(defaults.combo(s("cbxAmtEntryType"))->currentText(), s("Preset"));
        EXPECT_EQ(defaults.combo(s("cbxSign"))->currentText(), s("Positive"));
        defaults.edit(s("edtName2"))->setText(s(c.name2));
        defaults.check(s("chkAddNum"))->setChecked(c.addNumber);
        // Typed as text and converted to the field's type by the fill, hence the comparison with
        // 2.75 as a number.
        defaults.edit(s("edtPrice2"))->setText(s("2.75"));
        defaults.edit(s("edtStock"))->setText(s("4"));
        return true;
    });
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s("Fill Blanks has completed."), ui::Button::Ok);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
        grid(made)->btnFillBlanksClick();
    }
    ASSERT_TRUE(m_table->findKey({12}));
    // The number is added without padding: "SIZE" and 12 give "SIZE12", and an empty text gives
    // "12".
    EXPECT_EQ(m_table->value(s("Price Name 2")), c.expected);
    EXPECT_DOUBLE_EQ(m_table->value(s("Price 2")).toDouble(), 2.75);
    EXPECT_DOUBLE_EQ(m_table->value(s("Stock")).toDouble(), 4.0);
    EXPECT_TRUE(script.isDone());
}

INSTANTIATE_TEST_SUITE_P(
    Names, PluUserDefaults750,
    ::testing::Values(UserNameCase{"NumberAlone", "", true, s("12")},
                      UserNameCase{"TextAndNumber", "SIZE", true, s("SIZE12")},
                      UserNameCase{"BlankStaysBlank", "", false, QVariant()}),
    [](const ::testing::TestParamInfo<UserNameCase>& info) { return info.param.name; });

TEST_F(PluForms750, ADefaultItsFieldCannotTakeStopsTheRunBeforeAnyRow)
{
    // This row could be filled without trouble, so finding it still blank proves that the bad
    // price was caught before any row was written.
    addPlu(1, {{"Scale", QVariant()}});
    addPlu(2, {{"Price 1", QVariant()}});
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt& dialog) {
        dialog.rgOpts()->button(1)->setChecked(true);
        return true;
    });
    TfrmEcrPrgSharp750FillPLU::setRunner([](TfrmEcrPrgSharp750FillPLU& defaults) {
        defaults.edit(s("edtPrice1"))->setText(s("abc"));
        return true;
    });
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Error, s("'abc' is not a valid floating point value for field 'Price 1'."),
                  ui::Button::Ok);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
        grid(made)->btnFillBlanksClick();
        // Checked while the form is alive: the refused fill must not leave a row in edit.
        EXPECT_EQ(m_table->state(), db::RowState::Browse);
    }
    ASSERT_TRUE(m_table->findKey({1}));
    EXPECT_TRUE(m_table->value(s("Scale")).isNull());
    EXPECT_TRUE(script.isDone());
}

TEST_F(PluForms750, CancellingEitherDialogChangesNothing)
{
    addPlu(1, {{"Scale", QVariant()}});
    // The first run is cancelled in the option dialog; the second accepts that one and cancels the
    // defaults dialog.
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt&) { return false; });
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
    grid(made)->btnFillBlanksClick();
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt& dialog) {
        dialog.rgOpts()->button(1)->setChecked(true);
        return true;
    });
    TfrmEcrPrgSharp750FillPLU::setRunner([](TfrmEcrPrgSharp750FillPLU&) { return false; });
    grid(made)->btnFillBlanksClick();
    ASSERT_TRUE(m_table->findKey({1}));
    EXPECT_TRUE(m_table->value(s("Scale")).isNull());
}

// --- New rows, copy -------------------------------------------------------------------------------

TEST_F(PluForms750, NewRowsTakeTheRegistersDefaultsUnlessTheSettingsSayNot)
{
    m_clock.setNow(QDateTime(QDate(2024, 4, 1), QTime(12, 0)));
    addPlu(1);
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
    ui::TableModel* model = made->dtsToUse();
    model->appendRow();
    // The new row still has number 0, and the default name pads it to five digits.
    EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s("PLU00000"));
    EXPECT_EQ(m_table->value(s("Department")).toInt(), 1);
    EXPECT_EQ(m_table->value(s("Amt Entry Type")).toInt(), 2);
    EXPECT_TRUE(m_table->value(s("Enabled Item Percent")).toBool());
    EXPECT_EQ(m_table->value(s("DtDeleted")).toDateTime(), m_clock.now());
    // Drops the pending row, so the next append starts clean under the changed setting.
    model->cancel();

    setExportKeys(0, true, false);
    model->appendRow();
    for (const db::FieldDef& def : m_table->def().fields) {
        const bool kept = def.name == s("PLU Num") || def.name.startsWith(s("Dt")) || def.name == s("Register Record");
        // With the defaults off, only PLU Num and the fields starting with "Dt" hold a value. The
        // register's record is expected to be null like the rest, although it is counted in
        // `kept`.
        EXPECT_EQ(m_table->value(def.name).isNull(), !kept || def.name == s("Register Record")) << def.name.toStdString();
    }
    model->cancel();
}

TEST_F(PluForms750, ACopyCarriesTheRowAndItsUnchangedKeyIsRefused)
{
    addPlu(5, {{"Price Name 1", s("COFFEE")}, {"Price 1", 1.5}});
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Error, ui::Button::Ok);
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
    static_cast<TFrmEcrPrgMntGrd*>(made.get())->btnCopyClick();
    EXPECT_EQ(m_table->state(), db::RowState::Insert);
    EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s("COFFEE"));
    // The copy keeps number 5, which the original still uses, so posting it breaks the unique key
    // and PostRow() returns false.
    EXPECT_EQ(m_table->value(s("PLU Num")).toInt(), 5);
    EXPECT_FALSE(made->PostRow());
    EXPECT_TRUE(script.isDone());
}

// --- Detail form ----------------------------------------------------------------------------------

TEST_F(PluForms750, DetailFormStoresARowBackUnchangedAndShowsItsLists)
{
    // Values other than the defaults, so that a list stuck on its first entry would show in the
    // checks below.
    addPlu(7, {{"Sign", true}, {"Scale", 2}, {"Menu Type", 1}, {"Condiment Entry", true}});
    m_table->first();
    // Every field is kept, nulls included, so a blank the form turned into 0 or an empty text
    // would be found.
    QVariantList before;
    for (const db::FieldDef& def : m_table->def().fields)
        before << m_table->value(def.name);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetDetailForm());
        auto* detail = static_cast<TFrmEcrPrgSharp750Plu*>(made.get());
        EXPECT_EQ(detail->windowTitle(), s("PLU"));
        EXPECT_EQ(detail->edtPLUCode()->AsInteger(), 7);
        EXPECT_EQ(detail->combo(s("cbxSign"))->currentText(), s("Negative"));
        EXPECT_EQ(detail->combo(s("cbxScale"))->currentText(), s("Compulsory"));
        EXPECT_EQ(detail->combo(s("cbxMenuType"))->currentText(), s("Link"));
        EXPECT_EQ(detail->combo(s("cbxCondimentEntry"))->currentText(), s("Compulsory"));
        EXPECT_EQ(detail->combo(s("cbxAmtEntryType"))->currentText(), s("Preset"));
        ASSERT_TRUE(detail->btnOKClick());
    }
    m_table->first();
    QVariantList after;
    for (const db::FieldDef& def : m_table->def().fields)
        after << m_table->value(def.name);
    EXPECT_EQ(after, before);

    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetDetailForm());
        // Entry 0 is "Positive". This second pass shows that OK does write a change, so the
        // equality above is not just a form that never stores.
        static_cast<TFrmEcrPrgSharp750Plu*>(made.get())->combo(s("cbxSign"))->setCurrentIndex(0);
        ASSERT_TRUE(made->btnOKClick());
    }
    m_table->first();
    EXPECT_FALSE(m_table->value(s("Sign")).toBool());
}

TEST_F(PluForms750, TheNumberBoxMovesToAPluOrInsertsIt)
{
    m_clock.setNow(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    addPlu(3, {{"Scale", 1}});
    addPlu(9, {{"Scale", 2}});
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetDetailForm());
    auto* detail = static_cast<TFrmEcrPrgSharp750Plu*>(made.get());
    ui::TableModel* model = detail->dtsToUse();

    detail->edtPLUCode()->SetAsInteger(9);
    // Called by hand, as no focus moves in the test. It looks up the number in the box and moves
    // to that row.
    detail->edtPLUCodeExit();
    EXPECT_EQ(m_table->value(s("PLU Num")).toInt(), 9);
    EXPECT_EQ(detail->combo(s("cbxScale"))->currentText(), s("Compulsory"));

    detail->edtPLUCode()->SetAsInteger(42);
    detail->edtPLUCodeExit();
    EXPECT_EQ(m_table->state(), db::RowState::Insert);
    EXPECT_EQ(m_table->value(s("PLU Num")).toInt(), 42);
    // The detail form starts a row with department 0 and no DtDeleted, where the grid gives
    // department 1 and the current time.
    EXPECT_EQ(m_table->value(s("Department")).toInt(), 0) << "the neutral defaults of a new row";
    EXPECT_EQ(m_table->value(s("DtAdded")).toDateTime(), m_clock.now());
    EXPECT_TRUE(m_table->value(s("DtDeleted")).isNull());

    // Leaving the box writes PLU 42 and moves on.
    detail->edtPLUCode()->SetAsInteger(3);
    detail->edtPLUCodeExit();
    EXPECT_EQ(m_table->value(s("PLU Num")).toInt(), 3);
    // Also moves the table to PLU 42, whose stamp is read next.
    EXPECT_TRUE(m_table->findKey({42}));
    EXPECT_EQ(m_table->value(s("DtModified")).toDateTime(), m_clock.now());

    // A new row numbered 0 is dropped, not written.
    model->appendRow();
    detail->edtPLUCode()->SetAsInteger(9);
    detail->edtPLUCodeExit();
    EXPECT_FALSE(m_table->findKey({0}));
    // PLUs 3, 9 and 42; the row numbered 0 was not added.
    EXPECT_EQ(m_table->recordCount(), 3);
}

TEST_F(PluForms750, TheFormsAndListingAreRegistered)
{
    for (const char* name : {"TfrmEcrPrgSharp750PluGrd", "TFrmEcrPrgSharp750Plu"})
        EXPECT_NE(findMaintenanceForm(s(name)), nullptr) << name;
    EXPECT_NE(findGridListing(s("TfrmEcrPrgSharp750PluQr")), nullptr);
}

TEST_F(PluForms750, AFillThatFailsOnARowLeavesEveryRowAsItWas)
{
    addPlu(1, {{"Scale", QVariant()}});
    addPlu(2, {{"Scale", QVariant()}});
    int posts = 0;
    // Lets the first row through and refuses the second, so there is a written row to take back
    // when the fill fails.
    m_table->hooks().beforePost = [&posts](db::Table&) {
        if (++posts == 2)
            throw db::InvalidValue(QStringLiteral("refused"));
    };
    // Called without the form, so the exception reaches the test.
    EXPECT_THROW(sharp::FillPluBlanks(*tEcrPrg::ProgDatabase(), *m_table, sharp::RegisterPluDefaults()),
                 db::InvalidValue);
    // The hook refers to the local counter, so it is removed before the table is used further.
    m_table->hooks().beforePost = nullptr;
    // The refused row's pending edit is cancelled as well.
    EXPECT_EQ(m_table->state(), db::RowState::Browse);
    ASSERT_TRUE(m_table->findKey({1}));
    EXPECT_TRUE(m_table->value(s("Scale")).isNull()) << "the row before the failure is rolled back";
}

TEST_F(PluForms750, TheGridsNumberBoxMovesToAPluOrInsertsIt)
{
    addPlu(3);
    addPlu(9);
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu->GetFormClass());
    TfrmEcrPrgSharp750PluGrd* plus = grid(made);
    // The user cannot type here, but code can still set the number, as the steps below do.
    EXPECT_FALSE(plus->edtPLU()->isEnabled()) << "a display of the current number";
    EXPECT_EQ(plus->edtPLU()->AsInteger(), m_table->value(s("PLU Num")).toInt()) << "the current row's number";
    for (int number : {3, 9}) {
        plus->edtPLU()->SetAsInteger(number);
        plus->edtPLUExit();
        EXPECT_EQ(m_table->value(s("PLU Num")).toInt(), number);
        // The name box follows the row; addPlu() gave each PLU its default name.
        EXPECT_EQ(plus->edtDescriptor()->text(), sharp::RegisterPluName(number));
    }
    plus->edtPLU()->SetAsInteger(42);
    plus->edtPLUExit();
    EXPECT_EQ(m_table->state(), db::RowState::Insert);
    EXPECT_EQ(m_table->value(s("PLU Num")).toInt(), 42);
    // Unlike the refused copy, number 42 is free, so the row is written.
    ASSERT_TRUE(made->PostRow());
    EXPECT_TRUE(m_table->findKey({42}));
}

TEST_F(PluForms750, TheListingPrintsEveryPlu)
{
    addPlu(3);
    addPlu(9);
    // The listing is given the database and the table's name, not the open table, and works from
    // those.
    m_plu->CloseTable();
    const GridListingFactory* listing = findGridListing(s("TfrmEcrPrgSharp750PluQr"));
    ASSERT_NE(listing, nullptr);
    std::unique_ptr<TFrmEcrPrgMntGrdQr> printout = (*listing)(*tEcrPrg::ProgDatabase(), m_plu->ProgramTableName(), {});
    EXPECT_FALSE(printout->Layout().pages.empty());
    // Opened again so that m_table does not point to a closed table and TearDown() finds one to
    // close.
    m_table = &m_plu->OpenTable();
}

} // namespace
