// The 550's nine reports: their constants, their records as the register sends them, the
// grand-total rows of a transaction poll, the cashiers, the dates of the daily reports, the PLU
// departments; and their option forms.
#include "models/sharp550/financial_reports.h"
#include "models/sharp550/plu_reports.h"
#include "models/sharp550/report_option_forms.h"
#include "models/sharp550/sales_reports.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"
#include "tests/models/sharp550/reports_550.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include <map>

#include <gtest/gtest.h>

TEST(Sharp550ReportConstants, EachClassStatesItsCodesFormsAndTable)
{
    registerSharp550Classes();
    struct Case
    {
        // Held by unique_ptr, so a case cannot be copied; the loop takes the cases by reference.
        std::unique_ptr<tEcrRptSharp550> report;
        const char* name;
        int code;
        const char* rje;
        const char* code3;
        const char* optionForm;
        const char* printout;
    };
    // PLU and PLU By Dept ask the register for the same thing, code 17 with "20", and differ in
    // name, printout and table. The two daily reports share "70" but not their code, and only the
    // first has a third code without any option set.
    Case cases[] = {
        {std::make_unique<tEcrRptSharp550TranactnTotal>(), "Transaction Totalizer", 33, "30", "",
         "TfmEcrRptOptSharp550NoZ", "TQrEcrRptSharp550Trans"},
        {std::make_unique<tEcrRptSharp550CashrTotal>(), "Cashier", 66, "50", "", "TfmEcrRptOptSharp550NoSkipOneItem",
         "TQrEcrRptSharp550Cashier"},
        {std::make_unique<tEcrRptSharp550Dept>(), "Department", 1, "10", "", "TfmEcrRptOptSharp550NoZ",
         "TQrEcrRptSharp550Dept"},
        {std::make_unique<tEcrRptSharp550DeptTransZ>(), "Department And Transaction Z", 1, "00", "",
         "TfmEcrRptOptSharp550NoX", "TQrEcrRptSharp410Department"},
        {std::make_unique<tEcrRptSharp550DlyTotal>(), "Daily Net Totalizer", 113, "70", "2100",
         "TfmEcrRptOptSharp550NoArea1", "TQrEcrRptSharp550Daily"},
        {std::make_unique<tEcrRptSharp550DlyConTotal>(), "Daily Net Consolidation Totalizer", 121, "70", "",
         "TfmEcrRptOptSharp550NoArea1", "TQrEcrRptSharp550Daily"},
        {std::make_unique<tEcrRptSharp550HrlyTotal>(), "Hourly Totalizer", 97, "60", "", "TfmEcrRptOptSharp550NoArea2",
         "TQrEcrRptSharp550Hourly"},
        {std::make_unique<tEcrRptSharp550PLU>(), "PLU", 17, "20", "", "TfmEcrRptOptSharp550NoArea2",
         "TQrEcrRptSharp550PLU"},
        {std::make_unique<tEcrRptSharp550PLUByDept>(), "PLU By Dept", 17, "20", "", "TfmEcrRptOptSharp550NoArea2",
         "TQrEcrRptSharp550PLUByDept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.report->RptName(), QString::fromLatin1(c.name));
        EXPECT_EQ(c.report->GetRptCode(), c.code);
        EXPECT_EQ(c.report->GetRjeCode(), QByteArray(c.rje));
        EXPECT_EQ(c.report->GetCode3(), QByteArray(c.code3));
        EXPECT_EQ(c.report->GetOptFrmClass(), QString::fromLatin1(c.optionForm));
        EXPECT_EQ(c.report->GetRptFormClass(), QString::fromLatin1(c.printout));
        // Each report stores into a table named after its class, so two reports that read the same
        // register file keep their rows apart.
        EXPECT_EQ(c.report->GetTableName(), QString::fromLatin1(c.report->ClassName()));
    }
}

// What the cashier report asks for, by option 7 (bit 0 stand alone, bit 1 all registers, bit n + 1
// register n): a lone register other than the first is refused, named by the in-line preset, for
// the register would send every register's cashiers and they would be stored as that one's.
struct CashierSelection
{
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    qint32 selection;
    // The code expected from GetCode3(): empty for the stand-alone register, "0101" for register 1
    // alone, "0008" for any other choice.
    const char* code3;
    const char* refused; // the register the refusal names; nullptr: asked for
};

// Joins the report fixture, with its register and saved tables, to the selection handed in as the
// parameter.
class Sharp550CashierSelections : public Sharp550Reports, public testing::WithParamInterface<CashierSelection>
{
};

TEST_P(Sharp550CashierSelections, AskForWhatTheRegisterCanSend)
{
    const CashierSelection& c = GetParam();
    // Names registers 1 to 3 only; a register beyond them has no name to show and is called by its
    // number.
    serve("tEcrPrgSharp550InlinePreset",
          {sim::Sharp550Tables::inlinePreset550({"000101", "000102", "000103"})});
    tEcrRptSharp550CashrTotal report;
    report.SetOwner(m_ecr.get());
    report.SetIntOpt(7, c.selection);
    EXPECT_EQ(report.GetCode3(), QByteArray(c.code3));
    // An empty text means the options are accepted. Otherwise the text must name both the lone
    // register chosen and the first one, 000101.
    EXPECT_EQ(report.OptionsRefusal(), c.refused == nullptr
                                           ? QString()
                                           : tEcrRptSharp550CashrTotal::LoneRegisterRefusal(
                                                 QString::fromLatin1(c.refused), QStringLiteral("000101")));
    report.SetOwner(nullptr);
}

// Bit 0 wins over any register chosen with it: 1 + 8 still gives the empty code. Two registers
// give "0008" and are accepted, while register 2 alone gives the same code and is refused.
// Register 16 is bit 17 and is missing from the preset, so the refusal calls it "16".
INSTANTIATE_TEST_SUITE_P(
    Option7, Sharp550CashierSelections,
    testing::Values(CashierSelection{"None", 0, "", nullptr}, CashierSelection{"StandAlone", 1, "", nullptr},
                    CashierSelection{"StandAloneWithRegisterTwo", 1 + 8, "", nullptr},
                    CashierSelection{"AllRegisters", 2, "0008", nullptr},
                    CashierSelection{"RegisterOneAlone", 4, "0101", nullptr},
                    CashierSelection{"RegistersOneAndTwo", 4 + 8, "0008", nullptr},
                    CashierSelection{"RegistersOneAndThree", 4 + 16, "0008", nullptr},
                    CashierSelection{"RegistersTwoAndThree", 8 + 16, "0008", nullptr},
                    CashierSelection{"AllAndRegisterTwo", 2 + 8, "0008", nullptr},
                    CashierSelection{"RegisterTwoAlone", 8, "0008", "000102"},
                    CashierSelection{"RegisterThreeAlone", 16, "0008", "000103"},
                    CashierSelection{"RegisterSixteenAloneUnnamed", 1 << 17, "0008", "16"}),
    [](const testing::TestParamInfo<CashierSelection>& info) { return std::string(info.param.name); });

TEST(Sharp550ReportConstants, TransactionCodesArePlacedAsTheTextRows)
{
    // The place is the "Number" of the code's row in the transaction texts, so 0x2A00 takes its
    // text from row 30. A code without a place gives nullopt, not 0.
    EXPECT_EQ(TransCodePlace550(0x1201), 1);
    EXPECT_EQ(TransCodePlace550(0x2A00), 30);
    EXPECT_EQ(TransCodePlace550(0x7100), 83);
    EXPECT_EQ(TransCodePlace550(0x1205), std::nullopt);
}

TEST_F(Sharp550Reports, ATransactionPollOpensWithTheGrandTotalsOfTheLinksChoice)
{
    // Signed as the register may sign them: "C" positive, "B" negative.
    QByteArray current = sim::Sharp550Tables::grandTotals550({100, 200, 300, 400});
    // Each total is 14 characters with its sign last: index 13 ends the first and index 55 the
    // fourth. With "C" the 100 stays 1.00, and with "B" the 1400 becomes -14.00.
    current[13] = 'C';
    QByteArray consolidated = sim::Sharp550Tables::grandTotals550({1100, 1200, 1300, 1400});
    consolidated[55] = 'B';
    // Both sets of totals are in place before the loop, so which of them a poll opens with depends
    // on the link option alone.
    serve("tEcrPrgSharp550CurrentGT", {current});
    serve("tEcrPrgSharp550ConsolidationGT", {consolidated});
    // Row 30 is the place of code 0x2A00, the first record below. The other code, 0x1205, has no
    // place.
    putRow("tEcrPrgSharp550TransText", {{QStringLiteral("Number"), 30}, {QStringLiteral("Text"), QStringLiteral("PST")}});
    // Sent with the higher code first; the stored rows come back in order of their code, so 0x1205
    // is row 4 and 0x2A00 row 5.
    const QByteArray records = financial(0x2A00, 1234, 3) + financial(0x1205, -50, -1);
    for (bool inLine : {false, true}) {
        SCOPED_TRACE(inLine ? "in line" : "stand alone");
        serve("tEcrPrgSharp550SModeOptions", sim::Sharp550Tables::sModeOptions550(inLine));
        tEcrRptSharp550TranactnTotal report;
        const ReportImportResult result =
            import(report, std::vector<QByteArray>{allocationBlock(0x21, 1, 2, widths550(), 16), dataBlock(records, 2, true)});
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const auto stored = rows(report, result.pollId);
        ASSERT_EQ(stored.size(), 6u) << "k records and four grand totals";
        const QString word = inLine ? QStringLiteral("Consolidated") : QStringLiteral("Current");
        const double first = inLine ? 11.0 : 1.0;
        // Cut to the field's 16 letters: "Consolidated GT ", "Consolidated Tra".
        EXPECT_EQ(stored[0].at("Descriptor").toString(), (word + QStringLiteral(" GT 1")).left(16));
        EXPECT_EQ(stored[0].at("Amount").toDouble(), first);
        // "Current Training GT" has 19 letters and is cut to "Current Training".
        EXPECT_EQ(stored[3].at("Descriptor").toString(), (word + QStringLiteral(" Training GT")).left(16));
        EXPECT_EQ(stored[3].at("Amount").toDouble(), inLine ? -14.0 : 4.0);
        // The grand totals carry the labels 1 to 4, lower than the codes of the records, and so
        // stand ahead of them.
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(stored[std::size_t(n)].at("Trans Label").toInt(), n + 1);
        const auto& pst = stored[5];
        EXPECT_EQ(pst.at("Trans Label").toInt(), 0x2A00);
        EXPECT_EQ(pst.at("Descriptor").toString(), QStringLiteral("PST"));
        EXPECT_DOUBLE_EQ(pst.at("Amount").toDouble(), 12.34);
        EXPECT_EQ(pst.at("Quantity").toDouble(), 3.0);
        EXPECT_EQ(stored[4].at("Descriptor").toString(), QString()) << "a code outside the table has no text";
        EXPECT_EQ(stored[4].at("Quantity").toDouble(), -1.0);
    }
}

TEST_F(Sharp550Reports, TheConsolidatedTotalsReceivedAfterATransactionPollCompleteItsGrandTotalRows)
{
    serve("tEcrPrgSharp550SModeOptions", sim::Sharp550Tables::sModeOptions550(true));
    // An older set of totals, which the poll opens with for now. The values differ from the later
    // set, so a row that was not rewritten would show.
    serve("tEcrPrgSharp550ConsolidationGT", {sim::Sharp550Tables::grandTotals550({100, 200, 300, 400})});
    tEcrRptSharp550TranactnTotal report;
    // Registers 1 and 7, a consolidated choice; the stand-alone register would leave the poll
    // unmarked and nothing to complete.
    report.SetIntOpt(7, 4 + 256);
    const ReportImportResult result = import(report, std::vector<QByteArray>{allocationBlock(0x21, 1, 1, widths550(), 16),
                                                                             dataBlock(financial(0x7001, 900, 1), 1, true)});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
    EXPECT_EQ(dmAllPolls().tblAllPolls().value(QStringLiteral("Misc Info 2")).toInt(), -13);

    // The totals the link reads after the report.
    serve("tEcrPrgSharp550ConsolidationGT", {sim::Sharp550Tables::grandTotals550({5500, 6600, 7700, -8800})});
    const auto stored = rows(report, result.pollId);
    ASSERT_EQ(stored.size(), 5u);
    const double totals[] = {55.0, 66.0, 77.0, -88.0};
    for (int n = 0; n < 4; ++n)
        EXPECT_DOUBLE_EQ(stored[std::size_t(n)].at("Amount").toDouble(), totals[n]) << n;
    // The record's own row keeps its 900 cents: only the four grand-total rows are rewritten.
    EXPECT_DOUBLE_EQ(stored[4].at("Amount").toDouble(), 9.0);
    // The row is looked up again because the receive has changed it since the first look. The mark
    // must be gone, or later totals would be written into this poll too.
    ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
    EXPECT_EQ(dmAllPolls().tblAllPolls().value(QStringLiteral("Misc Info 2")).toInt(), 0);
}

TEST_F(Sharp550Reports, CashiersAreNumberedByTheirFirstCodeAndThePollKeepsItsOwnRow)
{
    // Only cashier 2 has a name, so the test shows both a name found and one left empty.
    putRow("tEcrPrgSharp550CshrPreset",
           {{QStringLiteral("Cashier Num"), 2}, {QStringLiteral("Descriptor"), QStringLiteral("ANNE")}});
    // Records of 20 characters and a tail of width 15 (2 bytes: 4 characters), not read.
    const QByteArray tail = "FFFF";
    // Code 0x1201 opens the next cashier and the other codes stay with the current one: 0x2001
    // comes before any 0x1201 and falls to 0, then 0x1201 and 0x1202 go to cashier 1, and the
    // second 0x1201 starts cashier 2.
    const QByteArray records = financial(0x2001, 100, 1) + tail + financial(0x1201, 200, 2) + tail +
                               financial(0x1202, 300, 3) + tail + financial(0x1201, 400, 4) + tail;
    tEcrRptSharp550CashrTotal report;
    const ReportImportResult result =
        import(report, std::vector<QByteArray>{allocationBlock(0x42, 1, 4, widths550(12, 2), 16), dataBlock(records, 4, true)});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const auto stored = rows(report, result.pollId);
    // Four records and the poll's own row, which comes first; the records therefore start at index
    // 1.
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_TRUE(stored[0].at("Cashier").isNull()) << "the poll's own row holds its number alone";
    const int cashiers[] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(stored[std::size_t(i + 1)].at("Cashier").toInt(), cashiers[i]) << i;
    EXPECT_EQ(stored[4].at("Cashier Name").toString(), QStringLiteral("ANNE"));
    EXPECT_EQ(stored[2].at("Cashier Name").toString(), QString());
    EXPECT_DOUBLE_EQ(stored[4].at("Amount").toDouble(), 4.0);
}

TEST_F(Sharp550Reports, DepartmentRecordsAreAsWideAsTheNameTheHeaderStates)
{
    tEcrRptSharp550Dept report;
    // The name's 12 bytes are 24 characters, so a record is 2 + 24 + 10 + 8 = 44, and 5 of them
    // (220) fit into 242 characters. The size is known only once the header has been read.
    report.ReadAllocHeader(allocationBlock(0x01, 1, 0, widths550(12), 16));
    EXPECT_EQ(report.GetPrgRecSize(), 44);
    EXPECT_EQ(report.GetMaxRecsInBlk(), 5);
    // Department, name, amount and quantity in the widths just counted. The amount is in cents, so
    // -250 is stored as -2.50, while the quantity is taken as it stands.
    const QByteArray record = "07" + hexName("MEAT", 24) + signedDigits(-250, 10) + signedDigits(5, 8);
    const ReportImportResult result =
        import(report, std::vector<QByteArray>{allocationBlock(0x01, 1, 1, widths550(12), 16), dataBlock(record, 1, true)});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const auto stored = rows(report, result.pollId);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("Dept Num").toInt(), 7);
    EXPECT_EQ(stored[0].at("Dept Name").toString().trimmed(), QStringLiteral("MEAT"));
    EXPECT_DOUBLE_EQ(stored[0].at("Amount").toDouble(), -2.5);
    EXPECT_EQ(stored[0].at("Quantity").toDouble(), 5.0);
}

