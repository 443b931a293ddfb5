/*
 * Checks that the save progress form shows its percentage as text and keeps it within 0 to 100.
 */
#include "core/model/forms/save_progress.h"

#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"

#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

TEST(SaveProgress, ShowsThePercentageAsText)
{
    testsupport::ensureApplication();
    TfmSaveProgress form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Save Progress"));
    EXPECT_EQ(form.meter()->orientation(), Qt::Horizontal);
    form.setPercent(40);
    EXPECT_EQ(form.meter()->text(), QStringLiteral("40%"));
    // Values out of range are clamped, not rejected: 250 becomes 100 and -3 becomes 0.
    form.setPercent(250);
    EXPECT_EQ(form.percent(), 100);
    form.setPercent(-3);
    EXPECT_EQ(form.percent(), 0);
}

} // namespace
