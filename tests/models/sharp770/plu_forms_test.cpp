// The 770 PLU grid (new rows, stamps, Verify, Fill Blanks, the listing export), its record form
// and defaults form, and the 770's sale-list form, driven offscreen.
#include "models/sharp770/plu_forms.h"

#include "core/model/polls/all_polls.h"
#include "core/model/sharp/register_settings.h"
#include "core/settings/databases.h"
#include "core/settings/settings_file.h"
#include "editing/grid_form.h"
#include "editing/zelkor_edit.h"
#include "models/sharp770/plu_table.h"
#include "models/sharp770/sharp770_classes.h"
#include "models/sharp770/tecr_sharp770.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/support/fake_clock.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

// The width counts hex digits, two for each byte. "ONE" with 32 becomes 4F4E45 followed by 26
// zeros, a field of 16 bytes. Text longer than the width is not cut, so it would push every later
// field of the record out of place.
QByteArray pluHexText(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

// Gives each test its own data root, a clock stopped at 14:00 on 2 May 2024, a new 770 model and
// an empty PLU table. Tests move the clock by hand, which is how they tell one stamp from another.
class PluForms770 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Widgets cannot be created without an application object, so this comes before anything
        // else.
        testsupport::ensureApplication();
        // The classes must be registered before the model is created, because the PLU program and
        // the forms are found by class name.
        registerSharp770Classes();
        m_clock.setNow(QDateTime(QDate(2024, 5, 2), QTime(14, 0)));
        m_ecr = tEcr::CreateModel<tEcrSharp770>();
        RegisterSettings::Learn(m_ecr.get(), {false});
        m_plu = objectCast<tEcrPrgSharp770PLU>(m_ecr->FindPrgByClass("tEcrPrgSharp770PLU"));
        ASSERT_NE(m_plu, nullptr);
        // The fixture does not own this table. It belongs to the PLU program, so a test that
        // closes the program's table must open it again and set this pointer anew.
        m_table = &settingrecord::emptied(*m_plu);
        setExportKeys(0, true, true);
    }
    void TearDown() override
    {
        // The runners are set on the dialog classes and outlive a test. One of them captures a
        // local variable by reference, so leaving it in place would let a later test call into a
        // dead stack frame.
        TEcrPrgSharp410PLUFillerOpt::setRunner({});
        TfrmEcrPrgSharp750FillPLU::setRunner({});
        // The table is closed while the program that owns it still exists, and the model goes
        // before the databases are closed.
        m_plu->CloseTable();
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }

    // A PLU with the register's defaults of every field, then the values given.
    void addPlu(qint64 number, const std::vector<std::pair<const char*, QVariant>>& values = {})
    {
        // Builds the row in layers, each able to replace the one before: new row values, register
        // defaults for fields still blank, number and name, then the caller's values. Since those
        // come last, a caller can blank a field with a null QVariant or even replace the number,
        // as the Verify cases do with 0.
        m_table->append();
        sharp770::PluNewRow(*m_table, true);
        // Defaults with a Name other than None are passed over here. The first name depends on the
        // number and is set separately below.
        for (const sharp::PluFillDefault& fill : sharp770::RegisterPluDefaults())
            if (fill.name == sharp::PluFillDefault::Name::None && m_table->value(fill.field).isNull())
                m_table->setValue(fill.field, fill.value);
        m_table->setValue(s("PLU Num"), number);
        m_table->setValue(s("Price Name 1"), sharp::RegisterPluName(number));
        // The stamp is put one day back so that a row stamped during the test can be told from one
        // that was left alone.
        m_table->setValue(s("DtModified"), m_clock.now().addDays(-1));
        for (const auto& [field, value] : values)
            m_table->setValue(s(field), value);
        m_table->post();
    }
    // The layout is counted from 0, so 0 to 5 are the six listings. The last key matters beyond
    // the export: it also decides whether a new grid row gets the register's defaults.
    void setExportKeys(int layout, bool headers, bool defaults)
    {
        const auto keys = settings::OpenSettingsFile(s("SharpExport"));
        keys->writeInteger(s("ListingIndex"), layout);
        keys->writeBool(s("Headers"), headers);
        keys->writeBool(s("Default"), defaults);
    }
    std::unique_ptr<TFrmEcrPrgMnt> form(tEcrPrg* prg, db::Table& table, const QString& className)
    {
        // The form's factory is looked up by class name and dereferenced at once, so the name has
        // to be a registered one.
        std::unique_ptr<TFrmEcrPrgMnt> made((*findMaintenanceForm(className))(nullptr, prg, table, nullptr));
        // The form is not shown here, so its activation step is called by hand before a test uses
        // it.
        made->FormActivate();
        return made;
    }
    std::unique_ptr<TFrmEcrPrgMnt> grid() { return form(m_plu, *m_table, m_plu->GetFormClass()); }
    static TfrmEcrPrgSharp770PluGrd* asGrid(const std::unique_ptr<TFrmEcrPrgMnt>& made)
    {
        // The cast is unchecked and holds only for forms made by grid(). The pointer is borrowed
        // and ends with the form.
        return static_cast<TfrmEcrPrgSharp770PluGrd*>(made.get());
    }
    QString path(const char* name) const { return QDir(m_root.path()).filePath(s(name)); }

    // A PLU as the register sends it under widths that carry every area.
    db::Table& receivedRow()
    {
        // Every width is cleared first, so only the five areas set below take part in the record.
        for (int k = 0; k < sharp::kAllocFieldCount; ++k)
            m_plu->SetFieldLen(k, 0);
        // The widths are in hex digits and match registerRecord() piece by piece: 80 for the
        // leading block, 30 for five prices of 6, 160 for five names of 32, 16 for two values of
        // 8, and 120 for five texts of 24. Together that is 406 digits. A change to a width or to
        // the record needs the same change in the other.
        m_plu->SetFieldLen(0, 80);
        m_plu->SetFieldLen(3, 30);
        m_plu->SetFieldLen(4, 160);
        m_plu->SetFieldLen(6, 16);
        m_plu->SetFieldLen(36, 120);
        return settingrecord::receive(*m_plu, registerRecord());
    }
    static QByteArray registerRecord()
    {
        // These two lines of literals make up the 80 digits of the first area. The pieces that
        // follow must stay in this order, since they are split by width alone.
        QByteArray record = "001234" "05" "12" "85" "15" "13" "00" "20" "000042" "03" "07" "F9" "11" "22" "33"
                            "0001" "0002" "0003" "0004" "0005" "01" "02" "03" "04" "05" "06" "09" "34" "53" "1A" "2B";
        record += "000125" "000250" "000375" "000500" "000625";
        for (const char* name : {"ONE", "TWO", "THREE", "FOUR", "FIVE"})
            record += pluHexText(name, 32);
        record += "0000012D" "00000050";
        for (const char* text : {"KP A", "KP B", "KP C", "KP D", "KP E"})
            record += pluHexText(text, 24);
        return record;
    }

    // Members are destroyed in reverse order, so the data root, declared first, outlives the
    // others.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    tEcrPrgSharp770PLU* m_plu = nullptr;
    db::Table* m_table = nullptr;
};

} // namespace

