#pragma once

#include "installer/install_plan.h"

#include <QStringList>

namespace installer {

struct InstallOutcome
{
    bool succeeded = false;
    QStringList lines;    // progress and what the steps after the install did; after a failure,
                          // why, and what was and was not changed
    QStringList warnings; // what the user must read
    QString failure;      // why the install stopped; empty when it finished
};

// The whole install: the plan, then, after a good install only, the post-install steps on the
// aliases in the config folder and on the data root.
InstallOutcome runInstall(const InstallOptions& options);

// The folder to install from when none is named: kervinst's own folder when it is a release
// folder, else the build folder kervinst was built in.
QString defaultSourceFolder(const QString& programFolder);

} // namespace installer
