// The 3300 department, employee, condiment, GLU and PLU menu forms, driven offscreen on rows the
// simulated register served.
#include "models/sharp3300/dept_forms.h"
#include "models/sharp3300/key_colors.h"
#include "models/sharp3300/keyed_table_forms.h"

#include "editing/grid_form.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/sharp3300/keyed_tables_rig.h"
#include "tests/sim/sharp3300_keyed_tables.h"
#include "tests/sim/sharp3300_tables.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/table_rows.h"

#include <QComboBox>
#include <QLineEdit>

using namespace sim::keyed3300;
using ui::MessageKind;

namespace {

// Drives the real forms on rows that came through a receive. A test fills m_register, calls serve,
// opens a form, and destroys it before closing the table and looking at the stored rows or the
// next send.
class Keyed3300Forms : public Keyed3300Test
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is built, so this comes ahead of
        // the base set-up.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Keyed3300Test::SetUp();
    }

    // The register serves the table of `className` as m_register holds it, its allocation
    // first, and the program reads it.
    void serve(const char* className)
    {
        tEcrPrgSharp750& prg = *program(className);
        // The allocation carries field widths, such as the length of a department's descriptor,
        // and the program needs them to cut the records that follow. A register with no allocation
        // entries, as for the GLU codes, skips this step.
        if (!m_register.fileAllocBlocks().empty())
            receive(*m_ecr->FindPrgByClass("tEcrPrgSharp3300FileAlloc"), storedBlocks(m_register.fileAllocBlocks()));
        receive(prg, storedBlocks(m_register.tableBlocks(prg.GetPrgCode())));
    }

    QStringList rowsOf(const char* className)
    {
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program(className)->ProgramTableName());
    }

    // The records of the program's next send, one after the other.
    QByteArray sentRecords(const char* className)
    {
        std::vector<QByteArray> blocks;
        const TransferResult result = send(*program(className), &blocks);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        QByteArray records;
        // Block 0 is the header. The data blocks of a setting file open with ten characters, those
        // of a keyed table with eight: a four-digit start, a two-digit count and a two-digit last
        // mark.
        for (std::size_t i = 1; i < blocks.size(); ++i)
            records += blocks[i].mid(program(className)->IsSettingFile() ? 10 : 8);
        return records;
    }

    // Builds the form through the registry by its class name, as the program's own form names are
    // plain strings. The form has no parent, so the returned pointer is its owner. The program's
    // table is opened here and stays open after the form is gone; the caller closes it.
    std::unique_ptr<TFrmEcrPrgMnt> openForm(tEcrPrg& prg, const char* formClass)
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(formClass));
        EXPECT_NE(factory, nullptr) << formClass;
        // ASSERT cannot be used in a function that returns a value, so an unknown form is reported
        // and comes back as an empty pointer.
        if (factory == nullptr)
            return {};
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
        form->show();
        return form;
    }
    std::unique_ptr<TFrmEcrPrgMnt> openForm(const char* className, const char* formClass)
    {
        return openForm(*program(className), formClass);
    }

    // Holds the allocation entries and records to serve. Both have to be set before serve is
    // called.
    sim::Sharp3300Tables m_register;
};

struct RoundTrip
{
    const char* name;
    const char* program;
    const char* form;
    int code;
    std::vector<int> fieldBytes; // none for a setting file
    std::vector<QByteArray> records;
};

class Keyed3300FormRoundTrip : public Keyed3300Forms, public ::testing::WithParamInterface<RoundTrip>
{
};

// Widths are in bytes and indexed by field. The list grows to 21 entries so that index 20, the key
// text, can be set; with index 4, the descriptor, both are 16 bytes, which is the 32 characters
// given to deptRecord.
std::vector<int> deptWidths()
{
    std::vector<int> widths = {1, 12, 0, 3, 16};
    widths.resize(21, 0);
    widths[20] = 16;
    return widths;
}

