/*
 * Tests the preferences dialog, TfrmFiles, against a real settings file on disk and the global
 * event queue. Before each test the fixture writes kSettings and then makes sure the queue exists,
 * so both start from known values. A test changes widgets or calls a handler, presses OK or
 * Cancel, and then reads the file again: byte for byte where nothing may be written, key by key
 * where a save is expected. Message boxes are answered by ScriptedPrompter, whose expected answers
 * have to be queued before the action that raises them.
 */
#include "shell/preferences_form.h"

#include "comm/queue/history.h"
#include "core/settings/settings_file.h"
#include "editing/zelkor_edit.h"
#include "platform/base/paths.h"
#include "platform/ini/ini_file.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

// A settings file as a user and other program parts leave it: comments, keys this form does not
// know, the other makers' sections.
const QByteArray kSettings = "; written by hand\r\n"
                             "[History]\r\n"
                             "InitRetry=3\r\n"
                             "DefRetry=2\r\n"
                             "WaitTime=45\r\n"
                             "Custom=keep me\r\n"
                             "\r\n"
                             "[SharpExport]\r\n"
                             "ListingIndex=2\r\n"
                             "Headers=1\r\n"
                             "\r\n"
                             "[ImportOptions]\r\n"
                             "CSV=0\r\n"
                             "Fields=1\r\n"
                             "\r\n"
                             "[TecExport]\r\n"
                             "; not ours\r\n"
                             "PLU Export=1\r\n"
                             "\r\n"
                             "[Tindrel]\r\n"
                             "Tindrel=/opt/labels/tindrel\r\n";

class PreferencesTest : public shelltest::ShellTest
{
protected:
    // The base fixture runs first, then the file is written, and last the queue is created. If the
    // file cannot be opened, the fatal assertion in SetUp keeps the test body from running on
    // wrong data.
    void SetUp() override
    {
        ShellTest::SetUp();
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kSettings);
        // Closing flushes QFile's buffer, so the queue finds the complete file when it is created
        // next.
        file.close();
        // The queue reads its retry values as the running program has them.
        EnsureGlobalHistory();
    }

    static QString settingsPath()
    {
        return base::paths().settingsFile(settings::SettingsFileName(settings::GetDataAlias()));
    }

    // Reads without QIODevice::Text, so the CRLF line ends survive and the result can be compared
    // with kSettings byte for byte. A file that cannot be opened gives an empty array, which fails
    // that comparison.
    static QByteArray settingsBytes()
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Parses the file anew on each call, so a test sees what was stored and not what a form still
    // holds. It uses EXPECT_TRUE because the ASSERT macros work only in functions that return
    // void.
    static ini::IniFile settingsNow()
    {
        ini::IniFile file;
        EXPECT_TRUE(file.load(settingsPath()));
        return file;
    }

    // A pending event and a finished one, on a machine of the test model.
    void queueTwoEvents()
    {
        // Both rounds add a pending event, and only the first round moves its event on to the
        // history, which leaves one record in each table. A failed assertion here ends this helper
        // but not the test that called it.
        addMachine(QStringLiteral("A"), QStringLiteral("Direct to COM1"));
        const std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("A"));
        auto actn = reportAction(QStringLiteral("A"));
        for (int i = 0; i < 2; ++i) {
            tHistoryEvent event(false, QStringLiteral("User"), QStringLiteral("Prompted"), QStringLiteral("A"),
                                machine->CommPort(), *actn, {});
            EnsureGlobalHistory().AddPendingEvent(event);
            if (i == 0)
                EnsureGlobalHistory().MoveToHistory(event);
        }
        ASSERT_EQ(EnsureGlobalHistory().PendingList().size(), 1);
        ASSERT_EQ(EnsureGlobalHistory().HistoryIds().size(), 1);
    }
};

