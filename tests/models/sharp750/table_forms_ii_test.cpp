// The detail forms and listings of the 750's direct keys, employees, servers, recipes and
// ingredients, driven offscreen on rows decoded from register records.
#include "tests/models/sharp750/machine_750.h"

#include "editing/grid_listing.h"
#include "editing/program_form.h"
#include "editing/record_forms.h"
#include "models/sharp750/direct_key_form.h"
#include "models/common/record_layout.h"
#include "models/sharp750/staff_forms.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Register records are decoded into table rows, shown in the detail forms and stored again, to
// check that an untouched form changes nothing and that an edited one stores or refuses what it
// should. The shared fixture supplies the path: a row is decoded into an emptied table, the form
// named by the program is built on it, and the row is read again after OK or Cancel. Tests return
// the cursor to the first row before they read values back. Parameter tables supply the records,
// and a separate group lays out the printed listings and counts their pages.
struct FormCase
{
    std::string name;
    const char* className;
    QByteArray record;
    // Pairs of field index and length in characters, set on the program before its record size is
    // checked. The empty default lets most cases leave them out.
    std::vector<std::pair<int, int>> fieldLens = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; a failing case is then reported by its name and not as raw bytes.
void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.name;
}

// Shared by the form and listing tests below; it adds the Qt application that their widgets need
// to the machine fixture.
class Forms750 : public Machine750Test
{
protected:
    void SetUp() override
    {
        Machine750Test::SetUp();
        testsupport::ensureApplication();
    }

    // The program's table holding one row decoded from `record`, its cursor on it.
    db::Table& receivedRow(tEcrPrgSharp750& prg, const QByteArray& record)
    {
        // The buffer has the size of a full block and is padded with '0'. The record starts at
        // offset 10, the position BufToRec is given, so it may be at most kBlockBufferSize - 10
        // characters long; std::copy does not check this.
        QByteArray received(tEcrFnct::kBlockBufferSize, '0');
        std::copy(record.begin(), record.end(), received.begin() + 10);
        prg.SetBlkNum(2);
        db::Table& table = emptyTable(prg);
        table.append();
        int pos = 10;
        prg.BufToRec(table, received, pos, 0);
        table.post();
        // The table was emptied first, so its first row is the one just posted.
        table.first();
        return table;
    }

    // Reads the columns in the order of the table definition, including those with no control on
    // the form, so a comparison also notices a change the user would not see.
    static QVariantList rowValues(db::Table& table)
    {
        QVariantList values;
        for (const db::FieldDef& def : table.def().fields)
            values << table.value(def.name);
        return values;
    }

    // Looks up the form by the name the program gives, so the tests also cover the link between a
    // program and its form. The factory returns a bare pointer, which the unique_ptr takes over.
    std::unique_ptr<TFrmEcrPrgMnt> detailForm(tEcrPrgSharp750& prg, db::Table& table)
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetDetailForm());
        EXPECT_NE(factory, nullptr) << prg.GetDetailForm().toStdString();
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
        // The form is not shown here, so the test runs its activation step itself.
        form->FormActivate();
        return form;
    }
};

class DetailForm750 : public Forms750, public ::testing::WithParamInterface<FormCase>
{
};

TEST_P(DetailForm750, StoresAReceivedRowBackUnchanged)
{
    const FormCase& c = GetParam();
    tEcrPrgSharp750& prg = *program(c.className);
    // The record size can depend on these lengths, so they are set before the size is compared:
    // the ingredient case gives field 6 eight characters for its record of 34.
    for (const auto& [k, chars] : c.fieldLens)
        prg.SetFieldLen(k, chars);
    ASSERT_EQ(c.record.size(), prg.GetPrgRecSize());
    db::Table& table = receivedRow(prg, c.record);
    // Taken before the form exists, so whatever the form does to the row, on opening or on OK,
    // shows as a difference.
    const QVariantList before = rowValues(table);
    {
        std::unique_ptr<TFrmEcrPrgMnt> form = detailForm(prg, table);
        EXPECT_FALSE(form->windowTitle().isEmpty());
        ASSERT_TRUE(form->btnOKClick());
    }
    table.first();
    EXPECT_EQ(rowValues(table), before);
    prg.CloseTable();
}

