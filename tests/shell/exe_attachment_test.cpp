/*
 * Checks how sessions appended to a program file are found and extracted, and how the about box
 * uses one of them. Each fixture test works on its own copy of the running test program, appends
 * sessions to it, some with deliberate faults, and then reads them back through TExeAttachment or
 * opens the about box on the copy. Sessions must be appended before the reading starts. A bad or
 * absent session raises an exception in direct extraction, while the about box just leaves its
 * label hidden.
 */
#include "shell/exe_attachment.h"

#include "platform/ui/prompter.h"
#include "shell/about_box.h"
#include "tests/shell/attachment_writer.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using attachtest::Faults;
using attachtest::Item;

// A copy of a built program to append sessions to.
class ProgramFile : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test appends to a copy that
    // was not made.
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        ASSERT_TRUE(m_dir.isValid());
        m_program = m_dir.filePath(QStringLiteral("kervale"));
        ASSERT_TRUE(QFile::copy(builtProgram(), m_program));
    }

    // The smallest program of the build at hand: the test program itself.
    static QString builtProgram() { return QCoreApplication::applicationFilePath(); }

    // Extracts one session into memory and returns the bytes by value, so they outlive the local
    // buffer. Exceptions from ExtractSession pass through to the test. Without an attacher from
    // the caller, a new one with its default settings is used.
    QByteArray extract(const QString& session, shell::TExeAttachment* with = nullptr)
    {
        shell::TExeAttachment own;
        shell::TExeAttachment& attacher = with ? *with : own;
        attacher.SetExeFile(m_program);
        QBuffer stream;
        // A QBuffer takes no writes until it is open.
        stream.open(QIODevice::ReadWrite);
        attacher.SetDestination(&stream);
        attacher.ExtractSession(session);
        return stream.data();
    }

    // Removes the folder, and the program copy in it, when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_program;
};

struct AboutCase
{
    const char* name;
    // Null means that nothing is appended to the program at all.
    const char* session;
    QByteArray line;
    Faults faults;
    // A size to record for the item in place of its real one. PRERELEASE has 10 bytes, so a claim
    // of 11 is one byte more than there is.
    std::optional<quint32> claimedSize;
    bool shown;
};

class AboutBoxPreRelease : public ProgramFile, public ::testing::WithParamInterface<AboutCase>
{
};

TEST_P(AboutBoxPreRelease, ShowsTheLabelOnlyForAnIntactSessionMarkedPrerelease)
{
    const AboutCase& c = GetParam();
    if (c.session != nullptr) {
        Item item{"PreRelease.txt", c.line};
        item.claimedSize = c.claimedSize;
        ASSERT_TRUE(attachtest::appendSession(m_program, c.session, {item}, c.faults));
    }
    // In place before the box is built, so a message raised while the session is read would be
    // caught.
    testsupport::ScriptedPrompter prompter;
    ui::ScopedPrompterOverride useIt(prompter);
    TAboutBox box(m_program);
    // The box itself is not shown, so isVisible would be false whatever the label's state.
    // isVisibleTo tells whether the label would appear together with the box.
    EXPECT_EQ(box.lblPreRelease()->isVisibleTo(&box), c.shown);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Polling"));
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// The session name matches in any case, but the word must be in capitals. Text after the first
// line does no harm: "PRERELEASE" followed by a line break and a remark still shows the label. The
// damaged cases all carry the right word under the right name, so only the damage can hide the
// label.
INSTANTIATE_TEST_SUITE_P(
    AboutBox, AboutBoxPreRelease,
    ::testing::Values(AboutCase{"Marked", "PreReleaseData", "PRERELEASE\r\nbuilt for testers\r\n", {}, {}, true},
                      AboutCase{"NameInOtherCase", "prereleasedata", "PRERELEASE", {}, {}, true},
                      AboutCase{"LowerCaseWord", "PreReleaseData", "prerelease\r\n", {}, {}, false},
                      AboutCase{"NoSession", nullptr, {}, {}, {}, false},
                      AboutCase{"OtherSession", "Other", "PRERELEASE", {}, {}, false},
                      AboutCase{"BadTrailerCheck", "PreReleaseData", "PRERELEASE", {.badTrailerCheck = true}, {}, false},
                      AboutCase{"BadItemCheck", "PreReleaseData", "PRERELEASE", {.badItemCheck = true}, {}, false},
                      AboutCase{"TrailerPointingForward", "PreReleaseData", "PRERELEASE",
                                {.firstItemShift = qint64(1) << 30}, {}, false},
                      AboutCase{"ItemClaimingFourGigabytes", "PreReleaseData", "PRERELEASE", {}, 0xFFFFFFFFu, false},
                      AboutCase{"ItemShorterThanClaimed", "PreReleaseData", "PRERELEASE", {}, 11u, false},
                      AboutCase{"EmptyItem", "PreReleaseData", {}, {}, {}, false}),
    [](const ::testing::TestParamInfo<AboutCase>& info) { return std::string(info.param.name); });

TEST(AboutBox, WritesTheSystemAndTheMemoryInItsOwnForms)
{
    // The argument is in bytes and whole kilobytes are shown: 67,108,864 / 1024 gives 65,536, and
    // 1023 bytes round down to 0.
    EXPECT_EQ(TAboutBox::MemoryText(qint64(65536) * 1024), QStringLiteral("65,536 KB"));
    EXPECT_EQ(TAboutBox::MemoryText(1023), QStringLiteral("0 KB"));
    // The text depends on the machine running the test, so only its form is checked: one word
    // without spaces, a space, then two numbers joined by a dot.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S+ \\d+\\.\\d+$")).match(TAboutBox::SystemText()).hasMatch())
        << TAboutBox::SystemText().toStdString();
}

TEST_F(ProgramFile, AProgramWithNothingAppendedHasNoSession)
{
    // Written out instead of using EXPECT_THROW because the message is compared as well. An
    // exception of another type escapes and fails the test.
    try {
        extract(QStringLiteral("PreReleaseData"));
        FAIL() << "no error";
    } catch (const shell::ESessionNotFound& error) {
        EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("Session not found on extract from ") + m_program);
    }
}

