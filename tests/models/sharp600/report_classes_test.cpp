// The 600's nineteen report classes: what each states (from the family's table), the values that
// follow the register choice, the consolidation lists, and that every one streams with its
// options.
#include "models/sharp600/report_classes.h"

#include "core/model/tecr.h"
#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "models/sharp600/glu_reports.h"
#include "models/sharp600/sharp600_classes.h"
#include "models/sharp600/tecr_sharp600.h"
#include "models/sharp770/report_family.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Expected answers of one report class, kept as plain C strings and converted at each comparison.
// The rows below fill it by position, so two neighbouring strings put in the wrong order still
// compile and show up only as a failed comparison.
struct Statement
{
    const char* className;
    const char* name;
    qint32 code;
    // Expected while option 5 has not been touched; an empty string is a real expectation, that
    // the class names no code.
    const char* rjeRead;
    // Expected once option 5 is 1. T-LOG is the one row where the two differ: empty for the read,
    // "5999" for the reset.
    const char* rjeReset;
    const char* code3; // "-" when the class chooses it from the machine's allocations
    const char* table;
    const char* optionForm;
    const char* printout;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Statement. Without it a failing row would be printed as the raw bytes of its pointers.
void PrintTo(const Statement& row, std::ostream* os)
{
    *os << row.className;
}

class Sharp600ReportStatements : public ::testing::TestWithParam<Statement>
{
protected:
    // Runs once before the first row. The test looks its classes up by name, which needs them
    // registered; the plain tests further down lie outside this fixture and so register for
    // themselves, which also lets each run alone under a filter.
    static void SetUpTestSuite() { registerSharp600Classes(); }
};

TEST_P(Sharp600ReportStatements, AnswersItsRow)
{
    const Statement& row = GetParam();
    const TClass* cls = GetStreamableClass(row.className);
    ASSERT_NE(cls, nullptr) << row.className;
    // The blank object stays owned here; the report pointer below merely borrows it and is valid
    // until the test ends.
    std::unique_ptr<TObject> object = cls->CreateBlank();
    auto* report = dynamic_cast<tEcrRptSharp600*>(object.get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetRptName(), QString::fromLatin1(row.name));
    EXPECT_EQ(report->GetRptCode(), row.code);
    EXPECT_EQ(report->GetRjeCode(), QByteArray(row.rjeRead));
    // The read code has to be compared before this line, because the option stays set for the rest
    // of the test, the copy through the stream included.
    report->SetIntOpt(5, 1);
    EXPECT_EQ(report->GetRjeCode(), QByteArray(row.rjeReset));
    // The dash skips the check for the PLU/UPC, PLU/UPC By Dept and Dynamic UPC rows. An empty
    // code3 is not skipped: it is compared, and the class must answer an empty string.
    if (QByteArray(row.code3) != "-") {
        EXPECT_EQ(report->GetCode3(), QByteArray(row.code3));
    }
    EXPECT_EQ(report->GetTableName(), QString::fromLatin1(row.table));
    EXPECT_EQ(report->GetOptFrmClass(), QString::fromLatin1(row.optionForm));
    EXPECT_EQ(report->GetRptFormClass(), QString::fromLatin1(row.printout));
    EXPECT_TRUE(report->GetCode1().isEmpty());
    EXPECT_TRUE(report->GetCode4().isEmpty());

    // The options go with the object through the object stream.
    report->SetIntOpt(7, 4);
    // The smallest qint64 has just bit 63 set, which is choice 0; the 1 in word 3 is bit 0, choice
    // 3 * 64 + 63 = 255. The first and last of the 256 choices thus make the trip, the sign bit
    // among them.
    report->SetCompOpt(0, std::numeric_limits<qint64>::min());
    report->SetCompOpt(3, 1);
    const std::unique_ptr<TObject> copy = CloneObject(report);
    const auto* copied = dynamic_cast<const tEcrRptSharp600*>(copy.get());
    ASSERT_NE(copied, nullptr);
    // The cast above would accept any class derived from the 600 base, so the name is what proves
    // that the copy has the same class as the original.
    EXPECT_EQ(QByteArray(copied->ClassName()), QByteArray(row.className));
    // Compares the whole set of options, so the 1 in option 5 and the 4 in option 7 must both have
    // come through.
    EXPECT_EQ(copied->IntOpts(), report->IntOpts());
    EXPECT_EQ(copied->CompOpts(), report->CompOpts());
}

// One test per row, named by the function at the end: className + 15 steps over the 15 characters
// of "tEcrRptSharp600", so the Department row becomes "Dept". The names must be unique, and a
// class name shorter than that prefix would be read past its end. Table names do not always repeat
// the class name: DeptMrkDwn uses "DptMdn" and HourlyGrp "HlyGp".
INSTANTIATE_TEST_SUITE_P(
    Nineteen, Sharp600ReportStatements,
    ::testing::Values(
        Statement{"tEcrRptSharp600CustSales", "Customer Sales 2", 175, "89", "89", "800000000000",
                  "tEcrRptSharp600CustSales", "TfrmEcrRptOptSharp600NoArea1NoZero", "TQrEcrRptSharp600CustomerSales"},
        Statement{"tEcrRptSharp600CustSales1", "Customer Sales 1", 175, "85", "85", "800000000000",
                  "tEcrRptSharp600CustSales1", "TfrmEcrRptOptSharp600NoArea1NoZero", "TQrEcrRptSharp600CustomerSales"},
        Statement{"tEcrRptSharp600Daily", "Daily Net", 113, "70", "70", "010000000000", "tEcrRptSharp600Daily",
                  "TfrmEcrRptOptSharp600NoArea1NoZero", "TQrEcrRptSharp750Daily"},
        Statement{"tEcrRptSharp600Dept", "Department", 1, "10", "10", "", "tEcrRptSharp600Dept",
                  "TfmEcrRptOptSharp600", "TQrEcrRptSharp750Dept"},
        Statement{"tEcrRptSharp600DeptGrp", "Department Group", 1, "13", "13", "", "tEcrRptSharp600DeptGrp",
                  "TfrmEcrRptOptSharp600NoZNoZero", "TQrEcrRptSharp600DeptGroup"},
        Statement{"tEcrRptSharp600DeptMrkDwn", "Dept. Markdown", 2, "19", "19", "", "tEcrRptSharp600DptMdn",
                  "TfrmEcrRptOptSharp600NoZNoZero", "TQrEcrRptSharp750DeptMrkDwn"},
        Statement{"tEcrRptSharp600DynUpc", "Dynamic UPC", 50, "69", "69", "-", "tEcrRptSharp600DynUPC",
                  "TfrmEcrRptOptSharp600NoInline", "TQrEcrRptSharp600UPC"},
        Statement{"tEcrRptSharp600DynUpcByDept", "Dynamic UPC By Dept", 50, "69", "69", "",
                  "tEcrRptSharp600DynUpcByDept", "TfrmEcrRptOptSharp600NoInline", "TQrEcrRptSharp600UPCByDept"},
        Statement{"tEcrRptSharp600Glu", "GLU", 145, "80", "80", "800000000000", "tEcrRptSharp600Glu",
                  "TfrmEcrRptOptSharp600NoArea2NoZero", "TQrEcrRptSharp600GLU"},
        Statement{"tEcrRptSharp600GluClsd", "GLU Closed", 146, "82", "82", "800000000000", "tEcrRptSharp600GluClsd",
                  "TfrmEcrRptOptSharp600NoArea2NoZero", "TQrEcrRptSharp600GLUClsd"},
        Statement{"tEcrRptSharp600Hourly", "Hourly", 97, "60", "60", "", "tEcrRptSharp600Hourly",
                  "TfrmEcrRptOptSharp600NoArea2", "TQrEcrRptSharp750Hourly"},
        Statement{"tEcrRptSharp600HourlyGrp", "Hourly Group", 98, "", "", "", "tEcrRptSharp600HlyGp",
                  "TfrmEcrRptOptSharp600NoArea2", "TQrEcrRptSharp750HourlyGrp"},
        Statement{"tEcrRptSharp600KeyCapture", "Key Capture", 169, "", "", "800000000000",
                  "tEcrRptSharp600KeyCapture", "TfrmEcrRptOptSharp600NoArea1_2NoZNoZero",
                  "TQrEcrRptSharp600KeyCapture"},
        Statement{"tEcrRptSharp600Plu", "PLU/UPC", 17, "20", "20", "-", "tEcrRptSharp600Plu",
                  "TfrmEcrRptOptSharp600NoInline", "TQrEcrRptSharp600PLU"},
        Statement{"tEcrRptSharp600PluByDept", "PLU/UPC By Dept", 17, "20", "20", "-", "tEcrRptSharp600PluByDept",
                  "TfrmEcrRptOptSharp600NoInline", "TQrEcrRptSharp600PLUByDept"},
        Statement{"tEcrRptSharp600PluStck", "PLU/UPC Stock", 17, "24", "24", "140000000000", "tEcrRptSharp600PluStck",
                  "TfrmEcrRptOptSharp600NoInlineNoArea2NoZ", "TQrEcrRptSharp600PLUstk"},
        Statement{"tEcrRptSharp600Srvr", "Server", 82, "40", "40", "", "tEcrRptSharp600Srvr",
                  "TfrmEcrRptOptSharp600NoInlineNoZero", "TQrEcrRptSharp750Srvr"},
        Statement{"tEcrRptSharp600TLog", "T-LOG", 136, "", "5999", "", "tEcrRptSharp600TLog",
                  "TfrmEcrRptOptSharp600TLog", "TQrEcrRptSharp750TLog"},
        Statement{"tEcrRptSharp600Trans", "Transactions", 49, "30", "30", "", "tEcrRptSharp600Trans",
                  "TfmEcrRptOptSharp600", "TQrEcrRptSharp600Trans"}),
    [](const ::testing::TestParamInfo<Statement>& info) { return std::string(info.param.className + 15); });

TEST(Sharp600ReportFamily, ModelsListEighteenOfTheNineteen)
{
    registerSharp600Classes();
    EXPECT_EQ(sharp600::ReportFamily().size(), 19u);
    for (const TClass* model : {&tEcrSharp600_1F::StaticClass(), &tEcrSharp600_3B::StaticClass()}) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*model);
        // The count catches a report too many, which the search by name below would not notice.
        ASSERT_EQ(ecr->RptCount(), 18);
        for (const QByteArray& name : sharp600::ReportClassNames())
            EXPECT_NE(ecr->FindRptByClass(name), nullptr) << name.constData();
        // Hourly Group is the nineteenth: registered and streamable, but in neither model's list.
        EXPECT_EQ(ecr->FindRptByClass("tEcrRptSharp600HourlyGrp"), nullptr);
    }
}

