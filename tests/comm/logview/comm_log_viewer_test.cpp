/*
 * Runs the session log window against a temporary data folder. Tests that need sessions write
 * finished rows to the log table first and only then build the viewer, which has to pick them up
 * while opening. From there they move through the rows with the navigator and compare the grid,
 * the memo, the printed table, the PDF output and the exported text with the values that went in.
 * A scripted prompter stands in for the user wherever a message or a file choice may come up.
 */
#include "comm/logview/comm_log_viewer.h"

#include "comm/logview/log_table_printout.h"
#include "comm/session/comm_log.h"
#include "core/model/polls/all_polls.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "platform/ui/navigator.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "platform/ui/window_placement.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

namespace {

// Google Test builds a new fixture for each test, so every test starts with its own data root and
// no rows from another one.
class CommLogViewerTest : public ::testing::Test
{
protected:
    // Qt needs an application object before the first widget is constructed.
    void SetUp() override { testsupport::ensureApplication(); }
    // TearDown runs before the fixture's members are destroyed, so the database is closed while
    // its temporary folder still exists.
    void TearDown() override { CloseDataDatabase(); }

    // A finished session's row, as the communicate window leaves it.
    static void addSession(const QString& machineId, const QDateTime& start, const QStringList& lines,
                           const QString& result)
    {
        db::Database* database = OpenDataDatabase();
        // ASSERT_* leaves only the function it stands in, which must return void; the calling test
        // carries on after a failure here.
        ASSERT_NE(database, nullptr);
        commlog::RowStart row;
        row.startTime = start;
        row.commType = QStringLiteral("Prompted");
        row.storeNumber = 12;
        row.machineNumber = 3;
        row.machineId = machineId;
        // A row is written in two steps tied together by this id: the start values first, then the
        // end time, duration, result and progress lines.
        const qint64 id = commlog::AppendRow(*database, row);
        // The end is 65 seconds after the start, so 10:20:30 gives 10:21:35, and 65000 ms is
        // formatted as 0:01:05. The printout test looks for exactly these texts.
        ASSERT_TRUE(commlog::CompleteRow(*database, id, start.addSecs(65), commlog::FormatDuration(65000),
                                         result, lines));
    }

