#pragma once

class QApplication;

namespace testsupport {

// The QApplication widget and palette tests need, made on first call and kept for the rest of
// the test run (ctest sets QT_QPA_PLATFORM=offscreen). Fails the test and gives nullptr when the
// process already runs a non-widget application object.
QApplication* ensureApplication();

} // namespace testsupport
