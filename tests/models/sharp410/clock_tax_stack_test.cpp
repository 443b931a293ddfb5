// The date and time, tax and stack report tables of a 410 and a 420: the clock sent from the
// PC's clock or the row, the tax breaks as steps with what the register cannot hold refused, the
// tax form over all 73 breaks and its listing, and the stack list sent empty as the empty list
// and edited with the 410's report names.
#include "models/sharp410/stack_report_form.h"
#include "models/sharp410/tax_table_form.h"
#include "models/sharp750/date_time_form.h"

#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "platform/report/document.h"
#include "tests/models/program_listing.h"
#include "tests/models/sharp410/tables_410.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::s;
using Sim410 = sim::Sharp410Tables;

constexpr const char* kClock410Class = "tEcrPrgSharp410DateTime";
constexpr const char* kTax410Class = "tEcrPrgSharp410TaxTable";
constexpr const char* kStack410Class = "tEcrPrgSharp410StackReport";

// The setting files' records of the next send: their data blocks' heads (byte address, byte
// count, last-block mark) taken off; empty when it failed.
class SettingFiles410 : public SmallTables410
{
protected:
    // Closes the program's table, sends it to a work file and returns the records as hex text. A
    // failed send gives an empty result, which is how the tests below recognise a refusal.
    QByteArray sentSetting(const char* className)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        program(className).CloseTable();
        const TransferResult result = program(className).FileFromTbl(path, true);
        if (!result.ok)
            return {};
        QByteArray records;
        const std::vector<QByteArray> sent = workfile::read(path);
        // Starts at 1 because the file's first block holds no records. Of each later block the
        // first ten characters are the head, and the rest is joined so that records can be
        // compared across block limits.
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(10);
        return records;
    }
};

} // namespace

// --- Date and time ---------------------------------------------------------------------------------

TEST_F(SettingFiles410, ADateAndTimeSendWithComputerZeroCarriesTheClocksTime)
{
    // Friday 5 March 2004, 14:07.
    m_clock.setNow(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 31)));
    // Stores one row and sends it. The row's values differ from the fake clock's in each field, so
    // the result shows which of the two was used.
    const auto sendRow = [this](int computer) {
        add(kClock410Class, [computer](db::Table& clock) {
            for (const auto& [field, value] : {std::pair<const char*, int>{"Year", 24}, {"Month", 12}, {"Day", 24},
                                               {"Day of Week", 6}, {"Hour", 9}, {"Minute", 30}})
                clock.setValue(s(field), value);
            clock.setValue(s("Computer"), computer);
        });
        return sentSetting(kClock410Class);
    };
    // 5 March 2004 at 14:07 goes out as year 04, month 03, day 05, weekday 05 for Friday, hour 14
    // and minute 07. The clock's 31 seconds have no place in the record.
    EXPECT_EQ(sendRow(0), "04" "03" "05" "05" "14" "07") << "the PC's clock";
    // 24 December 2024 was a Tuesday, which would be 2. The 06 sent shows that the weekday is not
    // worked out from the date.
    EXPECT_EQ(sendRow(1), "24" "12" "24" "06" "09" "30") << "the row's, its weekday as stored";
}

TEST_F(SettingFiles410, ANewClockTableHoldsThePcsTimeAndAReceiveLeavesComputerBlank)
{
    // The clock has to be set before the table is first opened, because the new table's row is
    // filled from it.
    m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(17, 42)));
    make(tEcrSharp4202A::StaticClass());
    {
        db::Table& clock = program("tEcrPrgSharp420DateTime").OpenTable();
        ASSERT_TRUE(clock.first());
        EXPECT_EQ(clock.value(s("Year")).toInt(), 26) << "the year less 2000";
        EXPECT_EQ(clock.value(s("Day of Week")).toInt(), 2);
        EXPECT_EQ(clock.value(s("Computer")).toInt(), 0);
        // Closed before the receive below, which writes the same table; the reference from
        // OpenTable is not used past this point.
        program("tEcrPrgSharp420DateTime").CloseTable();
    }
    serve("tEcrPrgSharp420DateTime", Sim410::kDateTimeCode, {Sim410::clock410(25, 1, 31, 5, 23, 59)}, {});
    db::Table& clock = program("tEcrPrgSharp420DateTime").OpenTable();
    ASSERT_TRUE(clock.first());
    EXPECT_EQ(clock.value(s("Year")).toInt(), 25);
    EXPECT_EQ(clock.value(s("Minute")).toInt(), 59);
    // Null is distinct from 0 here: 0 would make the next send carry the PC's clock, as a new
    // table does.
    EXPECT_TRUE(clock.value(s("Computer")).isNull()) << "the register's clock is not sent back to it";
    program("tEcrPrgSharp420DateTime").CloseTable();
}