// Field values that the editors could easily disturb: a full list of 51 condiment numbers (two
// set, 49 zero), a GLU time of 9999 that is no time of day, and a PLU menu mixing a PLU with a
// menu entry.
const RoundTrip kRoundTrips[] = {
    {"Department", "tEcrPrgSharp3300Dept", "TfzuOcvDgbUzubp2502Txau", kDeptCode, deptWidths(),
     // Type 3 and key colour 21 are no items of their lists: they go back as they came.
     {deptRecord({12, 1234, "COFFEE", "HOT", 14, 0x86}, 32, 32), deptRecord({13, 5, "TEA", "", 21, 0x0F}, 32, 32)}},
    {"Employee", "tEcrPrgSharp3300Employee", "TFrmEcrPrgSharp3300Employee", 91, {5},
     {"0000001234" "1111" "0001" "01" "0040" "01020304050607" "10" + textChars("ANNA", 16)}},
    {"Condiment", "tEcrPrgSharp3300CondTbl", "TFtnTemNkdTnahe5714AewzSvd", 20, {1},
     {"01" + digits(11, 6) + digits(22, 6) + QByteArray(49 * 6, '0') + "02" "03"}},
    {"Glu", "tEcrPrgSharp3300GLUCode", "TFrmEcrPrgSharp3300Glu", kGluCode, {},
     {gluRecord(100, 199, 1230, 500, 599, 7), gluRecord(200, 299, 9999, 600, 699, 8)}},
    {"PluMenu", "tEcrPrgSharp3300PLUMenu", "TFggCrfGcsLmvlh1438BcbWlatHx", kPluMenuCode, {1, 90, 0, 0, 8},
     {pluMenuRecord(1, {{123456, false}, {12, true}}, "MAINS", 16)}},
};

} // namespace

TEST_P(Keyed3300FormRoundTrip, OkStoresTheServedRowUnchangedAndTheNextSendIsWhatWasServed)
{
    const RoundTrip& c = GetParam();
    if (!c.fieldBytes.empty())
        m_register.setFile({c.code, 1, int(c.records.size()), c.fieldBytes});
    m_register.setRecords(c.code, c.records);
    serve(c.program);
    // Taken before the form opens, so that any change made by loading the row into the editors and
    // storing it again shows up in the comparison.
    const QStringList before = rowsOf(c.program);
    ASSERT_FALSE(before.isEmpty());
    {
        // The inner scope destroys the form before its table is closed below.
        std::unique_ptr<TFrmEcrPrgMnt> form = openForm(c.program, c.form);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->btnOKClick());
    }
    program(c.program)->CloseTable();
    EXPECT_EQ(rowsOf(c.program), before);
    QByteArray served;
    for (const QByteArray& record : c.records)
        served += record;
    // Equal rows alone would not show that the register gets its own bytes back, so the next send
    // is compared as well.
    EXPECT_EQ(sentRecords(c.program), served);
}

