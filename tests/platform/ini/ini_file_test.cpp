/*
 * Checks how IniFile parses settings text, edits it in place and writes it back with untouched
 * lines left as they were. Tests on the fixture class begin with the sample file written to a
 * temporary folder and loaded, then edit it and compare either the text in memory or the bytes
 * read back from disk. The plain tests build their own IniFile from short texts, from nothing or
 * from a path that fails. Edits are mostly compared as whole byte arrays, so a stray space or
 * changed line end elsewhere also fails them.
 */
#include "platform/ini/ini_file.h"

#include "tests/support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ini::IniFile;

// A settings file as a user edits it: mixed case, comments, CRLF, spaces around '=', keys we
// do not know, a line that is no key, windows-1252 text, no line end on the last line.
const QByteArray kFixture = "; Kervale site settings\r\n"
                            "\r\n"
                            "[Ports]\r\n"
                            "COM1=/dev/ttyS0\r\n"
                            "com2 = /dev/ttyUSB0 \r\n"
                            "; modems follow\r\n"
                            "\r\n"
                            "[MODEMS]\r\n"
                            "Hayes=/dev/ttyACM0,ATZ\r\n"
                            "Unknown Key=kept as is\r\n"
                            "garbage line without equals\r\n"
                            "\r\n"
                            "[Options]\r\n"
                            "AutoPoll=1\r\n"
                            "Beep=True\r\n"
                            "Retries=abc\r\n"
                            "Mask=$1F\r\n"
                            "Rate = 2.5\r\n"
                            "Shop=Caf\xE9 \x80 du Nord\r\n"
                            "Name=  inner  spaces  ";

