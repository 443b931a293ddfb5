// The 770's record forms, on rows the simulated register served: OK stores the row unchanged
// (and a table the register takes gets back what it served); the lists show the record the form
// stands on, also after Next and Prev.
#include "models/sharp770/table_record_forms.h"

#include "core/model/work_file.h"
#include "editing/grid_listing.h"
#include "editing/program_form.h"
#include "platform/report/document.h"
#include "platform/ui/table_model.h"
#include "tests/models/program_listing.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/sharp770/record_table_fixture.h"
#include "tests/sim/sharp770_staff_gt_tables.h"
#include "tests/sim/sharp770_tables.h"
#include "tests/support/qt_application.h"
#include "tests/support/table_rows.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

using sim::Sharp770StaffGtRecords;

namespace {

// One row of the form test. served() turns program, records and fieldBytes into a filled table,
// open() finds the form by its name, and the test then checks the caption and, where sent is true,
// the bytes the table sends back. The tests further down build the same struct with empty strings
// for name, form and caption, because served() reads only the other fields.
struct FormCase
{
    const char* name;
    const char* program;
    const char* form;
    const char* caption;
    std::vector<QByteArray> records;
    std::vector<int> fieldBytes = {}; // the file's allocation
    bool sent = true;            // the register takes the table back
};

// GoogleTest picks this up by argument lookup, so a failing case is reported by its name and not
// as a dump of the struct's bytes.
void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp770RecordForms : public Sharp770RecordTables
{
protected:
    // The application object has to exist before any widget is built, so it comes ahead of the
    // base fixture's own set-up.
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp770RecordTables::SetUp();
    }
    // Loads record texts by the product's own route: they are wrapped as stored blocks, written to
    // a file and read back through FileToTbl. The ASSERT leaves only this helper, so a caller
    // carries on after a failed load and reports its own mismatches as well.
    void receive(tEcrPrg& prg, const std::vector<QByteArray>& texts)
    {
        std::vector<QByteArray> blocks = storedBlocks(texts);
        const QString path = QDir(m_root.path()).filePath(s("RCV.ECR"));
        workfile::write(path, blocks);
        const TransferResult result = prg.FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    // Serves the table from the simulated register, with its file's allocation.
    tEcrPrg& served(const FormCase& c)
    {
        tEcrPrg& prg = program(c.program);
        const int code = prg.GetPrgCode();
        // An empty list means the case has no allocation to serve, as with the grand totals and Z
        // counters. Otherwise the allocation is received first, so that it is already in place
        // when the records arrive.
        if (!c.fieldBytes.empty()) {
            m_register.setFile({code, 3, int(c.records.size()), c.fieldBytes});
            receive(*m_ecr->FindPrgByClass("tEcrPrgSharp770FileAlloc"), m_register.fileAllocBlocks());
        }
        // The same code keys the records here and the blocks asked for on the next line. Serving
        // another table later in a test only needs another call with that table's program.
        m_register.setRecords(code, c.records);
        receive(prg, m_register.tableBlocks(code));
        return prg;
    }
    // Sends the table to a file and returns just the record text, joined over all blocks, so the
    // comparison does not depend on how the records were split into blocks.
    QByteArray sentRecords(tEcrPrg& prg)
    {
        const QString path = QDir(m_root.path()).filePath(s("SND.ECR"));
        const TransferResult result = prg.FileFromTbl(path, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        QByteArray records;
        // A failed send gives an empty list and therefore an empty result. The caller's comparison
        // then fails too, without an attempt to read a file that may not exist.
        const std::vector<QByteArray> sent = result.ok ? workfile::read(path) : std::vector<QByteArray>{};
        // Block 0 carries no records and is skipped. From each later block the leading characters
        // are dropped: 10 for a program code of 192 or more, 8 below that.
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(prg.GetPrgCode() >= 192 ? 10 : 8);
        return records;
    }
    // Reads the rows from the program database by table name and not through the form's dataset,
    // so it shows what was really stored.
    QStringList rowsOf(tEcrPrg& prg)
    {
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), prg.ProgramTableName());
    }
    // Builds the form by its registered name and shows it over the opened table. The result is
    // null for an unknown name, so callers check it. The caller also destroys the form before it
    // calls CloseTable, since the form works on the table opened here.
    std::unique_ptr<TFrmEcrPrgMnt> open(tEcrPrg& prg, const char* form)
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(form));
        EXPECT_NE(factory, nullptr) << form;
        if (factory == nullptr)
            return nullptr;
        std::unique_ptr<TFrmEcrPrgMnt> made((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
        made->show();
        return made;
    }

    sim::Sharp770Tables m_register;
};