// The expected values come straight from kSettings: 3, 2 and 45 for the retry fields and 2 for the
// listing choice. The export type has no key there, so item 0 is checked.
TEST_F(PreferencesTest, OpensOnGeneralWithTheFileAndTheQueue)
{
    TfrmFiles form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Preferences"));
    ASSERT_EQ(form.nbkOptions()->count(), 3);
    EXPECT_EQ(form.nbkOptions()->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(form.nbkOptions()->tabText(1), QStringLiteral("Sharp Options"));
    EXPECT_EQ(form.nbkOptions()->tabText(2), QStringLiteral("Tindrel"));
    EXPECT_EQ(form.nbkOptions()->currentIndex(), TfrmFiles::PageGeneral);
    EXPECT_EQ(form.rgpExportType()->buttons().size(), 7);
    EXPECT_EQ(form.rgpExportType()->checkedId(), 0);
    EXPECT_EQ(form.edtInitRetry()->text(), QStringLiteral("3"));
    EXPECT_EQ(form.edtDefRetry()->text(), QStringLiteral("2"));
    EXPECT_EQ(form.edtTime()->text(), QStringLiteral("45"));
    EXPECT_EQ(form.grpExpOpt()->checkedId(), 2);
    EXPECT_TRUE(form.chkHead()->isChecked());
    EXPECT_TRUE(form.chkDefault()->isChecked()) << "new PLUs take the register's default unless told";
    // With "CSV" off the "Fields" box cannot be used.
    EXPECT_FALSE(form.cbSharpCsv()->isChecked());
    // The file holds Fields=1, yet the box is disabled because CSV=0 governs it.
    EXPECT_FALSE(form.cbSharpFields()->isEnabled());
    EXPECT_TRUE(form.cbCustomLocation()->isChecked());
    EXPECT_EQ(form.edtBarcodeLocation()->text(), QStringLiteral("/opt/labels/tindrel"));
    EXPECT_TRUE(form.edtBarcodeLocation()->isEnabled());
    EXPECT_EQ(settingsBytes(), kSettings) << "opening the form writes nothing";
}

TEST_F(PreferencesTest, AnAbsentHeadersKeyIsTickedAsTheGridsReadIt)
{
    // The key has to go before the form is built, since the form takes its values from the file
    // while it is constructed.
    settings::OpenSettingsFile(QStringLiteral("SharpExport"))->eraseKey(QStringLiteral("Headers"));
    TfrmFiles form;
    EXPECT_EQ(form.chkHead()->isChecked(), settings::kListingHeadersDefault);
    EXPECT_TRUE(form.chkHead()->isChecked());
}

// Changes are made on two pages and Sharp Options is left open, the page OK would save, so an
// unchanged file shows that Cancel skips the saving altogether.
TEST_F(PreferencesTest, CancelWritesNothingAfterChanges)
{
    {
        TfrmFiles form;
        form.edtInitRetry()->setText(QStringLiteral("9"));
        form.rgpExportType()->button(4)->setChecked(true);
        form.nbkOptions()->setCurrentIndex(TfrmFiles::PageSharp);
        form.grpExpOpt()->button(5)->setChecked(true);
        form.show();
        QTest::mouseClick(form.Button1(), Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(settingsBytes(), kSettings);
    // The running queue must also keep its 3; a value passed on while the field was edited would
    // show up here as 9.
    EXPECT_EQ(GlobalHistory()->InitRetry(), 3);
}

// Whether the Sharp settings are saved depends on the page that is current when OK is pressed, not
// on whether they were changed. The first form goes back to General and loses its changes; the
// second stays on the page and saves them.
TEST_F(PreferencesTest, SharpPageIsSavedOnlyWhenOpen)
{
    {
        TfrmFiles form;
        form.nbkOptions()->setCurrentIndex(TfrmFiles::PageSharp);
        form.grpExpOpt()->button(5)->setChecked(true);
        form.cbSharpCsv()->click();
        form.nbkOptions()->setCurrentIndex(TfrmFiles::PageGeneral);
        ASSERT_TRUE(form.btnOKClick());
    }
    ini::IniFile saved = settingsNow();
    // Item 5 was picked, but General was current at OK, so the 2 from kSettings is still there.
    EXPECT_EQ(saved.readInteger(QStringLiteral("SharpExport"), QStringLiteral("ListingIndex")), 2);
    EXPECT_FALSE(saved.readBool(QStringLiteral("ImportOptions"), QStringLiteral("CSV")));
    // What OK always writes.
    EXPECT_EQ(saved.readInteger(QStringLiteral("ExportFormat"), QStringLiteral("Format"), -1), 0);
    EXPECT_TRUE(saved.hasKey(QStringLiteral("CalendarFiles"), QStringLiteral("Active")));
    EXPECT_TRUE(saved.hasKey(QStringLiteral("Sharp"), QStringLiteral("SharpFailPoll")));

    {
        TfrmFiles form;
        form.nbkOptions()->setCurrentIndex(TfrmFiles::PageSharp);
        form.grpExpOpt()->button(5)->setChecked(true);
        // The click turns CSV on, and that enables the Fields box, which the next assertion
        // requires before the box is set.
        form.cbSharpCsv()->click();
        ASSERT_TRUE(form.cbSharpFields()->isEnabled());
        form.cbSharpFields()->setChecked(true);
        form.chkDefault()->setChecked(false);
        ASSERT_TRUE(form.btnOKClick());
    }
    saved = settingsNow();
    EXPECT_EQ(saved.readInteger(QStringLiteral("SharpExport"), QStringLiteral("ListingIndex")), 5);
    EXPECT_TRUE(saved.readBool(QStringLiteral("ImportOptions"), QStringLiteral("CSV")));
    EXPECT_TRUE(saved.readBool(QStringLiteral("ImportOptions"), QStringLiteral("Fields")));
    // The fallback is true, so false can come only from a stored key.
    EXPECT_FALSE(saved.readBool(QStringLiteral("SharpExport"), QStringLiteral("Default"), true));
    // The barcode program's page was not open: its key is as it was.
    EXPECT_EQ(saved.readString(QStringLiteral("Tindrel"), QStringLiteral("Tindrel")), QStringLiteral("/opt/labels/tindrel"));
}

// Enter presses OK with the number still in its field, never left: it is checked before anything
// is written, and the field keeps the focus.
TEST_F(PreferencesTest, ANumberOutOfRangeEnteredWithEnterWritesNothing)
{
    ScriptedPrompter prompter;
    TfrmFiles form;
    form.show();
    form.activateWindow();
    // QApplication::focusWidget() reports a widget only while one of the application's windows is
    // active, so the focus check further down depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.edtInitRetry()->setFocus(Qt::TabFocusReason);
    // With the old 3 selected, the typed keys replace it. Without the selection the accepted 5
    // would be added to the 3 and the text would not be "5".
    form.edtInitRetry()->selectAll();
    // The minus sign is refused as it is typed; a pasted one reaches the range check.
    QTest::keyClicks(form.edtInitRetry(), QStringLiteral("-5"));
    ASSERT_EQ(form.edtInitRetry()->text(), QStringLiteral("5"));
    form.edtInitRetry()->setText(QStringLiteral("-5"));
    // The message is raised inside the keyClick call, so its answer has to be waiting before the
    // key is sent.
    prompter.expect(MessageKind::Information, QStringLiteral("Value for Initial Retries must be between 0 and 99."),
                    Button::Ok);
    QTest::keyClick(form.edtInitRetry(), Qt::Key_Return);
    EXPECT_TRUE(prompter.isDone());
    EXPECT_TRUE(form.isVisible());
    // The result is still 0, the value a dialog starts with, and together with the visible window
    // it shows that the form was not accepted.
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form.edtInitRetry());
    EXPECT_EQ(settingsBytes(), kSettings);
    EXPECT_EQ(GlobalHistory()->InitRetry(), 3);
}

// An emptied number is refused as one out of range, not stored as 0.
TEST_F(PreferencesTest, AnEmptiedNumberIsRefusedOnOk)
{
    ScriptedPrompter prompter;
    TfrmFiles form;
    form.show();
    form.edtDefRetry()->clear();
    prompter.expect(MessageKind::Information, QStringLiteral("Value for Deferred Retries must be between 0 and 99."),
                    Button::Ok);
    QTest::mouseClick(form.btnOK(), Qt::LeftButton);
    EXPECT_TRUE(prompter.isDone());
    EXPECT_TRUE(form.isVisible());
    // The field stays empty after the refusal; neither the stored 2 nor a 0 is put back into it.
    EXPECT_EQ(form.edtDefRetry()->text(), QString());
    EXPECT_EQ(settingsBytes(), kSettings);
}

// Pressing OK with nothing changed rewrites values inside the existing text, so foreign lines have
// to come through as they were.
TEST_F(PreferencesTest, OkKeepsUnknownKeysAndComments)
{
    {
        TfrmFiles form;
        ASSERT_TRUE(form.btnOKClick());
    }
    const QByteArray saved = settingsBytes();
    // The third entry spans two lines, so it also checks that the comment still stands directly
    // above its key. Fields=1 must survive although its box is disabled.
    for (const QByteArray& line : {QByteArray("; written by hand\r\n"), QByteArray("Custom=keep me\r\n"),
                                   QByteArray("; not ours\r\nPLU Export=1\r\n"), QByteArray("Fields=1\r\n")})
        EXPECT_TRUE(saved.contains(line)) << line.toStdString();
    EXPECT_TRUE(saved.startsWith("; written by hand\r\n[History]\r\nInitRetry=3\r\n"));
}

// The file starts with a custom path. Choosing the default location locks the path field and the
// browse button, and OK, pressed with this page current, stores the default path itself under the
// key and not an empty value.
TEST_F(PreferencesTest, DefaultBarcodeLocationIsWrittenFromItsPage)
{
    {
        TfrmFiles form;
        form.nbkOptions()->setCurrentIndex(TfrmFiles::PageTindrel);
        form.cbDefaultLocation()->click();
        EXPECT_FALSE(form.edtBarcodeLocation()->isEnabled());
        EXPECT_FALSE(form.btnBrowseDataPath()->isEnabled());
        ASSERT_TRUE(form.btnOKClick());
    }
    EXPECT_EQ(settingsNow().readString(QStringLiteral("Tindrel"), QStringLiteral("Tindrel")),
              settings::DefaultBarcodeProgramPath());
    // The lookup used outside the form must give the same path as the stored key.
    EXPECT_EQ(settings::GetBarcodeProgramPath(), settings::DefaultBarcodeProgramPath());
}

// The same path is offered twice: first as a plain file, which is refused, and then with the
// owner's execute permission set, which is accepted. Nothing but the permission changes between
// the two attempts.
TEST_F(PreferencesTest, BrowseTakesOnlyAProgram)
{
    TfrmFiles form;
    form.nbkOptions()->setCurrentIndex(TfrmFiles::PageTindrel);
    form.cbCustomLocation()->click();
    const QString program = root.path() + QStringLiteral("/tindrel-labels");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ScriptedPrompter prompter;
    // Two prompts are queued in the order they appear, the file choice and then the warning about
    // it.
    prompter.expectOpenFileName(program);
    prompter.expect(MessageKind::Warning, program + QStringLiteral(" is not a program."), Button::Ok);
    form.btnBrowseDataPathClick();
    // A refused choice leaves the earlier path in the field.
    EXPECT_EQ(form.edtBarcodeLocation()->text(), QStringLiteral("/opt/labels/tindrel"));
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFile::ExeOwner));
    prompter.expectOpenFileName(program);
    form.btnBrowseDataPathClick();
    EXPECT_EQ(form.edtBarcodeLocation()->text(), program);
}

