// The 600's PLU grid (a received file shown, new rows, copy, Verify, the listing export's
// layouts, the barcode hand-off of a selection) and its Fill Blanks, driven offscreen.
#include "models/sharp600/plu_grid_form.h"

#include "core/model/work_file.h"
#include "core/settings/settings_file.h"
#include "editing/zelkor_edit.h"
#include "models/sharp600/plu_table.h"
#include "platform/db/table.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp3300/setting_record.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_plu.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;
using Values = std::vector<std::pair<const char*, QVariant>>;

// Each test starts with an empty PLU table and a clock that moves only when it is set, so time
// stamps can be compared exactly. Rows are added straight to the table, and the form is made
// afterwards on that same table. A test that closes and reopens the table must also renew m_table.
class PluGrid600 : public Sharp600Machine
{
protected:
    void SetUp() override
    {
        Sharp600Machine::SetUp();
        testsupport::ensureApplication();
        m_clock.setNow(QDateTime(QDate(2024, 5, 2), QTime(14, 0)));
        m_plu = m_ecr->FindPrgByClass("tEcrPrgSharp600PLU");
        ASSERT_NE(m_plu, nullptr);
        // Kept as a pointer to the table the program has open. It holds until that table is
        // closed.
        m_table = &settingrecord::emptied(*m_plu);
        setExportKeys(0, true);
    }
    void TearDown() override
    {
        // The runners belong to the dialog classes, not to one dialog, so a lambda left here would
        // go on answering for the next test.
        TEcrPrgSharp410PLUFillerOpt::setRunner({});
        TfrmEcrPrgSharp750FillPLU::setRunner({});
        m_plu->CloseTable();
        Sharp600Machine::TearDown();
    }

    // An item with every field the register's Fill Blanks gives, stamped yesterday, then the
    // values given.
    void addItem(qint64 number, const char* type, const Values& values = {})
    {
        // Later steps overwrite earlier ones: the new-row values, the fill values for fields still
        // null, the key and the stamp, and last the caller's values. Coming last, they can blank a
        // field with QVariant() or replace even the number and Type given as arguments. Adding a
        // row with no extra values leaves nothing for Verify to report.
        m_table->append();
        sharp600::PluNewRow(*m_table, true);
        // Entries whose value is a name are passed over, and only null fields are filled, so what
        // PluNewRow has set stays.
        for (const sharp::PluFillDefault& fill : sharp600::RegisterPluDefaults())
            if (fill.name == sharp::PluFillDefault::Name::None && m_table->value(fill.field).isNull())
                m_table->setValue(fill.field, fill.value);
        m_table->setValue(s("PLU Num"), number);
        m_table->setValue(s("Type"), s(type));
        // Yesterday's stamp makes any later write visible, since a row that is changed gets the
        // current time.
        m_table->setValue(s("DtModified"), yesterday());
        for (const auto& [field, value] : values)
            m_table->setValue(s(field), value);
        m_table->post();
    }
    QDateTime yesterday() const { return m_clock.now().addDays(-1); }
    void setExportKeys(int layout, bool defaults)
    {
        // The tests call this before they make the grid. The layout is written without a range
        // check, which lets a test store -1 or 6. "Default" decides whether an appended row gets
        // the register's values.
        const auto keys = settings::OpenSettingsFile(s("SharpExport"));
        keys->writeInteger(s("ListingIndex"), layout);
        keys->writeBool(s("Headers"), true);
        keys->writeBool(s("Default"), defaults);
    }
    // Like the program, it finds the form through the class name GetFormClass gives. The form
    // works on m_table itself, so the tests read the form's current row through that pointer.
    std::unique_ptr<TFrmEcrPrgMnt> grid()
    {
        std::unique_ptr<TFrmEcrPrgMnt> made(
            (*findMaintenanceForm(m_plu->GetFormClass()))(nullptr, m_plu, *m_table, nullptr));
        made->FormActivate();
        return made;
    }
    static TfrmEcrPrgSharp600PluGrd* asGrid(const std::unique_ptr<TFrmEcrPrgMnt>& made)
    {
        // An unchecked cast. That the factory really gives this class is checked with dynamic_cast
        // in the first test below.
        return static_cast<TfrmEcrPrgSharp600PluGrd*>(made.get());
    }
    QString path(const char* name) const { return QDir(m_root.path()).filePath(s(name)); }
    // Every row's number, Type and stamp, by number (the table moved to its key order).
    std::vector<std::tuple<qint64, QString, QDateTime>> rows()
    {
        std::vector<std::tuple<qint64, QString, QDateTime>> all;
        // Key order makes two results comparable whatever sort the grid has chosen. The walk also
        // ends past the last row, so a test that cares about the current row must read it before
        // calling this.
        m_table->setIndexName({});
        for (bool more = m_table->first(); more; more = m_table->next())
            all.emplace_back(m_table->value(s("PLU Num")).toLongLong(), m_table->value(s("Type")).toString(),
                             m_table->value(s("DtModified")).toDateTime());
        return all;
    }
    void chooseUserDefaults()
    {
        // Button 1 picks the user's own defaults. Returning true stands for OK and false for
        // Cancel, and a runner that returns true without touching the buttons gets the register's
        // defaults.
        TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt& dialog) {
            dialog.rgOpts()->button(1)->setChecked(true);
            return true;
        });
    }

    tEcrPrg* m_plu = nullptr;
    db::Table* m_table = nullptr;
};

} // namespace