class Sharp770RecordFormCases : public Sharp770RecordForms, public ::testing::WithParamInterface<FormCase>
{
};

// Field sizes of a combo meal record: twenty fields of one byte and a last one of twelve, 20 + 12
// = 32 bytes in all.
std::vector<int> comboWidths()
{
    std::vector<int> widths(21, 1);
    widths[20] = 12;
    return widths;
}

// The two cases with false are compared only as rows, because the register does not take those
// tables back. The grand totals include a negative amount, so the sign has to survive the form as
// well. LinkedPlu opens a form with 750 in its name. Its field sizes add up to 1 + 5 * 3 = 16
// bytes.
const FormCase kCases[] = {
    {"Combo", "tEcrPrgSharp770ComboMealTbl", "TFrmEcrPrgSharp770Combo", "Combo Meal",
     {Sharp770StaffGtRecords::comboMeal(1), Sharp770StaffGtRecords::comboMeal(2)}, comboWidths()},
    {"Server", "tEcrPrgSharp770Server", "TFrmEcrPrgSharp770Server", "Server",
     {Sharp770StaffGtRecords::server(1), Sharp770StaffGtRecords::server(2), Sharp770StaffGtRecords::server(3)},
     {2, 2, 1}},
    {"GrandTotal", "tEcrPrgSharp770GTCurnt", "TfrmEcrPrgSharp770GT", "Grand Total",
     {Sharp770StaffGtRecords::grandTotals({-12345, 6, 7, 8})}, {}, false},
    {"ZCounts", "tEcrPrgSharp770ZCounts", "TFrmEcrPrgSharp770ZCounts", "Z Counts",
     {sim::Sharp770Tables::zCounters770({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})}, {}, false},
    {"Employee", "tEcrPrgSharp770Employee", "TFrmEcrPrgSharp770Employee", "Employee",
     {Sharp770StaffGtRecords::employee(1), Sharp770StaffGtRecords::employee(2)}, {5, 2, 2}},
    {"JobLocation", "tEcrPrgSharp770JobLocTbl", "TFrmEcrPrgSharp770JobLocTbl", "Job Location Table",
     {Sharp770StaffGtRecords::jobLocation(1), Sharp770StaffGtRecords::jobLocation(2)}, {1, 2, 2, 2, 8}},
    {"LinkedPlu", "tEcrPrgSharp770LnkPLUTbl", "TFrmEcrPrgSharp750LnkPLUTbl", "Linked PLU Table",
     sim::Sharp770Tables::linkPlus(3), {1, 3, 3, 3, 3, 3}},
};

} // namespace

TEST_P(Sharp770RecordFormCases, OkStoresTheServedRowUnchanged)
{
    const FormCase& c = GetParam();
    tEcrPrg& prg = served(c);
    const QStringList before = rowsOf(prg);
    // Without this count the later comparison could pass on two empty lists, and a load that
    // stored nothing would look like an unchanged table.
    ASSERT_EQ(before.size(), qsizetype(c.records.size()));
    {
        // The inner block ends the form's life before CloseTable below, so the form never outlives
        // its open table.
        std::unique_ptr<TFrmEcrPrgMnt> form = open(prg, c.form);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), s(c.caption));
        EXPECT_TRUE(form->btnOKClick());
    }
    // The rows are compared only after the form is gone and the table is closed, which leaves no
    // pending edit that could hide a difference.
    prg.CloseTable();
    EXPECT_EQ(rowsOf(prg), before);
    if (!c.sent)
        return;
    // This local hides the fixture's served() from here on, which is harmless because the table
    // was loaded at the top of the test.
    QByteArray served;
    for (const QByteArray& record : c.records)
        served += record;
    EXPECT_EQ(sentRecords(prg), served);
}