// Bit 0 of option 7 (or no bit) is the stand-alone register; any other choice asks the in-line
// system's codes.
TEST(Sharp600ReportFamily, DailyNetAndGluFollowTheRegisterChoice)
{
    registerSharp600Classes();
    const struct
    {
        // A bit mask. 3 holds bits 0 and 1 and still expects the stand-alone codes, so bit 0 wins
        // over the others; 2 and 4 lack it and expect the in-line ones.
        qint32 opt7;
        qint32 dailyCode;
        const char* dailyCode3;
        const char* gluCode3;
    } cases[] = {
        {0, 113, "010000000000", "800000000000"}, {1, 113, "010000000000", "800000000000"},
        {3, 113, "010000000000", "800000000000"}, {2, 121, "001000000000", "801000000000"},
        {4, 121, "001000000000", "801000000000"},
    };
    tEcrRptSharp600Glu glu;
    tEcrRptSharp600GluClsd closed;
    const std::unique_ptr<TObject> daily = GetStreamableClass("tEcrRptSharp600Daily")->CreateBlank();
    // A cast to a reference throws when the class is not a 600 report, so no null check is needed.
    auto& dailyNet = dynamic_cast<tEcrRptSharp600&>(*daily);
    for (const auto& c : cases) {
        // The casts give the three pointers one type, without which the braced list could not be
        // looped over. Each case overwrites option 7 on the same objects, so an answer must follow
        // the current choice and not an earlier one.
        for (tEcrRptSharp600* report : {&dailyNet, static_cast<tEcrRptSharp600*>(&glu), static_cast<tEcrRptSharp600*>(&closed)})
            report->SetIntOpt(7, c.opt7);
        EXPECT_EQ(dailyNet.GetRptCode(), c.dailyCode) << c.opt7;
        EXPECT_EQ(dailyNet.GetCode3(), QByteArray(c.dailyCode3)) << c.opt7;
        EXPECT_EQ(glu.GetCode3(), QByteArray(c.gluCode3)) << c.opt7;
        EXPECT_EQ(closed.GetCode3(), QByteArray(c.gluCode3)) << c.opt7;
        // Unlike Daily Net, which moves from 113 to 121, GLU keeps its report code and changes
        // just its code3.
        EXPECT_EQ(glu.GetRptCode(), 145);
    }
}

