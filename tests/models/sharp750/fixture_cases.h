#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

// One fixture file of the family's register data, found by the parameterised tests: the file
// and a test-name suffix made from its name.
struct FixtureCase
{
    std::string name;
    QString path;
};

inline void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.name;
}

// The files matching `pattern` in the folder `subfolder` of the fixture root `root`, in name
// order.
inline std::vector<FixtureCase> discoverFixtures(const QString& root, const char* subfolder, const QString& pattern)
{
    std::vector<FixtureCase> cases;
    const QDir dir(root + QLatin1Char('/') + QString::fromLatin1(subfolder));
    for (const QFileInfo& info : dir.entryInfoList({pattern}, QDir::Files, QDir::Name)) {
        std::string name = info.completeBaseName().toStdString();
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        cases.push_back({name, info.filePath()});
    }
    return cases;
}

#ifdef KERVALE_SHARP750_FIXTURES
// The files matching `pattern` in the 750's fixture folder `subfolder`, in name order.
inline std::vector<FixtureCase> discoverFixtures(const char* subfolder, const QString& pattern)
{
    return discoverFixtures(QStringLiteral(KERVALE_SHARP750_FIXTURES), subfolder, pattern);
}
#endif