TEST_F(PluGrid600, AReceivedPluFileLoadsInTheGrid)
{
    // SetUp left the table open and empty. It is closed while the received file is saved and
    // opened again afterwards, which is why m_table is set anew.
    m_plu->CloseTable();
    sim::Sharp600Tables tables;
    sim::setPlu600File(tables, sim::kPlu600Code, sim::plu600Records(5));
    workfile::write(path("ALLOC.ECR"), storedBlocks(tables.fileAllocBlocks()));
    // The allocations go in before the PLU file, in the same order as in the fixture of the form
    // tests.
    ASSERT_TRUE(m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc")->FileToTbl(path("ALLOC.ECR")).ok);
    workfile::write(path("RECV.ECR"),
                    storedBlocks(tables.patternBlocks(sim::kPlu600Code, QByteArray("F4000800100000000000"))));
    const TransferResult saved = m_plu->FileToTbl(path("RECV.ECR"));
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    m_table = &m_plu->OpenTable();

    const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
    EXPECT_NE(dynamic_cast<TfrmEcrPrgSharp600PluGrd*>(made.get()), nullptr);
    ui::TableModel* model = made->dtsToUse();
    model->fetchAll();
    ASSERT_EQ(model->rowCount(), 5);
    // The number box follows the current row, which is the first one once the grid is active.
    EXPECT_EQ(asGrid(made)->edtPLU()->AsInteger(), sim::kFirstItem + 1);
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s("All fields are verified."), ui::Button::Ok);
    // The received rows also pass Verify, so each Type agrees with its number and no checked field
    // was left blank by the receive.
    asGrid(made)->btnVerifyClick();
    EXPECT_TRUE(script.isDone());
}