// The case name becomes part of the test's name, so each entry of kCases needs a distinct one made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Forms, Sharp770RecordFormCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sharp770RecordForms, ComboListsFollowTheRecordAndStoreTheChoice)
{
    // The second record starts as an ordinary combo meal and differs from the first in the three
    // listed options. Each replacement puts two characters in place of two, so every later field
    // keeps its position.
    QByteArray plain = Sharp770StaffGtRecords::comboMeal(2);
    plain.replace(4, 2, "00");  // condiment entry not compulsory
    plain.replace(10, 2, "30"); // neither chit receipt nor modified output
    tEcrPrg& prg = served({"", "tEcrPrgSharp770ComboMealTbl", "", "", {Sharp770StaffGtRecords::comboMeal(1), plain},
                           comboWidths()});
    {
        std::unique_ptr<TFrmEcrPrgMnt> form = open(prg, "TFrmEcrPrgSharp770Combo");
        // The cast gives null both for a missing form and for one of another class, so the single
        // assertion below covers both.
        auto* combo = qobject_cast<TFrmEcrPrgSharp770Combo*>(form.get());
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->cbModOut()->currentText(), s("Yes"));
        EXPECT_EQ(combo->cbCondEntry()->currentText(), s("Compulsory"));
        EXPECT_EQ(combo->cbChitReceipt()->currentText(), s("Yes"));
        // The next record's lists, not the first's.
        combo->NextButtonClick();
        EXPECT_EQ(combo->cbModOut()->currentText(), s("No"));
        EXPECT_EQ(combo->cbCondEntry()->currentText(), s("Non-Compulsory"));
        EXPECT_EQ(combo->cbChitReceipt()->currentText(), s("No"));
        // Going back proves that the lists are refilled in both directions. It also puts the form
        // on record 1 again, which is the record the choice below must change.
        combo->PrevButtonClick();
        EXPECT_EQ(combo->cbModOut()->currentText(), s("Yes"));
        // "No" chosen stores false.
        combo->cbModOut()->setCurrentIndex(0);
        EXPECT_TRUE(combo->btnOKClick());
    }
    db::Table& table = prg.OpenTable();
    // Key 1 is the record that was on screen when OK was pressed. The table is opened again for
    // this, so the values come from the stored row.
    ASSERT_TRUE(table.findKey({1}));
    EXPECT_FALSE(table.value(s("Modified")).toBool());
    // The option nobody touched keeps its value, so OK must not write the other lists back wrongly
    // when one of them changes.
    EXPECT_TRUE(table.value(s("Chit Receipt")).toBool());
    prg.CloseTable();
}

TEST_F(Sharp770RecordForms, ServerOpensOnItsCompulsoryEntryAndEditsTheRegistersLengths)
{
    tEcrPrg& prg = served({"", "tEcrPrgSharp770Server", "", "", {Sharp770StaffGtRecords::server(1)}, {2, 2, 1}});
    std::unique_ptr<TFrmEcrPrgMnt> form = open(prg, "TFrmEcrPrgSharp770Server");
    auto* server = qobject_cast<TFrmEcrPrgSharp770Server*>(form.get());
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->cbxEnterCompulsory()->currentText(), s("GLU (PBLU)"));
    // The form is closed and destroyed before its table is closed, and only then is the variable
    // reused for the employee form.
    form->close();
    form.reset();
    prg.CloseTable();

    tEcrPrg& employees = served({"", "tEcrPrgSharp770Employee", "", "", {Sharp770StaffGtRecords::employee(1)}, {5}});
    form = open(employees, "TFrmEcrPrgSharp770Employee");
    const QList<QLineEdit*> edits = form->findChildren<QLineEdit*>();
    // The name field is found by the text it shows, so the test does not depend on the order in
    // which the form creates its edits.
    const auto name = std::find_if(edits.begin(), edits.end(),
                                   [](const QLineEdit* e) { return e->text() == QStringLiteral("EMPL1"); });
    ASSERT_NE(name, edits.end());
    // The shown name has five characters, so a limit of eight cannot have come from the length of
    // the current text.
    EXPECT_EQ((*name)->maxLength(), 8) << "the register keeps eight characters";
    form.reset();
    employees.CloseTable();
}