TEST_F(Sharp550Reports, TheDepartmentAndTransactionZKeepsThePollRowAlone)
{
    // The sixth counter, 12, belongs to the second area of this report. With mode Z and option 1
    // set to 1 below, the poll is numbered 13.
    serve("tEcrPrgSharp550CurrentZ", {sim::Sharp550Tables::zCounters550({7, 0, 0, 0, 0, 12, 0, 0})});
    tEcrRptSharp550DeptTransZ report;
    report.SetIntOpt(5, 1);
    report.SetIntOpt(1, 1);
    const ReportImportResult result = import(
        report, std::vector<QByteArray>{allocationBlock(0x01, 1, 1, widths550(), 16), dataBlock("0123456789", 1, true)});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // The ten characters sent are no record of this report and are not stored; the import still
    // succeeds and leaves its poll row with the Z counter.
    EXPECT_TRUE(rows(report, result.pollId).empty());
    ASSERT_TRUE(dmAllPolls().FindPoll(result.pollId));
    EXPECT_EQ(dmAllPolls().tblAllPolls().value(QStringLiteral("Z Counter")).toInt(), 13);
}

TEST_F(Sharp550Reports, DailyDatesAreWrittenInTheProgramsOrTheRegistersFormatAndABadOneIsLeftEmpty)
{
    // The date is year, month, day in two digits each, so 030715 is 15 July 2003. The second
    // record has month 13 and day 40.
    const QByteArray good = "030715" + signedDigits(500, 10) + signedDigits(2, 6);
    const QByteArray bad = "031340" + signedDigits(700, 10) + signedDigits(3, 6);
    QByteArray full;
    // A record is 6 + 10 + 6 = 22 characters, so 11 of them fill the 242 of a block exactly.
    for (int n = 0; n < 11; ++n)
        full += good;
    struct Case
    {
        std::unique_ptr<tEcrRptSharp550DlyTotal> report;
        QString goodDate;
        QString badDate;
    };
    // The first report writes the date in the program's format, asked of the locale profile here
    // so the test holds under any setting, and leaves a bad date empty. The consolidation report
    // rearranges the digits as month/day/year without checking them, so the bad date shows as
    // 13/40/2003.
    Case cases[] = {
        {std::make_unique<tEcrRptSharp550DlyTotal>(), base::localeProfile().dateText(QDate(2003, 7, 15)), QString()},
        {std::make_unique<tEcrRptSharp550DlyConTotal>(), QStringLiteral("7/15/2003"), QStringLiteral("13/40/2003")},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.report->RptName().toStdString());
        // Eleven records in a block not marked last and two in the last one; the record number
        // must run on to 13 across them.
        const ReportImportResult result =
            import(*c.report, std::vector<QByteArray>{allocationBlock(0x71, 1, 13, widths550(), 16), dataBlock(full, 11, false),
                                            dataBlock(good + bad, 2, true)});
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const auto stored = rows(*c.report, result.pollId);
        ASSERT_EQ(stored.size(), 13u);
        EXPECT_EQ(stored[0].at("Date Label").toString(), c.goodDate);
        EXPECT_EQ(stored[12].at("Rec Num").toInt(), 13) << "11 records a block";
        EXPECT_EQ(stored[12].at("Date Label").toString(), c.badDate);
        EXPECT_DOUBLE_EQ(stored[12].at("Amount").toDouble(), 7.0) << "the totals of a bad date stay";
    }
}