INSTANTIATE_TEST_SUITE_P(Forms, Keyed3300FormRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keyed3300Forms, DepartmentFormShowsTheKeyColourOfA3300AndNoThirdKitchenPrinter)
{
    m_register.setFile({kDeptCode, 1, 1, deptWidths()});
    m_register.setRecords(kDeptCode, {deptRecord({12, 1234, "COFFEE", "HOT", 14, 0x86}, 32, 32)});
    serve("tEcrPrgSharp3300Dept");
    auto form = openForm("tEcrPrgSharp3300Dept", "TfzuOcvDgbUzubp2502Txau");
    auto* dept = static_cast<TfrmEcrPrgSharp3300Dept*>(form.get());
    EXPECT_EQ(dept->windowTitle(), QStringLiteral("Department"));
    // The fixture's model is a 3300, and its form leaves this editor out: the pointer is null, not
    // a hidden widget. The test below gets the opposite result from a model with another name.
    EXPECT_EQ(dept->edtOutputKPNo3(), nullptr);
    EXPECT_EQ(dept->cbxDepartment()->currentText(), QStringLiteral("HASH"));
    EXPECT_EQ(dept->cbxAmtEntryType()->currentText(), QStringLiteral("PRESET"));
    EXPECT_EQ(dept->cbxSign()->currentText(), QStringLiteral("POSITIVE"));
    // The 3300's own colour names and shades.
    ASSERT_NE(dept->cbKeyColor(), nullptr);
    ASSERT_NE(dept->ColorPanel(), nullptr);
    EXPECT_EQ(dept->cbKeyColor()->currentText(), QStringLiteral("Yellow"));
    EXPECT_EQ(dept->ColorPanel()->color(), QColor(255, 255, 0));
    // The list position is the stored number: choosing index 3 changes the panel at once and is
    // read back below as Key Attribute 3, in place of the served 14.
    dept->cbKeyColor()->setCurrentIndex(3);
    EXPECT_EQ(dept->cbKeyColor()->currentText(), QStringLiteral("Light Blue"));
    EXPECT_EQ(dept->ColorPanel()->color(), QColor(1, 185, 194));
    EXPECT_TRUE(form->btnOKClick());
    // The form goes before the table it edits is closed; the table is then opened afresh to read
    // the stored row.
    form.reset();
    program("tEcrPrgSharp3300Dept")->CloseTable();
    db::Table& table = program("tEcrPrgSharp3300Dept")->OpenTable();
    ASSERT_TRUE(table.findKey({12}));
    EXPECT_EQ(table.value(QStringLiteral("Key Attribute")).toInt(), 3);
    program("tEcrPrgSharp3300Dept")->CloseTable();
}

// A model that names itself "770", as the 770, which lists the 3300's department classes, does.
class LikeA770 : public tEcrSharp33002A
{
public:
    // The department form chooses its editors by this name. With "770" it offers the third kitchen
    // printer and drops the key colour, although the class is otherwise a 3300.
    QString GetModelName() const override { return QStringLiteral("770"); }
};

TEST_F(Keyed3300Forms, OnA770TheDepartmentFormEditsTheThirdKitchenPrinterAndKeepsTheKeyColour)
{
    m_register.setFile({kDeptCode, 1, 1, deptWidths()});
    m_register.setRecords(kDeptCode, {deptRecord({12, 1234, "COFFEE", "HOT", 14, 0x86}, 32, 32)});
    serve("tEcrPrgSharp3300Dept");
    // Both models reach the same stored department table, so the fixture's program lets go of it
    // before the other model opens it.
    program("tEcrPrgSharp3300Dept")->CloseTable();

    LikeA770 model770;
    model770.BuildLists();
    tEcrPrg* dept = model770.FindPrgByClass("tEcrPrgSharp3300Dept");
    ASSERT_NE(dept, nullptr);
    {
        // The overload taking a program is needed here: the one taking a class name would find the
        // fixture's own department program and show the 3300 layout.
        auto form = openForm(*dept, "TfzuOcvDgbUzubp2502Txau");
        auto* detail = static_cast<TfrmEcrPrgSharp3300Dept*>(form.get());
        EXPECT_EQ(detail->cbKeyColor(), nullptr);
        auto* printer3 = qobject_cast<QLineEdit*>(detail->edtOutputKPNo3());
        ASSERT_NE(printer3, nullptr);
        EXPECT_EQ(printer3->text(), QStringLiteral("0"));
        printer3->setText(QStringLiteral("7"));
        EXPECT_TRUE(form->btnOKClick());
    }
    db::Table& table = dept->OpenTable();
    ASSERT_TRUE(table.findKey({12}));
    EXPECT_EQ(table.value(QStringLiteral("Output KP Num 3")).toInt(), 7);
    // The form has no editor for the key colour on this model, so the served 14 must pass through
    // the OK click unchanged.
    EXPECT_EQ(table.value(QStringLiteral("Key Attribute")).toInt(), 14);
    dept->CloseTable();
}

