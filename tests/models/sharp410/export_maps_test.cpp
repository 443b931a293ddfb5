// The field maps the 410 and 420 name to outside programs, each model its own classes, and what
// the local macro server answers of a 410 second-ROM machine from them: the financial list, the
// report classes it offers and polls read with the second ROM's reports.
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr_rpt.h"
#include "shell/macro_answerer.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/sim/fixture_import.h"
#include "tests/support/names.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// Checks the names of classes and fields that the 410 and 420 hand to outside programs, first on
// the model itself and then through the macro server. Sharp410FieldMaps asks each model for its
// maps and compares the class names with ones built from the model number. Sharp410MacroAnswers
// stores a second-ROM machine in the machine file, imports report fixtures into it and sends the
// answerer request lines. The answers must follow the same maps.
struct Maps410Case
{
    const TClass* model;
    const char* prefix; // "tEcrPrgSharp410" and the rest name the model's classes
};

class Sharp410FieldMaps : public Sharp410Machine, public ::testing::WithParamInterface<Maps410Case>
{
};

TEST_P(Sharp410FieldMaps, NameTheModelsOwnClasses)
{
    make(*GetParam().model);
    const QString model = QString::fromLatin1(GetParam().prefix);
    // Puts a class name together from its parts: with model 410, kind Prg and rest PLU2A give
    // tEcrPrgSharp410PLU2A.
    const auto named = [&model](const char* kind, const char* rest) {
        return QStringLiteral("tEcr%1Sharp%2%3").arg(QString::fromLatin1(kind), model, QString::fromLatin1(rest));
    };

    const PLUPrgFields plus = m_ecr->GetPLUPrgFields();
    EXPECT_EQ(plus.prgClass, named("Prg", "PLU"));
    EXPECT_EQ(plus.keyField, s("PLU Code"));
    EXPECT_EQ(plus.priceFields, (QStringList{s("Price 1"), s("Price 2")}));
    EXPECT_EQ(plus.deptField, s("Dept Num"));
    EXPECT_EQ(plus.fieldCount, 18);
    // The second ROM's PLU map and the UPC map both name the PLU2A class, so both go through the
    // same checks. First-ROM models have to give these maps too.
    for (const PLUPrgFields& second : {m_ecr->GetPLU2APrgFields(), m_ecr->GetUPCPrgFields()}) {
        EXPECT_EQ(second.prgClass, named("Prg", "PLU2A"));
        EXPECT_EQ(second.fieldCount, 14);
        EXPECT_EQ(second.priceFields, plus.priceFields);
    }
    EXPECT_EQ(m_ecr->GetPLURptFields().rptClass, named("Rpt", "PLU"));
    const PLURptFields plu2A = m_ecr->GetPLURpt2AFields();
    EXPECT_EQ(plu2A.rptClass, named("Rpt", "PLU2A"));
    EXPECT_EQ(plu2A.keyField, s("PLU"));
    EXPECT_TRUE(plu2A.levelField.isEmpty()) << "every row counts";
    EXPECT_EQ(m_ecr->GetGroupPrgFields().prgClass, named("Prg", "Dept"));
    EXPECT_EQ(m_ecr->GetGroupPrg2AFields().numberField, s("Dept Code"));
    EXPECT_EQ(m_ecr->GetGroupRpt2AFields().rptClass, named("Rpt", "Department2A"));
    EXPECT_EQ(m_ecr->GetGroupRptFields().groupField, s("Department"));

    const FnclRptFields financial = m_ecr->GetFnclRptFields();
    EXPECT_EQ(financial.rptClass, named("Rpt", "Transaction"));
    EXPECT_TRUE(financial.coded);
    EXPECT_EQ(financial.pairCount, 99);
    // Label and Amount come first, then 99 pairs of a code and its label: 2 + 99 * 2 = 200.
    ASSERT_EQ(financial.fields.size(), 200);
    EXPECT_EQ(financial.fields.mid(0, 4), (QStringList{s("Label"), s("Amount"), s("4609"), s("(-)1")}));
    // Pair n sits at 2n and 2n + 1, so the 99th is at 198 and 199, the end of the list.
    EXPECT_EQ(financial.fields.mid(198), (QStringList{s("13824"), s("NON COM.")}));
}

// Tests are named by index, because both ROMs of a model share a prefix and GoogleTest refuses
// duplicate names.
INSTANTIATE_TEST_SUITE_P(Models, Sharp410FieldMaps,
                         ::testing::Values(Maps410Case{&tEcrSharp4101A::StaticClass(), "410"},
                                           Maps410Case{&tEcrSharp4102A::StaticClass(), "410"},
                                           Maps410Case{&tEcrSharp4201A::StaticClass(), "420"},
                                           Maps410Case{&tEcrSharp4202A::StaticClass(), "420"}),
                         [](const auto& info) { return std::to_string(info.index); });