TEST(Sharp600ReportFamily, SizesRecordsFromTheHeadersWidths)
{
    registerSharp600Classes();
    const auto make = [](const char* cls) {
        // release() hands the object from the TObject pointer to the returned one, which becomes
        // its sole owner.
        return std::unique_ptr<tEcrRptSharp600>(
            dynamic_cast<tEcrRptSharp600*>(GetStreamableClass(cls)->CreateBlank().release()));
    };
    for (const char* cls : {"tEcrRptSharp600Plu", "tEcrRptSharp600Dept", "tEcrRptSharp600PluStck",
                            "tEcrRptSharp600DeptMrkDwn", "tEcrRptSharp600DynUpcByDept", "tEcrRptSharp600Daily"}) {
        // A fresh report for each class, so that no widths carry over from the one before.
        const std::unique_ptr<tEcrRptSharp600> report = make(cls);
        report->SetFieldLen(0, 28);
        report->SetFieldLen(4, 32);
        report->SetFieldLen(79, 4);
        // The widths set are 28, 32 and 4. The first two classes expect their full sum, 64;
        // Department expects 60, the sum without field 79. The sizes 62, 44 and 22 are no sum of
        // whole widths, so those classes do more than add. The last branch is meant for Daily Net:
        // a class added to the loop without a branch of its own would be held to 22 as well.
        const qint32 expected = QByteArray(cls) == "tEcrRptSharp600Plu" || QByteArray(cls) == "tEcrRptSharp600DynUpcByDept"
                                    ? 64
                                : QByteArray(cls) == "tEcrRptSharp600Dept"       ? 60
                                : QByteArray(cls) == "tEcrRptSharp600PluStck"    ? 62
                                : QByteArray(cls) == "tEcrRptSharp600DeptMrkDwn" ? 44
                                                                                 : 22;
        EXPECT_EQ(report->GetPrgRecSize(), expected) << cls;
    }
}

