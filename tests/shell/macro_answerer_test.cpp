/*
 * Checks how a macro line sent by a client is split into fields and how it is answered. A line
 * holds a command, a machine, an output path and a rest, parted by tabs; the answer goes both into
 * the reply and into the file at that path. The parser is tested alone with a table of lines, then
 * whole requests run against the fixture's machine store, with user notices collected in a list
 * instead of being shown.
 */
#include "shell/macro_answerer.h"

#include "tests/shell/shell_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct LineCase
{
    const char* name;
    const char* line;
    shell::MacroLine expected;
};

class ParseMacroLineTest : public ::testing::TestWithParam<LineCase>
{
};

// A field counts only once a tab ends it, and what follows the last field is the rest.
// "PLUList\tREG\t/tmp/o" ends two fields, so the path lands in the rest and outputPath stays
// empty. After three tabs no more splitting is done, so "12\t2" stays whole.
TEST_P(ParseMacroLineTest, SplitsAtTabsAndLeavesUnendedFieldsEmpty)
{
    const shell::MacroLine got = shell::ParseMacroLine(QString::fromLatin1(GetParam().line));
    EXPECT_EQ(got.command, GetParam().expected.command);
    EXPECT_EQ(got.machineId, GetParam().expected.machineId);
    EXPECT_EQ(got.outputPath, GetParam().expected.outputPath);
    EXPECT_EQ(got.rest, GetParam().expected.rest);
}

INSTANTIATE_TEST_SUITE_P(
    MacroAnswerer, ParseMacroLineTest,
    ::testing::Values(LineCase{"AllFields", "Poll\tREG\t/tmp/o\t12\t2", {"Poll", "REG", "/tmp/o", "12\t2"}},
                      LineCase{"EmptyRest", "PLUList\tREG\t/tmp/o\t", {"PLUList", "REG", "/tmp/o", ""}},
                      LineCase{"OutputNotEnded", "PLUList\tREG\t/tmp/o", {"PLUList", "REG", "", "/tmp/o"}},
                      LineCase{"NoTabAtAll", "MachineList", {"", "", "", "MachineList"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

class MacroAnswererTest : public shelltest::ShellTest
{
protected:
    QString out() const { return QDir(root.root()).filePath(QStringLiteral("answer.txt")); }
    ipc::MacroReply ask(const QString& line) { return m_answerer.Answer(line.toLatin1()); }

    QStringList m_notices;
    // The callback writes to m_notices, which is declared first so that it exists before the
    // answerer and outlives it.
    shell::MacroAnswerer m_answerer{[this](const QString& text) { m_notices << text; }};
};

TEST_F(MacroAnswererTest, AnEmptyMachineStoreAnswersAnEmptyList)
{
    // The machine field is left empty, but its tab must be there or the path would move into its
    // place.
    const ipc::MacroReply reply = ask(QStringLiteral("MachineList\t\t") + out() + QLatin1Char('\t'));
    EXPECT_TRUE(reply.ok) << reply.error.toStdString();
    EXPECT_TRUE(reply.lines.isEmpty());
    ASSERT_TRUE(QFile::exists(out()));
    EXPECT_EQ(QFile(out()).size(), 0);
}

TEST_F(MacroAnswererTest, EveryCommandEmptiesTheOutputFileFirst)
{
    for (const char* macro : {"Unknown\tREG\t%1\t", "PLUList\tNOSUCH\t%1\t", "Poll\tNOSUCH\t%1\tx\t2"}) {
        QFile file(out());
        // Old content is put in before each request, so a size of zero proves that even a refused
        // command empties the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old answer\r\n");
        file.close();
        EXPECT_FALSE(ask(QString::fromLatin1(macro).arg(out())).ok) << macro;
        EXPECT_EQ(QFile(out()).size(), 0) << macro;
    }
}

TEST_F(MacroAnswererTest, AnUnknownMachineForAPollListIsToldToTheUserAndTheClient)
{
    const ipc::MacroReply reply = ask(QStringLiteral("PollList\tNOSUCH\t") + out() + QStringLiteral("\t0"));
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, QStringLiteral("Machine not found"));
    // The same text goes two ways: to the client in the reply and to the user through the
    // callback.
    EXPECT_EQ(m_notices, QStringList{QStringLiteral("Machine not found")});
}

TEST_F(MacroAnswererTest, AnOutputPathNotEndedByATabIsAFileError)
{
    // Without the closing tab the path is parsed as the rest, so there is no output path and no
    // file can be created.
    const ipc::MacroReply reply = ask(QStringLiteral("MachineList\t\t") + out());
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(reply.error.startsWith(QStringLiteral("Cannot create file"))) << reply.error.toStdString();
    EXPECT_FALSE(QFile::exists(out()));
}

TEST_F(MacroAnswererTest, AListOfAKnownMachineIsWrittenWithCrLf)
{
    addMachine(QStringLiteral("REG1"), QStringLiteral("Direct to COM1"));
    const ipc::MacroReply reply = ask(QStringLiteral("MachineList\t\t") + out() + QLatin1Char('\t'));
    ASSERT_TRUE(reply.ok) << reply.error.toStdString();
    ASSERT_EQ(reply.lines.size(), 1);
    EXPECT_TRUE(reply.lines.at(0).startsWith(QStringLiteral("REG1\t")));
    QFile file(out());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The reply holds the line without its ending; CR LF is added only in the file.
    EXPECT_EQ(file.readAll(), reply.lines.at(0).toLatin1() + "\r\n");
    // The test model has no maps: its PLU list is the one line "0".
    const ipc::MacroReply plus = ask(QStringLiteral("PLUList\tREG1\t") + out() + QLatin1Char('\t'));
    EXPECT_EQ(plus.lines, QStringList{QStringLiteral("0")});
    const ipc::MacroReply available = ask(QStringLiteral("Available\tREG1\t") + out() + QStringLiteral("\t7"));
    // One empty line is an answer of its own, different from an empty list.
    EXPECT_EQ(available.lines, QStringList{QString()});
    // "0 or 1" is refused, where the plain number 7 above was answered.
    EXPECT_FALSE(ask(QStringLiteral("Available\tREG1\t") + out() + QStringLiteral("\t0 or 1")).ok);
}

} // namespace