TEST_F(Keyed3300Forms, CondimentGapsCloseToTheFrontWithOneMessage)
{
    // The list reads 1, 0, 3, 0, 5 and then 46 zeros, 51 numbers in total. It has two gaps, but
    // the zeros after the 5 are not a gap.
    QByteArray list = digits(1, 6) + digits(0, 6) + digits(3, 6) + digits(0, 6) + digits(5, 6);
    list += QByteArray(46 * 6, '0');
    m_register.setFile({20, 1, 1, {1}});
    m_register.setRecords(20, {"01" + list + "00" "00"});
    serve("tEcrPrgSharp3300CondTbl");

    const QString gap = QStringLiteral("You had 0 as a PLU number between 2 non-zero PLU numbers. The data will be "
                                       "rearranged so that this gap does not exist.");
    testsupport::ScriptedPrompter prompter;
    // One message is scripted although there are two gaps: the form reports them together.
    prompter.expect(MessageKind::Information, gap, ui::Button::Ok);
    {
        auto form = openForm("tEcrPrgSharp3300CondTbl", "TFtnTemNkdTnahe5714AewzSvd");
        int posts = 0;
        // Counts the writes to the table. Closing the gaps and storing the row must be a single
        // post, not one post per moved number.
        form->tblToUse().hooks().afterPost = [&posts](db::Table&) { ++posts; };
        EXPECT_TRUE(form->btnOKClick());
        EXPECT_EQ(posts, 1);
        // The hook refers to the local counter, which is destroyed before the form is. Clearing it
        // keeps a late post from writing to a dead variable.
        form->tblToUse().hooks().afterPost = {};
    }
    EXPECT_EQ(prompter.shown().size(), 1u);
    program("tEcrPrgSharp3300CondTbl")->CloseTable();
    const QByteArray sent = sentRecords("tEcrPrgSharp3300CondTbl");
    // Skips the two-digit table number and reads the first five entries: 1, 3, 5, 0, 0.
    EXPECT_EQ(sent.mid(2, 5 * 6), digits(1, 6) + digits(3, 6) + digits(5, 6) + digits(0, 6) + digits(0, 6));
}

TEST_F(Keyed3300Forms, AMenuEntryKeepsTwoDigitsAndSaysSoOnce)
{
    // The 90 bytes are 30 entries of six digits, and the last width gives the title 8 bytes, or 16
    // characters.
    m_register.setFile({kPluMenuCode, 1, 1, {1, 90, 0, 0, 8}});
    m_register.setRecords(kPluMenuCode, {pluMenuRecord(1, {{1234, false}, {5678, false}}, "MAINS", 16)});
    serve("tEcrPrgSharp3300PLUMenu");
    testsupport::ScriptedPrompter prompter;
    prompter.expect(MessageKind::Information, QStringLiteral("Menu Name can only be 2 digits"), ui::Button::Ok);
    auto form = openForm("tEcrPrgSharp3300PLUMenu", "TFggCrfGcsLmvlh1438BcbWlatHx");
    auto* menu = static_cast<TFrmEcrPrgSharp3300PluMenuFm*>(form.get());
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("PLU Menu"));
    ASSERT_NE(menu->cbxMenu(30), nullptr);
    // Index 0 of the entry's list is a PLU and index 1 a menu.
    EXPECT_EQ(menu->cbxMenu(1)->currentIndex(), 0);
    EXPECT_EQ(menu->cbxMenu(3)->itemText(0), QStringLiteral("PLU "));
    // Both entries become menus; the check stops at the first that is too long.
    menu->cbxMenu(1)->setCurrentIndex(1);
    menu->cbxMenu(2)->setCurrentIndex(1);
    menu->onChange();
    // The first two digits are kept, so 1234 becomes 12. Entry 2 still holds four digits because
    // the check ended at entry 1.
    EXPECT_EQ(menu->edtPLU(1)->text(), QStringLiteral("12"));
    EXPECT_EQ(menu->edtPLU(2)->text(), QStringLiteral("5678"));
    EXPECT_EQ(prompter.shown().size(), 1u);
    // Back to "PLU": six digits again, the value as it is.
    menu->cbxMenu(1)->setCurrentIndex(0);
    menu->cbxMenu(2)->setCurrentIndex(0);
    menu->onChange();
    EXPECT_EQ(menu->edtPLU(1)->maxLength(), 6);
    EXPECT_EQ(menu->edtPLU(1)->text(), QStringLiteral("12"));
    // Entry 1 now holds 12, which fits a menu number, so the OK click needs no second message; the
    // prompter has only one scripted.
    menu->cbxMenu(1)->setCurrentIndex(1);
    EXPECT_TRUE(form->btnOKClick());
    form.reset();
    program("tEcrPrgSharp3300PLUMenu")->CloseTable();
    // After the two-digit table number, a menu entry travels as FC and four digits, FC0012, and a
    // PLU as six plain digits, 005678.
    EXPECT_EQ(sentRecords("tEcrPrgSharp3300PLUMenu").mid(2, 12), "FC0012" "005678");
}