class IniFileTest : public testing::Test
{
protected:
    // A fatal failure during SetUp keeps GoogleTest from running the test body, so no test works
    // on a half-prepared file.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        write(kFixture);
        ASSERT_TRUE(m_ini.load(fileName()));
    }

    QString fileName() const { return m_dir.filePath(QStringLiteral("Shop.ini")); }

    // ASSERT macros return from the enclosing function without a value, so this helper has to stay
    // void.
    void write(const QByteArray& bytes)
    {
        // The QFile closes when it goes out of scope, which flushes the bytes before SetUp loads
        // the same path.
        QFile file(fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Saves first, then reads the file itself rather than content(), so the result shows what
    // reached the disk. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value; after a failure the method still returns whatever it could read.
    QByteArray savedBytes()
    {
        EXPECT_TRUE(m_ini.save()) << m_ini.errorString().toStdString();
        QFile file(fileName());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // GoogleTest builds a new fixture object for each test, so each test has its own folder,
    // deleted with the object.
    QTemporaryDir m_dir;
    IniFile m_ini;
};

TEST_F(IniFileTest, UntouchedFileIsSavedByteForByte)
{
    EXPECT_FALSE(m_ini.isModified());
    EXPECT_EQ(savedBytes(), kFixture);
}

TEST_F(IniFileTest, ChangesOnlyTheLinesItWrote)
{
    // Lookup ignores case, so "ports" and "COM2" find the line com2 under [Ports]. The key keeps
    // the file's spelling and the spaces around '='; only the value is replaced, and the blank
    // that trailed it goes too.
    m_ini.writeString(QStringLiteral("ports"), QStringLiteral("COM2"), QStringLiteral("/dev/ttyS1"));
    m_ini.writeInteger(QStringLiteral("Ports"), QStringLiteral("COM3"), 7);
    m_ini.writeBool(QStringLiteral("options"), QStringLiteral("beep"), false);

    QByteArray expected = kFixture;
    // COM3 goes directly after the last key of [Ports], ahead of the comment and blank line that
    // close the section.
    expected.replace("com2 = /dev/ttyUSB0 \r\n", "com2 = /dev/ttyS1\r\nCOM3=7\r\n");
    // A flag is written as 0 or 1 even where the old value was a word: True becomes 0, not False.
    expected.replace("Beep=True", "Beep=0");
    EXPECT_EQ(savedBytes(), expected);
}

TEST_F(IniFileTest, WritingTheSameValueChangesNothing)
{
    // An equal value must leave the modified flag down as well as the text unchanged.
    m_ini.writeString(QStringLiteral("Ports"), QStringLiteral("COM1"), QStringLiteral("/dev/ttyS0"));
    EXPECT_FALSE(m_ini.isModified());
    EXPECT_EQ(m_ini.content(), kFixture);
}

TEST_F(IniFileTest, KeyAddedToLastSectionEndsTheUnterminatedLine)
{
    // The last line of the fixture has no line end. It must get one first, or "Extra=x" would run
    // on into the value of Name.
    m_ini.writeString(QStringLiteral("Options"), QStringLiteral("Extra"), QStringLiteral("x"));
    EXPECT_EQ(m_ini.content(), kFixture + "\r\nExtra=x\r\n");
}

TEST_F(IniFileTest, NewSectionGoesAtTheEndAfterABlankLine)
{
    // The first CRLF ends the unterminated last line, the second makes the blank line before the
    // new header.
    m_ini.writeString(QStringLiteral("Printers"), QStringLiteral("Default"), QStringLiteral("PDF"));
    EXPECT_EQ(m_ini.content(), kFixture + "\r\n\r\n[Printers]\r\nDefault=PDF\r\n");
    EXPECT_EQ(m_ini.sections().last(), QStringLiteral("Printers"));
}

TEST_F(IniFileTest, KeyInSectionWithoutKeysFollowsItsLastLine)
{
    IniFile ini;
    // The comment counts as content of [A], so the key goes below it, while the blank line stays
    // as the separator before [B].
    ini.setContent("[A]\n; keys for A\n\n[B]\nx=1\n");
    ini.writeString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(ini.content(), QByteArray("[A]\n; keys for A\nk=v\n\n[B]\nx=1\n"));
}

TEST_F(IniFileTest, EraseRemovesExactlyItsLines)
{
    m_ini.eraseKey(QStringLiteral("PORTS"), QStringLiteral("com1"));
    m_ini.eraseSection(QStringLiteral("modems"));

    QByteArray expected = kFixture;
    expected.replace("COM1=/dev/ttyS0\r\n", "");
    // Erasing a section takes everything from its header up to the next header: keys, the line
    // that is no key and the closing blank line. Erasing a key takes just its own line.
    expected.replace("[MODEMS]\r\nHayes=/dev/ttyACM0,ATZ\r\nUnknown Key=kept as is\r\n"
                     "garbage line without equals\r\n\r\n",
                     "");
    EXPECT_EQ(savedBytes(), expected);
    EXPECT_FALSE(m_ini.hasSection(QStringLiteral("Modems")));
    EXPECT_FALSE(m_ini.hasKey(QStringLiteral("Ports"), QStringLiteral("COM1")));
}

TEST_F(IniFileTest, ListsSectionsAndKeysInFileOrderAndSpelling)
{
    // Names come back as the file spells them, even when asked for in another case. The line
    // without '=' is not listed, and an unknown section gives an empty list.
    EXPECT_EQ(m_ini.sections(), QStringList({"Ports", "MODEMS", "Options"}));
    EXPECT_EQ(m_ini.keys(QStringLiteral("ports")), QStringList({"COM1", "com2"}));
    EXPECT_EQ(m_ini.keys(QStringLiteral("Modems")), QStringList({"Hayes", "Unknown Key"}));
    EXPECT_TRUE(m_ini.keys(QStringLiteral("Missing")).isEmpty());
}

struct ReadRow
{
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* section;
    const char* key;
    QString expected; // readString with default "<none>"
};

class IniFileRead : public IniFileTest, public testing::WithParamInterface<ReadRow>
{
};

TEST_P(IniFileRead, ReadsStrings)
{
    const ReadRow& row = GetParam();
    // The default is a text that the fixture does not contain, so a missing key cannot be mistaken
    // for a stored value.
    EXPECT_EQ(m_ini.readString(QString::fromLatin1(row.section), QString::fromLatin1(row.key),
                               QStringLiteral("<none>")),
              row.expected);
}

// The CodePage row expects byte 0x80 to become the euro sign, as windows-1252 has it; a Latin-1
// reader would give a control character. InnerSpacesKept shows that blanks are trimmed at both
// ends of a value but not inside it.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniFileRead,
    testing::Values(ReadRow{"Plain", "Ports", "COM1", QStringLiteral("/dev/ttyS0")},
                    ReadRow{"NamesIgnoreCase", "PORTS", "Com2", QStringLiteral("/dev/ttyUSB0")},
                    ReadRow{"SpacesAroundNameIgnored", " Ports ", " COM1 ", QStringLiteral("/dev/ttyS0")},
                    ReadRow{"InnerSpacesKept", "Options", "Name", QStringLiteral("inner  spaces")},
                    ReadRow{"CodePage", "Options", "Shop",
                            QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC du Nord")},
                    ReadRow{"KeyWithSpace", "Modems", "Unknown Key", QStringLiteral("kept as is")},
                    ReadRow{"LineWithoutEqualsIsNoKey", "Modems", "garbage line without equals",
                            QStringLiteral("<none>")},
                    ReadRow{"CommentIsNoKey", "Ports", "; modems follow", QStringLiteral("<none>")},
                    ReadRow{"MissingKey", "Ports", "COM9", QStringLiteral("<none>")},
                    ReadRow{"MissingSection", "Nowhere", "COM1", QStringLiteral("<none>")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileTest, ReadsNumbersAndFlagsOrFallsBack)
{
    const QString options = QStringLiteral("Options");
    EXPECT_EQ(m_ini.readInteger(options, QStringLiteral("AutoPoll"), 9), 1);
    // A leading $ marks hexadecimal: $1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(m_ini.readInteger(options, QStringLiteral("Mask"), 9), 0x1F);
    EXPECT_EQ(m_ini.readInteger(options, QStringLiteral("Retries"), 9), 9);
    EXPECT_EQ(m_ini.readInteger(options, QStringLiteral("Missing"), 9), 9);
    // 2.5 is not cut down to 2; text that is not a whole number gives the default.
    EXPECT_EQ(m_ini.readInteger(options, QStringLiteral("Rate"), 9), 9);

    EXPECT_TRUE(m_ini.readBool(options, QStringLiteral("AutoPoll"), false));
    EXPECT_TRUE(m_ini.readBool(options, QStringLiteral("Beep"), false));
    // "abc" is neither a number nor a flag word, so the default of true comes back.
    EXPECT_TRUE(m_ini.readBool(options, QStringLiteral("Retries"), true));
    EXPECT_FALSE(m_ini.readBool(options, QStringLiteral("Missing"), false));

    EXPECT_EQ(m_ini.readFloat(options, QStringLiteral("Rate"), 1.0), 2.5);
    EXPECT_EQ(m_ini.readFloat(options, QStringLiteral("Retries"), 1.0), 1.0);
}

TEST(IniFile, BoolValuesAsWritten)
{
    IniFile ini;
    // Each read below passes the opposite of the expected result as default, so falling back
    // cannot look like success. Note that -1 counts as true.
    ini.setContent("[B]\nt=TRUE\nf=false\nz=0\nn=-1\n");
    EXPECT_TRUE(ini.readBool(QStringLiteral("B"), QStringLiteral("t"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("B"), QStringLiteral("f"), true));
    EXPECT_FALSE(ini.readBool(QStringLiteral("B"), QStringLiteral("z"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("B"), QStringLiteral("n"), false));
}

TEST(IniFile, FirstOfRepeatedNamesWins)
{
    IniFile ini;
    // Names that differ only in case are the same name. Reading gives 1, and writing 5 changes
    // only that first line; the later duplicates stay in the text.
    ini.setContent("[S]\nk=1\nK=2\n[s]\nk=3\n");
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("k")), 1);
    EXPECT_EQ(ini.sections(), QStringList({"S"}));
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("k"), 5);
    EXPECT_EQ(ini.content(), QByteArray("[S]\nk=5\nK=2\n[s]\nk=3\n"));
}

TEST(IniFile, TextBeforeTheFirstSectionIsKeptButNotRead)
{
    IniFile ini;
    ini.setContent("stray=1\n[S]\nk=1\n");
    EXPECT_EQ(ini.sections(), QStringList({"S"}));
    EXPECT_FALSE(ini.hasKey(QString(), QStringLiteral("stray")));
    EXPECT_EQ(ini.content(), QByteArray("stray=1\n[S]\nk=1\n"));
}

TEST(IniFile, LineFeedFileGetsLineFeeds)
{
    IniFile ini;
    // New lines take the line end already found in the text, here LF, including the one added
    // after the unterminated "k=1".
    ini.setContent("[S]\nk=1");
    ini.writeString(QStringLiteral("S"), QStringLiteral("n"), QStringLiteral("2"));
    ini.ensureSection(QStringLiteral("T"));
    EXPECT_EQ(ini.content(), QByteArray("[S]\nk=1\nn=2\n\n[T]\n"));
}

TEST(IniFile, NewFileUsesCrLfAndCodePage)
{
    IniFile ini;
    // With nothing loaded there is no line end to copy, so CRLF is used, and the first section
    // gets no blank line above it.
    ini.writeString(QStringLiteral("Shop"), QStringLiteral("Name"),
                    QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(ini.content(), QByteArray("[Shop]\r\nName=Caf\xE9 \x80\r\n"));
}

TEST(IniFile, LineBreakInValueCannotAddKeys)
{
    IniFile ini;
    // CR and LF each become one space, which is why the reread value has two spaces after "a" and
    // one before "x=1".
    ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\r\n[Evil]\nx=1"));
    IniFile reread;
    reread.setContent(ini.content());
    EXPECT_EQ(reread.sections(), QStringList({"S"}));
    EXPECT_EQ(reread.readString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("a  [Evil] x=1"));
}

TEST(IniFile, RefusesNamesThatCannotBeReadBack)
{
    IniFile ini;
    const QString s = QStringLiteral("S");
    // Each name here would be lost or read differently: "a]b" would end the header early, "a=b"
    // would split at the first '=', and ";k" would turn into a comment.
    EXPECT_THROW(ini.writeString(QString(), QStringLiteral("k"), s), std::invalid_argument);
    EXPECT_THROW(ini.writeString(QStringLiteral("a]b"), QStringLiteral("k"), s), std::invalid_argument);
    EXPECT_THROW(ini.writeString(s, QStringLiteral("a=b"), s), std::invalid_argument);
    EXPECT_THROW(ini.writeString(s, QStringLiteral(";k"), s), std::invalid_argument);
    EXPECT_THROW(ini.writeString(s, QStringLiteral("k\nj"), s), std::invalid_argument);
    EXPECT_THROW(ini.writeString(s, QStringLiteral("  "), s), std::invalid_argument);
    // Names are checked before the text is touched, so a refused write does not leave even a
    // section header behind.
    EXPECT_TRUE(ini.content().isEmpty());
}

TEST(IniFile, MissingFileIsEmptyAndSaveCreatesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    IniFile ini;
    // A file that does not exist loads successfully as empty, and its name is kept for the later
    // save().
    ASSERT_TRUE(ini.load(dir.filePath(QStringLiteral("new.ini"))));
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.writeBool(QStringLiteral("S"), QStringLiteral("On"), true);
    ASSERT_TRUE(ini.save()) << ini.errorString().toStdString();

    IniFile reread;
    ASSERT_TRUE(reread.load(dir.filePath(QStringLiteral("new.ini"))));
    EXPECT_TRUE(reread.readBool(QStringLiteral("S"), QStringLiteral("On"), false));
}

TEST(IniFile, SaveFailureIsReportedAndKeepsTheContent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The parent folder is not created, so save() cannot make the file.
    const QString fileName = dir.filePath(QStringLiteral("no such folder/x.ini"));
    IniFile ini(fileName);
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("k"), 1);
    EXPECT_FALSE(ini.save());
    EXPECT_TRUE(ini.errorString().contains(fileName)) << ini.errorString().toStdString();
    // After a failed save the change still counts as unsaved, so a caller can try again.
    EXPECT_TRUE(ini.isModified());
    EXPECT_EQ(ini.readInteger(QStringLiteral("S"), QStringLiteral("k")), 1);
}

TEST(IniFile, UnreadableFileIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    IniFile ini;
    // A folder exists under the name but cannot be read as a file.
    EXPECT_FALSE(ini.load(dir.path()));
    // Unlike a missing file, a path that exists but cannot be read makes load() fail with a
    // message.
    EXPECT_FALSE(ini.errorString().isEmpty());
}

} // namespace