// One OK has to reach two places, the file and the queue already in memory, which started with 3,
// 2 and 45. The 0 for the deferred retries also covers the lower end of the range 0 to 99.
TEST_F(PreferencesTest, RetryValuesReachTheFileAndTheRunningQueue)
{
    {
        TfrmFiles form;
        form.edtInitRetry()->setText(QStringLiteral("7"));
        form.edtDefRetry()->setText(QStringLiteral("0"));
        form.edtTime()->setText(QStringLiteral("120"));
        form.cbxAppendComm()->setChecked(true);
        form.cbxCal()->setChecked(true);
        ASSERT_TRUE(form.btnOKClick());
    }
    const ini::IniFile saved = settingsNow();
    EXPECT_EQ(saved.readInteger(QStringLiteral("History"), QStringLiteral("InitRetry")), 7);
    // Reading with -1 as the fallback tells a stored 0 from a missing key.
    EXPECT_EQ(saved.readInteger(QStringLiteral("History"), QStringLiteral("DefRetry"), -1), 0);
    EXPECT_EQ(saved.readInteger(QStringLiteral("History"), QStringLiteral("WaitTime")), 120);
    EXPECT_TRUE(saved.readBool(QStringLiteral("History"), QStringLiteral("AppendCommErr")));
    EXPECT_TRUE(saved.readBool(QStringLiteral("CalendarFiles"), QStringLiteral("Active")));
    EXPECT_EQ(GlobalHistory()->InitRetry(), 7);
    EXPECT_EQ(GlobalHistory()->DefRetry(), 0);
    EXPECT_EQ(GlobalHistory()->WaitTime(), 120);
}