TEST_F(Sharp770RecordForms, OkOnAnUnchangedGrandTotalClosesWithoutAPost)
{
    // The consolidated totals open in the same form class as the current totals of the case table,
    // here with no allocation served.
    tEcrPrg& prg = served({"", "tEcrPrgSharp770GTCnsldt", "", "", {Sharp770StaffGtRecords::grandTotals({1, 2, 3, 4})}});
    const QStringList before = rowsOf(prg);
    std::unique_ptr<TFrmEcrPrgMnt> form = open(prg, "TfrmEcrPrgSharp770GT");
    const QList<QLineEdit*> edits = form->findChildren<QLineEdit*>();
    // One read-only edit for each of the four totals served.
    EXPECT_EQ(std::count_if(edits.begin(), edits.end(), [](const QLineEdit* e) { return e->isReadOnly(); }), 4);
    EXPECT_TRUE(form->btnOKClick());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // OK must accept the dialog even though there is nothing to post, and must not leave the
    // dataset in edit mode.
    EXPECT_FALSE(form->dtsToUse()->isEditing());
    form.reset();
    prg.CloseTable();
    EXPECT_EQ(rowsOf(prg), before);
}

TEST_F(Sharp770RecordForms, ListingsPrintTheServedRows)
{
    // Pairs a table to serve with one text its listing has to contain.
    struct Listed
    {
        FormCase served;
        const char* printed;
    };
    // Three of the seven sizes are zero, so the ingredient listing also runs with fields that have
    // no room in the record: 2 + 3 + 8 + 4 = 17 bytes.
    std::vector<int> ingredientBytes{2, 3, 8, 0, 0, 0, 4};
    for (const Listed& c : {
             Listed{{"", "tEcrPrgSharp770Server", "", "", {Sharp770StaffGtRecords::server(1)}, {2, 2, 1}}, "SERVER1"},
             Listed{{"", "tEcrPrgSharp770Employee", "", "", {Sharp770StaffGtRecords::employee(1)}, {5}}, "EMPL1"},
             Listed{{"", "tEcrPrgSharp770JobLocTbl", "", "", {Sharp770StaffGtRecords::jobLocation(1)}, {1, 2, 2, 2, 8}},
                    "JOB1"},
             Listed{{"", "tEcrPrgSharp770Ingrdnt", "", "", {Sharp770StaffGtRecords::ingredient(1, true)}, ingredientBytes},
                    "ING1"},
             Listed{{"", "tEcrPrgSharp770ComboMealTbl", "", "", {Sharp770StaffGtRecords::comboMeal(1)}, comboWidths()},
                    "COMBO1"},
         }) {
        tEcrPrg& prg = served(c.served);
        const report::Document document = programListing(prg);
        // A listing without a page ends the test here, since the texts of page 0 are read next.
        ASSERT_GE(document.pageCount(), 1) << c.served.program;
        const QStringList texts = document.texts(0);
        // contains() compares whole texts, so the name must be printed as an item of its own. On a
        // mismatch the message lists everything the page holds.
        EXPECT_TRUE(texts.contains(s(c.printed))) << c.served.program << ": " << texts.join(u'|').toStdString();
    }
}
