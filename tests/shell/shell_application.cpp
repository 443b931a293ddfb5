#include "shell/kervale_application.h"

#include <gtest/gtest.h>

namespace {

// The shell's tests run under the program's own application object, so its exception guard is
// the one in force. Made before any test asks for an application (the support helper then
// answers this one).
class ShellApplication : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() != nullptr)
            return;
        // The program must fit a screen of 1024x768; offscreen, the shell's tests get exactly one.
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KERVALE_SMALL_SCREEN);
        static int argc = 1;
        static char name[] = "kervale_shell_tests";
        static char* argv[] = {name, nullptr};
        // Never deleted: destroying it during static destruction, after gtest is done, is not safe.
        new KervaleApplication(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Kervale"));
    }
};

[[maybe_unused]] const ::testing::Environment* const kApplication
    = ::testing::AddGlobalTestEnvironment(new ShellApplication);

} // namespace