TEST_F(Sharp550Reports, HourlySlotsKeepTheirNumbers)
{
    tEcrRptSharp550HrlyTotal report;
    // Slot 49 is beyond the hours of a day and its totals are zero, yet it must be stored under
    // its own number, neither skipped nor wrapped.
    const QByteArray records = "01" + signedDigits(100, 10) + signedDigits(1, 6) + "49" + signedDigits(0, 10) +
                               signedDigits(0, 6);
    const ReportImportResult result =
        import(report, std::vector<QByteArray>{allocationBlock(0x61, 1, 2, widths550(), 16), dataBlock(records, 2, true)});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const auto stored = rows(report, result.pollId);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].at("Hour").toInt(), 1);
    EXPECT_EQ(stored[1].at("Hour").toInt(), 49);
}

TEST_F(Sharp550Reports, PlusAreFiledUnderTheDepartmentOfThePluTable)
{
    // Gives PLU 12 a department. PLU 99 has no row in the table and so falls to department 0.
    putRow("tEcrPrgSharp550PLU", {{QStringLiteral("PLU Code"), 12}, {QStringLiteral("Dept Num"), 4}});
    const QByteArray records = "0012" + hexName("BREAD", 24) + signedDigits(300, 10) + signedDigits(3, 8) + "0099" +
                               hexName("MILK", 24) + signedDigits(150, 10) + signedDigits(1, 8);
    tEcrRptSharp550PLU plain;
    tEcrRptSharp550PLUByDept byDept;
    // The comma makes the header be read before the size is asked for: 4 + 24 + 10 + 8 = 46
    // characters, of which 5 fit into a block.
    EXPECT_EQ((plain.ReadAllocHeader(allocationBlock(0x11, 1, 0, widths550(12), 16)), plain.GetPrgRecSize()), 46);
    EXPECT_EQ(plain.GetMaxRecsInBlk(), 5);
    // The same blocks go through both reports, so any difference in the order of the rows comes
    // from the report class.
    for (tEcrRptSharp550PLU* report : std::initializer_list<tEcrRptSharp550PLU*>{&plain, &byDept}) {
        const ReportImportResult result =
            import(*report, std::vector<QByteArray>{allocationBlock(0x11, 1, 2, widths550(12), 16), dataBlock(records, 2, true)});
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const auto stored = rows(*report, result.pollId);
        ASSERT_EQ(stored.size(), 2u);
        const bool grouped = report == &byDept;
        // PLU By Dept sorts by department: the unknown PLU 99 (department 0) first.
        const auto& bread = stored[grouped ? 1 : 0];
        EXPECT_EQ(bread.at("PLU Num").toInt(), 12);
        EXPECT_EQ(bread.at("Name").toString().trimmed(), QStringLiteral("BREAD"));
        EXPECT_DOUBLE_EQ(bread.at("Amount").toDouble(), 3.0);
        // Only the grouped report's department is checked: 4 from the PLU table for bread, and 0
        // for the PLU it does not know.
        if (grouped) {
            EXPECT_EQ(bread.at("Department").toInt(), 4);
            EXPECT_EQ(stored[0].at("Department").toInt(), 0);
            EXPECT_EQ(stored[0].at("PLU Num").toInt(), 99);
        }
    }
}