// The form is made through the factory registered under the name the program gives, so this also
// checks that a 410's clock is wired to the 750's date and time form.
TEST_F(SettingFiles410, TheClockFormOnANewTableShowsThePcsDateInBothGroupsAndSendsThePcsClock)
{
    m_clock.setNow(QDateTime(QDate(2026, 12, 15), QTime(17, 42)));
    tEcrPrg& prg = program(kClock410Class);
    const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetFormClass());
    ASSERT_NE(factory, nullptr) << prg.GetFormClass().toStdString();
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    {
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, table, nullptr));
        auto* clock = dynamic_cast<TfrmEcrPrgSharp750DateTime*>(form.get());
        ASSERT_NE(clock, nullptr);
        form->show();
        form->FormActivate();
        EXPECT_EQ(form->windowTitle(), s("Date And Time"));
        // Both groups show the same day because the new row was filled from the fake clock. The
        // register's date starts from the stored year 26, to which the form adds 2000.
        EXPECT_EQ(clock->dtpComputerDate()->date(), QDate(2026, 12, 15));
        EXPECT_EQ(clock->dtpRegisterDate()->date(), QDate(2026, 12, 15)) << "the year less 2000 shown whole";
        EXPECT_EQ(clock->cbxRegisterDay()->currentText(), s("Tuesday"));
        // The first choice is the one stored as Computer 0, which the row must still hold after
        // OK.
        EXPECT_TRUE(clock->rgSendItem(0)->isChecked());
        ASSERT_TRUE(form->btnOKClick());
    }
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(s("Year")).toInt(), 26);
    EXPECT_EQ(table.value(s("Computer")).toInt(), 0);
    prg.CloseTable();
}

// --- Tax table -------------------------------------------------------------------------------------

namespace {

// One tax table and the record expected for it. Rate, lower limit and breaks are given as the row
// stores them, while the record holds them as whole numbers.
struct TaxRecordCase
{
    std::string name;
    int type;
    double rate;
    double lower;
    std::vector<double> pitches;
    QByteArray record; // empty: the send is refused
};

void PrintTo(const TaxRecordCase& c, std::ostream* os)
{
    *os << c.name;
}

// 0.10, 0.20, ... up to `count` breaks.
std::vector<double> tenCentBreaks(int count)
{
    std::vector<double> breaks;
    // Each break is divided out afresh instead of adding 0.1 repeatedly, so rounding errors do not
    // pile up over 73 breaks. The last one is 7.30.
    for (int n = 1; n <= count; ++n)
        breaks.push_back(n / 10.0);
    return breaks;
}

class TaxRecord410 : public SettingFiles410, public ::testing::WithParamInterface<TaxRecordCase>
{
};

} // namespace

// A step is the distance in cents from the break before it, and the first is counted from the
// lower limit. With a limit of 0.10, the breaks 0.25 and 0.40 become the steps 15 and 15.
TEST_P(TaxRecord410, SendsTheBreaksAsStepsAndRefusesWhatTheirGroupsCannotHold)
{
    const TaxRecordCase& c = GetParam();
    add(kTax410Class, [&](db::Table& tax) {
        tax.setValue(s("Number"), 1);
        tax.setValue(s("Type"), c.type);
        tax.setValue(s("Rate"), c.rate);
        tax.setValue(s("Cycle"), 0.10);
        tax.setValue(s("Lower Limit"), c.lower);
        // The vector counts from 0 and the fields from 1, so the first break goes into "Pitch 1".
        for (std::size_t n = 0; n < c.pitches.size(); ++n)
            tax.setValue(s("Pitch %1").arg(n + 1), c.pitches[n]);
    });
    EXPECT_EQ(sentSetting(kTax410Class), c.record);
}