TEST_F(Keyed3300Forms, TheFormsTheTablesNameAreRegistered)
{
    // Forms are looked up by string, so a misspelt or unregistered name compiles and would fail
    // only when somebody opens the table.
    for (const char* form : {"TFrmEcrPrgSharp3300DeptGrd", "TfzuOcvDgbUzubp2502Txau", "TFrmEcrPrgSharp3300Employee",
                             "TFtnTemNkdTnahe5714AewzSvd", "TFrmEcrPrgSharp3300Glu", "TFggCrfGcsLmvlh1438BcbWlatHx"})
        EXPECT_NE(findMaintenanceForm(QString::fromLatin1(form)), nullptr) << form;
}

TEST_F(Keyed3300Forms, ChangesOnlySendsTheTwoRowsEditedInTheGridAfterAReceive)
{
    m_register.setFile({kDeptCode, 1, 3, deptWidths()});
    m_register.setRecords(kDeptCode, {deptRecord({1, 100, "ONE", "", 1, 0}, 32, 32),
                                      deptRecord({2, 200, "TWO", "", 2, 0}, 32, 32),
                                      deptRecord({3, 300, "THREE", "", 3, 0}, 32, 32)});
    serve("tEcrPrgSharp3300Dept");
    tEcrPrgSharp750& dept = *program("tEcrPrgSharp3300Dept");
    tEcrPrgSharp750& changesOnly = *program("tEcrPrgSharp3300DeptCO");
    std::vector<QByteArray> blocks;
    ASSERT_TRUE(send(changesOnly, &blocks).ok);
    ASSERT_EQ(blocks.size(), 2u);
    // Right after a receive no row counts as changed. The send still has a data block: start 0000,
    // count 00, last mark 01.
    EXPECT_EQ(blocks[1], "0000" "00" "01");

    // Moves the clock past the time of the receive, so that the stamps of the coming edits are
    // later than it.
    m_clock.advanceMs(60000);
    {
        auto grid = openForm(dept, "TFrmEcrPrgSharp3300DeptGrd");
        ui::TableModel* model = grid->dtsToUse();
        // The date columns decide which rows a changes-only send takes, so the grid must not let a
        // user type over them.
        for (const char* date : {"DtModified", "DtDeleted", "DtAdded"})
            EXPECT_FALSE(model->flags(model->index(0, model->column(QString::fromLatin1(date)))) & Qt::ItemIsEditable);
        // Grid rows 0 and 2 are departments 1 and 3. Department 2 is left alone to show that it is
        // not sent.
        for (const int row : {0, 2}) {
            ASSERT_TRUE(model->setData(model->index(row, model->column(QStringLiteral("Price"))), 9.99));
            model->post();
        }
    }
    dept.CloseTable();
    ASSERT_TRUE(send(changesOnly, &blocks).ok);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].left(8), "0000" "02" "01");
    // The size is in characters, so the second record starts at 8 + recordChars, right behind the
    // first.
    const int recordChars = dept.GetPrgRecSize();
    EXPECT_EQ(blocks[1].mid(8, 2), "01");
    EXPECT_EQ(blocks[1].mid(8 + recordChars, 2), "03");
    // The price follows 14 two-character fields, at character 28 of the record, and is held in
    // hundredths: 9.99 goes as 000999.
    EXPECT_EQ(blocks[1].mid(8 + 28, 6), "000999");
}