// Format 9 has no button among the usual seven, so the form adds an eighth with that id and checks
// it. OK then writes the checked id, and the 9 survives.
TEST_F(PreferencesTest, StoredItemOutsideTheListIsWrittenBackUnchanged)
{
    {
        ini::IniFile file = settingsNow();
        file.writeInteger(QStringLiteral("ExportFormat"), QStringLiteral("Format"), 9);
        // The change lives only in this IniFile object until save() runs, so it has to be saved
        // before the form is built.
        ASSERT_TRUE(file.save());
    }
    {
        TfrmFiles form;
        EXPECT_EQ(form.rgpExportType()->checkedId(), 9);
        EXPECT_EQ(form.rgpExportType()->buttons().size(), 8);
        ASSERT_TRUE(form.btnOKClick());
    }
    EXPECT_EQ(settingsNow().readInteger(QStringLiteral("ExportFormat"), QStringLiteral("Format")), 9);
}

// Clearing asks two questions in a row and then reports success; the prompts are queued in that
// order. Both stored tables have to be empty afterwards, and so does the pending list in memory.
TEST_F(PreferencesTest, ClearAnsweredYesYesEmptiesBothTables)
{
    queueTwoEvents();
    TfrmFiles form;
    ScriptedPrompter prompter;
    prompter
        .expect(MessageKind::Warning,
                QStringLiteral("This will clear your History and Pending files. Are you sure you want to do this?"),
                Button::Yes)
        .expect(MessageKind::Warning,
                QStringLiteral("This process is IRREVERSIBLE. Are you sure you want to do delete these files?"),
                Button::Yes)
        .expect(MessageKind::Information, QStringLiteral("Your History && Pending files have been cleared"),
                Button::Ok);
    form.btnClearSharpClick();
    EXPECT_TRUE(OpenPendingFile().IsEmpty());
    EXPECT_TRUE(OpenHistoryFile().IsEmpty());
    EXPECT_TRUE(GlobalHistory()->PendingList().isEmpty());
    // The numbering starts again at the first id once the tables are empty.
    EXPECT_EQ(GlobalHistory()->NextPendingId(), QStringLiteral("000001"));
}

