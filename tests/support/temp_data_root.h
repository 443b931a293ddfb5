#pragma once

#include "platform/base/paths.h"

#include <QTemporaryDir>

namespace testsupport {

// A fresh data root ("data") and config folder ("config") in a temporary folder, with the fixed
// folders made. It is the current Paths for its lifetime; the folder goes with it.
class TempDataRoot
{
public:
    TempDataRoot();

    const base::Paths& paths() const { return m_paths; }
    QString root() const { return m_paths.root(); }
    QString configFolder() const { return m_paths.configFolder(); }
    // The temporary folder holding both.
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    base::Paths m_paths;
    base::ScopedPathsOverride m_override;
};

} // namespace testsupport