TEST_F(PluForms770, ANewRowGetsTheRegistersDefaultsAndThePostItsStamp)
{
    addPlu(1);
    const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
    EXPECT_EQ(asGrid(made)->btnInvtExp()->text(), s("&Listing Export"));
    made->dtsToUse()->appendRow();
    // The number has not been entered yet, so the name is built from 0.
    EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s("PLU00000"));
    EXPECT_EQ(m_table->value(s("Department")).toInt(), 1);
    EXPECT_EQ(m_table->value(s("Amt Entry Type")).toInt(), 2);
    EXPECT_EQ(m_table->value(s("Price 5")).toDouble(), 0.0);
    EXPECT_TRUE(m_table->value(s("Zero Price 1")).toBool());
    EXPECT_TRUE(m_table->value(s("DtDeleted")).isNull());
    EXPECT_EQ(m_table->value(s("DtAdded")).toDateTime(), m_clock.now());
    made->dtsToUse()->setData(made->dtsToUse()->index(made->dtsToUse()->currentRow(),
                                                      made->dtsToUse()->column(s("PLU Num"))),
                              2);
    // Moving the clock 90 seconds separates the two stamps: the row was added at 14:00:00 and must
    // be marked modified at 14:01:30.
    m_clock.setNow(m_clock.now().addSecs(90));
    ASSERT_TRUE(made->PostRow());
    ASSERT_TRUE(m_table->findKey({2}));
    EXPECT_EQ(m_table->value(s("DtModified")).toDateTime(), m_clock.now());
}

