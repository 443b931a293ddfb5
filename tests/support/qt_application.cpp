#include "tests/support/qt_application.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace testsupport {

QApplication* ensureApplication()
{
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        auto* app = qobject_cast<QApplication*>(existing);
        if (!app)
            ADD_FAILURE() << "A QCoreApplication runs already; widget tests need a QApplication";
        return app;
    }
    static int argc = 1;
    static char name[] = "kervale_tests";
    static char* argv[] = {name, nullptr};
    // Never deleted: destroying it during static destruction, after gtest is done, is not safe.
    return new QApplication(argc, argv);
}

} // namespace testsupport
