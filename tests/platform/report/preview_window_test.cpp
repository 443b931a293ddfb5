/*
 * Drives the report preview window through real Qt widgets: paging, closing by Escape, opening
 * over a modal dialog, and export to files. The tests share one generated three-page document and
 * a temporary directory that is fresh for each test. Where a file dialog or an error message is
 * due, a scripted prompter is created and told what to expect before the window acts, so no test
 * waits for a person. Results are then read from the window's state or from the files on disk.
 */
#include "platform/report/preview_window.h"

#include "platform/report/data_source.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/ui/window_placement.h"

#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PreviewWindowTest : public testing::Test
{
protected:
    // Widgets need the application object, so it is made sure of before any test body builds a
    // window.
    void SetUp() override
    {
        testsupport::ensureApplication();
        ASSERT_TRUE(m_dir.isValid());
    }

    // The 100 rows at height 20 come to 2000 units, which the paging test expects to fill three
    // pages; a change to either number can break that count. The report is given the address of
    // the local row source, so layout has to run before this function returns.
    static report::Document threePages()
    {
        report::RowListSource rows({QStringLiteral("Line")});
        for (int i = 0; i < 100; ++i)
            rows.addRow({QStringLiteral("Line %1").arg(i)});
        report::Report r;
        r.setTitle(QStringLiteral("Log Table"));
        r.setDataSource(&rows);
        r.addBand(report::BandKind::Detail, 20).addField({0, 0, 200, 14}, QStringLiteral("Line"));
        return report::layout(r);
    }

    QTemporaryDir m_dir;
};

TEST_F(PreviewWindowTest, ShowsEveryPageWithoutBlocking)
{
    report::PreviewWindow window(threePages());
    window.show();
    EXPECT_EQ(window.document().pageCount(), 3);
    EXPECT_EQ(window.pageCount(), 3);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Log Table"));
    window.setCurrentPage(3);
    EXPECT_EQ(window.currentPage(), 3);
    window.setCurrentPage(9); // beyond the end: stays
    EXPECT_EQ(window.currentPage(), 3);
    // No result is compared here: the two calls show that zooming in and back runs on a shown
    // window.
    window.zoomIn();
    window.zoomOut();
}

// Escape closes a preview, as it closes a dialog.
TEST_F(PreviewWindowTest, EscapeClosesIt)
{
    QPointer<report::PreviewWindow> preview = report::showPreview(threePages());
    ASSERT_FALSE(preview.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview.data()));
    // The key goes to the widget that holds the focus, as a typed one would, so Escape has to work
    // from inside the preview and not just when sent to the window itself.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->window(), preview.data());
    QTest::keyClick(focus, Qt::Key_Escape);
    // A widget deleted through deleteLater() lives until its DeferredDelete event is delivered, so
    // that is forced here. The check below accepts a deleted preview or a hidden one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull() || !preview->isVisible());
}

// Asked for without a parent while a modal window is open (the "All Polls" window previewing a
// poll), the preview opens as that window's own: in front, active, and fitted with its frame to
// the screen's free area, however tall the page asks it to be.
TEST_F(PreviewWindowTest, APreviewFromAModalWindowOpensInFrontOfIt)
{
    QDialog opener;
    opener.setWindowTitle(QStringLiteral("All Polls"));
    opener.setModal(true);
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));

    QPointer<report::PreviewWindow> preview = report::showPreview(threePages());
    ASSERT_FALSE(preview.isNull());
    // A widget with a parent is normally embedded in it, so both facts are checked: a window of
    // its own, and owned by the dialog.
    EXPECT_TRUE(preview->isWindow());
    EXPECT_EQ(preview->parentWidget(), &opener);
    // Every wait is for an event expected; the ceiling only ends a test that went wrong.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == preview.data(); }, 10000));
    // frameGeometry() includes the title bar and borders, which geometry() leaves out.
    EXPECT_TRUE(ui::availableArea(preview.data()).contains(preview->frameGeometry()));
    preview->close();
}

TEST_F(PreviewWindowTest, ExportButtonAsksForAFileAndWritesIt)
{
    testsupport::ScriptedPrompter prompter;
    const QString target = m_dir.filePath(QStringLiteral("log.htm"));
    prompter.expectSaveFileName(target);
    report::PreviewWindow window(threePages());
    // The button is found by its object name, which must stay "export" for this test.
    auto* button = window.findChild<QPushButton*>(QStringLiteral("export"));
    ASSERT_TRUE(button);
    button->click();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Line 99"));
    EXPECT_TRUE(prompter.isDone());
}

TEST_F(PreviewWindowTest, ExportCancelledWritesNothing)
{
    testsupport::ScriptedPrompter prompter;
    // An empty optional plays the user cancelling the file dialog.
    prompter.expectSaveFileName(std::nullopt);
    report::PreviewWindow window(threePages());
    EXPECT_FALSE(window.exportWithPrompt());
    EXPECT_TRUE(m_dir.isValid());
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(PreviewWindowTest, ExportErrorsAreShown)
{
    testsupport::ScriptedPrompter prompter;
    const QString unknown = m_dir.filePath(QStringLiteral("log.doc"));
    const QString unwritable = m_dir.filePath(QStringLiteral("missing/log.pdf"));
    // Messages are scripted in the order of the exports below: first the unknown ending, then the
    // directory that was not created. The third export has no message scripted and succeeds on the
    // same window.
    prompter.expect(ui::MessageKind::Error,
                    QStringLiteral("\"%1\" names no file type the report can be exported to.").arg(unknown),
                    ui::Button::Ok);
    prompter.expect(ui::MessageKind::Error, QStringLiteral("Cannot create file \"%1\".").arg(unwritable),
                    ui::Button::Ok);
    report::PreviewWindow window(threePages());
    EXPECT_FALSE(window.exportTo(unknown));
    EXPECT_FALSE(window.exportTo(unwritable));
    EXPECT_TRUE(window.exportTo(m_dir.filePath(QStringLiteral("log.pdf"))));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("log.pdf"))));
}

} // namespace