// A direct-key record is two characters of key number and five levels of six, 32 in all. In
// "12FE0007FF0000..." the first level is FE and department 0007; a PLU level such as 000123 uses
// all six digits for its number, and FF0000 is an empty level.
INSTANTIATE_TEST_SUITE_P(
    Tables, DetailForm750,
    ::testing::Values(
        FormCase{"DepartmentKey", "tEcrPrgSharp750DirectKey", "12FE0007FF0000FF0000FF0000FF0000"},
        FormCase{"PluKey", "tEcrPrgSharp750DirectKey", "05000123FF0000456789FF0000FF0000"},
        FormCase{"UnusedKey", "tEcrPrgSharp750DirectKey", "2AFF0000FF0000FF0000FF0000FF0000"},
        FormCase{"Employee", "tEcrPrgSharp750Employee", "000000123456780012030040010200044A4F484E00000000"},
        FormCase{"Server", "tEcrPrgSharp750Server",
                 "00123456024000001000000020000000199900002999001250060A03414E4E4100000000"},
        // Bits 5 and 6 both set: an entry rule the list does not name stays as it was.
        FormCase{"ServerWithAnUnnamedRule", "tEcrPrgSharp750Server",
                 "00123456026000001000000020000000199900002999001250060A03414E4E4100000000"},
        FormCase{"Recipe", "tEcrPrgSharp750RecipeTbl",
                 "0005000100020003" + QByteArray(68, '0') + "000015000000025000012000" + QByteArray(136, '0')},
        FormCase{"Ingredient", "tEcrPrgSharp750Ingrdnt", "00080001254F494C00000000000002500D", {{6, 8}}}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

TEST_F(Forms750, ServerListShowsAnUnnamedRuleAsOneMoreItem)
{
    tEcrPrgSharp750& prg = *program("tEcrPrgSharp750Server");
    db::Table& table =
        receivedRow(prg, "00123456026000001000000020000000199900002999001250060A03414E4E4100000000");
    const std::unique_ptr<TFrmEcrPrgMnt> form = detailForm(prg, table);
    // The cast is not checked at run time; it relies on the server program's detail form being of
    // this class.
    QComboBox* list = static_cast<TFrmEcrPrgSharp750Server*>(form.get())->cbxEnterCompulsory();
    ASSERT_NE(list, nullptr);
    // Three named rules and the extra one. The record's byte 60 has bits 5 and 6 set, which read
    // together as 3, and the list shows that number for want of a name.
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentText(), QStringLiteral("3"));
    // Picking a named rule must replace the unnamed value; it is kept only as long as the user
    // leaves the list alone.
    list->setCurrentIndex(1);
    ASSERT_TRUE(form->btnOKClick());
    table.first();
    EXPECT_EQ(table.value(QStringLiteral("Compulsory")).toInt(), 1);
    prg.CloseTable();
}

// What the register would wrap is refused at post, in the field's words, and nothing is stored.
TEST_F(Forms750, DepartmentKey100AndDrawer9AreRefusedAtPost)
{
    // Holds the two expected messages in the order in which the forms below raise them, and has to
    // outlive both forms. The isDone() check at the end fails if one of them never came.
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Error, QStringLiteral("Value for Dept. Code must be between 1 and 99."),
                  ui::Button::Ok);
    script.expect(ui::MessageKind::Error, QStringLiteral("Value for Drawer Number must be between 0 and 7."),
                  ui::Button::Ok);

    tEcrPrgSharp750& keys = *program("tEcrPrgSharp750DirectKey");
    db::Table& keyTable = receivedRow(keys, "12FE0007FF0000FF0000FF0000FF0000");
    {
        const std::unique_ptr<TFrmEcrPrgMnt> form = detailForm(keys, keyTable);
        auto* key = static_cast<TFrmEcrPrgSharp750DirectKey*>(form.get());
        // isHidden() tells whether the panel itself was hidden. isVisible() would be no use here,
        // since it is false for every child of a window that is not shown.
        EXPECT_FALSE(key->pnlDept()->isHidden());
        EXPECT_TRUE(key->pnlPLU()->isHidden());
        auto* dept = qobject_cast<QLineEdit*>(key->deptFields()->editor(key->dtsToUse()->column(QStringLiteral("Level1"))));
        ASSERT_NE(dept, nullptr);
        EXPECT_EQ(dept->text(), QStringLiteral("7"));
        // The level has room for four digits, so 100 would fit the record; it is the range 1 to 99
        // that refuses it.
        dept->setText(QStringLiteral("100"));
        EXPECT_FALSE(form->btnOKClick());
        // A refused OK leaves the form open with the bad value in it. Cancel drops the edit, and
        // the stored level is still 7 below.
        form->btnCancelClick();
    }
    keyTable.first();
    EXPECT_EQ(keyTable.value(QStringLiteral("Level1")).toInt(), 7);
    keys.CloseTable();

    tEcrPrgSharp750& servers = *program("tEcrPrgSharp750Server");
    db::Table& serverTable =
        receivedRow(servers, "00123456024000001000000020000000199900002999001250060A03414E4E4100000000");
    {
        const std::unique_ptr<TFrmEcrPrgMnt> form = detailForm(servers, serverTable);
        auto* server = static_cast<TFrmEcrPrgSharp750Server*>(form.get());
        auto* drawer =
            qobject_cast<QLineEdit*>(server->fieldForm()->editor(server->dtsToUse()->column(QStringLiteral("Drawer Num"))));
        ASSERT_NE(drawer, nullptr);
        drawer->setText(QStringLiteral("9"));
        EXPECT_FALSE(form->btnOKClick());
        form->btnCancelClick();
    }
    serverTable.first();
    // Still the drawer that was received: neither the refused 9 nor any part of that edit reached
    // the row.
    EXPECT_EQ(serverTable.value(QStringLiteral("Drawer Num")).toInt(), 2);
    servers.CloseTable();
    EXPECT_TRUE(script.isDone());
}