// Type 2 steps have two digits and type 3 steps four. From a limit of 2.50 to 102.49 is 9999,
// which just fits type 3; 100.00 from 0 is 10000 and does not. A step of 1.00 is 100 and too long
// for type 2. A break below the one before it, or below the lower limit, would need a negative
// step. The rate 6.5 is sent as 65000.
INSTANTIATE_TEST_SUITE_P(
    Taxes, TaxRecord410,
    ::testing::Values(
        TaxRecordCase{"BreaksUnderADollarThenFF", 2, 0, 0.10, {0.25, 0.40, 0}, Sim410::tax410(2, 0, 10, 10, 0, {15, 15})},
        TaxRecordCase{"SeventyThreeBreaks", 2, 0, 0, tenCentBreaks(73), Sim410::tax410(2, 0, 10, 0, 0, std::vector<int>(73, 10))},
        TaxRecordCase{"RateOfSixAndAHalf", 1, 6.5, 0, {}, Sim410::tax410(1, 65000, 10, 0, 0)},
        TaxRecordCase{"BreaksOfFourDigitsThenFFFF", 3, 0, 2.50, {102.49, 102.50}, Sim410::tax410(3, 0, 10, 250, 0, {9999, 1})},
        TaxRecordCase{"AFallingBreak", 2, 0, 0.10, {0.25, 0.20}, {}},
        TaxRecordCase{"AFirstBreakBelowTheLowerLimit", 2, 0, 0.50, {0.40}, {}},
        TaxRecordCase{"ATypeTwoStepOfOneDollar", 2, 0, 0, {1.00}, {}},
        TaxRecordCase{"ATypeThreeStepOverNinetyNineNinetyNine", 3, 0, 0, {100.00}, {}}),
    [](const ::testing::TestParamInfo<TaxRecordCase>& info) { return info.param.name; });

TEST_F(SettingFiles410, AllSeventyThreeBreaksGoOutAndComeBack)
{
    // The steps run 1 to 50 and then 1 to 23. Neighbours differ, so a break lost or moved by one
    // place would change the record, and each step stays within the two digits of type 2.
    std::vector<int> steps(73, 0);
    for (int n = 0; n < 73; ++n)
        steps[std::size_t(n)] = n % 50 + 1;
    const QByteArray record = Sim410::tax410(2, 0, 10, 5, 0, steps);
    serve(kTax410Class, Sim410::kTaxCode, {record}, {});
    {
        db::Table& tax = program(kTax410Class).OpenTable();
        ASSERT_TRUE(tax.first());
        // Checked before the send, so that a table cut short on receipt is noticed here. The limit
        // of 5 and the steps' sum of 1551 put this break at 15.56.
        EXPECT_NE(tax.value(s("Pitch 73")).toDouble(), 0.0);
        program(kTax410Class).CloseTable();
    }
    // The record has to come back digit for digit, so turning steps into amounts and amounts into
    // steps must lose no cent.
    EXPECT_EQ(sentSetting(kTax410Class), record);
}