TEST_F(PluForms770, ACopyCarriesThePrinterFieldsAndIsStampedWhenPostedUnderItsOwnNumber)
{
    addPlu(5, {{"KP Text3", s("GRILL")}, {"Output KP Num 3", 2}, {"Repeat Round", true}, {"Price 1", 2.5}});
    const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
    static_cast<TFrmEcrPrgMntGrd*>(made.get())->btnCopyClick();
    // The copy is still an unposted insert, so the checks that follow read the pending row and not
    // one already stored.
    EXPECT_EQ(m_table->state(), db::RowState::Insert);
    EXPECT_EQ(m_table->value(s("KP Text3")).toString(), s("GRILL"));
    EXPECT_EQ(m_table->value(s("Output KP Num 3")).toInt(), 2);
    EXPECT_TRUE(m_table->value(s("Repeat Round")).toBool());
    ui::TableModel* model = made->dtsToUse();
    // The copy gets its own number before it is posted, so it is stored as PLU 6 beside PLU 5.
    model->setData(model->index(model->currentRow(), model->column(s("PLU Num"))), 6);
    m_clock.setNow(m_clock.now().addSecs(300));
    ASSERT_TRUE(made->PostRow());
    ASSERT_TRUE(m_table->findKey({6}));
    EXPECT_DOUBLE_EQ(m_table->value(s("Price 1")).toDouble(), 2.5);
    EXPECT_EQ(m_table->value(s("DtModified")).toDateTime(), m_clock.now());
}

TEST_F(PluForms770, WithoutRegisterDefaultsANewRowKeepsOnlyItsNumberAndDates)
{
    // With the defaults key off, the new row must stay blank except for what the grid itself sets.
    setExportKeys(0, true, false);
    const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
    made->dtsToUse()->appendRow();
    for (const char* field : {"Price Name 1", "Department", "Zero Price 1", "Repeat Round", "KP Text1", "Stock"})
        EXPECT_TRUE(m_table->value(s(field)).isNull()) << field;
    EXPECT_EQ(m_table->value(s("DtAdded")).toDateTime(), m_clock.now());
    // The pending row is dropped so that the table is not closed in the middle of an insert.
    made->dtsToUse()->cancel();
}