TEST(Sharp600ReportFamily, OffersConsolidationListsForFourClasses)
{
    registerSharp600Classes();
    const auto make = [](const char* cls) {
        return std::unique_ptr<tEcrRpt>(dynamic_cast<tEcrRpt*>(GetStreamableClass(cls)->CreateBlank().release()));
    };
    const auto plu = make("tEcrRptSharp600Plu");
    // Stops the test here if there is no list, since the next lines dereference the optional.
    ASSERT_TRUE(plu->SQLGroupList().has_value());
    // Joining the names checks their order and exact spelling along with their presence; note "PLU
    // NUM" here against "PLU Num" in the by-department list.
    EXPECT_EQ(plu->SQLGroupList()->join(u','), QStringLiteral("Level,PLU NUM,Type"));
    EXPECT_EQ(plu->SQLSumFieldsList()->join(u','), QStringLiteral("Amount,Quantity,Combo Amt,Combo Qty,Waste"));
    // Eight is the three grouping fields plus the five summed ones.
    EXPECT_EQ(plu->SQLFieldsList()->size(), 8);
    EXPECT_EQ(make("tEcrRptSharp600PluByDept")->SQLGroupList()->join(u','), QStringLiteral("Dept,PLU Num,Level,Type"));
    EXPECT_EQ(make("tEcrRptSharp600Hourly")->SQLSumFieldsList()->join(u','),
              QStringLiteral("Amount,Quantity,Guest Count"));
    EXPECT_EQ(make("tEcrRptSharp600Srvr")->SQLFieldsList()->join(u','),
              QStringLiteral("Clerk,Func No,Desc,Amount,Quantity"));
    // The dynamic UPC report is a PLU/UPC report without them.
    const auto dynUpc = make("tEcrRptSharp600DynUpc");
    // The optional itself must be empty, which is a different answer from a list with no fields in
    // it.
    EXPECT_FALSE(dynUpc->SQLGroupList().has_value());
    EXPECT_FALSE(dynUpc->SQLSumFieldsList().has_value());
    EXPECT_FALSE(dynUpc->SQLFieldsList().has_value());
    EXPECT_FALSE(make("tEcrRptSharp600Daily")->SQLGroupList().has_value());
}

} // namespace