TEST_F(Forms750, UnusedKeyCannotBeGivenATypeAndTheTypeSwitchesThePanels)
{
    tEcrPrgSharp750& keys = *program("tEcrPrgSharp750DirectKey");
    db::Table& table = receivedRow(keys, "2AFF0000FF0000FF0000FF0000FF0000");
    // A second row, of the PLU type, gives the form a key that can be edited to set against the
    // unused one.
    table.append();
    table.setValue(QStringLiteral("Number"), 2);
    table.setValue(QStringLiteral("Key Type"), 2);
    table.post();
    // The cursor has to be on the unused key when the form is built, as the first checks are about
    // that row.
    table.first();
    const std::unique_ptr<TFrmEcrPrgMnt> form = detailForm(keys, table);
    auto* key = static_cast<TFrmEcrPrgSharp750DirectKey*>(form.get());
    EXPECT_FALSE(key->cbxType()->isEnabled());
    EXPECT_EQ(key->cbxType()->toolTip(), QStringLiteral("UNUSED Key is edit restricted"));
    EXPECT_TRUE(key->pnlDept()->isHidden());
    EXPECT_TRUE(key->pnlPLU()->isHidden());

    // Rows count from 0, so this is the PLU key. FormActivate is run again to bring the type list
    // and the panels in line with the new row.
    key->dtsToUse()->setCurrentRow(1);
    key->FormActivate();
    EXPECT_TRUE(key->cbxType()->isEnabled());
    EXPECT_FALSE(key->pnlPLU()->isHidden());
    key->cbxType()->setCurrentIndex(1);
    // Called directly after the index is set, so the check does not depend on a change made by
    // code reaching this handler by itself.
    key->cbxTypeChange();
    EXPECT_FALSE(key->pnlDept()->isHidden());
    EXPECT_TRUE(key->pnlPLU()->isHidden());
    form->btnCancelClick();
    keys.CloseTable();
}