TEST_F(PluGrid600, VerifyChecksTypesNumbersRepeatsAndBlanksAndNeverWrites)
{
    // Each case gives its rows, the messages in the order they appear, and the number of the row
    // left current. The limits are tested on both sides for a PLU: 99999 passes and 100000
    // doesn't. Types are compared with their case, so "plu" counts as none. Blanks don't end the
    // check: two rows without a first price give two messages. The table is left on the last row
    // with a blank, so with rows 1, 2 and 3 and blanks only in 2, row 2 is shown.
    const struct
    {
        const char* name;
        std::vector<std::tuple<qint64, const char*, Values>> items;
        std::vector<const char*> messages;
        qint64 shownNumber;
    } cases[] = {
        {"a repeat apart from its twin", {{123, "PLU", {}}, {123, "EAN_8", {}}, {123, "PLU", {}}},
         {"This file will not send correctly because There is a duplicate PLU/UPC.  Please remove/change duplicate "
          "before sending!"},
         123},
        {"one number of two Types", {{123, "PLU", {}}, {123, "EAN_8", {}}}, {"All fields are verified."}, 123},
        {"the largest PLU", {{99999, "PLU", {}}}, {"All fields are verified."}, 99999},
        {"a PLU too long, the last row", {{5, "PLU", {}}, {100000, "PLU", {}}},
         {"This file will not send correctly because there is a PLU type mismatch.  Please check the type with the "
          "PLU number before sending!"},
         100000},
        {"an UPC-E too long", {{1000000, "UPC_E", {}}, {1000001, "EAN_8", {}}},
         {"This file will not send correctly because there is a UPC_E type mismatch.  Please check the type with "
          "the UPC_E number before sending!"},
         1000000},
        {"no Type", {{7, "plu", {}}},
         {"This file will not send correctly because not all PLUs have a correct type.  Please fill in all PLU types "
          "before sending!"},
         7},
        {"a blank first price and department",
         {{1, "PLU", {}}, {2, "PLU", {{"Price 1", QVariant()}, {"Department", QVariant()}}}, {3, "PLU", {}}},
         {"Field Price 1 is blank", "Field Department is blank"},
         2},
        {"a blank first price only", {{1, "PLU", {{"Price 1", QVariant()}}}, {2, "PLU", {{"Price 1", QVariant()}}}},
         {"Field Price 1 is blank", "Field Price 1 is blank"},
         2},
        {"the key data in its old words", {{1, "PLU", {{"Key Data", QVariant()}}}}, {"Field Key Date is blank"}, 1},
        {"the minimum stock in its old words", {{1, "PLU", {{"Minimum Stock", QVariant()}}}},
         {"Field MinimumStock is blank"},
         1},
        {"a blank record delete is off", {{1, "PLU", {{"Record Delete", QVariant()}}}}, {"All fields are verified."}, 1},
        {"an empty table", {}, {"No PLUs to verify"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one table, so what the last one added is removed first.
        settingrecord::emptied(*m_plu);
        for (const auto& [number, type, values] : c.items)
            addItem(number, type, values);
        // Taken before the grid exists, as rows() changes the order and the current row.
        const auto before = rows();
        testsupport::ScriptedPrompter script;
        for (const char* message : c.messages)
            script.expect(ui::MessageKind::Information, s(message), ui::Button::Ok);
        {
            const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
            // The rows are stamped yesterday, so a row that Verify posted would carry a time near
            // this one and differ from the copy taken before.
            m_clock.setNow(m_clock.now().addSecs(60));
            asGrid(made)->btnVerifyClick();
            EXPECT_TRUE(script.isDone());
            // An empty table has no current row to compare, so the 0 in that case is only a
            // filler.
            if (!c.items.empty()) {
                EXPECT_EQ(m_table->value(s("PLU Num")).toLongLong(), c.shownNumber);
            }
        }
        // Must come after the check of the shown number, because rows() walks the table to its
        // end.
        EXPECT_EQ(rows(), before) << "a check writes nothing";
    }
}

TEST_F(PluGrid600, ANewRowTakesTheRegistersDefaultsOrOnlyItsNumberAndDates)
{
    // This row has Index 1, which is why the appended one below gets 2.
    addItem(1, "PLU");
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        made->dtsToUse()->appendRow();
        EXPECT_EQ(m_table->value(s("Type")).toString(), s("PLU"));
        EXPECT_EQ(m_table->value(s("Index")).toInt(), 2);
        EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s("PL00000"));
        EXPECT_EQ(m_table->value(s("KP Text 6")).toString(), s("PL00000"));
        EXPECT_EQ(m_table->value(s("Department")).toInt(), 1);
        EXPECT_EQ(m_table->value(s("Amt Entry Type")).toInt(), 2);
        EXPECT_TRUE(m_table->value(s("Zero Price 1")).toBool());
        // Drops the row that was never posted, so the second half starts again with just the one
        // item.
        made->dtsToUse()->cancel();
    }
    // The new setting is followed by a new grid, and the form made before it is already gone.
    setExportKeys(0, false);
    const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
    made->dtsToUse()->appendRow();
    for (const char* field : {"Type", "Index", "Price Name 1", "Department", "Zero Price 1", "KP Text 1", "Stock"})
        EXPECT_TRUE(m_table->value(s(field)).isNull()) << field;
    // The dates are filled even with the defaults switched off. The match is exact because the
    // clock stands still.
    EXPECT_EQ(m_table->value(s("DtAdded")).toDateTime(), m_clock.now());
    made->dtsToUse()->cancel();
}