// --- Option forms ---------------------------------------------------------------------------------

class Sharp550OptionForms : public Sharp550Machine
{
protected:
    void SetUp() override
    {
        Sharp550Machine::SetUp();
        // Qt needs its application object before the first widget is made, so this comes ahead of
        // any form.
        testsupport::ensureApplication();
        m_report.SetOwner(m_ecr.get());
        // Register 2 is "000000", which the forms treat as an empty place between two real
        // registers.
        serve("tEcrPrgSharp550InlinePreset", {sim::Sharp550Tables::inlinePreset550({"000101", "000000", "000103"})});
    }

    // The forms read their choices from this report's options when created and write them back on
    // accept; a test sets options before creating a form and checks them after the click.
    tEcrRptSharp550Dept m_report;
};

TEST_F(Sharp550OptionForms, RegistersAreCaptionedFromThePresetAndEmptyPlacesCannotBeChosen)
{
    // Registers 1, 2 and 3 are chosen as bits 2, 3 and 4, though place 2 is empty; such a choice
    // can be left over from an earlier preset.
    m_report.SetIntOpt(7, (1 << 2) | (1 << 3) | (1 << 4));
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp550>(m_report);
    EXPECT_EQ(form->cbRegister(1)->text(), QStringLiteral("000101"));
    EXPECT_EQ(form->cbRegister(2)->text(), QStringLiteral("000000"));
    EXPECT_FALSE(form->cbRegister(2)->isEnabled());
    EXPECT_FALSE(form->cbRegister(2)->isChecked());
    EXPECT_TRUE(form->cbRegister(3)->isChecked());
    form->btnAccept()->click();
    EXPECT_EQ(m_report.GetIntOpt(7), (1 << 2) | (1 << 4)) << "the empty place is dropped";

    m_report.SetIntOpt(7, 0);
    // A new form is needed because the first one took its checks from the options as they were.
    // Option 7 at 0 opens with the stand-alone box checked.
    auto fresh = TfmEcrRptOpt::create<TfmEcrRptOptSharp550>(m_report);
    EXPECT_TRUE(fresh->cbStandAlone()->isChecked());
    fresh->cbStandAlone()->setChecked(false);
    fresh->btnAccept()->click();
    EXPECT_EQ(m_report.GetIntOpt(7), 1) << "nothing checked is the stand-alone register";
}