// A No at either question has to stop the clearing. Each attempt gets its own prompter, so answers
// left from one cannot serve the other.
TEST_F(PreferencesTest, ClearAnsweredNoChangesNothing)
{
    queueTwoEvents();
    TfrmFiles form;
    // Yes, No: nothing goes.
    {
        ScriptedPrompter prompter;
        prompter.expect(MessageKind::Warning, Button::Yes).expect(MessageKind::Warning, Button::No);
        form.btnClearSharpClick();
    }
    // No to the first question asks nothing more.
    {
        ScriptedPrompter prompter;
        prompter.expect(MessageKind::Warning, Button::No);
        form.btnClearSharpClick();
    }
    EXPECT_EQ(OpenPendingFile().RecordCount(), 1);
    EXPECT_EQ(OpenHistoryFile().RecordCount(), 1);
    // The list in memory is checked besides the stored records, since the two could drift apart.
    EXPECT_EQ(GlobalHistory()->PendingList().size(), 1);
}

TEST_F(PreferencesTest, ClearIsRefusedWhileASessionRuns)
{
    queueTwoEvents();
    // Marks the port busy as a running session would. The refusal then comes in place of the two
    // questions, which is why a single message is queued.
    GlobalHistory()->SetPortBusy(QStringLiteral("Direct to COM1"), true);
    TfrmFiles form;
    ScriptedPrompter prompter;
    prompter.expect(
        MessageKind::Information,
        QStringLiteral("The History and Pending files cannot be cleared while a register is communicating."),
        Button::Ok);
    form.btnClearSharpClick();
    EXPECT_EQ(OpenPendingFile().RecordCount(), 1);
    EXPECT_EQ(OpenHistoryFile().RecordCount(), 1);
    // Releases the port, so the queue does not stay busy past the end of the test.
    GlobalHistory()->SetPortBusy(QStringLiteral("Direct to COM1"), false);
}

} // namespace