TEST_F(PluGrid600, ACopyTakesAFreshIndex)
{
    addItem(5, "PLU", {{"Price 1", 2.5}});
    addItem(6, "PLU");
    const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
    // Row 0 is item 5, whose price of 2.5 is how the copy is recognised.
    made->dtsToUse()->setCurrentRow(0);
    // A real click, so this also covers the connection from the button to its handler, which the
    // tests that call the handler directly don't.
    static_cast<TFrmEcrPrgMntGrd*>(made.get())->btnCopy()->click();
    // The copy is still a pending insert here and reaches the table only with PostRow. Its Index
    // is 3, the next after the 1 and 2 of the rows above, and not a repeat of the copied row's.
    ASSERT_EQ(m_table->state(), db::RowState::Insert);
    EXPECT_EQ(m_table->value(s("Index")).toInt(), 3);
    EXPECT_DOUBLE_EQ(m_table->value(s("Price 1")).toDouble(), 2.5);
    ASSERT_TRUE(made->PostRow()) << "the copy's key is its own";
}

TEST_F(PluGrid600, AListingLayoutOutsideTheSixIsRefusedAndNoFileWritten)
{
    addItem(1, "PLU");
    // The setting counts from 0 to 5, so these are the nearest values outside it. The message
    // speaks of Item Listing 1 to 6 because it counts from one.
    for (int layout : {-1, 6}) {
        setExportKeys(layout, true);
        testsupport::ScriptedPrompter script;
        // The file name is asked for first and the layout refused after that, so the script needs
        // both, in this order. No file may be left under the chosen name.
        script.expectSaveFileName(path("LIST.TXT"));
        script.expect(ui::MessageKind::Error,
                      s("The listing layout %1 is unknown: choose one of Item Listing 1 to 6 in the preferences")
                          .arg(layout),
                      ui::Button::Ok);
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        asGrid(made)->btnInvtExpClick();
        EXPECT_TRUE(script.isDone());
        EXPECT_FALSE(QFile::exists(path("LIST.TXT")));
    }
}