TEST_F(ProgramFile, WalksBackFromTheLastSessionToAnEarlierOne)
{
    ASSERT_TRUE(attachtest::appendSession(m_program, "First", {{"a.txt", "first session"}}));
    ASSERT_TRUE(attachtest::appendSession(m_program, "Second", {{"b.txt", "second session"}}));
    ASSERT_TRUE(attachtest::appendSession(m_program, "Third", {{"c.txt", "third session"}}));
    // Reached only by passing over Third and Second. Both lookups also differ in case from the
    // names written.
    EXPECT_EQ(extract(QStringLiteral("FIRST")), QByteArray("first session"));
    EXPECT_EQ(extract(QStringLiteral("third")), QByteArray("third session"));
}

TEST_F(ProgramFile, ItemsGoByTheirBareNameIntoTheExtractPathOneAfterTheOther)
{
    // Small items: the next one is found from the size of the one before.
    ASSERT_TRUE(attachtest::appendSession(
        m_program, "Files", {{"..\\..\\evil.txt", "one", "C:\\Windows"}, {"/tmp/two.txt", QByteArray(5000, 'x')}, {"three", "3"}}));
    // A folder of its own below the temporary one, so the listing further down holds nothing but
    // extracted items.
    const QDir out(m_dir.filePath(QStringLiteral("out")));
    ASSERT_TRUE(out.mkpath(QStringLiteral(".")));
    shell::TExeAttachment attacher;
    attacher.SetExeFile(m_program);
    attacher.SetExtractPath(out.path());
    QStringList seen;
    attacher.AfterExtractItem = [&](const QString& item, const shell::TExeItemInfo&, const QString&) { seen << item; };
    attacher.ExtractSession(QStringLiteral("Files"));
    // Order of the session, where the folder listing below is sorted by name and so puts three
    // before two.txt. Folder parts are cut at backslashes and at slashes alike.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("evil.txt"), QStringLiteral("two.txt"), QStringLiteral("three")}));
    EXPECT_EQ(out.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("evil.txt"), QStringLiteral("three"), QStringLiteral("two.txt")}));
    QFile two(out.filePath(QStringLiteral("two.txt")));
    ASSERT_TRUE(two.open(QIODevice::ReadOnly));
    EXPECT_EQ(two.readAll(), QByteArray(5000, 'x'));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("evil.txt"))));
}

TEST_F(ProgramFile, AnUnsupportedCompressionLevelIsRefused)
{
    Item item{"x.txt", "data"};
    item.level = 4;
    ASSERT_TRUE(attachtest::appendSession(m_program, "Odd", {item}));
    EXPECT_THROW(extract(QStringLiteral("Odd")), shell::EUnsupportedCompression);
}

TEST(TExeAttachment, RefusesNamesAndKeysTooLong)
{
    shell::TExeAttachment attacher;
    // No program file has been named yet, and still it is the length of the name that gets
    // refused.
    EXPECT_THROW(attacher.ExtractSession(QString(64, u'n')), shell::ESessionNameTooLong);
    EXPECT_THROW(attacher.SetCreator(QString(64, u'c')), shell::ECreatorNameTooLong);
    // The creator is tried on both sides of its limit: 63 characters pass and 64 are refused.
    EXPECT_NO_THROW(attacher.SetCreator(QString(63, u'c')));
    EXPECT_THROW(attacher.SetKey(QString(24, u'k')), shell::EKeyTooLong);
    EXPECT_THROW(attacher.SetUser(QString(36, u'u')), shell::EUserNameTooLong);
    attacher.SetExeFile(QStringLiteral("/x/program"));
    // The file name and the flag exclude each other: with a file named the flag is off, and
    // setting the flag empties the name.
    EXPECT_FALSE(attacher.UseCurrentExeOnExtract());
    attacher.SetUseCurrentExeOnExtract(true);
    EXPECT_TRUE(attacher.ExeFile().isEmpty());
}

} // namespace