TEST_F(PluForms770, VerifyStopsAtTheFirstFailureInTheRegistersOrder)
{
    // Each case changes only PLU 2. Where two fields are blank, the message shows which one is
    // checked first: Repeat Round before Taxable1, and Output KP Num 3 before Output KP Num 1.
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, QVariant>> second;
        const char* message;
        // The grid row, counted from 0, on which Verify ends. It is 1 for PLU 2, and also after a
        // full pass over both rows. In the second case the changed PLU has number 0 and sorts
        // ahead of PLU 1, so the row is 0.
        int row;
    } cases[] = {
        {"all set", {}, "PLU Table Verified", 1},
        {"number 0 before any blank", {{"PLU Num", 0}, {"Price 1", QVariant()}}, "Field PLU Num must be greater than 0", 0},
        {"repeat round", {{"Repeat Round", QVariant()}, {"Taxable1", QVariant()}}, "Field Repeat Round is blank", 1},
        {"third printer", {{"Output KP Num 3", QVariant()}, {"Output KP Num 1", QVariant()}},
         "Field Output KP Num 3 is blank", 1},
        {"texts and later names are not checked", {{"KP Text2", QVariant()}, {"Price Name 3", QVariant()}},
         "PLU Table Verified", 1},
    };
    for (const auto& c : cases) {
        // Rows of the previous case are still in the table, and PLU 1 and 2 are added again for
        // each case.
        settingrecord::emptied(*m_plu);
        addPlu(1);
        addPlu(2, c.second);
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s(c.message), ui::Button::Ok);
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        asGrid(made)->btnVerifyClick();
        EXPECT_TRUE(script.isDone()) << c.name;
        EXPECT_EQ(made->dtsToUse()->currentRow(), c.row) << c.name;
    }
}

TEST_F(PluForms770, RegisterDefaultsFillOnlyBlankFieldsAndLeaveFullRowsUnstamped)
{
    // The blanked fields are of two kinds: four that have a register default and must be filled,
    // and two, KP Text1 and Price Name 2, that have none and must stay blank.
    addPlu(123456, {{"Price Name 1", QVariant()}, {"Price 3", QVariant()}, {"Repeat Round", QVariant()},
                    {"Output KP Num 3", QVariant()}, {"KP Text1", QVariant()}, {"Price Name 2", QVariant()}});
    addPlu(8, {{"KP Text1", s("GRILL")}});
    // This is the stamp addPlu gives a row, so finding it again proves that the row was not
    // written.
    const QDateTime before = m_clock.now().addDays(-1);
    // Returning true accepts the options dialog as it opens, which leaves the register's defaults
    // selected.
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt&) { return true; });
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s("Fill Blanks has completed."), ui::Button::Ok);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        asGrid(made)->btnFillBlanksClick();
    }
    ASSERT_TRUE(m_table->findKey({123456}));
    // The name has room for five digits after "PLU", so 123456 gives PLU12345.
    EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s("PLU12345"));
    EXPECT_DOUBLE_EQ(m_table->value(s("Price 3")).toDouble(), 0.01);
    EXPECT_FALSE(m_table->value(s("Repeat Round")).isNull());
    EXPECT_EQ(m_table->value(s("Output KP Num 3")).toInt(), 0);
    EXPECT_TRUE(m_table->value(s("KP Text1")).isNull()) << "the texts have no register default";
    EXPECT_TRUE(m_table->value(s("Price Name 2")).isNull());
    EXPECT_EQ(m_table->value(s("DtModified")).toDateTime(), m_clock.now());
    ASSERT_TRUE(m_table->findKey({8}));
    EXPECT_EQ(m_table->value(s("DtModified")).toDateTime(), before) << "nothing blank: the row is kept";
    EXPECT_TRUE(script.isDone());
}

