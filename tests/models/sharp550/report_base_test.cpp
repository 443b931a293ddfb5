// The 550 report base: 16 widths a header, 242 characters of records a block, and the Z counter
// a resetting poll takes from the 550's "Current Z Counter" by report name and area.
#include "models/sharp550/tecr_rpt_sharp550.h"

#include "tests/models/sharp550/machine_550.h"

#include <gtest/gtest.h>

namespace {

// A 550 report of the test's name, with records of 20 characters.
class Named550 : public tEcrRptSharp550
{
public:
    explicit Named550(QString name) : m_name(std::move(name)) {}
    QString GetRptName() const override { return m_name; }
    qint32 GetPrgRecSize() const override { return 20; }

private:
    QString m_name;
};

} // namespace

TEST(tEcrRptSharp550, NumbersAZPollFromTheCounterOfItsNameAndArea)
{
    struct Case
    {
        const char* report;
        qint32 area;
        const char* field;
    };
    const Case cases[] = {
        {"Hourly Totalizer", 0, "Hourly Z1"},
        {"Hourly Totalizer", 1, ""},
        {"PLU", 0, "PLU Z1"},
        {"PLU", 1, ""},
        {"PLU By Dept", 0, ""},
        {"Cashier", 0, "Cashier Z1"},
        {"Daily Net Totalizer", 1, "Daily Net Z2"},
        {"Daily Net Totalizer", 0, ""},
        {"Department And Transaction Z", 0, "General Z1"},
        {"Department And Transaction Z", 1, "General Z2"},
        {"Transaction Totalizer", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tEcrRptSharp550::ZCounterField550(QString::fromLatin1(c.report), c.area), QString::fromLatin1(c.field))
            << c.report << " area " << c.area + 1;
}

class Sharp550ReportBase : public Sharp550Machine
{
protected:
    tEcrRptSharp550& add(const char* name)
    {
        return static_cast<tEcrRptSharp550&>(*m_ecr->AddRpt(std::make_unique<Named550>(QString::fromLatin1(name))));
    }
};

TEST_F(Sharp550ReportBase, ReadsHeadersOfSixteenWidthsAndBlocksOf242Characters)
{
    tEcrRptSharp550& rpt = add("PLU");
    EXPECT_EQ(rpt.Framing().allocWidths, 16);
    EXPECT_EQ(rpt.GetMaxRecsInBlk(), 12) << "242 div 20";
    EXPECT_EQ(rpt.RecsInThisBlock(13, 20, 12), 0) << "a block of 13 characters holds no record";
    EXPECT_EQ(rpt.RecsInThisBlock(13 + 40, 20, 12), 2);
}

TEST_F(Sharp550ReportBase, AZPollTakesTheStoredCounterPlusOneAndAnXPollNone)
{
    serve("tEcrPrgSharp550CurrentZ", {sim::Sharp550Tables::zCounters550({5, 6, 7, 8, 9, 10, 11, 12})});
    tEcrRptSharp550& plu = add("PLU");
    plu.SetIntOpt(5, 1);
    EXPECT_EQ(plu.NextZCounter(), 9) << "PLU Z1 + 1";
    plu.SetIntOpt(1, 1);
    EXPECT_EQ(plu.NextZCounter(), 0) << "no counter in area 2";
    plu.SetIntOpt(1, 0);
    plu.SetIntOpt(5, 0);
    EXPECT_EQ(plu.NextZCounter(), 0) << "an X poll";
    tEcrRptSharp550& general = add("Department And Transaction Z");
    general.SetIntOpt(5, 1);
    general.SetIntOpt(1, 1);
    EXPECT_EQ(general.NextZCounter(), 11) << "General Z2 + 1";
}