// The records carry no table number; it follows from the place, counted on from block to block.
// Table 7 being the second block's second means that the first block holds five.
TEST_F(SettingFiles410, ReceivedTaxTablesAreNumberedByTheirPlacesAndReadTheirBreaks)
{
    serve(kTax410Class, Sim410::kTaxCode, Sim410::taxRecords410(), {});
    db::Table& tax = program(kTax410Class).OpenTable();
    EXPECT_EQ(tax.recordCount(), 7);
    ASSERT_TRUE(tax.findKey({7})) << "the second block's second table";
    EXPECT_DOUBLE_EQ(tax.value(s("Rate")).toDouble(), 8.25);
    ASSERT_TRUE(tax.findKey({4}));
    EXPECT_DOUBLE_EQ(tax.value(s("Pitch 1")).toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(tax.value(s("Pitch 2")).toDouble(), 0.40);
    // From 0.40 to 1.39 is a step of 99, the largest that two digits hold.
    EXPECT_DOUBLE_EQ(tax.value(s("Pitch 3")).toDouble(), 1.39);
    EXPECT_DOUBLE_EQ(tax.value(s("Pitch 4")).toDouble(), 0.0) << "FF ends the breaks";
    ASSERT_TRUE(tax.findKey({6}));
    EXPECT_DOUBLE_EQ(tax.value(s("Pitch 1")).toDouble(), 102.49);
    EXPECT_DOUBLE_EQ(tax.value(s("Pitch 2")).toDouble(), 102.50);
    // Steps of four digits take twice the room, so such a table has 36 breaks and Pitch 37 stays
    // 0.
    EXPECT_DOUBLE_EQ(tax.value(s("Pitch 37")).toDouble(), 0.0);
    program(kTax410Class).CloseTable();
}

// As a table's number is told by its place alone, tables 1 and 3 without a 2 would reach the
// register as 1 and 2. The send has to stop instead.
TEST_F(SettingFiles410, TaxTablesNotNumberedOneToNSendNothing)
{
    db::Table& tax = program(kTax410Class).OpenTable();
    // Deletes the first row until none is left, so no position has to be kept across a delete.
    while (tax.first())
        tax.deleteRecord();
    for (int number : {1, 3}) {
        tax.append();
        tax.setValue(s("Number"), number);
        tax.setValue(s("Type"), 0);
        tax.post();
    }
    program(kTax410Class).CloseTable();
    EXPECT_TRUE(sentSetting(kTax410Class).isEmpty());
}

TEST_F(SettingFiles410, TheTaxFormShowsAndStoresAllSeventyThreeBreaks)
{
    serve(kTax410Class, Sim410::kTaxCode, Sim410::taxRecords410(), {});
    tEcrPrg& prg = program(kTax410Class);
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.findKey({3}));
    // Kept to compare with the stored value after OK; it must not be 0, or a break that got lost
    // would go unnoticed.
    const double last = table.value(s("Pitch 73")).toDouble();
    ASSERT_NE(last, 0.0);
    {
        TfrmEcrPrgSharp410TaxTable form(nullptr, &prg, table);
        form.show();
        form.FormActivate();
        EXPECT_EQ(form.grdBreaks()->rowCount(), 73);
        // Rows count from 0, so row 72 is the 73rd break; column 1 shows the amount with two
        // decimals.
        EXPECT_EQ(form.grdBreaks()->item(72, 1)->text(), s("$") + QString::number(last, 'f', 2));
        // Going over to large steps cuts the grid to 36 rows. Going back has to restore the other
        // 37 with their amounts, which the stored Pitch 73 proves after OK.
        form.cbxType()->setCurrentIndex(TfrmEcrPrgSharp600TaxTable::LargeSteps);
        EXPECT_EQ(form.grdBreaks()->rowCount(), 36);
        form.cbxType()->setCurrentIndex(TfrmEcrPrgSharp600TaxTable::SmallSteps);
        ASSERT_TRUE(form.btnOKClick());
    }
    ASSERT_TRUE(table.findKey({3}));
    EXPECT_DOUBLE_EQ(table.value(s("Pitch 73")).toDouble(), last);
    prg.CloseTable();
}