TEST_F(PluForms770, TheUsersDefaultsFillThePrinterFieldsAndABadOneWritesNothing)
{
    addPlu(3, {{"KP Text2", QVariant()}, {"Repeat Round", QVariant()}, {"Output KP Num 3", QVariant()},
               {"Commission", QVariant()}});
    addPlu(4, {{"Commission", QVariant()}, {"KP Text2", s("GRILL")}});
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt& dialog) {
        // Button 1 chooses the user's own defaults, which makes the second dialog open after this
        // one.
        dialog.rgOpts()->button(1)->setChecked(true);
        return true;
    });
    // The dialog runner captures this by reference, so changing the text between the two runs
    // changes what the same runner enters.
    QString commission = s("X");
    TfrmEcrPrgSharp750FillPLU::setRunner([&](TfrmEcrPrgSharp750FillPLU& defaults) {
        EXPECT_EQ(defaults.windowTitle(), s("User Defined Defaults"));
        EXPECT_NE(dynamic_cast<TfrmEcrPrgSharp770FillPLU*>(&defaults), nullptr);
        EXPECT_EQ(defaults.control(s("cbKeyColor")), nullptr);
        EXPECT_EQ(defaults.edit(s("edtName2"))->text(), s(" "));
        EXPECT_EQ(defaults.edit(s("edtKPText1"))->text(), s(""));
        EXPECT_EQ(defaults.edit(s("edtKPText5"))->maxLength(), 16);
        // This holds in the second run too, although the first run ticked the box: entries of a
        // refused run are not carried into the next dialog.
        EXPECT_FALSE(defaults.check(s("edtRound"))->isChecked());
        for (int i = 1; i <= 5; ++i)
            EXPECT_NE(defaults.check(QStringLiteral("chkZero%1").arg(i)), nullptr);
        defaults.edit(s("edtKPText2"))->setText(s("FRYER"));
        defaults.edit(s("edtKP3"))->setText(s("4"));
        defaults.edit(s("edtComm"))->setText(commission);
        defaults.check(s("edtRound"))->setChecked(true);
        return true;
    });
    {
        // A commission of "X" is no number: the run refuses it before any row.
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Error, ui::Button::Ok);
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        asGrid(made)->btnFillBlanksClick();
        EXPECT_TRUE(script.isDone());
    }
    ASSERT_TRUE(m_table->findKey({3}));
    // The entered text was valid, yet it is not stored: one bad value stops the whole run, not
    // just its own field.
    EXPECT_TRUE(m_table->value(s("KP Text2")).isNull());
    EXPECT_TRUE(m_table->value(s("Repeat Round")).isNull());

    commission = s("7");
    {
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, s("Fill Blanks has completed."), ui::Button::Ok);
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        asGrid(made)->btnFillBlanksClick();
    }
    ASSERT_TRUE(m_table->findKey({3}));
    EXPECT_EQ(m_table->value(s("KP Text2")).toString(), s("FRYER"));
    EXPECT_TRUE(m_table->value(s("Repeat Round")).toBool());
    EXPECT_EQ(m_table->value(s("Output KP Num 3")).toInt(), 4);
    EXPECT_EQ(m_table->value(s("Commission")).toInt(), 7);
    ASSERT_TRUE(m_table->findKey({4}));
    EXPECT_EQ(m_table->value(s("Commission")).toInt(), 7);
    EXPECT_EQ(m_table->value(s("KP Text2")).toString(), s("GRILL")) << "set fields stay";
}