class Sharp410MacroAnswers : public Sharp410Machine
{
protected:
    // The classes are registered before a model is created and saved. The machine goes into the
    // machine file because the requests name it only by its ID, REG410.
    void SetUp() override
    {
        Sharp410Machine::SetUp();
        registerMachineClasses();
        tMachine machine;
        machine.SetMachineId(s("REG410"));
        machine.SetEcr(tEcr::CreateModel(tEcrSharp4102A::StaticClass()));
        AddMachine(OpenMachineFile(), machine);
        DropCachedMachine();
    }
    // Undoes SetUp in reverse: the machine file is closed before the base fixture tears down what
    // it set up.
    void TearDown() override
    {
        CloseMachineFile();
        Sharp410Machine::TearDown();
    }

    // Sends one tab-separated request: command, machine ID, output path, then the command's own
    // arguments. Asking for poll 7 as a PLU report ends in 7, a tab and 0. The lines come from the
    // reply, not from the output file.
    QStringList ask(const QString& command, const QString& rest = {})
    {
        const QString out = QDir(m_root.path()).filePath(s("answer.txt"));
        const ipc::MacroReply reply = m_answerer.Answer((command + s("\tREG410\t") + out + u'\t' + rest).toLatin1());
        EXPECT_TRUE(reply.ok) << command.toStdString() << ": " << reply.error.toStdString();
        return reply.lines;
    }

    // Imports the fixture `fixture` into the machine's report `reportClass`; the poll's ID.
    QString imported(const char* fixture, const char* reportClass)
    {
        // The fixture's name is separate from the report class, so one model's recorded blocks can
        // be read into another model's report.
        const std::optional<sim::ReportFixture> poll = sim::readReportFixture(
            QStringLiteral(KERVALE_SHARP410_FIXTURES "/reports/%1.blocks").arg(QString::fromLatin1(fixture)));
        EXPECT_TRUE(poll.has_value()) << fixture;
        const std::unique_ptr<tMachine> machine = FindMachine(s("REG410"));
        tEcrRpt* report = machine->Ecr()->FindRptByClass(reportClass);
        EXPECT_NE(report, nullptr) << reportClass;
        // An empty ID tells the caller that the fixture, the report or its rows were missing; the
        // tests stop on it before they ask for a poll.
        if (!poll || report == nullptr || sim::importFixtureRows(*report, *poll, m_root.path()).isEmpty())
            return {};
        return QString::number(report->PollId());
    }

    shell::MacroAnswerer m_answerer;
};

TEST_F(Sharp410MacroAnswers, ListTheNinetyNineFinancialTotalsCoded)
{
    const QStringList lines = ask(s("FnclList"));
    // Two lines come before the map's 200 fields: the number of pairs, 99, and 1 for a coded list.
    ASSERT_EQ(lines.size(), 2 + 200);
    EXPECT_EQ(lines.mid(0, 6), (QStringList{s("99"), s("1"), s("Label"), s("Amount"), s("4609"), s("(-)1")}));
    EXPECT_EQ(lines.last(), s("NON COM."));
}

TEST_F(Sharp410MacroAnswers, OfferTheFirstRomsReportsAndAnswerPollsByTheSecondRomsMaps)
{
    // The argument picks the kind of report, 0 for PLU and 1 for financial; the Poll requests
    // below end in the same numbers.
    EXPECT_EQ(ask(s("Available"), s("0")), QStringList{s("tEcrRptSharp410PLU")});
    EXPECT_EQ(ask(s("Available"), s("1")), QStringList{s("tEcrRptSharp410Transaction")});

    // The 420's PLU fixture is read into the 410's second-ROM report.
    const QString pluPoll = imported("tEcrRptSharp420PLU2A", "tEblWdfDsouw161UQN5M");
    ASSERT_FALSE(pluPoll.isEmpty());
    const QStringList plus = ask(s("Poll"), pluPoll + s("\t0"));
    // One line gives the row count and each of the three rows takes five lines, so 16 in all.
    ASSERT_EQ(plus.size(), 1 + 3 * 5);
    EXPECT_EQ(plus[0], s("3"));
    EXPECT_TRUE(plus.contains(s("901234567894"))) << plus.join(u' ').toStdString();

    // The grand totals and the code no label names are no financial totals of the map.
    const QString tranPoll = imported("tEcrRptSharp410Transaction", "tEcrRptSharp410Transaction");
    ASSERT_FALSE(tranPoll.isEmpty());
    const QStringList totals = ask(s("Poll"), tranPoll + s("\t1"));
    // Stops here on an empty answer, since the next line reads its first element.
    ASSERT_FALSE(totals.isEmpty());
    EXPECT_EQ(totals[0], s("4"));
    EXPECT_TRUE(totals.contains(s("NET1"))) << totals.join(u' ').toStdString();
    EXPECT_TRUE(totals.contains(s("CASH+CHECK IN DRAWER"))) << totals.join(u' ').toStdString();
}

} // namespace