TEST_F(PluGrid600, PrintBarcodesWritesTheSelectedRowsOrAllOfThem)
{
    addItem(1, "PLU", {{"Price Name 1", s("ONE")}, {"Price 1", 1.5}});
    addItem(2, "PLU", {{"Price Name 1", s("TWO")}, {"Price 1", 2}});
    addItem(123456, "UPC_E", {{"Price Name 1", s("SIX")}, {"Price 1", 3}});
    // The hand-off file goes beside the program named in this setting, with the extension .txt. No
    // program is there to be started, but the file is written all the same.
    settings::OpenSettingsFile(s("Tindrel"))->writeString(s("Tindrel"), path("tindrel"));
    const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
    // Reads the file anew after each click. The counts go from 3 to 2, back to 3 and then to 1, so
    // each export has to replace the file and not add to it.
    auto readHandOff = [this] {
        QFile file(path("tindrel.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    asGrid(made)->btnPrintBarcodesClick();
    const QByteArray all = readHandOff();
    EXPECT_EQ(all.count("\r\n"), 3);
    EXPECT_TRUE(all.startsWith("1,ONE,1.5,0\r\n")) << all.constData();

    ui::TableModel* model = made->dtsToUse();
    QItemSelectionModel* selection = asGrid(made)->DBGrid1()->selectionModel();
    // The third row is selected before the first, yet the file must begin with item 1: rows are
    // written in the table's order, not in the order they were picked.
    selection->select(model->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    asGrid(made)->btnPrintBarcodesClick();
    const QByteArray chosen = readHandOff();
    EXPECT_EQ(chosen.count("\r\n"), 2);
    EXPECT_TRUE(chosen.startsWith("1,ONE,1.5,0\r\n")) << chosen.constData();
    // The number before the comma isn't checked here, as a UPC-E is written with its check digit
    // added. The final 4 is the digit for that symbology.
    EXPECT_TRUE(chosen.contains(",SIX,3,4\r\n")) << chosen.constData();

    // A plain click's row is no choice; the same row picked with Ctrl is.
    QTableView* view = asGrid(made)->DBGrid1();
    const QPoint second = view->visualRect(model->index(1, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    asGrid(made)->btnPrintBarcodesClick();
    EXPECT_EQ(readHandOff().count("\r\n"), 3);
    // Without this the Ctrl click would toggle the row that the plain click had selected, and so
    // take it out of the selection again.
    selection->clearSelection();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
    asGrid(made)->btnPrintBarcodesClick();
    EXPECT_EQ(readHandOff(), QByteArray("2,TWO,2,0\r\n"));
}

// Six rows cover the blanks that matter: a number, a Type, a name, a kitchen text and a price,
// plus one row with nothing missing. The largest number is 90000000, so the two rows without one
// must get 90000001 and 90000002. Counting on from the last row in the sort by name would give
// 501.
TEST_F(PluGrid600, RegisterDefaultsNumberPastTheLargestWhateverTheSortAndTypeByMagnitude)
{
    addItem(90000000, "EAN_8", {{"Price Name 1", s("APPLE")}});
    addItem(500, "PLU", {{"Price Name 1", s("ZUCCHINI")}});
    // The Type passed as an argument is blanked by the values after it, leaving a six-digit number
    // whose Type must be worked out.
    addItem(123456, "PLU", {{"Type", QVariant()}, {"Price Name 1", s("BEAN")}, {"KP Text 2", QVariant()}});
    addItem(12345678, "PLU", {{"Type", QVariant()}, {"Price Name 1", s("CORN")}});
    addItem(1, "PLU",
            {{"PLU Num", QVariant()}, {"Type", QVariant()}, {"Price Name 1", s("MANGO")}, {"Price 3", QVariant()}});
    addItem(2, "EAN_8", {{"PLU Num", QVariant()}, {"Price Name 1", QVariant()}});
    TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt&) { return true; });
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s("Fill Blanks operation complete."), ui::Button::Ok);
    // Taken before the clock moves on, because yesterday() is reckoned from the current time and
    // would later be 60 seconds off.
    const QDateTime before = yesterday();
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        // The grid by name: ZUCCHINI (500) last.
        made->dtsToUse()->setIndexName(s("Price Name 1"));
        m_clock.setNow(m_clock.now().addSecs(60));
        asGrid(made)->btnFillBlanksClick();
    }
    EXPECT_TRUE(script.isDone());
    m_table->setIndexName({});
    // The rows without a number in key order: the one without a Type first.
    ASSERT_TRUE(m_table->findKey({90000001}));
    // The number has to be filled before the Type, since the Type is derived from it: 90000001 has
    // eight digits and so becomes EAN_8.
    EXPECT_EQ(m_table->value(s("Type")).toString(), s("EAN_8")) << "the Type of the number just given";
    EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s("MANGO"));
    EXPECT_DOUBLE_EQ(m_table->value(s("Price 3")).toDouble(), 0);
    EXPECT_EQ(m_table->value(s("DtModified")).toDateTime(), m_clock.now());
    ASSERT_TRUE(m_table->findKey({90000002}));
    EXPECT_EQ(m_table->value(s("Type")).toString(), s("EAN_8")) << "a Type given stays";
    // The name starts with PLU even though this row's Type is EAN_8. The number in it is again the
    // one just assigned.
    EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s("PLU90000002"));
    ASSERT_TRUE(m_table->findKey({123456}));
    EXPECT_EQ(m_table->value(s("Type")).toString(), s("UPC_E"));
    // The kitchen text is PL with the first five digits of 123456, as long as the PL00000 a new
    // row gets.
    EXPECT_EQ(m_table->value(s("KP Text 2")).toString(), s("PL12345"));
    ASSERT_TRUE(m_table->findKey({12345678}));
    EXPECT_EQ(m_table->value(s("Type")).toString(), s("EAN_8"));
    ASSERT_TRUE(m_table->findKey({500}));
    EXPECT_EQ(m_table->value(s("DtModified")).toDateTime(), before) << "nothing blank: not written";
    // Six rows were added and six remain: blanks are filled in place and no row is created.
    EXPECT_EQ(m_table->recordCount(), 6);
}