// One listing layout with the exact bytes it must produce. For layout 5 the expected text stays
// empty, because that test compares only the beginnings of lines.
struct ListingCase
{
    std::string name;
    int layout;
    bool headers;
    QByteArray expected;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes in
// messages.
void PrintTo(const ListingCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the fixture's own.
class PluListing770 : public PluForms770, public ::testing::WithParamInterface<ListingCase>
{
};

TEST_P(PluListing770, WritesTheLayoutWithTwoDecimalsAndDoubledQuotes)
{
    const ListingCase& c = GetParam();
    // Only the price is given two decimals: 1.5 is written as 1.50, while the stock of 2.5 stays
    // 2.5.
    addPlu(101, {{"Price 1", 1.5}, {"Department", 3}, {"Stock", 2.5}});
    // The quotes inside the name must come out doubled. Department is not given, so the default 1
    // is listed, and the Sign setting leaves the price at 1234.56.
    addPlu(102, {{"Price Name 1", s("SAY \"HI\"")}, {"Price 1", 1234.56}, {"Sign", true}, {"Stock", -4}});
    setExportKeys(c.layout, c.headers, true);
    testsupport::ScriptedPrompter script;
    script.expectSaveFileName(path("LIST.TXT"));
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        asGrid(made)->btnInvtExpClick();
    }
    EXPECT_TRUE(script.isDone());
    QFile file(path("LIST.TXT"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Layout 5 writes its field names even with headers off, and quotes a value only when it needs
    // it: PLU00101 is bare, the name with quotes is not. The value() call gives an empty line for
    // a missing one, so a short file fails the check instead of reading out of range.
    if (c.layout == 5) {
        const QList<QByteArray> lines = text.split('\n');
        EXPECT_TRUE(lines.value(0).startsWith("\"PLU Num\",\"Price Name 1\",\"Price 1\",\"Department\""));
        EXPECT_TRUE(lines.value(1).startsWith("101,PLU00101,")) << lines.value(1).toStdString();
        EXPECT_TRUE(lines.value(2).startsWith("102,\"SAY \"\"HI\"\"\",")) << lines.value(2).toStdString();
        EXPECT_FALSE(text.contains("Register Record"));
    } else {
        EXPECT_EQ(text, c.expected);
    }
}

// Every layout from 0 to 5 appears once. The case names become part of the test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PluListing770,
    ::testing::Values(
        ListingCase{"AutoNum", 0, true,
                    "\"AutoNum\",\"PLU Num\",\"PLU Name\",\"Price 1\"\r\n1,101,\"PLU00101\",1.50\r\n"
                    "2,102,\"SAY \"\"HI\"\"\",1234.56\r\n"},
        ListingCase{"NoHeaders", 1, false, "101,\"PLU00101\",1.50\r\n102,\"SAY \"\"HI\"\"\",1234.56\r\n"},
        ListingCase{"Department", 2, true,
                    "\"PLU Num\",\"PLU Name\",\"Price 1\",\"Dept Num\"\r\n101,\"PLU00101\",1.50,3\r\n"
                    "102,\"SAY \"\"HI\"\"\",1234.56,1\r\n"},
        ListingCase{"Stock", 3, true,
                    "\"PLU Num\",\"PLU Name\",\"Price 1\",\"Stock\"\r\n101,\"PLU00101\",1.50,2.5\r\n"
                    "102,\"SAY \"\"HI\"\"\",1234.56,-4\r\n"},
        ListingCase{"DepartmentAndStock", 4, false,
                    "101,\"PLU00101\",1.50,3,2.5\r\n102,\"SAY \"\"HI\"\"\",1234.56,1,-4\r\n"},
        ListingCase{"AllFieldsHeaderEvenWithoutHeaders", 5, false, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PluForms770, AListingLayoutOutsideTheSixIsRefusedAndNoFileWritten)
{
    addPlu(1);
    // Layouts are stored from 0 but shown to the user from 1, so 6 is the first value past Item
    // Listing 6.
    setExportKeys(6, true, true);
    testsupport::ScriptedPrompter script;
    // The file name is still asked for, so the missing file at the end shows that the refusal
    // comes before anything is written.
    script.expectSaveFileName(path("LIST.TXT"));
    script.expect(ui::MessageKind::Error,
                  s("The listing layout 6 is unknown: choose one of Item Listing 1 to 6 in the preferences"),
                  ui::Button::Ok);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        asGrid(made)->btnInvtExpClick();
    }
    EXPECT_TRUE(script.isDone());
    EXPECT_FALSE(QFile::exists(path("LIST.TXT")));
}

TEST_F(PluForms770, GridAndRecordFormStoreAReceivedRowBackUnchanged)
{
    db::Table& row = receivedRow();
    const QByteArray record = registerRecord();
    // The record must survive receiving and sending before a form touches it. Any later difference
    // then comes from the form.
    ASSERT_EQ(settingrecord::send(*m_plu, row, true), record);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        // The row is put into edit and posted with nothing changed, so the grid has to write back
        // what it read.
        made->dtsToUse()->edit();
        ASSERT_TRUE(made->PostRow());
    }
    ASSERT_TRUE(m_table->first());
    EXPECT_EQ(settingrecord::send(*m_plu, *m_table, true), record) << "through the grid";
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu, *m_table, m_plu->GetDetailForm());
        auto* detail = static_cast<TFrmEcrPrgSharp770Plu*>(made.get());
        EXPECT_EQ(detail->windowTitle(), s("PLU"));
        EXPECT_EQ(detail->combo(s("cbxSign"))->currentText(), s("Negative"));
        EXPECT_EQ(detail->findChild<QComboBox*>(s("cbKeyColor")), nullptr);
        ASSERT_TRUE(made->btnOKClick());
    }
    ASSERT_TRUE(m_table->first());
    EXPECT_EQ(settingrecord::send(*m_plu, *m_table, true), record) << "through the record form";
    EXPECT_EQ(m_table->value(s("KP Text5")).toString(), s("KP E"));
}

