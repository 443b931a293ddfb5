#include "installer/install_plan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct SourceCase
{
    const char* name;
    const char* from; // under the test's folder; empty: no folder named
    const char* into; // the prefix, under the test's folder
    // Why the folder is refused, %1 the folder and %2 the prefix; nullptr: it can be installed from.
    const char* problem;
};

// Folders as they lie: a build folder, a release folder, and an installed prefix as an install
// leaves it (the program and kervinst in bin/, the manifest, no release).
class InstallSource : public ::testing::TestWithParam<SourceCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* file : {"build/app/kervale", "build/app/kervinst", "release/kervinst",
                                 "release/kervale.arc", "prefix/bin/kervale", "prefix/bin/kervinst"})
            touch(QString::fromLatin1(file));
        touch(QStringLiteral("prefix/") + QString::fromLatin1(installer::kManifestName));
        QDir(m_dir.path()).mkpath(QStringLiteral("empty"));
    }

    QString path(const char* name) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(name)); }

    void touch(const QString& name) const
    {
        const QString file = QDir(m_dir.path()).filePath(name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << qPrintable(file);
    }

    QTemporaryDir m_dir;
};

// The folder page and an unattended install refuse, with the same words, a folder that holds no
// program to install, and the installed copy itself: an update from it would copy the installed
// program onto itself.
TEST_P(InstallSource, IsRefusedOnlyWithoutAProgramToInstall)
{
    const SourceCase& row = GetParam();
    const QString from = *row.from ? path(row.from) : QString();
    const QString prefix = path(row.into);
    const QString problem = installer::sourceProblem({from, prefix, path("data"), {}});
    if (!row.problem) {
        EXPECT_TRUE(problem.isEmpty()) << qPrintable(problem);
        return;
    }
    const QString expected =
        QString::fromLatin1(row.problem)
            .replace(QStringLiteral("%1"), from)
            .replace(QStringLiteral("%2"), prefix) +
        QStringLiteral(
            "Choose the release folder (kervinst beside kervale.arc) or the build folder of the version "
            "to install.");
    EXPECT_EQ(problem, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InstallSource,
    ::testing::Values(
        SourceCase{"BuildFolder", "build", "prefix", nullptr},
        SourceCase{"ReleaseFolder", "release", "prefix", nullptr},
        SourceCase{"TheInstalledProgramIntoAnotherPrefix", "prefix/bin", "other", nullptr},
        SourceCase{"NoFolderNamed", "", "prefix", "No folder to install from is named. "},
        SourceCase{"NoProgram", "empty", "prefix", "There is no Kervale program in %1. "},
        SourceCase{"TheInstalledPrefix", "prefix", "prefix",
                   "%1 is where Kervale is installed: it holds no release to install from. "},
        SourceCase{"TheInstalledPrefixIntoAnother", "prefix", "other",
                   "%1 is where Kervale is installed: it holds no release to install from. "},
        SourceCase{
            "TheInstalledProgram", "prefix/bin", "prefix",
            "The Kervale program in %1 is the one installed in %2: it cannot be installed over itself. "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