// A key given another type keeps no level its new type does not show: the register's level of a
// department key holds four digits, and an unused key enters nothing.
struct RetypedKey
{
    const char* name;
    QByteArray received;
    // In the cases below 0 is unused, 1 is department and 2 is PLU.
    int type;         // the item chosen
    // Null means that no code is typed and the level is left as the change of type made it.
    const char* dept; // typed into the department's code, if shown
    // The whole record expected after OK, including the levels that the new type must have
    // emptied.
    QByteArray sent;
};

void PrintTo(const RetypedKey& c, std::ostream* os)
{
    *os << c.name;
}

class RetypedDirectKey : public Forms750, public ::testing::WithParamInterface<RetypedKey>
{
};

// Decodes the key, changes its type in the form, and encodes the stored row again, so that the
// expectation is in the register's own form and not in table values.
TEST_P(RetypedDirectKey, SendsTheLevelsAsTheRegisterGivesThemBack)
{
    const RetypedKey& c = GetParam();
    tEcrPrgSharp750& keys = *program("tEcrPrgSharp750DirectKey");
    db::Table& table = receivedRow(keys, c.received);
    {
        const std::unique_ptr<TFrmEcrPrgMnt> form = detailForm(keys, table);
        auto* key = static_cast<TFrmEcrPrgSharp750DirectKey*>(form.get());
        key->cbxType()->setCurrentIndex(c.type);
        key->cbxTypeChange();
        if (c.dept != nullptr) {
            auto* dept =
                qobject_cast<QLineEdit*>(key->deptFields()->editor(key->dtsToUse()->column(QStringLiteral("Level1"))));
            ASSERT_NE(dept, nullptr);
            dept->setText(QString::fromLatin1(c.dept));
        }
        ASSERT_TRUE(form->btnOKClick());
    }
    table.first();
    // Encoding starts at offset 0, unlike decoding, which starts at 10. The rest of the buffer
    // stays '0' and is cut off by the record size before the comparison.
    QByteArray sent(tEcrFnct::kBlockBufferSize, '0');
    int pos = 0;
    keys.BufFromRec(sent, table, pos, 0);
    EXPECT_EQ(sent.left(keys.GetPrgRecSize()), c.sent);
    keys.CloseTable();
}

// In the first case level 1 turns from 000123 into FE0012 with the typed 12, and level 3's 456789
// becomes FF0000 because a department key does not show it. In the last case nothing is typed:
// FE0007 becomes 000007, the same number now read as a PLU.
INSTANTIATE_TEST_SUITE_P(
    Keys, RetypedDirectKey,
    ::testing::Values(RetypedKey{"PluToDepartment", "05000123FF0000456789FF0000FF0000", 1, "12",
                                 "05FE0012FF0000FF0000FF0000FF0000"},
                      RetypedKey{"PluToUnused", "05000123FF0000456789FF0000FF0000", 0, nullptr,
                                 "05FF0000FF0000FF0000FF0000FF0000"},
                      RetypedKey{"DepartmentToPlu", "12FE0007FF0000FF0000FF0000FF0000", 2, nullptr,
                                 "12000007FF0000FF0000FF0000FF0000"}),
    [](const ::testing::TestParamInfo<RetypedKey>& info) { return std::string(info.param.name); });

