/*
 * Gives access to one INI settings file through a current section, and writes the export defaults.
 * A SettingsFile loads its file when constructed, and each of its write methods saves before it
 * returns, so a failed save shows at the call that made the change. OpenSettingsFile is the way in
 * for the functions here: it makes the configuration folder, derives the file name from the fixed
 * data alias and opens the wanted section.
 */
#include "core/settings/settings_file.h"

#include "platform/base/paths.h"
#include "platform/db/data_folder.h"
#include "platform/ini/ini_file.h"

#include <QDir>

#include <stdexcept>

namespace settings {

namespace {

const char* const kDataAlias = "Q9_SHARP_DATA";

} // namespace

QString GetDataAlias()
{
    return QString::fromLatin1(kDataAlias);
}

QString SettingsFileName(const QString& alias)
{
    return db::settingsFileName(alias);
}

SettingsFile::SettingsFile(const QString& fileName, const QString& section)
    : m_ini(std::make_unique<ini::IniFile>())
{
    // A failed load throws out of the constructor, so no SettingsFile exists whose file was not
    // loaded.
    if (!m_ini->load(fileName))
        throw SettingsFileError(m_ini->errorString().toStdString());
    setSection(section);
}

// Defined here because the header only forward-declares ini::IniFile, and unique_ptr needs the
// complete type to delete it.
SettingsFile::~SettingsFile() = default;

QString SettingsFile::fileName() const
{
    return m_ini->fileName();
}

// Choosing a section that does not exist writes to disk and can throw; m_section already names the
// new section by then.
void SettingsFile::setSection(const QString& section)
{
    m_section = section;
    if (!m_ini->hasSection(section)) {
        m_ini->ensureSection(section);
        save();
    }
}

QString SettingsFile::readString(const QString& key, const QString& defaultValue) const
{
    return m_ini->readString(m_section, key, defaultValue);
}

int SettingsFile::readInteger(const QString& key, int defaultValue) const
{
    return m_ini->readInteger(m_section, key, defaultValue);
}

bool SettingsFile::readBool(const QString& key, bool defaultValue) const
{
    return m_ini->readBool(m_section, key, defaultValue);
}

double SettingsFile::readFloat(const QString& key, double defaultValue) const
{
    return m_ini->readFloat(m_section, key, defaultValue);
}

bool SettingsFile::hasKey(const QString& key) const
{
    return m_ini->hasKey(m_section, key);
}

void SettingsFile::writeString(const QString& key, const QString& value)
{
    // The change is made in m_ini before the save. When save() throws, nothing here takes it back,
    // so the object and the file can differ. The other write methods and eraseKey work the same
    // way.
    m_ini->writeString(m_section, key, value);
    save();
}

void SettingsFile::writeInteger(const QString& key, int value)
{
    m_ini->writeInteger(m_section, key, value);
    save();
}

void SettingsFile::writeBool(const QString& key, bool value)
{
    m_ini->writeBool(m_section, key, value);
    save();
}

void SettingsFile::writeFloat(const QString& key, double value)
{
    m_ini->writeFloat(m_section, key, value);
    save();
}

void SettingsFile::eraseKey(const QString& key)
{
    m_ini->eraseKey(m_section, key);
    save();
}

void SettingsFile::save()
{
    if (!m_ini->save())
        throw SettingsFileError(m_ini->errorString().toStdString());
}

std::unique_ptr<SettingsFile> OpenSettingsFile(const QString& section)
{
    const base::Paths& where = base::paths();
    // The folder must exist before the constructor below runs, since adding a missing section
    // already saves the file.
    QDir().mkpath(where.configFolder());
    const QString file = where.settingsFile(SettingsFileName(GetDataAlias()));
    return std::make_unique<SettingsFile>(file, section);
}

QString GetBarcodeProgramPath()
{
    // The temporary SettingsFile lives until the whole expression ends, after the returned string
    // has been made.
    return OpenSettingsFile(QStringLiteral("Tindrel"))->readString(QStringLiteral("Tindrel"), DefaultBarcodeProgramPath());
}

void WriteSharpExportDefaults()
{
    // The hasKey tests keep values the user has already set, so running this again changes
    // nothing. Each write is saved by itself: if one fails, the keys before it stay and a later
    // run adds the rest.
    const std::unique_ptr<SettingsFile> keys = OpenSettingsFile(QStringLiteral("SharpExport"));
    if (!keys->hasKey(QStringLiteral("ListingIndex")))
        keys->writeInteger(QStringLiteral("ListingIndex"), kListingIndexDefault);
    if (!keys->hasKey(QStringLiteral("Headers")))
        keys->writeBool(QStringLiteral("Headers"), kListingHeadersDefault);
    if (!keys->hasKey(QStringLiteral("Default")))
        keys->writeBool(QStringLiteral("Default"), kRegisterDefaultsForNewItems);
}

QString DefaultBarcodeProgramPath()
{
    // The label program is a separate program; by default it is found on the PATH.
    return QStringLiteral("tindrel");
}

} // namespace settings