TEST_F(PluGrid600, TheTypeOfANumberGoesByItsMagnitude)
{
    // Five digits give a PLU, six a UPC_E, eight an EAN_8, twelve a UPC_A and thirteen an EAN_13.
    // A number of fourteen digits fits none of the barcode types and falls back to PLU.
    const std::pair<qint64, const char*> cases[] = {{99999, "PLU"},           {123456, "UPC_E"},
                                                    {12345678, "EAN_8"},      {123456789012, "UPC_A"},
                                                    {1234567890123, "EAN_13"}, {12345678901234, "PLU"}};
    for (const auto& [number, type] : cases)
        EXPECT_EQ(sharp::ItemTypeOf(number), s(type)) << number;
}

TEST_F(PluGrid600, UserDefaultsGiveTheirTypeAndNamesAndRefuseAPriceTheRegisterCannotHold)
{
    // The largest number in the table, so the row without one becomes 41.
    addItem(40, "PLU");
    addItem(1, "PLU",
            {{"PLU Num", QVariant()}, {"Type", QVariant()}, {"Index", QVariant()}, {"Price Name 1", QVariant()},
             {"Price Name 6", QVariant()}, {"Price 2", QVariant()}, {"Taxable3", QVariant()}});
    chooseUserDefaults();
    // The runner plays the user while the dialog is open. It checks what the dialog starts with,
    // changes it, tries a price that is too high, and closes with one that is allowed.
    TfrmEcrPrgSharp750FillPLU::setRunner([](TfrmEcrPrgSharp750FillPLU& defaults) {
        EXPECT_EQ(defaults.windowTitle(), s("User Defined Defaults"));
        EXPECT_EQ(defaults.combo(s("cbxType"))->currentText(), s("PLU"));
        EXPECT_EQ(defaults.edit(s("edtName1"))->text(), s("PLU"));
        EXPECT_TRUE(defaults.check(s("chkZero1"))->isChecked());
        EXPECT_FALSE(defaults.check(s("chkZero2"))->isChecked());
        EXPECT_TRUE(defaults.check(s("chkAddNum"))->isChecked());
        defaults.combo(s("cbxType"))->setCurrentText(s("UPC_E"));
        defaults.check(s("chkAddNum"))->setChecked(false);
        for (int i = 1; i <= 6; ++i)
            defaults.edit(s("edtName%1").arg(i))->setText(QString(QChar(u'A' + i - 1)));
        // Just above the limit. Six digits of cents end at 9999.99, and that value is accepted
        // below.
        defaults.edit(s("edtPrice2"))->setText(s("10000"));
        defaults.check(s("chkTax3"))->setChecked(true);
        {
            testsupport::ScriptedPrompter refusal;
            refusal.expect(ui::MessageKind::Information, s("Price 2 can not exceed $9999.99"), ui::Button::Ok);
            defaults.accept();
            // A new QDialog has the result Rejected, and only a real accept changes it. The value
            // here shows that accept() turned back before closing.
            EXPECT_EQ(defaults.result(), QDialog::Rejected) << "kept open";
        }
        defaults.edit(s("edtPrice2"))->setText(s("9999.99"));
        defaults.accept();
        EXPECT_EQ(defaults.result(), QDialog::Accepted);
        return true;
    });
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s("Fill Blanks operation complete."), ui::Button::Ok);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        asGrid(made)->btnFillBlanksClick();
    }
    EXPECT_TRUE(script.isDone());
    ASSERT_TRUE(m_table->findKey({41}));
    // Chosen in the dialog. Going by its size, 41 would be a PLU.
    EXPECT_EQ(m_table->value(s("Type")).toString(), s("UPC_E"));
    EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s("A"));
    // The box for adding the number was cleared. The first name comes out as plain A, while the
    // sixth still has the number after its letter: F41.
    EXPECT_EQ(m_table->value(s("Price Name 6")).toString(), s("F41"));
    EXPECT_DOUBLE_EQ(m_table->value(s("Price 2")).toDouble(), 9999.99);
    EXPECT_TRUE(m_table->value(s("Taxable3")).toBool());
    // A blank Index is filled with 0 here, not with the next free one as for an appended or copied
    // row.
    EXPECT_EQ(m_table->value(s("Index")).toInt(), 0);
}

