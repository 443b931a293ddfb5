/*
 * Builds the temporary folder, the paths inside it and their override in member order, since each
 * needs the one before; a failure is reported without stopping the test.
 */
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

namespace testsupport {

TempDataRoot::TempDataRoot()
    : m_paths(m_dir.filePath(QStringLiteral("data")), m_dir.filePath(QStringLiteral("config"))),
      m_override(m_paths)
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "Cannot make a temporary data root: " << m_dir.errorString().toStdString();
    else if (!m_paths.ensureFolders())
        ADD_FAILURE() << "Cannot make the folders of the temporary data root " << m_dir.path().toStdString();
}

} // namespace testsupport
