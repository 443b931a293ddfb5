/*
 * Checks that consolidation sums the polls within a set of ranges into one printout and leaves the
 * tables as they were. Fixtures store polls inside and outside the ranges; a test then calls
 * ConsolidatePolls directly, or clicks the poll list's button while a modal runner fills in the
 * range form, and reads the texts collected in documents. Tables are compared with snapshots of
 * their rows, which have to be taken after the last change the test itself makes. Further tests
 * cover the range form's checks, the wording of caveats and the reports that are refused.
 */
#include "shell/consolidation.h"

#include "comm/queue/modal_runner.h"
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "platform/base/locale_profile.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "platform/db/table.h"
#include "platform/base/paths.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "models/common/fractional_quantity.h"
#include "models/families.h"
#include "shell/all_polls_form.h"
#include "tests/shell/poll_fixture.h"
#include "tests/support/names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <stdexcept>

// A key-capture report: each key pressed ("SKSN") with its text, an entry per press.
class tEcrRptTestKeyCapture : public tEcrRpt
{
    KV_OBJECT(tEcrRptTestKeyCapture, tEcrRpt)
public:
    QString GetRptName() const override { return QStringLiteral("Key Capture"); }
    QString GetRptFormClass() const override { return QStringLiteral("TQrEcrRptTestKeyCapture"); }
    bool ConsolidatesByCopy() const override { return true; }
    // The definition is built on the first call and kept for the process, so the returned
    // reference stays valid. The index covers Poll Id and Index together, so two polls can both
    // number their entries from 1.
    const db::TableDef& tableDef() const override
    {
        static constexpr FieldSpec kFields[] = {
            {"Poll Id", db::FieldKind::LongInt, 0, true}, {"Index", db::FieldKind::LongInt},
            {"Entry No", db::FieldKind::LongInt},         {"SKSN", db::FieldKind::LongInt},
            {"Text", db::FieldKind::Alpha, 20},           {"ConsolNum", db::FieldKind::LongInt},
        };
        static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Index", true}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
};

KV_DEFINE_OBJECT(tEcrRptTestKeyCapture)

namespace {

using testsupport::s;

// Adds the fields in the order Index, Entry No, SKSN, Text, ConsolNum. The regular expressions of
// the key-capture test match the printed texts in that order, so moving a field means changing
// them too.
class TQrEcrRptTestKeyCapture : public TQrEcrRpt
{
public:
    explicit TQrEcrRptTestKeyCapture(tEcrRpt& owner) : TQrEcrRpt(owner)
    {
        DetailBand().addField({0, 0, 40, 13}, s("Index"));
        DetailBand().addField({50, 0, 40, 13}, s("Entry No"));
        DetailBand().addField({100, 0, 60, 13}, s("SKSN"));
        DetailBand().addField({170, 0, 150, 13}, s("Text"));
        DetailBand().addField({330, 0, 60, 13}, s("ConsolNum"));
    }

protected:
    QStringList ZeroSkipFields() const override { return {}; }
};

// Day and month differ and are both below 13, so a date written in the wrong order would still be
// valid but read differently: 03/05 instead of 05/03.
const QDate kDay(2026, 3, 5);

// What an import notes on a poll whose figures all carry a caveat: quantities left unscaled.
const QString kUnscaled = QString::fromLatin1(sharp::kUnscaledQuantities);

struct DeptRowOf750
{
    qint32 department;
    const char* description;
    double amount;
    double quantity;
};

// Writes to the row that FindPoll has made current in the index table. A failed ASSERT leaves only
// this function: the calling test would go on with the poll unmarked, though recorded as failed.
void markPoll(qint32 pollId, const QString& caveat)
{
    TdmAllPolls& polls = dmAllPolls();
    polls.OpenAllPolls();
    ASSERT_TRUE(polls.FindPoll(pollId));
    db::Table& index = polls.tblAllPolls();
    index.edit();
    index.setValue(allpolls::MiscData(allpolls::kCaveatMiscData), caveat);
    index.post();
}

// Selects the poll's row in the list, as a click does.
void selectPoll(TfrmAllPolls& browser, const QStringList& indexRows, qint32 pollId)
{
    // A row's text begins with the poll id and a bar; the bar in the pattern keeps poll 1 from
    // matching poll 10. With no match, value(0) is an empty string, indexOf gives -1 and the
    // ASSERT below leaves the helper. The position in indexRows is used as the model's row, so
    // both must be in the same order.
    const auto row = int(indexRows.indexOf(
        indexRows.filter(QRegularExpression(QStringLiteral("^%1\\|").arg(pollId))).value(0)));
    ASSERT_GE(row, 0);
    // Making a row current does not select it, so both are done: in RefusalsComeBeforeTheRangeForm
    // a current row without a selection is told that no report is selected.
    browser.model()->setCurrentRow(row);
    browser.DBGrid1()->selectionModel()->select(browser.model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

class ConsolidationTest : public polltest::PollTest
{
protected:
    void SetUp() override
    {
        PollTest::SetUp();
        // Three registers of store 1 on the day, and polls the ranges leave out.
        polltest::PollSpec a;
        a.pollDate = QDateTime(kDay, QTime(0, 0));
        start = addPoll(a, {{1, s("GROCERY"), 12.5, 3}, {2, s("JOE'S"), 4.25, 1}});
        a.machine = 2;
        a.pollDate = QDateTime(kDay, QTime(12, 0));
        second = addPoll(a, {{1, s("GROCERY"), 100, 10}, {7, s("FLOWERS"), 3, 1}});
        a.machine = 3;
        a.pollDate = QDateTime(kDay, QTime(23, 59, 59));
        addPoll(a, {{2, s("JOE'S"), 1.75, 2}, {7, s("FLOWERS"), 0.5, 1}});
        // The polls left out are copies of machine 3's, with one thing changed in each: the store,
        // the day or the type. Each therefore tests one range on its own, and its 1000s would
        // stand out in a sum. The next day's poll, at midnight, is one second later than the last
        // one that counts.
        polltest::PollSpec otherStore = a;
        otherStore.store = 9;
        otherStorePoll = addPoll(otherStore, {{1, s("GROCERY"), 1000, 1000}});
        polltest::PollSpec nextDay = a;
        nextDay.pollDate = QDateTime(kDay.addDays(1), QTime(0, 0));
        addPoll(nextDay, {{1, s("GROCERY"), 1000, 1000}});
        polltest::PollSpec xPoll = a;
        xPoll.pollType = s("X");
        addPoll(xPoll, {{1, s("GROCERY"), 1000, 1000}});
        // Taken last, so that the snapshots hold all the polls added above.
        indexBefore = tableRows(s("AllPolls"));
        rowsBefore = tableRows(s("tEcrRptTestDept"));
    }

    // The bounds are inclusive: equal dates cover that whole day, from the poll at 00:00:00 to the
    // one at 23:59:59, and equal stores mean that one store.
    static ConsolidationRanges ranges()
    {
        ConsolidationRanges r;
        r.startDate = kDay;
        r.endDate = kDay;
        r.firstStore = 1;
        r.lastStore = 1;
        r.firstMachine = 1;
        r.lastMachine = 3;
        r.pollType = s("Z");
        return r;
    }

    void expectTablesAsBefore()
    {
        EXPECT_EQ(tableRows(s("AllPolls")), indexBefore);
        EXPECT_EQ(tableRows(s("tEcrRptTestDept")), rowsBefore);
    }

    qint32 start = 0;
    qint32 second = 0;
    qint32 otherStorePoll = 0;
    QStringList indexBefore;
    QStringList rowsBefore;
};

TEST_F(ConsolidationTest, SumsEachDepartmentOverTheRangesAndLeavesNoTrace)
{
    tEcrRptTestDept report;
    ASSERT_TRUE(shell::ConsolidatePolls(report, start, ranges(), nullptr));
    ASSERT_EQ(documents.size(), 1u);
    // GROCERY is 12.5 + 100 = 112.5 with quantity 3 + 10 = 13, JOE'S is 4.25 + 1.75 = 6 with 1 + 2
    // = 3, FLOWERS is 3 + 0.5 = 3.5 with 1 + 1 = 2. The patterns allow trailing zeros, so they do
    // not fix the number of decimals printed.
    const QString text = documents[0].join(u'\n');
    // One row per department, the sums of the three registers, named by earlier polls.
    EXPECT_TRUE(text.contains(QRegularExpression(s("1\\s+GROCERY\\s+112\\.5\\d*\\s+13")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(s("2\\s+JOE'S\\s+6(\\.0+)?\\s+3")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(s("7\\s+FLOWERS\\s+3\\.5\\d*\\s+2")))) << text.toStdString();
    EXPECT_FALSE(text.contains(s("1000")));
    // The consolidated header.
    EXPECT_TRUE(text.contains(s("First Store:"))) << text.toStdString();
    EXPECT_EQ(ConsolidationFirstPollId, start);
    EXPECT_EQ(ConsolidationStartPollId, start);
    expectTablesAsBefore();
}

// A poll's caveat holds for every sum it goes into: the consolidated poll carries it on its row
// of the poll list and on its printout, naming the poll; a poll outside the ranges is not named.
// The next consolidation, of polls without one, says nothing.
TEST_F(ConsolidationTest, APollsCaveatGoesWithItsSumsNamingThePoll)
{
    markPoll(second, kUnscaled);
    markPoll(otherStorePoll, kUnscaled);
    // The marks change the poll list, so the fixture's snapshot is replaced; otherwise the marked
    // rows would count as new below and fail the closing comparison.
    indexBefore = tableRows(s("AllPolls"));
    QStringList shownRows; // the poll list's new rows while the printout is up
    // The consolidated poll is gone from the list once ConsolidatePolls returns, so its row has to
    // be read from inside the output function. That function also has to fill documents itself.
    SetPrintoutOutput([&](const report::Document& document, bool) {
        documents.push_back(document.texts(0));
        for (const QString& row : tableRows(s("AllPolls")))
            if (!indexBefore.contains(row))
                shownRows << row;
    });
    tEcrRptTestDept report;
    const QString said = kUnscaled + QStringLiteral(" (poll %1)").arg(second);
    ASSERT_TRUE(shell::ConsolidatePolls(report, start, ranges(), nullptr));
    ASSERT_EQ(documents.size(), 1u);
    ASSERT_EQ(shownRows.size(), 1);
    // The text must fill a whole column between bars, or the last one, so a caveat that named the
    // other store's poll as well would not pass.
    EXPECT_TRUE(shownRows[0].contains(u'|' + said + u'|') || shownRows[0].endsWith(u'|' + said))
        << shownRows[0].toStdString();
    EXPECT_TRUE(documents[0].contains(said)) << documents[0].join(u'|').toStdString();
    // The sums are those of every poll, the marked one's too.
    EXPECT_TRUE(documents[0].join(u'\n').contains(QRegularExpression(s("GROCERY\\s+112\\.5"))));
    expectTablesAsBefore();

    shownRows.clear();
    ConsolidationRanges lastMachine = ranges();
    // Leaves only machine 3's poll, which is unmarked. The start poll, on machine 1, now lies
    // outside the ranges and is still accepted.
    lastMachine.firstMachine = 3;
    ASSERT_TRUE(shell::ConsolidatePolls(report, start, lastMachine, nullptr));
    ASSERT_EQ(documents.size(), 2u);
    ASSERT_EQ(shownRows.size(), 1);
    EXPECT_FALSE(shownRows[0].contains(kUnscaled)) << shownRows[0].toStdString();
    EXPECT_FALSE(documents[1].join(u'|').contains(kUnscaled)) << documents[1].join(u'|').toStdString();
    expectTablesAsBefore();
}

TEST(ConsolidationCaveat, EachCaveatNamesItsPollsWithinTheField)
{
    using Caveats = std::vector<std::pair<qint32, QString>>;
    // Odd ids from 1001 to 1039: 20 polls, no two of them neighbours, so none fold into a span.
    // Two are named and 18 counted.
    Caveats everyOther;
    for (qint32 poll = 1001; poll < 1041; poll += 2)
        everyOther.emplace_back(poll, kUnscaled);
    const QString a(60, u'a');
    const QString b(60, u'b');
    // Blank and empty caveats drop out. Polls with the same caveat share one entry, sorted and
    // with neighbours folded: 9, 4, 3, 5 become "3-5, 9", while 3 and 5 stay "3, 5". Different
    // caveats are joined with "; ", here in the order of their first polls. The two 60-letter
    // caveats would take 60 + 11 + 60 + 9 = 140 characters in full.
    const struct
    {
        Caveats caveats;
        QString said;
    } cases[] = {
        {{}, {}},
        {{{4, s("  ")}, {5, {}}}, {}},
        {{{7, kUnscaled}, {8, {}}}, kUnscaled + s(" (poll 7)")},
        {{{9, kUnscaled}, {4, kUnscaled}, {3, kUnscaled}, {5, kUnscaled}}, kUnscaled + s(" (polls 3-5, 9)")},
        {{{3, s("A")}, {4, kUnscaled}, {5, s("A")}}, s("A (polls 3, 5); ") + kUnscaled + s(" (poll 4)")},
        // More polls than the field can name: the first are named, the rest counted.
        {everyOther, kUnscaled + s(" (polls 1001, 1003 and 18 more)")},
        // Caveats that cannot all be said in full are cut at the field's end.
        {{{1, a}, {2, b}}, (a + s(" (poll 1); ") + b + s(" (poll 2)")).left(allpolls::kCaveatChars)},
    };
    for (const auto& c : cases) {
        const QString said = ConsolidationCaveat(c.caveats);
        EXPECT_EQ(said, c.said) << said.toStdString();
        EXPECT_LE(said.size(), allpolls::kCaveatChars);
    }
}

// With a short date form that writes the day first, the range pickers and the consolidated
// printout's first and last dates write it so too.
TEST_F(ConsolidationTest, TheRangesAndTheConsolidatedDatesFollowTheShortDateForm)
{
    base::LocaleProfile dayFirst;
    dayFirst.setShortDateFormat(s("dd/MM/yyyy"));
    // Lasts to the end of the test, so it covers both the building of the form and the printout
    // made further down.
    const base::ScopedLocaleOverride regional(dayFirst);
    shell::TfrmConsolidate form;
    form.BeginDate()->setDate(kDay);
    form.StopDate()->setDate(kDay.addDays(7));
    EXPECT_EQ(form.BeginDate()->text(), s("05/03/2026"));
    EXPECT_EQ(form.StopDate()->text(), s("12/03/2026"));

    tEcrRptTestDept report;
    ASSERT_TRUE(shell::ConsolidatePolls(report, start, ranges(), nullptr));
    ASSERT_EQ(documents.size(), 1u);
    const QStringList& texts = documents[0];
    // A caption's value is the text that follows it in the document. Only its beginning is
    // compared, so whatever comes after the date is left open.
    for (const QString& caption : {s("First Date:"), s("Last Date:")}) {
        const qsizetype at = texts.indexOf(caption);
        ASSERT_GE(at, 0) << caption.toStdString();
        ASSERT_LT(at + 1, texts.size());
        EXPECT_TRUE(texts[at + 1].startsWith(s("05/03/2026"))) << texts[at + 1].toStdString();
    }
}

TEST_F(ConsolidationTest, RangesWithoutPollsSayAndChangeNothing)
{
    tEcrRptTestDept report;
    ConsolidationRanges r = ranges();
    r.area = s("AREA 5");
    prompter.expect(ui::MessageKind::Information, s("No reports of selected type in these ranges."), ui::Button::Ok);
    EXPECT_FALSE(shell::ConsolidatePolls(report, start, r, nullptr));
    EXPECT_TRUE(documents.empty());
    expectTablesAsBefore();
}

TEST_F(ConsolidationTest, AFailedCopyLeavesNoTemporaryPoll)
{
    tEcrRptTestDept report;
    SetConsolidationCopyHook([](qint32) { throw std::runtime_error("disk full"); });
    EXPECT_THROW(shell::ConsolidatePolls(report, start, ranges(), nullptr), std::runtime_error);
    // The hook stays set until it is replaced, so without this line later consolidations would
    // throw too. EXPECT_THROW, unlike ASSERT_THROW, lets the test get here even when the expected
    // exception does not come.
    SetConsolidationCopyHook({});
    EXPECT_TRUE(documents.empty());
    expectTablesAsBefore();
}

struct ConsolidationRangeCase
{
    const char* name;
    const char* firstStore;
    const char* lastStore;
    const char* firstMachine;
    const char* lastMachine;
    // Counted from the Start Date the form opens with, so the cases do not depend on today's date;
    // -1 puts the end one day before the start.
    int endDaysAfterStart;
    // What the user reads and the field that gets the focus; nullptr: the ranges are accepted.
    const char* refusal;
    const char* focused;
};

class ConsolidationRangesTest : public ::testing::TestWithParam<ConsolidationRangeCase>
{
};

TEST_P(ConsolidationRangesTest, OkOnlyForWholeNumbersInOrderElseTheFieldIsNamedAndFocused)
{
    testsupport::ensureApplication();
    testsupport::ScriptedPrompter prompter;
    // Declared after the prompter, so the override ends before the prompter it refers to is
    // destroyed.
    ui::ScopedPrompterOverride scope(prompter);
    const ConsolidationRangeCase& c = GetParam();
    shell::TfrmConsolidate form;
    EXPECT_EQ(form.windowTitle(), s("Consolidation Ranges"));
    form.edtFirstStore()->setText(s(c.firstStore));
    form.edtLastStore()->setText(s(c.lastStore));
    form.edtFirstMachine()->setText(s(c.firstMachine));
    form.edtLastMachine()->setText(s(c.lastMachine));
    form.StopDate()->setDate(form.BeginDate()->date().addDays(c.endDaysAfterStart));
    if (c.refusal != nullptr)
        prompter.expect(ui::MessageKind::Information, s(c.refusal), ui::Button::Ok);
    form.btnOKClick();
    EXPECT_EQ(form.result() == QDialog::Accepted, c.refusal == nullptr);
    EXPECT_TRUE(prompter.isDone());
    if (c.focused != nullptr) {
        const auto* field = form.findChild<QWidget*>(s(c.focused));
        ASSERT_NE(field, nullptr);
        // The test does not show the form, so no widget has the real keyboard focus; focusWidget()
        // tells which child would get it. That may be an inner widget of a compound field such as
        // a date edit, hence the ancestor check.
        const QWidget* focus = form.focusWidget();
        EXPECT_TRUE(focus != nullptr && (focus == field || field->isAncestorOf(focus)))
            << (focus != nullptr ? focus->objectName().toStdString() : std::string("no focus"));
    }
}

// A case with several faults expects a message for the first alone: AllEmpty names First Store,
// MachinesEmpty First Machine. A single space counts as empty, and equal first and last numbers
// are accepted, as with machine 2 in Good.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ConsolidationRangesTest,
    ::testing::Values(
        ConsolidationRangeCase{"Good", "1", "4", "2", "2", 0, nullptr, nullptr},
        ConsolidationRangeCase{"AllEmpty", "", "", "", "", 0, "First Store: enter a store number",
                               "edtFirstStore"},
        ConsolidationRangeCase{"LastStoreEmpty", "1", " ", "1", "2", 0, "Last Store: enter a store number",
                               "edtLastStore"},
        ConsolidationRangeCase{"MachinesEmpty", "1", "4", "", "", 0, "First Machine: enter a machine number",
                               "edtFirstMachine"},
        ConsolidationRangeCase{"LastMachineEmpty", "1", "4", "1", "", 0,
                               "Last Machine: enter a machine number", "edtLastMachine"},
        ConsolidationRangeCase{"LetterStore", "a", "4", "1", "2", 0,
                               "First Store: \"a\" is not a whole number; enter a store number",
                               "edtFirstStore"},
        ConsolidationRangeCase{"FractionMachine", "1", "4", "1", "2.5", 0,
                               "Last Machine: \"2.5\" is not a whole number; enter a machine number",
                               "edtLastMachine"},
        ConsolidationRangeCase{"StoresReversed", "5", "4", "1", "2", 0,
                               "Last Store: enter a store number no lower than the First Store",
                               "edtLastStore"},
        ConsolidationRangeCase{"MachinesReversed", "1", "4", "3", "2", 0,
                               "Last Machine: enter a machine number no lower than the First Machine",
                               "edtLastMachine"},
        ConsolidationRangeCase{"EndBeforeStart", "1", "4", "1", "2", -1,
                               "End Date: choose a day no earlier than the Start Date", "StopDate"}),
    [](const ::testing::TestParamInfo<ConsolidationRangeCase>& info) {
        // googletest makes this the last part of the test's name, so the case names must be unique
        // and hold only letters, digits and underscores.
        return std::string(info.param.name);
    });

TEST_F(ConsolidationTest, FromTheBrowserWithExportFramesTheRows)
{
    TfrmAllPolls browser;
    const int row = int(indexBefore.indexOf(indexBefore.filter(QRegularExpression(QStringLiteral("^%1\\|").arg(start))).value(0)));
    ASSERT_GE(row, 0);
    browser.model()->setCurrentRow(row);
    browser.DBGrid1()->selectionModel()->select(browser.model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QString file = QDir(root.path()).filePath(s("consolidated.txt"));
    // The click has to ask for the file name and then report the export; isDone() at the end fails
    // if either did not happen.
    prompter.expectSaveFileName(file).expect(ui::MessageKind::Information,
                                             s("Data exported to ") + QDir::toNativeSeparators(file), ui::Button::Ok);
    // Stands in for the dialog's modal loop: the range form is handed to this function, which
    // fills it in, presses OK and returns the result. It must be alive when the button is clicked.
    // The cast to a reference throws if some other dialog comes up instead.
    const queue::ScopedModalRunner runner([](QDialog& dialog) {
        auto& form = dynamic_cast<shell::TfrmConsolidate&>(dialog);
        form.BeginDate()->setDate(kDay);
        form.StopDate()->setDate(kDay);
        form.edtFirstStore()->setText(s("1"));
        form.edtLastStore()->setText(s("1"));
        form.edtFirstMachine()->setText(s("1"));
        form.edtLastMachine()->setText(s("3"));
        form.cbxType()->setCurrentText(s("Z"));
        form.cbxExport()->setChecked(true);
        form.btnOKClick();
        return form.result();
    });
    browser.btnConsClick();
    ASSERT_EQ(documents.size(), 1u);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Opened without text mode, the file keeps the \r of its line ends. The newline after the last
    // line yields an empty sixth piece, after the header, three departments and the footer.
    const QList<QByteArray> lines = written.readAll().split('\n');
    ASSERT_EQ(lines.size(), 6) << lines.join('|').toStdString();
    // After the report's name come the first and last date, then the first and last store, then
    // the first and last machine.
    EXPECT_EQ(lines[0], "!CONSOLIDATED,Department,03/05/2026,03/05/2026,1,1,1,3\r");
    EXPECT_TRUE(lines[1].contains(",1,GROCERY,112.50,13")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(",2,JOE'S,6.00,3")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].contains(",7,FLOWERS,3.50,2")) << lines[3].toStdString();
    EXPECT_EQ(lines[4], "!ENDCONSOLIDATED\r");
    EXPECT_TRUE(prompter.isDone());
    expectTablesAsBefore();
}

TEST_F(ConsolidationTest, RefusalsComeBeforeTheRangeForm)
{
    polltest::PollSpec z;
    z.rptClass = s("tEcrRptTestDeptTransZ");
    z.ecrClass = s("tEcrSharp750RAC1A");
    addPoll(z, {{1, s("X"), 1, 1}});
    TfrmAllPolls browser;
    // A dialog opened in this test is a failure. ADD_FAILURE is used because a fatal ASSERT needs
    // a function that returns void.
    const queue::ScopedModalRunner runner([](QDialog&) -> int {
        ADD_FAILURE() << "the range form opened";
        return QDialog::Rejected;
    });
    // The test has selected nothing yet: the click acts on the row the browser opens with, which
    // the message shows to be the poll just added.
    prompter.expect(ui::MessageKind::Information, s("This report cannot be consolidated"), ui::Button::Ok);
    browser.btnConsClick();

    browser.model()->setCurrentRow(0);
    browser.DBGrid1()->clearSelection();
    prompter.expect(ui::MessageKind::Information,
                    s("No Reports selected.\r\rYou must click on a report\rbefore consolidating."), ui::Button::Ok);
    browser.btnConsClick();
    EXPECT_TRUE(prompter.isDone());
}

TEST_F(ConsolidationTest, KeyCapturesCountEachKeyAndTextOnce)
{
    // A static local, so the registration runs once per process even if the test is repeated.
    static const bool registered = [] {
        registerEcrRptClass<tEcrRptTestKeyCapture>();
        return registerPrintout<TQrEcrRptTestKeyCapture>(s("TQrEcrRptTestKeyCapture"));
    }();
    ASSERT_TRUE(registered);
    tEcrRptTestKeyCapture report;
    struct Entry
    {
        int index;
        int entry;
        int sksn;
        QVariant text;
    };
    auto addCaptures = [&](int machine, const std::vector<Entry>& entries) {
        polltest::PollSpec spec;
        spec.rptClass = s("tEcrRptTestKeyCapture");
        spec.reportName = s("Key Capture");
        spec.pollDate = QDateTime(kDay, QTime(9, 0));
        spec.machine = machine;
        const qint32 pollId = addPoll(spec, {});
        std::unique_ptr<db::Table> table = OpenRptTable(report);
        for (const Entry& e : entries) {
            table->append();
            table->setValue(s("Poll Id"), pollId);
            table->setValue(s("Index"), e.index);
            table->setValue(s("Entry No"), e.entry);
            table->setValue(s("SKSN"), e.sksn);
            table->setValue(s("Text"), e.text);
            table->post();
        }
        return pollId;
    };
    // Over both machines, key 5 with JOE'S is pressed 1 + 2 = 3 times, key 5 without a text 1 + 1
    // = 2 times, the empty string and null counting as the same, and key 6 with JOE'S once.
    const qint32 first = addCaptures(1, {{1, 0, 0, {}}, {2, 1, 5, s("JOE'S")}, {3, 1, 5, s("")}, {4, 1, 6, s("JOE'S")}});
    addCaptures(2, {{1, 1, 5, s("JOE'S")}, {2, 1, 5, QVariant()}, {3, 1, 5, s("JOE'S")}});
    addCaptures(9, {{1, 1, 5, s("JOE'S")}}); // another machine, outside the range
    const QStringList before = tableRows(s("tEcrRptTestKeyCapture"));
    const QStringList index = tableRows(s("AllPolls"));

    ConsolidationRanges r = ranges();
    r.pollType = s("ALL");
    ASSERT_TRUE(shell::ConsolidatePolls(report, first, r, nullptr));
    ASSERT_EQ(documents.size(), 1u);
    const QString text = documents[0].join(u'\n');
    // The consolidated rows carry the Index values 2, 4 and 6; a row 8 with Entry No 1 would mean
    // a fourth combination. Where the text is blank, the count 2 directly follows key 5.
    EXPECT_TRUE(text.contains(QRegularExpression(s("\\b2\\s+1\\s+5\\s+JOE'S\\s+3\\b")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(s("\\b4\\s+1\\s+5\\s+2\\b")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(s("\\b6\\s+1\\s+6\\s+JOE'S\\s+1\\b")))) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(s("\\b8\\s+1\\b")))) << text.toStdString();
    EXPECT_EQ(tableRows(s("tEcrRptTestKeyCapture")), before);
    EXPECT_EQ(tableRows(s("AllPolls")), index);
}

TEST(ConsolidationRules, ReportsThatCannotBeConsolidated)
{
    polltest::registerTestReports();
    // A registered class states its own, whatever its name holds.
    const tEcrRptTestDeptTransZ reset;
    const tEcrRptTestDept department;
    EXPECT_FALSE(shell::CanConsolidate(&reset, s("tEcrSharp750"), s("tEcrRptTestDeptTransZ")));
    EXPECT_TRUE(shell::CanConsolidate(&department, s("tEcrSharp750"), s("tEcrRptSharp750Glu")));
    // Other makers' classes, which no family registers, by their makers' stems; the first part
    // of a six-part financial report never, registered or not.
    EXPECT_FALSE(shell::CanConsolidate(nullptr, s("tEcrCRS3000"), s("tEcrRptCrs3000Ej")));
    EXPECT_FALSE(shell::CanConsolidate(nullptr, s("tEcrSam4s"), s("tEcrRptSamOpnTbl")));
    EXPECT_FALSE(shell::CanConsolidate(nullptr, s("tEcrTecMa1650"), s("tEcrRptTecInDrawer")));
    EXPECT_FALSE(shell::CanConsolidate(nullptr, s("tEcrAny"), s("tEcrRptCrs3000Fncl")));
    EXPECT_FALSE(shell::CanConsolidate(&department, s("tEcrAny"), s("tEcrRptCrs3000Fncl")));
    // The whole name counts, not its beginning: tEcrRptCrs3000Ej is refused above, this longer
    // name is not.
    EXPECT_TRUE(shell::CanConsolidate(nullptr, s("tEcrCRS3000"), s("tEcrRptCrs3000EjPlus")));
}

// A week of one store's two registers, one poll of them read without the register's system
// parameters: the Department consolidation, started from the poll list, sums every poll and its
// printout says whose quantities are unscaled.
class WeeklyDepartmentConsolidation : public polltest::PollTest
{
protected:
    // A static function of this name hides the one in the base class, so the base's has to be
    // called explicitly or it would not run.
    static void SetUpTestSuite()
    {
        PollTest::SetUpTestSuite();
        registerSharpFamilies();
    }
};

TEST_F(WeeklyDepartmentConsolidation, ThePrintoutNamesTheUnscaledPoll)
{
    const QDate monday(2026, 3, 2);
    const QString departments = s("tEcrRptSharp750Dept");
    qint32 first = 0;
    qint32 unscaled = 0;
    for (int day = 0; day < 7; ++day) {
        for (int machine = 1; machine <= 2; ++machine) {
            polltest::PollSpec spec;
            spec.machineId = QStringLiteral("REG%1").arg(machine);
            spec.machine = machine;
            spec.pollDate = QDateTime(monday.addDays(day), QTime(22, 30));
            spec.rptClass = departments;
            spec.ecrClass = s("tEcrSharp750RAC1A");
            const qint32 poll = addPoll(spec, {});
            const PollReport found = FindPollReport(spec.machineId, departments, spec.ecrClass);
            ASSERT_NE(found.report, nullptr);
            std::unique_ptr<db::Table> table = OpenRptTable(*found.report);
            for (const DeptRowOf750& row :
                 {DeptRowOf750{1, "GROCERY", 100.25, 2}, DeptRowOf750{2, "DELI", 10, 1}}) {
                table->append();
                table->setValue(s("Poll Id"), poll);
                table->setValue(s("Department"), row.department);
                table->setValue(s("Description"), s(row.description));
                table->setValue(s("Amount"), row.amount);
                table->setValue(s("Quantity"), row.quantity);
                table->post();
            }
            // 0 means no poll yet, so first keeps Monday's poll of machine 1, from which the
            // consolidation is started.
            first = first == 0 ? poll : first;
            // Marks out one of the 14 polls, Wednesday's on machine 2.
            if (day == 2 && machine == 2)
                unscaled = poll;
        }
    }
    markPoll(unscaled, kUnscaled);

    TfrmAllPolls browser;
    selectPoll(browser, tableRows(s("AllPolls")), first);
    const queue::ScopedModalRunner runner([monday](QDialog& dialog) {
        auto& form = dynamic_cast<shell::TfrmConsolidate&>(dialog);
        form.BeginDate()->setDate(monday);
        form.StopDate()->setDate(monday.addDays(6));
        form.edtFirstStore()->setText(s("1"));
        form.edtLastStore()->setText(s("1"));
        form.edtFirstMachine()->setText(s("1"));
        form.edtLastMachine()->setText(s("2"));
        form.btnOKClick();
        return form.result();
    });
    browser.btnConsClick();
    ASSERT_EQ(documents.size(), 1u);
    const QStringList& page = documents[0];
    // On a string list, contains() compares whole texts, so the caveat must be printed as one text
    // with nothing before or after it.
    EXPECT_TRUE(page.contains(kUnscaled + QStringLiteral(" (poll %1)").arg(unscaled)))
        << page.join(u'|').toStdString();
    EXPECT_TRUE(page.contains(s("CONSOLIDATION")));
    // GROCERY is 14 times 100.25, or 1,403.50. With DELI's 10 added to each poll, 14 times 110.25
    // gives the 1,543.50 checked next.
    EXPECT_TRUE(page.contains(s("$1,403.50"))) << "14 days of groceries";
    EXPECT_TRUE(page.contains(s("$1,543.50"))) << page.join(u'|').toStdString();
    EXPECT_TRUE(prompter.isDone());
}

} // namespace