TEST_F(PluGrid600, CancelInEitherDialogChangesNothing)
{
    addItem(1, "PLU", {{"Price 1", QVariant()}});
    const auto before = rows();
    // The first round cancels the choice of defaults. The second confirms it and cancels the
    // dialog that follows, where a first answer has already been taken.
    for (bool inDefaults : {false, true}) {
        if (inDefaults) {
            chooseUserDefaults();
            TfrmEcrPrgSharp750FillPLU::setRunner([](TfrmEcrPrgSharp750FillPLU&) { return false; });
        } else {
            TEcrPrgSharp410PLUFillerOpt::setRunner([](TEcrPrgSharp410PLUFillerOpt&) { return false; });
        }
        testsupport::ScriptedPrompter script;
        const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
        asGrid(made)->btnFillBlanksClick();
        // Not even the message that the operation is complete may appear after a Cancel.
        EXPECT_TRUE(script.shown().empty());
    }
    EXPECT_EQ(rows(), before);
    ASSERT_TRUE(m_table->first());
    // rows() holds only number, Type and stamp, so the blank price has to be checked on its own.
    EXPECT_TRUE(m_table->value(s("Price 1")).isNull());
}

TEST_F(PluGrid600, SearchFindsByNumberAndTypeAndRefusesAMissingOrWrongNumber)
{
    // Number 123 exists under two Types, so finding the right one depends on the Type box.
    addItem(123, "PLU", {{"Price Name 1", s("COLA")}});
    addItem(123, "EAN_8", {{"Price Name 1", s("BREAD")}});
    addItem(40001234, "EAN_8", {{"Price Name 1", s("MILK")}});
    const std::unique_ptr<TFrmEcrPrgMnt> made = grid();
    TfrmEcrPrgSharp600PluGrd* form = asGrid(made);
    QStringList entries;
    for (QAbstractButton* item : form->searchItems()->buttons())
        entries << item->text();
    EXPECT_EQ(entries.first(), s("PLU NUM, Type"));
    // The picker of the sale-list forms does offer Index. This grid leaves it out.
    EXPECT_FALSE(entries.contains(s("Index")));
    const QString advice = s("\n\r\n\rYou must enter a valid PLU Num");
    // The cases run in turn on one form, and a refused search must leave the row where it was,
    // which is why COLA is expected three more times. 40001234 is there as an EAN_8, so it isn't
    // found together with PLU, but the search by number alone ignores the Type box and finds it.
    // The Type entry takes its value from that box and stops at the first match, BREAD. A name is
    // found by its first letters in either case: "co" gives COLA.
    const struct
    {
        const char* entry;
        const char* value;
        const char* type;
        QString message;
        const char* name; // the row shown afterwards
    } cases[] = {
        {"PLU NUM, Type", "123", "EAN_8", {}, "BREAD"},
        {"PLU NUM, Type", "123", "PLU", {}, "COLA"},
        {"PLU NUM, Type", "40001234", "PLU", s("Item not found"), "COLA"},
        {"PLU NUM, Type", "", "PLU", s("No Search Criteria!") + advice, "COLA"},
        {"PLU Num", "12x", "PLU", s("Invalid PLU Num!") + advice, "COLA"},
        {"PLU Num", "40001234", "PLU", {}, "MILK"},
        {"Type", "", "EAN_8", {}, "BREAD"},
        {"Price Name 1", "co", "UPC_E", {}, "COLA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.value);
        for (QAbstractButton* item : form->searchItems()->buttons())
            if (item->text() == s(c.entry))
                item->setChecked(true);
        form->edtSearchValue()->setText(s(c.value));
        form->cbxType()->setCurrentText(s(c.type));
        testsupport::ScriptedPrompter script;
        // A search that finds its row shows no message, so nothing is scripted for it.
        if (!c.message.isEmpty())
            script.expect(ui::MessageKind::Information, c.message, ui::Button::Ok);
        form->btnSearchClick();
        EXPECT_TRUE(script.isDone());
        EXPECT_EQ(m_table->value(s("Price Name 1")).toString(), s(c.name));
    }
}
