#pragma once

#include "comm/queue/history.h"
#include "comm/queue/modal_runner.h"
#include "shell/startup.h"
#include "tests/comm/queue/queue_fixture.h"
#include "tests/support/open_dialogs.h"

#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <vector>

namespace shelltest {

// A data folder prepared as the program prepares it, with the test register family, and the
// program's start-up objects on it. The help pages asked for and the "open" notices are kept
// here instead of reaching a browser or the user's runtime folder; no session controller is
// made, so a test can put its own starter in its place.
class ShellTest : public queuetest::QueueTest
{
protected:
    static void SetUpTestSuite()
    {
        queuetest::QueueTest::SetUpTestSuite();
        shell::registerClasses();
    }

    void SetUp() override
    {
        QueueTest::SetUp();
        ASSERT_EQ(shell::PrepareDataFolder(), QString());
    }

    void TearDown() override
    {
        startup.reset();
        // The notices a test opened go with it, so that the next test in the process meets none.
        testsupport::closeNotices();
        QueueTest::TearDown();
    }

    // The program's objects, made as start-up makes them.
    shell::Startup& start()
    {
        shell::Startup::Options options;
        options.helpOpener = [this](const QUrl& page) {
            helpPages.push_back(page.toLocalFile());
            return true;
        };
        options.noticeFolder = noticeDir.filePath(QStringLiteral("notice"));
        options.makeSessionController = [] { return std::unique_ptr<QObject>(); };
        startup = std::make_unique<shell::Startup>(std::move(options));
        return *startup;
    }

    QTemporaryDir noticeDir;
    std::vector<QString> helpPages;
    std::unique_ptr<shell::Startup> startup;
};

} // namespace shelltest