TEST_F(Sharp550OptionForms, TheVariantsFixTheirChoice)
{
    // Area 1, mode Z and zero skip 0 to begin with, so NoZ, NoArea1 and NoSkipOneItem each have to
    // change a value for their check to pass.
    m_report.SetIntOpt(1, 0);
    m_report.SetIntOpt(5, 1);
    m_report.SetIntOpt(6, 0);
    struct Case
    {
        const char* name;
        std::unique_ptr<TfmEcrRptOptSharp550> form;
        const char* greyed;
        int option;
        int value;
    };
    // All five forms are made before the first accept. The order gives each check a meaning: NoX
    // must put back the 1 that NoZ set to 0, and NoArea2 the 0 that NoArea1 set to 1.
    Case cases[] = {
        {"NoZ", TfmEcrRptOpt::create<TfmEcrRptOptSharp550NoZ>(m_report), "rgMode", 5, 0},
        {"NoX", TfmEcrRptOpt::create<TfmEcrRptOptSharp550NoX>(m_report), "rgMode", 5, 1},
        {"NoArea1", TfmEcrRptOpt::create<TfmEcrRptOptSharp550NoArea1>(m_report), "rgArea", 1, 1},
        {"NoArea2", TfmEcrRptOpt::create<TfmEcrRptOptSharp550NoArea2>(m_report), "rgArea", 1, 0},
        {"NoSkipOneItem", TfmEcrRptOpt::create<TfmEcrRptOptSharp550NoSkipOneItem>(m_report), "RgZeroSkip", 6, 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Found by its object name, so the names here must match the ones the form gives its
        // controls.
        auto* control = c.form->findChild<QWidget*>(QString::fromLatin1(c.greyed));
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->isEnabled());
        c.form->btnAccept()->click();
        EXPECT_EQ(m_report.GetIntOpt(c.option), c.value);
    }
}