// The text "73" is the number of the last break, so the listing has to reach the end of the
// pitches on its first page.
TEST_F(SettingFiles410, TheTaxListingPrintsThePitches)
{
    serve(kTax410Class, Sim410::kTaxCode, Sim410::taxRecords410(), {});
    tEcrPrg& tax = program(kTax410Class);
    const report::Document document = programListing(tax);
    ASSERT_GE(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    for (const char* text : {"Tax Table", "Pitch #", "Lower Limit", "Initial Tax", "73"})
        EXPECT_TRUE(texts.contains(s(text))) << text;
}

// --- Stack report ----------------------------------------------------------------------------------

TEST_F(SettingFiles410, AnEmptyStackListSendsTheEmptyList)
{
    for (const char* cls : {"tEcrPrgSharp410StackReport", "tEcrPrgSharp410StackReport2A"}) {
        // The program class belongs to one model, so the model is made to match before its table
        // is used: the name ending in 2A needs the 2A model.
        make(QByteArray(cls).endsWith("2A") ? tEcrSharp4102A::StaticClass() : tEcrSharp4101A::StaticClass());
        add(cls, [](db::Table&) {});
        // The empty list is not an empty record: it is 142 hex digits, or 71 bytes, all FF. An
        // empty result would mean that the send had failed.
        EXPECT_EQ(sentSetting(cls), "FF" + QByteArray(140, 'F')) << cls;
    }
}

TEST_F(SettingFiles410, TheStackFormListsEveryReportByThe410sNamesAndStoresTheListBackUnchanged)
{
    const QByteArray data = Sim410::everyStackReport410();
    // The list holds each kind of report, so a code the form could not read or write back would
    // show in the names or in the final comparison.
    serve(kStack410Class, Sim410::kStackReportCode, {data}, {});
    tEcrPrg& prg = program(kStack410Class);
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    {
        TFrmEcrPrgSharp410StackReport form(nullptr, &prg, table);
        form.show();
        form.FormActivate();
        EXPECT_EQ(form.cbxReport()->count(), 14);
        EXPECT_EQ(form.cbxReport()->itemText(8), s("Commission Sales"));
        // Reads the whole name column, including the blank row after the fifteen entries.
        QStringList names;
        for (int row = 0; row < form.grdItems()->rowCount(); ++row)
            names << form.grdItems()->item(row, 0)->text();
        EXPECT_EQ(names, (QStringList{s("General"), s("Full Department"), s("Full Department Group"), s("PLU"),
                                      s("PLU Stock"), s("PLU Zero Sales"), s("PLU Price Category"), s("Transaction"),
                                      s("Commission Sale"), s("Cash In Drawer"), s("Full Cashier"), s("Hourly Sales"),
                                      s("Hourly Sales"), s("Daily Net"), s("PBLU"), QString()}))
            << "code 50 reads back as \"Commission Sale\"";
        EXPECT_EQ(form.grdItems()->item(11, 3)->text(), s("6")) << "a range of four digits kept";
        EXPECT_EQ(form.lblMem()->text(), s("14"));
        // An entry added from the list shows the list's name.
        form.cbxReport()->setCurrentIndex(8);
        form.btnAddClick();
        // The new entry is the last one, and its index is also its row in the grid.
        const int added = int(form.entries().size()) - 1;
        EXPECT_EQ(form.entries().back().code, 50);
        EXPECT_EQ(form.grdItems()->item(added, 0)->text(), s("Commission Sales"));
        // The row to delete is the grid's current one. The added entry is taken out again so that
        // OK stores the list exactly as it was received.
        form.grdItems()->setCurrentCell(added, 0);
        form.btnDeleteClick();
        ASSERT_TRUE(form.btnOKClick());
    }
    ASSERT_TRUE(table.first());
    // Byte for byte, so neither the order of the entries nor their ranges may change on the way
    // through the form.
    EXPECT_EQ(table.value(s("Data")).toByteArray(), data);
    prg.CloseTable();
}

// A new or emptied table holds no list: its form lists no report, and each report once in its
// choice of reports.
TEST_F(SettingFiles410, AnEmptyStackTableShowsNoEntryAndEachReportOnce)
{
    // Pairs each model with its own stack class, because program finds the class in the model made
    // last.
    const std::pair<const TClass*, const char*> tables[] = {
        {&tEcrSharp4101A::StaticClass(), "tEcrPrgSharp410StackReport"},
        {&tEcrSharp4102A::StaticClass(), "tEcrPrgSharp410StackReport2A"},
        {&tEcrSharp4201A::StaticClass(), "tEcrPrgSharp420StackReport"},
        {&tEcrSharp4202A::StaticClass(), "tEcrPrgSharp420StackReport2A"},
    };
    for (const auto& [model, className] : tables) {
        SCOPED_TRACE(className);
        make(*model);
        tEcrPrg& prg = program(className);
        // The new table has to come first, as the second pass empties that same table. A new table
        // may have a row without a list, an emptied one has no row at all; the form must cope with
        // both.
        for (const bool emptied : {false, true}) {
            SCOPED_TRACE(emptied ? "emptied" : "new");
            db::Table& table = prg.OpenTable();
            if (emptied)
                while (table.first())
                    table.deleteRecord();
            {
                TFrmEcrPrgSharp410StackReport form(nullptr, &prg, table);
                form.show();
                form.FormActivate();
                EXPECT_TRUE(form.entries().empty());
                // With no entry the full 70 bytes are free, which matches the 140 digits that
                // follow the first byte of an empty list.
                EXPECT_EQ(form.lblMem()->text(), s("70"));
                QStringList listed;
                for (int row = 0; row < form.grdItems()->rowCount(); ++row)
                    for (int column = 0; column < form.grdItems()->columnCount(); ++column)
                        if (const QTableWidgetItem* item = form.grdItems()->item(row, column);
                            item != nullptr)
                            listed << item->text();
                // Blank cells are allowed, so empty texts are dropped and anything left over is an
                // entry that should not be there.
                listed.removeAll(QString());
                EXPECT_TRUE(listed.isEmpty()) << listed.join(u',').toStdString();
                QStringList choices;
                for (int i = 0; i < form.cbxReport()->count(); ++i)
                    choices << form.cbxReport()->itemText(i);
                // removeDuplicates returns how many texts it took out, so 0 means that no report
                // is offered twice; the size is then still that of the whole choice.
                EXPECT_EQ(choices.removeDuplicates(), 0) << choices.join(u',').toStdString();
                EXPECT_EQ(choices.size(), 14);
            }
            // Closed at the end of each pass, because the next pass opens the table again.
            prg.CloseTable();
        }
    }
}

TEST_F(SettingFiles410, TheStackFormPacksARangeOfSixDigitsAndRefusesAWiderOne)
{
    // A row without a list is added, so the form starts from an empty one.
    add(kStack410Class, [](db::Table&) {});
    tEcrPrg& prg = program(kStack410Class);
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    {
        TFrmEcrPrgSharp410StackReport form(nullptr, &prg, table);
        form.show();
        form.FormActivate();
        // Fills in the choice and both ends of the range, then presses Add. A refused entry shows
        // its message inside that press, so the message has to be queued before the call.
        const auto addEntry = [&form](const char* report, const char* begin, const char* end) {
            form.cbxReport()->setCurrentText(s(report));
            form.edtBegin()->setText(s(begin));
            form.edtEnd()->setText(s(end));
            form.btnAddClick();
        };
        {
            testsupport::ScriptedPrompter script;
            script.expect(ui::MessageKind::Information, s("Value for End Range must be between 0 and 999999."),
                          ui::Button::Ok);
            // 1000000 is one above the highest end of range, the largest number of six digits.
            addEntry("PBLU", "1", "1000000");
            script.expect(ui::MessageKind::Information, s("This report can not take a range."), ui::Button::Ok);
            addEntry("Transaction", "1", "2");
            EXPECT_TRUE(script.isDone());
        }
        addEntry("PLU", "1", "500");
        addEntry("Daily Net", "", "");
        // Of 70 bytes 61 are left: eight for the PLU range and one for Daily Net, which has no
        // range. The two refused entries took no room.
        EXPECT_EQ(form.lblMem()->text(), s("61"));
        ASSERT_TRUE(form.btnOKClick());
    }
    ASSERT_TRUE(table.first());
    // The stored list is the packed range 1 to 500 followed by the single byte 70, in the order in
    // which the entries were added.
    EXPECT_EQ(table.value(s("Data")).toByteArray(), Sim410::stackReport410(Sim410::stackRange410(0x20, 1, 500) + "70"));
    prg.CloseTable();
}
