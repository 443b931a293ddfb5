// What the 450 answers the local macro server of its items: the PLUs and the UPC/EAN items in one
// list, a poll's rows by the item report it was read with, and the poll list of both item
// reports.
#include "core/model/polls/all_polls.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"
#include "tests/models/sharp450/machine_450.h"
#include "tests/sim/fixture_import.h"

#include <gtest/gtest.h>

namespace {

// Tests on this fixture fill the machine's own tables through addRow or its reports through
// importPoll, then ask m_ecr the question and read the answer as lines. The first line of an item
// answer is the number of items, and the items' lines follow it.
class ItemAnswers450 : public Sharp450Machine
{
protected:
    // Appends one row to the table of the program with the given class. Fields not named in values
    // are not set here, and the table is closed again so that the question asked later opens it
    // for itself.
    void addRow(const char* programClass, const std::vector<std::pair<const char*, QVariant>>& values)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(programClass);
        ASSERT_NE(prg, nullptr) << programClass;
        db::Table& table = prg->OpenTable();
        table.append();
        for (const auto& [field, value] : values)
            table.setValue(QString::fromLatin1(field), value);
        table.post();
        prg->CloseTable();
    }

    // Imports the fixture into the report of its class; the poll's ID.
    QString importPoll(const char* fixture)
    {
        const QString path = QStringLiteral(KERVALE_SHARP450_FIXTURES "/reports/%1.blocks").arg(QString::fromLatin1(fixture));
        const std::optional<sim::ReportFixture> poll = sim::readReportFixture(path);
        // The method returns a value, and GoogleTest's ASSERT macros work only in void functions.
        // So each failure is recorded with EXPECT and followed by an empty ID, which the test
        // checks before it asks for the poll.
        EXPECT_TRUE(poll.has_value()) << fixture;
        if (!poll)
            return {};
        // The report's class is the fixture's name up to the first '-', so one report could have
        // several fixtures, such as "tEcrRptSharp450PLU-2". The names used below have no '-' and
        // are taken whole.
        tEcrRpt* report = m_ecr->FindRptByClass(QString::fromLatin1(fixture).section(u'-', 0, 0).toLatin1());
        EXPECT_NE(report, nullptr) << fixture;
        if (report == nullptr || sim::importFixtureRows(*report, *poll, m_root.path()).isEmpty())
            return {};
        return QString::number(report->PollId());
    }
};

} // namespace

TEST_F(ItemAnswers450, ListsThePlusThenTheUpcItemsCountedTogether)
{
    addRow("tEcrPrgSharp450PLU", {{"PLU Code", 1}, {"Descriptor", QStringLiteral("COFFEE")}, {"Price", 1.99}});
    addRow("tEcrPrgSharp450PLU", {{"PLU Code", 2}, {"Descriptor", QStringLiteral("TEA")}, {"Price", 2.5}});
    addRow("tEcrPrgSharp450PLU", {{"PLU Code", 3}, {"Descriptor", QStringLiteral("CAKE")}, {"Price", 3}});
    // The longer code is added before 654, yet 654 is expected first: the UPC/EAN items come in
    // code order, not in the order they were added. They start at lines[4], after the count and
    // three PLUs.
    addRow("tEcrPrgSharp450UPCEAN",
           {{"UPCEAN Code", 4006381333931.0}, {"Type", 3}, {"Descriptor", QStringLiteral("MILK")}, {"Price", 0.99}});
    addRow("tEcrPrgSharp450UPCEAN", {{"UPCEAN Code", 654}, {"Type", 0}, {"Descriptor", QStringLiteral("GUM")}, {"Price", 0.5}});

    QStringList lines;
    m_ecr->GetPLUList(lines);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("5"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1\tCOFFEE\t"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("654\tGUM\t"))) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("4006381333931\tMILK\t"))) << lines[5].toStdString();
}

TEST_F(ItemAnswers450, AnswersAPollByTheItemReportItWasReadWith)
{
    const QString pluPoll = importPoll("tEcrRptSharp450PLU");
    const QString upcPoll = importPoll("tEcrRptSharp450UPCEAN");
    const QString dailyPoll = importPoll("tEcrRptSharp450Daily");
    ASSERT_FALSE(pluPoll.isEmpty());
    ASSERT_FALSE(upcPoll.isEmpty());
    ASSERT_FALSE(dailyPoll.isEmpty());

    QStringList lines;
    m_ecr->GetPLUPoll(lines, pluPoll);
    // A count line and five lines for each of two items make 11. The first item's code is
    // therefore at lines[1] and the second's at lines[6].
    ASSERT_EQ(lines.size(), 1 + 2 * 5);
    EXPECT_EQ(lines[0], QStringLiteral("2"));
    EXPECT_EQ(lines[1], QStringLiteral("42"));
    // The same list is passed again and must again have 11 lines, so an answer replaces what the
    // list held instead of adding to it.
    m_ecr->GetPLUPoll(lines, upcPoll);
    ASSERT_EQ(lines.size(), 1 + 2 * 5);
    EXPECT_EQ(lines[1], QStringLiteral("654"));
    EXPECT_EQ(lines[6], QStringLiteral("4006381333931"));
    // A poll of no item report names none.
    m_ecr->GetPLUPoll(lines, dailyPoll);
    EXPECT_EQ(lines, QStringList{QStringLiteral("0")});
    EXPECT_EQ(m_ecr->GetPLURptClasses(),
              (QStringList{QStringLiteral("tEcrRptSharp450PLU"), QStringLiteral("tEcrRptSharp450UPCEAN")}));
}