TEST_F(Sharp550OptionForms, TheCashierFormKeepsOneRegister)
{
    // Five registers instead of the fixture's three, so that register 5 can be chosen.
    serve("tEcrPrgSharp550InlinePreset",
          {sim::Sharp550Tables::inlinePreset550({"000101", "000102", "000103", "000104", "000105"})});
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp550NoSkipOneItem>(m_report);
    EXPECT_FALSE(form->cbAll()->isEnabled());
    // click() acts as a user would, and the second choice must clear the first and the stand-alone
    // box: registers here exclude each other, unlike on the base form.
    form->cbRegister(2)->click();
    form->cbRegister(5)->click();
    EXPECT_FALSE(form->cbStandAlone()->isChecked());
    for (int n = 1; n <= TfmEcrRptOptSharpInline::kRegisterCount; ++n)
        EXPECT_EQ(form->cbRegister(n)->isChecked(), n == 5) << n;
    {
        // The register would answer for all registers: the form says so and keeps the options.
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Information, ui::Button::Ok);
        // A value that differs from the form's choice (register 5 would be bit 6, 64), so the
        // option staying at 1 shows that the refused accept wrote nothing.
        m_report.SetIntOpt(7, 1);
        form->btnAccept()->click();
        EXPECT_EQ(m_report.GetIntOpt(7), 1);
        ASSERT_EQ(prompter.texts().size(), 1);
        EXPECT_TRUE(prompter.texts().front().contains(QStringLiteral("000105"))) << prompter.texts().front().toStdString();
    }
    // Register 1 is the one lone register that is accepted, so no message is expected; the
    // prompter's scope has ended by now.
    form->cbRegister(1)->click();
    form->btnAccept()->click();
    EXPECT_EQ(m_report.GetIntOpt(7), 4) << "register 1 alone";
    // Opens with register 1 checked from the option just written, so the click on stand alone has
    // something to clear.
    form = TfmEcrRptOpt::create<TfmEcrRptOptSharp550NoSkipOneItem>(m_report);
    form->cbStandAlone()->click();
    EXPECT_FALSE(form->cbRegister(1)->isChecked());
    EXPECT_TRUE(form->cbStandAlone()->isChecked());
}

TEST_F(Sharp550OptionForms, TheResetFormSaysItIsNotViewable)
{
    // This form also serves the Department And Transaction Z, which stores no rows of its own,
    // only its poll row, and so has nothing to view.
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptSharp550NoX>(m_report);
    EXPECT_EQ(form->lblNotViewable()->text(), QStringLiteral("This is not a viewable report."));
}