TEST_F(PluForms770, TheRecordFormsListsFollowTheRecordReachedByNumber)
{
    addPlu(1, {{"Sign", true}, {"Scale", 2}, {"Condiment Type", true}});
    addPlu(2, {{"Sign", false}, {"Scale", 1}});
    // Adding PLU 2 left the table on that row, and the form opens on the current one.
    ASSERT_TRUE(m_table->findKey({1}));
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu, *m_table, m_plu->GetDetailForm());
    auto* detail = static_cast<TFrmEcrPrgSharp770Plu*>(made.get());
    EXPECT_EQ(detail->combo(s("cbxSign"))->currentText(), s("Negative"));
    EXPECT_EQ(detail->combo(s("cbxScale"))->currentText(), s("Compulsory"));

    detail->edtPLUCode()->SetAsInteger(2);
    // The number is set in code, so the exit handler that looks up the record is called directly.
    detail->edtPLUCodeExit();
    EXPECT_EQ(detail->combo(s("cbxSign"))->currentText(), s("Positive"));
    EXPECT_EQ(detail->combo(s("cbxScale"))->currentText(), s("Enable"));
    EXPECT_EQ(detail->combo(s("cbxCondimentType"))->currentText(), s("No"));
    // Both rows are read back after OK, because lists still holding PLU 1's choices would store
    // Negative and Compulsory in PLU 2.
    ASSERT_TRUE(made->btnOKClick());
    ASSERT_TRUE(m_table->findKey({1}));
    EXPECT_TRUE(m_table->value(s("Sign")).toBool());
    EXPECT_EQ(m_table->value(s("Scale")).toInt(), 2);
    ASSERT_TRUE(m_table->findKey({2}));
    EXPECT_FALSE(m_table->value(s("Sign")).toBool());
    EXPECT_EQ(m_table->value(s("Scale")).toInt(), 1);
}

TEST_F(PluForms770, ANumberNotInTheTableMakesANewPluWithTheFormsDefaults)
{
    addPlu(1);
    const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu, *m_table, m_plu->GetDetailForm());
    auto* detail = static_cast<TFrmEcrPrgSharp770Plu*>(made.get());
    detail->edtPLUCode()->SetAsInteger(77);
    // No row has number 77, so leaving the field starts a new row instead of moving to one.
    detail->edtPLUCodeExit();
    ASSERT_TRUE(made->btnOKClick());
    ASSERT_TRUE(m_table->findKey({77}));
    EXPECT_EQ(m_table->value(s("Department")).toInt(), 1);
    EXPECT_TRUE(m_table->value(s("Zero Price 1")).toBool());
    EXPECT_EQ(m_table->value(s("DtAdded")).toDateTime(), m_clock.now());
}