// The printer row is filled in by hand instead of being decoded from a record, and its form is
// found through GetFormClass() where the other tests use GetDetailForm().
TEST_F(Forms750, PrinterFormShowsAndKeepsItsRow)
{
    tEcrPrg& printer = *m_ecr->FindPrgByClass("tEcrPrgSharp750Prntr");
    db::Table& table = printer.OpenTable();
    table.append();
    table.setValue(QStringLiteral("Printer Name"), QStringLiteral("EPSON TM-T85"));
    table.setValue(QStringLiteral("Printer Type"), QStringLiteral("KP #3"));
    // The field holds the word "True", which the form has to show as a ticked box and write back
    // as the same word.
    table.setValue(QStringLiteral("Auto Cutter"), QStringLiteral("True"));
    table.setValue(QStringLiteral("Paper Sheet"), QStringLiteral("ONE SHEET"));
    table.setValue(QStringLiteral("Tray ST Feed#"), 2);
    table.post();
    table.first();
    const QVariantList before = rowValues(table);
    const MaintenanceFormFactory* factory = findMaintenanceForm(printer.GetFormClass());
    ASSERT_NE(factory, nullptr);
    {
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &printer, table, nullptr));
        form->FormActivate();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Printer Programming"));
        auto* ctrl = static_cast<TFrmEcrPrgMntCtrl*>(form.get());
        auto* type = qobject_cast<QComboBox*>(ctrl->fieldForm()->editor(ctrl->dtsToUse()->column(QStringLiteral("Printer Type"))));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->currentText(), QStringLiteral("KP #3"));
        auto* cutter = qobject_cast<QCheckBox*>(ctrl->fieldForm()->editor(ctrl->dtsToUse()->column(QStringLiteral("Auto Cutter"))));
        ASSERT_NE(cutter, nullptr);
        EXPECT_TRUE(cutter->isChecked());
        ASSERT_TRUE(form->btnOKClick());
    }
    table.first();
    EXPECT_EQ(rowValues(table), before);
    printer.CloseTable();
}

// Each listing lays out its table: nothing for an empty one, one page for a few rows, more pages
// for many.
struct TableListingCase
{
    std::string name;
    const char* className;
    // The field numbered 1, 2, 3 and so on, which gives each row a key of its own.
    const char* keyField;
    // Needs only to be enough to run past one page of this listing.
    int manyRows;
};

void PrintTo(const TableListingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Listing750 : public Forms750, public ::testing::WithParamInterface<TableListingCase>
{
};

TEST_P(Listing750, LaysOutItsTableOnPages)
{
    const TableListingCase& c = GetParam();
    tEcrPrgSharp750& prg = *program(c.className);
    const GridListingFactory* listing = findGridListing(prg.GetGrdRptForm());
    ASSERT_NE(listing, nullptr) << prg.GetGrdRptForm().toStdString();
    db::Table& table = emptyTable(prg);
    const QString tableName = table.name();
    // Builds a new listing from the named table on each call, so each count reflects the rows
    // posted so far.
    auto pages = [&] {
        const std::unique_ptr<TFrmEcrPrgMntGrdQr> printout = (*listing)(*tEcrPrg::ProgDatabase(), tableName, {});
        printout->QuickRep().setTitle(prg.GetPrgName());
        return printout->Layout().pageCount();
    };
    EXPECT_EQ(pages(), 0);
    for (int n = 1; n <= c.manyRows; ++n) {
        table.append();
        table.setValue(QString::fromLatin1(c.keyField), n);
        table.post();
        // Checked while the table is still filling, so one pass covers the empty, short and long
        // cases.
        if (n == 3) {
            EXPECT_EQ(pages(), 1);
        }
    }
    EXPECT_GT(pages(), 1);
    prg.CloseTable();
}

// The generator's names become part of the test names, so they have to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, Listing750,
    ::testing::Values(TableListingCase{"DirectKeys", "tEcrPrgSharp750DirectKey", "Number", 120},
                      TableListingCase{"Employees", "tEcrPrgSharp750Employee", "Employee Code", 120},
                      TableListingCase{"Servers", "tEcrPrgSharp750Server", "Server Code", 120},
                      TableListingCase{"Recipes", "tEcrPrgSharp750RecipeTbl", "Table Number", 40},
                      TableListingCase{"Ingredients", "tEcrPrgSharp750Ingrdnt", "Ingredient Tbl Num", 120}),
    [](const ::testing::TestParamInfo<TableListingCase>& info) { return info.param.name; });

} // namespace