    // A file that cannot be opened reads as empty, so a missing output shows up as a failed
    // comparison in the caller.
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    testsupport::TempDataRoot root;
    const QDateTime start{QDate(2005, 3, 4), QTime(10, 20, 30)};
    const QStringList firstLines{QStringLiteral("10:20:30 AM Initiating Communications"),
                                 QStringLiteral("10:21:35 AM Terminating Communications")};
};

TEST_F(CommLogViewerTest, EmptyWithoutAnySessionAndSaysNothing)
{
    // Declared ahead of the viewer so that it is already in place while the constructor runs.
    testsupport::ScriptedPrompter prompter; // any message fails the test
    TfrmViewComLog viewer;
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View Comm Log"));
    ASSERT_NE(viewer.model(), nullptr);
    EXPECT_EQ(viewer.model()->rowCount(), 0);
    EXPECT_TRUE(viewer.LogLines().isEmpty());
    EXPECT_TRUE(viewer.mmoLog()->toPlainText().isEmpty());
    // The table document still has a first page with its heading when there are no rows; findText
    // gives null for a text that is not there.
    EXPECT_NE(viewer.TableDocument().findText(0, QStringLiteral("Log Table")), nullptr);
}

TEST_F(CommLogViewerTest, BrowsesTheRowsWithTheirProgressText)
{
    addSession(QStringLiteral("SHOP1"), start, firstLines, QStringLiteral("Success"));
    addSession(QStringLiteral("SHOP2"), start.addDays(1), {QStringLiteral("second session")},
               QStringLiteral("Failed"));

    TfrmViewComLog viewer;
    ASSERT_TRUE(viewer.isTableOpen());
    EXPECT_EQ(viewer.model()->rowCount(), 2);
    // No navigator call has been made yet: the viewer opens on the first row added.
    EXPECT_EQ(viewer.LogLines(), firstLines);
    EXPECT_EQ(viewer.mmoLog()->toPlainText(), firstLines.join(u'\n'));

    // Moving the current row has to refresh both the line list and the memo, so both are checked
    // after the step.
    viewer.navigator()->next();
    EXPECT_EQ(viewer.LogLines(), QStringList{QStringLiteral("second session")});
    EXPECT_EQ(viewer.mmoLog()->toPlainText(), QStringLiteral("second session"));

    // The grid shows the log's columns in the viewer's order; the progress text has the memo.
    const QHeaderView* header = viewer.grid()->horizontalHeader();
    // logicalIndex turns a place on screen into a model column. The check therefore covers the
    // order the user sees, whatever order the model keeps its columns in.
    const QStringList order{
        QStringLiteral("ID"),          QStringLiteral("Result"),        QStringLiteral("MachineID"),
        QStringLiteral("StoreNumber"), QStringLiteral("MachineNumber"), QStringLiteral("CommType"),
        QStringLiteral("StartTime"),   QStringLiteral("EndTime"),       QStringLiteral("Duration")};
    for (int place = 0; place < order.size(); ++place)
        EXPECT_EQ(header->logicalIndex(place), viewer.model()->column(order[place]))
            << order[place].toStdString();
    // The progress column is hidden, not left out of the model, so it can still be found by name.
    EXPECT_TRUE(viewer.grid()->isColumnHidden(viewer.model()->column(QStringLiteral("LogEntry"))));
}

TEST_F(CommLogViewerTest, OpensAsAWindowOfItsOwnWithWholeValuesInTheGrid)
{
    addSession(QStringLiteral("A machine with a long name"), start, firstLines, QStringLiteral("Success"));
    QWidget mainWindow;
    mainWindow.show();
    // QPointer becomes null if the window is destroyed, whether by closing or together with its
    // parent.
    QPointer<TfrmViewComLog> viewer = ShowCommLogViewer(&mainWindow);
    // Given the main window as parent, it still opens on its own, never drawn inside it.
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_EQ(viewer->parentWidget(), &mainWindow);
    EXPECT_TRUE(ui::availableArea(viewer).contains(viewer->frameGeometry()));
    const QFontMetrics metrics(viewer->grid()->font());
    // The delegate turns dates into text by the grid's locale, so the width is measured on the
    // displayed string and not on the raw value.
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(viewer->grid()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    for (const char* name : {"MachineID", "StartTime", "EndTime"}) {
        const int column = viewer->model()->column(QString::fromLatin1(name));
        // The text as the grid shows it.
        const QString text =
            delegate->displayText(viewer->model()->index(0, column).data(), viewer->grid()->locale());
        EXPECT_GE(viewer->grid()->columnWidth(column), metrics.horizontalAdvance(text)) << name;
    }
    viewer->close();
}

TEST_F(CommLogViewerTest, PrintLogWritesTheCurrentRowToPdf)
{
    addSession(QStringLiteral("SHOP1"), start, firstLines, QStringLiteral("Success"));
    TfrmViewComLog viewer;
    const QString path = QDir(root.path()).filePath(QStringLiteral("log.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The file is read right after this call, so PrintLog must have finished painting before it
    // returns.
    viewer.PrintLog(printer);
    const QByteArray pdf = readFile(path);
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(16).toStdString();
    // Only a coarse lower bound; the printed text itself is not examined here.
    EXPECT_GT(pdf.size(), 500);
}

TEST_F(CommLogViewerTest, TablePrintoutHasOneLinePerSession)
{
    addSession(QStringLiteral("SHOP1"), start, firstLines, QStringLiteral("Success"));
    addSession(QStringLiteral("SHOP2"), start.addDays(1), {}, QStringLiteral("Failed"));
    TfrmViewComLog viewer;
    viewer.navigator()->next(); // printing the table leaves the grid's row alone

    const report::Document document = viewer.TableDocument();
    ASSERT_EQ(document.pageCount(), 1);
    // contains compares whole entries, so "3" must stand as a text of its own and is not satisfied
    // by the 3 inside a date.
    const QStringList texts = document.texts(0);
    for (const char* expected : {"Log Table",
                                 "Number",
                                 "Result",
                                 "Machine ID",
                                 "Store #",
                                 "Machine #",
                                 "Comm Type",
                                 "Start Time",
                                 "End Time",
                                 "Duration",
                                 "SHOP1",
                                 "SHOP2",
                                 "Success",
                                 "Failed",
                                 "Prompted",
                                 "12",
                                 "3",
                                 "0:01:05",
                                 "03/04/2005 10:20:30 AM",
                                 "03/04/2005 10:21:35 AM"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
    // Row 1 is where next() left the grid before the document was built.
    EXPECT_EQ(viewer.model()->currentRow(), 1);

    const QString path = QDir(root.path()).filePath(QStringLiteral("table.pdf"));
    report::writePdf(document, path);
    EXPECT_TRUE(readFile(path).startsWith("%PDF"));
}

TEST_F(CommLogViewerTest, ExportWritesTheLinesToTheChosenFile)
{
    addSession(QStringLiteral("SHOP1"), start, firstLines, QStringLiteral("Success"));
    TfrmViewComLog viewer;
    testsupport::ScriptedPrompter prompter;
    const QString chosen = QDir(root.path()).filePath(QStringLiteral("session"));
    prompter.expectSaveFileName(chosen);
    // Every exported line ends in CR LF, the last one included.
    viewer.BtnExportClick();
    // The default extension is added to a name without one.
    EXPECT_EQ(
        readFile(chosen + QStringLiteral(".TXT")),
        QByteArray("10:20:30 AM Initiating Communications\r\n10:21:35 AM Terminating Communications\r\n"));

    prompter.expectSaveFileName(std::nullopt); // cancelled: nothing written
    viewer.BtnExportClick();
}

TEST_F(CommLogViewerTest, ExportToAnUnwritablePlaceShowsTheIoError)
{
    addSession(QStringLiteral("SHOP1"), start, firstLines, QStringLiteral("Success"));
    TfrmViewComLog viewer;
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Error, QStringLiteral("File I/O error."), ui::Button::Ok);
    // Calling ExportLog directly skips the file choice. Opening a file does not create the folders
    // above it, so the write must fail, show the message and return false.
    EXPECT_FALSE(viewer.ExportLog(QDir(root.path()).filePath(QStringLiteral("no/such/folder/x.TXT"))));
}

} // namespace