TEST_F(PluForms770, TheSaleListFormListsThe770PluTable)
{
    addPlu(42, {{"Price Name 1", s("NACHOS")}, {"Price 1", 3.25}});
    tEcrPrg* sale = m_ecr->FindPrgByClass("tEcrPrgSharp770PluSale");
    ASSERT_NE(sale, nullptr);
    db::Table& lists = sale->OpenTable();
    lists.append();
    lists.setValue(s("List Num"), 1);
    lists.post();
    // Closing the program's table makes m_table unusable until it is set again at the end of the
    // test.
    m_plu->CloseTable();
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(sale, lists, sale->GetDetailForm());
        auto* list = dynamic_cast<TfrmEcrPrgSharp770PLUSale*>(made.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), s("PLU Sale List"));
        ASSERT_NE(list->pluModel(), nullptr);
        EXPECT_TRUE(list->pluModel()->table().name().endsWith(s("tEcrPrgSharp770PLU"), Qt::CaseInsensitive));
        list->edtSalePrice()->setText(s("1.5"));
        // PLU 42 is the only row in the table, so it is the one added with the price just entered.
        list->btnAddClick();
        ASSERT_TRUE(made->btnOKClick());
    }
    ASSERT_TRUE(lists.first());
    const std::vector<sharp::SaleItem> items = sharp::SaleListItems(lists.value(s("List Items")).toByteArray());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].pluNumber, 42);
    // 150 with two decimals is 1.50, the stored form of the entered "1.5".
    EXPECT_EQ(items[0].salePrice, base::Decimal(150, 2));
    sale->CloseTable();
    // The table is opened again so that the fixture's pointer is valid and TearDown finds the
    // program as other tests leave it.
    m_table = &m_plu->OpenTable();
}

// "Coupon PLU" has two edits on the record form, under both its names: each shows the stored
// PLU, and the one typed into last is what OK stores.
TEST_F(PluForms770, TheCouponPlusTwoEditsShowAndStoreOneField)
{
    addPlu(1, {{"Coupon PLU", 42}});
    ASSERT_TRUE(m_table->findKey({1}));
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu, *m_table, m_plu->GetDetailForm());
        auto* objectPlu = made->findChild<QLineEdit*>(s("edCouponPlu"));
        auto* couponPlu = made->findChild<QLineEdit*>(s("edtCouponPLU"));
        ASSERT_NE(objectPlu, nullptr);
        ASSERT_NE(couponPlu, nullptr);
        EXPECT_EQ(objectPlu->text(), s("42"));
        EXPECT_EQ(couponPlu->text(), s("42"));
        couponPlu->clear();
        // Real key events make a QLineEdit report a user's edit through textEdited, which setText
        // does not. The field is cleared first because typed keys are added to the text already
        // there.
        QTest::keyClicks(couponPlu, s("123456"));
        EXPECT_EQ(objectPlu->text(), s("123456"));
        ASSERT_TRUE(made->btnOKClick());
    }
    ASSERT_TRUE(m_table->findKey({1}));
    EXPECT_EQ(m_table->value(s("Coupon PLU")).toLongLong(), 123456);
    {
        // A new form repeats the check in the other direction, starting from the value just
        // stored, so neither edit is merely a display of the other.
        const std::unique_ptr<TFrmEcrPrgMnt> made = form(m_plu, *m_table, m_plu->GetDetailForm());
        auto* objectPlu = made->findChild<QLineEdit*>(s("edCouponPlu"));
        auto* couponPlu = made->findChild<QLineEdit*>(s("edtCouponPLU"));
        EXPECT_EQ(couponPlu->text(), s("123456"));
        objectPlu->clear();
        QTest::keyClicks(objectPlu, s("7"));
        EXPECT_EQ(couponPlu->text(), s("7"));
        ASSERT_TRUE(made->btnOKClick());
    }
    ASSERT_TRUE(m_table->findKey({1}));
    EXPECT_EQ(m_table->value(s("Coupon PLU")).toLongLong(), 7);
}
